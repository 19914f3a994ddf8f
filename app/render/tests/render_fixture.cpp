// The one Qt application of the tests that draw the application's printed
// lists, made before the first test as a program makes it at the start of main
// (the renderer would make a QGuiApplication of its own when the first test
// that draws a list runs), and the engine's state at program start before
// every test, since tests print lists of their own.
#include <QApplication>

#include "app/tests/app_fixture.h"
#include "test_support/eachtest.h"
#include "test_support/qtapp.h"

namespace {

[[maybe_unused]] const bool kApplication =
    kovtest::make_application_once<QApplication>("app_render_tests", "offscreen");

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test(apptest::Reset_Engine);

} // namespace
