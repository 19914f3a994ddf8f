// The start state of the annex page tests, before every test: the pages
// installed as a program installs them, every editor page's sections as at
// program start, no annex active, no program list and no remembered sheet
// centre, and the user-interface mode KOV_UI_MODE's.
#include "nad/nadlist.h"
#include "nad/nadprog.h"
#include "nad/pages/nadedit.h"
#include "nad/pages/nadsheets.h"
#include "platform/kovscript.h"
#include "test_support/eachtest.h"

namespace {

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    Nad_Install_Pages();
    Nad_Edit_Reset();
    Nad_Reset_Annex_State();
    Nad_Reset_Programs();
    Nad_Reset_Sheets();
    nadsheets_detail::Reset_Options_Sheet();
    Kov_Set_Ui_Mode(-1);
});

} // namespace
