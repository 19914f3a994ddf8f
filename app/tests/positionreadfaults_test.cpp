// Opening a position (its input file, its annex-name file naming a user's
// annex, its title file) with every read of the user's files failed in turn:
// each read of a file's bytes, each call of the annex folder's listing and
// each positioned read, once and from it on. Every run is held to the same
// rules: no message calls a file damaged, no annex, gone, renumbered or
// replaced by another program; a file that could not be read is named with
// the disk's error; nothing is taken from a file read in part; and the annex
// the results are computed with is the one the messages name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "app/nelu52annex.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/nadselect.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovscript.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"

namespace {

// The position's annex G5 in 5.NAD of five user annexes: gamma_M of solid
// timber 1.45, which no other annex here has.
const double kG5Gamma = 1.45;

// An input file of 30 load combinations: more bytes than one piece a stream
// reads under the hook, so that a read can fail in its middle.
std::string input_text()
{
    std::string text = "3\n0 5 1 0\n140 200 2200 140 30 30 45\n30\n";
    for (int k = 1; k <= 30; ++k)
        text += "LK " + std::to_string(k) + ": 1,35 g + 1,5 s (kurz)\n42 0 2.8 14 0 14 2.8 3 0.9\n";
    return text + "17 12 1\n1 1\n1 1 1 0\n1\n1 1 1 1\n2 0 0\nBolzen M12, beidseitig Unterlegscheiben\n1 1 12 0\n"
                  "0 5 1 1\n";
}

// What a run of the opening gave.
struct Opened {
    int read = -1;           // read_file's result
    bool unreadable = false; // the input file was there but could not be read
    int loads = 0;           // load combinations taken from the input file
    QString title, refused;  // the title and why the title file was not read
    std::string active;      // the annex the results are computed with
    double gamma = 0;        // its gamma_M of solid timber
    std::string said;        // every message, note and problem
};

struct PositionReadFaults : ::testing::Test {
    apptest::Workdir dir;
    std::string nads;
    void SetUp() override
    {
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
        Nad_Reset_Annex_State();
        nads = dir.root() + "/dram/NADS";
        std::filesystem::create_directories(nads);
        for (int n = 1; n <= 5; ++n) {
            NadRecord annex = apptest::User_Annex(("G" + std::to_string(n)).c_str(), 1);
            annex.ec5.gamma_m_solid = n == 5 ? kG5Gamma : 1.3;
            ASSERT_EQ(Nad_Write_File_Replacing((nads + "/" + std::to_string(n) + ".NAD").c_str(), &annex), 1);
        }
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), input_text()));
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), "\n\nACTIV_NADNAME\n\xAEG5\xAF\n0\n"));
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.txt"),
                                        "Musterhalle Neubau\n12\nStrebenanschlu\xE1 an Fu\xE1pfette, Achse B\n"));
    }
    void TearDown() override
    {
        Kov_Fault_Disarm();
        Nad_Reset_Annex_State();
        Kov_Script_Reset();
        Kov_Set_Ui_Mode(-1);
    }

    // The position opened as the program opens it: its title, its input
    // and with it the annex its annex-name file names.
    Opened open(NELU52_DATA& d) const
    {
        Opened o;
        Nad_Reset_Annex_State();
        Kov_Script_Reset();
        o.title = Nelu52_Read_Title("VERSATZ_01.txt", &o.refused);
        o.read = d.read_file("VERSATZ_01.inp", "VERSATZ_01.nad");
        o.unreadable = Nelu52_Input_Unreadable();
        o.loads = int(d.lasten.size());
        o.active = Nad_Get_Active_Name();
        o.gamma = Nad_Get_Ec5()->gamma_m_solid;
        if (!d.read_problems.isEmpty())
            o.said = nelu52_read_problems_text("VERSATZ_01.inp", d.read_problems, false).toStdString() + "\n" +
                     Nelu52_Read_Problems_Title() + "\n";
        o.said += o.refused.toStdString() + "\n" + Kov_Cp_To_Utf8(KOV_CP850, Kov_Script_Log_Text()) + "\n" +
                  Nelu52_Annex_Note().toStdString();
        // An annex-name file that gives no name (also one not read) is
        // warned of as a name that is not listed, "(kein Name lesbar)", after
        // the warning that names the file and why: that box is no word about
        // the file.
        const std::string box = "Fill_Message (kein Name lesbar)\nFill_Message kann nicht gefunden werden.\n";
        for (size_t at; (at = o.said.find(box)) != std::string::npos;) o.said.erase(at, box.size());
        return o;
    }
};

TEST_F(PositionReadFaults, EveryReadThatFailsIsNamedAndNothingIsTakenForAnother)
{
    const std::string eio = kovtest::Read_Fault_Reason();
    const std::string input = dir.file("VERSATZ_01.inp");
    const std::string input_bytes = kovtest::read_file(input);
    Opened fresh;
    {
        NELU52_DATA d;
        fresh = open(d);
    }
    ASSERT_EQ(fresh.read, 0) << fresh.said;
    ASSERT_EQ(fresh.loads, 30);
    ASSERT_EQ(fresh.active, "G5");
    ASSERT_DOUBLE_EQ(fresh.gamma, kG5Gamma);
    ASSERT_EQ(fresh.title, QString::fromUtf8("Position 12: Strebenanschluß an Fußpfette, Achse B"));

    const kovtest::FaultCounts counts = kovtest::Count_Faults([&] {
        NELU52_DATA d;
        (void)open(d);
    });
    ASSERT_GT(counts[KOV_FAULT_READ], 3);
    ASSERT_GT(counts[KOV_FAULT_LIST], 1);
    ASSERT_GT(counts[KOV_FAULT_PREAD], 1);
    int input_told = 0, annex_told = 0, title_told = 0;
    for (const kovtest::Fault& fault : kovtest::Read_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        NELU52_DATA d;
        Opened o;
        kovtest::With_Fault(fault, [&] { o = open(d); });
        EXPECT_EQ(kovtest::Untrue_Read_Words(o.said), "") << o.said;
        // The keyword line is no annex's name.
        EXPECT_EQ(o.said.find("ACTIV_NADNAME"), std::string::npos) << o.said;
        // The title: as the host wrote it, or none, and the file named with
        // the disk's error.
        if (o.title != fresh.title) {
            ++title_told;
            EXPECT_TRUE(o.title.isEmpty()) << o.title.toStdString();
            EXPECT_EQ(o.refused.toStdString(), "Die Datei \xE2\x80\x9E" + dir.file("VERSATZ_01.txt") +
                                                   "\xE2\x80\x9C kann nicht gelesen werden: " + eio + ".");
        }
        // The input: read whole, or not at all and named with the disk's
        // error; never "damaged", never kept as ".bak" or replaced.
        if (o.unreadable) {
            ++input_told;
            EXPECT_EQ(o.read, 2);
            ASSERT_FALSE(d.read_problems.isEmpty());
            EXPECT_EQ(d.read_problems[0].toStdString(),
                      "Die Datei \xE2\x80\x9E" + input + "\xE2\x80\x9C kann nicht gelesen werden: " + eio + ".");
            EXPECT_STREQ(Nelu52_Read_Problems_Title(), NELU52_UNREADABLE_INPUT_TITLE);
            EXPECT_NE(d.write_file("VERSATZ_01.inp", "VERSATZ_01.nad"), 0);
            EXPECT_EQ(kovtest::read_file(input), input_bytes);
            EXPECT_FALSE(std::filesystem::exists(input + ".bak"));
        } else {
            EXPECT_EQ(o.read, 0) << o.said;
            EXPECT_EQ(o.loads, 30);
        }
        // The annex: G5 with its values, or the one the messages name, the
        // file or folder that could not be read named with the disk's error.
        if (o.active == "G5" && o.said.find(eio) == std::string::npos) {
            EXPECT_DOUBLE_EQ(o.gamma, kG5Gamma);
            continue;
        }
        if (o.active == "G5" && o.gamma == kG5Gamma) continue;
        ++annex_told;
        EXPECT_NE(o.active, "G5") << o.said;
        EXPECT_NE(o.gamma, kG5Gamma);
        EXPECT_NE(o.said.find("\"" + o.active + "\""), std::string::npos) << o.said;
        EXPECT_NE(o.said.find(eio), std::string::npos) << o.said;
    }
    EXPECT_GT(input_told, 0);
    EXPECT_GT(annex_told, 0);
    EXPECT_GT(title_told, 0);
}

} // namespace
