// The windows a user sees on an X display, found from a test or a benchmark
// while other programs make and close theirs, and a virtual display of the
// test's own, with a window manager where the test wants one.
//
// A window can vanish between the listing of the display's windows and the
// questions about it. Xlib's default handler of the error that then comes
// (BadWindow) ends the whole process; here such a window counts as absent.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "test_support/kovtestutil.h"
#include "test_support/xvfb.h"

// Last: Xlib defines names (Bool, Status, None, ...) that Qt's headers use;
// include this header after Qt's.
#include <X11/Xlib.h>

namespace kovtest {

// While it lives, an X error on any display (a window or property that is
// gone) is counted instead of ending the process; at its end the requests sent
// so far are answered and the handler before it is restored. Made and ended on
// one thread; not nested across threads.
class XErrorsCounted {
public:
    explicit XErrorsCounted(Display* d);
    ~XErrorsCounted();
    XErrorsCounted(const XErrorsCounted&) = delete;
    XErrorsCounted& operator=(const XErrorsCounted&) = delete;

    // The errors counted since this object was made.
    unsigned long errors() const;

private:
    Display* display_;
    int (*before_)(Display*, XErrorEvent*);
    unsigned long start_;
};

struct XShownWindow {
    Window id = 0;       // the program's own top-level window
    Window frame = 0;    // the child of the root that holds it (the window manager's frame, or id itself)
    std::string title;   // _NET_WM_NAME, UTF-8
    bool dialog = false; // _NET_WM_WINDOW_TYPE names a dialog
    pid_t pid = 0;       // _NET_WM_PID, 0 when not set
    // The frame the window manager says it drew around the window
    // (_NET_FRAME_EXTENTS): the left, right, top and bottom widths, when it
    // says one.
    bool frame_reported = false;
    int reported[4] = {0, 0, 0, 0};
};

// The viewable top-level windows on the display, bottom of the stack first.
// With a window manager each frame's client window is the one reported. A
// window that vanishes while it is asked about is left out; never fails.
std::vector<XShownWindow> X_Shown_Windows(Display* d);

// A window's place on the root window, its border included.
struct XPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const XPlace& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// The window's place; false when it is gone.
bool X_Place_Of(Display* d, Window w, XPlace* p);

// Whether the window manager has framed the shown window with the frame it
// says it drew: the frame holds the window with the reported widths (left,
// right, top, bottom), the framing done, not half made. *frame and *client
// receive the places of frame and window.
bool X_Framed_As_Reported(Display* d, const XShownWindow& s, XPlace* frame, XPlace* client);

// Asks the window to close, as its close box does (WM_DELETE_WINDOW); a window
// that is gone by then is passed over.
void X_Ask_To_Close(Display* d, Window w);

// A virtual X display of the test's own (Xvfb), connected; ended with the
// object. name() is empty and x() null when it could not be started.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen = "1280x1024x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return server_.name(); }
    Display* x() const { return display_; }

private:
    Xvfb server_;
    Display* display_ = nullptr;
};

// A window manager (openbox, which scripts/setup.sh installs) on the X
// display of that name while the object lives, with the system's settings,
// not the user's, and its log in a folder of its own. running() is false when
// openbox is missing or did not take the display within 30 s.
class WindowManager {
public:
    explicit WindowManager(const std::string& display);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool running() const { return running_; }

private:
    TempDir home_;
    pid_t pid_ = -1;
    bool running_ = false;
};

} // namespace kovtest
