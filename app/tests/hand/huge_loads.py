#!/usr/bin/env python3
"""The example position's four checks under loads stored far beyond their
fields' ranges (N_d of the strut 1e305 and 1e306 kN, V_d of the sill 1e306
kN), for app/tests/nelu52calc_test.cpp and print_test.cpp.

Standard library only. Worked out in decimal arithmetic with 40 digits and an
exponent range far beyond that of doubles, so that no intermediate product
overflows: every result is the exact value of its formula; a result above
DOUBLE_MAX is one that no double holds.

The position (example/VERSATZ_01.inp): Stirnversatz, C24 for both members,
b 140, h_G 200, h_D 140, t_v 30 mm, gamma 45 degrees, bolt hole 12 + 1 mm
(b_n 127 mm, h_n 170 mm), forces given at the left face of the sill, steps on
opposite sides of the strut; one load combination, k_mod 0.9 (KLED kurz),
M_d 2.8 kNm, V_d 14 kN, N_d of the sill 0, unless the case says otherwise.

Formulas (as in example_position.py, whose sources it names):
- f_d = k_mod f_k / gamma_M, gamma_M 1.3; k_cr = 2.0 / f_v,k = 0.5;
  k_h of the sill (h 200) 1.0, of the strut (max(b, h_D) = 140 < 150)
  (150/140)^0.2 on f_m and f_t.
- step: l_v = N cos(gamma) / (b k_cr f_v,d), u_lv = l_v / (8 t_v),
  S_1R,d = f_c,alpha,d t_v b / cos^2(gamma/2), u_SE = N / S_1R,d.
- sill, right face: N = N_d + H, M = M_d - H t_v / 2, H = N_strut cos(gamma);
  sigma_N = N / A_n, sigma_m = M / W_n, u = |sigma_m| / f_m,d + sigma_N / f_t,d
  (tension) or + (sigma_N / f_c,d)^2 (compression).
- shear: V right = V_d - N_strut sin(gamma), tau = 1.5 |V| / A_n,
  u = tau / (k_cr f_v,d).
- strut: sigma_c = N / A, M_y = N e with e = (h_D - t_v) / 2 = 55 mm,
  sigma_m = M_y / W_y, u_y = sigma_c / (k_c,y f_c,d), u_z likewise,
  u at the ends = sigma_m / f_m,d + (sigma_c / f_c,d)^2.
"""
from decimal import Decimal as D, getcontext

getcontext().prec = 40
getcontext().Emax = 10 ** 6
getcontext().Emin = -10 ** 6

DOUBLE_MAX = D("1.7976931348623157e308")

FMK, FT0K, FC0K, FC90K, FVK = D(24), D("14.5"), D(21), D("2.5"), D(4)
GAMMA_M = D("1.3")
KCR = D(2) / FVK
b, hG, hD, tv, d_bolt = D(140), D(200), D(140), D(30), D(12)
kmod = D("0.9")


def cos45():
    return D(2).sqrt() / 2


def cos_half():
    # cos(22.5 degrees) = sqrt(2 + sqrt 2) / 2, sin = sqrt(2 - sqrt 2) / 2
    return (D(2) + D(2).sqrt()).sqrt() / 2, (D(2) - D(2).sqrt()).sqrt() / 2


def kc(lam_rel, beta_c=D("0.2")):
    k = D("0.5") * (1 + beta_c * (lam_rel - D("0.3")) + lam_rel ** 2)
    return min(D(1), 1 / (k + (k * k - lam_rel ** 2).sqrt()))


def values(n_strut_kN, v_d_kN, m_d_kNm=D("2.8")):
    pi = D("3.141592653589793238462643383279502884197")
    E005 = D(2) / 3 * 11000
    kh_st = (D(150) / D(140)) ** D("0.2")
    fvd = kmod * FVK / GAMMA_M
    fc0d = kmod * FC0K / GAMMA_M
    fc90d = kmod * FC90K / GAMMA_M
    fmd_sw = kmod * FMK / GAMMA_M
    ftd_sw = kmod * FT0K / GAMMA_M
    fmd_st = kmod * FMK * kh_st / GAMMA_M
    c, s = cos_half()
    fcad = fc0d / ((fc0d / (2 * fc90d) * s * s) ** 2 + (fc0d / (2 * fvd) * s * c) ** 2 + c ** 4).sqrt()
    N = n_strut_kN * 1000
    cg = sg = cos45()
    out = {}
    # step
    out["l_v [mm]"] = N * cg / (b * KCR * fvd)
    out["u_lv"] = out["l_v [mm]"] / (8 * tv)
    s1r = fcad * tv * b / (c * c)
    out["S_1R,d [kN]"] = s1r / 1000
    out["u_SE"] = N / s1r
    # sill, net section
    b_n, h_n = b - d_bolt - 1, hG - tv
    A_n, W_n = b_n * h_n, b_n * h_n * h_n / 6
    H = N * cg
    n_r = H
    m_r = m_d_kNm * D(10) ** 6 - H * tv / 2
    out["M_d right [kNm]"] = m_r / D(10) ** 6
    out["sigma_N right"] = n_r / A_n
    out["sigma_m right"] = m_r / W_n
    out["u_sigma right"] = abs(m_r / W_n) / fmd_sw + n_r / A_n / ftd_sw
    # shear
    V_l = v_d_kN * 1000
    V_r = V_l - N * sg
    out["V_d right [kN]"] = V_r / 1000
    out["tau left"] = D("1.5") * abs(V_l) / A_n
    out["tau right"] = D("1.5") * abs(V_r) / A_n
    out["u_tau left"] = out["tau left"] / (KCR * fvd)
    out["u_tau right"] = out["tau right"] / (KCR * fvd)
    # strut
    A, W_y = b * hD, b * hD * hD / 6
    i_y, i_z = hD / D(12).sqrt(), b / D(12).sqrt()
    lam_y = D(2200) / i_y / pi * (FC0K / E005).sqrt()
    lam_z = D(2200) / i_z / pi * (FC0K / E005).sqrt()
    kcy, kcz = kc(lam_y), kc(lam_z)
    e = (hD - tv) / 2
    out["sigma_c"] = N / A
    out["M_y,d [kNm]"] = N * e / D(10) ** 6
    out["sigma_m"] = N * e / W_y
    out["u_y"] = N / A / (kcy * fc0d)
    out["u_z"] = N / A / (kcz * fc0d)
    out["u at the ends"] = N * e / W_y / fmd_st + (N / A / fc0d) ** 2
    return out


CASES = [
    ("N_d strut 1e305 kN", D("1e305"), D(14)),
    ("N_d strut 1e306 kN", D("1e306"), D(14)),
    ("V_d sill 1e306 kN (N_d strut 42 kN)", D(42), D("1e306")),
]

if __name__ == "__main__":
    for what, n, v in CASES:
        print(what)
        for name, x in values(n, v).items():
            note = "  (no double holds it)" if abs(x) > DOUBLE_MAX else ""
            print(f"  {name:18} {x:.9e}{note}")
