// The application object of the GUI tests: one QApplication for the whole
// program, made before the first test as a program makes it in main. A test
// that made its own would meet the one an earlier test left (the renderer
// makes a QGuiApplication when none exists, and a widget needs a QApplication).
#include <QApplication>

#include "test_support/eachtest.h"

namespace {

[[maybe_unused]] const bool kApplication = kovtest::reset_before_each_test([] {
    static int argc = 1;
    static char name[] = "platform_gui_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
});

} // namespace
