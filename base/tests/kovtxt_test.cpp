// Tests of the host's text files: guillemet string readers and writers, keyword searches, text
// blocks and the line and string functions.
#include "base/kovtxt.h"
#include "test_support/kovtestutil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using kovtest::contents;
using kovtest::rest_of;
using kovtest::stream_of;

// Single bytes that open and close every string in these tests; the same values are passed as
// (char)0xAE and (char)0xAF to Txt_Read_Delimited, so these strings and those chars must stay in
// step.
const std::string OPEN = "\xAE";  // «
const std::string CLOSE = "\xAF"; // »

} // namespace

// Txt_Read_Guillemets skips blanks, tabs and line feeds before the opening byte and returns the
// length it stored. An empty pair gives 0. A first byte that is neither blank nor the opening byte
// is consumed and also gives 0.
TEST(KovtxtGuillemets, ReadersSkipBlanksTabsAndLineFeeds)
{
    // The stream holds leading blanks, an 11-byte string, a tab, an empty pair and a trailing 'x',
    // so three calls walk it to the end.
    FILE* f = stream_of(" \t\n" + OPEN + "Deutschland" + CLOSE + "\t" + OPEN + CLOSE + "x");
    char buf[100];
    EXPECT_EQ(Txt_Read_Guillemets(f, buf), 11);
    EXPECT_STREQ(buf, "Deutschland");
    EXPECT_EQ(Txt_Read_Guillemets(f, buf), 0); // «»
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(Txt_Read_Guillemets(f, buf), 0); // no string: 'x' consumed
    // The failed read took exactly the one 'x' and left nothing behind.
    EXPECT_EQ(std::fgetc(f), EOF);
    std::fclose(f);

    f = stream_of("\r" + OPEN + "a" + CLOSE); // carriage returns are not skipped
    // The "\r" is the first byte the skip does not pass over, so no string is read.
    EXPECT_EQ(Txt_Read_Guillemets(f, buf), 0);
    std::fclose(f);
}

// Txt_Read_Guillemets keeps at most 99 bytes and Txt_Read_Guillemets255 at most 255, but both must
// consume through the closing byte. For example, 120 bytes give 99 and 120, and 300 bytes give 99
// and 255.
TEST(KovtxtGuillemets, OverlongStringsAreReadThroughTheirEnd)
{
    struct Case {
        size_t len;
        int want99;
        int want255;
    } cases[] = {{99, 99, 99}, {100, 99, 100}, {120, 99, 120}, {255, 99, 255}, {300, 99, 255}};
    for (const Case& c : cases) {
        std::string text(c.len, 'a');
        // A distinct last byte makes a full read and a truncated read of the same length differ in
        // content.
        text.back() = 'z';
        FILE* f = stream_of(OPEN + text + CLOSE + " " + OPEN + "next" + CLOSE);
        // 256 bytes hold the 255-byte maximum plus its terminator.
        char buf[256];
        EXPECT_EQ(Txt_Read_Guillemets(f, buf), c.want99) << c.len;
        EXPECT_EQ(std::string(buf), text.substr(0, (size_t)c.want99));
        // The second field reads whole only if the overflow of the first was skipped through its
        // closing byte.
        EXPECT_EQ(Txt_Read_Guillemets(f, buf), 4) << c.len; // the next field is intact
        EXPECT_STREQ(buf, "next");
        // Rewinding lets the 255 reader see the same stream from the start.
        std::rewind(f);
        EXPECT_EQ(Txt_Read_Guillemets255(f, buf), c.want255) << c.len;
        EXPECT_EQ(std::string(buf), text.substr(0, (size_t)c.want255));
        EXPECT_EQ(Txt_Read_Guillemets255(f, buf), 4);
        std::fclose(f);
    }
}

// A string that the end of the file cuts keeps what was read. With no opening byte, or with a null
// stream, Txt_Read_Guillemets255 returns -1 while Txt_Read_Guillemets returns 0.
TEST(KovtxtGuillemets, EndOfFileAndMissingString)
{
    char buf[256];
    FILE* f = stream_of(OPEN + "abc"); // ends inside the string
    EXPECT_EQ(Txt_Read_Guillemets(f, buf), 3);
    EXPECT_STREQ(buf, "abc");
    std::fclose(f);

    // The 255 reader skips a leading tab as well.
    f = stream_of("\t" + OPEN + "ok" + CLOSE);
    EXPECT_EQ(Txt_Read_Guillemets255(f, buf), 2);
    std::fclose(f);
    f = stream_of("xy");
    EXPECT_EQ(Txt_Read_Guillemets255(f, buf), -1);
    EXPECT_EQ(rest_of(f), "y"); // the 'x' is gone
    std::fclose(f);
    // For a null stream the two readers differ: -1 from this one and 0 from the other, which is
    // also what an empty string gives.
    EXPECT_EQ(Txt_Read_Guillemets255(nullptr, buf), -1);
    EXPECT_EQ(Txt_Read_Guillemets(nullptr, buf), 0);
}

// The three readers tell a string that the end of the file cuts before its
// closing byte from a whole one: "«Mein" may be what is left of "«Meine»".
TEST(KovtxtGuillemets, AStringTheFileEndCutsIsToldApart)
{
    const struct {
        std::string text;
        int kept; // what Txt_Read_Guillemets returns
        bool cut;
    } cases[] = {
        {OPEN + "Meine" + CLOSE, 5, false},
        {OPEN + "Meine" + CLOSE + "\n0\n", 5, false},
        {OPEN + CLOSE, 0, false},
        {OPEN + "Meine", 5, true},
        {OPEN + "Mein", 4, true},
        {OPEN + "M", 1, true},
        {OPEN, 0, true},
        {" \n" + OPEN + std::string(150, 'x'), 99, true}, // cut after more than is kept
        {"Meine", 0, false},                              // no string: nothing cut
        {"", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char buf[256];
        // The flag starts at the opposite of the expected value, so the test proves each reader
        // writes it in every case instead of leaving it untouched.
        bool cut = !c.cut;
        FILE* f = stream_of(c.text);
        EXPECT_EQ(Txt_Read_Guillemets(f, buf, &cut), c.kept);
        EXPECT_EQ(cut, c.cut);
        std::fclose(f);
        // The 255 reader returns a non-negative length exactly when the text contains an opening
        // byte, including one cut by the end of the file.
        const bool string = !c.text.empty() && c.text.find(OPEN) != std::string::npos;
        cut = !c.cut;
        f = stream_of(c.text);
        EXPECT_EQ(Txt_Read_Guillemets255(f, buf, &cut) >= 0, string);
        EXPECT_EQ(cut, c.cut);
        std::fclose(f);
        cut = !c.cut;
        f = stream_of(c.text);
        // Only the cut flag is checked here. The delimited reader must report it like the other
        // two when given the same delimiters.
        Txt_Read_Delimited(f, buf, sizeof buf, (char)0xAE, (char)0xAF, &cut);
        EXPECT_EQ(cut, c.cut);
        std::fclose(f);
        // Without the flag the readers keep what they always did.
        f = stream_of(c.text);
        // With the flag pointer omitted, the returned length must match the flagged call's result.
        EXPECT_EQ(Txt_Read_Guillemets(f, buf), c.kept);
        std::fclose(f);
    }
}

// The buffer of 5 keeps 4 bytes plus the terminator, and a longer string is consumed through '>'.
// Unlike the guillemet readers, this reader passes over the leading "\r". A size of 0 or a null
// stream gives -1.
TEST(KovtxtGuillemets, DelimitedReader)
{
    char buf[5];
    FILE* f = stream_of("  \r\n<abcdefg> <ab> x");
    EXPECT_EQ(Txt_Read_Delimited(f, buf, sizeof buf, '<', '>'), 4);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(Txt_Read_Delimited(f, buf, sizeof buf, '<', '>'), 2);
    EXPECT_STREQ(buf, "ab");
    // Only " x" remains. A missing opening delimiter gives 0 and an emptied buffer here, not -1.
    EXPECT_EQ(Txt_Read_Delimited(f, buf, sizeof buf, '<', '>'), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(Txt_Read_Delimited(f, buf, 0, '<', '>'), -1);
    EXPECT_EQ(Txt_Read_Delimited(nullptr, buf, 5, '<', '>'), -1);
    std::fclose(f);

    // 8-bit delimiters
    char b2[10];
    f = stream_of(OPEN + "hi" + CLOSE);
    // Delimiters above 0x7F arrive as plain char, which may be negative, and must still match the
    // stream's bytes.
    EXPECT_EQ(Txt_Read_Delimited(f, b2, sizeof b2, (char)0xAE, (char)0xAF), 2);
    EXPECT_STREQ(b2, "hi");
    std::fclose(f);
}

// The writers return 0 on success and 1 for a null stream. Null text is written as an empty pair.
// Text stops at its first closing byte, so "x»y" becomes "x", and it is cut to 99 bytes so that
// Txt_Read_Guillemets reads it whole.
TEST(KovtxtGuillemets, WritersCutAtTheClosingByteAndAtTheReadersLength)
{
    // A temporary file allows the written bytes to be read back.
    FILE* f = std::tmpfile();
    EXPECT_EQ(Txt_Write_Guillemets(f, "ab"), 0);
    EXPECT_EQ(Txt_Write_Guillemets(f, nullptr), 0);
    EXPECT_EQ(Txt_Write_Guillemets(f, ("x" + CLOSE + "y").c_str()), 0);
    EXPECT_EQ(Txt_Write_Guillemets(f, std::string(300, 'q').c_str()), 0);
    EXPECT_EQ(Txt_Write_Delimited(f, "a>b", '<', '>'), 0);
    // No separators are written between fields; the readers find each field by its opening byte
    // alone.
    EXPECT_EQ(contents(f),
              OPEN + "ab" + CLOSE + OPEN + CLOSE + OPEN + "x" + CLOSE + OPEN + std::string(99, 'q') + CLOSE + "<a>");
    // And every field reads back in order.
    std::rewind(f);
    char buf[256];
    EXPECT_EQ(Txt_Read_Guillemets255(f, buf), 2);
    EXPECT_EQ(Txt_Read_Guillemets255(f, buf), 0);
    EXPECT_EQ(Txt_Read_Guillemets255(f, buf), 1);
    // The 99-byte field is read with the 99-byte reader, which shows that the writer's cut matches
    // that reader's limit.
    EXPECT_EQ(Txt_Read_Guillemets(f, buf), 99);
    EXPECT_EQ(Txt_Read_Delimited(f, buf, 10, '<', '>'), 1);
    std::fclose(f);
    EXPECT_EQ(Txt_Write_Guillemets(nullptr, "x"), 1);
    EXPECT_EQ(Txt_Write_Delimited(nullptr, "x", '<', '>'), 1);
}

// Each search starts again from the top of the file. The keyword must begin a line, and the stream
// is left after the matching line. A line without a number leaves the output value unchanged, and
// a null output pointer is accepted.
TEST(KovtxtKeywords, FindKeywordIntRewindsAndParses)
{
    FILE* f = stream_of("HEAD 1\nRESULTS 42\nRESULTSX\nNAD 7 rest\n");
    int v = -1;
    ASSERT_EQ(Txt_Find_Keyword_Int("NAD", f, &v), 1);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(rest_of(f), "");                                 // behind the matching line
    // RESULTS matches its own line, which comes first, before RESULTSX.
    ASSERT_EQ(Txt_Find_Keyword_Int("RESULTS", f, nullptr), 1); // rewinds
    EXPECT_EQ(rest_of(f), "RESULTSX\nNAD 7 rest\n");
    v = -1;
    ASSERT_EQ(Txt_Find_Keyword_Int("RESULTSX", f, &v), 1);
    EXPECT_EQ(v, -1); // no number: unchanged
    EXPECT_EQ(Txt_Find_Keyword_Int("MISSING", f, &v), 0);
    EXPECT_EQ(Txt_Find_Keyword_Int(" HEAD", f, &v), 0); // column 1 only
    std::fclose(f);
}

TEST(KovtxtKeywords, FindKeywordIntIgnoresTheRestOfLongLines)
{
    // A keyword that appears 510 bytes into a long line is no line start.
    std::string line(510, 'x');
    FILE* f = stream_of(line + "KEY 1\nKEY 2\n");
    int v = 0;
    // The match must be the second line, which gives 2, not text inside the long first line.
    ASSERT_EQ(Txt_Find_Keyword_Int("KEY", f, &v), 1);
    EXPECT_EQ(v, 2);
    std::fclose(f);
}

// Txt_Find_Keyword_Line matches a line that starts with the keyword in column 1, searching onward
// from the current position. With the third argument set to 1 it also finds a line already passed.
// An empty keyword or a null stream gives 0.
TEST(KovtxtKeywords, FindKeywordLine)
{
    FILE* f = stream_of("x\n  #EOC\n#EO\n#EOC tail\nafter\n");
    ASSERT_EQ(Txt_Find_Keyword_Line(f, "#EOC", 0), 1);
    // The stream is left after the whole matched line, tail included.
    EXPECT_EQ(rest_of(f), "after\n");
    EXPECT_EQ(Txt_Find_Keyword_Line(f, "#EOC", 0), 0);
    // The same search with 1 succeeds after the 0 search failed at this position.
    EXPECT_EQ(Txt_Find_Keyword_Line(f, "#EOC", 1), 1);
    EXPECT_EQ(Txt_Find_Keyword_Line(f, "", 1), 0);
    EXPECT_EQ(Txt_Find_Keyword_Line(nullptr, "#EOC", 1), 0);
    std::fclose(f);

    f = stream_of("#EOC"); // at the end of the file without a line feed
    // A last line without a line feed still matches.
    EXPECT_EQ(Txt_Find_Keyword_Line(f, "#EOC", 0), 1);
    std::fclose(f);
}

// Txb_Write writes "TXB", the text length and a line feed, then the text between guillemets and a
// line feed. Line feeds in the text become 0x01, a closing byte becomes '"', and empty or null
// text gives the header alone.
TEST(KovtxtBlocks, WriteBytesExactly)
{
    struct Case {
        const char* text;
        std::string want;
    } cases[] = {
        {"a\nb", "TXB3\n" + OPEN +
                     "a\x01"
                     "b" +
                     CLOSE + "\n"},
        {"", "TXB0\n"},
        {nullptr, "TXB0\n"},
        {"x\xAFy", "TXB3\n" + OPEN + "x\"y" + CLOSE + "\n"}, // » costs one character
    };
    for (const Case& c : cases) {
        FILE* f = std::tmpfile();
        EXPECT_EQ(Txb_Write(f, c.text), 0);
        EXPECT_EQ(contents(f), c.want);
        std::fclose(f);
    }
    // Byte for byte for "a\nb": TXB3, AE 61 01 62 AF 0A
    FILE* f = std::tmpfile();
    Txb_Write(f, "a\nb");
    // Checking each byte as unsigned char keeps the comparison independent of whether char is
    // signed.
    const unsigned char want[] = {'T', 'X', 'B', '3', '\n', 0xAE, 0x61, 0x01, 0x62, 0xAF, 0x0A};
    std::string got = contents(f);
    ASSERT_EQ(got.size(), sizeof want);
    for (size_t i = 0; i < sizeof want; ++i) EXPECT_EQ((unsigned char)got[i], want[i]) << i;
    std::fclose(f);
}

// The table expects at most 100 text bytes per delimited chunk: 101 bytes take 2 chunks and 250
// take 3. The line feed count is therefore the chunk count plus one for the header.
TEST(KovtxtBlocks, ChunksAndRoundTrip)
{
    struct Case {
        size_t len;
        int chunks;
    } cases[] = {{100, 1}, {101, 2}, {250, 3}, {1000, 10}};
    for (const Case& c : cases) {
        std::string text;
        // Line feeds fall at positions 5, 42, 79 and so on. If any were written raw, the line
        // count would rise, and the round trip checks that they come back.
        for (size_t i = 0; i < c.len; ++i) text.push_back(i % 37 == 5 ? '\n' : (char)('a' + i % 26));
        FILE* f = std::tmpfile();
        Txb_Write(f, text.c_str());
        std::string bytes = contents(f);
        int lines = 0;
        for (char ch : bytes) lines += ch == '\n';
        EXPECT_EQ(lines, c.chunks + 1) << c.len;
        std::rewind(f);
        char* back = Txb_Read(f);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::string(back), text);
        // Txb_Size counts the terminator, so it is the length plus 1.
        EXPECT_EQ(Txb_Size(back), (int)c.len + 1);
        // Txb_Free returns nullptr so that the caller can clear its pointer in the same statement.
        back = Txb_Free(back);
        EXPECT_EQ(back, nullptr);
        std::fclose(f);
    }
}

TEST(KovtxtBlocks, ReadEdgeCases)
{
    // A declared length of 0 yields no block.
    FILE* f = stream_of("TXB0\n");
    EXPECT_EQ(Txb_Read(f), nullptr);
    std::fclose(f);

    // Blank lines before the header are skipped, and a block shorter than declared is returned as
    // it stands.
    f = stream_of("  \nTXB5\n" + OPEN + "abc" + CLOSE + "\nnext line\n");
    char* t = Txb_Read(f);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t, "abc"); // shorter than declared
    // Blocks from Txb_Read are released here with std::free as well as with Txb_Free.
    std::free(t);
    std::fclose(f);

    f = stream_of("TXB2\n" + OPEN + "abcd" + CLOSE + "\n"); // more than declared
    t = Txb_Read(f);
    // Only the declared 2 bytes are kept.
    EXPECT_STREQ(t, "ab");
    std::free(t);
    std::fclose(f);

    f = stream_of("\tTXB2\n"); // tabs are not skipped
    EXPECT_EQ(Txb_Read(f), nullptr);
    std::fclose(f);
    f = stream_of("TXC2\n");
    EXPECT_EQ(Txb_Read(f), nullptr);
    std::fclose(f);
    // Either no block or at most the one stored byte is accepted for a length this large.
    f = stream_of("TXB999999999999\n" + OPEN + "a" + CLOSE + "\n"); // absurd length
    t = Txb_Read(f);
    if (t) {
        EXPECT_LE(std::strlen(t), 1u);
    }
    std::free(t);
    std::fclose(f);
}

// Txb_Copy copies at most n bytes and always terminates the copy. A null source gives a single
// line feed. Txb_Size is 0 for null and 1 for an empty string.
TEST(KovtxtBlocks, CopyAndSize)
{
    char* c = Txb_Copy("abcdef", 3);
    EXPECT_STREQ(c, "abc");
    std::free(c);
    c = Txb_Copy(nullptr, 0); // a single line feed, still terminated
    EXPECT_STREQ(c, "\n");
    std::free(c);
    c = Txb_Copy("ab", 10);
    EXPECT_STREQ(c, "ab");
    std::free(c);
    EXPECT_EQ(Txb_Size(nullptr), 0);
    EXPECT_EQ(Txb_Size(""), 1);
    EXPECT_EQ(Txb_Free(nullptr), nullptr);
}

TEST(KovtxtLines, ReadLineAndGetLine)
{
    FILE* f = stream_of("abcdef\n\nxy");
    char buf[4];
    // The buffer of 4 holds 3 bytes plus the terminator, and the return is the stored length plus
    // 1.
    EXPECT_EQ(Txt_Read_Line(f, buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "abc");                        // rest of the line skipped
    EXPECT_EQ(Txt_Read_Line(f, buf, sizeof buf), 1); // empty line
    EXPECT_EQ(Txt_Read_Line(f, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "xy");
    // Both an empty line and the end of the file give 1, as does a null stream, so the return
    // alone does not tell them apart.
    EXPECT_EQ(Txt_Read_Line(f, buf, sizeof buf), 1); // end of file
    EXPECT_EQ(Txt_Read_Line(nullptr, buf, sizeof buf), 1);
    EXPECT_EQ(Txt_Read_Line(f, nullptr, 4), -1);
    std::fclose(f);

    f = stream_of("abcdef\nxy\n");
    // Txt_Get_Line also discards the rest of an overlong line, so the next call starts at "xy".
    EXPECT_STREQ(Txt_Get_Line(buf, sizeof buf, f), "abc");
    EXPECT_STREQ(Txt_Get_Line(buf, sizeof buf, f), "xy"); // not "def"
    EXPECT_EQ(Txt_Get_Line(buf, sizeof buf, f), nullptr);
    std::fclose(f);

    f = stream_of("one\ntwo\n");
    // Txt_Skip_Line returns the line feed it stopped on.
    EXPECT_EQ(Txt_Skip_Line(f), '\n');
    EXPECT_EQ(rest_of(f), "two\n");
    std::fclose(f);
}

TEST(KovtxtStrings, TrimCopyPad)
{
    char a[] = "  ab \t\n";
    // Mode 0 changes nothing and returns the length. Mode 2 trims the end, tab and line feed
    // included. Mode 1 trims the start. Each mode returns the new length.
    EXPECT_EQ(Txt_Trim(a, 0), 7);
    EXPECT_EQ(Txt_Trim(a, 2), 4);
    EXPECT_STREQ(a, "  ab");
    EXPECT_EQ(Txt_Trim(a, 1), 2);
    EXPECT_STREQ(a, "ab");
    char w[] = " \t ";
    EXPECT_EQ(Txt_Trim(w, 3), 0);
    EXPECT_STREQ(w, "");
    EXPECT_EQ(Txt_Trim(nullptr, 3), 0);

    char d[8];
    // The destination size of 8 limits the copy to 7 bytes. Mode 0 copies untrimmed and cuts,
    // while 3|4 trims both ends and pads with blanks to the full 7.
    EXPECT_EQ(Txt_Copy_Trim_Pad("  abcdefghij", d, sizeof d, 0), 7);
    EXPECT_STREQ(d, "  abcde");
    EXPECT_EQ(Txt_Copy_Trim_Pad("  ab  ", d, sizeof d, 3 | 4), 7);
    EXPECT_STREQ(d, "ab     ");
    EXPECT_EQ(Txt_Copy_Trim_Pad(nullptr, d, sizeof d, 0), 0);
    EXPECT_EQ(Txt_Copy_Trim_Pad("x", nullptr, 8, 0), 0);

    // Only blanks are trimmed, so the inner and trailing tab stay.
    EXPECT_STREQ(Txt_Trim_Blanks_Static("  a b\t  "), "a b\t");
    EXPECT_EQ(Txt_Trimmed_Length("ab  "), 2);
    EXPECT_STREQ(Txt_Pad_To_Width("abc", 5), "abc  ");
    EXPECT_STREQ(Txt_Pad_To_Width("abcdef", 2), "ab");
    // Results of these static-buffer functions are capped at 511 bytes.
    EXPECT_EQ(std::strlen(Txt_Pad_To_Width("x", 9999)), 511u);
    EXPECT_EQ(std::strlen(Txt_Trim_Blanks_Static(std::string(600, 'y').c_str())), 511u);

    char q[] = "a b?c";
    // Both conversions return the string's length.
    EXPECT_EQ(Txt_Blanks_To_Question(q), 5);
    EXPECT_STREQ(q, "a?b?c");
    EXPECT_EQ(Txt_Question_To_Blanks(q), 5);
    EXPECT_STREQ(q, "a b c");
    EXPECT_STREQ(Txt_Apostrophe_To_Acute("it's"), "it\xB4s");
}

// The length of a text block and the number behind a keyword: what the C
// library read as another value ("0x10" as 16 or 0, "12abc" as 12, "1e999")
// is no number. The block is not read; the keyword is found, its value kept.
TEST(KovtxtBlocks, ANumberTheCLibraryMisreadIsNoLength)
{
    // The text is placed right after "TXB" with no line feed, so the length must be followed
    // directly by the opening byte. "08" is read as decimal 8.
    const struct {
        const char* text;
        bool read;
    } cases[] = {{"0x10", false},  {"0x1.8p0", false}, {"inf", false}, {"nan", false},
                 {"1e999", false}, {"12abc", false},   {"08", true},   {"3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FILE* f = stream_of(std::string("TXB") + c.text + OPEN + "abcdefghijklmnopq" + CLOSE + "\n");
        char* t = Txb_Read(f);
        EXPECT_EQ(t != nullptr, c.read);
        if (t) {
            // An accepted length cuts the 17-byte string to that many bytes: 8 for "08" and 3 for
            // "3".
            EXPECT_EQ(std::strlen(t), std::string(c.text) == "08" ? 8u : 3u);
        }
        std::free(t);
        std::fclose(f);

        f = stream_of(std::string("KEY ") + c.text + "\n");
        int v = -1;
        // The keyword line is found in every case, but a misread number must leave v at -1.
        ASSERT_EQ(Txt_Find_Keyword_Int("KEY", f, &v), 1);
        // For the two accepted texts, atoi gives the expected value.
        EXPECT_EQ(v, c.read ? std::atoi(c.text) : -1);
        std::fclose(f);
    }
}
