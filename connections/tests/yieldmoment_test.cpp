// Yield moments, effective bolt diameters and tensile capacities, worked by
// hand: M_y = 0.3 f_u d^2.6 (EN 1995-1-1 (8.30)) and the tables' bands.
#include <gtest/gtest.h>

#include <cmath>

#include "connections/yieldmoment.h"
#include "test_support/annex/scopedannex.h"

TEST(YieldMoment, EffectiveBoltDiameterBands)
{
    const struct {
        double d, d_ef;
    } cases[] = {{5.99, 5.0915}, {6, 5.39},  {7.99, 5.39}, {8, 7.23},  {10, 9.08},    {12, 10.9}, {16, 14.8},
                 {19.9, 14.8},   {20, 18.5}, {24, 22.2},   {30, 27.9}, {32.99, 27.9}, {33, 28.05}};
    for (const auto& c : cases) EXPECT_NEAR(Bolt_Effective_Diameter(c.d), c.d_ef, 1e-12) << c.d;
}

// The arguments are type, d, f_u, variant and thread. With thread set, d 16 is taken as the band
// value 14.8 before the power 2.6.
TEST(YieldMoment, ThreadedBoltUsesTheStressAreaDiameter)
{
    // 0.3 * 400 * 14.8^2.6 = 132 392.0; without thread 0.3 * 400 * 16^2.6 = 162 141.1
    EXPECT_NEAR(Fastener_Yield_Moment(30, 16, 400, 0, 1), 132391.99, 0.01);
    // With thread clear the shank diameter itself is used, so the moment is about 1.22 times
    // larger.
    EXPECT_NEAR(Fastener_Yield_Moment(30, 16, 400, 0, 0), 162141.1, 0.05);
    // Outside the table: 0.85 d.  0.3 * 360 * (0.85 * 36)^2.6
    EXPECT_NEAR(Fastener_Yield_Moment(30, 36, 360, 0, 1), 108.0 * std::pow(30.6, 2.6), 1e-6);
    // Below the table as well: d 5 scales to 4.25, and 0.3 x 400 = 120.
    EXPECT_NEAR(Fastener_Yield_Moment(30, 5, 400, 0, 1), 120.0 * std::pow(4.25, 2.6), 1e-9);
}

TEST(YieldMoment, RuleByFastenerType)
{
    // Shared factor: 60 x d8 and 90 x d8 recur as rules under annex 1, and 180 x d^2.6 is 0.3 x
    // f_u at f_u 600.
    const double d8 = std::pow(8.0, 2.6); // 222.861
    {
        // Annex 1 holds only inside this block; the checks after it run with no annex.
        ScopedAnnex annex(1);
        // Under annex 1 the screw table follows 90 d^2.6: 90 x 8^2.6 = 20057.5 and 90 x 6^2.6 =
        // 9493.7. Without an annex it gives 20000 and 7900.
        EXPECT_NEAR(Yield_Moment_Screw_Table(8), 20057.5, 0.05);
        EXPECT_NEAR(Yield_Moment_Screw_Table(6), 9493.7, 0.05);
        // Type 11 with variant set gives 60 d^2.6 even with f_u 0, so f_u takes no part here.
        // Without an annex the same call gives 0.
        EXPECT_NEAR(Fastener_Yield_Moment(11, 8, 0, 1, 0), 60 * d8, 1e-9);
        EXPECT_NEAR(Yield_Moment_Screw_Ec5(8), 60 * d8, 1e-9);
        EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_2(5.6), 9900);
    }
    ScopedAnnex din(ScopedAnnex::kNone);
    const struct {
        int type;
        double d, f_u;
        int variant;
        double m;
    } cases[] = {
        {0, 4, 600, 0, 180 * std::pow(4.0, 2.6)},
        {29, 16, 400, 0, 162141.1},
        {3, 8, 600, 0, 60 * d8},
        {11, 8, 0, 0, 20000},
        {11, 8, 0, 1, 0},
        {44, 6, 0, 0, 7900},
        {14, 8, 0, 0, 23000},
        {43, 8, 0, 1, 11000},
        {46, 4.09, 0, 0, 3500},
        {46, 4.1, 0, 0, 5000},
        {25, 65, 400, 0, 0},
        {45, 4, 600, 0, 180 * std::pow(4.0, 2.6)},
    };
    // The tolerance 0.05 covers expected values rounded to one decimal, such as 162141.1 for type
    // 29, which equals type 30 with thread clear.
    for (const auto& c : cases)
        EXPECT_NEAR(Fastener_Yield_Moment(c.type, c.d, c.f_u, c.variant, 0), c.m, 0.05) << c.type << " " << c.d;
    EXPECT_DOUBLE_EQ(Yield_Moment_Screw_Table(8), 20000);
    EXPECT_DOUBLE_EQ(Yield_Moment_Screw_Table(6), 7900);
    EXPECT_DOUBLE_EQ(Yield_Moment_Screw_Table(2.4), 0);
    // With no annex the Ec5 screw rule gives 0, where annex 1 gave 60 d^2.6.
    EXPECT_DOUBLE_EQ(Yield_Moment_Screw_Ec5(8), 0);
    // The band edge lies between 4.09 and 4.1. A second argument of 2 selects other values, 4270
    // at d 12.
    EXPECT_DOUBLE_EQ(Yield_Moment_Connector_Fastener(4.09, 0), 3500);
    EXPECT_DOUBLE_EQ(Yield_Moment_Connector_Fastener(4.1, 0), 5000);
    EXPECT_DOUBLE_EQ(Yield_Moment_Connector_Fastener(12, 2), 4270);
    // Half and Round differ by a factor of two at f_u 400: 60 = 0.15 x 400 and 120 = 0.3 x 400,
    // the latter as in (8.30).
    EXPECT_NEAR(Yield_Moment_Half(8, 400), 60 * d8, 1e-9);
    EXPECT_NEAR(Yield_Moment_Round(8, 400), 120 * d8, 1e-9);
}

TEST(YieldMoment, TensileCapacityTables)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_2(5.6), 3800);
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_2(7), 7500);
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_2(2.4), 0);
    // 11.99 is a band edge: one hundredth less falls back to 20000, and 2.98 lies below the table.
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_1(11.99), 28000);
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_1(11.98), 20000);
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_1(2.98), 0);
    // The second argument picks between two values at the same diameter, 41000 or 45000 at d 12.
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_3(12, 0), 41000);
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_3(12, 1), 45000);
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_3(3.3, 0), 2800);
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_4(3.3), 1800);
    EXPECT_DOUBLE_EQ(Tensile_Capacity_Eta_Table_4(10), 19000);
    EXPECT_DOUBLE_EQ(Yield_Moment_Product_Table_1(2.8), 0);
    EXPECT_DOUBLE_EQ(Yield_Moment_Product_Table_2(6.4), 6800);
}

// Every fastener type at both ends of the range of types that share its rule,
// and the wood screws at both ends of their diameters. Expected values by hand
// (python): 8^2.6 = 222.8609442, 2.5^2.6 = 10.83038817, 12^2.6 = 639.5451941;
// 60 d^2.6 = 13371.65665 (d 8), 649.8232905 (d 2.5), 38372.71164 (d 12);
// 0.3 * 600 * 8^2.6 = 40114.96996; 90 * 8^2.6 = 20057.48498; tables at d 8:
// screws 20000, products 23000 (variant clear) and 11000 (variant set).
TEST(YieldMoment, EveryTypeAtBothEndsOfItsRange)
{
    const struct {
        int annex; // ScopedAnnex::kNone for DIN 1052
        int type;
        double d;
        int variant;
        double m;
    } cases[] = {
        {ScopedAnnex::kNone, 1, 8, 0, 40114.96996},
        {ScopedAnnex::kNone, 2, 8, 0, 13371.65665},
        {ScopedAnnex::kNone, 10, 8, 0, 13371.65665},
        {ScopedAnnex::kNone, 2, 2.5, 0, 649.8232905},
        {ScopedAnnex::kNone, 10, 2.5, 0, 649.8232905},
        {ScopedAnnex::kNone, 2, 12, 0, 38372.71164},
        {ScopedAnnex::kNone, 10, 12, 0, 38372.71164},
        {1, 2, 8, 1, 13371.65665},
        {1, 10, 8, 1, 13371.65665},
        {ScopedAnnex::kNone, 11, 8, 0, 20000},
        {ScopedAnnex::kNone, 13, 8, 0, 20000},
        {ScopedAnnex::kNone, 44, 8, 0, 20000},
        {ScopedAnnex::kNone, 11, 8, 1, 0},
        {ScopedAnnex::kNone, 13, 8, 1, 0},
        {ScopedAnnex::kNone, 44, 8, 1, 0},
        {1, 11, 8, 0, 20057.48498},
        {1, 13, 8, 0, 20057.48498},
        {1, 44, 8, 0, 20057.48498},
        {1, 11, 8, 1, 13371.65665},
        {1, 13, 8, 1, 13371.65665},
        {1, 44, 8, 1, 13371.65665},
        {ScopedAnnex::kNone, 14, 8, 0, 23000},
        {ScopedAnnex::kNone, 15, 8, 0, 23000},
        {ScopedAnnex::kNone, 43, 8, 0, 23000},
        {ScopedAnnex::kNone, 14, 8, 1, 11000},
        {ScopedAnnex::kNone, 15, 8, 1, 11000},
        {ScopedAnnex::kNone, 43, 8, 1, 11000},
        {ScopedAnnex::kNone, 16, 8, 0, 40114.96996},
        {ScopedAnnex::kNone, 24, 8, 0, 40114.96996},
        {ScopedAnnex::kNone, 25, 8, 0, 0},
        {ScopedAnnex::kNone, 28, 8, 0, 0},
        {ScopedAnnex::kNone, 29, 8, 0, 40114.96996},
        {ScopedAnnex::kNone, 30, 8, 0, 40114.96996},
        {ScopedAnnex::kNone, 31, 8, 0, 40114.96996},
        {ScopedAnnex::kNone, 42, 8, 0, 40114.96996},
        {ScopedAnnex::kNone, 45, 8, 0, 40114.96996},
        {ScopedAnnex::kNone, 46, 8, 0, 5000},
    };
    // f_u is 600 and thread clear in every row. Types 2 to 10 still give 60 d^2.6 rather than 180
    // d^2.6, so f_u does not enter their rule. Types 1, 16, 24, 29 to 31, 42 and 45 give 0.3 x 600
    // x d^2.6.
    for (const auto& c : cases) {
        // The annex is set inside the loop body, so it lasts only for this row's check.
        ScopedAnnex annex(c.annex);
        EXPECT_NEAR(Fastener_Yield_Moment(c.type, c.d, 600, c.variant, 0), c.m, 1e-5)
            << "type " << c.type << " d " << c.d << " variant " << c.variant << " annex " << c.annex;
    }
}
