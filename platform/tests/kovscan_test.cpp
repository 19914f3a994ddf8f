// Tests of the scanner of numbers in files: what fscanf would have taken as
// another value is refused and quoted, a number glued to a delimiter reads as
// fscanf read it, and the input stays at a refused number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kovscan.h"
#include "test_support/kovtestutil.h"

using kovtest::stream_of;

namespace {

// What is left of f to its end.
std::string rest(FILE* f)
{
    std::string s;
    int c;
    while ((c = std::fgetc(f)) != EOF) s += char(c);
    return s;
}

int words(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int r = Kov_VScan_Words(f, fmt, ap);
    va_end(ap);
    return r;
}

} // namespace

// One number of each conversion: the value read, or refused (the text quoted,
// the input left at its start).
TEST(KovScan, EachConversionTakesOnlyAPlainDecimalNumber)
{
    const struct {
        const char* input;
        const char* fmt; // one conversion: "%d", "%i", "%lf", "%f" or "%x"
        bool read;
        double value;
    } cases[] = {
        {"12", "%d", true, 12},
        {"-7", "%d", true, -7},
        {"0x10", "%d", false, 0},
        {"12abc", "%d", false, 0},
        {"1.5", "%d", false, 0},
        {"3000000000", "%d", false, 0},
        {"08", "%i", true, 8},
        {"010", "%i", true, 10},
        {"0x10", "%i", false, 0},
        {"1.5", "%lf", true, 1.5},
        {"-2e3", "%lf", true, -2000},
        {".5", "%lf", true, 0.5},
        {"0x10", "%lf", false, 0},
        {"0x1.8p0", "%lf", false, 0},
        {"inf", "%lf", false, 0},
        {"-INF", "%lf", false, 0},
        {"nan", "%lf", false, 0},
        {"infinity", "%lf", false, 0},
        {"1e999", "%lf", false, 0},
        {"12abc", "%lf", false, 0},
        {"8,5", "%lf", false, 0},
        {"1e-400", "%lf", false, 0},
        {"4.940656e-324", "%lf", true, 4.9406564584124654e-324},
        {"2.5", "%f", true, 2.5},
        {"1e40", "%f", false, 0},
        {"1e-50", "%f", false, 0},
        {"nan", "%f", false, 0},
        {"0x1f", "%x", true, 31},
        {"0X1F", "%x", true, 31},
        {"31", "%x", true, 0x31},
        {"0x1.8p0", "%x", false, 0},
        {"0x123456789", "%x", false, 0},
        {"0xg", "%x", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fmt) + " " + c.input);
        FILE* f = stream_of(std::string("  ") + c.input + " z");
        Kov_Scan_Reset();
        int i = -99;
        double d = -99;
        float x = -99;
        const std::string conv = c.fmt;
        int got = 0;
        double value = 0;
        if (conv == "%lf") {
            got = Kov_Scan(f, c.fmt, &d);
            value = d;
        } else if (conv == "%f") {
            got = Kov_Scan(f, c.fmt, &x);
            value = x;
        } else {
            got = Kov_Scan(f, c.fmt, &i);
            value = i;
        }
        EXPECT_EQ(got, c.read ? 1 : 0);
        std::string text;
        long at = -1;
        if (c.read) {
            EXPECT_EQ(value, c.value);
            EXPECT_FALSE(Kov_Scan_Refused(&text, &at)) << text;
            EXPECT_EQ(rest(f), " z");
        } else {
            EXPECT_EQ(value, -99); // nothing stored
            ASSERT_TRUE(Kov_Scan_Refused(&text, &at));
            EXPECT_EQ(text, c.input);
            EXPECT_EQ(at, 2);
            EXPECT_EQ(rest(f), std::string(c.input) + " z"); // left at the number's start
        }
        std::fclose(f);
    }
}

// A number glued to a delimiter of its format reads as fscanf read it; the
// delimiter stays for the next item.
TEST(KovScan, ANumberEndsAtADelimiterOfItsFormat)
{
    int a = 0, b = 0;
    char c = 0;
    FILE* f = stream_of("12|7\n");
    EXPECT_EQ(Kov_Scan(f, "%d%c", &a, &c), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(c, '|');
    EXPECT_EQ(Kov_Scan(f, "%d%c", &a, &c), 2);
    EXPECT_EQ(c, '\n');
    std::fclose(f);

    f = stream_of(" V:3\n2 5 Info \xAE"
                  "x\xAF");
    EXPECT_EQ(Kov_Scan(f, " V:%d", &a), 1);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(Kov_Scan(f, "%d%d Info", &a, &b), 2);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(rest(f), " \xAE"
                       "x\xAF");
    std::fclose(f);

    double d = 0;
    f = stream_of("TXB12\xAE 1.5e-3;-4");
    EXPECT_EQ(Kov_Scan(f, "TXB%9d", &a), 1);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(Kov_Scan(f, "%c%lf;%d", &c, &d, &b), 3);
    EXPECT_DOUBLE_EQ(d, 1.5e-3);
    EXPECT_EQ(b, -4);
    std::fclose(f);

    // A width refuses a longer number instead of splitting it.
    f = stream_of("1234567890");
    EXPECT_EQ(Kov_Scan(f, "%9d", &a), 0);
    std::fclose(f);
}

// The end of the input before the first conversion is EOF, as for fscanf;
// later it is the count so far.
TEST(KovScan, TheEndOfTheInput)
{
    int a = 0, b = 0, n = 0;
    FILE* f = stream_of("  \n");
    EXPECT_EQ(Kov_Scan(f, "%d", &a), EOF);
    std::fclose(f);
    f = stream_of("5 ");
    EXPECT_EQ(Kov_Scan(f, "%d%d", &a, &b), 1);
    std::fclose(f);
    EXPECT_EQ(Kov_Scan(nullptr, "%d", &a), EOF);
    EXPECT_EQ(Kov_Scan_Text("  17 x%n", "%d x%n", &a, &n), 1);
    EXPECT_EQ(a, 17);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(Kov_Scan_Text("", "%d", &a), EOF);
}

// The annex files' reading takes a number only as the whole word: "12;" and a
// subnormal number are refused there, of a double ("%lf", below
// 2.2250738585072014e-308) and of a float ("%f", below 1.17549435e-38) alike.
TEST(KovScan, TheWordReadingRefusesAGluedNumber)
{
    const struct {
        const char* input;
        const char* fmt;
        bool read;
    } cases[] = {{"12", "%lf", true},
                 {"12;", "%lf", false},
                 {"1,5", "%lf", false},
                 {"4.940656e-324", "%lf", false},
                 {"2.2250738585072e-308", "%lf", false},
                 {"2.2250738585073e-308", "%lf", true},
                 {"0x10", "%lf", false},
                 {"12", "%f", true},
                 {"1.17e-38", "%f", false},
                 {"1e-40", "%f", false},
                 {"1.18e-38", "%f", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fmt) + " " + c.input);
        Kov_Scan_Reset();
        FILE* f = stream_of(std::string(c.input) + "\n");
        double d = 0;
        float v = 0;
        EXPECT_EQ(std::strcmp(c.fmt, "%f") == 0 ? words(f, c.fmt, &v) : words(f, c.fmt, &d), c.read ? 1 : 0);
        std::string text;
        EXPECT_EQ(Kov_Scan_Refused(&text, nullptr), !c.read);
        if (!c.read) {
            EXPECT_EQ(text, c.input);
        }
        std::fclose(f);
    }
}

namespace {

// The scan of input by fmt (at most two conversions into T): what sscanf
// stores, bit for bit, when taken; else nothing stored.
template <class T> void expect_as_sscanf(const char* fmt, const std::string& input, bool taken, int conversions)
{
    T a = T(-99), b = T(-99), ra = T(-99), rb = T(-99);
    const int got = Kov_Scan_Text(input.c_str(), fmt, &a, &b);
    if (!taken) {
        EXPECT_EQ(got, 0);
        EXPECT_EQ(a, T(-99));
        return;
    }
    ASSERT_EQ(std::sscanf(input.c_str(), fmt, &ra, &rb), conversions);
    EXPECT_EQ(got, conversions);
    EXPECT_EQ(std::memcmp(&a, &ra, sizeof a), 0) << a << " " << ra;
    if (conversions > 1) {
        EXPECT_EQ(std::memcmp(&b, &rb, sizeof b), 0) << b << " " << rb;
    }
}

} // namespace

// Each format and number these files may hold, read by the scanner and by the
// C library's sscanf: what the scanner takes is what sscanf takes, to the
// bit; what it cannot read as sscanf does it refuses and stores nothing. A
// conversion followed by a delimiter of the format ends there ("%d,%d"); a
// float is rounded once from its digits (the 17 digits of "1.0000000596046448"
// lie just above the middle of 1 and the next float: a double between would
// round them to 1); "%x" is hexadecimal.
TEST(KovScan, WhatItTakesIsWhatSscanfTakes)
{
    const std::string digits64 = "1." + std::string(62, '5'); // 64 bytes
    const std::string digits65 = "1." + std::string(63, '5'); // 65 bytes
    const std::string ones64 = "1" + std::string(63, '0');    // 64 digits, beyond an int
    const struct {
        const char* fmt; // "%d"-like conversions into ints, "%f" ones into floats, at most two
        std::string input;
        bool taken;
    } cases[] = {
        {"%d,%d", "3,4", true},
        {"%dx%d", "3x4", true},
        {"%d.%d", "12.5", true},
        {"%i;%i", "-1;+2", true},
        {"%x", "12", true},
        {"%x", "1f", true},
        {"%x", "0x1F", true},
        {"%x", "ffffffff", true},
        {"%x", "0", true},
        {"%x,%d", "a,7", true},
        {"%xz", "0x1fz", true},
        {"%f", "0.1", true},
        {"%f", "1.0000000596046448", true},
        {"%f", "16777217", true},
        {"%f", "3.4028235e38", true},
        {"%f", "1.17549435e-38", true},
        {"%f", "1e-40", true},
        {"%f", "-0", true},
        {"%f,%f", "1.5,2", true},
        {"%f;%f", "2;3.25", true},
        {"%f", digits64, true},
        // Refused: sscanf would take these, as another number or in part.
        {"%x", "-1", false},
        {"%x", "123456789", false},
        {"%x", "0x", false},
        {"%x", "1g", false},
        {"%f", "1e-50", false},
        {"%f", "1e39", false},
        {"%f", digits65, false},
        {"%d", ones64, false},
        {"%f.", "1.5.", false},
        {"%fe", "2e", false},
        {"%xa", "1a", false},
        {"%xx", "1x", false},
        {"%fx%f", "0x3", false},
        {"%ix%i", "0x3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fmt) + " on " + c.input);
        const std::string fmt = c.fmt;
        const bool floats = fmt.find('f') != std::string::npos;
        const int conversions = int(std::count(fmt.begin(), fmt.end(), '%'));
        Kov_Scan_Reset();
        if (floats)
            expect_as_sscanf<float>(c.fmt, c.input, c.taken, conversions);
        else
            expect_as_sscanf<int>(c.fmt, c.input, c.taken, conversions);
    }
    // The annex files' reading takes a number only as a whole word.
    int a = 0, b = 0;
    FILE* f = stream_of("3,4\n");
    EXPECT_EQ(words(f, "%d,%d", &a, &b), 0);
    std::fclose(f);
}
