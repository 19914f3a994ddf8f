// The verdict of a utilisation and the decimals it is printed with.
#include "base/kovverdict.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/kovnum.h"
#include "platform/kovnumtext.h"

namespace {

// Decimals that show every digit of the decimal form of a number near 1.
const int kMostDecimals = 15;

void copy_out(const std::string& t, char* out, size_t size)
{
    if (!out || size == 0) return;
    const size_t k = std::min(t.size(), size - 1);
    std::memcpy(out, t.data(), k);
    out[k] = 0;
}

} // namespace

bool Kov_Verdict_Met(double utilisation)
{
    if (std::isnan(utilisation)) return false;
    // Away from the limit the binary value decides alike; near it the decimal
    // form to 15 significant digits does, the form every printed digit comes
    // from (for u between 1 and 10, 14 decimals).
    if (std::fabs(utilisation - KOV_VERDICT_LIMIT) > 1e-9) return utilisation <= KOV_VERDICT_LIMIT;
    return Round_To_Decimals(utilisation, 14) <= KOV_VERDICT_LIMIT;
}

int Kov_Verdict_Decimals(double utilisation, int min_decimals)
{
    int n = std::max(0, std::min(min_decimals, kMostDecimals));
    if (!std::isfinite(utilisation)) return n;
    const bool met = Kov_Verdict_Met(utilisation);
    // The printed number reads as Round_To_Decimals gives it; at 14 decimals
    // it is the decimal form itself, which the verdict was made on.
    for (; n < kMostDecimals; ++n)
        if (Kov_Verdict_Met(Round_To_Decimals(utilisation, n)) == met) return n;
    return kMostDecimals;
}

namespace {

// A utilisation whose fixed text would show more digits than a double holds
// for certain (15), far from any verdict's limit: in exponent form with
// decimals places, never with a tail of zeros it does not hold.
bool beyond_held_digits(double value) { return std::isfinite(value) && std::fabs(value) >= 1e15; }

} // namespace

int Kov_Verdict_Number(double utilisation, int min_decimals, char* out, size_t size)
{
    if (beyond_held_digits(utilisation)) return Kov_Snprintf(out, size, "%.*e", std::max(0, min_decimals), utilisation);
    return Kov_Format_Fixed(utilisation, Kov_Verdict_Decimals(utilisation, min_decimals), out, size);
}

int Kov_Verdict_Percent(double utilisation, int min_decimals, char* out, size_t size)
{
    const int decimals = std::max(0, min_decimals) + 2;
    if (beyond_held_digits(100.0 * utilisation) || (std::isfinite(utilisation) && std::fabs(utilisation) >= 1e13)) {
        // The utilisation's own digits with its exponent two higher: 100·u
        // itself may be more than a double holds where u is not.
        char text[64];
        Kov_Snprintf(text, sizeof text, "%.*e", std::max(0, std::min(min_decimals, kMostDecimals)), utilisation);
        std::string t(text);
        const size_t e = t.find('e');
        int exponent = 0;
        for (size_t i = e + 2; i < t.size(); ++i) exponent = 10 * exponent + (t[i] - '0');
        exponent = (t[e + 1] == '-' ? -exponent : exponent) + 2;
        char tail[16];
        Kov_Snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return Kov_Snprintf(out, size, "%s", (t.substr(0, e) + tail).c_str());
    }
    char text[400];
    Kov_Format_Fixed(utilisation, Kov_Verdict_Decimals(utilisation, decimals), text, sizeof text);
    std::string t(text);
    if (std::isfinite(utilisation)) {
        // The point two places to the right: "-0.0123" -> "-1.23".
        const bool negative = t[0] == '-';
        if (negative) t.erase(0, 1);
        const size_t point = t.find('.');
        std::string digits = t.substr(0, point) + t.substr(point + 1, 2);
        const std::string fraction = t.substr(point + 3);
        const size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
        digits.erase(0, first);
        t = (negative ? "-" : "") + digits + (fraction.empty() ? "" : "." + fraction);
    }
    copy_out(t, out, size);
    return int(t.size());
}
