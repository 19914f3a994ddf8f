#pragma once
// The host's colour indices: the palette is the whole RGB cube, the index of
// (r, g, b) is (r << 16) | (g << 8) | b. The screen draws with them, and the
// output lists and their table window name colours with them too, without a
// screen. (The lists' own 256 colours are Oli_Palette_Rgb of
// "platform/olireader.h".)
#ifdef __cplusplus
extern "C" {
#endif

// Indices of black, white, the button face (225, 225, 225) and the menu
// background (250, 250, 250).
extern int BLACK_CI;
extern int WHITE_CI;
extern int BUTTON_CI;
extern int MENUE_CI;

// The index of the colour; each part limited to 0..255. Both are the same.
int Nearest_RGB_Color(int r, int g, int b);
int Nearest_Color_Index(int r, int g, int b);

#ifdef __cplusplus
}
#endif
