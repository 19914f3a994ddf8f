#!/usr/bin/env python3
"""Independent working of the sill checks of a heel notch ("Fersenversatz")
whose front step depth t_v1 differs from its heel step depth t_v2, for
app/tests/nelu52calc_test.cpp (StepJoint.HeelNotchWeakensTheSillByItsOwnStep).

Standard library only; worked out from the rules, not from the program's code.

Sources:
- EN 338: C24 f_m,k 24, f_t,0,k 14.5, f_c,0,k 21, f_v,k 4.0 N/mm^2; no size
  factor, the sill's larger side (200 mm) exceeding 150 mm (EN 1995-1-1,
  3.2(3)).
- EN 1995-1-1, 2.4.1 and 3.1.3: f_d = k_mod f_k / gamma_M, gamma_M 1.3
  (DIN EN 1995-1-1/NA, Table NA.2), k_mod 0.9 (short-term, service class 1).
- The sill of a heel notch is cut by the heel step only: its net section is
  b_n = b - (d_bolt + 1) for the bolt hole, h_n = h_G - t_v2 (the front step
  of another joint type is no part of it); A_n = b_n h_n, W_n = b_n h_n^2 / 6.
  The strut's force enters the sill at the middle of the heel step: e_z =
  t_v2 / 2.
- EN 1995-1-1 (6.17)/(6.19)-(6.20): u = |sigma_m| / f_m,d + sigma_N / f_t,0,d
  in tension, + (sigma_N / f_c,0,d)^2 in compression.
- EN 1995-1-1 (6.13), (6.13a): tau = 1.5 V / (k_cr b_n h_n) <= f_v,d, with
  k_cr = 2.0 / f_v,k = 0.5 (DIN EN 1995-1-1/NA, NCI to 6.1.7), written as
  u = tau / (k_cr f_v,d) with tau = 1.5 V / A_n.
- The forces of the load table belong to the left cut face; the joint adds
  the strut's components on the right: H = N_strut cos(gamma), V_strut =
  N_strut sin(gamma); N_right = N_d + H, M_right = M_d - H e_z,
  V_right = V_d - V_strut.
- The strut's eccentricity at a heel step: e = (h_D - t_v2 / cos(gamma)) / 2.
"""
import math

B, H_G, H_D, D_BOLT = 120.0, 200.0, 100.0, 12.0
T_V1, T_V2 = 20.0, 30.0
GAMMA = 60.0
KMOD, GAMMA_M = 0.9, 1.3
N_STRUT, N_D, M_D, V_D = 30.0, -20.0, 3.0, 10.0


def main():
    f_md, f_td, f_cd, f_vd = (KMOD * f / GAMMA_M for f in (24.0, 14.5, 21.0, 4.0))
    k_cr = 2.0 / 4.0
    b_n = B - D_BOLT - 1
    h_n = H_G - T_V2
    a_n = b_n * h_n
    w_n = b_n * h_n ** 2 / 6
    e_z = T_V2 / 2
    g = math.radians(GAMMA)
    h = N_STRUT * math.cos(g)
    print(f"b_n {b_n} h_n {h_n} A_n {a_n} W_n {w_n:.6f} e_z {e_z}")
    sides = {"left": (N_D, M_D), "right": (N_D + h, M_D - h * e_z / 1000)}
    for name, (n, m) in sides.items():
        s_n = 1000 * n / a_n
        s_m = 1e6 * m / w_n
        u = abs(s_m) / f_md + ((s_n / f_cd) ** 2 if s_n < 0 else s_n / f_td)
        print(f"bending {name}: N {n:.6f} M {m:.6f} sigma_N {s_n:.6f} sigma_m {s_m:.6f} u {u:.6f}")
    for name, v in (("left", V_D), ("right", V_D - N_STRUT * math.sin(g))):
        tau = 1500 * abs(v) / a_n
        print(f"shear {name}: V {v:.6f} tau {tau:.6f} u {tau / (k_cr * f_vd):.6f}")
    print(f"strut eccentricity {(H_D - T_V2 / math.cos(g)) / 2:.6f}")


if __name__ == "__main__":
    main()
