#pragma once
// The one verdict of a utilisation for the whole system: the program's list
// and window and the tools judge a utilisation alike. Up to the limit a check
// is met; above it, infinite or not a number, it is not.

// The largest utilisation that still meets a check (100.1 %): the results are
// printed to three decimals, and a check whose printed utilisation reads 1.001
// is met.
constexpr double KOV_VERDICT_LIMIT = 1.001;

// Whether a utilisation meets its check (false for NaN and infinity).
inline bool Kov_Verdict_Met(double utilisation) { return utilisation <= KOV_VERDICT_LIMIT; }

// The number of decimals (at least min_decimals, at most 12) with which the
// utilisation printed ("%.*f") reads on the same side of the limit as the
// value itself: 1.00004 stays "1.000" (met), 1.0012 becomes "1.0012" (not
// met) instead of a "1.001" that would read as met.
int Kov_Verdict_Decimals(double utilisation, int min_decimals);
