// The start of every window test: the window library installed as the
// program's main installs it (the GUI part's message windows and screen, the
// annex pages' warning sheet, the message box through which the engine asks),
// and no quit left over from the test before.
#include <QCoreApplication>
#include <QTimer>

#include "app/gui/mainwindowapi.h"
#include "test_support/eachtest.h"

namespace {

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
