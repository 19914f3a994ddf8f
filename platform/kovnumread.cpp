// The one reader of numbers from outside the program: plain decimal and whole
// numbers, refused where the C library would read a hexadecimal number, an
// infinity, a NaN or the start of a longer text.
#include "platform/kovnumread.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/kovlocale.h"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool blank(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks around it.
std::string trimmed(const char* text)
{
    std::string t = text ? text : "";
    size_t a = 0, b = t.size();
    while (a < b && blank(t[a])) ++a;
    while (b > a && blank(t[b - 1])) --b;
    return t.substr(a, b - a);
}

// Whether t is a plain decimal number (fraction: with a point and an
// exponent), the point already put for a comma.
bool plain(const std::string& t, bool fraction)
{
    size_t i = 0, digits = 0;
    const size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    for (; i < n && digit(t[i]); ++i) ++digits;
    if (fraction && i < n && t[i] == '.')
        for (++i; i < n && digit(t[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (fraction && i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        const size_t start = i;
        while (i < n && digit(t[i])) ++i;
        if (i == start) return false;
    }
    return i == n;
}

// Whether the plain number t is zero: no digit but 0 before its exponent.
bool zero(const std::string& t)
{
    for (char c : t) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}

// Kov_Read_Number, and with subnormal Kov_Read_Stored_Number; with single
// (value then unused) Kov_Read_Float: the text rounded once, to a float.
int read_decimal(const char* text, bool subnormal, double* value, float* single = nullptr)
{
    std::string t = trimmed(text);
    if (t.empty()) return KOV_NUMBER_EMPTY;
    const size_t comma = t.find(',');
    if (comma != std::string::npos) {
        if (t.find(',', comma + 1) != std::string::npos || t.find('.') != std::string::npos)
            return KOV_NUMBER_NOT_NUMBER;
        t[comma] = '.';
    }
    if (!plain(t, true)) return KOV_NUMBER_NOT_NUMBER;
    // A decimal point whatever locale the process has at the moment.
    KovCLocaleScope c;
    errno = 0;
    char* end = nullptr;
    if (single) {
        // Rounded from the digits, not from a double between them: a text
        // near the middle of two floats takes the nearer one.
        const float f = std::strtof(t.c_str(), &end);
        if (!end || *end) return KOV_NUMBER_NOT_NUMBER;
        if (!std::isfinite(f) || (f == 0 && !zero(t))) return KOV_NUMBER_TOO_LARGE;
        if (std::fpclassify(f) == FP_SUBNORMAL && !subnormal) return KOV_NUMBER_TOO_LARGE;
        *single = f;
        return KOV_NUMBER_OK;
    }
    const double v = std::strtod(t.c_str(), &end);
    if (!end || *end) return KOV_NUMBER_NOT_NUMBER;
    // Beyond a double, or a number that is not zero but would read as one (or
    // as a denormal that holds only a few of its digits).
    if (!std::isfinite(v)) return KOV_NUMBER_TOO_LARGE;
    if (errno == ERANGE && !(subnormal && v != 0)) return KOV_NUMBER_TOO_LARGE;
    if (value) *value = v;
    return KOV_NUMBER_OK;
}

} // namespace

extern "C" {

int Kov_Read_Number(const char* text, double* value) { return read_decimal(text, false, value); }

int Kov_Read_Stored_Number(const char* text, double* value) { return read_decimal(text, true, value); }

int Kov_Read_Float(const char* text, int subnormal, float* value)
{
    float f = 0;
    const int rc = read_decimal(text, subnormal != 0, nullptr, &f);
    if (rc == KOV_NUMBER_OK && value) *value = f;
    return rc;
}

int Kov_Read_Whole(const char* text, long* value) { return Kov_Read_Whole_In(text, LONG_MIN, LONG_MAX, value); }

int Kov_Read_Whole_In(const char* text, long low, long high, long* value)
{
    const std::string t = trimmed(text);
    if (t.empty()) return KOV_NUMBER_EMPTY;
    if (!plain(t, false)) return KOV_NUMBER_NOT_NUMBER;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    if (!end || *end) return KOV_NUMBER_NOT_NUMBER;
    if (errno == ERANGE || v < low || v > high) return KOV_NUMBER_TOO_LARGE;
    if (value) *value = v;
    return KOV_NUMBER_OK;
}

int Kov_Read_Hex_Field(const char* text, unsigned long* value)
{
    const std::string t = trimmed(text);
    if (t.empty()) return KOV_NUMBER_EMPTY;
    if (t.size() < 3 || t[0] != '0' || (t[1] != 'x' && t[1] != 'X')) return KOV_NUMBER_NOT_NUMBER;
    unsigned long v = 0;
    for (size_t i = 2; i < t.size(); ++i) {
        const char c = t[i];
        int d;
        if (digit(c))
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return KOV_NUMBER_NOT_NUMBER;
        v = v * 16 + (unsigned long)d;
    }
    // More than eight digits: beyond the 32 bits that "%x" writes.
    if (t.size() > 10) return KOV_NUMBER_TOO_LARGE;
    if (value) *value = v;
    return KOV_NUMBER_OK;
}

const char* Kov_Read_Number_Text(int rc, int whole)
{
    switch (rc) {
        case KOV_NUMBER_OK: return "ist eine Zahl";
        case KOV_NUMBER_EMPTY: return "ist leer";
        case KOV_NUMBER_NOT_NUMBER: return whole ? "ist keine ganze Zahl" : "ist keine Zahl";
        case KOV_NUMBER_TOO_LARGE: return "liegt außerhalb des zulässigen Bereichs";
    }
    return "ist nicht lesbar";
}

} // extern "C"
