#pragma once
// Reading of pictures for the screen stand-in (see "screen/kovscreen.h").
#include <QImage>

#include <cstddef>

// The picture in the bytes (BMP, or any format Qt reads), as Format_RGB32; a
// null image for bytes that are no picture or one larger than 8192 pixels a side.
QImage Kov_Picture_From_Bytes(const unsigned char* data, size_t size);

// A preview of the picture name filling the screen below its top 42 rows:
// the area in a light green, then the picture name + ".BMP" (looked up where
// the screen looks for pictures) when there is one, else the host's vector
// picture name + ".RPC" with the values a and b; the name in grey at the
// lower right.
void Oli_Picture_Preview(const char* name, int a, int b);
