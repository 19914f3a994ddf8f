// Keys and clicks sent as a user's keyboard and mouse send them: through the X
// server of a display (the XTest extension), so that the program under test
// reads them from the window system as it reads a person's, each modifier with
// its own press and release, a shortcut by the route the window system gives
// it, a click where the pointer stands. And a second X client with a window of
// its own, which takes the activation as another program's window does.
#pragma once

#include <string>
#include <vector>

// Last: Xlib defines names (Bool, Status, None, ...) that Qt's headers use;
// include this header after Qt's.
#include <X11/Xlib.h>

namespace kovtest {

// A connection of its own to the display of that name ("" the one DISPLAY names) that sends
// keys and pointer input through the server. ok() is false without the display or without
// XTest on it. Each call is sent and the server has taken it when the call returns; the
// program under test reads it from its own connection afterwards.
class XInput {
public:
    explicit XInput(const std::string& display = "");
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    bool ok() const { return display_ != nullptr; }
    Display* x() const { return display_; }

    // Whether the display's keyboard has a key for the key symbol (XK_...).
    bool has_key(unsigned long keysym) const;
    void press(unsigned long keysym);
    void release(unsigned long keysym);
    // The modifiers pressed one by one, the key pressed and released, the modifiers released
    // in the opposite order: as fingers do.
    void chord(const std::vector<unsigned long>& modifiers, unsigned long keysym);
    void tap(unsigned long keysym) { chord({}, keysym); }
    // Each character of text (digits, letters, ",", ".", "-"), a key of its own.
    void type(const std::string& text);

    void move_to(int x, int y);
    // A press and release of the button (1 left, 3 right) where the pointer is moved to.
    void click(int x, int y, unsigned button = 1);
    void double_click(int x, int y, unsigned button = 1);
    // The button pressed at from, the pointer moved in steps to to, released there.
    void drag(int from_x, int from_y, int to_x, int to_y, unsigned button = 1);

private:
    void key(unsigned long keysym, bool down);
    void sent();
    Display* display_ = nullptr;
};

// Another program's window: a plain top-level X window of a connection of its own, mapped on
// the display while the object lives.
class OtherClientWindow {
public:
    OtherClientWindow(const std::string& display, int x, int y, int width, int height);
    ~OtherClientWindow();
    OtherClientWindow(const OtherClientWindow&) = delete;
    OtherClientWindow& operator=(const OtherClientWindow&) = delete;

    bool ok() const { return window_ != 0; }
    Window id() const { return window_; }
    // Whether the window manager has shown it (mapped and viewable).
    bool shown() const;

private:
    Display* display_ = nullptr;
    Window window_ = 0;
};

// The window the window manager calls active (_NET_ACTIVE_WINDOW), 0 when none.
Window X_Active_Window(Display* d);

} // namespace kovtest
