// The output list of a position read from its files: the title of the host's
// title file in the list's head, and the note that another annex stands in
// for one whose name the annex-name file does not let read. Byte for byte in
// code page 850.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/nelu52annex.h"
#include "app/tests/print_fixture.h"
#include "nad/nadactive.h"
#include "nad/nadlist.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

namespace {

using kovtest::read_file;
using kovtest::write_file;

class PositionList : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nad_Reset_Annex_State();
        printtest::Reset_Writers();
        env.unset("EXEC");
        env.unset("KOV_OLI_VIEWER");
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
        for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
            std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
    }
    void TearDown() override
    {
        nelu52_titel.clear();
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }
    // The list of the position as the program reads and prints it.
    std::string List()
    {
        nelu52_titel = Nelu52_Read_Title(nelu52_txt_name);
        NELU52_DATA d;
        EXPECT_EQ(d.read_data(), 0);
        d.follow_kmod();
        Print_OliView(d);
        return read_file(dir.file("VERSATZ_01.oli"));
    }

    kovtest::ScopedEnv env;
    apptest::Workdir dir;
};

// The head's line after "#CONTENTS": the title with its umlauts at their
// bytes of code page 850 (0xE1 sharp s, 0x8E A-umlaut), whichever code page
// the host's title line holds.
TEST_F(PositionList, TheHeadCarriesTheTitleOfEitherCodePage)
{
    // Latin-1, code page 850, and a line that mixes the two.
    for (const std::string line : {"Fu\xDFpfette \xC4hre", "Fu\xE1pfette \x8Ehre", "Fu\xE1pfette \xC4hre"}) {
        ASSERT_TRUE(write_file(dir.file("VERSATZ_01.txt"), "Musterhalle\r\n12\r\n" + line + "\r\n"));
        printtest::Reset_Writers();
        const std::string list = List();
        EXPECT_NE(list.find("#CONTENTS\n Position 12: Fu\xE1pfette \x8Ehre \n"), std::string::npos)
            << list.substr(0, 300);
    }
}

// An annex-name file with the name between the guillemets of Latin-1: the
// list says under its annex line, in bold, that the German annex stands in
// for a name it could not read; the list of a readable name says nothing.
TEST_F(PositionList, TheListTellsThatAnotherAnnexStandsIn)
{
    const std::string b = "\xCE"
                          "b";
    const std::string r = "\xCE"
                          "r";
    ASSERT_TRUE(write_file(dir.file("VERSATZ_01.nad"), "\n\nACTIV_NADNAME\n\xAB"
                                                       "EC-Standardparameter\xBB\n0\n"));
    std::string list = List();
    const size_t annex = list.find("Nationaler Anhang: Deutschland (DIN EN 1995-1-1/NA:2013-08)");
    ASSERT_NE(annex, std::string::npos) << list;
    const size_t note = list.find(b +
                                  "Der Name des Anwendungsdokuments der Position ist nicht lesbar "
                                  "(\"<AB>EC-Standardparameter<BB>\", Bytes au\xE1"
                                  "erhalb von ASCII hexadezimal in <>):" +
                                  r);
    EXPECT_NE(note, std::string::npos) << list;
    EXPECT_LT(annex, note);
    EXPECT_NE(list.find(b + "alle Ergebnisse verwenden die Werte des Anwendungsdokuments \"Deutschland\"." + r),
              std::string::npos)
        << list;

    printtest::Reset_Writers();
    ASSERT_TRUE(write_file(dir.file("VERSATZ_01.nad"), "\n\nACTIV_NADNAME\n\xAE"
                                                       "Deutschland\xAF\n0\n"));
    list = List();
    EXPECT_EQ(list.find("Anwendungsdokument"), std::string::npos) << list;
}

} // namespace
