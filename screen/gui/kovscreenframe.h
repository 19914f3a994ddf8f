#pragma once
// The frame a window manager is going to draw around the screen's window,
// known before the window is shown, so that the window can be sized to fit
// the screen with its frame from its first picture on.

// Asks the window manager of the X display for the frame of the X window,
// which is not shown yet (the desktop standards' _NET_REQUEST_FRAME_EXTENTS),
// and waits up to timeout_ms for the answer. 1: answered, extents holds the
// left, right, top and bottom widths; 0: no window manager of that kind runs
// (the window gets no frame); -1: no X display, or no answer in time.
int Kov_Screen_Frame_Extents(unsigned long window, int timeout_ms, int extents[4]);

// The shown X window and the frame that holds it (the window below the root
// that it lies in, itself when there is none), each as x, y, width and height
// on the root window, as the X server has them now (Qt learns of a frame only
// with the next move of the window). 1 when known.
int Kov_Screen_Frame_Now(unsigned long window, int inner[4], int outer[4]);

// Whether an event of the X server (an xcb_generic_event_t, as Qt's native
// event filters see it) tells that the frame of the X window may have
// changed: the window was framed anew (reparented, by a window manager that
// started later too), moved or resized inside its frame or with it, or its
// window manager set the frame's widths anew. 1 when so.
int Kov_Screen_Frame_Event(const void* event, unsigned long window);
