// The start state of the step-joint engine tests, before every test: the GUI
// part installed as the program installs it (its lists are drawn), no annex
// active (and no annex file marked as unusable by an earlier activation), the
// list writers and the graphics block at their start, no messages, and the
// user-interface mode KOV_UI_MODE's.
#include <QApplication>

#include "base/kovmsg.h"
#include "nad/nadlist.h"
#include "platform/gui/kovguipart.h"
#include "platform/kovscript.h"
#include "test_support/eachtest.h"
#include "test_support/position/example_position.h"
#include "test_support/qtapp.h"

namespace {

// One application for the whole program, made before the first test as the
// program makes it at the start of main (the renderer would make a
// QGuiApplication of its own when the first test that draws a list runs).
[[maybe_unused]] const bool kApplication = kovtest::make_application_once<QApplication>("app_tests", "offscreen");

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    Kov_Install_Gui_Part();
    Nad_Reset_Annex_State();
    kovtest::Reset_Writers();
    Msg_Reset();
    Kov_Set_Ui_Mode(-1);
    Kov_Script_Reset();
});

} // namespace
