#!/usr/bin/env python3
"""Which buckling values of a strut stored far more slender than its field
allows exceed the range of doubles, for app/tests/nelu52calc_test.cpp and
print_test.cpp.

Standard library only; Python's floats are IEEE doubles (a product beyond
about 1.8e308 is infinite). C24 strut b 120, h_D 100: f_c,0,k 21, f_m,k 24
raised by k_h = (150/120)^0.2, E_0,05 = 2/3 * 11000, G_0,05 = 460, beta_c 0.2.
EN 1995-1-1 (6.21)-(6.27) and (6.30)-(6.32):
lambda_rel = l_eff / i / pi * sqrt(f_c,0,k / E_0,05), k = 0.5 (1 + beta_c
(lambda_rel - 0.3) + lambda_rel^2), k_c = 1 / (k + sqrt(k^2 - lambda_rel^2));
sigma_m,crit = pi sqrt(E_0,05 I_z G_0,05 I_tor) / (l_eff W_y),
lambda_rel,m = sqrt(f_m,k / sigma_m,crit).
"""
import math
import sys

B, H = 120.0, 100.0
F_C, F_M = 21.0, 24.0 * (150.0 / 120.0) ** 0.2
E05, G05, BETA = 11000.0 * 2.0 / 3.0, 460.0, 0.2


def rel(l_eff, i):
    return l_eff / i / math.pi * math.sqrt(F_C / E05)


def k(lam):
    return 0.5 * (1 + BETA * (lam - 0.3) + lam * lam)


def lambda_rel_m(l_eff):
    i_z = B ** 3 * H / 12.0
    r = B / H
    i_t = (1 - 0.63 / r + 0.052 / r ** 5) / 3 * B * H ** 3
    w_y = B * H * H / 6.0
    try:
        s = math.pi * math.sqrt(E05 * i_z * G05 * i_t) / (l_eff * w_y)
        return math.sqrt(F_M / s)
    except ZeroDivisionError:
        return math.inf


if __name__ == "__main__":
    i_y, i_z = H / math.sqrt(12.0), B / math.sqrt(12.0)
    for l in (1e150, 1e300, sys.float_info.max):
        ly, lz = rel(l, i_y), rel(l, i_z)
        ky, kz = k(ly), k(lz)
        lm = lambda_rel_m(l)
        print(f"l_eff {l!r}: lambda_rel,y {ly!r}, k_y^2 {ky * ky!r}, lambda_rel,z {lz!r}, "
              f"k_z^2 {kz * kz!r}, lambda_rel,m^2 {lm * lm!r}")
