// Raising another program's window by its title: nothing without a title or an
// X11 desktop, and on a virtual X display the window of that title, matched as
// the window markers name it, comes to the top of the stack.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <unistd.h>

#include <string>

#include "platform/gui/kovraise.h"
#include "test_support/runtool.h"

// Last: Xlib defines names (Bool, Status, None, ...) that Qt's headers use.
#include "test_support/x11/x11windows.h"

namespace {

// The viewable top-level window on top of the stack (no window manager runs on
// the virtual display, so the program's windows are children of the root).
unsigned long Top_Window()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 0;
    unsigned long top = 0;
    for (const kovtest::XShownWindow& w : kovtest::X_Shown_Windows(d)) top = w.id;
    XCloseDisplay(d);
    return top;
}

} // namespace

TEST(RaiseWindow, NothingWithoutATitleOrAnX11Desktop)
{
    EXPECT_EQ(Kov_Raise_Window_Titled(nullptr), 0);
    EXPECT_EQ(Kov_Raise_Window_Titled(""), 0);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        EXPECT_EQ(Kov_Raise_Window_Titled("Versatz"), 0);
    }
}

// Needs an X display: the next test starts it on a virtual display of its own.
TEST(RaiseWindow, TheTitledWindowComesToTheTop)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X display";
    QWidget wanted;
    wanted.setWindowTitle(QStringLiteral("Position 12/A Versatz"));
    wanted.setGeometry(10, 10, 300, 200);
    QWidget other;
    other.setWindowTitle(QStringLiteral("Andere Position"));
    other.setGeometry(50, 50, 300, 200);
    wanted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wanted));
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.raise();
    QApplication::processEvents();
    ASSERT_EQ(Top_Window(), other.winId());

    // A title is compared as its marker names it: '/' as '_', any case.
    EXPECT_EQ(Kov_Raise_Window_Titled("POSITION 12_A VERSATZ"), 1);
    EXPECT_EQ(Top_Window(), wanted.winId());
    EXPECT_EQ(Kov_Raise_Window_Titled("Position 13"), 0);
    EXPECT_EQ(Top_Window(), wanted.winId());
}

TEST(RaiseWindow, OnAVirtualDisplay)
{
    if (kovtest::Find_On_Path("Xvfb").empty()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    kovtest::ToolOptions o;
    o.set = {"ASAN_OPTIONS=detect_leaks=0"};
    kovtest::Expect_Test_Passes_On_Virtual_Display("RaiseWindow.TheTitledWindowComesToTheTop", o, "640x480x24");
}
