// The one QApplication of the screen tests, made before the first test as a
// program makes it at the start of main ("offscreen" unless QT_QPA_PLATFORM
// names a platform), and the start state of the screen tests, before every
// test: the host services under the screen as a program finds them.
#include <QApplication>

#include "test_support/eachtest.h"
#include "test_support/hostfresh.h"
#include "test_support/qtapp.h"

namespace {

[[maybe_unused]] const bool kApplication = kovtest::make_application_once<QApplication>("screen_tests", "offscreen");

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test(kovtest::reset_host_services);

} // namespace
