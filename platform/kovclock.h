#pragma once
// Timers and waits measure with a monotonic clock in milliseconds (processor
// time, as clock() gives on Linux, would stop while the program waits).
#include <cstdint>

int64_t Kov_Clock_Ms();

// The clock reads this function when one is installed (tests let a wait's
// time pass as its pauses go, with the sleep function of kovpause.h, so that
// what a wait does never depends on the machine's speed); NULL: the system's
// monotonic clock. Returns the one before.
typedef int64_t (*KovClockFct)();
KovClockFct Kov_Set_Clock_Function(KovClockFct fct);
