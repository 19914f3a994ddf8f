// The character width of the host's bitmap fonts.
#include "platform/kovfontmetrics.h"

int Kov_Font_Cell_Width(int flags) { return (flags & 2) != 0 ? 6 : 8; }
