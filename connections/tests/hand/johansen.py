#!/usr/bin/env python3
"""Independent working of the Johansen joints asserted in
connections/tests/lateral_test.cpp (JohansenTimber.ThinMemberModesGovern),
where a mode other than the usual one governs: the thin member's own
embedment, f_h,2 t_2 d in single shear (mode b) and 0.5 f_h,2 t_2 d in
double shear (mode h).

Standard library only; every value comes from the formulas below, not from
the program's code. Units: mm, N, N/mm^2, kg/m^3.

Sources:
- EN 338: rho_k C24 350 kg/m^3.
- EN 1995-1-1:2004+A1:2008, 8.5.1.1: bolts, M_y,Rk = 0.3 f_u,k d^2.6 (8.30);
  f_h,0,k = 0.082 (1 - 0.01 d) rho_k (8.32); f_h,a,k = f_h,0,k /
  (k_90 sin^2 a + cos^2 a) (8.31) with k_90 = 1.35 + 0.015 d for softwood
  (8.33). A bolt without clearance bears on d.
- EN 1995-1-1, 8.2.2 (8.6) single shear, modes a to f:
    a  f_h,1 t_1 d
    b  f_h,2 t_2 d
    c  f_h,1 t_1 d / (1 + b) [sqrt(b + 2 b^2 (1 + t2/t1 + (t2/t1)^2)
       + b^3 (t2/t1)^2) - b (1 + t2/t1)]               (+ rope effect)
    d  1.05 f_h,1 t_1 d / (2 + b) [sqrt(2 b (1 + b) + 4 b (2 + b) M_y
       / (f_h,1 d t_1^2)) - b]                          (+ rope effect)
    e  1.05 f_h,1 t_2 d / (1 + 2 b) [sqrt(2 b^2 (1 + b) + 4 b (1 + 2 b)
       M_y / (f_h,1 d t_2^2)) - b]                      (+ rope effect)
    f  1.15 sqrt(2 b / (1 + b)) sqrt(2 M_y f_h,1 d)     (+ rope effect)
  and (8.7) double shear, modes g to k:
    g  f_h,1 t_1 d
    h  0.5 f_h,2 t_2 d
    j  1.05 f_h,1 t_1 d / (2 + b) [...] as d            (+ rope effect)
    k  1.15 sqrt(2 b / (1 + b)) sqrt(2 M_y f_h,1 d)     (+ rope effect)
  with b = f_h,2 / f_h,1. The program numbers the modes 1 to 6 and 7 to 10.
  Modes a, b, g and h carry no rope effect: the design adds the rope share
  to the governing mode afterwards, so these modes are lowered by it first.
  Under the German annex every mode has the one gamma_M of connections
  (1.3), so the smallest characteristic value governs.
- The design-value method: f_h,i,d = k_mod f_h,i / gamma_M (k_mod 0.8,
  gamma_M 1.3), M_y,d = M_y / gamma_M,fastener (1.1), without the factors
  1.05 and 1.15 and without the rope share; the smallest mode governs.
"""
import math

D = 16.0
F_U = 400.0
RHO = 350.0
KMOD, GAMMA_M, GAMMA_FASTENER = 0.8, 1.3, 1.1


def f_h(alpha_deg):
    f0 = 0.082 * (1 - 0.01 * D) * RHO
    a = math.radians(alpha_deg)
    k90 = 1.35 + 0.015 * D
    return f0 / (k90 * math.sin(a) ** 2 + math.cos(a) ** 2)


def single_shear(f1, f2, t1, t2, my, f105, f115, rope):
    b = f2 / f1
    r = t2 / t1
    return {
        1: f1 * t1 * D - rope,
        2: f2 * t2 * D - rope,
        3: f1 * t1 * D / (1 + b) * (math.sqrt(b + 2 * b * b * (1 + r + r * r) + b ** 3 * r * r) - b * (1 + r)),
        4: f105 * f1 * t1 * D / (2 + b) * (math.sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * my / (f1 * D * t1 ** 2)) - b),
        5: f105 * f1 * t2 * D / (1 + 2 * b)
        * (math.sqrt(2 * b * b * (1 + b) + 4 * b * (1 + 2 * b) * my / (f1 * D * t2 ** 2)) - b),
        6: f115 * math.sqrt(2 * b / (1 + b)) * math.sqrt(2 * my * f1 * D),
    }


def double_shear(f1, f2, t1, t2, my, f105, f115, rope):
    b = f2 / f1
    return {
        7: f1 * t1 * D - rope,
        8: 0.5 * f2 * t2 * D - rope,
        9: f105 * f1 * t1 * D / (2 + b) * (math.sqrt(2 * b * (1 + b) + 4 * b * (2 + b) * my / (f1 * D * t1 ** 2)) - b),
        10: f115 * math.sqrt(2 * b / (1 + b)) * math.sqrt(2 * my * f1 * D),
    }


def governing(modes):
    m = min(modes, key=lambda k: (modes[k], k))
    return m, modes[m]


def show(name, modes):
    m, v = governing(modes)
    print(f"{name}: " + ", ".join(f"{k}: {modes[k]:.6f}" for k in sorted(modes)) + f"  -> mode {m}, {v:.6f}")


if __name__ == "__main__":
    my = 0.3 * F_U * D ** 2.6
    f1, f2 = f_h(0), f_h(90)
    print(f"M_y,Rk {my:.4f} Nmm, f_h,1 (0 deg) {f1:.6f}, f_h,2 (90 deg) {f2:.6f}, beta {f2 / f1:.6f}")
    f1d, f2d, myd = KMOD / GAMMA_M * f1, KMOD / GAMMA_M * f2, my / GAMMA_FASTENER
    for rope in (0.0, 500.0):
        print(f"-- rope share {rope} N")
        show("single shear t1 100 t2 12, characteristic", single_shear(f1, f2, 100, 12, my, 1.05, 1.15, rope))
        show("double shear t1 100 t2 20, characteristic", double_shear(f1, f2, 100, 20, my, 1.05, 1.15, rope))
    show("single shear t1 100 t2 12, design", single_shear(f1d, f2d, 100, 12, myd, 1.0, 1.0, 0.0))
    show("double shear t1 100 t2 20, design", double_shear(f1d, f2d, 100, 20, myd, 1.0, 1.0, 0.0))
    # What the two slips of the issue would give: mode b with f_h,1, mode h without the half.
    print(f"mode 2 with f_h,1: {f1 * 12 * D:.6f} (+{(f1 / f2 - 1) * 100:.1f} %), mode 8 without 0.5: {f2 * 20 * D:.6f}")
