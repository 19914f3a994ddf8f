#!/usr/bin/env python3
"""Independent recomputation of the step joint's example position (test
StepJoint.ExamplePosition in app/tests/nelu52calc_test.cpp).

Standard library only. Every value is worked out from the formulas below,
not from the program's code.

Sources:
- EN 338, strength class C24: f_m,k 24, f_t,0,k 14.5, f_c,0,k 21,
  f_c,90,k 2.5, f_v,k 4.0, E_0,mean 11000, G_mean 690 N/mm^2.
- EN 1995-1-1, 2.4.1 (2.14): f_d = k_mod f_k / gamma_M; DIN EN 1995-1-1/NA
  Table NA.2: gamma_M 1.3 for solid timber.
- EN 1995-1-1, 3.2 (3.1): k_h = min((150/h)^0.2, 1.3) for solid timber with
  h < 150 mm (h the larger side), on f_m,k and f_t,0,k only.
- DIN EN 1995-1-1/NA: E_0,05 = 2/3 E_0,mean, G_05 = 2/3 G_mean for solid
  softwood; NDP to 6.1.7(2): k_cr = 2.0 / f_v,k.
- DIN EN 1995-1-1/NA, NCI NA.12.1 (step joint), alpha = gamma/2:
  f_c,alpha,d = f_c,0,d / sqrt((f_c,0,d/(2 f_c,90,d) sin^2 a)^2
                + (f_c,0,d/(2 f_v,d) sin a cos a)^2 + cos^4 a),
  S_1R,d = f_c,alpha,d t_v b / cos^2 alpha, u_se = N_d / S_1R,d,
  l_v = N_d cos gamma / (b k_cr f_v,d) (the fore-wood's shear area b k_cr l_v).
- EN 1995-1-1, 6.2.3 (6.17) / 6.2.4 (6.19) on the net section of the sill
  (b_n = b - d_bolt - 1, h_n = h_G - t_v); the strut adds H = N_d cos gamma
  and Delta M = H t_v/2 on the other face (forces given at the left face:
  right face N = +H, M = M_d - Delta M, as in docs/engineering.md).
- EN 1995-1-1, 6.1.7 (6.13)/(6.13a): tau_d = 1.5 V / A_n,
  u = tau_d / (k_cr f_v,d); right face V = V_d - N_d sin gamma.
- EN 1995-1-1, 6.3.2 (6.21)-(6.29): lambda_rel = l_ef/i/pi sqrt(f_c,0,k/E_0,05),
  k = 0.5 (1 + 0.2 (lambda_rel - 0.3) + lambda_rel^2),
  k_c = 1/(k + sqrt(k^2 - lambda_rel^2)); steps on opposite sides: buckling
  without moment u_y = sigma_c/(k_c,y f_c,0,d), and at the ends
  u = sigma_m/f_m,d + (sigma_c/f_c,0,d)^2 with e = (h_D - t_v)/2.
- EN 1995-1-1, 6.3.3 (6.31)-(6.34): sigma_m,crit =
  pi sqrt(E_0,05 I_z G_0,05 I_tor) / (l_ef W_y), I_tor =
  (1 - 0.63 b/h + 0.052 (b/h)^5)/3 h b^3; lambda_rel,m = sqrt(f_m,k/sigma_m,crit),
  k_crit = 1 for lambda_rel,m <= 0.75.
"""
import math

# C24 (EN 338)
FMK, FT0K, FC0K, FC90K, FVK, E0MEAN, GMEAN = 24.0, 14.5, 21.0, 2.5, 4.0, 11000.0, 690.0
GAMMA_M = 1.3
E005 = 2.0 / 3.0 * E0MEAN
G005 = 2.0 / 3.0 * GMEAN
KCR = 2.0 / FVK

# the example position
b, hG, hD, leff, tv, gamma_deg, d_bolt = 140.0, 200.0, 140.0, 2200.0, 30.0, 45.0, 12.0
# (N_d strut kN, k_mod, M_d kNm, V_d kN); N_d of the sill 0
combos = [(18.5, 0.6, 1.2, 6.5), (42.0, 0.9, 2.8, 14.0), (35.4, 1.1, 2.3, 12.5)]


def kh_solid(h):
    return min((150.0 / h) ** 0.2, 1.3) if h < 150.0 else 1.0


def kc(lam_rel, beta_c=0.2):
    k = 0.5 * (1.0 + beta_c * (lam_rel - 0.3) + lam_rel ** 2)
    return min(1.0, 1.0 / (k + math.sqrt(k * k - lam_rel ** 2)))


g = math.radians(gamma_deg)
a = g / 2.0

# strut section
kh_st = kh_solid(max(b, hD))
A_st = b * hD
W_st = b * hD ** 2 / 6.0
i_y = hD / math.sqrt(12.0)
i_z = b / math.sqrt(12.0)
lam_rel_y = leff / i_y / math.pi * math.sqrt(FC0K / E005)
lam_rel_z = leff / i_z / math.pi * math.sqrt(FC0K / E005)
kc_y, kc_z = kc(lam_rel_y), kc(lam_rel_z)
I_z = hD * b ** 3 / 12.0
bs, hs = min(b, hD), max(b, hD)
I_tor = (1.0 - 0.63 * bs / hs + 0.052 * (bs / hs) ** 5) / 3.0 * hs * bs ** 3
sigma_m_crit = math.pi * math.sqrt(E005 * I_z * G005 * I_tor) / (leff * W_st)
lam_rel_m = math.sqrt(FMK / sigma_m_crit)
k_crit = 1.0 if lam_rel_m <= 0.75 else (1.56 - 0.75 * lam_rel_m if lam_rel_m <= 1.4 else 1.0 / lam_rel_m ** 2)
e_st = (hD - tv) / 2.0

# sill net section
b_n = b - d_bolt - 1.0
h_n = hG - tv
A_n = b_n * h_n
W_n = b_n * h_n ** 2 / 6.0
kh_sw = kh_solid(max(b, hG))

print(f"k_h strut        {kh_st:.6f}")
print(f"lambda_rel y, z  {lam_rel_y:.6f} {lam_rel_z:.6f}")
print(f"k_c,y, k_c,z     {kc_y:.6f} {kc_z:.6f}")
print(f"I_z {I_z:.3f}  I_tor {I_tor:.3f}  W {W_st:.3f}")
print(f"sigma_m,crit     {sigma_m_crit:.6f}  lambda_rel,m {lam_rel_m:.6f}  k_crit {k_crit}")
print(f"e strut          {e_st}")
print(f"b_n {b_n} h_n {h_n} A_n {A_n} W_n {W_n:.3f}")

# the values the test asserts, per combination: u_se, l_v, bending left/right,
# shear left/right, strut u_y (= u_z), strut at the ends
asserted = [(0.544202, 101.225703, 0.177097, 0.238676, 0.489231, 0.495363, 0.131165, 0.207586),
            (0.823658, 153.206469, 0.275485, 0.368685, 0.702486, 0.787712, 0.19852, 0.321555),
            (0.568003, 105.652773, 0.185147, 0.249419, 0.51318, 0.514476, 0.136901, 0.217098)]
differ = []


def compare(name, mine, value):
    if abs(mine - value) > 1e-5 * abs(value) + 1e-9:
        differ.append(f"{name}: script {mine:.7f}, asserted {value}")


compare("k_h", kh_st, 1.013894)
compare("k_c,y", kc_y, 0.742456)
compare("sigma_m,crit", sigma_m_crit, 238.528942)
compare("k_crit", k_crit, 1.0)
compare("e", e_st, 55.0)

etas = {"versatz": 0.0, "biegung": 0.0, "schub": 0.0, "strebe": 0.0}
for n, (N_kN, kmod, M_kNm, V_kN) in enumerate(combos):
    N = N_kN * 1e3
    fmd_sw = kmod * FMK * kh_sw / GAMMA_M
    ft0d_sw = kmod * FT0K * kh_sw / GAMMA_M
    fc0d = kmod * FC0K / GAMMA_M
    fc90d = kmod * FC90K / GAMMA_M
    fvd = kmod * FVK / GAMMA_M
    fmd_st = kmod * FMK * kh_st / GAMMA_M
    # step
    s, c = math.sin(a), math.cos(a)
    fcad = fc0d / math.sqrt((fc0d / (2 * fc90d) * s * s) ** 2 + (fc0d / (2 * fvd) * s * c) ** 2 + c ** 4)
    S1R = fcad * tv * b / c ** 2
    u_se = N / S1R
    lv = N * math.cos(g) / (b * KCR * fvd)
    u_lv = lv / (8 * tv)
    # sill: bending and axial force on both faces
    H = N * math.cos(g)
    dM = H * tv / 2.0
    M_l, N_l = M_kNm * 1e6, 0.0
    M_r, N_r = M_l - dM, N_l + H

    def u_bend(Nf, Mf):
        sn = Nf / A_n
        sm = abs(Mf) / W_n
        return sm / fmd_sw + (sn / ft0d_sw if sn >= 0 else (sn / fc0d) ** 2)

    ub_l, ub_r = u_bend(N_l, M_l), u_bend(N_r, M_r)
    # sill: shear on both faces
    V_l = V_kN * 1e3
    V_r = V_l - N * math.sin(g)
    us_l = 1.5 * abs(V_l) / A_n / (KCR * fvd)
    us_r = 1.5 * abs(V_r) / A_n / (KCR * fvd)
    # strut: steps on opposite sides
    sc = N / A_st
    sm = N * e_st / W_st
    u_y = sc / (kc_y * fc0d)
    u_z = sc / (kc_z * fc0d)
    u_ends = sm / fmd_st + (sc / fc0d) ** 2
    print(f"LK {n + 1}: f_c,0,d {fc0d:.6f} f_c,90,d {fc90d:.6f} f_v,d {fvd:.6f} f_m,d(strut) {fmd_st:.6f}")
    print(f"  f_c,a,d {fcad:.6f}  S_1R,d {S1R / 1e3:.6f} kN  u_se {u_se:.6f}  l_v {lv:.6f}  u_lv {u_lv:.6f}")
    print(f"  H {H / 1e3:.6f} kN  dM {dM / 1e6:.6f} kNm  bending u_left {ub_l:.6f} u_right {ub_r:.6f}")
    print(f"  V_right {V_r / 1e3:.6f} kN  shear u_left {us_l:.6f} u_right {us_r:.6f}")
    print(f"  sigma_c {sc:.6f} sigma_m {sm:.6f}  strut u_y {u_y:.6f} u_z {u_z:.6f} u_ends {u_ends:.6f}")
    mine = (u_se, lv, ub_l, ub_r, us_l, us_r, u_y, u_ends)
    for name, m, v in zip(("u_se", "l_v", "bending left", "bending right", "shear left", "shear right",
                           "strut u_y", "strut ends"), mine, asserted[n]):
        compare(f"LK {n + 1} {name}", m, v)
    compare(f"LK {n + 1} strut u_z", u_z, asserted[n][6])
    etas["versatz"] = max(etas["versatz"], u_se, u_lv)
    etas["biegung"] = max(etas["biegung"], ub_l, ub_r)
    etas["schub"] = max(etas["schub"], us_l, us_r)
    etas["strebe"] = max(etas["strebe"], u_y, u_z, u_ends)
print("eta " + "  ".join(f"{k} {v:.6f}" for k, v in etas.items()) + f"  total {max(etas.values()):.6f}")
for name, v in (("versatz", 0.823658), ("biegung", 0.368685), ("schub", 0.787712), ("strebe", 0.321555)):
    compare("eta " + name, etas[name], v)
compare("eta total", max(etas.values()), 0.823658)
print("\n".join(differ) if differ else "all asserted values confirmed (rel. 1e-5)")
