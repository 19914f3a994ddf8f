#!/usr/bin/env python3
"""Which section values of the sill and strut checks exceed the range of
doubles for dimensions stored far beyond their fields' ranges, for the tests
of checks that cannot be worked out (app/tests/nelu52calc_test.cpp,
print_test.cpp).

Standard library only. Python's floats are IEEE doubles, as the program's;
a product beyond about 1.8e308 is infinite. Formulas of the net section of
the sill (b_n, h_n = h_G - t_v) and of the strut (b, h_D):
A = b h, W = b h^2 / 6, I_z = b^3 h / 12, I_t = k l s^3 with
k = (1 - 0.63 / r) / 3 for r = l / s > 4.
"""


def sill(b, h_g, t_v):
    h_n = h_g - t_v
    a_n = b * h_n
    w_n = b * h_n * (h_n / 6.0)
    return h_n, a_n, w_n


def strut(b, h_d):
    a = b * h_d
    w_y = b * h_d * (h_d / 6.0)
    i_z = b * b * b * (h_d / 12.0)
    l, s = max(b, h_d), min(b, h_d)
    r = l / s
    k = (1 - 0.63 / r) / 3 if r > 4 else (1 - 0.63 / r + 0.052 / r ** 5) / 3
    i_t = k * l * s ** 3
    return a, w_y, i_z, i_t


if __name__ == "__main__":
    for h in (1e10, 1e150, 1e300):
        h_n, a_n, w_n = sill(140.0, h, 30.0)
        print(f"sill b 140, h_G {h!r}, t_v 30: h_n {h_n!r}, A_n {a_n!r}, W_n {w_n!r}")
        a, w_y, i_z, i_t = strut(140.0, h)
        print(f"strut b 140, h_D {h!r}: A {a!r}, W_y {w_y!r}, I_z {i_z!r}, I_t {i_t!r}")
    # A square strut where I_z = b^4 / 12 is still a number but I_t = k b^4
    # (k = (1 - 0.63 + 0.052) / 3 for r = 1) is not.
    a, w_y, i_z, i_t = strut(2e77, 2e77)
    print(f"strut b = h_D = 2e77: A {a!r}, W_y {w_y!r}, I_z {i_z!r}, I_t {i_t!r}")
