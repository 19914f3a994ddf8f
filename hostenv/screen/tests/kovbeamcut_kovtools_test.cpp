// Tests of the member-cut imports of the host library through the stand-in force-selection and
// component-selection tools, whose runs show their steps on the screen as in the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "hostenv/kovbeamcut.h"
#include "hostenv/kovexputil.h"
#include "hostenv/kovtoolrun.h"
#include "hostenv/screen/kovtools.h"
#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "test_support/kxp/kxp_fixture.h"
#include "test_support/kxp/tool_fixture.h"
#include "test_support/runtool.h"
#include "test_support/toolsandbox.h"

namespace {

using kovtest::exists;
using kovtest::read_file;
using kovtest::write_file;

// The tool window's title in code page 1252. One test registers it so the tool looks as if it is
// already open, and TearDown unregisters it so later tests see no open window.
const char* kTitle() { return cp1252("KOV - Schnittgrößenauswahl"); }

} // namespace

// ---- the library's imports ------------------------------------------------------------

class BeamCutImport : public ::testing::Test, protected kovtest::ToolSandbox {
protected:
    void SetUp() override
    {
        BeamCut_Reset();
        Kov_Tools_Reset();
        // The tool runs show their steps on the screen, as in the program.
        Kov_Tools_Install();
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
        Tool_Virtual_Reset();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // An empty answer means the sandbox was made. The test's name in the folder keeps the
        // tests' files apart.
        ASSERT_EQ(make_sandbox("hostenv_tools_tmp", "beamcut_" + name), "");
        env.set("KOV_KRAWAHL_ARGS", dir + "/args.txt");
        env.unset("KOV_KRAWAHL_SOURCE");
        env.unset("KOV_BAUWAHL_ANSWER");
        // Zeroing first leaves every text field terminated and packed at 0, so the component is a
        // plain, unpacked one until pack_component changes it.
        std::memset(&component, 0, sizeof component);
        std::snprintf(component.name, sizeof component.name, "Dachbinder");
        std::snprintf(component.path, sizeof component.path, "%s/Pos12", dir.c_str());
        // The exchange file is the component's path plus ".EX2"; it is the first argument the tool
        // receives.
        write_file(dir + "/Pos12.EX2", "exchange\n");
    }
    void TearDown() override
    {
        BeamCut_Reset();
        Kov_Tools_Reset();
        // Drops the run functions that the size test replaced with wait_then_grow, so the next
        // test does not inherit them.
        Kov_Set_Tool_Run_Functions(nullptr);
        KOVUnregisterWindow(kTitle());
    }
    // The component as a packed archive packed.7z holding its exchange file
    // AAAA.EX2; false when 7za could not make it.
    bool pack_component()
    {
        write_file(dir + "/AAAA.EX2", "packed exchange\n");
        // 7za runs inside the sandbox, so the archive holds the bare name AAAA.EX2 without a
        // folder.
        kovtest::ToolOptions in_dir;
        in_dir.folder = dir;
        if (kovtest::Run_Tool({"7za", "a", "-bd", "packed.7z", "AAAA.EX2"}, in_dir).exit_code != 0) return false;
        component.packed = 1;
        std::snprintf(component.archive, sizeof component.archive, "%s/packed.7z", dir.c_str());
        return true;
    }
    // Filled in by SetUp as the component "Dachbinder" at dir/Pos12; tests pass it to the imports
    // or copy it.
    KovComponentSelection component;
};

// Before any import, every accessor answers 0, 0.0 or nullptr instead of reading rows that do not
// exist.
TEST_F(BeamCutImport, AccessorsAnswerNothingBeforeAnImport)
{
    float out[12] = {};
    EXPECT_EQ(BeamCut_Get_Row_Values(0, out), 0);
    EXPECT_EQ(BeamCut_Get_Row_Id(0), 0);
    EXPECT_EQ(BeamCut_Get_Row_Value(0), 0.0f);
    EXPECT_EQ(BeamCut_Get_Row_Text(0), nullptr);
    EXPECT_EQ(BeamCut_Get_Row_Text2(0), nullptr);
    EXPECT_EQ(BeamCut_Get_Row_Info1(0), nullptr);
    EXPECT_EQ(BeamCut_Get_Row_Info5(0), nullptr);
    EXPECT_EQ(BeamCut_Get_Cut_Object(0), nullptr);
    EXPECT_EQ(BeamCut_Get_Cut_Count(0), 0);
    EXPECT_EQ(BeamCut_Get_Component_Name(), nullptr);
}

TEST_F(BeamCutImport, ImportsTwoCutsThroughTheStandInTool)
{
    Tool_Link(exec, "Krawahl", "Krawahl");
    EXPECT_EQ(BeamCut_Tool_Available(), 1);
    write_file(dir + "/source.res", Tool_Multi_Result(ToolResultSpec()));
    env.set("KOV_KRAWAHL_SOURCE", dir + "/source.res");
    char id1[] = "Strebe", id2[] = "Schwelle";
    char* ids[] = {id1, id2};

    // Real pauses here, so the wait follows the running tool process rather than a counted loop.
    Kov_Tools_Set_Sleep(&Tool_Real_Sleep);
    ASSERT_EQ(Import_BeamCutMultiResults0(&component, 1, 2, 3, -4, 2, ids), 8);
    // The wait ends with the tool, before its 600 polls would run out.
    EXPECT_LT(Tool_Virtual_Sleeps(), 600);

    // The arguments in order: the exchange file, the four numbers (with -4 kept as given), then
    // each id on its own line.
    EXPECT_EQ(read_file(dir + "/args.txt"), dir + "/Pos12.EX2\n1\n2\n3\n-4\n2\nStrebe\nSchwelle\n");
    EXPECT_TRUE(exists(dir + "/Pos12.EX2")); // the component's own file stays
    float out[12];
    // Each row holds 12 values; row 5 runs from 500.25 to 511.25.
    ASSERT_EQ(BeamCut_Get_Row_Values(5, out), 1);
    EXPECT_FLOAT_EQ(out[0], 500.25f);
    EXPECT_FLOAT_EQ(out[11], 511.25f);
    EXPECT_EQ(BeamCut_Get_Row_Id(7), 8);
    EXPECT_FLOAT_EQ(BeamCut_Get_Row_Value(7), 7.5f);
    EXPECT_STREQ(BeamCut_Get_Row_Text(3), "T3");
    EXPECT_STREQ(BeamCut_Get_Row_Text2(3), "LK 4");
    // Rows are numbered 0 to 7 here, so -1 and 8 are both out of range and answer nullptr or 0.
    EXPECT_EQ(BeamCut_Get_Row_Text(-1), nullptr);
    EXPECT_EQ(BeamCut_Get_Row_Text(8), nullptr);
    EXPECT_EQ(BeamCut_Get_Row_Values(8, out), 0);
    EXPECT_EQ(BeamCut_Get_Row_Info1(0), nullptr);
    // Cut 1 has 4 cut objects and cut 2 has none; the first cut object of cut 1 has head id 11.
    EXPECT_EQ(BeamCut_Get_Cut_Count(1), 4);
    EXPECT_EQ(BeamCut_Get_Cut_Count(2), 0);
    ASSERT_NE(BeamCut_Get_Cut_Object(1), nullptr);
    EXPECT_EQ(BeamCut_Get_Cut_Object(1)->head.id, 11);
    EXPECT_EQ(BeamCut_Get_Cut_Object(-1), nullptr);
    // The component name accessor gives back the component's path, not its name.
    EXPECT_STREQ(BeamCut_Get_Component_Name(), component.path);

    // The same component again, confirmed in the question.
    Kov_Script_Clear_Log();
    // With a last component already set, the Choose import first asks whether to use the same one
    // again. The pushed 1 answers yes, so no selection tool runs and the four zero numbers still
    // yield 8 rows.
    Kov_Script_Push("answer", 1, nullptr);
    EXPECT_EQ(Import_BeamCutMultiResults_Choose(0, 0, 0, 0, 2, ids), 8);
    const std::string log = Kov_Script_Log_Text();
    EXPECT_NE(log.find("Fill_Message Gleiches Bauteil\nFill_Message (Dachbinder)\nFill_Message wie zuvor?\n"
                       "Answer_is_Yes 1 -> 1\n"),
              std::string::npos)
        << log;

    // Clearing empties the rows, the cut objects and the stored cut count alike.
    BeamCut_Clear_Import();
    EXPECT_EQ(BeamCut_Get_Row_Id(0), 0);
    EXPECT_EQ(BeamCut_Get_Cut_Object(0), nullptr);
    EXPECT_EQ(BeamCut_Store_Cut_Count(), 0);
}

namespace {

// The size the result file is given once the tool has ended, and when.
off_t g_result_size = 0;
// Taken again once the tool has ended and the file has grown. Its bytes() afterwards tell how much
// the import read from then on.
kovtest::ReadCount g_tool_ended;

// The real wait for the tool, then the result file made as large as the case
// asks (with a hole: at once), as a tool could leave it.
int wait_then_grow(const char* title, int title_len, const char* text, int text_len, int text_dx, int pid,
                   const char* answer)
{
    // The wait runs first and the file grows only afterwards, so the tool's own write cannot undo
    // the new size. A failed truncate returns -1 in place of the wait's result.
    const int rc = Kov_Wait_For_Tool(title, title_len, text, text_len, text_dx, pid, answer);
    const std::string result = Kov_Path(BeamCut_Result_File_Name());
    // Truncating to a larger size extends the file with a hole, which costs no time or disk even
    // at 32 MiB.
    if (::truncate(result.c_str(), g_result_size) != 0) return -1;
    // Restarts the count after the growth, so only the import's own reads are counted.
    g_tool_ended = kovtest::ReadCount();
    return rc;
}

} // namespace

// A result file larger than any the tool writes is refused by both imports
// of the library at once, before a byte of it is read, and the message
// window names the file, its size and the bound; one at the bound is read.
TEST_F(BeamCutImport, AResultLargerThanAnyIsRefusedAtOnceNamingTheBound)
{
    Tool_Link(exec, "Krawahl", "Krawahl");
    env.set("KOV_KRAWAHL_SOURCE", dir + "/source.res");
    // Only the wait is replaced; selecting the component and unpacking stay the library's own.
    const KovToolRunFunctions grow = {&Kov_Select_Component, &Kov_Unpack_7za, &wait_then_grow};
    Kov_Set_Tool_Run_Functions(&grow);
    char id1[] = "Strebe", id2[] = "Schwelle";
    char* ids[] = {id1, id2};
    const struct {
        const char* what;
        std::string source;
        std::function<int()> import;
        int rows;
    } imports[] = {
        {"two cuts", Tool_Multi_Result(ToolResultSpec()),
         [&] { return Import_BeamCutMultiResults0(&component, 1, 2, 3, -4, 2, ids); }, 8},
        {"single", Kxp_Fixture_Single_Text(1, {{{1, 2}, 5, 0.5, "a", "b"}}, {}),
         [&] { return Import_BeamCutResults(&component, 5, 6, 7, 8); }, 1},
    };
    for (const auto& i : imports) {
        // The bound and one byte over it. The expected message gives the bound as 33554432 bytes,
        // that is 32 MiB.
        for (const off_t size : {off_t(BEAMCUT_RESULT_FILE_MAX), off_t(BEAMCUT_RESULT_FILE_MAX) + 1}) {
            SCOPED_TRACE(std::string(i.what) + ", " + std::to_string(size) + " Bytes");
            // Each pass starts again from the case's own result text.
            write_file(dir + "/source.res", i.source);
            g_result_size = size;
            Kov_Script_Clear_Log();
            const int rows = i.import();
            const long long bytes_read = g_tool_ended.bytes();
            const std::string log = Kov_Script_Log_Text();
            // A file exactly at the bound is still read, with all of its rows and no refusal
            // message.
            if (size == off_t(BEAMCUT_RESULT_FILE_MAX)) {
                EXPECT_EQ(rows, i.rows);
                EXPECT_EQ(log.find("kann nicht gelesen werden"), std::string::npos) << log;
                continue;
            }
            EXPECT_EQ(rows, 0);
            // Well under 1 MiB read out of a 32 MiB file shows the refusal came from the size
            // alone, before the contents were read.
            EXPECT_LT(bytes_read, 1 << 20); // not the 32 MiB of the file
            EXPECT_NE(log.find("Fill_Message Die Datei\nFill_Message " + temp +
                               "/Krawahl.res\nFill_Message kann nicht gelesen werden:\n"
                               "Fill_Message die Datei ist 33554433 Bytes gro\xE1;\n"
                               "Fill_Message eine Datei dieser Art hat h\x94"
                               "chstens 33554432 Bytes.\n"),
                      std::string::npos)
                << log;
        }
    }
}

TEST_F(BeamCutImport, CancelledToolLeavesNoRowsAndAnOldResultIsNotRead)
{
    Tool_Link(exec, "Krawahl", "Krawahl");
    write_file(temp + "/Krawahl.res", Tool_Multi_Result(ToolResultSpec()));
    char id1[] = "1", id2[] = "2";
    char* ids[] = {id1, id2};
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 0, 0, 0, 0, 2, ids), 0);
    EXPECT_FALSE(exists(temp + "/Krawahl.res"));
    EXPECT_EQ(BeamCut_Get_Row_Id(0), 0);
}

// With no last component, the Choose import runs the selection tool first. The component it
// answers becomes the last component, and that component's exchange file goes to Krawahl.
TEST_F(BeamCutImport, ChoosesTheComponentInTheSelectionToolFirst)
{
    Tool_Link(exec, "Krawahl", "Krawahl");
    Tool_Link(exec, "Bauwahl", "Bauwahl");
    write_file(dir + "/answer.tmp", "7 8 \xAE"
                                    "Pfette\xAF \xAE\xAF \xAE\xAF \xAE" +
                                        dir + "/Pos12\xAF \xAE\xAF \xAE\xAF 0\n");
    env.set("KOV_BAUWAHL_ANSWER", dir + "/answer.tmp");
    write_file(dir + "/source.res", Tool_Multi_Result(ToolResultSpec()));
    env.set("KOV_KRAWAHL_SOURCE", dir + "/source.res");
    char id1[] = "1", id2[] = "2";
    char* ids[] = {id1, id2};
    ASSERT_EQ(Import_BeamCutMultiResults_Choose(0, 0, 0, 0, 2, ids), 8);
    ASSERT_NE(BeamCut_Last_Component(), nullptr);
    EXPECT_STREQ(BeamCut_Last_Component()->name, "Pfette");
    // "/Pos12.EX2" is 10 characters, so the first dir.size() + 10 characters are exactly the
    // exchange file's path.
    EXPECT_EQ(read_file(dir + "/args.txt").substr(0, dir.size() + 10), dir + "/Pos12.EX2");
}

// The single import reads rows of two values and five info texts each; its rows have no cut
// objects.
TEST_F(BeamCutImport, SingleImportThroughTheStandInTool)
{
    Tool_Link(exec, "Krawahl", "Krawahl");
    write_file(dir + "/source.res", Kxp_Fixture_Single_Text(1, {{{1, 2}, 5, 0.5, "a", "b"}, {{3, 4}, 6, 1.5, "c", "d"}},
                                                            {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}}));
    env.set("KOV_KRAWAHL_SOURCE", dir + "/source.res");
    ASSERT_EQ(Import_BeamCutResults(&component, 5, 6, 7, 8), 2);
    EXPECT_EQ(read_file(dir + "/args.txt"), dir + "/Pos12.EX2\n5\n6\n7\n8\n");
    float out[2];
    ASSERT_EQ(BeamCut_Get_Row_Values(1, out), 1);
    // Row 1 was written with values {3, 4}, so the second value is 4.
    EXPECT_FLOAT_EQ(out[1], 4.0f);
    EXPECT_STREQ(BeamCut_Get_Row_Info1(0), "1");
    EXPECT_STREQ(BeamCut_Get_Row_Info3(1), "8");
    EXPECT_STREQ(BeamCut_Get_Row_Info5(1), "10");
    EXPECT_EQ(BeamCut_Get_Cut_Object(0), nullptr);
}

// While the tool's window title is registered, the library starts no tool process and only shows
// its message. The exchange file it has already unpacked into temp is deleted again.
TEST_F(BeamCutImport, OpenToolWindowRefusesAndDeletesTheUnpackedExchangeFile)
{
    if (!exists("/usr/bin/7za")) GTEST_SKIP() << "7za is not installed";
    Tool_Link(exec, "Krawahl", "Krawahl");
    ASSERT_TRUE(pack_component());
    ASSERT_TRUE(KOVRegisterWindow(kTitle()));
    Kov_Script_Clear_Log();

    char id1[] = "1", id2[] = "2";
    char* ids[] = {id1, id2};
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 0, 0, 0, 0, 2, ids), 0);
    const std::string log = Kov_Script_Log_Text();
    EXPECT_EQ(log.find("KOVSpawnv"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("Init_Message\nFill_Message ") +
                       cp850("Das KOV-Werkzeug zur Auswahl von Schnittgrößen-") + "\nFill_Message " +
                       cp850("sätzen ist bereits aktiv. Bitte schließen Sie") +
                       "\nFill_Message das Fenster und versuchen es erneut.\nDraw_Message"),
              std::string::npos)
        << log;
    EXPECT_FALSE(exists(temp + "/AAAA.EX2"));
    // 7zprot.txt is still left in temp, which shows the unpacking ran before the refusal.
    EXPECT_TRUE(exists(temp + "/7zprot.txt")); // it was unpacked first
}

TEST_F(BeamCutImport, PackedComponentIsUnpackedForTheTool)
{
    if (!exists("/usr/bin/7za")) GTEST_SKIP() << "7za is not installed";
    Tool_Link(exec, "Krawahl", "Krawahl");
    ASSERT_TRUE(pack_component());
    write_file(dir + "/source.res", Tool_Multi_Result(ToolResultSpec()));
    env.set("KOV_KRAWAHL_SOURCE", dir + "/source.res");
    char id1[] = "1", id2[] = "2";
    char* ids[] = {id1, id2};
    // The tool reads the exchange file: it was there while the tool ran.
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 0, 0, 0, 0, 2, ids), 8);
    // The unpacked exchange file lies in temp and is named with a backslash. "\AAAA.EX2" plus the
    // newline is 10 characters.
    EXPECT_EQ(read_file(dir + "/args.txt").substr(0, temp.size() + 10), temp + "\\AAAA.EX2\n");
    // Once the tool has ended, the unpacked file is removed from temp.
    EXPECT_FALSE(exists(temp + "/AAAA.EX2"));
}

TEST_F(BeamCutImport, FailuresBeforeTheToolStartNothing)
{
    Tool_Link(exec, "Krawahl", "Krawahl");
    write_file(dir + "/source.res", Tool_Multi_Result(ToolResultSpec()));
    env.set("KOV_KRAWAHL_SOURCE", dir + "/source.res");
    // Virtual pauses are only counted, so the zero checked at the end proves no wait for a tool
    // began.
    Kov_Tools_Set_Sleep(&Tool_Virtual_Sleep);
    char id[] = "c";
    // Eleven ids are more than the import takes; it prints its complaint to standard output and
    // returns 0.
    char* ids[11] = {id, id, id, id, id, id, id, id, id, id, id};

    testing::internal::CaptureStdout();
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 0, 0, 0, 0, 11, ids), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Import_BeamCutMultiResults0: n=11 ? to much :-(\n");
    // A negative count and no ids at all are refused as well.
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 0, 0, 0, 0, -1, ids), 0);
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 0, 0, 0, 0, 0, ids), 0);

    // A packed component whose archive is missing: the tool is not started.
    KovComponentSelection packed = component;
    packed.packed = 1;
    std::snprintf(packed.archive, sizeof packed.archive, "%s/missing.7z", dir.c_str());
    // The archive does not exist, so unpacking fails and the tool is never started.
    EXPECT_EQ(Import_BeamCutMultiResults0(&packed, 0, 0, 0, 0, 2, ids), 0);

    // Without EXEC, or with EXEC naming a folder that lacks the tool, the tool counts as
    // unavailable and the import returns 0.
    env.unset("EXEC");
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 0, 0, 0, 0, 2, ids), 0);
    EXPECT_EQ(BeamCut_Tool_Available(), 0);
    env.set("EXEC", dir + "/nowhere");
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 0, 0, 0, 0, 2, ids), 0);
    EXPECT_EQ(BeamCut_Tool_Available(), 0);
    env.set("EXEC", exec);
    // Without TEMP there is nowhere for the exchange and result files, so the import fails too.
    env.unset("TEMP");
    EXPECT_EQ(Import_BeamCutMultiResults0(&component, 0, 0, 0, 0, 2, ids), 0);

    // Only the start from a folder without the tool was tried; nobody waited.
    const std::string log = Kov_Script_Log_Text();
    // No start of the tool from the real EXEC folder appears in the log.
    EXPECT_EQ(log.find("KOVSpawnv 2 " + exec), std::string::npos) << log;
    EXPECT_EQ(Tool_Virtual_Sleeps(), 0);
    EXPECT_FALSE(exists(dir + "/args.txt"));
}

TEST_F(BeamCutImport, NoComponentChosenIsNoImport)
{
    // Virtual pauses, so a wait for a tool would show in the count.
    Kov_Tools_Set_Sleep(&Tool_Virtual_Sleep);
    Tool_Link(exec, "Krawahl", "Krawahl");
    // With a last component the question comes first; "no" leads to the
    // selection tool, which is not installed here.
    BeamCut_Set_Last_Component(&component);
    // The pushed 0 answers no to the same-component question.
    Kov_Script_Push("answer", 0, nullptr);
    char id1[] = "1", id2[] = "2";
    char* ids[] = {id1, id2};
    EXPECT_EQ(Import_BeamCutMultiResults_Choose(0, 0, 0, 0, 2, ids), 0);
    const std::string log = Kov_Script_Log_Text();
    EXPECT_NE(log.find("Answer_is_Yes 1 -> 0"), std::string::npos) << log;
    // Krawahl never appears in the log: with no component chosen, no tool run is even attempted.
    EXPECT_EQ(log.find("Krawahl"), std::string::npos) << log;
}
