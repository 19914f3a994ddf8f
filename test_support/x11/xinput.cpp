// Keys and clicks through the X server (XTest), and another client's window; see xinput.h.
#include "test_support/x11/xinput.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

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

void XInput::drag(const std::vector<At>& path, const std::function<void()>& between, unsigned button)
{
    if (!display_ || path.empty()) return;
    move_to(path.front().x, path.front().y);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    sent();
    if (between) between();
    for (std::size_t i = 1; i < path.size(); ++i) {
        move_to(path[i].x, path[i].y);
        if (between) between();
    }
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    sent();
}

std::vector<XInput::At> XInput::steps(At from, At to, int steps)
{
    std::vector<At> path;
    for (int i = 1; i <= steps; ++i)
        path.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    return path;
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

namespace {

Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

// The names a text goes by in a drag, the most telling first.
const char* const TEXT_TYPES[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain"};

// A pointer move of more than this many pixels (in x and y together) with the button held starts
// a drag, as in the usual toolkits.
const int DRAG_DISTANCE = 8;

} // namespace

void OtherClientWindow::offer_for_drag(const std::string& text)
{
    text_ = text;
    if (!display_ || !window_) return;
    XSelectInput(display_, window_, ButtonPressMask | ButtonReleaseMask | ButtonMotionMask);
    XSync(display_, False);
}

const OtherClientWindow::Drag& OtherClientWindow::pump()
{
    if (!display_) return drag_;
    while (XPending(display_)) {
        XEvent e{};
        XNextEvent(display_, &e);
        if (e.type == ButtonPress && e.xbutton.button == Button1) {
            pressed_ = true;
            pressed_x_ = e.xbutton.x_root;
            pressed_y_ = e.xbutton.y_root;
        } else if (e.type == MotionNotify && pressed_) {
            on_motion(e.xmotion.x_root, e.xmotion.y_root, e.xmotion.time);
        } else if (e.type == ButtonRelease && e.xbutton.button == Button1 && pressed_) {
            on_release(e.xbutton.time);
        } else if (e.type == ClientMessage && e.xclient.message_type == atom(display_, "XdndStatus")) {
            if (Window(e.xclient.data.l[0]) != drag_.target) continue;
            ++drag_.answers;
            drag_.taken = (e.xclient.data.l[1] & 1) != 0;
        } else if (e.type == ClientMessage && e.xclient.message_type == atom(display_, "XdndFinished")) {
            drag_.finished = true;
            drag_.accepted = (e.xclient.data.l[1] & 1) != 0;
        } else if (e.type == SelectionRequest) {
            on_selection_request(e);
        }
    }
    return drag_;
}

void OtherClientWindow::on_motion(int root_x, int root_y, unsigned long time)
{
    ++drag_.moves;
    if (!dragging_) {
        if (std::abs(root_x - pressed_x_) + std::abs(root_y - pressed_y_) <= DRAG_DISTANCE) return;
        dragging_ = true;
        XSetSelectionOwner(display_, atom(display_, "XdndSelection"), window_, time);
    }
    const Window target = drop_target_at(root_x, root_y);
    if (target != drag_.target) {
        if (drag_.target) send(drag_.target, "XdndLeave", 0, 0, 0, 0);
        drag_.target = target;
        drag_.taken = false;
        drag_.positions = drag_.answers = 0;
        // Version 5; the text's names in the message itself (no more than three).
        if (target)
            send(target, "XdndEnter", 5L << 24, long(atom(display_, TEXT_TYPES[0])),
                 long(atom(display_, TEXT_TYPES[1])), long(atom(display_, TEXT_TYPES[2])));
    }
    if (!target) return;
    ++drag_.positions;
    send(target, "XdndPosition", 0, (long(root_x) << 16) | long(root_y), long(time),
         long(atom(display_, "XdndActionCopy")));
}

void OtherClientWindow::on_release(unsigned long time)
{
    pressed_ = false;
    if (!dragging_) return;
    dragging_ = false;
    if (!drag_.target) return;
    if (drag_.taken) {
        send(drag_.target, "XdndDrop", 0, long(time), 0, 0);
        drag_.dropped = true;
    } else {
        send(drag_.target, "XdndLeave", 0, 0, 0, 0);
    }
}

void OtherClientWindow::on_selection_request(const XEvent& e)
{
    const XSelectionRequestEvent& r = e.xselectionrequest;
    XEvent answer{};
    answer.xselection.type = SelectionNotify;
    answer.xselection.display = display_;
    answer.xselection.requestor = r.requestor;
    answer.xselection.selection = r.selection;
    answer.xselection.target = r.target;
    answer.xselection.time = r.time;
    answer.xselection.property = 0;
    // An old requestor names no property: the answer goes to the one named as the type.
    const Atom property = r.property ? r.property : r.target;
    const bool text = std::any_of(std::begin(TEXT_TYPES), std::end(TEXT_TYPES),
                                  [&](const char* type) { return r.target == atom(display_, type); });
    if (r.selection == atom(display_, "XdndSelection") && r.target == atom(display_, "TARGETS")) {
        Atom targets[4] = {atom(display_, "TARGETS")};
        for (int i = 0; i < 3; ++i) targets[i + 1] = atom(display_, TEXT_TYPES[i]);
        XChangeProperty(display_, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(targets), 4);
        answer.xselection.property = property;
    } else if (r.selection == atom(display_, "XdndSelection") && text) {
        XChangeProperty(display_, r.requestor, property, r.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text_.data()), int(text_.size()));
        answer.xselection.property = property;
    }
    XSendEvent(display_, r.requestor, False, NoEventMask, &answer);
    XFlush(display_);
}

// The window under the pointer that says it takes drops: the windows at the point are walked
// from the root down (a window manager's frame, then the program's window in it).
Window OtherClientWindow::drop_target_at(int root_x, int root_y) const
{
    const Window root = DefaultRootWindow(display_);
    const Atom aware = atom(display_, "XdndAware");
    Window w = root;
    for (;;) {
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(display_, root, w, root_x, root_y, &x, &y, &child) || child == 0 || child == window_)
            return 0;
        w = child;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool takes = XGetWindowProperty(display_, w, aware, 0, 1, False, AnyPropertyType, &type, &format, &count,
                                              &after, &data) == Success &&
                           type != 0;
        if (data) XFree(data);
        if (takes) return w;
    }
}

void OtherClientWindow::send(Window to, const char* message, long l1, long l2, long l3, long l4)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = display_;
    e.xclient.window = to;
    e.xclient.message_type = atom(display_, message);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(window_);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(display_, to, False, NoEventMask, &e);
    XFlush(display_);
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
