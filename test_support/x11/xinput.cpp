// Keys and clicks through the X server (XTest), and another client's window; see xinput.h.
#include "test_support/x11/xinput.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>

namespace kovtest {

namespace {

Display* open_display(const std::string& name) { return XOpenDisplay(name.empty() ? nullptr : name.c_str()); }

} // namespace

XInput::XInput(const std::string& display) : display_(open_display(display))
{
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    if (display_ && !XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XInput::~XInput()
{
    if (display_) XCloseDisplay(display_);
}

bool XInput::has_key(unsigned long keysym) const { return display_ && XKeysymToKeycode(display_, KeySym(keysym)) != 0; }

void XInput::sent()
{
    // Answered: the server has made the input before this call returns.
    XSync(display_, False);
}

void XInput::key(unsigned long keysym, bool down)
{
    if (!display_) return;
    const KeyCode code = XKeysymToKeycode(display_, KeySym(keysym));
    if (code == 0) return;
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    sent();
}

void XInput::press(unsigned long keysym) { key(keysym, true); }

void XInput::release(unsigned long keysym) { key(keysym, false); }

void XInput::chord(const std::vector<unsigned long>& modifiers, unsigned long keysym)
{
    for (unsigned long m : modifiers) press(m);
    press(keysym);
    release(keysym);
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) release(*m);
}

void XInput::type(const std::string& text)
{
    for (char c : text) {
        unsigned long sym = 0;
        if (c >= '0' && c <= '9') sym = XK_0 + (c - '0');
        if (c >= 'a' && c <= 'z') sym = XK_a + (c - 'a');
        if (c >= 'A' && c <= 'Z') {
            chord({XK_Shift_L}, XK_a + (c - 'A'));
            continue;
        }
        if (c == ',') sym = XK_comma;
        if (c == '.') sym = XK_period;
        if (c == '-') sym = XK_minus;
        if (c == ' ') sym = XK_space;
        if (sym) tap(sym);
    }
}

void XInput::move_to(int x, int y)
{
    if (!display_) return;
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    sent();
}

void XInput::click(int x, int y, unsigned button)
{
    if (!display_) return;
    move_to(x, y);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    sent();
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    sent();
}

void XInput::double_click(int x, int y, unsigned button)
{
    click(x, y, button);
    click(x, y, button);
}

void XInput::drag(int from_x, int from_y, int to_x, int to_y, unsigned button)
{
    if (!display_) return;
    move_to(from_x, from_y);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    sent();
    const int steps = 20;
    for (int i = 1; i <= steps; ++i)
        move_to(from_x + (to_x - from_x) * i / steps, from_y + (to_y - from_y) * i / steps);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    sent();
}

OtherClientWindow::OtherClientWindow(const std::string& display, int x, int y, int width, int height)
    : display_(open_display(display))
{
    if (!display_) return;
    const int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y, unsigned(width), unsigned(height), 1,
                                  BlackPixel(display_, screen), WhitePixel(display_, screen));
    XStoreName(display_, window_, "another program");
    // The window manager places it where asked and gives it the focus on a click.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display_, window_, &hints);
    XWMHints wm{};
    wm.flags = InputHint;
    wm.input = True;
    XSetWMHints(display_, window_, &wm);
    XMapWindow(display_, window_);
    XSync(display_, False);
}

OtherClientWindow::~OtherClientWindow()
{
    if (!display_) return;
    if (window_) XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

bool OtherClientWindow::shown() const
{
    if (!window_) return false;
    XWindowAttributes a{};
    return XGetWindowAttributes(display_, window_, &a) && a.map_state == IsViewable;
}

Window X_Active_Window(Display* d)
{
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window w = 0;
    if (XGetWindowProperty(d, DefaultRootWindow(d), active, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32)
        w = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return w;
}

} // namespace kovtest
