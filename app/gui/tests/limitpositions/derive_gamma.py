#!/usr/bin/env python3
"""Stored positions whose angle gamma has more decimals than its field shows.

The positions of derive.py (front notch, C24, b = 140 mm, h_G = 200 mm,
t_v = 30 mm, k_mod = 0.9, gamma_M = 1.3, German annex, only the step-joint
check switched on) under N_d = 51.0430417215 kN, with the angle as stored
with the digits the field of two decimals cannot show. The step joint's
utilisation is the larger of

    u_SE = N_d / S_1R,d,   S_1R,d = f_c,alpha,d t_v b / (1000 cos^2 alpha),
    alpha = gamma / 2,
    u_lv = l_v / (8 t_v),  l_v = 1000 N_d cos gamma / (b k_cr f_v,d), k_cr = 0.5,

with f_c,alpha,d as in derive.py. Near 45 degrees u_SE lies a hair beside the
limit 1.001: 44.999999995 is met, 45 (what the field showed) is not. Run:
python3 derive_gamma.py [folder] writes the position files and prints u, and
u for the angle the field would show.
"""
import math
import sys

F_C0K, F_C90K, F_VK = 21.0, 2.5, 4.0
K_MOD, GAMMA_M = 0.9, 1.3
B, T_V, K_CR = 140.0, 30.0, 0.5
N_D = 51.0430417215

ANGLES = [
    ("winkel_44_999999995.inp", "44.999999995"),
    ("winkel_45_000000005.inp", "45.000000005"),
    ("winkel_30_000000009.inp", "30.000000009"),
    ("winkel_45_00000000000001.inp", "45.00000000000001"),
]

FILE = """3
0 5 1 0
140 200 2200 140 30 30 {gamma}
1
LK 1: Winkel (kurz)
{n} 0 0 0 0 0 0 3 0.9
17 12 1
1 1
0 0 0 0
1
1 1 1 1
2 0 0
Bolzen M12, beidseitig Unterlegscheiben
1 1 12 0
0 5 1 1
"""


def utilisation(gamma):
    f = K_MOD / GAMMA_M
    fc0, fc90, fv = f * F_C0K, f * F_C90K, f * F_VK
    a = math.radians(gamma / 2.0)
    s, c = math.sin(a), math.cos(a)
    fca = fc0 / math.sqrt((fc0 / (2 * fc90) * s * s) ** 2 + (fc0 / (2 * fv) * s * c) ** 2 + c ** 4)
    s1r = fca * T_V * B / (1000.0 * c * c)
    lv = 1000.0 * N_D * math.cos(math.radians(gamma)) / (B * K_CR * fv)
    return max(N_D / s1r, lv / (8.0 * T_V))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, gamma in ANGLES:
        shown = round(float(gamma), 2)
        print("%-30s gamma = %-18s u = %.17g   (gamma %.2f: u = %.17g)"
              % (name, gamma, utilisation(float(gamma)), shown, utilisation(shown)))
        with open(folder + "/" + name, "w", newline="\n") as out:
            out.write(FILE.format(gamma=gamma, n=repr(N_D)))


if __name__ == "__main__":
    main()
