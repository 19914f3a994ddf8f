// Withdrawal and head pull-through parameters (EN 1995-1-1 (8.25), (8.26)
// with rho_k capped at 500), the axial-load rule and washer areas, by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "connections/withdrawal.h"
#include "test_support/annex/scopedannex.h"

TEST(Withdrawal, NailsAndStaples)
{
    {
        ScopedAnnex din(ScopedAnnex::kNone);
        // ScopedAnnex with kNone selects the DIN rules for this block, and the braces end it
        // before the annex object below is made. The expected value is 18e-6 · 380² = 18e-6 ·
        // 144400 = 2.5992.
        EXPECT_NEAR(Withdrawal_Param_Nail(0, 50, 0, 0, 380), 2.5992, 1e-12);
        // At rho 600 the expected 4.5 is 18e-6 · 500², not 18e-6 · 600² = 6.48.
        EXPECT_NEAR(Withdrawal_Param_Nail(0, 50, 0, 0, 600), 4.5, 1e-12);
        // Under DIN a 25 mm staple leg gets one third of the nail value. The test holds the factor
        // at 0.3333333 rather than 1/3, and the 1e-12 tolerance can tell the two apart.
        EXPECT_NEAR(Withdrawal_Param_Nail(1, 25, 0, 0, 380), 0.3333333 * 2.5992, 1e-12);
        // a staple's leg of at most 20 mm withdraws as a nail (head_borders.py)
        EXPECT_NEAR(Withdrawal_Param_Nail(1, 20, 0, 0, 380), 2.5992, 1e-12);
        // Just past 20 mm the one-third factor applies: 0.3333333 · 2.5992 = 0.86639991336.
        EXPECT_NEAR(Withdrawal_Param_Nail(1, 20.01, 0, 0, 380), 0.8663999133600001, 1e-12);
        // Type 19 with the predrilled flag set expects 40e-6 · rho². Under the annex the same call
        // further down expects 0.
        EXPECT_NEAR(Withdrawal_Param_Nail(19, 0, 1, 0, 380), 40e-6 * 144400, 1e-12);
        // Type 22 with the core-hole flag set expects 0.7 · 50e-6 · 144400 = 5.054.
        EXPECT_NEAR(Withdrawal_Param_Nail(22, 0, 0, 1, 380), 0.7 * 50e-6 * 144400, 1e-12);
        // Type 30 has no withdrawal value here and must come back as exactly 0.0.
        EXPECT_EQ(Withdrawal_Param_Nail(30, 0, 0, 0, 380), 0.0);
    }
    // Annex 1 is active from here to the end of the test, and its record is changed in place
    // below.
    ScopedAnnex annex(1);
    // The annex factor is 20e-6 instead of 18e-6: 20e-6 · 144400 = 2.888, and at rho 600 it is
    // 20e-6 · 500² = 5.0.
    EXPECT_NEAR(Withdrawal_Param_Nail(0, 50, 0, 0, 380), 2.888, 1e-12);
    EXPECT_NEAR(Withdrawal_Param_Nail(0, 50, 0, 0, 600), 5.0, 1e-12);
    // The annex gives a 25 mm staple leg two thirds of the nail value, where DIN gave one third.
    EXPECT_NEAR(Withdrawal_Param_Nail(1, 25, 0, 0, 380), 2.0 / 3.0 * 2.888, 1e-12);
    EXPECT_EQ(Withdrawal_Param_Nail(19, 0, 1, 0, 380), 0.0);
    // Under the annex, type 16 expects 30e-6 · rho² and type 40 expects 50e-6 · rho².
    EXPECT_NEAR(Withdrawal_Param_Nail(16, 0, 0, 0, 380), 30e-6 * 144400, 1e-12);
    EXPECT_NEAR(Withdrawal_Param_Nail(40, 0, 0, 0, 380), 50e-6 * 144400, 1e-12);
    // Clearing na_de in the active record makes type 40 drop to 0 on the next call, so the result
    // depends on that field at call time.
    annex.record.na_de = 0;
    EXPECT_EQ(Withdrawal_Param_Nail(40, 0, 0, 0, 380), 0.0);
}

TEST(Withdrawal, Screws)
{
    {
        ScopedAnnex din(ScopedAnnex::kNone);
        // Type 3 at rho 420 expects 60e-6 · 176400 = 10.584, and the same value is expected under
        // the annex below.
        EXPECT_NEAR(Withdrawal_Param_Screw(3, 0, 0, 420, 6), 10.584, 1e-12);
        EXPECT_NEAR(Withdrawal_Param_Screw(6, 0, 0, 420, 6), 70e-6 * 176400, 1e-12);
        // Rho 600 is taken as 500: 80e-6 · 250000 = 20.
        EXPECT_NEAR(Withdrawal_Param_Screw(10, 0, 0, 600, 6), 80e-6 * 250000, 1e-12);
        // Under DIN, type 14 follows 80e-6 · rho², which is 9.8 at rho 350. Under the annex below
        // it gives the flat 12 of the Ec5 product table instead.
        EXPECT_NEAR(Withdrawal_Param_Screw(14, 0, 0, 350, 5), 80e-6 * 122500, 1e-12);
        // Type 44 does not use rho here. Diameter 5.99 gives 14 and diameter 6 gives 12, the same
        // values Withdrawal_Param_Product_Din returns for those diameters in the table below.
        EXPECT_EQ(Withdrawal_Param_Screw(44, 0, 0, 350, 5.99), 14.0);
        EXPECT_EQ(Withdrawal_Param_Screw(44, 0, 0, 350, 6), 12.0);
    }
    ScopedAnnex annex(1);
    EXPECT_EQ(Withdrawal_Param_Screw(14, 0, 0, 350, 5), 12.0);
    // At diameter 12.5 both product tables give 10, their value from 12.002 on.
    EXPECT_EQ(Withdrawal_Param_Screw(11, 0, 0, 350, 12.5), 10.0);
    EXPECT_NEAR(Withdrawal_Param_Screw(3, 0, 0, 420, 6), 10.584, 1e-12);
    // As with nails, clearing na_de makes type 3 return exactly 0 under the annex.
    annex.record.na_de = 0;
    EXPECT_EQ(Withdrawal_Param_Screw(3, 0, 0, 420, 6), 0.0);
    // Each row pairs a diameter d with the expected Ec5 value p and the expected DIN value q. The
    // second block probes both sides of every band border, and a few rows repeat earlier ones.
    const struct {
        double d, p, q;
    } tables[] = {
        {2.98, 10, 14},
        {3, 12, 14},
        {5.001, 12, 14},
        {5.5, 10, 14},
        {6, 11.5, 12},
        {7.5, 10, 12},
        {8, 11, 12},
        {8.002, 10, 11.5},
        {12, 10, 11},
        {12.002, 10, 10},
        // both sides of every band's border (connections/tests/hand/head_borders.py)
        {2.98, 10, 14},
        {2.99, 12, 14},
        {5.001, 12, 14},
        {5.002, 10, 14},
        {5.98, 10, 14},
        {5.99, 11.5, 14},
        {7.001, 11.5, 12},
        {7.002, 10, 12},
        {7.98, 10, 12},
        {7.99, 11, 12},
        {8.001, 11, 12},
        {8.002, 10, 11.5},
        {10.001, 10, 11.5},
        {10.002, 10, 11},
        {12.001, 10, 11},
        {12.002, 10, 10},
        {6, 11.5, 12},
        {5.99, 11.5, 14},
    };
    // The two tables' borders do not coincide. For example, Ec5 switches from 10 to 11.5 between
    // 5.98 and 5.99, while DIN switches from 14 to 12 between 5.99 and 6.
    for (const auto& t : tables) {
        // Streaming t.d into the failure message shows which diameter failed.
        EXPECT_EQ(Withdrawal_Param_Product_Ec5(t.d), t.p) << t.d;
        EXPECT_EQ(Withdrawal_Param_Product_Din(t.d), t.q) << t.d;
    }
}

TEST(HeadPullThrough, NailsAndScrews)
{
    {
        ScopedAnnex din(ScopedAnnex::kNone);
        // Type 0 with the reduced flag set expects 60e-6 · 144400 = 8.664 under DIN.
        EXPECT_NEAR(Head_Pull_Through_Nail(0, 1, 380), 60e-6 * 144400, 1e-12);
        // Type 3 in timber (kind 0), with t 24 and d_h 10, expects 80e-6 · 144400 = 11.552.
        EXPECT_NEAR(Head_Pull_Through_Screw(3, 0, 380, 24, 10, 0), 80e-6 * 144400, 1e-12);
        // screw product 11 in timber, countersunk law: 27 - 10
        EXPECT_NEAR(Head_Pull_Through_Screw(11, 0, 380, 40, 10, 0), 17, 1e-12);
        // Product 12 (general head) gives 13 at d_h 20, while countersunk product 11 gave 27 − 10
        // = 17 at d_h 10.
        EXPECT_NEAR(Head_Pull_Through_Screw(12, 0, 380, 40, 20, 0), 13, 1e-12);
        // in OSB of 10 mm: 80e-6 * 380^2 = 11.552, then the panel rules keep it (t >= 8, t >= 1.2 d_h)
        EXPECT_NEAR(Head_Pull_Through_Screw(12, 4, 600, 10, 8, 0), 11.552, 1e-12);
        // Only t changes from the line above, from 10 to 7, and the result drops to exactly 0
        // rather than to a reduced value.
        EXPECT_EQ(Head_Pull_Through_Screw(12, 4, 600, 7, 8, 0), 0.0);
    }
    ScopedAnnex annex(1);
    // The annex nail factor is 70e-6, and the reduced case takes two thirds of it: 70e-6 · 144400
    // = 10.108, times 2/3 ≈ 6.738667. The literal is rounded, hence the 1e-6 tolerance.
    EXPECT_NEAR(Head_Pull_Through_Nail(0, 1, 380), 6.738667, 1e-6);
    // Type 36 expects 160e-6 · 144400 = 23.104.
    EXPECT_NEAR(Head_Pull_Through_Nail(36, 0, 380), 160e-6 * 144400, 1e-12);
    annex.record.na_de = 0;
    // With na_de cleared, type 36 returns 0, yet the plain nail on the next line keeps 70e-6 ·
    // rho², so the field gates only some types.
    EXPECT_EQ(Head_Pull_Through_Nail(36, 0, 380), 0.0);
    EXPECT_NEAR(Head_Pull_Through_Nail(0, 0, 380), 70e-6 * 144400, 1e-12);
}

// Each density cap just below, at and just above its border, per function and
// branch: below it the parameter still grows with rho_k^2, from it on it stays.
// The values come from connections/tests/hand/density_caps.py.
TEST(Withdrawal, DensityCapsHoldAtTheirBorders)
{
    // Selects which of the four functions a row calls.
    enum Fn { kWithdrawalNail, kWithdrawalScrew, kHeadNail, kHeadScrew };
    // Each row picks one of these two as its ScopedAnnex argument.
    const int kDin = ScopedAnnex::kNone, kAnnex = 1;
    // a, b, c: nail x, predrilled, core hole; screw d, core hole; nail reduced;
    // screw kind, t, d_h
    const struct {
        // Label streamed into the failure message.
        const char* what;
        int annex;
        Fn fn;
        int type;
        double a, b, c, rho, expected;
    } cases[] = {
        {"nail W DIN rho 499.9", kDin, kWithdrawalNail, 0, 50, 0, 0, 499.9, 4.4982001799999995},
        {"nail W annex rho 499.9", kAnnex, kWithdrawalNail, 0, 50, 0, 0, 499.9, 4.9980002},
        {"staple W DIN rho 499.9", kDin, kWithdrawalNail, 1, 25, 0, 0, 499.9, 1.499399910059994},
        {"staple W annex rho 499.9", kAnnex, kWithdrawalNail, 1, 25, 0, 0, 499.9, 3.332000133333333},
        {"special nail 1a W rho 499.9", kAnnex, kWithdrawalNail, 16, 0, 0, 0, 499.9, 7.4970003},
        {"special nail 2a W rho 499.9", kDin, kWithdrawalNail, 19, 0, 0, 0, 499.9, 9.9960004},
        {"special nail 3a W rho 499.9", kAnnex, kWithdrawalNail, 22, 0, 0, 0, 499.9, 12.4950005},
        {"screw 1a W rho 499.9", kDin, kWithdrawalScrew, 2, 0, 0, 0, 499.9, 14.9940006},
        {"screw 2a W rho 499.9", kAnnex, kWithdrawalScrew, 5, 0, 0, 0, 499.9, 17.493000699999996},
        {"screw 3a W rho 499.9", kDin, kWithdrawalScrew, 8, 0, 0, 0, 499.9, 19.9920008},
        {"ASSY W DIN rho 499.9", kDin, kWithdrawalScrew, 14, 0, 0, 0, 499.9, 19.9920008},
        {"nail H DIN rho 499.9", kDin, kHeadNail, 0, 0, 0, 0, 499.9, 14.9940006},
        {"nail H annex rho 499.9", kAnnex, kHeadNail, 0, 0, 0, 0, 499.9, 17.493000699999996},
        {"nail H annex reduced rho 499.9", kAnnex, kHeadNail, 0, 1, 0, 0, 499.9, 11.662000466666663},
        {"special nail 16 H rho 499.9", kAnnex, kHeadNail, 16, 0, 0, 0, 499.9, 14.9940006},
        {"special nail 17 H rho 499.9", kAnnex, kHeadNail, 17, 0, 0, 0, 499.9, 19.9920008},
        {"special nail 18 H rho 499.9", kAnnex, kHeadNail, 18, 0, 0, 0, 499.9, 24.990001},
        {"special nail 34 H rho 499.9", kAnnex, kHeadNail, 34, 0, 0, 0, 499.9, 29.9880012},
        {"special nail 35 H rho 499.9", kAnnex, kHeadNail, 35, 0, 0, 0, 499.9, 34.98600139999999},
        {"special nail 36 H rho 499.9", kAnnex, kHeadNail, 36, 0, 0, 0, 499.9, 39.9840016},
        {"screw 1a H rho 499.9", kDin, kHeadScrew, 2, 0, 40, 10, 499.9, 14.9940006},
        {"screw 1b H rho 499.9", kAnnex, kHeadScrew, 3, 0, 40, 10, 499.9, 19.9920008},
        {"screw 1c H rho 499.9", kDin, kHeadScrew, 4, 0, 40, 10, 499.9, 24.990001},
        {"nail W DIN rho 500", kDin, kWithdrawalNail, 0, 50, 0, 0, 500.0, 4.500000000000001},
        {"nail W annex rho 500", kAnnex, kWithdrawalNail, 0, 50, 0, 0, 500.0, 5.0},
        {"staple W DIN rho 500", kDin, kWithdrawalNail, 1, 25, 0, 0, 500.0, 1.4999998500000002},
        {"staple W annex rho 500", kAnnex, kWithdrawalNail, 1, 25, 0, 0, 500.0, 3.333333333333333},
        {"special nail 1a W rho 500", kAnnex, kWithdrawalNail, 16, 0, 0, 0, 500.0, 7.500000000000001},
        {"special nail 2a W rho 500", kDin, kWithdrawalNail, 19, 0, 0, 0, 500.0, 10.0},
        {"special nail 3a W rho 500", kAnnex, kWithdrawalNail, 22, 0, 0, 0, 500.0, 12.5},
        {"screw 1a W rho 500", kDin, kWithdrawalScrew, 2, 0, 0, 0, 500.0, 15.000000000000002},
        {"screw 2a W rho 500", kAnnex, kWithdrawalScrew, 5, 0, 0, 0, 500.0, 17.499999999999996},
        {"screw 3a W rho 500", kDin, kWithdrawalScrew, 8, 0, 0, 0, 500.0, 20.0},
        {"ASSY W DIN rho 500", kDin, kWithdrawalScrew, 14, 0, 0, 0, 500.0, 20.0},
        {"nail H DIN rho 500", kDin, kHeadNail, 0, 0, 0, 0, 500.0, 15.000000000000002},
        {"nail H annex rho 500", kAnnex, kHeadNail, 0, 0, 0, 0, 500.0, 17.499999999999996},
        {"nail H annex reduced rho 500", kAnnex, kHeadNail, 0, 1, 0, 0, 500.0, 11.666666666666664},
        {"special nail 16 H rho 500", kAnnex, kHeadNail, 16, 0, 0, 0, 500.0, 15.000000000000002},
        {"special nail 17 H rho 500", kAnnex, kHeadNail, 17, 0, 0, 0, 500.0, 20.0},
        {"special nail 18 H rho 500", kAnnex, kHeadNail, 18, 0, 0, 0, 500.0, 25.0},
        {"special nail 34 H rho 500", kAnnex, kHeadNail, 34, 0, 0, 0, 500.0, 30.000000000000004},
        {"special nail 35 H rho 500", kAnnex, kHeadNail, 35, 0, 0, 0, 500.0, 34.99999999999999},
        {"special nail 36 H rho 500", kAnnex, kHeadNail, 36, 0, 0, 0, 500.0, 40.0},
        {"screw 1a H rho 500", kDin, kHeadScrew, 2, 0, 40, 10, 500.0, 15.000000000000002},
        {"screw 1b H rho 500", kAnnex, kHeadScrew, 3, 0, 40, 10, 500.0, 20.0},
        {"screw 1c H rho 500", kDin, kHeadScrew, 4, 0, 40, 10, 500.0, 25.0},
        {"nail W DIN rho 500.1", kDin, kWithdrawalNail, 0, 50, 0, 0, 500.1, 4.500000000000001},
        {"nail W annex rho 500.1", kAnnex, kWithdrawalNail, 0, 50, 0, 0, 500.1, 5.0},
        {"staple W DIN rho 500.1", kDin, kWithdrawalNail, 1, 25, 0, 0, 500.1, 1.4999998500000002},
        {"staple W annex rho 500.1", kAnnex, kWithdrawalNail, 1, 25, 0, 0, 500.1, 3.333333333333333},
        {"special nail 1a W rho 500.1", kAnnex, kWithdrawalNail, 16, 0, 0, 0, 500.1, 7.500000000000001},
        {"special nail 2a W rho 500.1", kDin, kWithdrawalNail, 19, 0, 0, 0, 500.1, 10.0},
        {"special nail 3a W rho 500.1", kAnnex, kWithdrawalNail, 22, 0, 0, 0, 500.1, 12.5},
        {"screw 1a W rho 500.1", kDin, kWithdrawalScrew, 2, 0, 0, 0, 500.1, 15.000000000000002},
        {"screw 2a W rho 500.1", kAnnex, kWithdrawalScrew, 5, 0, 0, 0, 500.1, 17.499999999999996},
        {"screw 3a W rho 500.1", kDin, kWithdrawalScrew, 8, 0, 0, 0, 500.1, 20.0},
        {"ASSY W DIN rho 500.1", kDin, kWithdrawalScrew, 14, 0, 0, 0, 500.1, 20.0},
        {"nail H DIN rho 500.1", kDin, kHeadNail, 0, 0, 0, 0, 500.1, 15.000000000000002},
        {"nail H annex rho 500.1", kAnnex, kHeadNail, 0, 0, 0, 0, 500.1, 17.499999999999996},
        {"nail H annex reduced rho 500.1", kAnnex, kHeadNail, 0, 1, 0, 0, 500.1, 11.666666666666664},
        {"special nail 16 H rho 500.1", kAnnex, kHeadNail, 16, 0, 0, 0, 500.1, 15.000000000000002},
        {"special nail 17 H rho 500.1", kAnnex, kHeadNail, 17, 0, 0, 0, 500.1, 20.0},
        {"special nail 18 H rho 500.1", kAnnex, kHeadNail, 18, 0, 0, 0, 500.1, 25.0},
        {"special nail 34 H rho 500.1", kAnnex, kHeadNail, 34, 0, 0, 0, 500.1, 30.000000000000004},
        {"special nail 35 H rho 500.1", kAnnex, kHeadNail, 35, 0, 0, 0, 500.1, 34.99999999999999},
        {"special nail 36 H rho 500.1", kAnnex, kHeadNail, 36, 0, 0, 0, 500.1, 40.0},
        {"screw 1a H rho 500.1", kDin, kHeadScrew, 2, 0, 40, 10, 500.1, 15.000000000000002},
        {"screw 1b H rho 500.1", kAnnex, kHeadScrew, 3, 0, 40, 10, 500.1, 20.0},
        {"screw 1c H rho 500.1", kDin, kHeadScrew, 4, 0, 40, 10, 500.1, 25.0},
        {"SPAX H in OSB 10 DIN rho 379.9", kDin, kHeadScrew, 11, 4, 10, 8, 379.9, 11.5459208},
        {"SPAX H in OSB 10 annex rho 379.9", kAnnex, kHeadScrew, 11, 4, 10, 8, 379.9, 11.5459208},
        {"SPAX H in OSB 10 DIN rho 380", kDin, kHeadScrew, 11, 4, 10, 8, 380.0, 11.552000000000001},
        {"SPAX H in OSB 10 annex rho 380", kAnnex, kHeadScrew, 11, 4, 10, 8, 380.0, 11.552000000000001},
        {"SPAX H in OSB 10 DIN rho 380.1", kDin, kHeadScrew, 11, 4, 10, 8, 380.1, 11.552000000000001},
        {"SPAX H in OSB 10 annex rho 380.1", kAnnex, kHeadScrew, 11, 4, 10, 8, 380.1, 11.552000000000001},
    };
    // For example, "nail W DIN" at 499.9 expects 18e-6 · 499.9² = 4.49820018, while 500 and 500.1
    // both expect 4.5. The OSB rows stop growing at 380 instead: 80e-6 · 379.9² = 11.5459208,
    // against 11.552 at both 380 and 380.1.
    for (const auto& k : cases) {
        // The ScopedAnnex is made inside the loop body, so each row runs under its own annex
        // setting and the object ends with that iteration.
        ScopedAnnex annex(k.annex);
        // If no case matches, -1.0 stays; every expected value is positive, so such a row fails.
        double f = -1.0;
        switch (k.fn) {
            // b and c are stored as double in the row and cast to int for the flag parameters.
            case kWithdrawalNail: f = Withdrawal_Param_Nail(k.type, k.a, int(k.b), int(k.c), k.rho); break;
            // a goes in as the last argument, the screw diameter, which is 0 in all these rows; b
            // goes in as the core-hole flag.
            case kWithdrawalScrew: f = Withdrawal_Param_Screw(k.type, int(k.b), 0, k.rho, k.a); break;
            case kHeadNail: f = Head_Pull_Through_Nail(k.type, int(k.a), k.rho); break;
            // a is the panel kind, b the thickness t and c the head diameter d_h, in the same
            // argument order as the direct calls in the tests above.
            case kHeadScrew: f = Head_Pull_Through_Screw(k.type, int(k.a), k.rho, k.b, k.c, 0); break;
        }
        // The tolerance is relative, 1e-12 · expected, so the 40.0 rows get 4e-11 and larger
        // values get proportionally more slack.
        EXPECT_NEAR(f, k.expected, 1e-12 * k.expected) << k.what;
    }
}

TEST(HeadPullThrough, ScrewProductRules)
{
    // No ScopedAnnex is made in this test, so these calls run under whatever annex setting is
    // current. All values are computed when the array is initialised, before the loop.
    const struct {
        const char* what;
        double value, expected;
    } cases[] = {
        {"H3 above 32", Head_Pull_Through_Product_A(11, 0, 33, 8, 0, 80, 0), 0},
        {"H4 general at 32", Head_Pull_Through_Product_B(12, 0, 33, 8, 0, 80, 0), 8},
        {"H4 countersunk at 32", Head_Pull_Through_Product_B(11, 0, 33, 8, 0, 80, 0), 7.8},
        {"H3 countersunk", Head_Pull_Through_Product_A(44, 2, 15, 8, 1, 80, 0), 12},
        {"H3 general middle band", Head_Pull_Through_Product_A(44, 3, 20, 8, 1, 80, 0), 13},
        {"H3 general small head", Head_Pull_Through_Product_A(44, 3, 15, 8, 1, 80, 0), 14},
        {"panel 12 to 20 mm", Head_Pull_Through_Product_A(44, 3, 15, 8, 1, 15, 4), 8},
        {"gypsum thinner than 12", Head_Pull_Through_Product_A(44, 3, 15, 8, 1, 10, 5), 0},
        {"panel thinner than 1.2 d_h", Head_Pull_Through_Product_A(44, 3, 15, 6, 1, 10, 4), 0},
        {"H1 small head", Head_Pull_Through_Param_A(15, 0, 8, 80, 0), 13},
        {"H1 with washer", Head_Pull_Through_Param_A(15, 1, 8, 80, 0), 10},
        {"H1 head below 1.8 d", Head_Pull_Through_Param_A(12, 0, 6.7, 80, 0), 0},
        {"H2 capped head", Head_Pull_Through_Param_B(40, 8, 80, 0), 10},
        {"H2 head below 1.8 d", Head_Pull_Through_Param_B(14, 8, 80, 0), 0},
    };
    // For reference, H3 (product A) gives 0 at d_h 33 while H4 (product B) still gives 8 for a
    // general head and 7.8 for a countersunk one. For type 44, kind 2 with d_h 15 gives 27 − 15 =
    // 12, kind 3 gives 29 − 15 = 14, and d_h 20 lies on the flat 13 band. A 15 mm kind-4 panel
    // gives 8, while a 10 mm kind-5 panel and a 10 mm panel under a 15 mm head (10 < 1.2 · 15 =
    // 18) give 0.
    for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-12) << c.what;
}

// Each "at least", "at most" and "below" of the head pull-through rules at
// its border and just past it. The values come from
// connections/tests/hand/head_borders.py.
TEST(HeadPullThrough, RulesHoldOnBothSidesOfTheirBorders)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    // The head must reach 1.8 d, which is 18 on d 10 and 14.4 on d 8. For parameters A and B, head
    // 19 gives 13 and 19.01 gives 10, and any nonzero washer gives 10. The general product law is
    // 29 − d_h up to 16.001 (14.6 at 14.4) and 13 − (d_h − 22)/2 from 22.002 (12.999, and 7.9995
    // at 32.001); product A gives 0 from 32.002.
    const struct {
        // The countersunk law is 27 − d_h up to 16.001 (10.999) and 11 − 0.2 · (d_h − 16) from
        // 16.002 (10.9996). Through Head_Pull_Through_Screw it gives 10.96 at 16.2. A clearance of
        // 1.01 instead of 1 turns countersunk d_h 15 from 27 − 15 = 12 into the general 29 − 15 =
        // 14.
        const char* what;
        // OSB between 11.999 and 20.001 gives 8, and outside that band 13. Gypsum, fermacell and
        // beech panel give 0 below 11.999. Plywood and fibreboard need a thickness of 6; OSB,
        // particleboard and Kerto S need 8. OSB 9.6 accepts head 8 (9.6 = 1.2 · 8) but not 8.01.
        double value, expected;
    } cases[] = {
        {"B head 18 of d 10", Head_Pull_Through_Param_B(18, 10, 80, 0), 13.0},
        {"A head 18 of d 10", Head_Pull_Through_Param_A(18, 0, 10, 80, 0), 13.0},
        {"B head 17.99 of d 10", Head_Pull_Through_Param_B(17.99, 10, 80, 0), 0.0},
        {"A head 17.99 of d 10", Head_Pull_Through_Param_A(17.99, 0, 10, 80, 0), 0.0},
        {"product A head 14.4 of d 8", Head_Pull_Through_Product_A(12, 0, 14.4, 8, 0, 80, 0), 14.6},
        {"product B head 14.4 of d 8", Head_Pull_Through_Product_B(12, 0, 14.4, 8, 1, 80, 0), 14.6},
        {"product A head 14.39 of d 8", Head_Pull_Through_Product_A(12, 0, 14.39, 8, 0, 80, 0), 0.0},
        {"product B head 14.39 of d 8", Head_Pull_Through_Product_B(12, 0, 14.39, 8, 1, 80, 0), 0.0},
        {"A head 19", Head_Pull_Through_Param_A(19, 0, 8, 80, 0), 13.0},
        {"B head 19", Head_Pull_Through_Param_B(19, 8, 80, 0), 13.0},
        {"A head 19.01", Head_Pull_Through_Param_A(19.01, 0, 8, 80, 0), 10.0},
        {"B head 19.01", Head_Pull_Through_Param_B(19.01, 8, 80, 0), 10.0},
        {"A washer 0", Head_Pull_Through_Param_A(15, 0, 8, 80, 0), 13.0},
        {"A washer 0.01", Head_Pull_Through_Param_A(15, 0.01, 8, 80, 0), 10.0},
        {"product A general 16.001", Head_Pull_Through_Product_A(12, 0, 16.001, 8, 0, 80, 0), 12.998999999999999},
        {"product B general 16.001", Head_Pull_Through_Product_B(12, 0, 16.001, 8, 1, 80, 0), 12.998999999999999},
        {"product A general 16.002", Head_Pull_Through_Product_A(12, 0, 16.002, 8, 0, 80, 0), 13.0},
        {"product B general 16.002", Head_Pull_Through_Product_B(12, 0, 16.002, 8, 1, 80, 0), 13.0},
        {"product A general 22.001", Head_Pull_Through_Product_A(12, 0, 22.001, 8, 0, 80, 0), 13.0},
        {"product B general 22.001", Head_Pull_Through_Product_B(12, 0, 22.001, 8, 1, 80, 0), 13.0},
        {"product A general 22.002", Head_Pull_Through_Product_A(12, 0, 22.002, 8, 0, 80, 0), 12.999},
        {"product B general 22.002", Head_Pull_Through_Product_B(12, 0, 22.002, 8, 1, 80, 0), 12.999},
        {"product A countersunk 16.001", Head_Pull_Through_Product_A(11, 0, 16.001, 8, 0, 80, 0), 10.998999999999999},
        {"product B countersunk 16.001", Head_Pull_Through_Product_B(11, 0, 16.001, 8, 0, 80, 0), 10.998999999999999},
        {"product A countersunk 16.002", Head_Pull_Through_Product_A(11, 0, 16.002, 8, 0, 80, 0), 10.999600000000001},
        {"product B countersunk 16.002", Head_Pull_Through_Product_B(11, 0, 16.002, 8, 0, 80, 0), 10.999600000000001},
        {"product A clearance 1", Head_Pull_Through_Product_A(11, 0, 15, 8, 1, 80, 0), 12.0},
        {"product A clearance 1.01", Head_Pull_Through_Product_A(11, 0, 15, 8, 1.01, 80, 0), 14.0},
        {"product A head 32.001", Head_Pull_Through_Product_A(12, 0, 32.001, 8, 0, 80, 0), 7.999500000000001},
        {"product A head 32.002", Head_Pull_Through_Product_A(12, 0, 32.002, 8, 0, 80, 0), 0.0},
        {"screw countersunk 16.1", Head_Pull_Through_Screw(11, 0, 380, 40, 16.1, 0), 10.899999999999999},
        {"screw countersunk 16.2", Head_Pull_Through_Screw(11, 0, 380, 40, 16.2, 0), 10.96},
        {"screw general 16.1", Head_Pull_Through_Screw(12, 0, 380, 40, 16.1, 0), 12.899999999999999},
        {"screw general 16.2", Head_Pull_Through_Screw(12, 0, 380, 40, 16.2, 0), 13.0},
        {"screw general 22.1", Head_Pull_Through_Screw(12, 0, 380, 40, 22.1, 0), 13.0},
        {"screw general 22.2", Head_Pull_Through_Screw(12, 0, 380, 40, 22.2, 0), 12.9},
        {"screw general 32", Head_Pull_Through_Screw(12, 0, 380, 40, 32, 0), 8.0},
        {"screw general 33", Head_Pull_Through_Screw(12, 0, 380, 40, 33, 0), 8.0},
        {"OSB 11.998", Head_Pull_Through_Param_B(8, 4, 11.998, 4), 13.0},
        {"OSB 11.999", Head_Pull_Through_Param_B(8, 4, 11.999, 4), 8.0},
        {"OSB 20.001", Head_Pull_Through_Param_B(8, 4, 20.001, 4), 8.0},
        {"OSB 20.002", Head_Pull_Through_Param_B(8, 4, 20.002, 4), 13.0},
        {"gypsum 11.998", Head_Pull_Through_Param_B(8, 4, 11.998, 5), 0.0},
        {"gypsum 11.999", Head_Pull_Through_Param_B(8, 4, 11.999, 5), 8.0},
        {"fermacell 11.998", Head_Pull_Through_Param_B(8, 4, 11.998, 9), 0.0},
        {"fermacell 11.999", Head_Pull_Through_Param_B(8, 4, 11.999, 9), 8.0},
        {"beech panel 11.998", Head_Pull_Through_Param_B(8, 4, 11.998, 18), 0.0},
        {"beech panel 11.999", Head_Pull_Through_Param_B(8, 4, 11.999, 18), 8.0},
        {"plywood 6", Head_Pull_Through_Param_B(4, 2, 6, 6), 13.0},
        {"plywood 5.99", Head_Pull_Through_Param_B(4, 2, 5.99, 6), 0.0},
        {"fibreboard 6", Head_Pull_Through_Param_B(4, 2, 6, 8), 13.0},
        {"fibreboard 5.99", Head_Pull_Through_Param_B(4, 2, 5.99, 8), 0.0},
        {"OSB 8", Head_Pull_Through_Param_B(6, 3, 8, 4), 13.0},
        {"OSB 7.99", Head_Pull_Through_Param_B(6, 3, 7.99, 4), 0.0},
        {"particleboard 8", Head_Pull_Through_Param_B(6, 3, 8, 7), 13.0},
        {"particleboard 7.99", Head_Pull_Through_Param_B(6, 3, 7.99, 7), 0.0},
        {"Kerto S 8", Head_Pull_Through_Param_B(6, 3, 8, 10), 13.0},
        {"Kerto S 7.99", Head_Pull_Through_Param_B(6, 3, 7.99, 10), 0.0},
        {"OSB 9.6 head 8", Head_Pull_Through_Param_B(8, 4, 9.6, 4), 13.0},
        {"OSB 9.6 head 8.01", Head_Pull_Through_Param_B(8.01, 4, 9.6, 4), 0.0},
    };
    // Head_Pull_Through_Screw at d_h 33 still gives 8.0 where product A gives 0, matching product
    // B at that size. The tolerance is an absolute 1e-12.
    for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-12) << c.what;
}

TEST(AxialLoad, WhoMayCarryAxialLoad)
{
    // type, resin, predrilled, kind1, kind2, DIN, EC5 annex number 0, EC5 German annex
    const struct {
        const char* what;
        int type, resin, predrilled, kind1, kind2;
        // The rows show how the three settings differ. A plain nail in softwood is refused only
        // under DIN, and a nail in LVL 13 or in a user material (-999) is accepted only under
        // annex 0. Gypsum fibre board (9) is accepted everywhere and gypsum board (5) nowhere.
        // Predrilled nails, staples without resin, dowels and bolts between Kerto and steel are
        // refused under all three.
        int din, annex0, annex;
    } cases[] = {
        {"nail in softwood", 0, 0, 0, 0, 0, 0, 1, 1},
        {"nail predrilled", 0, 0, 1, 0, 0, 0, 0, 0},
        {"nail in gypsum fibre board", 0, 0, 0, 9, 0, 1, 1, 1},
        {"nail in gypsum board", 0, 0, 0, 5, 0, 0, 0, 0},
        {"nail in LVL 13", 0, 0, 0, 13, 0, 0, 1, 0},
        {"nail in a user material", 0, 0, 0, -999, 0, 0, 1, 0},
        {"nail from a steel plate into OSB", 0, 0, 0, 12, 4, 0, 1, 1},
        {"Kerto against steel", 30, 0, 0, 10, 12, 0, 0, 0},
        {"steel against Kerto", 30, 0, 0, 12, 11, 0, 0, 0},
        {"bolt", 30, 0, 0, 0, 0, 1, 1, 1},
        {"bolt from steel into a panel", 30, 0, 0, 12, 4, 1, 1, 1},
        {"staple not resin-coated", 1, 0, 0, 0, 0, 0, 0, 0},
        {"staple resin-coated", 1, 1, 0, 0, 0, 1, 1, 1},
        {"wood screw", 3, 0, 0, 0, 0, 1, 1, 1},
        {"wood screw in OSB", 3, 0, 0, 4, 0, 1, 1, 1},
        {"screw product", 11, 0, 0, 0, 0, 1, 1, 1},
        {"dowel", 29, 0, 0, 0, 0, 0, 0, 0},
        {"connector C10", 28, 0, 0, 0, 0, 1, 1, 1},
        {"special nail class 3 from steel into a panel", 22, 0, 0, 12, 6, 1, 1, 1},
        {"special nail class 1 in a panel", 16, 0, 0, 6, 0, 0, 1, 1},
        {"special nail class 3 in hardwood", 22, 0, 0, 1, 0, 0, 1, 1},
    };
    // Each row is checked under DIN, annex 0 and annex 1 in turn, and the inner braces end each
    // ScopedAnnex before the next one is made.
    for (const auto& c : cases) {
        {
            ScopedAnnex din(ScopedAnnex::kNone);
            // The fourth argument is 0 in every call here.
            EXPECT_EQ(Axial_Load_Allowed(c.type, c.resin, c.predrilled, 0, c.kind1, c.kind2), c.din) << c.what;
        }
        {
            ScopedAnnex annex(0);
            EXPECT_EQ(Axial_Load_Allowed(c.type, c.resin, c.predrilled, 0, c.kind1, c.kind2), c.annex0) << c.what;
        }
        ScopedAnnex annex(1);
        EXPECT_EQ(Axial_Load_Allowed(c.type, c.resin, c.predrilled, 0, c.kind1, c.kind2), c.annex) << c.what;
    }
}

TEST(Washers, Areas)
{
    {
        // Under annex 1 the results are non-integers, for example 6625.619 for (16, 56), against
        // DIN's exact 2670 below.
        ScopedAnnex annex(1);
        EXPECT_NEAR(Washer_Bearing_Area(16, 56), 6625.619, 1e-3);
        EXPECT_NEAR(Washer_Bearing_Area(12, 22), 678.584, 1e-3);
    }
    ScopedAnnex din(ScopedAnnex::kNone);
    // Under DIN the pairs (16, 56), (12, 22) and (30, 106) are compared exactly with EXPECT_EQ.
    // The pairs (16, 60) and (12, 23.5) come back as non-integers and use a 1e-3 tolerance.
    EXPECT_EQ(Washer_Bearing_Area(16, 56), 2670);
    EXPECT_EQ(Washer_Bearing_Area(12, 22), 390);
    EXPECT_EQ(Washer_Bearing_Area(30, 106), 9430);
    EXPECT_NEAR(Washer_Bearing_Area(16, 60), 2812.964, 1e-3);
    EXPECT_NEAR(Washer_Bearing_Area(12, 23.5), 855.548, 1e-3);
    EXPECT_NEAR(Washer_Area_Effective(12, 0, 0, 3), 885.144, 1e-3);
    // Washer_Area expects π/4 · (40² − 13²) = 0.7853981633975 · 1431 ≈ 1123.905, where 13 is one
    // more than the 12 passed.
    EXPECT_NEAR(Washer_Area(12, 40), 0.7853981633975 * (1600 - 169), 1e-9);
}
