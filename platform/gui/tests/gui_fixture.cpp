// The start of the GUI tests: the GUI part installed and one QApplication for
// the whole program, both as a program does at the start of main, and the
// user-interface mode KOV_UI_MODE's. A test that made its own application
// would meet the one an earlier test left (the renderer makes a
// QGuiApplication when none exists, and a widget needs a QApplication).
#include <QApplication>

#include "platform/gui/kovguipart.h"
#include "platform/kovscript.h"
#include "test_support/eachtest.h"

namespace {

[[maybe_unused]] const bool kApplication = kovtest::reset_before_each_test([] {
    Kov_Install_Gui_Part();
    Kov_Set_Ui_Mode(-1);
    static int argc = 1;
    static char name[] = "platform_gui_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
});

} // namespace
