// The one QApplication of the screen window's tests, made before the first
// test as a program makes it at the start of main. No platform is chosen here:
// ctest gives "offscreen", and the tests that run again under a virtual
// display take its X server.
#include <QApplication>

#include "test_support/qtapp.h"

namespace {

[[maybe_unused]] const bool kApplication = kovtest::make_application_once<QApplication>("screen_gui_tests");

} // namespace
