#pragma once
// The numbers of files from outside (host data files, exchange and parameter
// files, the tools' answers and result files, annex files), read in place of
// fscanf and sscanf: every number goes through the one reader of numbers from
// outside (platform/kovnumread.h), so that a hexadecimal number ("0x1.8p0"),
// "inf", "nan", a number beyond its type ("1e999") or a number with text glued
// to it ("12abc") is refused as what it is, never taken as another value.
//
// The format is read as fscanf reads it, for the conversions these files use
// and the numbers their writers write:
//   white space  passes over any white space of the input;
//   %d, %i       an int; "%i" too is decimal only ("08" is 8, "010" is 10,
//                where fscanf reads "010" as octal 8 and "08" as 0 before 8:
//                the files write their numbers so, never in octal);
//   %lf, %f      a double, a float; a float is rounded once from the text, as
//                strtof rounds it; a number beyond a float, or one that is not
//                zero but below the smallest float, is refused;
//   %x           an int in hexadecimal, as fscanf reads it: "0x1f", "1f" and
//                "12" (18); 1 to 8 digits, no sign;
//   %c           the next byte, white space included;
//   %n           the count of bytes read so far (stores nothing counted);
//   %%, other    the byte itself must stand next.
// A width ("%9d") refuses a longer number. A number is the longest text that
// may belong to one: a sign, then letters, digits, points and commas (a sign
// only after an exponent's letter). It ends at white space, at any other byte
// ("12;" is 12 before ";", "3|4" is 3 before "|", "7«" is 7), or at the byte
// that the format wants right after the conversion ("%d,%d" reads "3,4",
// "%dx%d" reads "3x4"), so that a number glued to a delimiter reads as fscanf
// read it, while "12abc" and "0x10" are one text and refused whole. A decimal
// comma is no part of a number of these files: "8,5" is refused, not read as
// 8. A subnormal number ("4.940656e-324", as the program's writers write the
// smallest double) is taken (platform/kovnumread.h, Kov_Read_Stored_Number).
//
// Where this reading is not fscanf's, the number is refused, never taken as
// another value than fscanf would take:
//   - a number fscanf reads in part ("12abc" as 12, "0x10" by "%d" as 0, "inf",
//     "1e999", "8,5") and a number of more than 64 bytes, which is never cut;
//   - a conversion the format follows with a byte that could continue its own
//     number ("%f.", "%fe", "%fx", "%ix", "%xa", "%xx"): fscanf reads on over
//     it; such a conversion is not read, and the scan ends there;
//   - a conversion these files do not use ("%s", "%u", "%[", ...): the scan
//     ends there.
// A refused number leaves the input at its start, so that the caller can
// quote it, and the scan ends there.
#include <cstdarg>
#include <cstdio>
#include <string>

// The count of the conversions stored (as fscanf), or EOF when the input ended
// before the first.
int Kov_Scan(FILE* f, const char* fmt, ...);
int Kov_VScan(FILE* f, const char* fmt, va_list ap);

// As Kov_Scan, but a number is the whole word up to the next white space:
// "12;" and "1.5»" are refused (the annex files write each number apart), so
// is "3,4" for "%d,%d", and so is a subnormal number (Kov_Read_Number).
int Kov_VScan_Words(FILE* f, const char* fmt, va_list ap);

// As Kov_Scan, from the text (sscanf); the end of the text is the end of the
// input.
int Kov_Scan_Text(const char* text, const char* fmt, ...);

// The first text that a scan refused since the last reset although the C
// library would have taken it (or its start) as a number, or, in the word
// reading (Kov_VScan_Words), any word it refused ("z0.00" too): the text as
// it stands (at most 40 bytes) and its offset in the file or text. false when
// there is none. Kept per thread.
bool Kov_Scan_Refused(std::string* text, long* offset);
void Kov_Scan_Reset();
// Notes a word that a reader of such a file read itself and refused (at its
// offset), unless a refused text is noted already.
void Kov_Scan_Note_Refused(const char* text, long offset);
