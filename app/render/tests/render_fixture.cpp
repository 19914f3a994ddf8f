// The one Qt application of the tests that draw the application's printed
// lists, made before the first test as a program makes it at the start of main
// (the renderer would make a QGuiApplication of its own when the first test
// that draws a list runs).
#include <QApplication>

#include "test_support/qtapp.h"

namespace {

[[maybe_unused]] const bool kApplication =
    kovtest::make_application_once<QApplication>("app_render_tests", "offscreen");

} // namespace
