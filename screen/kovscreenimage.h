#pragma once
// The screen stand-in's pixels for the window that shows them.
#include <QImage>

// A copy of the whole screen (Format_RGB32), taken under the screen's lock.
QImage Kov_Screen_Image();
// A number that changes whenever the screen is drawn into (and may change
// when it is only read): the window repaints where it differs from the one
// it last painted.
qint64 Kov_Screen_Image_Key();
