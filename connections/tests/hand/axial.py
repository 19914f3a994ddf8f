#!/usr/bin/env python3
"""Independent recomputation of the axial capacities asserted in
connections/tests/axial_test.cpp.

Standard library only; every value comes from the formulas below, not from
the program's code. Units: mm, N, N/mm^2, kg/m^3.

Sources:
- EN 338: rho_k C24 350, C30 380 kg/m^3.
- EN 1995-1-1:2004+A1:2008, 8.7.2, screws:
  (8.38) F_ax,a,Rk = n_ef f_ax,k d l_ef k_d / (1.2 cos^2 a + sin^2 a),
  (8.39) f_ax,k = 0.52 d^-0.5 l_ef^-0.1 rho_k^0.8, (8.40) k_d = min(d/8, 1),
  (8.40a) f_ax,k d l_ef (rho_k/rho_a)^0.8 / (1.2 cos^2 a + sin^2 a),
  (8.41) n_ef = n^0.9 (group of n screws); the smaller of withdrawal and
  head pull-through f_head,k d_h^2 governs.
- Head pull-through of wood screws by load-bearing class of the head (the
  class tables of DIN 1052 that the German annex keeps, as the developers
  know them, not checked against a public source): class 1 60e-6 rho_k^2,
  class 3 100e-6 rho_k^2; wood screw type "2a" has head class 1, "2c" class 3.
- EN 1995-1-1, 8.3.2, smooth nails: f_ax,k = 20e-6 rho_k^2 (point-side
  member), f_head,k = 70e-6 rho_k^2 (head-side member); (8.24)
  F_ax,Rk = min(f_ax,k d t_pen, f_ax,k d t + f_head,k d_h^2) (t of the head
  side, 0 here); t_pen >= 8 d, and between 8 d and 12 d the withdrawal
  capacity times (t_pen/(4 d) - 2) (8.26), taken on both terms.
- EN 1995-1-1, 8.5.2(2): washer of a bolt bears 3 f_c,90,k on its contact
  area pi/4 (D^2 - (d + 1)^2) (hole 1 mm larger than the bolt, 10.4.3).
- Screw products' approvals (ETA-11/0190, as docs/engineering.md quotes
  them): c_h = (0.19 + 0.012 d) rho_k (a + 90)/180, N_ki,k = sqrt(c_h E_s I_s)
  with E_s 210000, I_s = pi d_i^4 / 64; N_pl,k = pi d_i^2/4 f_y,k (f_y,k 1000
  for the product: the approval's value as the developers know it, not
  checked against a public source); lambda_k = sqrt(N_pl,k / N_ki,k), k = 0.5 (1 + 0.49
  (lambda_k - 0.2) + lambda_k^2), kappa_c = 1/(k + sqrt(k^2 - lambda_k^2));
  withdrawal of the buckling check by (8.40a) with f_ax,k 11 at rho_a 350 and
  the threaded length along the axis L = 100 / sin a; the withdrawal of the
  product itself by its approval's k_ax = 0.3 + 0.7 a/45 for 15 <= a < 45.
- DIN 1052:2008, 12.8: smooth nails f_1,k = 18e-6 rho_k^2 over d t_pen
  (t_pen >= 12 d), head f_2,k = 60e-6 rho_k^2 d_h^2; design value with
  k_mod = sqrt(k_mod,1 k_mod,2) and gamma_M 1.3.
- The design value F_ax,Rd = k_mod F_ax,Rk / gamma_M (EN 1995-1-1 (2.14)).
"""
import math

GAMMA_M = 1.3
KMOD = 0.8
checks = []


def check(name, mine, asserted, tol):
    ok = abs(mine - asserted) <= tol
    checks.append(ok)
    print(f"{'ok ' if ok else 'DIFF'} {name:40s} script {mine:.7f}  asserted {asserted}")


def f_ax_screw(d, l_ef, rho):
    return 0.52 * d ** -0.5 * l_ef ** -0.1 * rho ** 0.8


def angle_term(a_deg):
    a = math.radians(a_deg)
    return 1.2 * math.cos(a) ** 2 + math.sin(a) ** 2


# --- AxialEta.WoodScrew: d 8, d_head 14, thread 70, t1 40, p 80, rho 350 ---
d, dh, rho = 8.0, 14.0, 350.0
l_ef = min(80.0, 70.0)  # the thread lies wholly in the point-side member
fax = f_ax_screw(d, l_ef, rho)
kd = min(d / 8.0, 1.0)
wd = fax * d * l_ef * kd / angle_term(90)
fhead1 = 60e-6 * rho ** 2
head = fhead1 * dh ** 2
F = min(wd, head)
check("wood screw f_ax,k", fax, 13.03776, 1e-5)
check("wood screw withdrawal", wd, 7301.146, 1e-3)
check("wood screw f_head,k class 1", fhead1, 7.35, 1e-12)
check("wood screw head pull-through", head, 1440.6, 1e-9)
check("wood screw F_ax,Rk", F, 1440.6, 1e-9)
check("wood screw F_ax,Rd", KMOD * F / GAMMA_M, 886.523, 1e-3)
check("wood screw 2c head class 3", min(wd, 100e-6 * rho ** 2 * dh ** 2), 2401.0, 1e-9)
check("wood screw at 60 degrees", fax * d * l_ef * kd / angle_term(60), 6953.472, 1e-3)
check("group of four n^0.9/n", 4 ** 0.9 / 4, 0.8705506, 1e-7)
check("group of four F_ax,Rk", min(4 ** 0.9 / 4 * wd, 4 ** 0.9 / 4 * head), 1440.6 * 0.8705506, 1e-3)

# --- AxialEta.NailsAndRefusals: smooth nail d 3.4, d_h 8, p 36, rho 350 / 380 ---
d, dh, p = 3.4, 8.0, 36.0
factor = p / (4 * d) - 2  # 8 d = 27.2 < 36 < 12 d = 40.8
w = 20e-6 * 380 ** 2 * d * p * factor
h = 70e-6 * 350 ** 2 * dh ** 2 * factor
check("smooth nail F_ax,Rk (withdrawal)", min(w, h), 228.7296, 1e-4)
check("smooth nail head part", h, 355.1059, 1e-4)
# predrilled smooth nail, d 4, d_h 10, p 40, rho 350 / 420, without the German rules
d, dh, p = 4.0, 10.0, 40.0
factor = p / (4 * d) - 2
check("smooth nail rho 420, p 10 d", min(20e-6 * 420 ** 2 * d * p * factor, 70e-6 * 350 ** 2 * dh ** 2 * factor),
      282.24, 1e-9)

# --- AxialEta.BoltAndConnectorScrews: bolt M12, washer 44, f_c,90,k 2.5 ---
A = math.pi / 4 * (44.0 ** 2 - 13.0 ** 2)
check("bolt washer 3 f_c,90,k A", 3 * 2.5 * A, 10408.489, 1e-3)
print(f"     (bolt tension 0.9 f_u A_s = {0.9 * 400 * 84.3:.0f} N does not govern)")

# --- AxialEta.BucklingOfAProductScrew: d 8, d_i 5.4, C30, a 60, p = t1 = 100 ---
d, di, rho, a, fy, Es, kmod = 8.0, 5.4, 380.0, 60.0, 1000.0, 210000.0, 0.9
c_h = (0.19 + 0.012 * d) * rho * (a + 90) / 180
I_s = math.pi * di ** 4 / 64
N_ki = math.sqrt(c_h * Es * I_s)
N_pl = math.pi * di ** 2 / 4 * fy
lam = math.sqrt(N_pl / N_ki)
k = 0.5 * (1 + 0.49 * (lam - 0.2) + lam ** 2)
kappa = 1 / (k + math.sqrt(k * k - lam * lam))
L = 100.0 / math.sin(math.radians(a))
R_wd = 11.0 * d * L * (rho / 350.0) ** 0.8 / angle_term(a)
R_k = min(kappa * N_pl, R_wd)
print(f"     I_s {I_s:.4f}  N_pl,k {N_pl:.3f}  lambda_k {lam:.6f}  kappa N_pl {kappa * N_pl:.3f}  L {L:.4f}")
check("c_h", c_h, 90.5667, 1e-4)
check("N_ki,k", N_ki, 28175.15, 0.01)
check("kappa_c", kappa, 0.598858, 1e-6)
check("R_ax,k (withdrawal governs)", R_k, 10335.588, 1e-3)
check("R_ax,d", kmod * R_k / GAMMA_M, 7155.407, 1e-3)
check("k_ax at 30 degrees", 0.3 + 0.7 * 30 / 45, 0.7666667, 1e-6)

# --- AxialDin.NailsStaplesAndBolts ---
rho = 350.0
f1, f2 = 18e-6 * rho ** 2, 60e-6 * rho ** 2
R = min(f1 * 4 * 60, f2 * 10 ** 2)  # p 60 = 15 d >= 12 d
check("DIN smooth nail f_1,k", f1, 2.205, 1e-12)
check("DIN smooth nail R_ax,k", R, 2.205 * 4 * 60, 1e-9)
check("DIN R_ax,d with sqrt(k_mod1 k_mod2)", math.sqrt(KMOD * KMOD) * R / GAMMA_M, math.sqrt(0.64) * 529.2 / 1.3, 1e-9)

# --- RopeEffect.CapPerFastenerKind: EN 1995-1-1 8.2.2(2), Delta F = min(p F_ref, F_ax,Rk / 4) ---
# The limit p of the fastener kind against the reference (the Johansen part):
# round nails 15 %, screws 100 %, bolts 25 %, the program's profiled special
# nails 50 % ("other nails"), the Simpson CSA nail its approval's 40 %; dowels
# carry no axial load and get no share. DIN 1052 mode: nails 50 %.
# F_ax,Rk of the cases: the round nail d 4, d_h 10, p 60 = 15 d in rho 350:
# min(20e-6 350^2 4 60, 70e-6 350^2 10^2) = min(588, 857.5) = 588; the wood
# screw above 1440.6; the M12 bolt's washer 10408.489; the CSA nail of d 5
# with 40 mm of thread through a steel plate 15 d l = 3000 (its approval).
nail_fax = min(20e-6 * 350 ** 2 * 4 * 60, 70e-6 * 350 ** 2 * 10 ** 2)
check("round nail F_ax,Rk", nail_fax, 588.0, 1e-9)
rope_cases = [  # (what, p, F_ax, F_ref, asserted share)
    ("round nail, 15 % governs", 0.15, nail_fax, 970.0, 145.5),
    ("round nail, F_ax/4 governs", 0.15, nail_fax, 990.0, 147.0),
    ("wood screw, 100 % governs", 1.0, 1440.6, 350.0, 350.0),
    ("wood screw, F_ax/4 governs", 1.0, 1440.6, 370.0, 360.15),
    ("bolt, 25 % governs", 0.25, 10408.489, 10000.0, 2500.0),
    ("bolt, F_ax/4 governs", 0.25, 10408.489, 10800.0, 2602.12225),
    ("CSA nail, 40 % governs", 0.40, 3000.0, 1800.0, 720.0),
    ("CSA nail, F_ax/4 governs", 0.40, 3000.0, 1900.0, 750.0),
]
for what, pct, fax, fref, asserted in rope_cases:
    check(what, min(pct * fref, fax / 4), asserted, 1e-3)
# the border itself: p F_ref = F_ax / 4 at F_ref = F_ax / (4 p)
for what, pct, fax in (("round nail", 0.15, nail_fax), ("wood screw", 1.0, 1440.6), ("bolt", 0.25, 10408.489),
                       ("CSA nail", 0.40, 3000.0)):
    print(f"     {what}: the limit governs below F_ref = {fax / (4 * pct):.3f} N")
# special nails (50 %) and nails in DIN 1052 mode (50 %) at F_ref 100; resin-
# coated staples 15 %; dowels 0
for what, pct, asserted in (("special nail 50 %", 0.5, 50.0), ("resin-coated staple 15 %", 0.15, 15.0),
                            ("DIN nail 50 %", 0.5, 50.0), ("DIN bolt 25 %", 0.25, 25.0)):
    check(what + " of F_ref 100", pct * 100.0, asserted, 1e-12)

print("all confirmed" if all(checks) else "SOME VALUES DIFFER")
