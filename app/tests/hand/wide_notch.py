#!/usr/bin/env python3
"""The contact check of a notch as wide as the largest numbers, for
app/tests/nelu52calc_test.cpp and print_test.cpp.

Standard library only; Python's floats are IEEE doubles. Every value of the
contact check is linear in the width b: S_R,d = f_c,alpha,d t_v b / cos^2(alpha)
(front) or / cos(2 alpha) (heel) grows with b, the fore-wood length
l_v = N cos(gamma) / (b k_cr f_v,d) and u_SE = N / S_R,d shrink with it. So the
values at b follow from those worked out by hand at an ordinary width b0
(EachJointTypeComputesItsStepsAndForeWoods) by the ratio b / b0.
"""
import sys

# (what, b0, S_1R,d, S_2R,d, l_v1, l_v2, u_SE) at b0, k_mod 0.9, C24.
JOINTS = [
    ("front notch, 60 degrees, t_v 30, N 30", 120.0, 40.582108, 0.0, 90.277778, 0.0, 0.739242),
    ("heel notch, 45 degrees, t_v 30, N 40", 120.0, 0.0, 29.297814, 0.0, 170.22941, 1.36529),
    ("double notch, 50 degrees, t_v1 25, t_v2 35, N 60", 140.0, 41.31499, 39.390788, 101.850832, 198.95807, 0.743441),
]

if __name__ == "__main__":
    for b in (8e305, sys.float_info.max):
        for what, b0, s1, s2, l1, l2, u in JOINTS:
            r = b / b0
            print(f"{what}, b {b!r}: S_1R,d {s1 * r!r}, S_2R,d {s2 * r!r}, "
                  f"l_v1 {l1 / r!r}, l_v2 {l2 / r!r}, u_SE {u / r!r}")
    # A front step of 100 mm at 60 degrees: S_1R,d / b = 40.582108 / 120 / 30 * 100
    # kN/mm is above 1, so S_1R,d at b = DBL_MAX exceeds every double.
    print("front notch t_v 100, b DBL_MAX: S_1R,d", 40.582108 / 120.0 / 30.0 * 100.0 * sys.float_info.max)
