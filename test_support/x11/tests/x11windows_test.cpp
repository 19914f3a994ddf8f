// The windows on an X display as tests see them: a window that another program
// makes and closes during the walk is absent (never the end of the test
// process), a steady one is found every time with its title and process, and
// a window manager's frame is seen through to its program's window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "test_support/runtool.h"
#include "test_support/x11/x11windows.h"

#include <X11/Xatom.h>

namespace {

using kovtest::VirtualDisplay;
using kovtest::X_Shown_Windows;
using kovtest::XShownWindow;

// A top-level window with a UTF-8 title and a process number, mapped.
Window Make_Window(Display* d, Window parent, const std::string& title, long pid)
{
    const Window w = XCreateSimpleWindow(d, parent, 10, 10, 120, 80, 0, 0, 0);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XMapWindow(d, w);
    return w;
}

bool Has_Display_Tools() { return !kovtest::Find_On_Path("Xvfb").empty(); }

} // namespace

TEST(XWindows, AWindowThatVanishesDuringTheWalkIsAbsent)
{
    if (!Has_Display_Tools()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    VirtualDisplay display("640x480x24");
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    Display* d = display.x();
    const Window kept = Make_Window(d, DefaultRootWindow(d), "Position 12 – Versatz", 4242);
    XSync(d, False);

    // Another program makes and closes windows as fast as the server takes them.
    std::atomic<bool> stop{false};
    std::atomic<int> made{0};
    std::thread churn([&] {
        Display* c = XOpenDisplay(display.name().c_str());
        if (!c) return;
        while (!stop) {
            std::vector<Window> ws;
            for (int i = 0; i < 8; ++i) ws.push_back(Make_Window(c, DefaultRootWindow(c), "Flüchtig", 7));
            XSync(c, False);
            for (Window w : ws) XDestroyWindow(c, w);
            XSync(c, False);
            made += 8;
        }
        XCloseDisplay(c);
    });
    int found_whole = 0;
    const int walks = 400;
    for (int i = 0; i < walks; ++i) {
        for (const XShownWindow& s : X_Shown_Windows(d)) {
            if (s.id == kept) {
                found_whole += s.title == "Position 12 – Versatz" && s.pid == 4242 && !s.dialog && s.frame == kept;
            } else {
                // Closing a window that is gone by now is passed over too.
                kovtest::X_Ask_To_Close(d, s.id);
            }
        }
    }
    stop = true;
    churn.join();
    EXPECT_GT(made.load(), 0);
    EXPECT_EQ(found_whole, walks);
}

TEST(XWindows, AFrameIsSeenThroughToItsProgramsWindow)
{
    if (!Has_Display_Tools()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    VirtualDisplay display("640x480x24");
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    Display* d = display.x();
    // A window manager's frame holds the program's window, which it marks with WM_STATE.
    const Window frame = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 150, 0, 0, 0);
    const Window inner = XCreateSimpleWindow(d, frame, 0, 20, 200, 130, 0, 0, 0);
    const Window client = Make_Window(d, inner, "Im Rahmen", 99);
    const long state[2] = {1, 0};
    const Atom wm_state = XInternAtom(d, "WM_STATE", False);
    XChangeProperty(d, client, wm_state, wm_state, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(state),
                    2);
    XMapWindow(d, inner);
    XMapWindow(d, frame);
    XSync(d, False);

    const std::vector<XShownWindow> shown = X_Shown_Windows(d);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, client);
    EXPECT_EQ(shown[0].frame, frame);
    EXPECT_EQ(shown[0].title, "Im Rahmen");
    EXPECT_EQ(shown[0].pid, 99);
}

// The window manager that tests start on their display frames a window as on
// a desktop (a frame below the root, the window inside it, a title bar above
// it), says which frame it drew, and leaves the display when it ends.
TEST(XWindows, AWindowManagerFramesTheWindowsWhileItRuns)
{
    if (!Has_Display_Tools()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    if (kovtest::Find_On_Path("openbox").empty()) GTEST_SKIP() << "openbox missing (scripts/setup.sh installs it)";
    VirtualDisplay display("640x480x24");
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    Display* d = display.x();
    const Window shown_before = Make_Window(d, DefaultRootWindow(d), "Vorher", 5);
    XSync(d, False);
    {
        kovtest::WindowManager wm(display.name());
        ASSERT_TRUE(wm.running());
        const Window client = Make_Window(d, DefaultRootWindow(d), "Gerahmt", 6);
        XSync(d, False);
        // Each window, the one shown before it started too, gets its frame
        // (the window manager may show windows of its own besides).
        std::vector<XShownWindow> shown;
        for (int i = 0; i < 500; ++i) {
            shown.clear();
            for (const XShownWindow& s : X_Shown_Windows(d))
                if ((s.id == client || s.id == shown_before) && s.frame != s.id && s.frame_reported) shown.push_back(s);
            if (shown.size() == 2) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(shown.size(), 2u);
        for (const XShownWindow& s : shown) {
            Window root = 0;
            int x = 0, y = 0, fx = 0, fy = 0;
            unsigned w = 0, h = 0, fw = 0, fh = 0, border = 0, depth = 0;
            Window child = 0;
            XGetGeometry(d, s.frame, &root, &fx, &fy, &fw, &fh, &border, &depth);
            XGetGeometry(d, s.id, &root, &x, &y, &w, &h, &border, &depth);
            XTranslateCoordinates(d, s.id, root, 0, 0, &x, &y, &child);
            EXPECT_GT(y, fy) << s.title << ": a title bar above the window";
            EXPECT_GT(fh, h) << s.title;
            // left, right, top, bottom as the frame stands
            EXPECT_EQ(s.reported[0], x - fx) << s.title;
            EXPECT_EQ(s.reported[1], fx + int(fw) - x - int(w)) << s.title;
            EXPECT_EQ(s.reported[2], y - fy) << s.title;
            EXPECT_EQ(s.reported[3], fy + int(fh) - y - int(h)) << s.title;
        }
    }
    // Ended, the window manager gives the windows back to the root.
    std::vector<XShownWindow> shown;
    for (int i = 0; i < 500; ++i) {
        shown = X_Shown_Windows(d);
        if (shown.size() == 2 && shown[0].frame == shown[0].id && shown[1].frame == shown[1].id) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(shown.size(), 2u);
    for (const XShownWindow& s : shown) EXPECT_EQ(s.frame, s.id) << s.title;
}
