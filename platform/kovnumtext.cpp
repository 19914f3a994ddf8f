// The one rounding of every number the program shows or prints, the printf
// formatting that follows it, and the writing of numbers into files so that
// they read back unchanged.
#include "platform/kovnumtext.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/kovlocale.h"

namespace {

// |value| in its decimal form to 15 significant digits: 0.d1d2...d15 times
// 10^(exp10 + 1). Zero has 15 zeros and exp10 0.
struct Decimal15 {
    std::string digits;
    int exp10;
};

Decimal15 decimal15(double magnitude)
{
    KovCLocaleScope c;
    char e[48];
    std::snprintf(e, sizeof e, "%.14e", magnitude);
    Decimal15 d;
    d.digits.assign(1, e[0]);
    d.digits.append(e + 2, 14);
    d.exp10 = std::atoi(std::strchr(e, 'e') + 1);
    return d;
}

// The first keep significant digits of d (zeros after the 15th), rounded at
// the next one with halves away from zero: a carry past the first digit gives
// one digit more ("999" -> "1000"). keep < 0 (or 0 with a first digit below
// 5) is "", the value rounds to nothing.
std::string rounded_digits(const Decimal15& d, int keep)
{
    if (keep >= 15) return d.digits + std::string(size_t(keep - 15), '0');
    if (keep < 0) return std::string();
    std::string n = d.digits.substr(0, size_t(keep));
    if (d.digits[size_t(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && n[size_t(i)] == '9') n[size_t(i--)] = '0';
        if (i < 0)
            n.insert(0, "1");
        else
            ++n[size_t(i)];
    }
    return n;
}

bool only_zeros(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// |value| with decimals places after the point; *zero tells whether the text
// shows nothing but zeros.
std::string fixed_body(double magnitude, int decimals, bool alternate, bool* zero)
{
    const Decimal15 d = decimal15(magnitude);
    std::string n = rounded_digits(d, d.exp10 + 1 + decimals);
    const size_t first = n.find_first_not_of('0');
    *zero = first == std::string::npos;
    n = *zero ? std::string() : n.substr(first);
    if (n.size() < size_t(decimals) + 1) n.insert(0, size_t(decimals) + 1 - n.size(), '0');
    if (decimals > 0 || alternate) n.insert(n.size() - size_t(decimals), ".");
    return n;
}

// The significant digits (count of them) and the exponent of |value| in the
// exponent form, after rounding.
std::string exponent_digits(double magnitude, int count, int* exp10)
{
    const Decimal15 d = decimal15(magnitude);
    *exp10 = d.exp10;
    if (only_zeros(d.digits)) {
        *exp10 = 0;
        return std::string(size_t(count), '0');
    }
    std::string n = rounded_digits(d, count);
    if (n.size() > size_t(count)) {
        n.resize(size_t(count));
        ++*exp10;
    }
    return n;
}

std::string exponent_text(const std::string& digits, int exp10, bool point)
{
    std::string t(1, digits[0]);
    if (point) t += '.';
    t += digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
    return t + e;
}

// Drops the trailing zeros of the fraction (and a point left alone) before
// the exponent, as "%g" does.
std::string strip_fraction_zeros(const std::string& t)
{
    if (t.find('.') == std::string::npos) return t;
    const size_t e = t.find('e');
    std::string mantissa = t.substr(0, e), rest = e == std::string::npos ? std::string() : t.substr(e);
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    return mantissa + rest;
}

// The text of |value| for the conversion f, e or g (lower case) with its
// precision (-1: none given), under the one rule.
std::string float_body(double magnitude, char conv, int precision, bool alternate, bool* zero)
{
    if (conv == 'f') return fixed_body(magnitude, precision < 0 ? 6 : precision, alternate, zero);
    *zero = magnitude == 0.0;
    if (conv == 'e') {
        const int p = precision < 0 ? 6 : precision;
        int x = 0;
        const std::string digits = exponent_digits(magnitude, p + 1, &x);
        *zero = only_zeros(digits);
        return exponent_text(digits, x, p > 0 || alternate);
    }
    int p = precision < 0 ? 6 : precision;
    if (p == 0) p = 1;
    int x = 0;
    const std::string digits = exponent_digits(magnitude, p, &x);
    *zero = only_zeros(digits);
    std::string t = (x < p && x >= -4) ? fixed_body(magnitude, p - 1 - x, alternate, zero)
                                       : exponent_text(digits, x, p > 1 || alternate);
    return alternate ? t : strip_fraction_zeros(t);
}

void copy_out(const std::string& t, char* out, size_t size)
{
    if (!out || size == 0) return;
    const size_t k = std::min(t.size(), size - 1);
    std::memcpy(out, t.data(), k);
    out[k] = 0;
}

// ---- printf ---------------------------------------------------------------------------------

struct Conversion {
    std::string flags;
    int width = -1;
    int precision = -1;
    std::string length;
    char conv = 0;

    bool has(char f) const { return flags.find(f) != std::string::npos; }
    // The conversion for the C library, with width and precision as numbers.
    std::string for_c_library() const
    {
        std::string s = "%" + flags;
        if (width >= 0) s += std::to_string(width);
        if (precision >= 0) s += "." + std::to_string(precision);
        return s + length + conv;
    }
};

// Parses the conversion after a '%' at *p (moved past it); a '*' takes its
// number from the arguments.
Conversion parse_conversion(const char** p, va_list* ap)
{
    Conversion s;
    const char* q = *p;
    while (*q && std::strchr("-+ #0'", *q)) s.flags += *q++;
    if (*q == '*') {
        ++q;
        s.width = va_arg(*ap, int);
        if (s.width < 0) {
            s.flags += '-';
            s.width = -s.width;
        }
    } else if (std::isdigit((unsigned char)*q)) {
        s.width = int(std::strtol(q, const_cast<char**>(&q), 10));
    }
    if (*q == '.') {
        ++q;
        if (*q == '*') {
            ++q;
            s.precision = va_arg(*ap, int);
            if (s.precision < 0) s.precision = -1;
        } else {
            s.precision = int(std::strtol(q, const_cast<char**>(&q), 10));
        }
    }
    while (*q && std::strchr("hlLqjzt", *q)) s.length += *q++;
    s.conv = *q;
    if (*q) ++q;
    *p = q;
    return s;
}

template <typename T> void append_c(std::string& out, const Conversion& s, T value)
{
    const std::string format = s.for_c_library();
    const int n = std::snprintf(nullptr, 0, format.c_str(), value);
    if (n <= 0) return;
    std::string t(size_t(n) + 1, '\0');
    std::snprintf(&t[0], t.size(), format.c_str(), value);
    t.resize(size_t(n));
    out += t;
}

void append_signed(std::string& out, const Conversion& s, va_list* ap)
{
    const std::string& l = s.length;
    if (l == "ll" || l == "q")
        append_c(out, s, va_arg(*ap, long long));
    else if (l == "l")
        append_c(out, s, va_arg(*ap, long));
    else if (l == "j")
        append_c(out, s, va_arg(*ap, intmax_t));
    else if (l == "z" || l == "t")
        append_c(out, s, va_arg(*ap, ptrdiff_t));
    else
        append_c(out, s, va_arg(*ap, int));
}

void append_unsigned(std::string& out, const Conversion& s, va_list* ap)
{
    const std::string& l = s.length;
    if (l == "ll" || l == "q")
        append_c(out, s, va_arg(*ap, unsigned long long));
    else if (l == "l")
        append_c(out, s, va_arg(*ap, unsigned long));
    else if (l == "j")
        append_c(out, s, va_arg(*ap, uintmax_t));
    else if (l == "z" || l == "t")
        append_c(out, s, va_arg(*ap, size_t));
    else
        append_c(out, s, va_arg(*ap, unsigned int));
}

std::string round_trip_text(double value, char style, int min_precision);

// A floating conversion f, F, e, E, g or G under the one rule (exact: with
// the fewest digits, at least its precision, that read back as the same
// double), with the sign, the flags and the width as printf places them.
void append_float(std::string& out, const Conversion& s, double v, bool exact)
{
    const char lower = char(std::tolower((unsigned char)s.conv));
    bool zero = false;
    std::string body;
    if (std::isnan(v))
        body = "nan";
    else if (std::isinf(v))
        body = "inf";
    else if (exact)
        body = round_trip_text(std::fabs(v), lower, s.precision < 0 ? 6 : std::max(s.precision, lower == 'g' ? 1 : 0));
    else
        body = float_body(std::fabs(v), lower, s.precision, s.has('#'), &zero);
    if (s.conv != lower)
        for (char& c : body) c = char(std::toupper((unsigned char)c));
    // A file keeps the sign of -0 as the C library writes it.
    const bool negative = !std::isnan(v) && std::signbit(v) && (exact || std::isinf(v) || !zero);
    const std::string sign = negative ? "-" : s.has('+') ? "+" : s.has(' ') ? " " : "";
    const size_t len = sign.size() + body.size();
    const size_t pad = s.width > 0 && size_t(s.width) > len ? size_t(s.width) - len : 0;
    if (s.has('-'))
        out += sign + body + std::string(pad, ' ');
    else if (s.has('0') && std::isfinite(v))
        out += sign + std::string(pad, '0') + body;
    else
        out += std::string(pad, ' ') + sign + body;
}

void append_conversion(std::string& out, const Conversion& s, va_list* ap, bool exact)
{
    switch (s.conv) {
        case 'd':
        case 'i': append_signed(out, s, ap); break;
        case 'o':
        case 'u':
        case 'x':
        case 'X': append_unsigned(out, s, ap); break;
        case 'c':
            if (s.length == "l")
                append_c(out, s, (wint_t)va_arg(*ap, wint_t));
            else
                append_c(out, s, va_arg(*ap, int));
            break;
        case 's':
            if (s.length == "l")
                append_c(out, s, va_arg(*ap, const wchar_t*));
            else
                append_c(out, s, va_arg(*ap, const char*));
            break;
        case 'p': append_c(out, s, va_arg(*ap, void*)); break;
        case 'a':
        case 'A':
            if (s.length == "L")
                append_c(out, s, va_arg(*ap, long double));
            else
                append_c(out, s, va_arg(*ap, double));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            append_float(out, s, s.length == "L" ? double(va_arg(*ap, long double)) : va_arg(*ap, double), exact);
            break;
        case 'n': (void)va_arg(*ap, void*); break; // nothing is stored through a format
        case '%': out += '%'; break;
        default: out += "%" + s.flags + s.length + (s.conv ? std::string(1, s.conv) : std::string()); break;
    }
}

std::string format_all(const char* fmt, va_list ap, bool exact)
{
    std::string t;
    if (!fmt) return t;
    KovCLocaleScope c;
    va_list args;
    va_copy(args, ap);
    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            const char* next = std::strchr(p, '%');
            const size_t n = next ? size_t(next - p) : std::strlen(p);
            t.append(p, n);
            p += n;
            continue;
        }
        ++p;
        const Conversion s = parse_conversion(&p, &args);
        append_conversion(t, s, &args, exact);
    }
    va_end(args);
    return t;
}

// The formatted text into f: its length, or -1 without a stream or when the
// write fails.
int write_all(FILE* f, const char* fmt, va_list ap, bool exact)
{
    if (!f) return -1;
    const std::string t = format_all(fmt, ap, exact);
    if (!t.empty() && std::fwrite(t.data(), 1, t.size(), f) != t.size()) return -1;
    return int(t.size());
}

// ---- numbers for files ----------------------------------------------------------------------------

std::string c_format(char style, int precision, double value)
{
    const char format[] = {'%', '.', '*', style, 0};
    const int n = std::snprintf(nullptr, 0, format, precision, value);
    std::string t(size_t(n > 0 ? n : 0) + 1, '\0');
    std::snprintf(&t[0], t.size(), format, precision, value);
    t.resize(size_t(n > 0 ? n : 0));
    return t;
}

bool reads_back(const std::string& t, double value) { return std::strtod(t.c_str(), nullptr) == value; }

// The fewest digits in style ('g', 'e' or 'f'), at least min_precision.
std::string round_trip_text(double value, char style, int min_precision)
{
    if (!std::isfinite(value)) return c_format(style, min_precision, value);
    if (style == 'g' || style == 'e') {
        const int last = style == 'g' ? 17 : 16;
        for (int p = min_precision; p < last; ++p)
            if (reads_back(c_format(style, p, value), value)) return c_format(style, p, value);
        return c_format(style, last, value);
    }
    // Fixed: the decimals that the shortest exponent form needs, then more
    // where the fixed form rounds at another place.
    int q = 0;
    while (q < 16 && !reads_back(c_format('e', q, value), value)) ++q;
    const std::string e = c_format('e', q, value);
    const int x = std::atoi(e.c_str() + e.find('e') + 1);
    for (int p = std::max(min_precision, q - x); p < std::max(min_precision, q - x) + 20; ++p)
        if (reads_back(c_format('f', p, value), value)) return c_format('f', p, value);
    return c_format('g', 17, value);
}

const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

extern "C" {

int Kov_Format_Fixed(double value, int decimals, char* out, size_t size)
{
    std::string t;
    if (std::isnan(value)) {
        t = "nan";
    } else if (std::isinf(value)) {
        t = value < 0 ? "-inf" : "inf";
    } else {
        bool zero = false;
        t = fixed_body(std::fabs(value), std::max(0, std::min(decimals, 15)), false, &zero);
        if (value < 0 && !zero) t.insert(0, "-");
    }
    copy_out(t, out, size);
    return int(t.size());
}

int Kov_Fixed_Holds(double value, int decimals)
{
    if (!std::isfinite(value)) return 1;
    KovCLocaleScope c;
    std::string text(size_t(Kov_Format_Fixed(value, decimals, nullptr, 0)), '\0');
    Kov_Format_Fixed(value, decimals, &text[0], text.size() + 1);
    const size_t first = text.find_first_of("123456789");
    if (first == std::string::npos) return 1;
    const size_t point = text.find('.', first);
    const size_t digits = text.size() - first - (point == std::string::npos ? 0 : 1);
    if (digits <= 15) return 1;
    // Beyond the 15th digit the fixed text has only zeros. In the fraction
    // they pad the column ("1.100000000000000" is 1.1) as long as the value's
    // 15 digits give it back; a value that needs more (12345678901234.56)
    // would read as another one, and so would zeros of the whole part.
    const size_t whole = (point == std::string::npos ? text.size() : point) - first;
    return whole <= 15 && reads_back(c_format('e', 14, value), value) ? 1 : 0;
}

int Kov_Format_Shown(double value, int decimals, char* out, size_t size)
{
    if (Kov_Fixed_Holds(value, decimals)) return Kov_Format_Fixed(value, decimals, out, size);
    return Kov_Format_Round_Trip(value, 'e', 0, out, size);
}

int Kov_Shown_Gives_Back(double value, int decimals)
{
    if (!std::isfinite(value)) return 0;
    // A failed write of a list is named by errno after its table: reading
    // the text back leaves it as it was.
    const int saved = errno;
    std::string text(size_t(Kov_Format_Shown(value, decimals, nullptr, 0)), '\0');
    Kov_Format_Shown(value, decimals, &text[0], text.size() + 1);
    KovCLocaleScope c;
    const bool same = reads_back(text, value);
    errno = saved;
    return same ? 1 : 0;
}

double Kov_Round_Decimal(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    if (decimals < 0) decimals = 0;
    const double p = decimals <= 22 ? kPowersOfTen[decimals] : std::pow(10.0, decimals);
    const double scaled = std::fabs(value) * p;
    // From 2^52 on a double holds no fraction at that place: the value is as
    // round as it can be (and the sentinels 1e100 .. 3e100 stay what they are).
    if (!(scaled < 4503599627370496.0)) return value;
    // Short way: where |value| * 10^decimals lies clearly off a half, the
    // decimal form rounds the same way as the binary value. Below 1e8 the
    // product and the decimal form are within 6e-7 of each other, so a
    // distance of 1e-6 from the half decides it.
    if (decimals <= 22 && scaled < 1e8) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) > 1e-6) {
            const double r = (fraction > 0.5 ? whole + 1.0 : whole) / p;
            return r == 0.0 ? 0.0 : std::copysign(r, value);
        }
    }
    // Through the text, as a reader of the printed number takes it.
    const Decimal15 d = decimal15(std::fabs(value));
    std::string t;
    if (d.exp10 + 1 + decimals >= 15) {
        t = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exp10);
    } else {
        bool zero = false;
        t = fixed_body(std::fabs(value), decimals, false, &zero);
        if (zero) return 0.0;
    }
    KovCLocaleScope c;
    return std::copysign(std::strtod(t.c_str(), nullptr), value);
}

int Kov_Vsnprintf(char* out, size_t size, const char* fmt, va_list ap)
{
    const std::string t = format_all(fmt, ap, false);
    copy_out(t, out, size);
    return int(t.size());
}

int Kov_Snprintf(char* out, size_t size, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int n = Kov_Vsnprintf(out, size, fmt, ap);
    va_end(ap);
    return n;
}

int Kov_Fprintf(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int n = write_all(f, fmt, ap, false);
    va_end(ap);
    return n;
}

int Kov_Fprintf_Round_Trip(FILE* f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int n = write_all(f, fmt, ap, true);
    va_end(ap);
    return n;
}

int Kov_Format_Stored(double value, char* out, size_t size)
{
    // Ten digits name every value a user types or a file usually holds; a
    // stored value with more (1.10000000001 beside a limit of 1.1) keeps them.
    return Kov_Format_Round_Trip(value, 'g', 10, out, size);
}

int Kov_Format_Input(double value, int decimals, char* out, size_t size)
{
    if (std::isfinite(value) && Kov_Fixed_Holds(value, decimals) && Kov_Round_Decimal(value, decimals) == value)
        return Kov_Format_Fixed(value, decimals, out, size);
    return Kov_Format_Stored(value, out, size);
}

int Kov_Format_Round_Trip(double value, char style, int min_precision, char* out, size_t size)
{
    KovCLocaleScope c;
    if (style != 'e' && style != 'f') style = 'g';
    const std::string t = round_trip_text(value, style, std::max(min_precision, style == 'g' ? 1 : 0));
    copy_out(t, out, size);
    return int(t.size());
}

} // extern "C"
