// Keys and clicks sent as a user's keyboard and mouse send them: through the X
// server of a display (the XTest extension), so that the program under test
// reads them from the window system as it reads a person's, each modifier with
// its own press and release, a shortcut by the route the window system gives
// it, a click where the pointer stands. And a second X client with a window of
// its own, which takes the activation as another program's window does and
// from which a text is dragged as from another program (the XDND protocol).
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Last: Xlib defines names (Bool, Status, None, ...) that Qt's headers use;
// include this header after Qt's.
#include <X11/Xlib.h>

namespace kovtest {

// A connection of its own to the display of that name ("" the one DISPLAY names) that sends
// keys and pointer input through the server. ok() is false without the display or without
// XTest on it. Each call is sent and the server has taken it when the call returns; the
// program under test reads it from its own connection afterwards. A key call says whether the
// server took every key of it (the key down after its press, up after its release): a key the
// display's keyboard has no key for, or one the server did not take, fails the running test
// with the key's name, and the call returns false.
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
    bool press(unsigned long keysym);
    bool release(unsigned long keysym);
    // The modifiers pressed one by one, the key pressed and released, the modifiers released
    // in the opposite order: as fingers do.
    bool chord(const std::vector<unsigned long>& modifiers, unsigned long keysym);
    bool tap(unsigned long keysym) { return chord({}, keysym); }
    // Each character of text (printable ASCII), typed with the key that has it in the display's
    // keyboard layout, at its level there: Shift, AltGr or both held for it as a person holds
    // them ("12,5" under a German layout, "A" with Shift, "@" with AltGr there).
    bool type(const std::string& text);

    struct At {
        int x = 0, y = 0;
    };
    void move_to(int x, int y);
    // A press and release of the button (1 left, 3 right, 4 and 5 a turn of the wheel up and
    // down) where the pointer is moved to. Says, as a key call does, whether the server took both
    // (the button down after its press, up after its release; a window manager's click that it
    // holds a moment before passing it on is waited for): a button it did not take fails the
    // running test, naming the button, and the call returns false.
    bool click(int x, int y, unsigned button = 1);
    bool double_click(int x, int y, unsigned button = 1);
    // The button pressed at the path's first point, the pointer moved to each further point in
    // turn and the button released at the last. After the press and after each move, between()
    // runs: a drag runs a loop of its own in the program that takes it, so the caller waits there
    // for what the program has made of the step, never for a time.
    void drag(const std::vector<At>& path, const std::function<void()>& between, unsigned button = 1);
    // The points from from to to in steps even steps, to included, from not.
    static std::vector<At> steps(At from, At to, int steps);

private:
    bool key(unsigned long keysym, bool down);
    bool button(unsigned button, bool down);
    void sent();
    Display* display_ = nullptr;
};

// Another program's window: a plain top-level X window of a connection of its own, mapped on
// the display while the object lives.
//
// It can offer a text to drag as another program does (the XDND protocol, version 5): a press
// of the left button in it and a move of more than a few pixels start the drag; the window under
// the pointer that says it takes drops (XdndAware) is told of the drag's entry and every move,
// and the release drops there when that window's last answer took the drag (else the drag
// leaves it). The dragged text is given to the window that asks for it. Once a text is offered,
// the window's side runs on a thread of its own, as another program's runs beside the program
// under test (which waits for the text inside its handling of the drop); pump() hands the
// drag's state so far to the caller.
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

    // What a drag from this window has come to so far.
    struct Drag {
        int moves = 0;         // pointer moves seen while the button is held
        Window target = 0;     // the window the drag is over that takes drops, 0 none
        int positions = 0;     // the moves over the target told to it (XdndPosition)
        int answers = 0;       // the target's answers to them (XdndStatus)
        bool taken = false;    // the target's last answer takes the drag
        bool dropped = false;  // released over a target that took it: the drop is sent
        bool finished = false; // the target says it has done with the drop (XdndFinished)
        bool accepted = false; // ... and took it
        bool pressed = false;  // the left button's press in the window has come
        // The action of the target's last answer that took the drag ("XdndActionCopy", ...; ""
        // none), and whether any answer took it to be moved or linked: a source that believes
        // such an answer removes what it offered after the drop (Qt's QDrag::exec returns that
        // last action).
        std::string action;
        bool moved_or_linked = false;
        std::string finished_action; // the action the target says it performed at the end
        int texts_given = 0;         // how often the target asked for the dragged text and got it
    };
    // From now on a drag from the window carries text (UTF-8), offered to be copied, moved or
    // linked, with a move proposed, as a program that lets the text be moved offers it.
    void offer_for_drag(const std::string& text);
    // Whether the server shows this window, and no other, at that point of the screen: a press
    // there reaches it.
    bool at(int root_x, int root_y) const;
    // Handles every event the server has for the window so far; returns the drag's state.
    const Drag& pump();

private:
    void handle_pending();
    void on_motion(int root_x, int root_y, unsigned long time);
    void on_release(unsigned long time);
    void on_selection_request(const XEvent& e);
    Window drop_target_at(int root_x, int root_y) const;
    void send(Window to, const char* message, long l1, long l2, long l3, long l4);
    Display* display_ = nullptr;
    Window window_ = 0;
    std::string text_;
    bool pressed_ = false;
    bool dragging_ = false;
    int pressed_x_ = 0, pressed_y_ = 0;
    Drag drag_, seen_;
    // The connection is used by the serving thread and the caller's in turn.
    mutable std::mutex lock_;
    std::thread server_;
    std::atomic<bool> stop_{false};
};

// Whether the server shows window (a top-level window of any client) at that point of the screen,
// over every other: a press there reaches it.
bool X_Window_At(Display* d, Window window, int root_x, int root_y);

// The window the window manager calls active (_NET_ACTIVE_WINDOW), 0 when none.
Window X_Active_Window(Display* d);

} // namespace kovtest
