// Fixture of the include check: a test source that reaches the same area through a path
// relative to its own folder.
#include "../../pixels/pixels.h"
int test() { return pixel(); }
