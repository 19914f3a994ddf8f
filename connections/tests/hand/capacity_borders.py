#!/usr/bin/env python3
"""Independent values for the border tables of
connections/tests/axial_test.cpp (AxialDin.AStapleCarriesNothingBelow12d,
AxialBolt.TensionOfTheSteelAgainstTheWashersBearing) and
connections/tests/embedment_test.cpp (the plywood rows of
EmbedmentPair.CasesOfBothRuleSets): each value on both sides of its border.
Standard library only; worked out from the rules, not from the program's code.
Units: mm, N, N/mm^2, kg/m^3.

The rules, as the developers know them:
- DIN 1052:2008, 12.8.2: a resin-coated staple carries an axial load only
  with a penetration of at least 12 d; its two legs withdraw with
  2 f_1,k d t_pen, f_1,k = 18e-6 rho_k^2 as a smooth nail; its crown pulls
  through with f_2,k = 60e-6 rho_k^2 over d_h d (d_h the crown's width).
  Beyond 20 d the penetration counts with 20 d.
- The tensile capacity of a steel bolt: 0.8 f_u,b,k on the shank
  pi d^2 / 4 (DIN 18800-1, element (804): sigma_1,R,k = f_u,b,k / 1.25);
  property class 4.6: f_u,b,k = 400 (EN ISO 898-1). Its washer bears, without
  the annex, f_c A with the tabled area A = 1550 mm^2 of a 44 mm washer (DIN
  1052, Table 22, M12); with the annex 3 f_c,90,k on pi/4 (D^2 - (d + 1)^2)
  (EN 1995-1-1, 8.5.2(2), hole d + 1 mm, 10.4.3). The smaller governs.
- EN 1995-1-1 (8.36) and its DIN 1052 twin: plywood under a bolt or a dowel
  f_h,k = 0.11 (1 - 0.01 d) rho_k, at any angle to the grain; the timber
  beside it f_h,0,k = 0.082 (1 - 0.01 d) rho_k (8.32).
"""
import math

RHO = 350.0


def staple(d, d_h, p, rho=RHO):
    if p < 12 * d:
        return 0.0
    t = min(p, 20 * d)
    return min(2 * 18e-6 * rho ** 2 * d * t, 60e-6 * rho ** 2 * d_h * d)


print("staple d 1.5, crown 11, rho 350 (12 d = 18 mm):")
for p in (15.0, 17.9, 18.0, 24.0):
    print(f"  p {p:5.1f}: F_ax,Rk {staple(1.5, 11, p):.6f}")

ft = 0.8 * 400 * math.pi / 4 * 12 ** 2
print(f"bolt M12 class 4.6: tension {ft:.6f}")
for fc in (23.3, 23.4):
    print(f"  without the annex, f_c {fc}: washer {fc * 1550:.6f}, F {min(fc * 1550, ft):.6f}")
a = math.pi / 4 * (44 ** 2 - 13 ** 2)
for fc in (8.6, 8.8):
    print(f"  with the annex, f_c,90,k {fc}: washer {3 * fc * a:.6f}, F {min(3 * fc * a, ft):.6f}")
print(f"  border of f_c: {ft / 1550:.6f} without, {ft / (3 * a):.6f} with the annex")

for d, rho in ((12, 500), (20, 500), (12, 350)):
    print(f"plywood d {d}, rho {rho}: {0.11 * (1 - 0.01 * d) * rho:.6f}; "
          f"timber rho 350: {0.082 * (1 - 0.01 * d) * 350:.6f}")
