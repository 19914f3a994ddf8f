// The screen's window on an X display with a window manager: the frame asked
// of the window manager before a window shows is the frame it then draws; a
// sheet of the canvas's whole height on a 1366 x 768 screen leaves the window
// with its frame inside the screen, its buttons in view, also when the window
// manager starts after the window showed; and the spinner's frames, put into
// the window from another thread, show the part of the canvas that the window
// shows. The program of a case runs on a virtual display of the test's own,
// started by the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/kovclock.h"
#include "platform/kovpalette.h"
#include "platform/kovscript.h"
#include "screen/gui/kovscreenframe.h"
#include "screen/gui/kovscreenwindow.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "screen/kovscreenimage.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

// Last: Xlib defines names (Bool, Status, None, ...) that Qt's headers use.
#include "test_support/x11/x11windows.h"

#include <X11/Xutil.h>

namespace {

bool has_display_tools(std::string* missing)
{
    for (const char* tool : {"Xvfb", "openbox"})
        if (kovtest::Find_On_Path(tool).empty()) {
            *missing = std::string(tool) + " missing (scripts/setup.sh installs it)";
            return false;
        }
    return true;
}

// A top-level window of 300 x 200 at (50, 60), not shown yet.
Window new_window(Display* d)
{
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 50, 60, 300, 200, 0, 0, 0);
    XSync(d, False);
    return w;
}

// The window's place on the root and that of the frame that holds it.
void geometry_on_root(Display* d, Window w, Window frame, QRect* inner, QRect* outer)
{
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(d, w, &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child);
    *inner = QRect(x, y, int(width), int(height));
    XGetGeometry(d, frame, &root, &x, &y, &width, &height, &border, &depth);
    *outer = QRect(x, y, int(width + 2 * border), int(height + 2 * border));
}

// The program's window on the display with the frame that holds it, once the
// window manager framed it (0 until then).
kovtest::XShownWindow framed(Display* d, Window id)
{
    for (int i = 0; i < 500; ++i) {
        for (const kovtest::XShownWindow& s : kovtest::X_Shown_Windows(d))
            if (s.id == id && s.frame != id) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return kovtest::XShownWindow();
}

// Runs f on a thread of its own, which opens its own connection to the
// display named (the connection of the window's thread is kept for the
// thread's life).
template <class F> void on_display(const std::string& name, F f)
{
    kovtest::ScopedEnv env("DISPLAY", name.c_str());
    std::thread t(f);
    t.join();
}

} // namespace

// The window manager says which frame it is going to draw before the window
// shows, and draws that one; without a window manager no frame is drawn. The
// frame of a shown window is read from the display as it is.
TEST(ScreenFrame, TheFrameAskedBeforeTheShowIsTheFrameDrawn)
{
    std::string missing;
    if (!has_display_tools(&missing)) GTEST_SKIP() << missing;
    kovtest::VirtualDisplay display("1366x768x24");
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    Display* d = display.x();

    const Window bare = new_window(d);
    int extents[4] = {-1, -1, -1, -1};
    int answer = -2;
    on_display(display.name(), [&] { answer = Kov_Screen_Frame_Extents(bare, 500, extents); });
    EXPECT_EQ(answer, 0) << "no window manager, no frame";
    XMapWindow(d, bare);
    XSync(d, False);
    int inner[4] = {}, outer[4] = {};
    on_display(display.name(), [&] { answer = Kov_Screen_Frame_Now(bare, inner, outer); });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(QRect(inner[0], inner[1], inner[2], inner[3]), QRect(50, 60, 300, 200));
    EXPECT_EQ(QRect(outer[0], outer[1], outer[2], outer[3]), QRect(50, 60, 300, 200));
    XDestroyWindow(d, bare);

    kovtest::WindowManager wm(display.name());
    ASSERT_TRUE(wm.running());
    const Window w = new_window(d);
    on_display(display.name(), [&] { answer = Kov_Screen_Frame_Extents(w, 5000, extents); });
    ASSERT_EQ(answer, 1);
    XMapWindow(d, w);
    XSync(d, False);
    const kovtest::XShownWindow shown = framed(d, w);
    ASSERT_NE(shown.frame, 0u) << "the window manager framed no window";
    QRect in, out;
    geometry_on_root(d, w, shown.frame, &in, &out);
    // left, right, top, bottom
    EXPECT_EQ(extents[0], in.left() - out.left());
    EXPECT_EQ(extents[1], out.right() - in.right());
    EXPECT_EQ(extents[2], in.top() - out.top());
    EXPECT_EQ(extents[3], out.bottom() - in.bottom());
    EXPECT_GT(extents[2], 0) << "a title bar";
    on_display(display.name(), [&] { answer = Kov_Screen_Frame_Now(w, inner, outer); });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(QRect(inner[0], inner[1], inner[2], inner[3]), in);
    EXPECT_EQ(QRect(outer[0], outer[1], outer[2], outer[3]), out);
}

namespace {

// What the program of a case saw of its window, as it prints it.
struct Seen {
    QRect frame, window, view, button;
    int pushed = -1;
};

void print_seen(const Seen& s)
{
    auto rect = [](const char* name, const QRect& r) {
        std::printf("screen-window %s %d %d %d %d\n", name, r.x(), r.y(), r.width(), r.height());
    };
    rect("frame", s.frame);
    rect("window", s.window);
    rect("view", s.view);
    rect("button", s.button);
    std::printf("screen-window pushed %d\n", s.pushed);
    std::fflush(stdout);
}

Seen read_seen(const std::string& out)
{
    Seen s;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::string tag, name;
        int x = 0, y = 0, w = 0, h = 0;
        if (!(l >> tag >> name) || tag != "screen-window") continue;
        if (name == "pushed") {
            l >> s.pushed;
            continue;
        }
        l >> x >> y >> w >> h;
        const QRect r(x, y, w, h);
        if (name == "frame") s.frame = r;
        if (name == "window") s.window = r;
        if (name == "view") s.view = r;
        if (name == "button") s.button = r;
    }
    return s;
}

// Draws rows of colours of their own from another thread and flushes them,
// as the wait box's spinner does while the window's thread is busy: the
// frame goes into the window at once. 1 when the window then shows each row
// of its part of the canvas in place (looked at for up to 2 s while the
// drawing thread still runs, as the spinner's does during its wait; the
// window's own thread paints nothing meanwhile).
int push_from_another_thread(Display* d, Window id, const QRect& view)
{
    std::atomic<bool> drawn{false}, looked{false};
    std::thread spinner([&] {
        Kov_Screen_Begin_Own_Drawing();
        for (int y = 0; y < NPIXEL_Y; ++y) {
            pxFgc(Nearest_RGB_Color(y & 0xFF, 255 - (y & 0xFF), (y >> 8) * 64));
            pxLine(0, y, NPIXEL_X - 1, y);
        }
        Kov_Screen_End_Own_Drawing();
        pxFlsh();
        drawn = true;
        while (!looked) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    while (!drawn) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const QImage canvas = Kov_Screen_Image();
    bool same = false;
    for (int attempt = 0; attempt < 40 && !same; ++attempt) {
        XImage* img = XGetImage(d, id, 0, 0, unsigned(view.width()), unsigned(view.height()), AllPlanes, ZPixmap);
        same = img != nullptr;
        for (int y = 0; same && y < view.height(); ++y)
            for (int x : {0, view.width() / 2, view.width() - 1})
                same =
                    same && (XGetPixel(img, x, y) & 0xFFFFFF) == (canvas.pixel(view.x() + x, view.y() + y) & 0xFFFFFFu);
        if (img) XDestroyImage(img);
        if (!same) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    looked = true;
    spinner.join();
    return same ? 1 : 0;
}

// Looks at the program's window every 100 ms: once the window manager has
// framed it with the frame it reports and the window has placed itself with
// that frame around it, what it shows is printed, the spinner's way is tried,
// the screen photographed and the sheet left as with Escape. With late, the
// window manager is started only once the window shows. Not a time the frame
// stood still: a window manager slowed by a loaded machine may leave the frame
// where it first drew it for longer than any such time before it moves it as
// the window asked.
class Watcher : public QObject {
public:
    Watcher(bool late, const std::string& picture) : late_(late), picture_(picture), x_(XOpenDisplay(nullptr))
    {
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start(100);
    }
    ~Watcher() override
    {
        if (x_) XCloseDisplay(x_);
    }

private:
    void done()
    {
        timer_.stop();
        Kov_Ui_Push_Key(KOV_KEY_ESCAPE);
    }
    void look()
    {
        KovScreenWindow* w = KovScreenWindow::instance();
        if (!x_) return done();
        // Never placed: what was seen last, for the test to name.
        if (Kov_Clock_Ms() > deadline_) {
            print_seen(seen_);
            return done();
        }
        if (!w->isVisible()) return;
        if (late_ && !wm_) {
            wm_ = std::make_unique<kovtest::WindowManager>(std::getenv("DISPLAY"));
            if (!wm_->running()) return done();
        }
        kovtest::XShownWindow me;
        for (const kovtest::XShownWindow& s : kovtest::X_Shown_Windows(x_))
            if (s.pid == ::getpid() && s.title == "KOV") me = s;
        QRect inner, outer;
        if (me.id && me.frame != me.id) geometry_on_root(x_, me.id, me.frame, &inner, &outer);
        seen_.frame = outer;
        seen_.window = inner;
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        const QMargins reported(me.reported[0], me.reported[2], me.reported[1], me.reported[3]);
        if (!outer.isValid() || !me.frame_reported || frame != reported || !w->placedWith(frame)) return;
        seen_.view = w->canvasView();
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (Kov_Ui_Sheet_Rect(1, &x1, &y1, &x2, &y2)) seen_.button = QRect(QPoint(x1, y1), QPoint(x2, y2));
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(picture_), "PNG");
        seen_.pushed = push_from_another_thread(x_, me.id, seen_.view);
        print_seen(seen_);
        done();
    }

    bool late_;
    std::string picture_;
    Display* x_;
    QTimer timer_;
    std::unique_ptr<kovtest::WindowManager> wm_;
    int64_t deadline_ = Kov_Clock_Ms() + 60000;
    Seen seen_;
};

} // namespace

// The program of a case: runs on the virtual display started by the test
// below, with the case named in its environment.
TEST(ScreenWindowOnADisplay, AFullHeightSheet)
{
    const char* mode = std::getenv("KOV_TEST_SCREEN_WINDOW");
    if (!mode || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on a virtual display, started by ScreenWindowOnADisplay.FitsA1366x768Screen";
    Kov_Screen_Window_Install();
    Kov_Set_Ui_Mode(-1);
    ASSERT_EQ(Kov_Ui_Mode(), KOV_UI_INTERACTIVE);
    Kov_Ui_Reset();
    Kov_Ui_Sheets_Reset();
    // The canvas's whole height, the buttons at its lower edge.
    Define_Prop_Sheet(100, 0, 923, NPIXEL_Y - 1, 1, 0, "Ganze H\x94he", 20, 1);
    Add_Single_Button_to_PS(823, NPIXEL_Y - 31, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Single_Button_to_PS(865, NPIXEL_Y - 31, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Windows_Break_Button(2);
    Activate_Prop_Sheet();
    Watcher watcher(std::string(mode) == "late",
                    kovtest::artefact_dir("screen_window") + "/openbox_1366x768_" + mode + ".png");
    Edit_Prop_Sheet();
    Undefine_Prop_Sheet();
}

// On a laptop's 1366 x 768 screen with a window manager, the screen's window
// with its title bar and frame lies within the screen and as high as the
// screen, shows the canvas 1:1 with a scroll bar for the rows it has no room
// for, and the lower edge of a sheet of the canvas's whole height with its
// buttons; also when the window manager starts after the window showed and
// frames it then. The spinner's frames land on the rows the window shows.
TEST(ScreenWindowOnADisplay, FitsA1366x768Screen)
{
    std::string missing;
    if (!has_display_tools(&missing)) GTEST_SKIP() << missing;
    for (const char* mode : {"early", "late"}) {
        SCOPED_TRACE(mode);
        kovtest::VirtualDisplay display("1366x768x24");
        ASSERT_NE(display.x(), nullptr) << "no virtual display";
        std::unique_ptr<kovtest::WindowManager> wm;
        if (std::string(mode) == "early") {
            wm = std::make_unique<kovtest::WindowManager>(display.name());
            ASSERT_TRUE(wm->running());
        }
        kovtest::ToolOptions o;
        o.unset = {"KOV_UI_MODE", "WAYLAND_DISPLAY"};
        o.set = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.name(), std::string("KOV_TEST_SCREEN_WINDOW=") + mode,
                 "ASAN_OPTIONS=detect_leaks=0"};
        o.timeout_ms = 120000;
        const kovtest::ToolRun r = kovtest::Run_Own_Test("ScreenWindowOnADisplay.AFullHeightSheet", o);
        ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
        const Seen s = read_seen(r.out);
        ASSERT_TRUE(s.frame.isValid()) << r.out << r.err;
        EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(s.frame)) << r.out << r.err;
        EXPECT_EQ(s.frame.top(), 0);
        EXPECT_EQ(s.frame.height(), 768);
        EXPECT_TRUE(s.frame.contains(s.window));
        EXPECT_GT(s.window.top(), s.frame.top()) << "a title bar";
        // 1:1: as many canvas rows as the window is high, all its columns.
        EXPECT_EQ(s.view.height(), s.window.height());
        EXPECT_EQ(s.view.width(), 1024);
        EXPECT_GT(s.window.width(), 1024) << "a scroll bar";
        EXPECT_EQ(s.view.bottom(), 767) << "the sheet's lower edge";
        EXPECT_TRUE(s.view.contains(s.button));
        EXPECT_EQ(s.pushed, 1);
    }
}
