#!/usr/bin/env python3
"""Independent values of the tabulated connection rules at and beside their
borders, asserted in materials/tests/fastspace_test.cpp
(MinSpacings.NailTableBordersOfDensityAndDiameter) and
materials/tests/connformulas_test.cpp (ConnFormulas.KefOfTable81AtAndBetweenItsRows).

Standard library only; the values come from the tables as the standard prints
them, not from the program's code. Lengths in mm, rho_k in kg/m^3.

Sources:
- EN 1995-1-1:2004+A1:2008, Table 8.1: k_ef of a row of nails by the spacing
  a1: a1 >= 14 d: 1.0; a1 = 10 d: 0.85; a1 = 7 d: 0.7; a1 = 4 d: 0.5
  (predrilled only); linear interpolation between the rows;
  (8.17) n_ef = n^k_ef.
- EN 1995-1-1, Table 8.2, nails (alpha the angle between force and grain):
  not predrilled, rho_k <= 420: a1 (5 + 5|cos a|) d for d < 5, (5 + 7|cos a|) d
  for d >= 5; a2 5 d; a3,t (10 + 5 cos a) d; a3,c 10 d; a4,t (5 + 2 sin a) d
  for d < 5, (5 + 5 sin a) d for d >= 5; a4,c 5 d.
  not predrilled, 420 < rho_k <= 500: a1 (7 + 8|cos a|) d; a2 7 d; a3,t
  (15 + 5 cos a) d; a3,c 15 d; a4,t (7 + 2 sin a) d for d < 5, (7 + 5 sin a) d
  for d >= 5; a4,c 7 d.
  predrilled: a1 (4 + |cos a|) d; a2 (3 + |sin a|) d; a3,t (7 + 5 cos a) d;
  a3,c 7 d; a4,t (3 + 2 sin a) d for d < 5, (3 + 4 sin a) d for d >= 5; a4,c 3 d.
"""
import math


def table_8_2(rho, d, alpha_deg, predrilled):
    a = math.radians(alpha_deg)
    s, c = abs(math.sin(a)), abs(math.cos(a))
    small = d < 5.0
    if predrilled:
        return [(4 + c) * d, (3 + s) * d, (7 + 5 * c) * d, 7 * d, ((3 + 2 * s) if small else (3 + 4 * s)) * d, 3 * d]
    if rho <= 420.0:
        return [((5 + 5 * c) if small else (5 + 7 * c)) * d, 5 * d, (10 + 5 * c) * d, 10 * d,
                ((5 + 2 * s) if small else (5 + 5 * s)) * d, 5 * d]
    if rho <= 500.0:
        return [(7 + 8 * c) * d, 7 * d, (15 + 5 * c) * d, 15 * d, ((7 + 2 * s) if small else (7 + 5 * s)) * d, 7 * d]
    return None  # the table has no column: such nails are predrilled


def k_ef(a1_over_d, predrilled):
    rows = [(14.0, 1.0), (10.0, 0.85), (7.0, 0.7)] + ([(4.0, 0.5)] if predrilled else [])
    if a1_over_d >= 14.0:
        return 1.0
    for (hi, khi), (lo, klo) in zip(rows, rows[1:]):
        if lo <= a1_over_d <= hi:
            return klo + (khi - klo) * (a1_over_d - lo) / (hi - lo)
    return None


spacing_cases = [  # (what, rho, d, alpha, predrilled)
    ("rho 420 d 4 at 0", 420.0, 4.0, 0.0, 0),
    ("rho 420.5 d 4 at 0", 420.5, 4.0, 0.0, 0),
    ("rho 420 d 4 at 90", 420.0, 4.0, 90.0, 0),
    ("rho 420.5 d 4 at 90", 420.5, 4.0, 90.0, 0),
    ("rho 500 d 5 at 90", 500.0, 5.0, 90.0, 0),
    ("rho 350 d 4.99 at 0", 350.0, 4.99, 0.0, 0),
    ("rho 350 d 5 at 0", 350.0, 5.0, 0.0, 0),
    ("rho 350 d 4.99 at 90", 350.0, 4.99, 90.0, 0),
    ("rho 350 d 5 at 90", 350.0, 5.0, 90.0, 0),
    ("rho 460 d 4.99 at 90", 460.0, 4.99, 90.0, 0),
    ("rho 460 d 5 at 90", 460.0, 5.0, 90.0, 0),
    ("predrilled d 4.99 at 90", 350.0, 4.99, 90.0, 1),
    ("predrilled d 5 at 90", 350.0, 5.0, 90.0, 1),
    ("predrilled d 5 at 30", 350.0, 5.0, 30.0, 1),
]
for what, rho, d, alpha, pre in spacing_cases:
    v = table_8_2(rho, d, alpha, pre)
    print(f"{what:26s} " + " ".join(f"{x:.4f}" for x in v))

print()
for ratio in (4.0, 5.5, 7.0, 8.5, 10.0, 12.0, 13.5, 14.0, 15.0):
    for pre in (0, 1):
        k = k_ef(ratio, pre)
        if k is None:
            continue
        print(f"a1 = {ratio:4.1f} d predrilled {pre}: k_ef {k:.6f}  n_ef(10) = {10 ** k:.6f}")
