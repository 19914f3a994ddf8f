#!/usr/bin/env python3
"""The two-decimal step depths of a double step joint whose heel is exactly
10 mm deeper than its front step, t_v1 from 12.00 to 40.00 mm, for the test
PrintTest.TheHeelNoteComparesTheDepthsAsTheListStatesThem
(app/tests/print_test.cpp).

Every such pair keeps the carpenters' rule t_v2 >= t_v1 + 10 mm as the depths
are written: the difference of the two decimal numbers is exactly 10. As
binary doubles, t_v1 + 10.0 lies above t_v2 for some of them; this script
counts those with exact decimal arithmetic on one side and Python's float
(IEEE double, as the program's) on the other.
"""
from decimal import Decimal

pairs = 0
misjudged = 0
for k in range(1200, 4001):
    tv1, tv2 = Decimal(k) / 100, Decimal(k + 1000) / 100
    assert tv2 - tv1 == 10  # as stated: the rule is kept
    pairs += 1
    if float(tv2) < float(tv1) + 10.0:
        misjudged += 1
print(pairs, misjudged)  # 2801 168
