// Fixture of the include check: a library source that reaches an area it may never include
// through an angle-bracket include, and a file of no area.
#include <string>

#include <loose/helper.h>
#include <low/low.h>
#include <pixels/pixels.h>
int engine() { return low() + pixel() + helper(); }
