// The system's one verdict of a utilisation and the decimals it is printed
// with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// At the limit and a hair beside it the verdict and the printed number come
// from one decision: the value is judged in its decimal form to 15
// significant digits, and printed (by the one rounding rule) with as many
// decimals as make the printed number read on the same side. Worked by hand:
// 1.001 + 5e-13 is the double 1.00100000000049988..., 15 digits
// 1.00100000000050, above 1.001: not met; at 12 decimals the half rounds up
// to 1.001000000001 (printf's binary rounding printed "1.001000000000").
// 1.001 + 1e-13 is 1.00100000000009997..., 15 digits 1.00100000000010: not
// met, 12 decimals still read 1.001, 13 read 1.0010000000001. The next double
// above 1.001 is 1.00100000000000011: 15 digits 1.00100000000000, met.
// 1.0005 is the half 1.00050000000000 at 15 digits: "1.001", met, as the
// list's table cell prints it; 0.9995 likewise "1.000".
TEST(Verdict, OneDecisionForTheVerdictAndItsNumber)
{
    const struct {
        double u;
        bool met;
        const char* number;
        const char* percent;
    } cases[] = {
        {1.001, true, "1.001", "100.10"},
        {std::nextafter(1.001, 2.0), true, "1.001", "100.10"},
        {1.001 + 5e-13, false, "1.001000000001", "100.1000000001"},
        {1.001 + 1e-13, false, "1.0010000000001", "100.10000000001"},
        {1.001 - 1e-13, true, "1.001", "100.10"},
        {1.00098, true, "1.001", "100.10"},
        {1.00102, false, "1.00102", "100.102"},
        {1.0005, true, "1.001", "100.05"},
        {0.9995, true, "1.000", "99.95"},
        {1.0015, false, "1.002", "100.15"},
        {0.8531, true, "0.853", "85.31"},
        {12.3456, false, "12.346", "1234.56"},
        {-0.00001, true, "0.000", "0.00"},
        {-0.5, true, "-0.500", "-50.00"},
        // Where the fixed text would show a digit the value does not have:
        // exponent form with every digit that gives the ratio back (Python's
        // repr of the ratio, the exponent two higher for the percentage).
        {9.71472420965171e24, false, "9.71472420965171e+24", "9.71472420965171e+26"},
        {-1e20, true, "-1e+20", "-1e+22"},
        // 100·u = 35480886812594.244: "35480886812594.20" would pad a 0.
        {354808868125.94244, false, "354808868125.942", "3.5480886812594244e+13"},
        {4306165776114.1743, false, "4.3061657761141743e+12", "4.3061657761141743e+14"},
        // Every digit of these is the value's own: fixed.
        {1e13, false, "10000000000000.000", "1000000000000000.00"},
        {4.3e12, false, "4300000000000.000", "430000000000000.00"},
        // A percentage beyond what a double holds, of a utilisation it holds.
        {1.8e306, false, "1.8e+306", "1.8e+308"},
        {std::numeric_limits<double>::max(), false, "1.7976931348623157e+308", "1.7976931348623157e+310"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Kov_Verdict_Met(c.u), c.met);
        char number[64], percent[64];
        EXPECT_EQ(Kov_Verdict_Number(c.u, 3, number, sizeof number), int(std::strlen(c.number)));
        EXPECT_STREQ(number, c.number);
        EXPECT_EQ(Kov_Verdict_Percent(c.u, 2, percent, sizeof percent), int(std::strlen(c.percent)));
        EXPECT_STREQ(percent, c.percent);
        // Each printed number reads as the verdict says.
        EXPECT_EQ(Kov_Verdict_Met(std::atof(number)), c.met);
        EXPECT_EQ(Kov_Verdict_Met(std::atof(percent) / 100.0), c.met);
    }
    char text[16];
    Kov_Verdict_Percent(std::numeric_limits<double>::infinity(), 2, text, sizeof text);
    EXPECT_STREQ(text, "inf");
}
