#!/usr/bin/env python3
"""The example position's step joint (page 2.1 of its list) with one load
combination beyond computation among computable ones, for
app/tests/print_test.cpp.

Standard library only. Worked out in decimal arithmetic with 40 digits and an
exponent range far beyond that of doubles: a result above DOUBLE_MAX is one
that no double holds, and that combination has no utilisation.

The position (example/VERSATZ_01.inp): Stirnversatz, C24 for sill and strut,
b 140, h_G 200, h_D 140, t_v 30 mm, gamma 45 degrees; each combination at
k_mod 0.9 (KLED kurz), gamma_M 1.3 (DIN EN 1995-1-1/NA), N_d of the strut as
the case gives it.

Formulas (as in huge_loads.py):
- f_d = k_mod f_k / gamma_M; f_v,k 4, f_c,0,k 21, f_c,90,k 2.5 N/mm2,
  k_cr = 2.0 / f_v,k = 0.5.
- f_c,alpha,d after DIN EN 1995-1-1/NA, NCI NA.12.1, alpha = gamma / 2,
  worked out as the program defines it: gamma times 0.008726646259972222
  (pi / 360 to 13 digits; its sine and cosine by their series). u_SE of the
  largest double of kN shows the 14th digit of that constant.
- S_1R,d = f_c,alpha,d t_v b / cos^2(alpha), u_SE = N / S_1R,d.
- l_v = N cos(gamma) / (b k_cr f_v,d), u_lv = l_v / (8 t_v).
- A strut in tension (N < 0) is not held by the step: no resistance, length
  or utilisation of its own (the table prints 0), u infinite.
- u of a combination: the larger of u_SE and u_lv. Where l_v exceeds
  DOUBLE_MAX, l_v, u_lv and u are none ("---"); u_SE is still a number.

Every value is printed as the list's table prints it: rounded half away from
zero to the column's decimals, or, where the fixed form would show more
digits than a double holds, as the shortest decimal that reads back as the
double nearest to it.
"""
from decimal import Decimal as D, ROUND_HALF_UP, getcontext

getcontext().prec = 40
getcontext().Emax = 10 ** 6
getcontext().Emin = -10 ** 6

DOUBLE_MAX = D("1.7976931348623157e308")

FC0K, FC90K, FVK = D(21), D("2.5"), D(4)
GAMMA_M = D("1.3")
KCR = D(2) / FVK
b, tv = D(140), D(30)
kmod = D("0.9")


def cell(x, decimals):
    if abs(x) > DOUBLE_MAX:
        return "---"
    if abs(x) >= D("1e15"):
        return repr(float(x))
    return str(x.quantize(D(1).scaleb(-decimals), rounding=ROUND_HALF_UP))


def cos_sin(x):
    c, s, term, k = D(0), D(0), D(1), 0
    while abs(term) > D("1e-45"):
        if k % 2 == 0:
            c += term * (-1) ** (k // 2)
        else:
            s += term * (-1) ** (k // 2)
        k += 1
        term = term * x / k
    return c, s


def none_or(x, decimals=3):
    return "---" if x is None else cell(x, decimals)


def step(n_kN):
    fvd = kmod * FVK / GAMMA_M
    fc0d = kmod * FC0K / GAMMA_M
    fc90d = kmod * FC90K / GAMMA_M
    alpha = 45 * D("0.008726646259972222")
    c, s = cos_sin(alpha)
    fcad = fc0d / ((fc0d / (2 * fc90d) * s * s) ** 2 + (fc0d / (2 * fvd) * s * c) ** 2 + c ** 4).sqrt()
    s1r = fcad * tv * b / (c * c) / 1000  # kN
    lv = n_kN * 1000 * (D(2).sqrt() / 2) / (b * KCR * fvd)
    beyond = abs(lv) > DOUBLE_MAX
    u_lv = None if beyond else lv / (8 * tv)
    u_se = n_kN / s1r
    u = None if beyond else max(u_se, u_lv)
    return fcad, s1r, lv, u_lv, u_se, u


if __name__ == "__main__":
    for n in (D(42), D(100), DOUBLE_MAX):
        fcad, s1r, lv, u_lv, u_se, u = step(n)
        print(f"N_d {n} kN")
        print(f"  f_c,alpha,d {cell(fcad, 2)}  S_1R,d {cell(s1r, 2)}  l_v {cell(lv, 0)}  "
              f"u_lv {none_or(u_lv)}  u_SE {cell(u_se, 3)}  u {none_or(u)}")
