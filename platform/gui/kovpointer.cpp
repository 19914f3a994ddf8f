// The pointer's buttons, asked of the X server (see the header).
#include "platform/gui/kovpointer.h"

#include <QGuiApplication>
#include <QString>

// Last: Xlib's names.
#include <X11/Xlib.h>

bool Kov_Pointer_Button_Held()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    // A connection of its own: another program's drag holds the pointer, and
    // only the server knows its buttons.
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned int mask = 0;
    const bool asked = XQueryPointer(d, DefaultRootWindow(d), &root, &child, &root_x, &root_y, &x, &y, &mask);
    XCloseDisplay(d);
    return asked && (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask));
}
