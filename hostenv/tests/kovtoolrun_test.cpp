// The tool runs' screen steps as the data part reaches them: without a program
// that installed them each step says so and answers as a failure; installed,
// each call reaches its step with its arguments.
#include <gtest/gtest.h>

#include <string>

#include "hostenv/kovtoolrun.h"

namespace {

// Holds the arguments the installed steps last received, as owned strings, so each test can
// compare them after the call has returned.
struct Calls {
    int mode = -1;
    std::string archive, member, dir;
    std::string title, text, answer;
    int title_len = 0, text_len = 0, text_dx = 0, pid = 0;
};
Calls g_calls;
// Its address is what select_component returns, so the test can check that
// Kov_Tool_Select_Component hands the pointer through unchanged.
KovComponentSelection g_chosen;

KovComponentSelection* select_component(int mode)
{
    g_calls.mode = mode;
    return &g_chosen;
}

int unpack(const char* archive, const char* member, const char* dir)
{
    g_calls.archive = archive;
    g_calls.member = member;
    g_calls.dir = dir;
    return 0;
}

// Records every argument it receives and returns 1, so the test can tell the installed step's
// answer apart from the 0 returned without steps.
int wait_for_tool(const char* title, int title_len, const char* text, int text_len, int text_dx, int pid,
                  const char* answer)
{
    g_calls.title = title;
    g_calls.title_len = title_len;
    g_calls.text = text;
    g_calls.text_len = text_len;
    g_calls.text_dx = text_dx;
    g_calls.pid = pid;
    // A NULL answer is recorded as "(none)", since a std::string cannot be assigned from NULL.
    g_calls.answer = answer ? answer : "(none)";
    return 1;
}

class ToolRun : public ::testing::Test {
protected:
    // Steps are removed before and after each test and the record is reset, so no test sees steps
    // or arguments left by another, whatever order the tests run in.
    void SetUp() override
    {
        Kov_Set_Tool_Run_Functions(nullptr);
        g_calls = Calls();
    }
    void TearDown() override { Kov_Set_Tool_Run_Functions(nullptr); }
};

} // namespace

TEST_F(ToolRun, WithoutInstalledStepsEachCallSaysSoAndFails)
{
    EXPECT_EQ(Kov_Tool_Run_Installed(), 0);
    // Standard error is captured so the three messages can be compared as one string, in the order
    // of the calls.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Kov_Tool_Select_Component(3), nullptr);
    // Without installed steps, unpacking answers 5, while selection answers nullptr and waiting
    // answers 0.
    EXPECT_EQ(Kov_Tool_Unpack_7za("a.7z", "AAAA.EX2", "/tmp"), 5);
    EXPECT_EQ(Kov_Tool_Wait("KOV - Bauteilauswahl", 20, "Bitte", 5, 110, 42, nullptr), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string tail = ": das Programm hat die Anzeige der Werkzeuge nicht eingerichtet.\n";
    EXPECT_EQ(err, "Bauteilauswahl" + tail + "Entpacken des Bauteils" + tail + "Warten auf das Werkzeug" + tail);
}

TEST_F(ToolRun, InstalledStepsTakeEveryArgument)
{
    const KovToolRunFunctions run = {&select_component, &unpack, &wait_for_tool};
    Kov_Set_Tool_Run_Functions(&run);
    EXPECT_EQ(Kov_Tool_Run_Installed(), 1);
    EXPECT_EQ(Kov_Tool_Select_Component(3), &g_chosen);
    EXPECT_EQ(g_calls.mode, 3);
    EXPECT_EQ(Kov_Tool_Unpack_7za("a.7z", "AAAA.EX2", "/tmp/x"), 0);
    EXPECT_EQ(g_calls.archive + "|" + g_calls.member + "|" + g_calls.dir, "a.7z|AAAA.EX2|/tmp/x");
    EXPECT_EQ(Kov_Tool_Wait("Titel", 5, "Text", 4, 110, 42, "answer.tmp"), 1);
    EXPECT_EQ(g_calls.title + "|" + g_calls.text + "|" + g_calls.answer, "Titel|Text|answer.tmp");
    EXPECT_EQ(g_calls.title_len, 5);
    EXPECT_EQ(g_calls.text_len, 4);
    EXPECT_EQ(g_calls.text_dx, 110);
    EXPECT_EQ(g_calls.pid, 42);

    // Removed again: the calls fail as before.
    Kov_Set_Tool_Run_Functions(nullptr);
    EXPECT_EQ(Kov_Tool_Run_Installed(), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Kov_Tool_Select_Component(3), nullptr);
    // The captured message is discarded; the capture only keeps it out of the test output.
    testing::internal::GetCapturedStderr();
}
