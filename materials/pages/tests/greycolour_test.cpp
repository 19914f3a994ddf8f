// The grey of the material pages is the palette index of (190, 190, 190) in
// the screen's RGB cube, (r << 16) | (g << 8) | b = 0xBEBEBE.
#include <gtest/gtest.h>

#include "materials/pages/greycolour.h"

TEST(MaterialPagesGrey, IsThePaletteIndexOfRgb190) { EXPECT_EQ(Grey_Colour_Index(), 0xBEBEBE); }
