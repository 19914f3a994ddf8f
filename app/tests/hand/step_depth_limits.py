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
from fractions import Fraction


def limit(h_g, h_d, gamma):
    if gamma <= 50:
        sill = h_g / 4
    elif gamma >= 60:
        sill = h_g / 6
    else:
        sill = h_g / 4 + (h_g / 6 - h_g / 4) * (gamma - 50) / 10
    strut = h_d * math.cos(math.radians(gamma))
    return sill, strut, math.floor(min(sill, strut) + 1e-9), strut < sill


def sill_exact(h_g, gamma_text):
    """The sill's bound as an exact fraction, for whole millimetres h_G and
    an angle typed with at most two decimals."""
    g = Fraction(gamma_text)
    if g <= 50:
        return Fraction(h_g, 4)
    if g >= 60:
        return Fraction(h_g, 6)
    return Fraction(h_g, 4) + (Fraction(h_g, 6) - Fraction(h_g, 4)) * (g - 50) / 10


def sill_in_doubles(h_g, gamma_text):
    """The same bound as doubles give it: h/4 + (h/6 - h/4) ((g - 50) / 10)."""
    g = float(gamma_text)
    return h_g / 4.0 + (h_g / 6.0 - h_g / 4.0) * ((g - 50.0) / 10.0)


def hair_cases():
    """Sills of 60 to 1000 mm at 50.00 to 60.00 degrees whose bound is a
    whole millimetre that the doubles put a hair below it: cutting them to
    whole millimetres without a guard would lose the millimetre. Also the
    closest a bound that is no whole millimetre comes to the next one from
    below (h_G (3000 - 100 (g - 50)) / 12000, so at least 1/12000 mm): the
    guard must stay below it."""
    hairs, closest = [], None
    for h_g in range(60, 1001):
        for k in range(0, 1001):
            text = f"{50 + k // 100}.{k % 100:02d}"
            exact = sill_exact(h_g, text)
            if exact.denominator == 1:
                if sill_in_doubles(h_g, text) < exact:
                    hairs.append((h_g, text, sill_in_doubles(h_g, text), int(exact)))
            else:
                below = math.ceil(exact) - exact
                if closest is None or below < closest[0]:
                    closest = (below, h_g, text, math.floor(exact))
    return hairs, closest


def beyond_int():
    """Sills and struts far beyond an int of millimetres (kept as stored and
    computed): the limit is that of the rule in the dimensions' own type, a
    double. A double that large is a whole number already: it is its own cut
    value."""
    out = []
    for h_g, h_d, gamma in [(3e9, 3e9, 45), (1e10, 1e10, 45), (1.2e10, 1.2e10, 45), (1e300, 1e300, 45),
                            (1e300, 1e300, 70)]:
        sill, strut, _, by_strut = limit(h_g, h_d, gamma)
        out.append((h_g, h_d, gamma, float(math.floor(min(sill, strut))), by_strut))
    return out


if __name__ == "__main__":
    for h_g, h_d, gamma in [(200, 140, 45), (200, 140, 55), (200, 140, 60), (200, 60, 45)]:
        sill, strut, whole, by_strut = limit(h_g, h_d, gamma)
        print(f"h_G {h_g} h_D {h_d} gamma {gamma}: sill {sill:.2f} mm, strut {strut:.2f} mm "
              f"-> max t_v {whole} mm ({'h_D cos gamma' if by_strut else 'NCI NA.12.1'})")
    for h_g, h_d, gamma, whole, by_strut in beyond_int():
        print(f"h_G {h_g!r} h_D {h_d!r} gamma {gamma}: max t_v {whole!r} mm "
              f"({'h_D cos gamma' if by_strut else 'NCI NA.12.1'})")
    hairs, closest = hair_cases()
    print(f"{len(hairs)} sills a hair below a whole millimetre, e.g.:")
    for h_g, text, value, whole in hairs[:3] + hairs[-2:]:
        print(f"  h_G {h_g} gamma {text}: {value!r} in doubles -> max t_v {whole} mm")
    below, h_g, text, whole = closest
    print(f"closest below a whole millimetre without being one: {float(below):.3e} mm "
          f"(h_G {h_g} gamma {text} -> max t_v {whole} mm)")
