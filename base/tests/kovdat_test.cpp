// Tests of the versioned data files: data and structure versions against the program, defaults
// of absent fields, bounded text fields, German-locale round trips and the backups.
#include "base/kovdat.h"

#include "base/kovfile.h"
#include "base/kovmem.h"
#include "base/kovmsg.h"
#include "base/ttool.h"
#include "platform/kovfilefailure.h"
#include "platform/kovlocale.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using kovtest::contents;
using kovtest::exists;
using kovtest::read_file;
using kovtest::stream_of;
using kovtest::write_file;

// Each test starts with the data-file state and the messages reset, the interface in scripted mode
// and the script log cleared. message_shown therefore sees only what the test itself showed, and
// TearDown leaves scripted mode again.
class KovdatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dat_Reset();
        Msg_Reset();
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
    }
    void TearDown() override { Kov_Set_Ui_Mode(-1); }

    // True only when the script log holds the DAT_MSG_NEWER text; a null log counts as no message.
    static bool message_shown()
    {
        const char* log = Kov_Script_Log_Text();
        return log && std::strstr(log, DAT_MSG_NEWER) != nullptr;
    }
};

} // namespace

// Each row is a file text, the program's data version, the expected result of Dat_Begin_Read and
// whether the "newer" message must appear. A file at 3.0 read by program 3.0 gives 0; 3.1 gives 2
// with the message. Leading comment and blank lines are passed over. " -1" comes back as -1
// without a message. A file with no number, or one that is not a number, gives 1.
TEST_F(KovdatTest, DataVersionAgainstProgramVersion)
{
    struct Case {
        const char* file;
        double program;
        int want;
        bool message;
    } cases[] = {
        {" 3.000000  # Datenversionsnummer\n", 3.0, 0, false},
        {" 3.100000  # Datenversionsnummer\n", 3.0, 2, true},
        {"# written by hand\n\n   \n# again\n 2.5\n", 3.0, 0, false}, // comments first
        {" -1\n", 3.0, -1, false},
        {"# only a comment\n", 3.0, 1, false},
        {"abc\n", 3.0, 1, false},
    };
    for (const Case& c : cases) {
        // The log is cleared per row, so a message of the 3.1 row cannot make a later row look as
        // if it showed one.
        Kov_Script_Reset();
        FILE* f = stream_of(c.file);
        EXPECT_EQ(Dat_Begin_Read(f, c.program), c.want) << c.file;
        EXPECT_EQ(message_shown(), c.message) << c.file;
        std::fclose(f);
    }
    // A null stream is answered with 1 rather than read.
    EXPECT_EQ(Dat_Begin_Read(nullptr, 3.0), 1);
}

// With structure version 1.0 pushed, fields whose since-version is 2.0 are newer than the file.
// They take their defaults and consume nothing, so the file's 7.5, 4 and x are still read in order
// afterwards.
TEST_F(KovdatTest, StructureVersionsAndDefaults)
{
    FILE* f = stream_of(" 3.0  # Datenversionsnummer\n 1.0 # Strukturversionsnummer\n 7.5  4  x \n");
    ASSERT_EQ(Dat_Begin_Read(f, 3.0), 0);
    ASSERT_EQ(Dat_Push_Version(1.0), 0);
    EXPECT_EQ(Dat_File_State.depth, 1);
    EXPECT_DOUBLE_EQ(Dat_Get_Version(), 1.0);

    double d = 0;
    int i = 0;
    char t[DAT_TEXT_SIZE] = "junk";
    // Fields introduced in version 2 take their defaults and read nothing.
    EXPECT_EQ(Dat_Read_Field(&d, 'd', 2.0, 9.25), 0);
    EXPECT_DOUBLE_EQ(d, 9.25);
    // An int field takes its double default rounded half away from zero: 2.5 gives 3 and -2.5
    // gives -3.
    EXPECT_EQ(Dat_Read_Field(&i, 'i', 2.0, 2.5), 0);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(Dat_Read_Field(&i, 'i', 2.0, -2.5), 0);
    EXPECT_EQ(i, -3);
    // The default of a text is the empty string and that of a char is 0, whatever the buffer held
    // before.
    EXPECT_EQ(Dat_Read_Field(t, 't', 2.0, 0), 0);
    EXPECT_STREQ(t, "");
    char c = 'q';
    EXPECT_EQ(Dat_Read_Field(&c, 'c', 2.0, 0), 0);
    EXPECT_EQ(c, 0);
    // The same rounding for Dat_Read_Int_Since: its default 1.5 becomes 2.
    EXPECT_EQ(Dat_Read_Int_Since(2.0, 1.5), 2);
    // The file fields are still all there.
    EXPECT_EQ(Dat_Read_Field(&d, 'd', 1.0, 0), 0);
    EXPECT_DOUBLE_EQ(d, 7.5);
    EXPECT_EQ(Dat_Read_Field(&i, 'i', 0.5, 0), 0);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(Dat_Read_Field(&c, 'c', 1.0, 0), 0);
    EXPECT_EQ(c, 'x');
    // Once the stream is used up the reader answers 1, and it answers 1 for an unknown type letter
    // too.
    EXPECT_EQ(Dat_Read_Field(&d, 'd', 1.0, 0), 1); // end of file
    EXPECT_EQ(Dat_Read_Field(&d, 'x', 0.0, 0), 1); // unknown type
    Dat_Pop_Version();
    EXPECT_EQ(Dat_File_State.depth, 0);
    // Popping at depth 0 keeps depth 0, so the data version is never popped.
    Dat_Pop_Version(); // never below the data version
    EXPECT_EQ(Dat_File_State.depth, 0);
    std::fclose(f);
}

// The file's structure version 1.3 is newer than the 1.2 the program knows. The push answers 2 and
// shows the "newer" message. A second push, with nothing left to read, answers 1 but still raises
// the depth, so the test expects depth 2.
TEST_F(KovdatTest, NewerStructureVersionIsRefused)
{
    FILE* f = stream_of(" 3.0\n 1.3 # Strukturversionsnummer\n");
    ASSERT_EQ(Dat_Begin_Read(f, 3.0), 0);
    EXPECT_EQ(Dat_Push_Version(1.2), 2);
    EXPECT_TRUE(message_shown());
    EXPECT_EQ(Dat_Push_Version(1.2), 1); // nothing more to read; depth stays raised
    EXPECT_EQ(Dat_File_State.depth, 2);
    std::fclose(f);
}

// The file holds 26 number lines, enough that the stack and not the file limits the pushes. With
// DAT_VERSION_STACK - 1 levels pushed, one more push is refused with 1. Depth and stream position
// stay the same, so the limit is checked before anything is read.
TEST_F(KovdatTest, PushBeyondTheStackIsRefused)
{
    std::string file = " 1\n";
    for (int k = 0; k < 25; ++k) file += " 1\n";
    FILE* f = stream_of(file);
    ASSERT_EQ(Dat_Begin_Read(f, 1.0), 0);
    for (int k = 1; k < DAT_VERSION_STACK; ++k) ASSERT_EQ(Dat_Push_Version(1.0), 0) << k;
    EXPECT_EQ(Dat_File_State.depth, DAT_VERSION_STACK - 1);
    long pos = Dat_Tell();
    EXPECT_EQ(Dat_Push_Version(1.0), 1);
    EXPECT_EQ(Dat_File_State.depth, DAT_VERSION_STACK - 1);
    EXPECT_EQ(Dat_Tell(), pos); // nothing read
    std::fclose(f);
}

TEST_F(KovdatTest, RoundedSinceForStrings)
{
    // The literal is split after \x8C because a hex escape takes every hex digit that follows:
    // "\x8Cb" would be one escape, not 0x8C followed by 'b'. 0x8C is the file's code for a blank
    // inside a word.
    FILE* f = stream_of(" 2.0\n a\x8C"
                        "b\n 3 xyz\n");
    ASSERT_EQ(Dat_Begin_Read(f, 2.0), 0);
    char s[DAT_TEXT_SIZE];
    // The since-version is compared with the file version after rounding, as the test shows. 2.004
    // counts as 2.0 and is read; 2.006 counts as newer and gives the default. A null default gives
    // "".
    EXPECT_EQ(Dat_Read_String(s, 2.004, "dflt"), 0); // rounds to 0: read
    EXPECT_STREQ(s, "a b");
    EXPECT_EQ(Dat_Read_String(s, 2.006, "dflt"), 0); // newer: default
    EXPECT_STREQ(s, "dflt");
    EXPECT_EQ(Dat_Read_String(s, 2.006, nullptr), 0);
    EXPECT_STREQ(s, "");
    char* p = nullptr;
    // A counted string is a length and then that many bytes: " 3 xyz" gives "xyz" in a block
    // stored in p.
    EXPECT_EQ(Dat_Read_Counted_String(&p, 2.0, nullptr), 0);
    EXPECT_STREQ(p, "xyz");
    // When a default replaces the text, the block p held before is released. With a null default,
    // p ends up null.
    EXPECT_EQ(Dat_Read_Counted_String(&p, 3.0, "def"), 0); // old block released
    EXPECT_STREQ(p, "def");
    EXPECT_EQ(Dat_Read_Counted_String(&p, 3.0, nullptr), 0);
    EXPECT_EQ(p, nullptr);
    // With no count left in the file the reader answers 1 and p stays null.
    EXPECT_EQ(Dat_Read_Counted_String(&p, 1.0, nullptr), 1); // no count left
    EXPECT_EQ(p, nullptr);
    std::fclose(f);
}

// The count claims 2000000000 bytes but only "abc" follows. The reader answers 1 and p holds just
// the bytes that were there, which the test still frees.
TEST_F(KovdatTest, CountedStringLongerThanTheFile)
{
    FILE* f = stream_of(" 1\n 2000000000 abc");
    ASSERT_EQ(Dat_Begin_Read(f, 1.0), 0);
    char* p = nullptr;
    EXPECT_EQ(Dat_Read_Counted_String(&p, 1.0, nullptr), 1);
    EXPECT_STREQ(p, "abc"); // what the file holds, no more
    Mem_Free_Null((void**)&p);
    std::fclose(f);
}

// Pins the writer's bytes. The data version comes with its "# Datenversionsnummer" tag and the
// structure version with its own tag. Each field is a blank, the value and a blank. Blanks in a
// text become 0x8C, and an empty text is a single 0x8C. The undefined markers are '*', -1.0e+00, 0
// and "***" for both texts. A null counted string writes " 0 ", and "a b\nc" writes " 5 a b\nc\n".
TEST_F(KovdatTest, WriterBytes)
{
    FILE* f = std::tmpfile();
    ASSERT_EQ(Dat_Begin_Write(f, 3.0), 0);
    EXPECT_EQ(Dat_Write_Version(1.5), 0);
    EXPECT_EQ(Dat_Write_Comment("Kommentar"), 0);
    double d = 0.25;
    int i = -7;
    char c = 'K';
    EXPECT_EQ(Dat_Write_Field(&d, 'd'), 0);
    EXPECT_EQ(Dat_Write_Field(&i, 'i'), 0);
    EXPECT_EQ(Dat_Write_Field(&c, 'c'), 0);
    EXPECT_EQ(Dat_Write_Field("word", 's'), 0);
    EXPECT_EQ(Dat_Write_Field("two words", 't'), 0);
    EXPECT_EQ(Dat_Write_Field("", 't'), 0);
    // An unknown type letter writes nothing the expected bytes would show and answers 1.
    EXPECT_EQ(Dat_Write_Field(&d, 'q'), 1);
    EXPECT_EQ(Dat_Write_Newline(), '\n');
    for (char type : {'c', 'd', 'i', 's', 't'}) EXPECT_EQ(Dat_Write_Undefined(type), 0);
    Dat_Write_Newline();
    char* empty = nullptr;
    char text[] = "a b\nc";
    char* pt = text;
    EXPECT_EQ(Dat_Write_Counted_String(&empty), 0);
    EXPECT_EQ(Dat_Write_Counted_String(&pt), 0);
    EXPECT_EQ(Dat_End_Write(), 0);
    EXPECT_EQ(contents(f), " 3.000000  # Datenversionsnummer\n"
                           " 1.500000 # Strukturversionsnummer\n"
                           "# Kommentar\n"
                           " 2.500000e-01  -7  K  word  two\x8Cwords  \x8C \n"
                           " *  -1.000000e+00  0  ***  *** \n"
                           " 0 \n"
                           " 5 a b\nc\n");
    std::fclose(f);
    // After Dat_Reset there is no output stream. Dat_Write_Newline answers EOF, and field and
    // counted-string writes answer 1.
    Dat_Reset();
    EXPECT_EQ(Dat_Write_Newline(), EOF);
    EXPECT_EQ(Dat_Write_Field(&d, 'd'), 1);
    EXPECT_EQ(Dat_Write_Counted_String(&pt), 1);
}

// A 400-byte word is cut by the writer to 255 bytes as both 's' and 't'. Both read back as exactly
// 255 bytes. The int written after them still reads as 42, so a cut field does not shift the ones
// after it.
TEST_F(KovdatTest, TextFieldsAreBoundedAndStayInStep)
{
    FILE* f = std::tmpfile();
    Dat_Begin_Write(f, 1.0);
    std::string longword(400, 'w');
    Dat_Write_Field(longword.c_str(), 's');
    Dat_Write_Field(longword.c_str(), 't'); // the writer cuts at 255
    int i = 42;
    Dat_Write_Field(&i, 'i');
    std::rewind(f);
    ASSERT_EQ(Dat_Begin_Read(f, 1.0), 0);
    char s[DAT_TEXT_SIZE];
    EXPECT_EQ(Dat_Read_Field(s, 's', 0, 0), 0);
    EXPECT_EQ(std::strlen(s), 255u);
    EXPECT_EQ(Dat_Read_Field(s, 't', 0, 0), 0);
    EXPECT_EQ(std::strlen(s), 255u);
    int back = 0;
    EXPECT_EQ(Dat_Read_Field(&back, 'i', 0, 0), 0); // the next field is intact
    EXPECT_EQ(back, 42);
    std::fclose(f);
}

// Dat_Tell records the position just after the data version so that Dat_Seek can return there
// later. A skip whose since-version 3.0 is newer than the file's 2 consumes nothing, so the next
// int read is the 7 that follows.
TEST_F(KovdatTest, SkipFieldsAndSeek)
{
    FILE* f = stream_of(" 2\n 1.5 abc 7 x\x8Cy 9\n");
    ASSERT_EQ(Dat_Begin_Read(f, 2.0), 0);
    long start = Dat_Tell();
    EXPECT_EQ(Dat_Skip_Field('d', 1.0), 0);
    EXPECT_EQ(Dat_Skip_Field('s', 1.0), 0);
    EXPECT_EQ(Dat_Skip_Field('i', 3.0), 0); // newer: nothing read
    EXPECT_EQ(Dat_Read_Int(), 7);
    // Skipping the text "x\x8Cy" at the current version leaves 9 as the next int. Once no number
    // is left, Dat_Read_Int answers 1.
    EXPECT_EQ(Dat_Skip_Field_Current('t'), 0);
    EXPECT_EQ(Dat_Read_Int(), 9);
    EXPECT_EQ(Dat_Read_Int(), 1); // none left
    EXPECT_EQ(Dat_Seek(start), 0);
    double d = 0;
    EXPECT_EQ(Dat_Read_Field(&d, 'd', 2.0, 0), 0);
    EXPECT_DOUBLE_EQ(d, 1.5);
    EXPECT_EQ(Dat_Input_File(), f);
    std::fclose(f);
}

// Decoding turns a lone " " into the empty text, with length 0. Encoding the empty text gives a
// single 0x8C (length 1), which decodes back to "". Otherwise each blank and 0x8C swap one for
// one: "x y z" and "x\x8Cy\x8Cz" both have length 5.
TEST_F(KovdatTest, BlankCodes)
{
    char a[8] = " ";
    EXPECT_EQ(Dat_Decode_Blanks(a), 0);
    EXPECT_STREQ(a, "");
    EXPECT_EQ(Dat_Encode_Blanks(a), 1);
    EXPECT_STREQ(a, "\x8C");
    EXPECT_EQ(Dat_Decode_Blanks(a), 0); // the empty text again
    EXPECT_STREQ(a, "");
    char b[] = "x y z";
    EXPECT_EQ(Dat_Encode_Blanks(b), 5);
    EXPECT_STREQ(b, "x\x8Cy\x8Cz");
    EXPECT_EQ(Dat_Decode_Blanks(b), 5);
    EXPECT_STREQ(b, "x y z");
}

// An empty text written as one 0x8C reads back as "". The text and the int written after it are
// still read correctly, so the empty field takes up exactly one field.
TEST_F(KovdatTest, EmptyTextRoundTripsAndKeepsTheNextField)
{
    FILE* f = std::tmpfile();
    Dat_Begin_Write(f, 1.0);
    Dat_Write_Field("", 't');
    Dat_Write_Field("two words", 't');
    int i = 5;
    Dat_Write_Field(&i, 'i');
    std::rewind(f);
    ASSERT_EQ(Dat_Begin_Read(f, 1.0), 0);
    char t[DAT_TEXT_SIZE] = "junk";
    EXPECT_EQ(Dat_Read_Field(t, 't', 1.0, 0), 0);
    EXPECT_STREQ(t, "");
    EXPECT_EQ(Dat_Read_Field(t, 't', 1.0, 0), 0);
    EXPECT_STREQ(t, "two words");
    EXPECT_EQ(Dat_Read_Int(), 5);
    std::fclose(f);
}

// A double field reads back as the same double: " %e " with its six
// decimals as the files have always had them where they hold the value
// (those bytes are unchanged), and as many more digits as the double needs
// where they do not. "%e" wrote 52.744463 as 5.274446e+01 and 1/3 as
// 3.333333e-01, other numbers than the ones stored. A file of the old
// writer still reads.
TEST_F(KovdatTest, DoubleFieldsReadBackAsTheSameDouble)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.25, "2.500000e-01"},
        {-2.675, "-2.675000e+00"},
        {52.744463, "5.2744463e+01"},
        {1.0 / 3.0, "3.333333333333333e-01"},
        {0.1 + 0.2, "3.0000000000000004e-01"},
        {1.001 + 2.220446049250313e-16, "1.0010000000000001e+00"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {4.9406564584124654e-324, "4.940656e-324"},
    };
    // Each value is written to a fresh file and read back from the same stream. EXPECT_EQ compares
    // the doubles exactly, not to a tolerance. The smallest subnormal keeps six decimals because
    // 4.940656e-324 already reads back as that double.
    for (const auto& c : cases) {
        FILE* f = std::tmpfile();
        ASSERT_EQ(Dat_Begin_Write(f, 1.0), 0);
        ASSERT_EQ(Dat_Write_Field(&c.value, 'd'), 0);
        EXPECT_EQ(contents(f), std::string(" 1.000000  # Datenversionsnummer\n ") + c.text + " ") << c.text;
        std::rewind(f);
        ASSERT_EQ(Dat_Begin_Read(f, 1.0), 0);
        double back = 0.0;
        EXPECT_EQ(Dat_Read_Field(&back, 'd', 1.0, 0.0), 0);
        EXPECT_EQ(back, c.value) << c.text;
        std::fclose(f);
    }
    // A file written with only six decimals reads back as those six-decimal numbers, 52.74446 and
    // 0.3333333, not the values they were taken from.
    FILE* old = stream_of(" 1.000000  # Datenversionsnummer\n 5.274446e+01  3.333333e-01 ");
    ASSERT_EQ(Dat_Begin_Read(old, 1.0), 0);
    double a = 0.0, b = 0.0;
    EXPECT_EQ(Dat_Read_Field(&a, 'd', 1.0, 0.0), 0);
    EXPECT_EQ(Dat_Read_Field(&b, 'd', 1.0, 0.0), 0);
    EXPECT_EQ(a, 52.74446);
    EXPECT_EQ(b, 0.3333333);
    std::fclose(old);
}

namespace {

// A record of the kinds a data file holds: a bounded text, a double, an int used as a flag and a
// heap note that the counted-string reader replaces.
struct Grade {
    char name[DAT_TEXT_SIZE];
    double f_ck;
    int lightweight;
    char* note;
};

// Results are OR-ed together, so any failed step makes the whole write nonzero. The comment is
// written before the structure version, and a line feed comes before the counted note.
int write_grade(FILE* f, const Grade& g)
{
    int rc = Dat_Begin_Write(f, 3.0);
    rc |= Dat_Write_Comment("Betongueten");
    rc |= Dat_Write_Version(1.2);
    rc |= Dat_Write_Field(g.name, 't');
    rc |= Dat_Write_Field(&g.f_ck, 'd');
    rc |= Dat_Write_Field(&g.lightweight, 'i');
    Dat_Write_Newline();
    char* note = g.note;
    rc |= Dat_Write_Counted_String(&note);
    return rc;
}

// Fields are read in the order written. lightweight (since 1.1) and note (since 1.2) are no newer
// than the pushed 1.2, so both come from the file and not from defaults.
int read_grade(FILE* f, Grade& g)
{
    if (Dat_Begin_Read(f, 3.0) != 0) return 1;
    if (Dat_Push_Version(1.2) != 0) return 1;
    int rc = Dat_Read_Field(g.name, 't', 1.0, 0);
    rc |= Dat_Read_Field(&g.f_ck, 'd', 1.0, 0);
    rc |= Dat_Read_Field(&g.lightweight, 'i', 1.1, 0);
    rc |= Dat_Read_Counted_String(&g.note, 1.2, nullptr);
    Dat_Pop_Version();
    return rc;
}

} // namespace

TEST_F(KovdatTest, RoundTripUnderGermanLocale)
{
    // Skipped where no German locale exists. Kov_Numeric_C_Locale is then expected to keep numbers
    // written with a point, which the test checks by finding no comma at all. The locale is set
    // back to "C" at the end.
    const char* german = Kov_Try_German_Locale();
    if (!german) GTEST_SKIP() << "no German locale installed";
    Kov_Numeric_C_Locale();

    Grade out{};
    std::snprintf(out.name, sizeof out.name, "C30/37 frei");
    out.f_ck = 30000.5;
    out.lightweight = 1;
    char note[] = "Zeile 1\nZeile 2";
    out.note = note;

    FILE* f = std::tmpfile();
    ASSERT_EQ(write_grade(f, out), 0);
    std::string bytes = contents(f);
    EXPECT_NE(bytes.find(" 3.000000  # Datenversionsnummer"), std::string::npos);
    EXPECT_NE(bytes.find("3.000050e+04"), std::string::npos); // decimal point
    EXPECT_EQ(bytes.find(','), std::string::npos);

    std::rewind(f);
    Grade in{};
    ASSERT_EQ(read_grade(f, in), 0);
    EXPECT_STREQ(in.name, "C30/37 frei");
    EXPECT_DOUBLE_EQ(in.f_ck, 30000.5);
    EXPECT_EQ(in.lightweight, 1);
    EXPECT_STREQ(in.note, "Zeile 1\nZeile 2");
    Mem_Free_Null((void**)&in.note);
    std::fclose(f);
    std::setlocale(LC_ALL, "C");
}

namespace {

// What the test writer prints. Tests change it between calls to make the data differ from a
// backup.
int data_value = 1;

int writer(FILE* f) { return std::fprintf(f, "value %d\n", data_value) < 0 ? 1 : 0; }

// Writes part of a file and then reports failure, to check that a failed write does not replace
// the backup.
int failing_writer(FILE* f)
{
    std::fputs("partial", f);
    return 1;
}

std::string last_read;

// Closes the stream it is given and records the first line together with the path. reader returns
// 5 so that tests can see its own result passed back.
int reader_path(FILE* f, const char* path)
{
    char buf[64] = "";
    if (!std::fgets(buf, sizeof buf, f)) buf[0] = 0;
    std::fclose(f);
    last_read = std::string(buf) + "@" + path;
    return 0;
}

int reader(FILE* f)
{
    char buf[64] = "";
    if (!std::fgets(buf, sizeof buf, f)) buf[0] = 0;
    std::fclose(f);
    last_read = buf;
    return 5;
}

} // namespace

// The backup of "pos" lives in pos.bak, the comparison copy in pos.cmp and the second backup in
// pos.clcbak. With no backup yet, Backup_Read_Bak answers 1. After data_value changes, Compare_Bak
// answers 1 and pos.cmp holds the writer's new output, "value 2".
TEST_F(KovdatTest, BackupsWriteCompareRemove)
{
    kovtest::TempDir tmp("kov_dat_");
    std::string dir = tmp.path() + "/";
    write_file(dir + "pos.inp", "value 1\n");
    Backup_Setup_In_Dir(writer, dir.c_str(), "pos", "pos.inp", nullptr);

    EXPECT_EQ(Backup_Exists(), 0);
    EXPECT_EQ(Backup_Read_Bak(reader), 1); // no backup yet
    data_value = 1;
    EXPECT_EQ(Backup_Write_Bak(), 0);
    EXPECT_EQ(read_file(dir + "pos.bak"), "value 1\n");
    EXPECT_EQ(Backup_Exists(), 1);
    EXPECT_EQ(Backup_Compare_Bak(), 0);
    EXPECT_EQ(Backup_Compare_Data(), 0);
    data_value = 2;
    EXPECT_EQ(Backup_Compare_Bak(), 1);
    EXPECT_EQ(read_file(dir + "pos.cmp"), "value 2\n");

    EXPECT_EQ(Backup_Read_Bak(reader), 5);
    EXPECT_EQ(last_read, "value 1\n");
    EXPECT_EQ(Backup_Read_From(reader_path, (dir + "pos.bak").c_str()), 0);
    EXPECT_EQ(last_read, "value 1\n@" + dir + "pos.bak");
    FILE* b = Backup_Open_Bak();
    ASSERT_NE(b, nullptr);
    std::fclose(b);

    // The second backup is written now, with data_value still 2, so reading it gives "value 2".
    EXPECT_EQ(Backup_Write_Clcbak(), 0);
    EXPECT_EQ(Backup_Compare_Clcbak(), 0);
    EXPECT_EQ(Backup_Read_Clcbak(reader), 5);
    EXPECT_EQ(last_read, "value 2\n");

    // Removing all backups deletes .bak, .clcbak and .cmp but leaves the input file pos.inp.
    EXPECT_EQ(Backup_Remove_All(), 0);
    EXPECT_FALSE(exists(dir + "pos.bak"));
    EXPECT_FALSE(exists(dir + "pos.clcbak"));
    EXPECT_FALSE(exists(dir + "pos.cmp"));
    EXPECT_TRUE(exists(dir + "pos.inp"));
}

// A writer that fails answers 1, and pos.bak keeps the earlier "value 7". Comparing through the
// failing writer then answers 1.
TEST_F(KovdatTest, FailedWriterKeepsTheOldBackup)
{
    kovtest::TempDir tmp("kov_dat_");
    std::string dir = tmp.path() + "/";
    Backup_Setup(writer, dir.c_str(), "pos", nullptr, nullptr);
    data_value = 7;
    ASSERT_EQ(Backup_Write_Bak(), 0);
    Backup_Setup(failing_writer, dir.c_str(), "pos", nullptr, nullptr);
    EXPECT_EQ(Backup_Write_Bak(), 1);
    EXPECT_EQ(read_file(dir + "pos.bak"), "value 7\n");
    EXPECT_EQ(Backup_Compare_Bak(), 1);
}

// A backup path holds 260 characters: one of exactly 260 is written under its
// name, one of 261 is refused, and nothing is written under a cut name.
TEST_F(KovdatTest, ABackupPathOfItsRoomIsTakenAndOneMoreIsRefused)
{
    kovtest::TempDir tmp("kov_dat_");
    const std::string dir = tmp.path() + "/";
    // Keeps the directory short enough that the generated name stays long. With a 30-byte
    // directory, for example, 226 'p's plus ".bak" make 260.
    ASSERT_LT(dir.size() + 4, 200u) << dir;
    for (const size_t length : {size_t(260), size_t(261)}) {
        SCOPED_TRACE(length);
        const std::string name(length - dir.size() - 4, 'p'); // + ".bak"
        const std::string path = dir + name + ".bak";
        ASSERT_EQ(length, path.size());
        Backup_Setup(writer, dir.c_str(), name.c_str(), nullptr, nullptr);
        data_value = 3;
        if (length == 260) {
            EXPECT_EQ(Backup_Write_Bak(), 0);
            EXPECT_EQ(read_file(path), "value 3\n");
            EXPECT_EQ(Backup_Exists(), 1);
            ASSERT_EQ(0, std::remove(path.c_str()));
        } else {
            EXPECT_EQ(Backup_Write_Bak(), 1);
            EXPECT_EQ(Backup_Exists(), 0);
            // A refused path must not turn into a file under the name cut to 260 characters.
            EXPECT_FALSE(exists(path.substr(0, 260))); // the name cut to the room
        }
        // After each pass the directory is empty: the 260 case removed its file, and the 261 case
        // never wrote one.
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path())); // nothing left beside it
    }
}

TEST_F(KovdatTest, SwitchedOff)
{
    kovtest::TempDir tmp("kov_dat_");
    std::string dir = tmp.path() + "/";
    // The fifth argument names a further path. Compare_Clcbak answers 1 while that file does not
    // exist and 0 once an empty one is there.
    Backup_Setup(writer, dir.c_str(), "pos", nullptr, (dir + "second.txt").c_str());
    ASSERT_EQ(Backup_Write_Bak(), 0);
    ASSERT_EQ(Backup_Write_Clcbak(), 0);
    EXPECT_EQ(Backup_Compare_Clcbak(), 1); // the second path does not exist
    write_file(dir + "second.txt", "");
    EXPECT_EQ(Backup_Compare_Clcbak(), 0);

    // With backups switched off, comparing and writing answer 1 and opening gives null. Even a
    // file compared with itself counts as different. Remove_All answers 0 but leaves both backups
    // in place.
    Backup_Off();
    EXPECT_EQ(Backup_Compare_Bak(), 1);
    EXPECT_EQ(Backup_Write_Bak(), 1);
    EXPECT_EQ(Backup_Open_Bak(), nullptr);
    EXPECT_EQ(Files_Differ((dir + "pos.bak").c_str(), (dir + "pos.bak").c_str()), 1);
    EXPECT_EQ(Backup_Remove_All(), 0);
    EXPECT_TRUE(exists(dir + "pos.bak")); // nothing removed
    EXPECT_TRUE(exists(dir + "pos.clcbak"));
}

TEST_F(KovdatTest, FilesDifferAndCopies)
{
    kovtest::TempDir tmp("kov_dat_");
    std::string dir = tmp.path() + "/";
    write_file(dir + "a", "abc");
    write_file(dir + "b", "abc");
    write_file(dir + "c", "ab");
    write_file(dir + "d", "abd");
    struct Case {
        const char* x;
        const char* y;
        int want;
    } cases[] = {{"a", "b", 0}, {"a", "c", 1}, {"c", "a", 1}, {"a", "d", 1}, {"a", "missing", 1}};
    // Files differ unless their bytes are equal: a prefix in either order, a different last byte
    // and a missing file all give 1.
    for (const Case& c : cases) EXPECT_EQ(Files_Differ((dir + c.x).c_str(), (dir + c.y).c_str()), c.want) << c.x << c.y;

    EXPECT_EQ(File_Copy_Text((dir + "copy").c_str(), (dir + "a").c_str()), 0);
    EXPECT_EQ(read_file(dir + "copy"), "abc");
    // A copy from a missing source answers 1 and leaves the earlier copy as it was.
    EXPECT_EQ(File_Copy_Text((dir + "copy").c_str(), (dir + "missing").c_str()), 1);
    EXPECT_EQ(read_file(dir + "copy"), "abc");
    EXPECT_EQ(File_Exists((dir + "copy").c_str()), 1);
    EXPECT_EQ(File_Exists((dir + "nope").c_str()), 0);

    // With the base set to POS, Base_Copy_Text(".sav", ".inp") copies POS.inp to POS.sav, target
    // suffix first. A missing source answers 1.
    Base_Set_File((dir + "POS").c_str());
    write_file(dir + "POS.inp", "input\n");
    EXPECT_EQ(Base_Copy_Text(".sav", ".inp"), 0);
    EXPECT_EQ(read_file(dir + "POS.sav"), "input\n");
    EXPECT_EQ(Base_Copy_Text(".x", ".missing"), 1);
    Dat_Reset();
}

// A copy over an existing file keeps its rights, and over a link it replaces
// the file the link names, not the link.
TEST_F(KovdatTest, CopyKeepsRightsAndLinks)
{
    kovtest::TempDir tmp("kov_dat_");
    const std::string dir = tmp.path() + "/";
    write_file(dir + "a", "neu\n");
    write_file(dir + "ziel", "alt\n");
    ::chmod((dir + "ziel").c_str(), 0640);
    ASSERT_EQ(::symlink("ziel", (dir + "link").c_str()), 0);

    // The copy goes through the link: ziel gets the new bytes, link is still a symbolic link, and
    // ziel keeps its 0640 mode.
    EXPECT_EQ(File_Copy_Text((dir + "link").c_str(), (dir + "a").c_str()), 0);
    EXPECT_EQ(read_file(dir + "ziel"), "neu\n");
    struct stat st;
    ASSERT_EQ(::lstat((dir + "link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat((dir + "ziel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A field, a version or a count that the C library read as another value
// ("0x10" as 16, "0x1.8p0" as 1.5, "inf", "1e999" as infinity, "12abc" as 12)
// is refused: the reader fails instead of handing on a value the file does not
// hold. "08" is the whole number 8.
TEST_F(KovdatTest, ANumberTheCLibraryMisreadIsRefused)
{
    const struct {
        const char* text;
        bool whole; // read as a whole number (%d) too
        double value;
    } cases[] = {{"0x10", false, 0},  {"0x1.8p0", false, 0}, {"inf", false, 0}, {"nan", false, 0},
                 {"1e999", false, 0}, {"12abc", false, 0},   {"08", true, 8},   {"2.5", false, 2.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Only "08" and "2.5" have a nonzero value, so only they count as numbers that must be
        // read as doubles. Of those, only "08" must also read as an int.
        const bool number = c.value != 0;
        FILE* f = stream_of(std::string(" 1\n ") + c.text + "\n " + c.text + "\n " + c.text + " abcdefgh\n");
        ASSERT_EQ(Dat_Begin_Read(f, 1.0), 0);
        double d = -1;
        EXPECT_EQ(Dat_Read_Field(&d, 'd', 1.0, 0.0), number ? 0 : 1);
        if (number) {
            EXPECT_EQ(d, c.value);
        }
        // Offset 3 is just after " 1\n", the start of the second copy of the text. The int reader
        // therefore starts from the same text the double reader did.
        Dat_Seek(3);
        int i = -1;
        EXPECT_EQ(Dat_Read_Field(&i, 'i', 1.0, 0.0), c.whole ? 0 : 1);
        if (c.whole) {
            EXPECT_EQ(i, int(c.value));
        }
        std::fclose(f);

        // The data version and a structure version.
        f = stream_of(std::string(" ") + c.text + "\n " + c.text + "\n");
        EXPECT_EQ(Dat_Begin_Read(f, 100.0), number ? 0 : 1);
        if (number) {
            EXPECT_EQ(Dat_Push_Version(100.0), 0);
        }
        std::fclose(f);
        f = stream_of(std::string(" 1\n ") + c.text + "\n");
        ASSERT_EQ(Dat_Begin_Read(f, 1.0), 0);
        EXPECT_EQ(Dat_Push_Version(100.0), number ? 0 : 1);
        std::fclose(f);

        // The length of a counted text.
        f = stream_of(std::string(" 1\n ") + c.text + " abcdefgh");
        ASSERT_EQ(Dat_Begin_Read(f, 1.0), 0);
        char* p = nullptr;
        EXPECT_EQ(Dat_Read_Counted_String(&p, 1.0, nullptr), c.whole ? 0 : 1);
        if (c.whole) {
            EXPECT_STREQ(p, "abcdefgh");
        }
        Mem_Free_Null((void**)&p);
        std::fclose(f);
    }
}

// Every file of the position that the base services read is held to the
// bound of the largest such file: one at the bound is read, one byte more is
// refused at once, before a byte of it is read (errno EFBIG, and the reason
// names its size and the bound), whatever reads it. Neither is changed.
TEST_F(KovdatTest, AFileOfThePositionLargerThanAnyIsRefusedUnread)
{
    kovtest::TempDir tmp("kov_dat_");
    const std::string dir = tmp.path() + "/";
    Backup_Setup_In_Dir(writer, dir.c_str(), "pos", "pos.inp", nullptr);
    Base_Set_File((dir + "pos").c_str());
    // Closes any file it opens, so only whether the open succeeded counts.
    const auto opened = [](const char* mode) {
        FILE* f = Base_Fopen(".inp", mode);
        if (f) std::fclose(f);
        return f != nullptr;
    };
    const std::string bak = dir + "pos.bak";
    const struct {
        const char* what;
        const char* file;
        // Each reader's own success test: Base_Copy and Text_File_Replace count as taking the file
        // when they answer 1, and the backup readers when the reader's 5 comes back.
        std::function<bool()> read; // true when the reader took the file
    } readers[] = {
        {"Base_Fopen r", "pos.inp", [&] { return opened("r"); }},
        {"Base_Fopen r+", "pos.inp", [&] { return opened("r+"); }},
        {"Base_Fopen a+", "pos.inp", [&] { return opened("a+"); }},
        {"Backup_Open_Bak", "pos.bak",
         [] {
             FILE* f = Backup_Open_Bak();
             if (f) std::fclose(f);
             return f != nullptr;
         }},
        {"Backup_Read_From", "pos.bak", [&] { return Backup_Read_From(reader_path, bak.c_str()) == 0; }},
        {"Backup_Read_Bak", "pos.bak", [] { return Backup_Read_Bak(reader) == 5; }},
        {"Backup_Read_Clcbak", "pos.clcbak", [] { return Backup_Read_Clcbak(reader) == 5; }},
        {"Files_Differ", "pos.bak", [&] { return Files_Differ(bak.c_str(), bak.c_str()) == 0; }},
        {"File_Copy_Text", "pos.bak", [&] { return File_Copy_Text((dir + "copy").c_str(), bak.c_str()) == 0; }},
        {"Base_Copy_Text", "pos.inp", [] { return Base_Copy_Text(".sav", ".inp") == 0; }},
        {"Base_Copy", "pos.inp", [] { return Base_Copy(".inp", ".sav", 0) == 1; }},
        {"Text_File_Replace", "pos.txt", [&] { return Text_File_Replace((dir + "pos.txt").c_str(), "X", "Y") == 1; }},
    };
    for (const auto& r : readers) {
        for (const size_t size : {size_t(BASE_FILE_MAX), size_t(BASE_FILE_MAX) + 1}) {
            SCOPED_TRACE(std::string(r.what) + ", " + std::to_string(size) + " Bytes");
            const std::string path = dir + r.file;
            ASSERT_TRUE(write_file(path, "X\n"));
            // Truncating the two-byte file up to the bound, or one byte past it, extends it with
            // zero bytes to exactly that size.
            ASSERT_EQ(::truncate(path.c_str(), off_t(size)), 0);
            const kovtest::ReadCount start;
            errno = 0;
            const bool read = r.read();
            // errno is saved straight after the reader, before the byte count and stat run.
            const int err = errno;
            const long long bytes_read = start.bytes();
            struct stat st;
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            // No reader changes the size, including the "r+" and "a+" opens and Text_File_Replace.
            EXPECT_EQ(size_t(st.st_size), size);
            if (size <= BASE_FILE_MAX) {
                EXPECT_TRUE(read);
                continue;
            }
            EXPECT_FALSE(read);
            // Fewer than 1 MiB may be read before the refusal, far below the 16 MiB of the file.
            // The reason text names 16777217 and 16777216 bytes, the file's size and the bound.
            EXPECT_LT(bytes_read, 1 << 20); // not the 16 MiB of the file
            EXPECT_EQ(err, EFBIG);
            EXPECT_EQ(Kov_Read_Failure_Reason(path.c_str(), err),
                      "die Datei ist 16777217 Bytes gro\xC3\x9F; eine Datei dieser Art hat h\xC3\xB6"
                      "chstens 16777216 Bytes");
            ::unlink(path.c_str());
        }
    }
    Dat_Reset();
}
