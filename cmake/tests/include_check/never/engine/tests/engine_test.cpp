// Fixture of the include check: a test source that includes an area its area may never
// include, though its CMake names it.
#include "pixels/pixels.h"
int test() { return pixel(); }
