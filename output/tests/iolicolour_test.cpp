// Tests of the lighter and darker shades of a packed colour.
#include <gtest/gtest.h>

#include "output/ioliplot.h"

namespace {

void expect_rgb(OliRgb c, int r, int g, int b)
{
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
}

} // namespace

// A grey has no saturation, so its shades stay grey: its lightness 100/255 times
// 1 + 50/100 is 150/255, times 1 - 50/100 is 50/255. 1000 % more leaves 0..1 and
// ends at white; 1000 % less reaches 0 and ends at black.
TEST(ColourShade, LighterAndDarkerGreysAreColoursNotPaletteIndexes)
{
    const int grey = Oli_Colour_Pack(100, 100, 100);
    expect_rgb(Oli_Colour_Lighter_Rgb(grey, 50), 150, 150, 150);
    expect_rgb(Oli_Colour_Darker_Rgb(grey, 50), 50, 50, 50);
    expect_rgb(Oli_Colour_Lighter_Rgb(grey, 0), 100, 100, 100);
    expect_rgb(Oli_Colour_Lighter_Rgb(grey, 1000), 255, 255, 255);
    expect_rgb(Oli_Colour_Darker_Rgb(grey, 1000), 0, 0, 0);
}

// Packed is red + 256 green + 65536 blue; the shade keeps each component in its
// place. Pure red (255, 0, 0): hue 0, saturation 1, lightness 0.5; 20 % darker is
// lightness 0.4, so q = 0.4 * 2 = 0.8, p = 0, and red = 0.8 * 255 = 204.
TEST(ColourShade, TheComponentsKeepTheirPlaces)
{
    expect_rgb(Oli_Colour_Darker_Rgb(Oli_Colour_Pack(255, 0, 0), 20), 204, 0, 0);
    expect_rgb(Oli_Colour_Darker_Rgb(Oli_Colour_Pack(0, 0, 255), 20), 0, 0, 204);
}
