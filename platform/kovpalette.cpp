// The host's colour indices: RGB packed into one int.
#include "platform/kovpalette.h"

namespace {

int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

} // namespace

extern "C" {

int BLACK_CI = 0x000000;
int WHITE_CI = 0xFFFFFF;
int BUTTON_CI = 0xE1E1E1;
int MENUE_CI = 0xFAFAFA;

int Nearest_RGB_Color(int r, int g, int b) { return (clamp255(r) << 16) | (clamp255(g) << 8) | clamp255(b); }

int Nearest_Color_Index(int r, int g, int b) { return Nearest_RGB_Color(r, g, b); }
}
