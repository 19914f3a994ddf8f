#!/usr/bin/env python3
"""Independent values for the density-cap table of
connections/tests/withdrawal_test.cpp (DensityCapsHoldAtTheirBorders):
each parameter just below, at and just above the density at which it stops
growing. Standard library only; prints one C++ table row per case.

Sources (units N/mm^2, kg/m^3):
- DIN 1052:2008, 12.8 and its tables for the load-bearing classes of special
  nails and wood screws: withdrawal f_1,k = c rho_k^2 with c = 18e-6 (smooth
  nail, the staple with a third of it when its leg is longer than 20 mm), 30e-6,
  40e-6, 50e-6 (special nails of class 1, 2, 3), 60e-6, 70e-6, 80e-6 (wood
  screws of class 1, 2, 3); head pull-through f_2,k = c rho_k^2 with
  c = 60e-6 (smooth nail), 60e-6, 80e-6, 100e-6, 120e-6, 140e-6, 160e-6 (head
  classes A..F); rho_k taken at most 500.
- EN 1995-1-1, 8.3.2(6) (8.25), (8.26) with the German annex: smooth nails
  f_ax,k = 20e-6 rho_k^2, f_head,k = 70e-6 rho_k^2, the staple 2/3 of the
  nail's withdrawal, a head pull-through of 2/3 where the annex reduces it;
  rho_k taken at most 500 as in DIN 1052.
- Screw products' head pull-through in wood-based panels up to 20 mm thick:
  80e-6 rho_k^2 with rho_k taken at most 380 (the panel density of the
  approvals, as the developers know it, not checked against a public source).
- Connectors, test ConnectorsAtTheirDensityBorder of
  connections/tests/conndesign_test.cpp: split ring A1 of d_c 65, h_e 15
  (EN 912, data/fasteners/ec5_ringduebel_a1.dat, its first product), members
  100 mm, force along the grain: EN 1995-1-1, 8.9 (8.61), (8.66)
  F_v,0,Rk = min(k1 k2 k3 k4 35 d_c^1.5, k1 k3 h_e 31.5 d_c) with
  k1 = k2 = k4 = 1 and k3 = min(1.75, rho_k / 350); DIN 1052:2008 has the
  same law but admits the connectors only below rho_k 500.
"""

ROWS = []


def row(what, fn, args, annex, rho, c, cap, factor=1.0):
    r = min(rho, cap)
    value = factor * c * r * r
    ROWS.append(f'        {{"{what} rho {rho:g}", {annex}, {fn}, {args}, {rho!r}, {value!r}}},')


def around(cap):
    return (cap - 0.1, float(cap), cap + 0.1)


for rho in around(500):
    row("nail W DIN", "kWithdrawalNail", "0, 50, 0, 0", "kDin", rho, 18e-6, 500)
    row("nail W annex", "kWithdrawalNail", "0, 50, 0, 0", "kAnnex", rho, 20e-6, 500)
    row("staple W DIN", "kWithdrawalNail", "1, 25, 0, 0", "kDin", rho, 18e-6, 500, 0.3333333)
    row("staple W annex", "kWithdrawalNail", "1, 25, 0, 0", "kAnnex", rho, 20e-6, 500, 2.0 / 3.0)
    row("special nail 1a W", "kWithdrawalNail", "16, 0, 0, 0", "kAnnex", rho, 30e-6, 500)
    row("special nail 2a W", "kWithdrawalNail", "19, 0, 0, 0", "kDin", rho, 40e-6, 500)
    row("special nail 3a W", "kWithdrawalNail", "22, 0, 0, 0", "kAnnex", rho, 50e-6, 500)
    row("screw 1a W", "kWithdrawalScrew", "2, 0, 0, 0", "kDin", rho, 60e-6, 500)
    row("screw 2a W", "kWithdrawalScrew", "5, 0, 0, 0", "kAnnex", rho, 70e-6, 500)
    row("screw 3a W", "kWithdrawalScrew", "8, 0, 0, 0", "kDin", rho, 80e-6, 500)
    row("ASSY W DIN", "kWithdrawalScrew", "14, 0, 0, 0", "kDin", rho, 80e-6, 500)
    row("nail H DIN", "kHeadNail", "0, 0, 0, 0", "kDin", rho, 60e-6, 500)
    row("nail H annex", "kHeadNail", "0, 0, 0, 0", "kAnnex", rho, 70e-6, 500)
    row("nail H annex reduced", "kHeadNail", "0, 1, 0, 0", "kAnnex", rho, 70e-6, 500, 2.0 / 3.0)
    for t, c in ((16, 60e-6), (17, 80e-6), (18, 100e-6), (34, 120e-6), (35, 140e-6), (36, 160e-6)):
        row(f"special nail {t} H", "kHeadNail", f"{t}, 0, 0, 0", "kAnnex", rho, c, 500)
    row("screw 1a H", "kHeadScrew", "2, 0, 40, 10", "kDin", rho, 60e-6, 500)
    row("screw 1b H", "kHeadScrew", "3, 0, 40, 10", "kAnnex", rho, 80e-6, 500)
    row("screw 1c H", "kHeadScrew", "4, 0, 40, 10", "kDin", rho, 100e-6, 500)
for rho in around(380):
    # SPAX countersunk in OSB 10 mm: t >= 8 and t >= 1.2 d_h (8 mm) keep it
    row("SPAX H in OSB 10 DIN", "kHeadScrew", "11, 4, 10, 8", "kDin", rho, 80e-6, 380)
    row("SPAX H in OSB 10 annex", "kHeadScrew", "11, 4, 10, 8", "kAnnex", rho, 80e-6, 380)

print("\n".join(ROWS))

D_C, H_E = 65.0, 15.0
for rho in (499.9, 500.0, 500.1, 700.0):
    k3 = min(1.75, rho / 350.0)
    ring = min(35.0 * D_C ** 1.5 * k3, k3 * H_E * 31.5 * D_C)
    print(f"split ring A1 rho {rho:g}: k3 {k3!r}, F_v,0,Rk {ring!r}")
