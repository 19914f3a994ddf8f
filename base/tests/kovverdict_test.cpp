// The system's one verdict of a utilisation and the decimals it is printed
// with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/kovverdict.h"

// Up to 1.001 a check is met; above it, infinite or not a number it is not.
TEST(Verdict, OneLimitForEveryCheck)
{
    const struct {
        double u;
        bool met;
    } cases[] = {{0.0, true},
                 {0.999, true},
                 {1.0, true},
                 {1.001, true},
                 {1.0011, false},
                 {1.005, false},
                 {2.0, false},
                 {-0.5, true}, // a relieving action: nothing to carry
                 {std::numeric_limits<double>::infinity(), false},
                 {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto& c : cases) EXPECT_EQ(Kov_Verdict_Met(c.u), c.met) << c.u;
    EXPECT_DOUBLE_EQ(KOV_VERDICT_LIMIT, 1.001);
}

// The printed number reads on the side of the limit the value is on: three
// decimals where they do, more where they would round a failed check onto
// the limit.
TEST(Verdict, DecimalsShowTheVerdict)
{
    const struct {
        double u;
        int decimals;
    } cases[] = {
        {0.531, 3},
        {1.00004, 3},
        {1.0005, 3},
        {1.001, 3},
        {1.0012, 4},
        {1.00104, 5},
        {1.0010004, 7},
        {1.00149, 4},
        {1.0015, 3}, // "1.002" already fails
        {12.5, 3},
        {std::numeric_limits<double>::infinity(), 3},
        {std::numeric_limits<double>::quiet_NaN(), 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kov_Verdict_Decimals(c.u, 3), c.decimals) << c.u;
        if (!std::isfinite(c.u)) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", Kov_Verdict_Decimals(c.u, 3), c.u);
        EXPECT_EQ(Kov_Verdict_Met(std::atof(text)), Kov_Verdict_Met(c.u)) << text;
    }
    EXPECT_EQ(Kov_Verdict_Decimals(0.5, 1), 1);
    EXPECT_EQ(Kov_Verdict_Decimals(1.0012, 1), 4);
}
