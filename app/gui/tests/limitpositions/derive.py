#!/usr/bin/env python3
"""Stored positions whose step-joint utilisation lies at the verdict's limit.

The example position with one load combination and only the step-joint check
switched on: front notch, C24 for sill and strut, b = 140 mm, t_v = 30 mm,
gamma = 45 deg, service class 1, German annex (gamma_M = 1.3), k_mod = 0.9,
no forces of the sill. The contact pressure governs:

    u = N_d / S_1R,d,    S_1R,d = f_c,alpha,d t_v b / (1000 cos^2 alpha),
    alpha = gamma / 2 = 22.5 deg,
    f_c,alpha,d = f_c,0,d / sqrt((f_c,0,d / (2 f_c,90,d) sin^2 alpha)^2
                  + (f_c,0,d / (2 f_v,d) sin alpha cos alpha)^2 + cos^4 alpha)

with EN 338 C24: f_c,0,k = 21, f_c,90,k = 2.5, f_v,k = 4.0 N/mm^2 and
f_d = k_mod f_k / gamma_M (EN 1995-1-1, 2.4.1; DIN EN 1995-1-1/NA, NCI
NA.12.1). The fore-wood needs l_v = 1000 N cos gamma / (b k_cr f_v,d) with
k_cr = 2.0 / f_v,k = 0.5; its utilisation l_v / (8 t_v) stays near 0.78.

N_d is chosen as u S_1R,d for each target u and written with the digits that
give it back exactly (Python's repr). Run: python3 derive.py [folder] writes
the position files and prints N_d, S_1R,d and the u that N_d gives.
"""
import math
import sys

F_C0K, F_C90K, F_VK = 21.0, 2.5, 4.0
K_MOD, GAMMA_M = 0.9, 1.3
B, T_V, GAMMA = 140.0, 30.0, 45.0

TARGETS = [
    ("grenze_100098.inp", "1.00098"),
    ("grenze_100102.inp", "1.00102"),
    ("grenze_1001_plus_1e-13.inp", "1.0010000000001"),
    ("grenze_1001_minus_1e-13.inp", "1.0009999999999"),
    ("grenze_1001_plus_5e-13.inp", "1.0010000000005"),
    ("grenze_10005.inp", "1.0005"),
    ("grenze_09995.inp", "0.9995"),
]

FILE = """3
0 5 1 0
140 200 2200 140 30 30 45
1
LK 1: Grenze (kurz)
{n} 0 0 0 0 0 0 3 0.9
17 12 1
1 1
0 0 0 0
1
1 1 1 1
2 0 0
Bolzen M12, beidseitig Unterlegscheiben
1 1 12 0
0 5 1 1
"""


def resistance():
    f = K_MOD / GAMMA_M
    fc0, fc90, fv = f * F_C0K, f * F_C90K, f * F_VK
    a = math.radians(GAMMA / 2.0)
    s, c = math.sin(a), math.cos(a)
    fca = fc0 / math.sqrt((fc0 / (2 * fc90) * s * s) ** 2 + (fc0 / (2 * fv) * s * c) ** 2 + c ** 4)
    return fca * T_V * B / (1000.0 * c * c), fca


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    s1r, fca = resistance()
    print("f_c,alpha,d = %.12f N/mm2, S_1R,d = %.12f kN" % (fca, s1r))
    for name, u in TARGETS:
        n = float(u) * s1r
        print("%-32s u = %-16s N_d = %-20r N_d/S_1R,d = %.17g" % (name, u, n, n / s1r))
        with open(folder + "/" + name, "w", newline="\n") as out:
            out.write(FILE.format(n=repr(n)))


if __name__ == "__main__":
    main()
