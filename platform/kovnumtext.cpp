// The one rounding of every number the program shows or prints with a fixed
// count of decimals.
#include "platform/kovnumtext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" {

int Kov_Format_Fixed(double value, int decimals, char* out, size_t size)
{
    std::string t;
    if (std::isnan(value)) {
        t = "nan";
    } else if (std::isinf(value)) {
        t = value < 0 ? "-inf" : "inf";
    } else {
        decimals = std::max(0, std::min(decimals, 15));
        // |value| = 0.d1d2...d15 * 10^(e + 1)
        char e[48];
        std::snprintf(e, sizeof e, "%.14e", std::fabs(value));
        std::string digits(1, e[0]);
        digits.append(e + 2, 14);
        const int keep = std::atoi(std::strchr(e, 'e') + 1) + 1 + decimals;
        // The value times 10^decimals as a whole number.
        std::string n;
        if (keep >= 15) {
            n = digits + std::string(size_t(keep - 15), '0');
        } else if (keep >= 0) {
            n = digits.substr(0, size_t(keep));
            if (digits[size_t(keep)] >= '5') {
                int i = keep - 1;
                while (i >= 0 && n[size_t(i)] == '9') n[size_t(i--)] = '0';
                if (i < 0)
                    n.insert(0, "1");
                else
                    ++n[size_t(i)];
            }
        }
        const size_t first = n.find_first_not_of('0');
        const bool zero = first == std::string::npos;
        n = zero ? std::string() : n.substr(first);
        if (n.size() < size_t(decimals) + 1) n.insert(0, size_t(decimals) + 1 - n.size(), '0');
        if (decimals > 0) n.insert(n.size() - size_t(decimals), ".");
        t = (value < 0 && !zero ? "-" : "") + n;
    }
    if (out && size > 0) {
        const size_t k = std::min(t.size(), size - 1);
        std::memcpy(out, t.data(), k);
        out[k] = 0;
    }
    return int(t.size());
}

} // extern "C"
