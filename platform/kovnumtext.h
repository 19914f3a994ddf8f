#pragma once
// The texts of numbers, in one place: how the program rounds every number it
// shows or prints, and how it writes a number into a file so that it reads
// back as the same number.
//
// Shown and printed numbers follow one rule: a value is taken in its decimal
// form to 15 significant digits (what a double holds for certain) and rounded
// there with halves away from zero, as engineers round by hand (18.5 -> "19",
// -18.5 -> "-19", 2.675 -> "2.68", 1.0005 -> "1.001"). A result showing only
// zeros carries no minus sign. Not finite: "inf", "-inf" or "nan". The decimal
// point is always a point, whatever the locale.
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

// value with decimals (0..15) places after the point under the one rule.
// Writes at most size - 1 bytes and a terminating zero into out; returns the
// length of the whole text (like snprintf).
int Kov_Format_Fixed(double value, int decimals, char* out, size_t size);

// Whether value with decimals places, as Kov_Format_Fixed writes it, shows
// the digits the value has and no others (1 for a value that is not finite:
// its text is short): at most the 15 significant digits a double holds for
// certain, or more where those after the 15th are zeros of the fraction that
// pad the decimals of a column and the value's 15 digits give it back (1.1
// with 15 decimals, "1.100000000000000"). A longer fixed text would show
// digits the value does not have (1e300 as 301 digits, of which all after the
// 15th say nothing; 12345678901234.56 as "12345678901234.60"): a shown number
// takes exponent form then.
int Kov_Fixed_Holds(double value, int decimals);

// The text of a shown number with decimals places (0..15): the fixed form
// where Kov_Fixed_Holds, else the exponent form with the fewest digits that
// give the double back ("1e+300", "1.000000000000001e+00"), never a mantissa
// cut short that reads as another number. Output and result as
// Kov_Format_Fixed.
int Kov_Format_Shown(double value, int decimals, char* out, size_t size);

// Whether the text Kov_Format_Shown writes for value with decimals places
// reads back as value itself (0 for a value that is not finite): where not,
// what is shown is less than the value, and the page says so. errno is left
// as it was.
int Kov_Shown_Gives_Back(double value, int decimals);

// The double nearest to what value shows with decimals (any count from 0 on;
// a negative count counts as 0) places under the one rule: the number a
// reader takes from the printed text. Zero comes back without a sign. Where
// |value| * 10^decimals reaches 2^52 the double has no fraction left at that
// place and value comes back as it is (so do infinities and NaN).
double Kov_Round_Decimal(double value, int decimals);

// vsnprintf and snprintf whose floating conversions (f, F, e, E, g, G) round
// by the one rule and always write a decimal point; every other conversion is
// the C library's. Same arguments and result as the C functions.
int Kov_Vsnprintf(char* out, size_t size, const char* fmt, va_list ap);
int Kov_Snprintf(char* out, size_t size, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// fprintf under the same rule (printed pages: the output lists). Returns the
// bytes written or -1 (no stream, a failed write).
int Kov_Fprintf(FILE* f, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// A number for a file: value in the C library's style 'g', 'e' or 'f' with
// the fewest digits, at least min_precision (the precision of "%.*g", "%.*e"
// or "%.*f"), that read back as the same double, in the C locale. So a value
// that min_precision holds is written byte for byte as "%.<min_precision>g"
// (or e, f) writes it, and any other value with as many more digits as it
// needs ("%g" of 52.74446 is "52.7445"; here it stays "52.74446"). Not finite:
// as the C library writes it. Output and result as Kov_Format_Fixed.
int Kov_Format_Round_Trip(double value, char style, int min_precision, char* out, size_t size);

// A stored value (typed, kept in a file or a record) as a view names or shows
// it where a field's decimals do not give it back: with the fewest digits, at
// least ten significant ones, that read back as the same double, fixed or in
// exponent form as "%g" chooses ("1.30000000000001", "12345678901234568",
// "1.7976931348623157e+308", "-1e-09"); decimal point, C locale. Output and
// result as Kov_Format_Fixed.
int Kov_Format_Stored(double value, char* out, size_t size);

// An input a program echoes (a command line's value, a factor it computes
// with): with decimals places (0..15) under the one rule where they give the
// value back and Kov_Fixed_Holds ("1.30" for 1.3 with two), else with the digits it holds as
// Kov_Format_Stored writes them ("1.30000000000001", "0.6555"), so that the
// echo names the very number computed with. Output and result as
// Kov_Format_Fixed.
int Kov_Format_Input(double value, int decimals, char* out, size_t size);

// fprintf for the files of the program: the floating conversions (f, e, g
// and their capitals) write the fewest digits, at least their precision
// (6 when none is given), that read back as the same double, as
// Kov_Format_Round_Trip does; widths and every other conversion as fprintf.
// So " %.2f" writes 1.35 as "1.35" and 1.255 as "1.255". Returns the bytes
// written or -1 (no stream, a failed write).
int Kov_Fprintf_Round_Trip(FILE* f, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

#ifdef __cplusplus
}
#endif
