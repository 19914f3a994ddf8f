// The start state of the output library's tests, before every test: the
// library as a program without the GUI part finds it (these tests draw
// nothing; the tests that draw the lists are in output/render).
#include <QGuiApplication>

#include "output/tests/oliwrt_fixture.h"
#include "test_support/eachtest.h"
#include "test_support/qtapp.h"

namespace {

// One application for the whole program, made before the first test as a
// program makes it at the start of main: the host services below the writers
// use Qt's GUI classes, but nothing here opens a window.
[[maybe_unused]] const bool kApplication = kovtest::make_application_once<QGuiApplication>("output_tests", "offscreen");

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] { Oli_Reset_Output_State(); });

} // namespace
