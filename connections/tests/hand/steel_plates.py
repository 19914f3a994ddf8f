#!/usr/bin/env python3
"""Independent working of the steel-plate joints asserted in
connections/tests/lateral_test.cpp (JohansenPlateFirst.EachModeGovernsItsCase):
a bolt of d 10 mm without clearance through a steel plate of thickness t1 into
a timber member of t2 (rho_k 380, force along the grain), each failure mode
made to govern by the choice of t1 and t2.

Standard library only; every value comes from the formulas below, not from
the program's code. Units: mm, N, N/mm^2, kg/m^3.

Sources:
- EN 1995-1-1:2004+A1:2008, 8.5.1.1: M_y,Rk = 0.3 f_u,k d^2.6 (8.30),
  f_h,0,k = 0.082 (1 - 0.01 d) rho_k (8.32).
- EN 1995-1-1, 8.2.3, steel plate as member 1 (the EC's recommendation and the
  German annex alike: the annex sets no value of its own in these formulas):
  thin plate (t1 <= 0.5 d), single shear (8.9):
    a  0.4 f_h,k t2 d              (program mode 11)
    b  1.15 sqrt(2 M_y f_h d)      (mode 12)
  thick plate (t1 >= d), single shear (8.10):
    c  f_h,k t2 d                  (mode 13)
    d  f_h,k t2 d [sqrt(2 + 4 M_y / (f_h d t2^2)) - 1]   (mode 14)
    e  2.3 sqrt(M_y f_h d)         (mode 15)
  steel plates as outer members of a double shear joint (8.12), (8.13):
    j/l 0.5 f_h,2 t2 d             (modes 19 thin, 21 thick)
    k  1.15 sqrt(2 M_y f_h,2 d)    (mode 20, thin)
    m  2.3 sqrt(M_y f_h,2 d)       (mode 22, thick)
  between thin and thick (8.2.3(2)): linear interpolation over t1 between
  0.5 d and d, x = 2 t1 / d - 1: (1 - x) thin + x thick; the program reports
  the thick choice under its own numbers (27, 28, 29 single shear; 23, 24
  double shear).
  The rope effect is left out (none added here).
- DIN 1052:2008, 12.2.3 and Annex G as the program keeps it without an annex:
  the thin plate's first mode (sqrt(2) - 1) f_h t2 d, no factors 1.15, and
  the mode chosen by the quotient value / gamma_M with gamma_M 1.3 for the
  embedment modes (11, 13, 19, 21, 23, 27), 1.2 for the mixed modes (14, 28)
  and 1.1 for the modes of two plastic hinges (12, 15, 20, 22, 24, 29).
"""
import math

D, F_U, RHO = 10.0, 400.0, 380.0
MY = 0.3 * F_U * D ** 2.6
FH = 0.082 * (1 - 0.01 * D) * RHO
GAMMA_DIN = {11: 1.3, 12: 1.1, 13: 1.3, 14: 1.2, 15: 1.1, 19: 1.3, 20: 1.1, 21: 1.3, 22: 1.1,
             23: 1.3, 24: 1.1, 27: 1.3, 28: 1.2, 29: 1.1}


def modes(t2, ec):
    A = FH * t2 * D
    f115 = 1.15 if ec else 1.0
    return {
        11: (0.4 if ec else math.sqrt(2) - 1) * A,
        12: f115 * math.sqrt(2 * MY * FH * D),
        13: A,
        14: A * (math.sqrt(2 + 4 * MY / (FH * D * t2 ** 2)) - 1),
        15: f115 * 2 * math.sqrt(MY * FH * D),
        19: 0.5 * A,
        20: f115 * math.sqrt(2 * MY * FH * D),
        21: 0.5 * A,
        22: f115 * 2 * math.sqrt(MY * FH * D),
    }


def pick(m, candidates, ec):
    g = (lambda k: 1.3) if ec else (lambda k: GAMMA_DIN[k])
    best = min(candidates, key=lambda k: (m[k] / g(k), k))
    return best, m[best], m[best] / g(best)


def plate(t1, t2, planes, ec):
    m = modes(t2, ec)
    x = min(max(2 * t1 / D - 1, 0.0), 1.0)
    if planes == 1:
        thin = pick(m, (11, 12), ec)
        thick = pick(m, (13, 14, 15), ec)
        own = {13: 27, 14: 28, 15: 29}
    else:
        thin = pick(m, (19, 20), ec)
        thick = pick(m, (21, 22), ec)
        own = {21: 23, 22: 24}
    if x <= 0:
        return thin[0], thin[1], 0
    if x >= 1:
        return thick[0], thick[1], 2
    if not ec:
        # the thick choice under its own number and that number's gamma_M
        pass
    return own[thick[0]], (1 - x) * thin[1] + x * thick[1], 1


print(f"M_y,Rk {MY:.4f}  f_h,0,k {FH:.4f}")
cases = [  # (what, ec, t1, t2, planes)
    ("EC thin, 0.4 f t d", 1, 5, 8, 1),
    ("EC thin, 1.15 sqrt(2 M f d)", 1, 5, 70, 1),
    ("EC thick, f t d", 1, 10, 15, 1),
    ("EC thick, mixed mode", 1, 10, 35, 1),
    ("EC thick, 2.3 sqrt(M f d)", 1, 10, 70, 1),
    ("EC between, f t d", 1, 7.5, 15, 1),
    ("EC between, mixed", 1, 7.5, 35, 1),
    ("EC double thin, 0.5 f t d", 1, 5, 30, 2),
    ("EC double thin, 1.15 sqrt", 1, 5, 70, 2),
    ("EC double thick, 0.5 f t d", 1, 10, 30, 2),
    ("EC double between, 0.5 f t d", 1, 7.5, 30, 2),
    ("EC double between, 2.3 sqrt", 1, 7.5, 70, 2),
    ("EC just above the thin border", 1, 5.01, 70, 1),
    ("EC just below the thick border", 1, 9.99, 70, 1),
    ("DIN thin, (sqrt2-1) f t d", 0, 5, 8, 1),
    ("DIN thin, sqrt(2 M f d)", 0, 5, 70, 1),
    ("DIN thick, f t d", 0, 10, 15, 1),
    ("DIN thick, mixed mode", 0, 10, 35, 1),
    ("DIN double thin, sqrt", 0, 5, 70, 2),
    ("DIN double thick, 0.5 f t d", 0, 10, 30, 2),
]
for what, ec, t1, t2, planes in cases:
    mode, value, state = plate(t1, t2, planes, ec)
    m = modes(t2, ec)
    print(f"{what:32s} t1 {t1:4} t2 {t2:3} planes {planes}: mode {mode:2d} state {state} F_v,Rk {value:.4f}")
