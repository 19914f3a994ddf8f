#!/usr/bin/env python3
"""Independent working of the largest step depth of a step joint, for the
tests of the step depths (app/tests/nelu52calc_test.cpp, nelu52range_test.cpp,
print_test.cpp and app/gui/tests/stepdepth_test.cpp).

Standard library only; worked out from the rule, not from the program's code.

Source: DIN EN 1995-1-1/NA, NCI NA.12.1 (step joints): the depth of a notch
t_v is at most h/4 for a strut angle gamma up to 50 degrees and h/6 from 60
degrees on, linear between (h: the depth of the notched member, the sill's
h_G). The strut's end limits it as well to h_D cos(gamma). The form takes
whole millimetres: the limit is cut toward zero.
"""
import math


def limit(h_g, h_d, gamma):
    if gamma <= 50:
        sill = h_g / 4
    elif gamma >= 60:
        sill = h_g / 6
    else:
        sill = h_g / 4 + (h_g / 6 - h_g / 4) * (gamma - 50) / 10
    strut = h_d * math.cos(math.radians(gamma))
    return sill, strut, math.floor(min(sill, strut) + 1e-9), strut < sill


if __name__ == "__main__":
    for h_g, h_d, gamma in [(200, 140, 45), (200, 140, 55), (200, 140, 60), (200, 60, 45)]:
        sill, strut, whole, by_strut = limit(h_g, h_d, gamma)
        print(f"h_G {h_g} h_D {h_d} gamma {gamma}: sill {sill:.2f} mm, strut {strut:.2f} mm "
              f"-> max t_v {whole} mm ({'h_D cos gamma' if by_strut else 'NCI NA.12.1'})")
