// The grey of the material pages from the screen's palette.
#include "materials/pages/greycolour.h"

#include "screen/kovscreen.h"

int Grey_Colour_Index() { return Nearest_RGB_Color(190, 190, 190); }
