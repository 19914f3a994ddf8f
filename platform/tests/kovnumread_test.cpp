// The one reader of numbers from outside: which texts are numbers, which are
// refused and why, and that a German locale changes nothing.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstring>

#include "platform/kovlocale.h"
#include "platform/kovnumread.h"

namespace {

struct NumberCase {
    const char* text;
    int rc;
    double value; // when rc is KOV_NUMBER_OK
};

// The values are those of the decimal texts, read by hand.
const NumberCase kNumbers[] = {
    {"12", KOV_NUMBER_OK, 12.0},
    {"-3.5", KOV_NUMBER_OK, -3.5},
    {"+0.25", KOV_NUMBER_OK, 0.25},
    {"16,5", KOV_NUMBER_OK, 16.5},
    {".5", KOV_NUMBER_OK, 0.5},
    {"5.", KOV_NUMBER_OK, 5.0},
    {"1e-3", KOV_NUMBER_OK, 0.001},
    {"2,5E2", KOV_NUMBER_OK, 250.0},
    {"  1.25\t", KOV_NUMBER_OK, 1.25},
    {"0", KOV_NUMBER_OK, 0.0},
    {"", KOV_NUMBER_EMPTY, 0},
    {"   ", KOV_NUMBER_EMPTY, 0},
    // What strtod takes and a user never means.
    {"0x1A", KOV_NUMBER_NOT_NUMBER, 0},
    {"0x32", KOV_NUMBER_NOT_NUMBER, 0},
    {"0X1p3", KOV_NUMBER_NOT_NUMBER, 0},
    {"inf", KOV_NUMBER_NOT_NUMBER, 0},
    {"-Infinity", KOV_NUMBER_NOT_NUMBER, 0},
    {"nan", KOV_NUMBER_NOT_NUMBER, 0},
    {"NAN(1)", KOV_NUMBER_NOT_NUMBER, 0},
    {"12abc", KOV_NUMBER_NOT_NUMBER, 0},
    {"1 2", KOV_NUMBER_NOT_NUMBER, 0},
    {"1.000,5", KOV_NUMBER_NOT_NUMBER, 0},
    {"1,2,3", KOV_NUMBER_NOT_NUMBER, 0},
    {"1.2.3", KOV_NUMBER_NOT_NUMBER, 0},
    {"--1", KOV_NUMBER_NOT_NUMBER, 0},
    {"+", KOV_NUMBER_NOT_NUMBER, 0},
    {".", KOV_NUMBER_NOT_NUMBER, 0},
    {"1e", KOV_NUMBER_NOT_NUMBER, 0},
    {"e3", KOV_NUMBER_NOT_NUMBER, 0},
    // A number, but none a double holds: refused, never infinity or 0.
    {"1e400", KOV_NUMBER_TOO_LARGE, 0},
    {"-1e400", KOV_NUMBER_TOO_LARGE, 0},
    {"1e-400", KOV_NUMBER_TOO_LARGE, 0},
};

struct WholeCase {
    const char* text;
    int rc;
    long value;
};

const WholeCase kWholes[] = {
    {"150", KOV_NUMBER_OK, 150},        {"-7", KOV_NUMBER_OK, -7},
    {"+3", KOV_NUMBER_OK, 3},           {"08", KOV_NUMBER_OK, 8}, // decimal, not octal
    {" 42 ", KOV_NUMBER_OK, 42},        {"", KOV_NUMBER_EMPTY, 0},
    {"0x1A", KOV_NUMBER_NOT_NUMBER, 0}, {"inf", KOV_NUMBER_NOT_NUMBER, 0},
    {"nan", KOV_NUMBER_NOT_NUMBER, 0},  {"12abc", KOV_NUMBER_NOT_NUMBER, 0},
    {"1.5", KOV_NUMBER_NOT_NUMBER, 0},  {"2,0", KOV_NUMBER_NOT_NUMBER, 0},
    {"1e3", KOV_NUMBER_NOT_NUMBER, 0},  {"99999999999999999999", KOV_NUMBER_TOO_LARGE, 0},
};

TEST(ReadNumber, TakesPlainDecimalsAndRefusesWhatTheCLibraryWouldAlsoTake)
{
    for (const NumberCase& c : kNumbers) {
        double v = -777.0;
        EXPECT_EQ(Kov_Read_Number(c.text, &v), c.rc) << '"' << c.text << '"';
        if (c.rc == KOV_NUMBER_OK)
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        else
            EXPECT_EQ(v, -777.0) << '"' << c.text << "\" changed the value although refused";
    }
    EXPECT_EQ(Kov_Read_Number(nullptr, nullptr), KOV_NUMBER_EMPTY);
}

TEST(ReadNumber, WholeNumbersAreDigitsAlone)
{
    for (const WholeCase& c : kWholes) {
        long v = -777;
        EXPECT_EQ(Kov_Read_Whole(c.text, &v), c.rc) << '"' << c.text << '"';
        EXPECT_EQ(v, c.rc == KOV_NUMBER_OK ? c.value : -777) << '"' << c.text << '"';
    }
}

TEST(ReadNumber, AWholeNumberOutsideItsRangeIsRefused)
{
    long v = 0;
    EXPECT_EQ(Kov_Read_Whole_In("10", 10, 2400, &v), KOV_NUMBER_OK);
    EXPECT_EQ(v, 10);
    EXPECT_EQ(Kov_Read_Whole_In("2400", 10, 2400, &v), KOV_NUMBER_OK);
    EXPECT_EQ(v, 2400);
    EXPECT_EQ(Kov_Read_Whole_In("9", 10, 2400, &v), KOV_NUMBER_TOO_LARGE);
    EXPECT_EQ(Kov_Read_Whole_In("2401", 10, 2400, &v), KOV_NUMBER_TOO_LARGE);
    EXPECT_EQ(v, 2400);
}

// A German locale reads "1.5" as 1 with strtod; the reader does not.
TEST(ReadNumber, AGermanLocaleChangesNothing)
{
    const char* german = Kov_Try_German_Locale();
    if (!german) GTEST_SKIP() << "the German locale is not installed";
    double point = 0, comma = 0;
    const int rc_point = Kov_Read_Number("1.5", &point);
    const int rc_comma = Kov_Read_Number("2,25", &comma);
    std::setlocale(LC_ALL, "C");
    Kov_Numeric_C_Locale();
    EXPECT_EQ(rc_point, KOV_NUMBER_OK);
    EXPECT_EQ(point, 1.5);
    EXPECT_EQ(rc_comma, KOV_NUMBER_OK);
    EXPECT_EQ(comma, 2.25);
}

TEST(ReadNumber, RefusalsHaveGermanWords)
{
    EXPECT_STREQ(Kov_Read_Number_Text(KOV_NUMBER_NOT_NUMBER, 0), "ist keine Zahl");
    EXPECT_STREQ(Kov_Read_Number_Text(KOV_NUMBER_NOT_NUMBER, 1), "ist keine ganze Zahl");
    EXPECT_STREQ(Kov_Read_Number_Text(KOV_NUMBER_EMPTY, 0), "ist leer");
    EXPECT_STREQ(Kov_Read_Number_Text(KOV_NUMBER_TOO_LARGE, 0), "liegt außerhalb des zulässigen Bereichs");
}

} // namespace

// A float is rounded once, from the text: the 17 digits of "1.0000000596046448"
// lie just above the middle of 1 and the next float (1 + 2^-24), so they are
// that next float, where a double between would have rounded them to the
// middle and then to 1. The expected values are the compiler's float literals.
// Beyond a float, or not zero but below its smallest, is refused; a subnormal
// float only where it is asked for.
TEST(ReadNumber, AFloatIsRoundedOnceFromItsDigits)
{
    const struct {
        const char* text;
        int subnormal;
        int rc;
        float value;
    } cases[] = {
        {"0.1", 0, KOV_NUMBER_OK, 0.1f},
        {"1.0000000596046448", 0, KOV_NUMBER_OK, 1.00000012f},
        {"1.0000000596046447", 0, KOV_NUMBER_OK, 1.0f},
        {"3.4028235e38", 0, KOV_NUMBER_OK, 3.4028235e38f},
        {"16,5", 0, KOV_NUMBER_OK, 16.5f},
        {"-0.0", 0, KOV_NUMBER_OK, -0.0f},
        {"1.17549435e-38", 0, KOV_NUMBER_OK, 1.17549435e-38f},
        {"1e-40", 1, KOV_NUMBER_OK, 1e-40f},
        {"1e-40", 0, KOV_NUMBER_TOO_LARGE, 0},
        {"1e-50", 1, KOV_NUMBER_TOO_LARGE, 0},
        {"3.5e38", 0, KOV_NUMBER_TOO_LARGE, 0},
        {"0x1p3", 0, KOV_NUMBER_NOT_NUMBER, 0},
        {"inf", 0, KOV_NUMBER_NOT_NUMBER, 0},
        {"", 0, KOV_NUMBER_EMPTY, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float v = -99;
        EXPECT_EQ(Kov_Read_Float(c.text, c.subnormal, &v), c.rc);
        if (c.rc == KOV_NUMBER_OK) {
            EXPECT_EQ(std::memcmp(&v, &c.value, sizeof v), 0) << v;
        } else {
            EXPECT_EQ(v, -99);
        }
    }
}
