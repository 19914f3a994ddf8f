#pragma once
// The screen's canvas put into its window on an X11 display from a thread
// other than the window's own (the wait box's spinner), through a connection
// of that thread's own to the X server.

// Puts the part of the canvas that the window shows, w x h pixels from (x, y)
// of the canvas, at (0, 0) of the X window (0: nothing), each canvas pixel a
// square of factor x factor of the screen's pixels (the window's factor on a
// scaled screen; 1 otherwise). 1 when it was sent; 0 without an X display,
// for a window of a depth other than 24 bits or a server whose pixels are not
// laid out as the canvas's.
int Kov_Screen_Push_To_Window(unsigned long window, int x, int y, int w, int h, int factor);
