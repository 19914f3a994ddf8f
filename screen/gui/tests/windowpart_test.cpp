// A program with a window system that never installed its window part (the
// GUI part's message windows and viewer, the screen's window): its first
// message, question, viewer or wait stops it with the fatal-stop code and one
// line that names the call and the missing installation, instead of answering
// "Nein" unseen or confirming a sheet nobody saw. Each call runs in a program
// of its own on a virtual display, since it ends that program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kovgui.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "test_support/xvfb.h"

namespace {

struct Case {
    const char* call;    // what the program calls, and what the line names
    const char* install; // the installation the line says is missing
};

const Case kCases[] = {
    {"Draw_Message", "Kov_Install_Gui_Part"},
    {"Answer_is_Yes", "Kov_Install_Gui_Part"},
    {"Kov_Answer_Yes_No_Cancel", "Kov_Install_Gui_Part"},
    {"Quick_OLI_View", "Kov_Install_Gui_Part"},
    {"getkey", "Kov_Screen_Window_Install"},
    {"Get_Mouse_Event", "Kov_Screen_Window_Install"},
};

// Makes the call; returns only when the program was not stopped.
int call(const std::string& name, const std::string& list)
{
    Init_Message();
    Fill_Message("Sollen die Eingaben gespeichert werden?");
    if (name == "Draw_Message") return Draw_Message();
    if (name == "Answer_is_Yes") return Answer_is_Yes(1);
    if (name == "Kov_Answer_Yes_No_Cancel") return Kov_Answer_Yes_No_Cancel(1);
    if (name == "Quick_OLI_View") return Quick_OLI_View("POS", list.c_str());
    if (name == "getkey") return getkey();
    if (name == "Get_Mouse_Event") return Get_Mouse_Event();
    return -100;
}

} // namespace

// The program of one case: runs on the virtual display started by the test
// below, with the case's call named in its environment.
TEST(WindowPartMissing, TheCallOnADisplay)
{
    const char* name = std::getenv("KOV_TEST_WINDOW_PART_CALL");
    if (!name || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on a virtual display, started by WindowPartMissing.StopsTheProgramAtItsFirstWindow";
    Kov_Set_Gui_Hooks(nullptr);
    Kov_Ui_Set_Event_Hooks(nullptr);
    Kov_Set_Ui_Mode(-1);
    ASSERT_EQ(Kov_Ui_Mode(), KOV_UI_INTERACTIVE);
    kovtest::TempDir d;
    const std::string list = d / "POS_01.oli";
    ASSERT_TRUE(kovtest::write_file(list, "Versatz\n"));
    const int answer = call(name, list);
    ADD_FAILURE() << name << " returned " << answer << " without a window part";
}

TEST(WindowPartMissing, StopsTheProgramAtItsFirstWindow)
{
    if (kovtest::Find_On_Path("Xvfb").empty()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.call);
        kovtest::ToolOptions o;
        o.unset = {"KOV_UI_MODE", "KOV_OLI_VIEWER"};
        o.set = {"ASAN_OPTIONS=detect_leaks=0", std::string("KOV_TEST_WINDOW_PART_CALL=") + c.call};
        o.timeout_ms = 60000;
        const std::vector<std::string> argv = kovtest::Own_Test_Command("WindowPartMissing.TheCallOnADisplay", &o);
        ASSERT_FALSE(argv[0].empty());
        const kovtest::ToolRun r = kovtest::Run_On_Virtual_Display(argv, o, "800x600x24");
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, KOV_EXIT_FATAL_STOP) << r.out << r.err;
        const std::string line = std::string("Der Fensterteil des Programms ist nicht installiert: ") + c.call +
                                 " kann kein Fenster zeigen (" + c.install +
                                 " fehlt am Anfang von main); das Programm wird beendet.\n";
        EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
        // Nothing was answered for the user.
        EXPECT_EQ(r.err.find("-> Nein"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("-> Abbrechen"), std::string::npos) << r.err;
    }
}
