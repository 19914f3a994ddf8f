#pragma once
// The measures of the host's bitmap fonts that texts are laid out with
// without a screen (the output list wraps a comment as the screen shows it).
// The font flags are those of Pop_RFont: the bit 2 chooses the small font.

// Pixels a character of the font: 6 in the small font, 8 in the others.
int Kov_Font_Cell_Width(int flags);
