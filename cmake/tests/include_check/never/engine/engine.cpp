// Fixture of the include check: a library source that includes only what it may.
#include "low/low.h"
int engine() { return low(); }
