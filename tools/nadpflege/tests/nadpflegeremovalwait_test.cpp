// What the user sees while NAD-Pflege's sheet removes an annex: the question
// goes from the screen before a file is touched, and where later annexes
// move down a wait box stands, titled with the annex and counting the moves,
// until the removal ends and before its result is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostenv/screen/kovwaitbox.h"
#include "nad/nadfile.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovfault.h"
#include "platform/kovscript.h"
#include "sheets/maskstate.h"
#include "test_support/faultsweep.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

namespace {

using pflegetest::click_id;
using pflegetest::messages;

const std::string kCount = "Umnummerieren: ";

// The log's lines from `from` on.
std::vector<std::string> log_lines(int from = 0)
{
    std::vector<std::string> lines;
    for (int i = from; i < Kov_Script_Log_Count(); ++i) lines.push_back(Kov_Script_Log_Line(i));
    return lines;
}

// The counts the wait box drew, in order ("1 von 4"): its status lines
// (the screen's log has "pxBTxt x y x y <text> <mode>").
std::vector<std::string> counts_drawn(const std::vector<std::string>& lines)
{
    std::vector<std::string> counts;
    for (const std::string& l : lines) {
        const size_t at = l.find(kCount);
        if (l.rfind("pxBTxt ", 0) != 0 || at == std::string::npos) continue;
        counts.push_back(l.substr(at + kCount.size(), l.rfind(' ') - at - kCount.size()));
    }
    return counts;
}

// The index of the first line from `from` on that is `line`; -1 for none.
int index_of(const std::vector<std::string>& lines, const std::string& line, int from = 0)
{
    for (size_t i = size_t(from); i < lines.size(); ++i)
        if (lines[i] == line) return int(i);
    return -1;
}

// What the screen showed at one step of the file service (a removal, a
// move, a folder's sync).
struct Seen {
    int kind;
    bool box;         // the wait box stood
    int log_lines;    // the log as far as it was written then
    std::string last; // the count drawn last ("" for none)
};

class PflegeRemovalWait : public testing::Test {
protected:
    void SetUp() override
    {
        pflegetest::start_script();
        Kov_Fault_Disarm();
        std::filesystem::create_directories(env.nads());
    }
    void TearDown() override
    {
        Kov_Fault_Disarm();
        Wait_Box_Close();
        pflegetest::end_script();
    }
    // The user's annexes 1 to n ("A1", "A2", ...).
    void annexes(int n)
    {
        for (int i = 1; i <= n; ++i) nadtest::Store_User(i, ("A" + std::to_string(i)).c_str());
    }
    // Runs the sheet on the annex named chosen, removes it ("Ja") and closes;
    // the screen as each step of the file service found it.
    std::vector<Seen> remove(const char* chosen, int result = NAD_PFLEGE_CHANGED)
    {
        std::vector<Seen> seen;
        Kov_Script_Push("answer", 1, nullptr);
        click_id(NAD_PFLEGE_REMOVE);
        click_id(NAD_PFLEGE_CLOSE);
        {
            kovtest::ArmedFault counting;
            int read = 0; // the log's lines looked at so far
            std::string last;
            Kov_Fault_On_Step([&](int kind) {
                if (kind == KOV_FAULT_ALLOC) return;
                const std::vector<std::string> counts = counts_drawn(log_lines(read));
                read = Kov_Script_Log_Count();
                if (!counts.empty()) last = counts.back();
                seen.push_back({kind, Wait_Box_Shown() != 0, read, last});
            });
            EXPECT_EQ(Nad_Pflege_Sheet(chosen), result);
        }
        EXPECT_EQ(Wait_Box_Shown(), 0) << "the wait box outlived the removal";
        return seen;
    }
    nadtest::AnnexEnv env;
};

} // namespace

// Annex 1 of 5 removed: before its file is touched the question was answered
// and the screen painted anew, and the wait box stands, titled with the
// annex, at "0 von 4"; at each later step it shows the moves made ("1 von
// 4" once the first annex moved), reaches "4 von 4" (the folder's one sync
// after the last move) and is gone when the sheet goes on.
TEST_F(PflegeRemovalWait, TheQuestionGoesAndTheWaitBoxCountsEveryMove)
{
    annexes(5);
    const std::vector<Seen> seen = remove("A1");
    ASSERT_FALSE(seen.empty()) << "no file was touched";
    const std::vector<std::string> lines = log_lines();
    const int answered = index_of(lines, "Answer_is_Yes 0 -> 1");
    ASSERT_GE(answered, 0) << Kov_Script_Log_Text();
    // The screen painted anew after the question and before the first step.
    const int painted = index_of(lines, "pxFlsh", answered);
    EXPECT_GE(painted, 0);
    EXPECT_LT(painted, seen.front().log_lines) << "the question stands while the first file is touched";
    EXPECT_TRUE(seen.front().box) << "no wait box as the first file is touched";
    EXPECT_EQ(seen.front().last, "0 von 4");
    const int titled = index_of(lines, "Set_Message_Title Das Anwendungsdokument \"A1\" wird entfernt", answered);
    EXPECT_GE(titled, 0);
    EXPECT_LT(titled, index_of(lines, "Show_Message", answered));
    // Every step stood under the box, and the counts it showed went up one
    // move at a time.
    std::vector<std::string> shown_at_steps;
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.box) << "a step without the wait box";
        if (shown_at_steps.empty() || shown_at_steps.back() != s.last) shown_at_steps.push_back(s.last);
    }
    EXPECT_EQ(shown_at_steps, (std::vector<std::string>{"0 von 4", "1 von 4", "2 von 4", "3 von 4", "4 von 4"}));
    EXPECT_EQ(counts_drawn(lines), (std::vector<std::string>{"0 von 4", "1 von 4", "2 von 4", "3 von 4", "4 von 4"}));
    // The box went after its last count.
    const int last_count = index_of(lines, "pxBTxt 512 437 512 437 Umnummerieren: 4 von 4 210");
    ASSERT_GE(last_count, 0) << Kov_Script_Log_Text();
    EXPECT_GE(index_of(lines, "Quit_Message", last_count), 0);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(nadtest::Load_User(n)->name, "A" + std::to_string(n + 1));
    EXPECT_FALSE(std::filesystem::exists(env.user_file(5)));
}

// A renumbering that stops at its third move (the disk refuses it): the box
// showed the two moves made and went before the message that says what
// stands now; the sheet ends as a change that failed.
TEST_F(PflegeRemovalWait, TheWaitBoxGoesBeforeTheResultIsTold)
{
    annexes(5);
    // The steps of the file service: the removal's first, then each move's
    // rename; the 3rd move's rename refused.
    int renames = 0;
    {
        kovtest::ArmedFault counting;
        Kov_Fault_On_Step([&renames](int kind) { renames += kind == KOV_FAULT_RENAME ? 1 : 0; });
        ASSERT_EQ(Nad_Pflege_Remove(1), 1);
    }
    const int per_removal = renames;
    ASSERT_GE(per_removal, 4);
    const int removal_renames = per_removal - 4; // each move is one rename
    std::filesystem::remove_all(env.nads());
    std::filesystem::create_directories(env.nads());
    annexes(5);
    Kov_Script_Push("answer", 1, nullptr);
    click_id(NAD_PFLEGE_REMOVE);
    click_id(NAD_PFLEGE_CLOSE);
    {
        kovtest::ArmedFault refused(kovtest::Fault{KOV_FAULT_RENAME, removal_renames + 3, false});
        EXPECT_EQ(Nad_Pflege_Sheet("A1"), NAD_PFLEGE_FAILED);
    }
    EXPECT_EQ(Wait_Box_Shown(), 0);
    const std::vector<std::string> lines = log_lines();
    EXPECT_EQ(counts_drawn(lines), (std::vector<std::string>{"0 von 4", "1 von 4", "2 von 4"}));
    const int gone = index_of(lines, "Quit_Message", index_of(lines, "Show_Message"));
    ASSERT_GE(gone, 0) << Kov_Script_Log_Text();
    // The notice of the stopped renumbering comes after the box.
    int told = -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("Fill_Message ", 0) == 0 && lines[i].find("nachr") != std::string::npos) told = int(i);
    ASSERT_GE(told, 0) << Kov_Script_Log_Text();
    EXPECT_GT(told, gone);
}

// The last annex removed: nothing moves, so no wait box is shown (the
// removal is one step); the question still goes at once, and nothing but
// the question was said.
TEST_F(PflegeRemovalWait, ARemovalThatMovesNothingShowsNoWaitBox)
{
    annexes(3);
    const std::vector<Seen> seen = remove("A3");
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) EXPECT_FALSE(s.box);
    const std::vector<std::string> lines = log_lines();
    const int answered = index_of(lines, "Answer_is_Yes 0 -> 1");
    ASSERT_GE(answered, 0);
    const int painted = index_of(lines, "pxFlsh", answered);
    EXPECT_GE(painted, 0);
    EXPECT_LT(painted, seen.front().log_lines);
    EXPECT_EQ(index_of(lines, "Show_Message"), -1) << Kov_Script_Log_Text();
    EXPECT_TRUE(counts_drawn(lines).empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"Soll das Anwendungsdokument \"A3\" entfernt werden?"});
    EXPECT_FALSE(std::filesystem::exists(env.user_file(3)));
    EXPECT_EQ(nadtest::Load_User(2)->name, std::string("A2"));
}

// Many moves are counted at a bounded number of drawings (each repaints the
// screen): 1 of 251 removed draws the count at most 103 times, the first
// move and the last among them.
TEST_F(PflegeRemovalWait, ManyMovesAreCountedInAboutAHundredDrawings)
{
    annexes(251);
    remove("A1");
    const std::vector<std::string> counts = counts_drawn(log_lines());
    EXPECT_LE(counts.size(), 103u);
    ASSERT_GE(counts.size(), 3u);
    EXPECT_EQ(counts[0], "0 von 250");
    EXPECT_EQ(counts[1], "1 von 250");
    EXPECT_EQ(counts.back(), "250 von 250");
    EXPECT_EQ(nadtest::Load_User(250)->name, std::string("A251"));
}
