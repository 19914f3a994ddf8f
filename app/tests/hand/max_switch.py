#!/usr/bin/env python3
"""Independent working of what the "Max" switches of the step depths give,
for the tests of the switches (app/tests/nelu52range_test.cpp,
app/tests/nelu52file_test.cpp and app/gui/tests/storedpositions_test.cpp).

Standard library only; worked out from the rules, not from the program's code.

- The limit of a step depth (DIN EN 1995-1-1/NA, NCI NA.12.1): h_G/4 up to
  gamma = 50 degrees, h_G/6 from 60 degrees on, linear between, and at most
  h_D cos gamma, cut to whole millimetres (see step_depth_limits.py).
- A double step joint is verified only with its heel deeper than its front
  step (t_v2 > t_v1); the carpenters' rule asks for t_v2 >= t_v1 + 10 mm.
- "Max" takes the deepest whole millimetre from the limit down to the field's
  10 mm that the joint accepts, the deepest keeping the 10 mm rule where one
  does; with both switches the heel takes the limit and the front step the
  deepest beside it.

The step joint's utilisation of the example position (C24, b 140, h_G 200,
h_D 140, gamma 45, three combinations) at the depths "Max" gives, by the
formulas of example_position.py and double_step.py.
"""
import math

FC0K, FC90K, FVK, GAMMA_M, KCR = 21.0, 2.5, 4.0, 1.3, 0.5
COMBOS = [(18.5, 0.6), (42.0, 0.9), (35.4, 1.1)]  # (N_d of the strut kN, k_mod)


def limit(h_g, h_d, gamma):
    if gamma <= 50:
        sill = h_g / 4
    elif gamma >= 60:
        sill = h_g / 6
    else:
        sill = h_g / 4 + (h_g / 6 - h_g / 4) * (gamma - 50) / 10
    return math.floor(min(sill, h_d * math.cos(math.radians(gamma))) + 1e-9)


def accepted(typ, lim, tv1, tv2):
    if typ == 3:
        return tv1 <= lim and tv2 <= lim and tv2 > tv1
    return True


def keeps_rule(tv1, tv2):
    return tv2 - tv1 >= 10


def deepest(typ, lim, fixed, heel):
    """The deepest depth of the heel (heel True) or the front step beside
    the other step's depth fixed."""
    fits = [t for t in range(lim, 9, -1)
            if accepted(typ, lim, fixed if heel else t, t if heel else fixed) and lim >= t]
    ruled = [t for t in fits if typ != 3 or keeps_rule(fixed if heel else t, t if heel else fixed)]
    if ruled:
        return ruled[0]
    return fits[0] if fits else lim


def max_steps(typ, h_g, h_d, gamma, tv1, tv2, max1, max2):
    lim = limit(h_g, h_d, gamma)
    if max2 and typ in (2, 3):
        tv2 = lim if (max1 and typ == 3) else deepest(typ, lim, tv1, True)
    if max1 and typ != 2:
        tv1 = deepest(typ, lim, tv2, False)
    return tv1, tv2


def fc_alpha(theta, fc0, fc90, fv):
    s, c = math.sin(theta), math.cos(theta)
    return fc0 / math.sqrt((fc0 / (2 * fc90) * s * s) ** 2 + (fc0 / (2 * fv) * s * c) ** 2 + c ** 4)


def step_joint(typ, tv1, tv2, b=140.0, gamma_deg=45.0):
    a = math.radians(gamma_deg / 2)
    g = math.radians(gamma_deg)
    u_max = 0.0
    for n, kmod in COMBOS:
        f = kmod / GAMMA_M
        fc0, fc90, fv = f * FC0K, f * FC90K, f * FVK
        s1 = fc_alpha(a, fc0, fc90, fv) * tv1 * b / (1000 * math.cos(a) ** 2)
        if typ == 0:
            lv = 1000 * n * math.cos(g) / (b * KCR * fv)
            u = max(n / s1, lv / (8 * tv1))
        else:
            s2 = min(fc_alpha(2 * a, fc0, fc90, fv), fc0) * tv2 * b / (1000 * math.cos(2 * a))
            lv1 = 1000 * n * s1 / (s1 + s2) * math.cos(g) / (b * KCR * fv)
            lv2 = 1000 * n * math.cos(g) / (b * KCR * fv)
            u = max(n / (s1 + s2), lv1 / (8 * tv1), lv2 / (8 * tv2))
        u_max = max(u_max, u)
    return u_max


if __name__ == "__main__":
    print("double step, gamma 30, h_G = h_D = 160: limit", limit(160, 160, 30))
    for tv1 in (30, 31, 35, 39, 40):
        print(f"  heel 'Max' beside t_v1 = {tv1}: t_v2 = {max_steps(3, 160, 160, 30, tv1, 0, 0, 1)[1]}")
    for tv2 in (11, 19, 20, 40):
        print(f"  front 'Max' beside t_v2 = {tv2}: t_v1 = {max_steps(3, 160, 160, 30, 0, tv2, 1, 0)[0]}")
    print("  both:", max_steps(3, 160, 160, 30, 10, 20, 1, 1))
    print("example, h_G 200, h_D 140, gamma 45: limit", limit(200, 140, 45))
    for tv in (30, 50, 60):
        print(f"  front notch, t_v stored {tv}, 'Max' set: t_v = {max_steps(0, 200, 140, 45, tv, 30, 1, 0)[0]}")
    for tv1, tv2, max1, max2 in ((10, 49, 1, 0), (39, 49, 1, 0), (10, 20, 0, 1), (10, 50, 0, 1)):
        which = "front step" if max1 else "heel"
        print(f"  double step stored {tv1}/{tv2}, 'Max' of the {which} alone:",
              max_steps(3, 200, 140, 45, tv1, tv2, max1, max2))
    d1, d2 = max_steps(3, 200, 140, 45, 10, 20, 1, 1)
    print(f"  double step stored 10/20, both 'Max': t_v1 = {d1}, t_v2 = {d2}")
    u0 = step_joint(0, 50, 30)
    u3 = step_joint(3, d1, d2)
    print(f"  step joint, front notch t_v = 50: u = {u0:.6f} -> {100 * u0:.2f} %")
    print(f"  step joint, double step {d1}/{d2}: u = {u3:.6f} -> {100 * u3:.2f} %")
