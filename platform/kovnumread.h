#pragma once
// The one reader of a number that comes from outside the program: a command
// line, an environment variable, a description or script a user wrote. Every
// program and library reads such a number here, so that each of them takes and
// refuses the same texts.
//
// A number is a plain decimal number: an optional sign, digits with at most
// one decimal point or one decimal comma ("16,5"), and an optional exponent
// ("1e-3"); blanks (spaces, tabs) before and after it are passed over. What
// the C library would also take is refused: a hexadecimal number ("0x1A" is
// 26 to strtod), "inf", "infinity", "nan", text after the number ("12abc"),
// a thousands separator, two signs. A whole number is digits with an optional
// sign, nothing else (no point, no comma, no exponent, no leading "0" taken
// for octal: "08" is 8). The reading does not depend on the locale.
//
// The reader decides only whether the text is a number and which one; the
// range a field allows is the caller's, who names the field and its range in
// the refusal.

#ifdef __cplusplus
extern "C" {
#endif

enum KovNumberRead {
    KOV_NUMBER_OK = 0,
    KOV_NUMBER_EMPTY,      // no text, or blanks only
    KOV_NUMBER_NOT_NUMBER, // no plain decimal (or whole) number
    KOV_NUMBER_TOO_LARGE   // a number, but beyond what a double (a long) holds, or so small it would read as 0
};

// Reads text as a decimal number into *value. KOV_NUMBER_OK, else the reason
// (and *value untouched). The result is always finite.
int Kov_Read_Number(const char* text, double* value);

// As Kov_Read_Number, for a number that a file holds in its own format, as
// the program's writers write it: a number so small that only a subnormal
// double holds it ("4.940656e-324", the smallest double) is that double, not
// refused; one that would read as 0 is still refused.
int Kov_Read_Stored_Number(const char* text, double* value);

// As Kov_Read_Number (subnormal non-zero: Kov_Read_Stored_Number), for a
// float: the text is rounded once, to the nearest float, as strtof rounds it
// (not to a double first, which may round a text near the middle of two
// floats to the other one). A number beyond a float, or one that is not zero
// but would read as 0, is KOV_NUMBER_TOO_LARGE; so is one that only a
// subnormal float holds, unless subnormal.
int Kov_Read_Float(const char* text, int subnormal, float* value);

// Reads text as a whole number into *value. KOV_NUMBER_OK, else the reason
// (and *value untouched).
int Kov_Read_Whole(const char* text, long* value);

// As Kov_Read_Whole, for a whole number in [low, high]; one outside it is
// KOV_NUMBER_TOO_LARGE (the caller names the range).
int Kov_Read_Whole_In(const char* text, long low, long high, long* value);

// Reads text as a whole number written in hexadecimal, as the C format
// "0x%x" writes a field of a file's own format: "0x" (or "0X") and 1 to 8
// hexadecimal digits, nothing else (no sign, no blanks inside), into *value.
// KOV_NUMBER_OK, else the reason (and *value untouched). Only for a field that
// its format writes so; a number a person writes is decimal.
int Kov_Read_Hex_Field(const char* text, unsigned long* value);

// Why a text was refused, in German words (UTF-8, lower case, no full stop),
// for a message that names the field: "ist keine Zahl", "ist leer", ...
// whole: the field takes only whole numbers.
const char* Kov_Read_Number_Text(int rc, int whole);

#ifdef __cplusplus
}
#endif
