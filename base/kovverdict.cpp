// The decimals with which a utilisation shows its verdict.
#include "base/kovverdict.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

int Kov_Verdict_Decimals(double utilisation, int min_decimals)
{
    const int most = 12;
    int n = min_decimals < 0 ? 0 : min_decimals;
    if (!std::isfinite(utilisation)) return n;
    const bool met = Kov_Verdict_Met(utilisation);
    for (; n < most; ++n) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", n, utilisation);
        if (Kov_Verdict_Met(std::strtod(text, nullptr)) == met) return n;
    }
    return most;
}
