// The one QApplication of the window tests, made before the first test (Qt
// chooses its platform then: "offscreen" unless QT_QPA_PLATFORM names one),
// and the start of every window test: the window library installed as the
// program's main installs it (the GUI part's message windows and screen, the
// annex pages' warning sheet, the message box through which the engine asks),
// and no quit left over from the test before.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include "app/gui/mainwindowapi.h"
#include "test_support/eachtest.h"
#include "test_support/qtapp.h"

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
