// The verdict of a utilisation and the decimals it is printed with.
#include "base/kovverdict.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

int Kov_Verdict_Number(double utilisation, int min_decimals, char* out, size_t size)
{
    return Kov_Format_Shown(utilisation, Kov_Verdict_Decimals(utilisation, min_decimals), out, size);
}

int Kov_Verdict_Percent(double utilisation, int min_decimals, char* out, size_t size)
{
    // The ratio as every shown number is written, with two decimals more, and
    // its point or exponent two places on: fixed where each digit is the
    // ratio's own, else the exponent form with the digits that give the ratio
    // back, as the list prints the ratio itself. 100·u is never computed: it
    // may hold other digits than u, or none.
    char text[400];
    Kov_Format_Shown(utilisation, Kov_Verdict_Decimals(utilisation, std::max(0, min_decimals) + 2), text, sizeof text);
    std::string t(text);
    const size_t e = std::isfinite(utilisation) ? t.find('e') : std::string::npos;
    if (e != std::string::npos) {
        const int exponent = std::atoi(t.c_str() + e + 1) + 2;
        char tail[16];
        Kov_Snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        t = t.substr(0, e) + tail;
        copy_out(t, out, size);
        return int(t.size());
    }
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
