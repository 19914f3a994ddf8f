// Leaving the window: no signal of a field reaches the window while it is
// destroyed, in the test's own window and in the real program on a virtual
// display, for every position whose file holds a value the fields keep as
// stored (those made the fields emit their signals while they were hidden).
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QMainWindow>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "platform/kovscript.h"
#include "test_support/runtool.h"
#include "window_fixture.h"

// Last: the X11 headers define names (None, Bool, Status) that Qt uses.
#include "test_support/x11/x11windows.h"

namespace {

struct KeptCase {
    const char* what;
    const char* line3; // the example's dimensions line: b h_G l_eff h_D t_v1 t_v2 gamma
};

const KeptCase KEPT[] = {
    {"b 140.5", "140.5 200 2200 140 30 30 45"},        {"b 1e10", "1e10 200 2200 140 30 30 45"},
    {"h_G 200.5", "140 200.5 2200 140 30 30 45"},      {"t_v1 30.5", "140 200 2200 140 30.5 30 45"},
    {"gamma 45.125", "140 200 2200 140 30 30 45.125"}, {"gamma 89.999", "140 200 2200 140 30 30 89.999"},
    {"l_eff 2200.5", "140 200 2200.5 140 30 30 45"},
};

// The bundled example position with its dimensions line replaced, in dir.
void Write_Position(apptest::Workdir& dir, const char* line3)
{
    for (const char* f : {"VERSATZ_01.txt", "VERSATZ_01.nad"})
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
    std::string inp = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    const std::string old = "140 200 2200 140 30 30 45";
    inp.replace(inp.find(old), old.size(), line3);
    ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), inp));
}

// Asks every window shown on the display to close, as its close box does
// (no window manager runs there: the windows are children of the root).
// A window behind a modal message box ignores the request until the box is
// gone. Returns how many windows were asked.
int Close_Every_Window()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 0;
    int asked = 0;
    for (const kovtest::XShownWindow& w : kovtest::X_Shown_Windows(d)) {
        kovtest::X_Ask_To_Close(d, w.id);
        ++asked;
    }
    XCloseDisplay(d);
    return asked;
}

} // namespace

// In the test's window: each kept position opened, shown with a field in an
// edit, and destroyed (under UBSan a call into the half-destroyed window
// stops the test program).
TEST(Leaving, AWindowWithKeptValuesIsDestroyedWithoutCallsIntoIt)
{
    wintest::Ensure_App();
    for (const KeptCase& c : KEPT) {
        SCOPED_TRACE(c.what);
        apptest::Workdir dir;
        Write_Position(dir, c.line3);
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        nelu52_data.set_defaults();
        std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
        win->show();
        QApplication::setActiveWindow(win.get());
        QApplication::processEvents();
        for (QAbstractSpinBox* f : win->findChildren<QAbstractSpinBox*>()) f->setFocus();
        QApplication::processEvents();
        win.reset();
        EXPECT_EQ(nelu52_main_window, nullptr);
        QApplication::processEvents();
        Kov_Set_Ui_Mode(-1);
    }
}

// Needs an X display: the next test starts it on a virtual display of its own. Each kept
// position in the real program (started as the host starts it), its
// messages and its window closed by their close boxes: the program ends as
// after "Ende", with exit code 1 and no word of the sanitizers.
TEST(Leaving, TheProgramClosesEveryKeptPositionOnTheDisplay)
{
    // Only on the display the next test starts, never on a desktop's.
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("KOV_TEST_VIRTUAL_DISPLAY"))
        GTEST_SKIP() << "no virtual X display";
    for (const KeptCase& c : KEPT) {
        SCOPED_TRACE(c.what);
        apptest::Workdir dir;
        Write_Position(dir, c.line3);
        kovtest::ToolOptions o;
        o.unset = {"KOV_CUROB_PRIVAT_DATAPATH", "_KOV_CWD_", "KOV_UI_MODE", "QT_QPA_PLATFORM"};
        o.set = {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(), "_KOV_CWD_=" + dir.pos(), "LANG=de_DE.UTF-8",
                 "ASAN_OPTIONS=detect_leaks=0"};
        o.timeout_ms = 90000;
        std::atomic<bool> done{false};
        kovtest::ToolRun r;
        std::thread program([&] {
            r = kovtest::Run_Tool({std::string(KOV_BINARY_DIR) + "/app/nelu52", "VERSATZ", "0", "1", "1"}, o);
            done = true;
        });
        // The window and its messages appear after the program's start-up;
        // each is asked to close until the program has ended.
        const auto start = std::chrono::steady_clock::now();
        while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(90)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            Close_Every_Window();
        }
        program.join();
        EXPECT_FALSE(r.timed_out) << r.err;
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("AddressSanitizer"), std::string::npos) << r.err;
    }
}

TEST(Leaving, OnAVirtualDisplay)
{
    if (kovtest::Find_On_Path("Xvfb").empty()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    kovtest::ToolOptions o;
    o.set = {"ASAN_OPTIONS=detect_leaks=0", "KOV_TEST_VIRTUAL_DISPLAY=1"};
    o.timeout_ms = 280000;
    kovtest::Expect_Test_Passes_On_Virtual_Display("Leaving.TheProgramClosesEveryKeptPositionOnTheDisplay", o,
                                                   "1366x768x24");
}
