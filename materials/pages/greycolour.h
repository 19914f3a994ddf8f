#pragma once
// The grey in which the material pages show a choice entry that is listed but
// not offered (the not_offered_colour of Mat_Grade_Choice_List,
// "materials/matnames.h"): the screen palette's index nearest to (190, 190,
// 190).
int Grey_Colour_Index();
