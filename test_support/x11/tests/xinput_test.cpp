// The X input driver of the tests checked on a virtual display of its own: what it sends
// arrives at a window of the test's own as sent (each modifier's press and release around
// the key, a wheel's turn as the buttons 4 and 5), and each of its checks speaks where the
// server did not take an input (a key the layout lacks, a keyboard or pointer another client
// holds frozen, a modifier that cannot be pressed) and a drag reports the action its target
// answered. A driver whose checks stay silent would let every window test pass on input that
// never came.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "test_support/runtool.h"
#include "test_support/x11/x11windows.h"
#include "test_support/x11/xinput.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

namespace {

using kovtest::OtherClientWindow;
using kovtest::VirtualDisplay;
using kovtest::XInput;

bool Has_Xvfb() { return !kovtest::Find_On_Path("Xvfb").empty(); }

// Waits until done() holds, at most a generous time for a loaded machine; whether it held.
bool Wait_For(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A plain window of the test's own at the top left of the screen that holds the keyboard's
// focus and writes down every key and button that reaches it: "press a +Shift", "release
// Shift_L", "button 4 press".
class Recorder {
public:
    explicit Recorder(Display* d) : d_(d)
    {
        w_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 300, 300, 0, 0, 0);
        XSelectInput(d, w_, KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
        XMapWindow(d, w_);
        XEvent e{};
        do XWindowEvent(d, w_, StructureNotifyMask, &e);
        while (e.type != MapNotify);
        XSetInputFocus(d, w_, RevertToPointerRoot, CurrentTime);
        XSync(d, False);
    }
    ~Recorder() { XDestroyWindow(d_, w_); }

    // What has arrived since the last call.
    std::vector<std::string> take()
    {
        XSync(d_, False);
        std::vector<std::string> seen;
        while (XPending(d_)) {
            XEvent e{};
            XNextEvent(d_, &e);
            if (e.type == KeyPress || e.type == KeyRelease) {
                const KeySym sym = XkbKeycodeToKeysym(d_, KeyCode(e.xkey.keycode), 0, 0);
                const char* name = XKeysymToString(sym);
                std::string line = std::string(e.type == KeyPress ? "press " : "release ") + (name ? name : "?");
                if (e.xkey.state & ShiftMask) line += " +Shift";
                if (e.xkey.state & ControlMask) line += " +Control";
                seen.push_back(line);
            } else if (e.type == ButtonPress || e.type == ButtonRelease) {
                seen.push_back("button " + std::to_string(e.xbutton.button) +
                               (e.type == ButtonPress ? " press" : " release"));
            }
        }
        return seen;
    }

private:
    Display* d_;
    Window w_ = 0;
};

// The failures a call of the driver adds to the running test, caught instead of failing it.
struct Said {
    bool returned = true;
    std::vector<std::string> failures;
};

Said What_The_Driver_Says(const std::function<bool()>& call)
{
    Said said;
    testing::TestPartResultArray results;
    {
        testing::ScopedFakeTestPartResultReporter catching(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        said.returned = call();
    }
    // Each message without the "Failed" line that ADD_FAILURE puts first.
    for (int i = 0; i < results.size(); ++i) {
        std::string message = results.GetTestPartResult(i).message();
        if (message.rfind("Failed\n", 0) == 0) message.erase(0, 7);
        said.failures.push_back(message);
    }
    return said;
}

// A key symbol no keyboard layout of the virtual display has.
const unsigned long ABSENT_KEY = XK_Thai_kokai;

} // namespace

TEST(XInputSelfTest, KeysModifiersClicksAndTheWheelArriveAsSentAndAreReportedDone)
{
    if (!Has_Xvfb()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    VirtualDisplay display("640x480x24");
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    Recorder recorder(display.x());
    XInput x(display.name());
    ASSERT_TRUE(x.ok()) << "no XTest on " << display.name();

    // Each step's return and the failures it added: a step done says so and adds none.
    const struct {
        const char* what;
        std::function<bool()> call;
        std::vector<std::string> arrived;
    } cases[] = {
        {"a key", [&] { return x.tap(XK_a); }, {"press a", "release a"}},
        {"a chord of two modifiers",
         [&] {
             return x.chord({XK_Shift_L, XK_Control_L}, XK_a);
         },
         {"press Shift_L", "press Control_L +Shift", "press a +Shift +Control", "release a +Shift +Control",
          "release Control_L +Shift +Control", "release Shift_L +Shift"}},
        {"a typed capital",
         [&] { return x.type("A"); },
         {"press Shift_L", "press a +Shift", "release a +Shift", "release Shift_L +Shift"}},
        {"a left click", [&] { return x.click(50, 60); }, {"button 1 press", "button 1 release"}},
        {"a right click", [&] { return x.click(50, 60, 3); }, {"button 3 press", "button 3 release"}},
        {"the wheel turned up", [&] { return x.click(50, 60, 4); }, {"button 4 press", "button 4 release"}},
        {"the wheel turned down", [&] { return x.click(50, 60, 5); }, {"button 5 press", "button 5 release"}},
    };
    for (const auto& c : cases) {
        const Said said = What_The_Driver_Says(c.call);
        EXPECT_TRUE(said.returned) << c.what;
        EXPECT_EQ(said.failures, std::vector<std::string>{}) << c.what;
        EXPECT_EQ(recorder.take(), c.arrived) << c.what;
    }
}

TEST(XInputSelfTest, AKeyOrButtonTheServerDidNotTakeIsNamedAndTheCallFails)
{
    if (!Has_Xvfb()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    VirtualDisplay display("640x480x24");
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    Recorder recorder(display.x());
    XInput x(display.name());
    ASSERT_TRUE(x.ok()) << "no XTest on " << display.name();
    ASSERT_FALSE(x.has_key(ABSENT_KEY));
    // Another client that holds the keyboard or the pointer frozen (a synchronous grab): the
    // server keeps what comes meanwhile in its queue and takes it only once the grab ends.
    Display* other = XOpenDisplay(display.name().c_str());
    ASSERT_NE(other, nullptr);
    const Window root = DefaultRootWindow(other);
    const auto freeze_keyboard = [&] {
        XGrabKeyboard(other, root, False, GrabModeAsync, GrabModeSync, CurrentTime);
        XSync(other, False);
    };
    const auto freeze_pointer = [&] {
        XGrabPointer(other, root, False, ButtonPressMask, GrabModeSync, GrabModeAsync, 0, 0, CurrentTime);
        XSync(other, False);
    };
    // The keyboard's bounce keys, as a user who trembles sets them: a press of a key soon after
    // its release is dropped by the server. A modifier pressed and released just before a
    // chord then does not arrive in it; the chord's other modifier and its key do, and the
    // chord fails all the same.
    const auto bounce_keys = [&](bool on) {
        XkbDescPtr keyboard = XkbAllocKeyboard();
        keyboard->device_spec = XkbUseCoreKbd;
        XkbGetControls(other, XkbAllControlsMask, keyboard);
        keyboard->ctrls->debounce_delay = 5000;
        if (on)
            keyboard->ctrls->enabled_ctrls |= XkbBounceKeysMask;
        else
            keyboard->ctrls->enabled_ctrls &= ~XkbBounceKeysMask;
        XkbSetControls(other, XkbBounceKeysMask | XkbControlsEnabledMask, keyboard);
        XkbFreeKeyboard(keyboard, XkbAllComponentsMask, True);
        XSync(other, False);
    };
    const auto shift_just_released = [&] {
        bounce_keys(true);
        EXPECT_TRUE(x.tap(XK_Shift_L));
    };
    const auto thaw = [&] {
        XUngrabKeyboard(other, CurrentTime);
        XUngrabPointer(other, CurrentTime);
        bounce_keys(false);
    };

    const struct {
        const char* what;
        std::function<void()> before;
        std::function<bool()> call;
        std::vector<std::string> said;
        // What reached the window once nothing holds the server any more.
        std::vector<std::string> arrived;
    } cases[] = {
        {"a key the layout lacks",
         [] {},
         [&] { return x.press(ABSENT_KEY); },
         {"the display's keyboard has no key for Thai_kokai"},
         {}},
        {"a key the server holds back",
         freeze_keyboard,
         [&] { return x.tap(XK_a); },
         {"the server did not take the press of a"},
         {"press a", "release a"}},
        // The first modifier fails, the second and the key arrive: the chord still failed.
        {"a modifier that cannot be pressed",
         [] {},
         [&] {
             return x.chord({ABSENT_KEY, XK_Shift_L}, XK_b);
         },
         {"the display's keyboard has no key for Thai_kokai", "the display's keyboard has no key for Thai_kokai"},
         {"press Shift_L", "press b +Shift", "release b +Shift", "release Shift_L +Shift"}},
        {"a modifier the server drops",
         shift_just_released,
         [&] {
             return x.chord({XK_Shift_L, XK_Control_L}, XK_b);
         },
         {"the server did not take the press of Shift_L"},
         {"press Shift_L", "release Shift_L +Shift", "press Control_L", "press b +Control", "release b +Control",
          "release Control_L +Control"}},
        {"a turn of the wheel the server holds back",
         freeze_pointer,
         [&] { return x.click(50, 60, 4); },
         {"the server did not take the press of button 4"},
         {"button 4 press", "button 4 release"}},
    };
    for (const auto& c : cases) {
        c.before();
        const Said said = What_The_Driver_Says(c.call);
        thaw();
        EXPECT_FALSE(said.returned) << c.what;
        EXPECT_EQ(said.failures, c.said) << c.what;
        EXPECT_EQ(recorder.take(), c.arrived) << c.what;
    }
    XCloseDisplay(other);
}

namespace {

// A window that takes drops (XdndAware, version 5) and answers every position of a drag with
// the action it is made with, or refuses the drag without one; it ends a drop as done.
class DropTarget {
public:
    DropTarget(Display* d, int x, int y, const char* action) : d_(d), action_(action ? atom(action) : 0)
    {
        w_ = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, 300, 300, 0, 0, 0);
        const long version = 5;
        XChangeProperty(d, w_, atom("XdndAware"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&version), 1);
        XSelectInput(d, w_, StructureNotifyMask);
        XMapWindow(d, w_);
        XEvent e{};
        do XWindowEvent(d, w_, StructureNotifyMask, &e);
        while (e.type != MapNotify);
    }
    ~DropTarget() { XDestroyWindow(d_, w_); }

    // Answers what the drag's source has sent so far.
    void answer()
    {
        while (XPending(d_)) {
            XEvent e{};
            XNextEvent(d_, &e);
            if (e.type != ClientMessage) continue;
            const Window source = Window(e.xclient.data.l[0]);
            if (e.xclient.message_type == atom("XdndPosition")) {
                send(source, "XdndStatus", action_ ? 1 : 0, long(action_));
            } else if (e.xclient.message_type == atom("XdndDrop")) {
                dropped = true;
                send(source, "XdndFinished", 1, long(action_));
            } else if (e.xclient.message_type == atom("XdndLeave")) {
                left = true;
            }
        }
    }

    bool dropped = false;
    bool left = false;

private:
    Atom atom(const char* name) const { return XInternAtom(d_, name, False); }
    // XdndStatus puts the action in its fifth field, XdndFinished in its third.
    void send(Window to, const char* message, long flag, long action)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.display = d_;
        e.xclient.window = to;
        e.xclient.message_type = atom(message);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(w_);
        e.xclient.data.l[1] = flag;
        if (std::string(message) == "XdndStatus")
            e.xclient.data.l[4] = action;
        else
            e.xclient.data.l[2] = action;
        XSendEvent(d_, to, False, NoEventMask, &e);
        XFlush(d_);
    }

    Display* d_;
    Atom action_;
    Window w_ = 0;
};

} // namespace

TEST(XInputSelfTest, ADragFromAnotherClientReportsTheActionItsTargetAnswered)
{
    if (!Has_Xvfb()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    VirtualDisplay display("640x480x24");
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    XInput x(display.name());
    ASSERT_TRUE(x.ok()) << "no XTest on " << display.name();

    // The source offers a move; the target's answer decides what the source would do with its
    // text: remove it after a move or a link, keep it after a copy or a refusal.
    const struct {
        const char* action;
        bool moved_or_linked;
    } cases[] = {{"XdndActionCopy", false}, {"XdndActionMove", true}, {"XdndActionLink", true}, {nullptr, false}};
    for (const auto& c : cases) {
        const std::string what = c.action ? c.action : "refused";
        OtherClientWindow source(display.name(), 0, 0, 200, 200);
        ASSERT_TRUE(Wait_For([&] { return source.shown(); })) << what;
        DropTarget target(display.x(), 300, 0, c.action);
        source.offer_for_drag("12,5");

        int step = 0;
        const auto between = [&] {
            const int moves = step++;
            EXPECT_TRUE(Wait_For([&] {
                target.answer();
                const OtherClientWindow::Drag& d = source.pump();
                return d.pressed && d.moves >= moves && d.answers == d.positions;
            })) << what
                << ": step " << moves;
        };
        x.drag(XInput::steps({100, 100}, {450, 150}, 8), between);
        const bool ended = Wait_For([&] {
            target.answer();
            const OtherClientWindow::Drag& d = source.pump();
            return c.action ? d.finished : target.left;
        });
        EXPECT_TRUE(ended) << what;
        const OtherClientWindow::Drag d = source.pump();
        EXPECT_NE(d.target, 0u) << what;
        EXPECT_EQ(d.taken, c.action != nullptr) << what;
        EXPECT_EQ(d.dropped, c.action != nullptr) << what;
        EXPECT_EQ(target.dropped, c.action != nullptr) << what;
        EXPECT_EQ(d.action, c.action ? c.action : "") << what;
        EXPECT_EQ(d.finished_action, c.action ? c.action : "") << what;
        EXPECT_EQ(d.moved_or_linked, c.moved_or_linked) << what;
    }
}
