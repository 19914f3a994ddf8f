#pragma once
// The one verdict of a utilisation for the whole system: the program's list
// and window and the tools judge a utilisation alike. Up to the limit a check
// is met; above it, infinite or not a number, it is not.
//
// The verdict and the printed number follow from one decision: a utilisation
// is judged in the decimal form that every printed number is rounded from (15
// significant digits, platform/kovnumtext.h), and printed with as many
// decimals as make the printed number read on the same side of the limit. A
// double a hair above 1.001 that no printed text can tell from 1.001 (the
// next double, 1.001 + 2.2e-16) is met and printed "1.001"; 1.001 + 5e-13 is
// not met and printed "1.0010000000005".
#include <stddef.h>

// The largest utilisation that still meets a check (100.1 %): the results are
// printed to three decimals, and a check whose printed utilisation reads 1.001
// is met.
constexpr double KOV_VERDICT_LIMIT = 1.001;

// Whether a utilisation meets its check (false for NaN and infinity).
bool Kov_Verdict_Met(double utilisation);

// The number of decimals (at least min_decimals) with which the utilisation,
// printed by the one rule (Kov_Format_Fixed), reads on the same side of the
// limit as the value itself: 1.00004 stays "1.000" (met), 1.0012 becomes
// "1.0012" (not met) instead of a "1.001" that would read as met. At most 15;
// NaN and infinity: min_decimals.
int Kov_Verdict_Decimals(double utilisation, int min_decimals);

// The utilisation as printed with its verdict's decimals (at least
// min_decimals), by the one rule of a shown number (Kov_Format_Shown): fixed
// where every digit is the value's own, else in exponent form with the digits
// that give it back. Output and result as snprintf.
int Kov_Verdict_Number(double utilisation, int min_decimals, char* out, size_t size);

// The utilisation in percent, with at least min_decimals decimals and as many
// as its verdict needs: 0.8531 -> "85.31", 1.00098 -> "100.10", 1.00102 ->
// "100.102" (with 2). The digits are those of the ratio printed by the one
// rule with two decimals more, so the percentage and the ratio of the list
// never round apart. Not finite: "inf", "-inf" or "nan". Where the fixed
// text would show a digit the ratio does not have, the ratio's exponent form
// (as Kov_Verdict_Number writes it) with the exponent two higher:
// 354808868125.94244 -> "3.5480886812594244e+13", never
// "35480886812594.20".
int Kov_Verdict_Percent(double utilisation, int min_decimals, char* out, size_t size);
