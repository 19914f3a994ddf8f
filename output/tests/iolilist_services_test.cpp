// Services of a component program's list: the head, the position file, the
// error boxes and the error list, «»-texts and the text utilities.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "base/kovfile.h"
#include "oliwrt_fixture.h"
#include "output/iolilist.h"
#include "platform/kovpalette.h"
#include "platform/kovscript.h"
#include "platform/olitable.h"
#include "test_support/kovtestutil.h"

namespace {

// Checks the list services of the output library: the head written when a list is opened, the
// number and title read from a position file, the error boxes, the error list that is written,
// shown and appended, the «»-texts, and the text utilities that strip mark-up and convert between
// code pages. SetUp resets the writers, the list services, the table colours and the script log
// before each test. This keeps state left by one test, such as the position number, the colours'
// first set-up or the log, out of the next one. TearDown sets the UI mode back to -1 after the
// tests that switch it to scripted.
class OliListServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        Oli_Reset_Writers();
        Oli_Reset_List_Services();
        resetOLITableColours();
        Kov_Script_Reset();
    }
    void TearDown() override { Kov_Set_Ui_Mode(-1); }
};

// Joins a file name onto the test data's position directory. KOV_TEST_DIR must be a string
// literal, since it is joined to "/position/" at compile time.
std::string fixture(const char* name) { return std::string(KOV_TEST_DIR "/position/") + name; }

} // namespace

TEST_F(OliListServices, OpenListWritesItsHead)
{
    kovtest::TempDir dir;
    // The list's file is the base file set here, so the read below finds POS12.OLI in the
    // temporary directory.
    Base_Set_File((dir.path() + "/POS12.OLI").c_str());
    // With cont 0 the head starts with #NEWPAGE, and with 1 it does not. Each open rewrites the
    // file, because the second read holds one head only.
    for (int cont : {0, 1}) {
        FILE* f = Oli_Open_List("12", "Dach", cont);
        ASSERT_NE(nullptr, f);
        std::fclose(f);
        const std::string head = "#OLI_SETFLAGS 896\n#OLI_SETLAYOUT 4115\n#CONTENTS\n POS. 12: Dach\n";
        EXPECT_EQ(cont ? head : "#NEWPAGE\n" + head, kovtest::read_file(dir.path() + "/POS12.OLI"));
    }
    // The directory does not exist, so the open fails and returns null.
    Base_Set_File((dir.path() + "/missing/POS12.OLI").c_str());
    EXPECT_EQ(nullptr, Oli_Open_List("12", "Dach", 0));
}

TEST_F(OliListServices, PositionFiles)
{
    // result is what the reader returns, 0 on success and 1 on failure; number and title are the
    // texts expected after the read.
    struct Case {
        const char* file;
        int result;
        const char* number;
        const char* title;
    } cases[] = {
        // a Windows file: the carriage returns are no part of the texts; ü is 0x81
        {"three_lines.pos", 0, "A-17",
         "Pfette \x81"
         "ber Achse 3"},
        {"one_line.pos", 0, "7b", "Sparren links"},
        // a number line of 16 characters: its first 6, the title from line 3
        {"long_number.pos", 0, "123456", "Dach"},
        {"no_colon.pos", 0, "12", ""},
        // the number stays when the title line is missing
        {"two_lines.pos", 1, "123456", ""},
        {"long_title.pos", 0, "12", "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT"},
        {"does_not_exist.pos", 1, "", ""},
    };
    // Number and title are checked after failed reads too. A missing file leaves both empty, while
    // two_lines.pos keeps its number although it returns 1.
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, Oli_Read_Position_File_Path(fixture(c.file).c_str())) << c.file;
        EXPECT_STREQ(c.number, Oli_Position_Number()) << c.file;
        EXPECT_STREQ(c.title, Oli_Position_Title()) << c.file;
    }
    // A null path fails in the same way as a missing file.
    EXPECT_EQ(1, Oli_Read_Position_File_Path(nullptr));
}

TEST_F(OliListServices, PositionFileByTheFirstFourCharacters)
{
    kovtest::TempDir dir;
    // The first line is not used; the second gives the number and the third the title.
    ASSERT_TRUE(kovtest::write_file(dir.path() + "/BT12", "P\n4711\nSparren\n"));
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    ASSERT_EQ(0, chdir(dir.path().c_str()));
    // Only the first four characters of the name are used to find the file, so "BT12-Sparren"
    // opens BT12 in the working directory.
    const int r = Oli_Read_Position_File("BT12-Sparren");
    // The old directory is restored before any expectation, so a failed check cannot leave later
    // tests running in the temporary directory.
    EXPECT_EQ(0, chdir(cwd));
    EXPECT_EQ(0, r);
    EXPECT_STREQ("4711", Oli_Position_Number());
    EXPECT_STREQ("Sparren", Oli_Position_Title());
}

TEST_F(OliListServices, ErrorBoxes)
{
    // In scripted mode the boxes write their messages to the script log instead of waiting for a
    // user. Each box returns its own code: 101, 102 or 103.
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    EXPECT_EQ(101, Oli_Error_Read());
    EXPECT_EQ(102, Oli_Error_Write());
    EXPECT_EQ(103, Oli_Error_Data());
    const std::string log = Kov_Script_Log_Text();
    EXPECT_NE(std::string::npos, log.find("Fill_Message Lesefehler !!!\n"));
    EXPECT_NE(std::string::npos, log.find("Fill_Message Schreibfehler !!!\n"));
    EXPECT_NE(std::string::npos, log.find("Fill_Message Datenfehler !!!\n"));
    Oli_Frame_Nothing();
}

TEST_F(OliListServices, ErrorListShownInATableWindow)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    kovtest::TempDir dir;
    // The error list's file is the base file name with the suffix given to Oli_Error_List_Open,
    // here POS1.ERR.
    Base_Set_File((dir.path() + "/POS1").c_str());
    FILE* f = Oli_Error_List_Open(".ERR");
    ASSERT_NE(nullptr, f);
    // Add returns the code it was given, so a caller can pass it on. A line with code 0 is written
    // as well.
    EXPECT_EQ(7, Oli_Error_List_Add(f, 7, "Holz zu kurz"));
    Oli_Error_List_Add(f, 0, "Ausnutzung 105 %");
    // Show ends the text with #END_OF_TEXT and opens a table window named Fehlermeldungen with its
    // line count, 2, as the log shows.
    Oli_Error_List_Show(f);
    // The stream stays open and readable.
    EXPECT_EQ(0, std::fseek(f, 0, SEEK_END));
    std::fclose(f);
    EXPECT_EQ("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n Holz zu kurz\n Ausnutzung 105 %\n#END_OF_TEXT\n",
              kovtest::read_file(dir.path() + "/POS1.ERR"));
    EXPECT_NE(std::string::npos, std::string(Kov_Script_Log_Text()).find("OLITablePropSheet Fehlermeldungen 2\n"))
        << Kov_Script_Log_Text();
    // With a null stream Add still returns its code, and Show is called with null as well.
    EXPECT_EQ(7, Oli_Error_List_Add(nullptr, 7, "x"));
    Oli_Error_List_Show(nullptr);
    // The colours were set up on the first show.
    OLITableColours c;
    // getOLITableColours returns 1 once colours exist. SetUp reset them, so they come from the
    // Show above.
    ASSERT_EQ(1, getOLITableColours(&c));
    // Each colour is packed as three bytes, here 240 in each.
    EXPECT_EQ((240 << 16) | (240 << 8) | 240, c.colour[0]);
    EXPECT_EQ((240 << 16) | (240 << 8) | 240, c.colour[1]);
    EXPECT_EQ(BUTTON_CI, c.colour[4]);
    EXPECT_EQ(1, Oli_Table_Colours_Init());
}

TEST_F(OliListServices, ErrorListAppended)
{
    kovtest::MemFile src, dst;
    std::fputs(" eins\n zwei\n", src.f);
    // Append_File copies src from its start, not from where fputs left the position, and closes
    // the copy with #END_OF_TEXT. The later calls read the same src again.
    EXPECT_EQ(0, Oli_Error_List_Append_File(dst.f, src.f));
    EXPECT_EQ(" eins\n zwei\n#END_OF_TEXT\n", dst.text());
    kovtest::MemFile failed;
    // Append_Failed writes its fixed message between the \xCE b and \xCE r codes as a block of its
    // own, then the lines of src as a second block.
    EXPECT_EQ(0, Oli_Error_List_Append_Failed(failed.f, src.f));
    // "geführt" with ü as 0x81
    EXPECT_EQ(" \xCE"
              "bDer Nachweis kann nicht gef\x81hrt werden ==>\xCE"
              "r\n#END_OF_TEXT\n eins\n zwei\n#END_OF_TEXT\n",
              failed.text());
    kovtest::MemFile alone;
    // Without a source only the message block is written, and the result is still 0.
    EXPECT_EQ(0, Oli_Error_List_Append_Failed(alone.f, nullptr));
    EXPECT_EQ(" \xCE"
              "bDer Nachweis kann nicht gef\x81hrt werden ==>\xCE"
              "r\n#END_OF_TEXT\n",
              alone.text());
    // A null stream on either side returns 1.
    EXPECT_EQ(1, Oli_Error_List_Append_File(nullptr, src.f));
    EXPECT_EQ(1, Oli_Error_List_Append_File(dst.f, nullptr));
    EXPECT_EQ(1, Oli_Error_List_Append_Failed(nullptr, src.f));
    // Lines longer than a piece are copied whole.
    kovtest::MemFile big, out;
    // The 450-byte line must come out unsplit and with no line feed added.
    const std::string line(450, 'x');
    std::fputs((line + "\n").c_str(), big.f);
    Oli_Error_List_Append_File(out.f, big.f);
    EXPECT_EQ(line + "\n#END_OF_TEXT\n", out.text());
}

TEST_F(OliListServices, GuillemetTexts)
{
    kovtest::MemFile m;
    // Write puts the text between the bytes 0xAE and 0xAF and ends the line. The 150-byte text is
    // written whole; only the reader cuts it.
    EXPECT_EQ(0, Oli_Write_Guillemet_Line(m.f, "Pfette 1"));
    EXPECT_EQ(0, Oli_Write_Guillemet_Line(m.f, std::string(150, 'a').c_str()));
    std::fputs("  \xAE\xAF", m.f);
    EXPECT_EQ("\xAEPfette 1\xAF\n\xAE" + std::string(150, 'a') + "\xAF\n  \xAE\xAF", m.text());
    // The reader starts at the current position, which the writes left at the end of the stream.
    std::rewind(m.f);
    // 100 bytes of text and the terminator, the most the reader stores.
    char buf[101];
    EXPECT_EQ(0, Oli_Read_Guillemet_Text(m.f, buf));
    EXPECT_STREQ("Pfette 1", buf);
    // A text of more than 100 bytes: its first 100, never more.
    EXPECT_EQ(0, Oli_Read_Guillemet_Text(m.f, buf));
    EXPECT_EQ(std::string(100, 'a'), buf);
    EXPECT_EQ(1, Oli_Read_Guillemet_Text(nullptr, buf));
    EXPECT_EQ(1, Oli_Read_Guillemet_Text(m.f, nullptr));
    EXPECT_EQ(1, Oli_Write_Guillemet_Line(nullptr, "x"));
    EXPECT_EQ(1, Oli_Write_Guillemet_Line(m.f, nullptr));
    kovtest::MemFile empty;
    std::fputs("  \xAE\xAF", empty.f);
    std::rewind(empty.f);
    // An empty pair counts as no text, so the reader returns 1.
    EXPECT_EQ(1, Oli_Read_Guillemet_Text(empty.f, buf));
}

TEST_F(OliListServices, CompareSymbolsAndStaticText)
{
    // Equal values give 0xF3 for Le and 0xF2 for Ge. Unequal values give a plain < or >, whichever
    // holds, for both.
    EXPECT_STREQ("\xF3", Oli_Compare_Symbol_Le(1, 1));
    EXPECT_STREQ("<", Oli_Compare_Symbol_Le(1, 2));
    EXPECT_STREQ(">", Oli_Compare_Symbol_Le(2, 1));
    EXPECT_STREQ(">", Oli_Compare_Symbol_Ge(2, 1));
    EXPECT_STREQ("\xF2", Oli_Compare_Symbol_Ge(1, 1));
    EXPECT_STREQ("<", Oli_Compare_Symbol_Ge(1, 2));
    const std::string t99(99, 'x');
    // The static buffer keeps a result of 99 characters. A result of 100 or more comes back empty,
    // not cut short.
    EXPECT_EQ(t99, Oli_Sprintf_Static("%s", t99.c_str()));
    EXPECT_STREQ("", Oli_Sprintf_Static("%s", std::string(100, 'x').c_str()));
    EXPECT_STREQ("", Oli_Sprintf_Static("%s", std::string(120, 'x').c_str()));
    EXPECT_STREQ("1.5 m", Oli_Sprintf_Static("%.1f m", 1.5));
}

TEST_F(OliListServices, StripMarkup)
{
    struct Case {
        std::string in;
        int strip, convert;
        // strip removes the \xCE codes; convert maps each byte from code page 850 to 1252.
        std::string out;
    } cases[] = {
        {"a\xCE"
         "bc",
         1, 0, "ac"},
        {"a\xCE{C 1}b", 1, 0, "ab"},
        {"a\xCE{\xCEL 0 -1 -1 1 1 }b\xCE"
         "r",
         1, 0, "ab"},
        {"a\xCE{C 1\nb", 1, 0, "a\nb"}, // a line feed ends a group and stays
        {"ab\xCE", 1, 0, "ab"},
        {"a\xCE{C 1", 1, 0, "a"},
        {"a\xCE"
         "bc",
         0, 0,
         "a\xCE"
         "bc"},
        // "Straße 5 m² │" in code page 850 to 1252; with strip 0xCE survives as "+"
        {"Stra\xE1"
         "e 5 m\xFD \xC4\xB3",
         0, 1,
         "Stra\xDF"
         "e 5 m\xB2 -\xA6"},
        {"\xCE"
         "b\x81",
         0, 1, "+b\xFC"},
        {"\xCE"
         "b\x81",
         1, 1, "\xFC"},
    };
    for (const Case& c : cases) {
        // The input is copied first, because Strip_Markup works in place on the buffer it gets and
        // returns that buffer.
        std::string buf = c.in;
        // Oli_Visible makes the input readable in a failure message.
        EXPECT_EQ(c.out, std::string(Oli_Strip_Markup(&buf[0], c.strip, c.convert))) << Oli_Visible(c.in);
    }
    // A null buffer comes back as null.
    EXPECT_EQ(nullptr, Oli_Strip_Markup(nullptr, 1, 1));
}

TEST_F(OliListServices, ConversionTableOfAllBytes)
{
    // cp850_to_cp1252.bin: Python's codecs (cp850 decoded, encoded as cp1252)
    // for every byte both code pages hold, the listed replacements for the rest.
    const std::string expected = kovtest::read_file(KOV_TEST_DIR "/cp850_to_cp1252.bin");
    ASSERT_EQ(256u, expected.size());
    // Every byte, 0 to 255, through the single-byte converter must equal its table entry.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ((unsigned char)expected[(size_t)b], Oli_Cp850_To_Cp1252((unsigned char)b)) << "byte " << b;
    std::string all;
    // Byte 0 is left out, because it would end the C string. With strip 0 no byte is taken as
    // mark-up, so the whole buffer must convert exactly as the table does.
    for (int b = 1; b < 256; ++b) all += (char)b;
    Oli_Strip_Markup(&all[0], 0, 1);
    EXPECT_EQ(expected.substr(1), all);
}
