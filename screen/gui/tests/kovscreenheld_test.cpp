// What the window system sent while the screen's window let time pass
// without the user's input is not lost to the waits that follow.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/kovscript.h"
#include "screen/gui/kovscreenwindow.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "test_support/runtool.h"
#include "test_support/xvfb.h"

// Last: Xlib defines names (Bool, CursorShape, ...) that Qt's headers use.
#include "test_support/x11/x11windows.h"

// A close of the window that the window system sent while the window's
// thread ran its events without the user's input (as it does while the
// window is being shown, and in a pause) ends the next wait at once, also a wait that only a wake ends: Qt
// hands such held input on only with the X server's next event, which might
// never come. Runs on the virtual display of the test below.
TEST(ScreenWindowHeldInput, OnADisplayACloseThatCameWhileInputWasHeldEndsTheNextWait)
{
    if (!std::getenv("KOV_TEST_HELD_CLOSE") || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on a virtual display, started by "
                        "ScreenWindowOnADisplay.ACloseThatCameWhileInputWasHeldEndsTheNextWait";
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    Kov_Screen_Window_Install();
    Kov_Ui_Reset();
    Kov_Ui_Sheets_Reset();
    Kov_Set_Ui_Mode(KOV_UI_INTERACTIVE);
    Define_Prop_Sheet(100, 100, 400, 300, 1, 0, "Warten", 20, 1);
    Add_Single_Button_to_PS(300, 260, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Windows_Break_Button(2);
    Define_Call_Allways_Function([] {});
    Activate_Call_Allways_Function(1);
    Set_Call_Allways_Period(0);
    Activate_Prop_Sheet();
    Kov_Screen_Show(1);
    KovScreenWindow* w = KovScreenWindow::instance();
    ASSERT_TRUE(w->isVisible());
    // The sheet drawn and painted, as a user sees it before closing it.
    KovMessage m;
    InitKOVMessage(&m);
    const int settle_ms = 300;
    std::memcpy(m.bytes + KOV_MESSAGE_TIMEOUT, &settle_ms, sizeof settle_ms);
    ASSERT_EQ(GetKOVMessage(KOV_MSG_SHEET_WAIT | KOV_MSG_TIMEOUT, &m), KOV_MSG_TIMED_OUT);
    kovtest::X_Ask_To_Close(x, Window(w->winId()));
    XSync(x, False);
    // Qt holds the user's input back while the events are run without it,
    // as the window does while it waits to be shown and in a pause.
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(Kov_Ui_Pending(), 0) << "the close came before the pause";
    // Should the close stay held, the test still ends.
    std::atomic<bool> ended{false};
    std::thread stop([&ended] {
        for (int i = 0; i < 500 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!ended) Kov_Ui_Push_Key(KOV_KEY_ESCAPE);
    });
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(Edit_Prop_Sheet(), 2);
    const qint64 took = t.elapsed();
    ended = true;
    stop.join();
    EXPECT_LT(took, 2000);
    EXPECT_TRUE(Kov_Ui_Last_Key_Was_Close());
    Undefine_Prop_Sheet();
    Kov_Ui_Sheets_Reset();
    Kov_Set_Ui_Mode(-1);
    XCloseDisplay(x);
}

TEST(ScreenWindowOnADisplay, ACloseThatCameWhileInputWasHeldEndsTheNextWait)
{
    kovtest::Expect_Own_Test_Passes_On_A_Display(
        "ScreenWindowHeldInput.OnADisplayACloseThatCameWhileInputWasHeldEndsTheNextWait", "KOV_TEST_HELD_CLOSE");
}
