// The start state of the step-joint engine tests, before every test: no annex
// active (and no annex file marked as unusable by an earlier activation), the
// list writers and the graphics block at their start, no messages, and the
// user-interface mode KOV_UI_MODE's.
#include <QGuiApplication>

#include "app/tests/app_fixture.h"
#include "test_support/eachtest.h"
#include "test_support/qtapp.h"

namespace {

// One application for the whole program, made before the first test as the
// program makes it at the start of main: the host services below the engine
// use Qt's GUI classes, but nothing here opens a window (the tests that draw
// the engine's lists are in app/render).
[[maybe_unused]] const bool kApplication = kovtest::make_application_once<QGuiApplication>("app_tests", "offscreen");

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test(apptest::Reset_Engine);

} // namespace
