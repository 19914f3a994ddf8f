// The start state of the screen tests, before every test: no stream table
// handed over by a program, no help file, and the user-interface mode
// KOV_UI_MODE's.
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "test_support/eachtest.h"

namespace {

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    KOVSetStdioFctPtr(nullptr);
    Kov_Set_Ui_Mode(-1);
    Kov_Help_Reset();
});

} // namespace
