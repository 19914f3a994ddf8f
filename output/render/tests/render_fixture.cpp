// The start state of the tests that draw what the output writers write, before
// every test: the GUI part installed as a program installs it (the batch view
// draws its PDF) and the output library at its start.
#include <QApplication>

#include "output/tests/oliwrt_fixture.h"
#include "platform/gui/kovguipart.h"
#include "test_support/eachtest.h"
#include "test_support/qtapp.h"

namespace {

// One application for the whole program, made before the first test as a
// program makes it at the start of main (the renderer would make a
// QGuiApplication of its own when the first test that draws runs).
[[maybe_unused]] const bool kApplication =
    kovtest::make_application_once<QApplication>("output_render_tests", "offscreen");

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    Kov_Install_Gui_Part();
    Oli_Reset_Output_State();
});

} // namespace
