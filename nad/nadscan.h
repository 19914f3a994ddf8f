#pragma once
// The numbers of the annex files and their table files, read in place of
// fscanf: every number through the one reader of numbers from outside
// (platform/kovnumread.h), so that a hexadecimal number ("0x1.8p0"), "inf",
// "nan" or a number with text glued to it ("12abc") is refused as what it is,
// never taken as another value. The reading itself is the platform's scanner
// of numbers in files (platform/kovscan.h).
#include <cstdio>
#include <string>

// Reads from f as fscanf would, for the formats the annex readers use: white
// space in fmt passes over any white space, "%d" reads an int and "%lf" a
// double, any other character must stand next in the file. A number is a word
// up to the next white space, in decimal with a decimal point (no comma); a
// word that is no such number is refused and the file is left at its start,
// so that the caller can quote it. The count of the conversions stored, or
// EOF when the file ended before the first.
int Nad_Scan(FILE* f, const char* fmt, ...);

// The first word that Nad_Scan refused since the last reset, whatever it
// holds ("0x1.8p0", "12abc", "z0.00"), or that another scan of
// platform/kovscan.h refused although the C library would have taken it (in
// part) as a number: its text (code page 850, at most 40 bytes) and its offset
// in the file. false when there is none.
bool Nad_Scan_Refused(std::string* text, long* offset);
void Nad_Scan_Reset();
// Notes a word of an annex file that its reader read itself and refused.
void Nad_Scan_Note_Refused(const char* text, long offset);
