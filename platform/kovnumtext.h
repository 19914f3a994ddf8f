#pragma once
// Every number the program shows or prints with a fixed count of decimals is
// rounded by this one rule: value has decimals (0..15) places after the
// point, taken from its decimal form to 15 significant digits (what a double
// holds for certain) and rounded there with halves away from zero, as
// engineers round by hand (18.5 -> "19", -18.5 -> "-19", 2.675 -> "2.68").
// A result showing only zeros carries no minus sign. Not finite: "inf",
// "-inf" or "nan". Writes at most size - 1 bytes and a terminating zero into
// out; returns the length of the whole text (like snprintf).
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

int Kov_Format_Fixed(double value, int decimals, char* out, size_t size);

#ifdef __cplusplus
}
#endif
