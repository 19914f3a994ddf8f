// The start of the GUI tests: one QApplication for the whole program, made
// before the first test as a program makes it at the start of main, and before
// each test the GUI part installed and the user-interface mode KOV_UI_MODE's.
// A test that made its own application would meet the one an earlier test
// left (the renderer makes a QGuiApplication when none exists, and a widget
// needs a QApplication). No platform is chosen here: ctest gives "offscreen",
// and the tests that run again under a virtual display take its X server.
#include <QApplication>

#include "platform/gui/kovguipart.h"
#include "platform/kovscript.h"
#include "test_support/eachtest.h"
#include "test_support/qtapp.h"

namespace {

[[maybe_unused]] const bool kApplication = kovtest::make_application_once<QApplication>("platform_gui_tests");

[[maybe_unused]] const bool kInstalled = kovtest::reset_before_each_test([] {
    Kov_Install_Gui_Part();
    Kov_Set_Ui_Mode(-1);
});

} // namespace
