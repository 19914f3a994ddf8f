// Check lines and comparison texts: a design value against its limit.
#include "output/ioliins.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/kovnum.h"
#include "platform/kovnumtext.h"
#include "platform/olirecords.h"

namespace {

// The governing-value sign of the output font.
const char kGoverns = '\x88';

// Whether v is nonzero at five decimals; Oli_Compare_Char divides by a number only when this holds
// for it.
bool nonzero5(double v) { return Round_To_Decimals(v, 5) != 0.0; }

enum Relation { kLe, kGe, kLt, kGt, kUnknown };

// Both orders of a two-sign relation are accepted, so "<=" and "=<" are the same; a null or any
// other text gives kUnknown.
Relation relation_of(const char* r)
{
    if (!r) return kUnknown;
    if (!std::strcmp(r, "<=") || !std::strcmp(r, "=<")) return kLe;
    if (!std::strcmp(r, ">=") || !std::strcmp(r, "=>")) return kGe;
    if (!std::strcmp(r, "<")) return kLt;
    if (!std::strcmp(r, ">")) return kGt;
    return kUnknown;
}

// Clamps to 0..15, so -2 prints with no decimals and 20 with 15.
int printed_decimals(int decimals) { return decimals < 0 ? 0 : decimals > 15 ? 15 : decimals; }

// a - b as the two printed numbers differ: every comparison the list prints
// is true of the numbers it prints beside it (1.0004 against 0.9996 at three
// decimals is "1.000 = 1.000", although the difference rounds to 0.001).
double printed_difference(double a, double b, int decimals)
{
    const int n = printed_decimals(decimals);
    return Round_To_Decimals(a, n) - Round_To_Decimals(b, n);
}

// Whether value against limit meets the relation at the given decimals.
bool relation_met(Relation r, double value, double limit, int decimals)
{
    // Compares the printed numbers, not the raw ones: at two decimals 1.004 <= 1.000 holds, since
    // both print as 1.00. An unknown relation is never met.
    const double d = printed_difference(value, limit, decimals);
    switch (r) {
        case kLe: return d <= 0.0;
        case kGe: return d >= 0.0;
        case kLt: return d < 0.0;
        case kGt: return d > 0.0;
        default: return false;
    }
}

// A number as the whole system prints it (platform/kovnumtext.h).
std::string fixed(double v, int decimals)
{
    char buf[400];
    Kov_Format_Fixed(v, printed_decimals(decimals), buf, sizeof buf);
    return buf;
}

// Uses no tolerance, so the sign between the numbers always agrees with the numbers as printed.
std::string plain_comparison(double value, double limit, int decimals)
{
    return fixed(value, decimals) + " " + Oli_Compare_Char_Plain(value, limit, decimals) + " " + fixed(limit, decimals);
}

} // namespace

// Gives '=' only when both numbers print alike; otherwise OLI_NEARLY_EQUAL when the relative
// difference against either number is below tolerance, else '>' or '<'. With a = 1.02, b = 1.00,
// two decimals and tolerance 0.03, |1 - 1/1.02| is about 0.0196, so the nearly-equal sign results.
// A tolerance of zero or less never gives it.
char Oli_Compare_Char(double a, double b, int decimals, double tolerance)
{
    const double d = printed_difference(a, b, decimals);
    if (d == 0.0) return '=';
    // Each ratio is formed only when its divisor is nonzero at five decimals, so a zero number is
    // never divided by.
    if ((nonzero5(a) && tolerance > std::fabs(1.0 - b / a)) || (nonzero5(b) && tolerance > std::fabs(1.0 - a / b)))
        return OLI_NEARLY_EQUAL;
    return d > 0.0 ? '>' : '<';
}

char Oli_Compare_Char_Plain(double a, double b, int decimals)
{
    const double d = printed_difference(a, b, decimals);
    if (d == 0.0) return '=';
    return d > 0.0 ? '>' : '<';
}

const char* Oli_Compare_Text(double a, double b, int decimals, double tolerance, int kind, const char* name,
                             const char* unit)
{
    // The text lives in one static string: the returned pointer stays valid only until the next
    // call, which overwrites it.
    static std::string text;
    const char c = Oli_Compare_Char(a, b, decimals, tolerance);
    if (unit)
        text = fixed(a, decimals) + " " + unit + " " + c + " " + fixed(b, decimals) + " " + unit;
    else
        text = fixed(a, decimals) + " " + c + " " + fixed(b, decimals);
    if (name) {
        const double d = printed_difference(a, b, decimals);
        bool add = false;
        double v = a;
        // kind picks when the governing name is added and which number it shows: 2 when a > b,
        // showing a; 3 when a < b, showing b; 4 when a > b, showing b; any other when a < b,
        // showing a. With kind 3, a = 2 and b = 5 the name is added with 5 printed.
        switch (kind) {
            case 2:
                add = d > 0.0;
                v = a;
                break;
            case 3:
                add = d < 0.0;
                v = b;
                break;
            case 4:
                add = d > 0.0;
                v = b;
                break;
            default:
                add = d < 0.0;
                v = a;
                break;
        }
        // The unit follows the governing value as well; without a unit the text ends in a space.
        if (add)
            text += std::string("  ") + kGoverns + " " + name + " = " + fixed(v, decimals) + " " + (unit ? unit : "");
    }
    return text.c_str();
}

char* Oli_Check_Text(const char* name, double value, const char* relation, double limit, int decimals, char* buffer)
{
    // Without a buffer nothing is written and null is returned.
    if (!buffer) return nullptr;
    std::string text = plain_comparison(value, limit, decimals);
    // The governing mark shows the limit only when a known relation fails; an unknown one adds
    // nothing. For value 1.2, "<=", limit 1.0 and two decimals the text is "1.20 > 1.00" followed
    // by the mark and name = 1.00.
    const Relation r = relation_of(relation);
    if (r != kUnknown && !relation_met(r, value, limit, decimals))
        text += std::string("  ") + kGoverns + "  " + (name ? name : "") + " = " + fixed(limit, decimals);
    // The buffer must hold OLI_CHECK_TEXT_SIZE bytes; a longer text is cut to fit.
    Kov_Snprintf(buffer, OLI_CHECK_TEXT_SIZE, "%s", text.c_str());
    return buffer;
}

int Oli_Check_Line(FILE* f, const char* prefix, double value, const char* relation, double limit, int decimals,
                   const char* unit, const char* ok_text, const char* fail_text)
{
    const std::string comparison = plain_comparison(value, limit, decimals);
    // Unlike Oli_Check_Text, an unknown relation counts here as not met.
    const bool met = relation_met(relation_of(relation), value, limit, decimals);
    const char* emphasis = met ? "" : OLI_MARK_BOLD;
    const char* tail = met ? ok_text : fail_text;
    char line[OLI_TEXT_MAX + 1];
    // On failure the bold mark-up opens before the comparison and again before the tail, with
    // regular mark-up between them around the unit, so both the comparison and the failure text
    // print bold; a line longer than OLI_TEXT_MAX is cut.
    Kov_Snprintf(line, sizeof line, "%s %s%s" OLI_MARK_REGULAR " %s %s%s", prefix ? prefix : "", emphasis,
                 comparison.c_str(), unit ? unit : "", emphasis, tail ? tail : "");
    // The "!!" only where a failure is named; the line itself in any case.
    Oli_Text_Check_Mark(f, line, met || !fail_text);
    // 1 when the relation holds, 0 otherwise, an unknown relation included.
    return met ? 1 : 0;
}
