/*
 * Declares pixel() and includes low/low.h; the engine test may never include it.
 */
#pragma once
#include "low/low.h"
int pixel();
