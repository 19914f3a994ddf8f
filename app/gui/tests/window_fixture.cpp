// The start of every window test: the window library installed as the
// program's main installs it (the GUI part's message windows and screen, the
// annex pages' warning sheet, the message box through which the engine asks).
#include "app/gui/mainwindowapi.h"
#include "test_support/eachtest.h"

namespace {

[[maybe_unused]] const bool kInstalled = kovtest::reset_before_each_test([] { Nelu52_Install_Window_Library(); });

} // namespace
