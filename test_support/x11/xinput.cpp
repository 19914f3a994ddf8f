// Keys and clicks through the X server (XTest), and another client's window; see xinput.h.
// gtest before Xlib, whose names (None, Bool) it uses.
#include <gtest/gtest.h>

#include "test_support/x11/xinput.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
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

namespace {

// The key symbol's name for a failure's message ("Shift_L", "F9", "a").
std::string key_name(unsigned long keysym)
{
    const char* name = XKeysymToString(KeySym(keysym));
    return name ? name : "keysym " + std::to_string(keysym);
}

// Whether the server holds the key down now.
bool is_down(Display* d, KeyCode code)
{
    char keys[32] = {};
    XQueryKeymap(d, keys);
    return (keys[code / 8] >> (code % 8)) & 1;
}

} // namespace

bool XInput::key(unsigned long keysym, bool down)
{
    if (!display_) {
        ADD_FAILURE() << "no display to send " << key_name(keysym) << " to";
        return false;
    }
    const KeyCode code = XKeysymToKeycode(display_, KeySym(keysym));
    if (code == 0) {
        ADD_FAILURE() << "the display's keyboard has no key for " << key_name(keysym);
        return false;
    }
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    sent();
    if (is_down(display_, code) != down) {
        ADD_FAILURE() << "the server did not take the " << (down ? "press" : "release") << " of " << key_name(keysym);
        return false;
    }
    return true;
}

bool XInput::press(unsigned long keysym) { return key(keysym, true); }

bool XInput::release(unsigned long keysym) { return key(keysym, false); }

bool XInput::chord(const std::vector<unsigned long>& modifiers, unsigned long keysym)
{
    bool ok = true;
    for (unsigned long m : modifiers) ok = press(m) && ok;
    ok = press(keysym) && ok;
    ok = release(keysym) && ok;
    for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) ok = release(*m) && ok;
    return ok;
}

namespace {

// The modifiers that select a level of a key in the usual layouts: the first level plain, the
// second with Shift, the third with AltGr, the fourth with both.
const std::vector<unsigned long> LEVEL_MODIFIERS[] = {
    {}, {XK_Shift_L}, {XK_ISO_Level3_Shift}, {XK_Shift_L, XK_ISO_Level3_Shift}};

} // namespace

bool XInput::type(const std::string& text)
{
    if (!display_) {
        ADD_FAILURE() << "no display to type \"" << text << "\" on";
        return false;
    }
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    int min_code = 0, max_code = 0;
    XDisplayKeycodes(display_, &min_code, &max_code);
    bool ok = true;
    for (char c : text) {
        // A printable ASCII character's key symbol is its code.
        const KeySym sym = KeySym(static_cast<unsigned char>(c));
        bool found = false;
        for (int level = 0; level < 4 && !found; ++level)
            for (int code = min_code; code <= max_code && !found; ++code)
                if (XkbKeycodeToKeysym(display_, KeyCode(code), state.group, level) == sym) {
                    found = true;
                    const KeySym plain = XkbKeycodeToKeysym(display_, KeyCode(code), state.group, 0);
                    ok = chord(LEVEL_MODIFIERS[level], plain) && ok;
                }
        if (!found) {
            ADD_FAILURE() << "the display's keyboard layout has no key for '" << c << "'";
            ok = false;
        }
    }
    return ok;
}

void XInput::move_to(int x, int y)
{
    if (!display_) return;
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    sent();
}

namespace {

// The pointer's state bit of the button; 0 for a button the core state has none for (above 5).
unsigned button_mask(unsigned button)
{
    static const unsigned MASKS[] = {0, Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
    return button < std::size(MASKS) ? MASKS[button] : 0;
}

// Whether the server holds the buttons of the mask down now.
bool buttons_down(Display* d, unsigned mask)
{
    Window root = 0, child = 0;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned state = 0;
    XQueryPointer(d, DefaultRootWindow(d), &root, &child, &root_x, &root_y, &x, &y, &state);
    return (state & mask) == mask;
}

// How long a button's press or release may stand in the server's queue: a window manager that
// takes a click to the focus first holds the pointer until it passes the click on.
const auto BUTTON_HELD_FOR = std::chrono::seconds(5);

} // namespace

bool XInput::button(unsigned button, bool down)
{
    XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
    sent();
    const unsigned mask = button_mask(button);
    if (mask == 0) return true;
    const auto until = std::chrono::steady_clock::now() + BUTTON_HELD_FOR;
    while (buttons_down(display_, mask) != down) {
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "the server did not take the " << (down ? "press" : "release") << " of button " << button;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool XInput::click(int x, int y, unsigned button)
{
    if (!display_) {
        ADD_FAILURE() << "no display to click button " << button << " on";
        return false;
    }
    move_to(x, y);
    const bool pressed = this->button(button, true);
    return this->button(button, false) && pressed;
}

bool XInput::double_click(int x, int y, unsigned button)
{
    const bool first = click(x, y, button);
    return click(x, y, button) && first;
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
    stop_ = true;
    if (server_.joinable()) server_.join();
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

// The name of an atom the window was told, "" for none.
std::string atom_name(Display* d, long a)
{
    if (a == 0) return "";
    char* name = XGetAtomName(d, Atom(a));
    std::string text = name ? name : "";
    if (name) XFree(name);
    return text;
}

} // namespace

void OtherClientWindow::offer_for_drag(const std::string& text)
{
    text_ = text;
    if (!display_ || !window_) return;
    // The actions the drag offers, read by the target from the source's window.
    // The proposed one first, as the toolkits list them (a target of this desktop proposes it).
    Atom actions[3] = {atom(display_, "XdndActionMove"), atom(display_, "XdndActionCopy"),
                       atom(display_, "XdndActionLink")};
    XChangeProperty(display_, window_, atom(display_, "XdndActionList"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(actions), 3);
    XSelectInput(display_, window_, ButtonPressMask | ButtonReleaseMask | ButtonMotionMask);
    XSync(display_, False);
    if (server_.joinable()) return;
    // The program under test asks for the text while it handles the drop, and waits for the
    // answer inside that: on the caller's thread, which runs that program, it would never come.
    server_ = std::thread([this] {
        const int fd = ConnectionNumber(display_);
        while (!stop_) {
            {
                std::lock_guard<std::mutex> hold(lock_);
                handle_pending();
            }
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 20);
        }
    });
}

bool OtherClientWindow::at(int root_x, int root_y) const
{
    std::lock_guard<std::mutex> hold(lock_);
    return window_ && X_Window_At(display_, window_, root_x, root_y);
}

const OtherClientWindow::Drag& OtherClientWindow::pump()
{
    std::lock_guard<std::mutex> hold(lock_);
    handle_pending();
    seen_ = drag_;
    return seen_;
}

void OtherClientWindow::handle_pending()
{
    if (!display_) return;
    while (XPending(display_)) {
        XEvent e{};
        XNextEvent(display_, &e);
        if (e.type == ButtonPress && e.xbutton.button == Button1) {
            pressed_ = true;
            drag_.pressed = true;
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
            if (drag_.taken) {
                drag_.action = atom_name(display_, e.xclient.data.l[4]);
                if (drag_.action == "XdndActionMove" || drag_.action == "XdndActionLink") drag_.moved_or_linked = true;
            }
        } else if (e.type == ClientMessage && e.xclient.message_type == atom(display_, "XdndFinished")) {
            drag_.finished = true;
            drag_.accepted = (e.xclient.data.l[1] & 1) != 0;
            drag_.finished_action = atom_name(display_, e.xclient.data.l[2]);
        } else if (e.type == SelectionRequest) {
            on_selection_request(e);
        }
    }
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
         long(atom(display_, "XdndActionMove")));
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
        ++drag_.texts_given;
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
    std::lock_guard<std::mutex> hold(lock_);
    if (!window_) return false;
    XWindowAttributes a{};
    return XGetWindowAttributes(display_, window_, &a) && a.map_state == IsViewable;
}

bool X_Window_At(Display* d, Window window, int root_x, int root_y)
{
    // The windows at the point from the root down: a window manager's frame, then the window in it.
    const Window root = DefaultRootWindow(d);
    Window w = root;
    for (;;) {
        int x = 0, y = 0;
        Window child = 0;
        if (!XTranslateCoordinates(d, root, w, root_x, root_y, &x, &y, &child) || child == 0) return false;
        if (child == window) return true;
        w = child;
    }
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
