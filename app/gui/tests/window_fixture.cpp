// The one QApplication of the window tests, made before the first test (Qt
// chooses its platform then: "offscreen" unless QT_QPA_PLATFORM names one),
// and the start of every window test: the window library installed as the
// program's main installs it (the GUI part's message windows and screen, the
// annex pages' warning sheet, the message box through which the engine asks),
// and no quit left over from the test before.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "app/gui/mainwindowapi.h"
#include "test_support/eachtest.h"
#include "test_support/qtapp.h"
#include "test_support/runtool.h"
#include "window_fixture.h"

// Last: Xlib defines names (Bool, Status, None, ...) that Qt's headers use.
#include "test_support/x11/x11windows.h"

namespace {

[[maybe_unused]] const bool kApplication = kovtest::make_application_once<QApplication>("nelu52_tests", "offscreen");

// A test that ends the program (the exit dialog, "Beenden") asks the
// application to quit; Qt then ends every event loop started after it at once,
// so a later test's dialog would close before it showed. An application event
// loop run to its end spends that quit.
void spend_a_quit()
{
    if (!QCoreApplication::instance()) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

[[maybe_unused]] const bool kInstalled = kovtest::reset_before_each_test([] {
    Nelu52_Install_Window_Library();
    spend_a_quit();
});

} // namespace

namespace wintest {

bool Wait_Framed(QWidget* win, int ms)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    const Window id = Window(win->winId());
    QRect last_frame, last_window;
    int still = 0;
    const auto settled = [&] {
        kovtest::XPlace frame, client;
        bool framed = false;
        for (const kovtest::XShownWindow& s : kovtest::X_Shown_Windows(d))
            if (s.id == id) framed = kovtest::X_Framed_As_Reported(d, s, &frame, &client);
        const QTimer* watch = win->findChild<QTimer*>(QStringLiteral("frame_watch"));
        const QRect qt_frame = win->frameGeometry(), qt_window = win->geometry();
        bool done = framed && win->isVisible() && !(watch && watch->isActive()) && win->screen() &&
                    win->screen()->availableGeometry().contains(qt_frame);
        // Unscaled, Qt has the places X has; scaled, its places stand still.
        if (win->devicePixelRatioF() == 1.0)
            done = done && qt_frame == QRect(frame.x, frame.y, frame.width, frame.height) &&
                   qt_window == QRect(client.x, client.y, client.width, client.height);
        still = done && qt_frame == last_frame && qt_window == last_window ? still + 1 : 0;
        last_frame = qt_frame;
        last_window = qt_window;
        return still >= 3;
    };
    QElapsedTimer clock;
    clock.start();
    bool done = false;
    while (!(done = settled()) && clock.elapsed() < ms) QTest::qWait(50);
    XCloseDisplay(d);
    return done;
}

void Run_On_A_Laptop_Display(const std::string& filter, const std::string& switch_on, int timeout_ms,
                             const std::string& passed, const std::string& layout)
{
    for (const char* tool : {"Xvfb", "openbox"})
        ASSERT_FALSE(kovtest::Find_On_Path(tool).empty()) << tool << " missing (scripts/setup.sh installs it)";
    kovtest::VirtualDisplay display("1366x768x24");
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    if (!layout.empty()) {
        const std::string setxkbmap = kovtest::Find_On_Path("setxkbmap");
        ASSERT_FALSE(setxkbmap.empty()) << "setxkbmap missing (scripts/setup.sh installs it)";
        kovtest::ToolOptions k;
        k.timeout_ms = 60000;
        const kovtest::ToolRun set = kovtest::Run_Tool({setxkbmap, "-display", display.name(), layout}, k);
        ASSERT_EQ(set.exit_code, 0) << set.out << set.err;
    }
    const kovtest::WindowManager wm(display.name());
    ASSERT_TRUE(wm.running()) << "openbox does not manage the display";
    kovtest::ToolOptions o;
    // No input method of the machine's: Qt's own composes the dead keys, as on a desktop without one.
    o.unset = {"KOV_UI_MODE", "WAYLAND_DISPLAY", "QT_IM_MODULE", "XMODIFIERS"};
    o.set = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.name(), switch_on, "ASAN_OPTIONS=detect_leaks=0"};
    o.timeout_ms = timeout_ms;
    const kovtest::ToolRun r = kovtest::Run_Own_Test(filter, o);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(passed), std::string::npos) << r.out;
}

} // namespace wintest
