#!/usr/bin/env python3
"""Independent working of the double step joint ("Doppelter Versatz") of the
example position with a front step t_v1 = 40 mm and several heel depths t_v2,
for the test StoredPositions.AHeelNotDeeperThanItsFrontStepIsNotVerifiedOnEveryPath
(app/gui/tests/storedpositions_test.cpp).

Standard library only; worked out from the formulas (docs/engineering.md,
"Step joint"), not from the program's code.

- C24 (EN 338) for sill and strut: f_c,0,k 21, f_c,90,k 2.5, f_v,k 4.0 N/mm^2;
  gamma_M 1.3 (DIN EN 1995-1-1/NA, Table NA.2); k_cr = 2.0 / f_v,k = 0.5.
- alpha = gamma / 2; f_c,alpha,d as in NCI NA.12.1 (see example_position.py);
  front step S_1R,d = f_c,alpha,d t_v1 b / cos^2 alpha (sill and strut give
  the same f_c,alpha,d: k_h raises f_m and f_t only); heel step
  S_2R,d = min(f_c,2alpha,d of the sill, f_c,0,d of the strut) t_v2 b / cos 2alpha.
- u_se = N_d / (S_1R,d + S_2R,d); the front fore-wood takes
  N_d S_1R,d / (S_1R,d + S_2R,d), the heel's the whole N_d:
  l_v = N cos gamma / (b k_cr f_v,d), u_lv = l_v / (8 t_v).
- The heel's shear plane lies at the depth t_v2; it must pass below the front
  notch (t_v2 > t_v1), else the joint is not verified (no number is pinned).
"""
import math

FC0K, FC90K, FVK, GAMMA_M, KCR = 21.0, 2.5, 4.0, 1.3, 0.5
b, gamma_deg, tv1 = 140.0, 45.0, 40.0
combos = [(18.5, 0.6), (42.0, 0.9), (35.4, 1.1)]  # (N_d of the strut kN, k_mod)


def fc_alpha(theta, fc0, fc90, fv):
    s, c = math.sin(theta), math.cos(theta)
    return fc0 / math.sqrt((fc0 / (2 * fc90) * s * s) ** 2 + (fc0 / (2 * fv) * s * c) ** 2 + c ** 4)


def step_joint(tv2):
    a = math.radians(gamma_deg / 2)
    g = math.radians(gamma_deg)
    u_max = 0.0
    for n, kmod in combos:
        f = kmod / GAMMA_M
        fc0, fc90, fv = f * FC0K, f * FC90K, f * FVK
        s1 = fc_alpha(a, fc0, fc90, fv) * tv1 * b / (1000 * math.cos(a) ** 2)
        s2 = min(fc_alpha(2 * a, fc0, fc90, fv), fc0) * tv2 * b / (1000 * math.cos(2 * a))
        u_se = n / (s1 + s2)
        lv1 = 1000 * n * s1 / (s1 + s2) * math.cos(g) / (b * KCR * fv)
        lv2 = 1000 * n * math.cos(g) / (b * KCR * fv)
        u = max(u_se, lv1 / (8 * tv1), lv2 / (8 * tv2))
        u_max = max(u_max, u)
    return u_max


if __name__ == "__main__":
    for tv2 in (41.0, 45.0, 50.0):
        print("t_v1 = %g, t_v2 = %g: u = %.6f -> %.2f %%" % (tv1, tv2, step_joint(tv2), 100 * step_joint(tv2)))
