// A window manager started by a test on its virtual display, so that windows
// get frames and title bars as on a desktop, and ended with the test.
#include "test_support/x11/x11windows.h"

#include <sys/wait.h>

#include <chrono>
#include <thread>

#include <X11/Xatom.h>

namespace kovtest {

namespace {

// The window that the root names as its window manager's, when that window
// names itself (a name left by an ended window manager names a window gone).
bool Names_Its_Window_Manager(Display* d)
{
    XErrorsCounted guard(d);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    auto named = [d, check](Window w) {
        Atom type = None;
        int format = 0;
        unsigned long n = 0, left = 0;
        unsigned char* data = nullptr;
        Window found = 0;
        if (XGetWindowProperty(d, w, check, 0, 1, False, XA_WINDOW, &type, &format, &n, &left, &data) == Success &&
            data && format == 32 && n == 1)
            found = Window(*reinterpret_cast<unsigned long*>(data));
        if (data) XFree(data);
        return found;
    };
    const Window w = named(DefaultRootWindow(d));
    return w && named(w) == w;
}

// Maps a small window and waits up to a second for its frame; a window
// manager still starting may pass over the request, and the window then never
// shows: each try has a window of its own.
bool Frames_A_Window(Display* d, std::chrono::steady_clock::time_point until)
{
    bool framed = false;
    while (!framed && std::chrono::steady_clock::now() < until) {
        const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 40, 30, 0, 0, 0);
        XMapWindow(d, probe);
        XSync(d, False);
        const auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!framed && std::chrono::steady_clock::now() < next) {
            for (const XShownWindow& s : X_Shown_Windows(d)) framed = framed || (s.id == probe && s.frame != probe);
            if (!framed) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        XDestroyWindow(d, probe);
        XSync(d, False);
    }
    return framed;
}

} // namespace

WindowManager::WindowManager(const std::string& display) : home_("kovtest_wm_")
{
    if (display.empty() || home_.path().empty()) return;
    ToolOptions o;
    o.set = {"DISPLAY=" + display, "XDG_CONFIG_HOME=" + home_.path(), "XDG_CACHE_HOME=" + home_.path()};
    pid_ = Start_Tool({"openbox", "--sm-disable"}, o);
    Display* d = pid_ > 0 ? XOpenDisplay(display.c_str()) : nullptr;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (d && !running_ && std::chrono::steady_clock::now() < until) {
        // Ended at its start (another window manager holds the display).
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        running_ = Names_Its_Window_Manager(d);
        if (!running_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Named, it may still be starting and pass over what it is asked: it
    // runs once it has framed a window.
    if (running_) running_ = Frames_A_Window(d, until);
    if (d) XCloseDisplay(d);
}

WindowManager::~WindowManager() { End_Tool(pid_, 10000); }

} // namespace kovtest
