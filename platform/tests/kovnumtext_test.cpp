// The texts of numbers: printf under the one rounding rule, the rounded value
// a reader takes from a printed number, and numbers for files that read back
// unchanged, also under a German locale.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/kovlocale.h"
#include "platform/kovnumtext.h"

namespace {

// The process locale for one test: a German one where installed, the C
// locale again at the end.
class GermanLocale {
public:
    GermanLocale() : name_(Kov_Try_German_Locale()) {}
    ~GermanLocale()
    {
        std::setlocale(LC_ALL, "C");
        Kov_Numeric_C_Locale();
    }
    bool active() const { return name_ != nullptr; }

private:
    const char* name_;
};

std::string fmt(const char* format, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, format);
    Kov_Vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    return buf;
}

std::string exact(double v, char style, int precision)
{
    char buf[512];
    Kov_Format_Round_Trip(v, style, precision, buf, sizeof buf);
    return buf;
}

// A deterministic spread of doubles: mantissas from a linear congruential
// sequence, exponents from 1e-12 to 1e12, both signs.
double spread(int k)
{
    static uint64_t state = 0;
    if (k == 0) state = 12345;
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double mantissa = double(state >> 11) / double(1ULL << 53);
    const int e = int((state >> 3) % 25) - 12;
    return (state & 1 ? -1.0 : 1.0) * mantissa * std::pow(10.0, e);
}

} // namespace

// Every floating conversion rounds by hand: the decimal form, halves away
// from zero. Each expectation is the hand rounding of the decimal written in
// the source; where the C library's binary rounding prints another digit,
// the comment says which.
// A fixed text holds a value while it shows at most 15 significant digits,
// counted from the first that is not 0, the point not counted; zeros of the
// fraction after the 15th pad the column's decimals and are no digits, as
// long as the value's 15 digits give it back.
TEST(FixedHolds, FifteenSignificantDigitsAndNoMore)
{
    const struct {
        double value;
        int decimals;
        int holds;
    } cases[] = {{123.45, 2, 1},
                 {999999999999999.0, 0, 1},  // 15 digits
                 {1e15, 0, 0},               // "1000000000000000": 16 of the whole part
                 {1e15, 2, 0},               // "1000000000000000.00"
                 {1234567890123.45, 2, 1},   // 15
                 {12345678901234.5, 2, 1},   // "12345678901234.50": 15 and a padding zero
                 {12345678901234.56, 2, 0},  // "12345678901234.60": the value has a 6 there
                 {1.1, 15, 1},               // "1.100000000000000"
                 {1.00000000000001, 15, 1},  // "1.000000000000010"
                 {0.123456789012345, 15, 1}, // 15
                 {1.000000000000001, 15, 0}, // "1.000000000000000": 16 digits are its own
                 {-0.000123, 6, 1},          // "-0.000123": 3
                 {0.0, 15, 1},
                 {1e300, 0, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 2, 1},
                 {-std::numeric_limits<double>::infinity(), 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Kov_Fixed_Holds(c.value, c.decimals), c.holds) << c.value << " " << c.decimals;
}

// A shown number is the fixed text where that holds it, else the exponent
// form with the fewest digits that give the double back: never a mantissa
// of six digits that reads as another number (1.00000000000001 as
// "1.000000e+00").
TEST(FormatShown, FixedWhereItHoldsElseEveryDigitInExponentForm)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1.1, 15, "1.100000000000000"},
        {1.00000000000001, 15, "1.000000000000010"},
        {0.123456789012345, 15, "0.123456789012345"},
        {1.000000000000001, 15, "1.000000000000001e+00"},
        {12345678901234.56, 2, "1.234567890123456e+13"},
        {2.675, 2, "2.68"}, // the one rounding of a fixed text
        {1e300, 2, "1e+300"},
        {-2.5e20, 0, "-2.5e+20"},
        {1e15, 0, "1e+15"},
        {0.0, 3, "0.000"},
        {-0.0001, 2, "0.00"},
        {std::numeric_limits<double>::quiet_NaN(), 2, "nan"},
    };
    for (const auto& c : cases) {
        char out[64];
        const int n = Kov_Format_Shown(c.value, c.decimals, out, sizeof out);
        EXPECT_EQ(std::string(out), c.text) << c.value << " " << c.decimals;
        EXPECT_EQ(n, int(std::strlen(c.text)));
    }
}

// An echoed input keeps a column's decimals where they give it back and names every digit it
// holds where they do not: a k_mod of 0.6555 is no "0.66", a γ_M of 1.30000000000001 no "1.30".
TEST(FormatInput, TheDecimalsWhereTheyHoldElseTheStoredDigits)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1.3, 2, "1.30"},
        {1.30000000000001, 2, "1.30000000000001"},
        {0.6555, 2, "0.6555"},
        {0.30000000000000004, 2, "0.30000000000000004"},
        {0.8, 2, "0.80"},
        {2.675, 2, "2.675"},
        {1.3, 3, "1.300"},
        {140.0, 1, "140.0"},
        {1e300, 2, "1e+300"},
        {-0.001, 2, "-0.001"},
        {std::numeric_limits<double>::infinity(), 2, "inf"},
    };
    for (const auto& c : cases) {
        char out[64];
        const int n = Kov_Format_Input(c.value, c.decimals, out, sizeof out);
        EXPECT_EQ(std::string(out), c.text) << c.value << " " << c.decimals;
        EXPECT_EQ(n, int(std::strlen(c.text)));
    }
}

// Whether the shown text reads back as the value: where it does not, a page
// notes the value below its table. Asked between the writes of a list, it
// leaves errno (a failed write's reason) as it was.
TEST(FormatShown, WhetherTheShownTextGivesTheValueBack)
{
    const struct {
        double value;
        int decimals;
        int gives_back;
    } cases[] = {
        {1.1, 15, 1},
        {1.00000000000001, 15, 1},
        {1.000000000000001, 15, 1}, // in exponent form, whole
        {0.1 + 0.2, 15, 0},         // "0.300000000000000" is 0.3
        {2.675, 2, 0},              // "2.68"
        {0.6, 3, 1},
        {1e300, 0, 1},
        {std::numeric_limits<double>::quiet_NaN(), 2, 0},
    };
    for (const auto& c : cases) {
        errno = ENOSPC;
        EXPECT_EQ(Kov_Shown_Gives_Back(c.value, c.decimals), c.gives_back) << c.value << " " << c.decimals;
        EXPECT_EQ(errno, ENOSPC);
    }
    errno = 0;
}

TEST(NumberText, PrintfRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(fmt("%.2f", 2.675), "2.68");    // printf: 2.67
    EXPECT_EQ(fmt("%.0f", 18.5), "19");       // printf: 18
    EXPECT_EQ(fmt("%.0lf", -18.5), "-19");    // printf: -18
    EXPECT_EQ(fmt("%.3lf", 1.0005), "1.001"); // printf: 1.000
    EXPECT_EQ(fmt("%.3f", 0.9995), "1.000");
    EXPECT_EQ(fmt("%.1f", 2.25), "2.3");    // printf: 2.2
    EXPECT_EQ(fmt("%.2f", 1.005), "1.01");  // printf: 1.00
    EXPECT_EQ(fmt("%.2f", -0.001), "0.00"); // printf: -0.00
    EXPECT_EQ(fmt("%f", 1.5), "1.500000");
    EXPECT_EQ(fmt("%.1e", 0.125), "1.3e-01"); // printf: 1.2e-01
    EXPECT_EQ(fmt("%.3e", 12345.5), "1.235e+04");
    EXPECT_EQ(fmt("%E", 1e-10), "1.000000E-10");
    EXPECT_EQ(fmt("%.2g", 9.95), "10"); // printf: 9.9
    EXPECT_EQ(fmt("%.3g", 2.675), "2.68");
    EXPECT_EQ(fmt("%g", 100000.0), "100000");
    EXPECT_EQ(fmt("%g", 1e6), "1e+06");
    EXPECT_EQ(fmt("%g", 0.0001), "0.0001");
    EXPECT_EQ(fmt("%g", 0.00001), "1e-05");
    EXPECT_EQ(fmt("%g", 0.0), "0");
    EXPECT_EQ(fmt("%G", 1.5e-20), "1.5E-20");
    EXPECT_EQ(fmt("%#.0f", 2.5), "3.");
    EXPECT_EQ(fmt("%#g", 1.5), "1.50000");
    EXPECT_EQ(fmt("%.0e", 9.5), "1e+01");
}

// Sign, width and the other flags are placed as printf places them; every
// other conversion is the C library's.
TEST(NumberText, FlagsWidthAndOtherConversions)
{
    EXPECT_EQ(fmt("[%8.2f]", 3.14159), "[    3.14]");
    EXPECT_EQ(fmt("[%-8.2f]", 3.14159), "[3.14    ]");
    EXPECT_EQ(fmt("[%08.2f]", -3.14159), "[-0003.14]");
    EXPECT_EQ(fmt("[%+.1f]", 2.25), "[+2.3]");
    EXPECT_EQ(fmt("[% .1f]", 0.25), "[ 0.3]");
    EXPECT_EQ(fmt("[%*.*f]", 7, 3, 1.0005), "[  1.001]");
    EXPECT_EQ(fmt("[%-*.1f]", -6, 1.25), "[1.3   ]");
    EXPECT_EQ(fmt("[%.*f]", -1, 0.5), "[0.500000]"); // a negative precision counts as none
    EXPECT_EQ(fmt("[%5.1f]", -std::numeric_limits<double>::infinity()), "[ -inf]");
    EXPECT_EQ(fmt("[%05.1F]", std::numeric_limits<double>::infinity()), "[  INF]");
    EXPECT_EQ(fmt("%.2f", std::nan("")), "nan");
    EXPECT_EQ(fmt("%d %s %5.2f %x %%", 42, "ab", 1.005, 255), "42 ab  1.01 ff %");
    EXPECT_EQ(fmt("%lu %lld %c %zu %hd %05d %-3i|", 7UL, -5LL, 'x', size_t(9), short(-2), 42, 1),
              "7 -5 x 9 -2 00042 1  |");
    EXPECT_EQ(fmt("%s \xCE"
                  "b%.3lf\xCE"
                  "r",
                  "u =", 0.8234),
              "u = \xCE"
              "b0.823\xCE"
              "r");
    EXPECT_EQ(fmt("%Lf", 2.5L), "2.500000");
    EXPECT_EQ(fmt("%a", 1.0), "0x1p+0");
    EXPECT_EQ(fmt("no conversion"), "no conversion");
}

// Like snprintf: the text is cut to the buffer, the result is the length of
// the whole text; a null format gives the empty text.
TEST(NumberText, ShortBuffersAndNullFormats)
{
    char small[6];
    EXPECT_EQ(Kov_Snprintf(small, sizeof small, "%.3f|%d", 12.3456, 7), 8);
    EXPECT_STREQ(small, "12.34");
    EXPECT_EQ(Kov_Snprintf(nullptr, 0, "%.1f", 2.25), 3);
    EXPECT_EQ(fmt(nullptr), "");
}

// The decimal point stays a point under a German locale, for the printed
// numbers and for those of files.
TEST(NumberText, DecimalPointUnderAGermanLocale)
{
    GermanLocale german;
    if (!german.active()) GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(fmt("%.2f %g %.1e", 1.5, 2.5, 0.25), "1.50 2.5 2.5e-01");
    EXPECT_EQ(exact(52.74446, 'g', 6), "52.74446");
    EXPECT_EQ(Kov_Round_Decimal(2.675, 2), 2.68);
}

// What a reader takes from a printed number: the value of the text, by the
// same rule; the short way and the way through the text agree everywhere.
TEST(NumberText, RoundedValueIsThePrintedOne)
{
    const struct {
        double v;
        int decimals;
        double expect;
    } cases[] = {
        {2.675, 2, 2.68},
        {-2.675, 2, -2.68},
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {1.0005, 3, 1.001},
        {0.9995, 3, 1.0},
        {1.23456, 3, 1.235},
        {0.4, 0, 0.0},
        {1e-6, 5, 0.0},
        {2.567, -2, 3.0},
        {1234.5678, 13, 1234.5678},
        {1.001 + 5e-13, 12, 1.001000000001},
        {1.001 + 5e-13, 14, 1.0010000000005},
        {1e100, 3, 1e100},
        {-3e100, 0, -3e100},
        {4503599627370497.0, 0, 4503599627370497.0},
    };
    for (const auto& c : cases) EXPECT_EQ(Kov_Round_Decimal(c.v, c.decimals), c.expect) << c.v << " " << c.decimals;
    EXPECT_FALSE(std::signbit(Kov_Round_Decimal(-0.0004, 3)));
    EXPECT_TRUE(std::isnan(Kov_Round_Decimal(std::nan(""), 2)));
    EXPECT_TRUE(std::isinf(Kov_Round_Decimal(-HUGE_VAL, 2)));

    for (int k = 0; k < 20000; ++k) {
        const double v = spread(k);
        const int n = k % 12;
        char text[400];
        Kov_Format_Fixed(v, n, text, sizeof text);
        // Where the double holds no fraction at that place it stays as it is.
        if (std::fabs(v) * std::pow(10.0, n) < 4503599627370496.0) {
            ASSERT_EQ(Kov_Round_Decimal(v, n), std::strtod(text, nullptr)) << v << " " << n << " " << text;
        }
        // Halves, where the short way must step aside.
        const double half = (std::floor(std::fabs(v) * 1000.0) + 0.5) / 1000.0;
        Kov_Format_Fixed(half, 3, text, sizeof text);
        ASSERT_EQ(Kov_Round_Decimal(half, 3), std::strtod(text, nullptr)) << half << " " << text;
    }
}

// A number for a file: the fewest digits, never fewer than "%g" writes, that
// read back as the same double. Up to six significant digits the bytes are
// those of "%g"; a value with more keeps all of them.
TEST(NumberText, FileNumbersReadBackUnchanged)
{
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {3.14159265, "3.14159265"},
        {1000.0001, "1000.0001"},
        {0.1234567, "0.1234567"},
        {9.9999999, "9.9999999"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1234.5678, "1234.5678"},
        {0.000012345, "1.2345e-05"},
        {1.23456789e-7, "1.23456789e-07"},
        {123456789.0, "123456789"},
        {1e20, "1e+20"},
        {-0.0, "-0"},
        {52.7445, "52.7445"},
        {2200.0, "2200"},
        {1.1, "1.1"},
        {-7.25, "-7.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(exact(c.v, 'g', 6), c.text) << c.text;

    // Values of up to six significant digits: byte for byte as "%g".
    const double six[] = {10.0, 2.5, 0.9, 1234.57, 52.7445, 1e-05, 100000.0, 1e6, 0.3, -7.25, 45.0, 0.001, 999999.0};
    for (double v : six) {
        char g[64];
        std::snprintf(g, sizeof g, "%g", v);
        EXPECT_EQ(exact(v, 'g', 6), g) << v;
    }
    // The other styles keep their least precision.
    EXPECT_EQ(exact(1.35, 'f', 2), "1.35");
    EXPECT_EQ(exact(1.255, 'f', 2), "1.255");
    EXPECT_EQ(exact(3.0, 'f', 6), "3.000000");
    EXPECT_EQ(exact(1.2345678, 'f', 6), "1.2345678");
    EXPECT_EQ(exact(1.5, 'e', 6), "1.500000e+00");
    EXPECT_EQ(exact(1.23456789, 'e', 6), "1.23456789e+00");
    EXPECT_EQ(exact(1e-300, 'f', 2).substr(0, 4), "0.00");
    EXPECT_EQ(std::strtod(exact(1e-300, 'f', 2).c_str(), nullptr), 1e-300);
}

// Written and read back under a German locale: every double of a wide spread
// comes back as the same double, in each style.
TEST(NumberText, FileNumbersRoundTripUnderAGermanLocale)
{
    GermanLocale german;
    if (!german.active()) GTEST_SKIP() << "no German locale installed";
    for (int k = 0; k < 20000; ++k) {
        const double v = spread(k);
        for (char style : {'g', 'e', 'f'}) {
            const std::string t = exact(v, style, style == 'g' ? 6 : 2);
            ASSERT_EQ(t.find(','), std::string::npos) << t;
            double back = 0.0;
            {
                KovCLocaleScope c;
                back = std::strtod(t.c_str(), nullptr);
            }
            ASSERT_EQ(back, v) << style << " " << t;
        }
    }
}

// The file writer's printf: floating conversions with their least precision
// and width, more digits where a value needs them.
TEST(NumberText, FilePrintfKeepsFormatsAndDigits)
{
    GermanLocale german;
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    const int n = Kov_Fprintf_Round_Trip(f, " %.2f %.2f|%6.3f|%6.3f| %lf %lf| %.6e %.6e| %d\n", 1.35, 1.255, 1.5,
                                         1.23456, 3.0, 1.2345678, 1.5, 1.23456789, 7);
    const std::string expect = " 1.35 1.255| 1.500|1.23456| 3.000000 1.2345678| 1.500000e+00 1.23456789e+00| 7\n";
    EXPECT_EQ(n, int(expect.size()));
    std::rewind(f);
    char buf[256] = {0};
    ASSERT_EQ(std::fread(buf, 1, sizeof buf - 1, f), expect.size());
    EXPECT_EQ(std::string(buf), expect);
    std::fclose(f);
    EXPECT_EQ(Kov_Fprintf_Round_Trip(nullptr, "%d", 1), -1);
}

// The printed pages' fprintf rounds as every printed number does.
TEST(NumberText, PagePrintfRoundsByTheRule)
{
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Kov_Fprintf(f, " %5.2lf|%-5.1f|%s %d\n", 2.675, 0.25, "x", 3), 17);
    std::rewind(f);
    char buf[64] = {0};
    ASSERT_EQ(std::fread(buf, 1, sizeof buf - 1, f), 17u);
    EXPECT_STREQ(buf, "  2.68|0.3  |x 3\n"); // printf: 2.67 and 0.2
    std::fclose(f);
    EXPECT_EQ(Kov_Fprintf(nullptr, "%d", 1), -1);
}
