#!/usr/bin/env python3
"""Independent values for the border table of
connections/tests/withdrawal_test.cpp (RulesHoldOnBothSidesOfTheirBorders):
each "at least", "at most" and "below" of the withdrawal and head
pull-through rules at its border and just past it. Standard library only;
prints one C++ table row per case.

The rules (units mm, N/mm^2), as the developers know them:
- Head pull-through parameter of a screw (without a product's law):
  f_2,k = 13 for a head of at most 19 mm without a washer, else 10.
- Products' head laws, d_h in mm (16 and 22 taken with a tolerance of
  0.001 mm, of 0.1 mm in the older screw function):
  general law: 29 - d_h up to 16, 13 up to 22, 16 + 0.5 (16 - d_h) beyond;
  countersunk law: 27 - d_h up to 16, 11 + 0.2 (16 - d_h) beyond.
  A countersunk product takes the countersunk law when its washer
  clearance c is at most 1 mm (its "general" switch off in form B); heads
  beyond 32 mm give nothing in form A and count as 32 mm in form B.
- A head smaller than 1.8 d gives no pull-through (DIN 1052:2008, 12.8.3:
  the head diameter at least 1.8 d).
- Heads in wood-based panels: 8 for panels 12 to 20 mm thick (0.001 mm
  tolerance); thinner than 12 mm: gypsum and gypsum fibre boards and beech
  panels nothing, plywood and fibre boards nothing below 6 mm, OSB and
  particle boards below 8 mm nothing, and no panel thinner than 1.2 d_h.
- Withdrawal of a staple: as a nail up to a leg of 20 mm, a third beyond
  (DIN 1052:2008, 12.8.2).
- Withdrawal parameter of screw products by d: EC 5 approvals 12 for
  3..5 mm, 11.5 for 6..7 mm, 11 for 8 mm, 10 else (0.01 mm below, 0.001 mm
  above each band taken in); DIN approvals 14 below 6 mm, 12 up to 8,
  11.5 up to 10, 11 up to 12, 10 beyond (0.001 mm tolerance).
"""

ROWS = []

PANEL_ZERO_BELOW_12 = {"gypsum": 5, "fermacell": 9, "beech panel": 18}
OSB, PLYWOOD, PARTICLEBOARD, FIBREBOARD, KERTO_S = 4, 6, 7, 8, 10


def general(d_h, b1=16.001, b2=22.001):
    if d_h <= b1:
        return 29.0 - d_h
    if d_h <= b2:
        return 13.0
    return 16.0 + 0.5 * (16.0 - d_h)


def countersunk(d_h, b1=16.001):
    return 27.0 - d_h if d_h <= b1 else 11.0 + 0.2 * (16.0 - d_h)


def panel(value, kind, t, d_h):
    if kind == 0:
        return value
    if 11.999 <= t <= 20.001:
        return 8.0
    if t < 12.0:
        if kind in PANEL_ZERO_BELOW_12.values():
            return 0.0
        if kind in (PLYWOOD, FIBREBOARD) and t < 6.0:
            return 0.0
        if kind in (OSB, PARTICLEBOARD, KERTO_S) and t < 8.0:
            return 0.0
        if t < 1.2 * d_h:
            return 0.0
    return value


def head(value, d_h, d):
    return 0.0 if d_h < 1.8 * d else value


def param_a(d_h, w, d, t, kind):
    return head(panel(13.0 if d_h <= 19 and w <= 0 else 10.0, kind, t, d_h), d_h, d)


def param_b(d_h, d, t, kind):
    d_h = min(d_h, 32.0)
    return head(panel(13.0 if d_h <= 19 else 10.0, kind, t, d_h), d_h, d)


def product_a(typ, d_h, d, c, t, kind):
    if d_h > 32.001:
        return 0.0
    f = countersunk(d_h) if c <= 1.0 and typ == 11 else general(d_h)
    return head(panel(f, kind, t, d_h), d_h, d)


def product_b(typ, d_h, d, gen, t, kind):
    d_h = min(d_h, 32.0)
    f = countersunk(d_h) if gen == 0 and typ == 11 else general(d_h)
    return head(panel(f, kind, t, d_h), d_h, d)


def screw(typ, d_h):  # in timber, 40 mm thick
    d_h = min(d_h, 32.0)
    return countersunk(d_h, 16.1) if typ == 11 else general(d_h, 16.1, 22.1)


def row(what, call, value):
    ROWS.append(f'        {{"{what}", {call}, {value!r}}},')


def fmt(*args):
    return ", ".join(f"{a:g}" for a in args)


# Head at least 1.8 d, in each form.
for d_h in (18.0, 17.99):
    row(f"B head {d_h:g} of d 10", f"Head_Pull_Through_Param_B({fmt(d_h, 10, 80, 0)})", param_b(d_h, 10, 80, 0))
    row(f"A head {d_h:g} of d 10", f"Head_Pull_Through_Param_A({fmt(d_h, 0, 10, 80, 0)})", param_a(d_h, 0, 10, 80, 0))
for d_h in (14.4, 14.39):
    row(f"product A head {d_h:g} of d 8", f"Head_Pull_Through_Product_A({fmt(12, 0, d_h, 8, 0, 80, 0)})",
        product_a(12, d_h, 8, 0, 80, 0))
    row(f"product B head {d_h:g} of d 8", f"Head_Pull_Through_Product_B({fmt(12, 0, d_h, 8, 1, 80, 0)})",
        product_b(12, d_h, 8, 1, 80, 0))
# Heads of at most 19 mm, without a washer.
for d_h in (19.0, 19.01):
    row(f"A head {d_h:g}", f"Head_Pull_Through_Param_A({fmt(d_h, 0, 8, 80, 0)})", param_a(d_h, 0, 8, 80, 0))
    row(f"B head {d_h:g}", f"Head_Pull_Through_Param_B({fmt(d_h, 8, 80, 0)})", param_b(d_h, 8, 80, 0))
for w in (0.0, 0.01):
    row(f"A washer {w:g}", f"Head_Pull_Through_Param_A({fmt(15, w, 8, 80, 0)})", param_a(15, w, 8, 80, 0))
# The products' laws at their bands.
for d_h in (16.001, 16.002, 22.001, 22.002):
    row(f"product A general {d_h:g}", f"Head_Pull_Through_Product_A({fmt(12, 0, d_h, 8, 0, 80, 0)})",
        product_a(12, d_h, 8, 0, 80, 0))
    row(f"product B general {d_h:g}", f"Head_Pull_Through_Product_B({fmt(12, 0, d_h, 8, 1, 80, 0)})",
        product_b(12, d_h, 8, 1, 80, 0))
for d_h in (16.001, 16.002):
    row(f"product A countersunk {d_h:g}", f"Head_Pull_Through_Product_A({fmt(11, 0, d_h, 8, 0, 80, 0)})",
        product_a(11, d_h, 8, 0, 80, 0))
    row(f"product B countersunk {d_h:g}", f"Head_Pull_Through_Product_B({fmt(11, 0, d_h, 8, 0, 80, 0)})",
        product_b(11, d_h, 8, 0, 80, 0))
for c in (1.0, 1.01):
    row(f"product A clearance {c:g}", f"Head_Pull_Through_Product_A({fmt(11, 0, 15, 8, c, 80, 0)})",
        product_a(11, 15, 8, c, 80, 0))
for d_h in (32.001, 32.002):
    row(f"product A head {d_h:g}", f"Head_Pull_Through_Product_A({fmt(12, 0, d_h, 8, 0, 80, 0)})",
        product_a(12, d_h, 8, 0, 80, 0))
for d_h in (16.1, 16.2):
    row(f"screw countersunk {d_h:g}", f"Head_Pull_Through_Screw({fmt(11, 0, 380, 40, d_h)}, 0)", screw(11, d_h))
for d_h in (16.1, 16.2, 22.1, 22.2, 32, 33):
    row(f"screw general {d_h:g}", f"Head_Pull_Through_Screw({fmt(12, 0, 380, 40, d_h)}, 0)", screw(12, d_h))
# Panels, through form B (13 for a head of at most 19 mm).
for t in (11.998, 11.999, 20.001, 20.002):
    row(f"OSB {t:g}", f"Head_Pull_Through_Param_B({fmt(8, 4, t, OSB)})", param_b(8, 4, t, OSB))
for name, kind in PANEL_ZERO_BELOW_12.items():
    for t in (11.998, 11.999):
        row(f"{name} {t:g}", f"Head_Pull_Through_Param_B({fmt(8, 4, t, kind)})", param_b(8, 4, t, kind))
for name, kind in (("plywood", PLYWOOD), ("fibreboard", FIBREBOARD)):
    for t in (6.0, 5.99):
        row(f"{name} {t:g}", f"Head_Pull_Through_Param_B({fmt(4, 2, t, kind)})", param_b(4, 2, t, kind))
for name, kind in (("OSB", OSB), ("particleboard", PARTICLEBOARD), ("Kerto S", KERTO_S)):
    for t in (8.0, 7.99):
        row(f"{name} {t:g}", f"Head_Pull_Through_Param_B({fmt(6, 3, t, kind)})", param_b(6, 3, t, kind))
for d_h in (8.0, 8.01):
    row(f"OSB 9.6 head {d_h:g}", f"Head_Pull_Through_Param_B({fmt(d_h, 4, 9.6, OSB)})", param_b(d_h, 4, 9.6, OSB))

print("\n".join(ROWS))
print()

# Withdrawal, without the German annex, rho_k 380.
for x in (20.0, 20.01):
    c = 18e-6 if x <= 20 else 0.3333333 * 18e-6
    print(f"staple leg {x:g}: {c * 380 * 380!r}")
EC5 = ((2.99, 5.001, 12.0), (5.99, 7.001, 11.5), (7.99, 8.001, 11.0))
DIN = ((6.0, 14.0, False), (8.001, 12.0, True), (10.001, 11.5, True), (12.001, 11.0, True))


def ec5(d):
    for lo, hi, v in EC5:
        if lo <= d <= hi:
            return v
    return 10.0


def din(d):
    for bound, v, inclusive in DIN:
        if d < bound or (inclusive and d <= bound):
            return v
    return 10.0


for d in (2.98, 2.99, 5.001, 5.002, 5.98, 5.99, 7.001, 7.002, 7.98, 7.99, 8.001, 8.002, 10.001, 10.002, 12.001,
          12.002, 6.0, 5.99):
    print(f"        {{{d:g}, {ec5(d):g}, {din(d):g}}},")
