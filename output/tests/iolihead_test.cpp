// Numbered headings and their bookmarks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "oliwrt_fixture.h"
#include "output/ioliplot.h"
#include "output/ioliwrt.h"
#include "test_support/kovtestutil.h"

namespace {

// Returns every line of out that begins with prefix, in order and without its line feed. The tests
// use it to pick out bookmark lines, or text lines, which begin with a blank.
std::vector<std::string> lines_starting(const std::string& out, const std::string& prefix)
{
    std::vector<std::string> found;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
}

} // namespace

TEST(OliHeading, NumbersAndBookmarksOfTheListHeadings)
{
    std::vector<std::string> numbers;
    std::string out = kovtest::written_by([&](FILE* f) {
        // Max level 3. The levels 1, 2, 2, 1, 2 are numbered 1., 1.1., 1.2., 2., 2.1., because
        // each new level-1 heading sets the level-2 count back.
        Oli_Init_Headings(3, 2, 1);
        const int levels[5] = {1, 2, 2, 1, 2};
        const char* texts[5] = {"A", "B", "C", "D", "E"};
        for (int i = 0; i < 5; i++) {
            Oli_Heading(f, levels[i], "%s", texts[i]);
            // The number text is read right after each heading, so it holds that heading's number.
            numbers.push_back(Oli_Heading_Number_Text());
        }
        Oli_Close_Bookmarks(f);
    });
    EXPECT_EQ((std::vector<std::string>{"1.", "1.1.", "1.2.", "2.", "2.1."}), numbers);
    // A level-1 bookmark carries 16 and a level-2 bookmark carries 0. A bare 17 line comes before
    // the next level-1 heading and at Oli_Close_Bookmarks, so each 16 is matched by a 17.
    EXPECT_EQ((std::vector<std::string>{
                  "#OLI_SETBOOKMARK 16 \xAE\xCE@1. A\xAF",
                  "#OLI_SETBOOKMARK 0 \xAE\xCE@1.1. B\xAF",
                  "#OLI_SETBOOKMARK 0 \xAE\xCE@1.2. C\xAF",
                  "#OLI_SETBOOKMARK 17",
                  "#OLI_SETBOOKMARK 16 \xAE\xCE@2. D\xAF",
                  "#OLI_SETBOOKMARK 0 \xAE\xCE@2.1. E\xAF",
                  "#OLI_SETBOOKMARK 17",
              }),
              lines_starting(out, "#OLI_SETBOOKMARK"));
    // Level-1 text lines are plain, and level-2 lines are wrapped in \xCEH and \xCEr.
    EXPECT_EQ((std::vector<std::string>{" \xCE@1. A", " \xCEH\xCE@1.1. B\xCEr", " \xCEH\xCE@1.2. C\xCEr", " \xCE@2. D",
                                        " \xCEH\xCE@2.1. E\xCEr"}),
              lines_starting(out, " "));
}

TEST(OliHeading, ParagraphFormBytes)
{
    std::string out = kovtest::written_by([](FILE* f) {
        Oli_Init_Headings(3, 2, 1);
        Oli_Heading(f, 1, "Eingabedaten");
        Oli_Heading(f, 2, "Material und %s", "Abmessungen");
    });
    // Level 1 writes its paragraph with 5 after 0x0 and level 2 with 4, the fonts whose lines hold
    // 73 and 96 characters. The "%s" argument is formatted into both the text and the bookmark.
    EXPECT_EQ("#OLI_SETMARGINS 1 0.0000 0.0000\n"
              "#OLI_SETYPOSITION 1 0.2540\n"
              "#OLI_RESERVESPACE 3.0000\n"
              "#OLI_SETBOOKMARK 16 \xAE\xCE@1. Eingabedaten\xAF\n"
              "\n#SHOWPARA\n0x0\n5\n-1\n \xCE@1. Eingabedaten\n#END_OF_TEXT\n0x1000\n2 0.1\n-1\n"
              "#OLI_SETYPOSITION 1 0.1000\n"
              "#OLI_SETMARGINS 1 0.0000 0.0000\n"
              "#OLI_SETYPOSITION 1 -0.1900\n"
              "#OLI_SETMARGINS 1 0.0000 0.0000\n"
              "#OLI_SETYPOSITION 1 0.2540\n"
              "#OLI_RESERVESPACE 3.0000\n"
              "#OLI_SETBOOKMARK 0 \xAE\xCE@1.1. Material und Abmessungen\xAF\n"
              "\n#SHOWPARA\n0x0\n4\n-1\n \xCEH\xCE@1.1. Material und Abmessungen\xCEr\n#END_OF_TEXT\n0x0\n-1\n"
              "#OLI_SETMARGINS 1 0.0000 0.0000\n",
              out);
}

// A line feed in a heading's text breaks it only where the heading does not
// fit one line of its font (96 characters of font 4, 73 of font 5): the next
// part stands under the heading's text, in the heading's mark-up; the bookmark
// holds the heading on one line.
TEST(OliHeading, ALineFeedBreaksOnlyAHeadingThatDoesNotFitItsLine)
{
    const std::string fits(86, 'x');  // with "1.1. " and " ab": 94 characters
    const std::string wide(90, 'x');  // 98
    const std::string wide1(68, 'y'); // with "1. " and " zu": 74
    // The level-1 heading at 74 characters breaks. The level-2 heading at 94 characters stays
    // whole and joins its parts with a blank. The one at 98 characters breaks at each line feed,
    // and the level-0 heading breaks too.
    std::string out = kovtest::written_by([&](FILE* f) {
        Oli_Init_Headings(3, 2, 1);
        Oli_Heading(f, 1, "%s\nzu", wide1.c_str());
        Oli_Heading(f, 2, "%s\nab", fits.c_str());
        Oli_Heading(f, 2, "%s\nab\ncd", wide.c_str());
        Oli_Heading(f, 0, "%s\nab", (wide + "xxxxx").c_str());
    });
    // Bookmarks join the parts with a blank. The level-0 heading writes no number and no bookmark.
    EXPECT_EQ((std::vector<std::string>{"#OLI_SETBOOKMARK 16 \xAE\xCE@1. " + wide1 + " zu\xAF",
                                        "#OLI_SETBOOKMARK 0 \xAE\xCE@1.1. " + fits + " ab\xAF",
                                        "#OLI_SETBOOKMARK 0 \xAE\xCE@1.2. " + wide + " ab cd\xAF"}),
              lines_starting(out, "#OLI_SETBOOKMARK"));
    // Continuation lines are indented by blanks as wide as the number and its blank: three for "1.
    // " and five for "1.1. ". Level 0 has no number, so it has no indent.
    EXPECT_EQ((std::vector<std::string>{" \xCE@1. " + wide1, " \xCE@   zu", " \xCEH\xCE@1.1. " + fits + " ab\xCEr",
                                        " \xCEH\xCE@1.2. " + wide + "\xCEr", " \xCEH\xCE@     ab\xCEr",
                                        " \xCEH\xCE@     cd\xCEr", " \xCEH" + wide + "xxxxx\xCEr", " \xCEHab\xCEr"}),
              lines_starting(out, " "));
}

// At the border: a heading whose line is exactly its font's room (96
// characters of font 4, 73 of font 5) stays on one line; one character more
// and it breaks at its line feed. Each heading follows a first "1. A".
TEST(OliHeading, AHeadingOfExactlyItsLinesRoomStaysWhole)
{
    const std::string h = "\xCE"
                          "H",
                      r = "\xCE"
                          "r";
    const std::string x96(88, 'x'), x97(89, 'x'); // with "1.1. " and " ab": 96, 97
    const std::string y73(67, 'y'), y74(68, 'y'); // with "2. " and " zu": 73, 74
    const std::string z96(93, 'z'), z97(94, 'z'); // with " ab": 96, 97
    const struct {
        int level;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {2, x96 + "\nab", {" " + h + "\xCE@1.1. " + x96 + " ab" + r}},
        {2, x97 + "\nab", {" " + h + "\xCE@1.1. " + x97 + r, " " + h + "\xCE@     ab" + r}},
        {1, y73 + "\nzu", {" \xCE@2. " + y73 + " zu"}},
        {1, y74 + "\nzu", {" \xCE@2. " + y74, " \xCE@   zu"}},
        {0, z96 + "\nab", {" " + h + z96 + " ab" + r}},
        {0, z97 + "\nab", {" " + h + z97 + r, " " + h + "ab" + r}},
    };
    // Each case starts from fresh headings and a first "1. A", so a level-1 case is numbered 2.
    // and a level-2 case 1.1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        std::string out = kovtest::written_by([&](FILE* f) {
            Oli_Init_Headings(3, 2, 1);
            Oli_Heading(f, 1, "A");
            Oli_Heading(f, c.level, "%s", c.text.c_str());
        });
        std::vector<std::string> lines = lines_starting(out, " ");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(" \xCE@1. A", lines.front());
        // Drops the first heading's line, so only the case's own lines are compared.
        lines.erase(lines.begin());
        EXPECT_EQ(c.lines, lines);
    }
}

TEST(OliHeading, NumberColumnsUseATabStopAndIndentTheText)
{
    // Style 1 columns of 0.28 cm, max level 3: the text stands at 3 x 0.28 + 0.3 = 1.14 cm.
    std::string out = kovtest::written_by([](FILE* f) {
        Oli_Init_Headings(3, 1, 0);
        // With no level-1 heading before it, this level-2 heading is numbered "0.1.".
        Oli_Heading(f, 2, "Q");
    });
    // The paragraph sets a stop at 1.14 and joins number and text with a tab. The margin after the
    // heading is the same 1.14.
    EXPECT_EQ("#OLI_SETMARGINS 1 0.0000 0.0000\n"
              "#OLI_SETYPOSITION 1 0.2540\n"
              "#OLI_RESERVESPACE 3.0000\n"
              "#OLI_SETBOOKMARK 0 \xAE\xCE@0.1. Q\xAF\n"
              "\n#SHOWPARA\n0x40\n4\n0x0 1\n1 1.14\n-1\n \xCEH\xCE@0.1.\tQ\xCEr\n#END_OF_TEXT\n0x0\n-1\n"
              "#OLI_SETMARGINS 1 1.1400 0.0000\n",
              out);
}

TEST(OliHeading, LevelSevenCountsAsSixAndLevelZeroCountsNothing)
{
    std::string out = kovtest::written_by([](FILE* f) {
        Oli_Init_Headings(3, 2, 1);
        Oli_Set_Bookmark_Depth(7);
        Oli_Set_Bookmark_Limit(0);
        // Level 7 counts as level 6, so the number has five zeros before the 1, and querying level
        // 9 also returns 1.
        Oli_Heading(f, 7, "tief");
        EXPECT_STREQ("0.0.0.0.0.1.", Oli_Heading_Number_Text());
        EXPECT_EQ(1, Oli_Get_Heading_Counter(6));
        EXPECT_EQ(1, Oli_Get_Heading_Counter(9));
        // Level 0 writes an unnumbered heading and leaves the number text as it was.
        Oli_Heading(f, 0, "ohne %s", "Nummer");
        EXPECT_STREQ("0.0.0.0.0.1.", Oli_Heading_Number_Text());
    });
    // Only the level-7 heading writes a bookmark.
    EXPECT_EQ((std::vector<std::string>{"#OLI_SETBOOKMARK 0 \xAE\xCE@0.0.0.0.0.1. tief\xAF"}),
              lines_starting(out, "#OLI_SETBOOKMARK"));
    // The unnumbered heading: a small move up, then the bold line in font 4.
    const std::string tail = "#OLI_SETYPOSITION 1 0.1140\n"
                             "\n#SHOWPARA\n0x0\n4\n-1\n \xCEHohne Nummer\xCEr\n#END_OF_TEXT\n0x0\n-1\n";
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(tail, out.substr(out.size() - tail.size()));
}

TEST(OliHeading, SilentHeadingCountsAndBookmarksWithoutText)
{
    std::string out = kovtest::written_by([](FILE* f) {
        Oli_Init_Headings(3, 2, 1);
        // The silent heading counts and writes its bookmark and a y-position step, but no text
        // line, so the next level-1 heading is 2.
        Oli_Heading_Silent(f, 1, "still");
        EXPECT_STREQ("1.", Oli_Heading_Number_Text());
        Oli_Heading(f, 1, "laut");
        EXPECT_STREQ("2.", Oli_Heading_Number_Text());
    });
    std::string silent = "#OLI_SETBOOKMARK 16 \xAE\xCE@1. still\xAF\n#OLI_SETYPOSITION 1 -0.1900\n";
    EXPECT_EQ(silent, out.substr(0, silent.size()));
    EXPECT_EQ(std::string::npos, out.find("still\n"));
    EXPECT_NE(std::string::npos, out.find(" \xCE@2. laut\n"));

    // A silent level-0 heading writes nothing at all.
    std::string level0 = kovtest::written_by([](FILE* f) { Oli_Heading_Silent(f, 0, "nichts"); });
    EXPECT_EQ("", level0);
}

TEST(OliHeading, NoBookmarkAndCallerCode)
{
    std::string out = kovtest::written_by([](FILE* f) {
        Oli_Init_Headings(3, 2, 1);
        Oli_Heading(f, 1, "A");
        // B writes no bookmark but still counts, so C is 2.1. Since B opened no bookmark level,
        // closing writes only one 17.
        Oli_Heading_No_Bookmark(f, 1, "B");
        // C's bookmark carries the given 5 instead of level 2's usual 0.
        Oli_Heading_Bookmark_Code(f, 2, 5, "C");
        Oli_Close_Bookmarks(f);
    });
    EXPECT_EQ((std::vector<std::string>{"#OLI_SETBOOKMARK 16 \xAE\xCE@1. A\xAF",
                                        "#OLI_SETBOOKMARK 5 \xAE\xCE@2.1. C\xAF", "#OLI_SETBOOKMARK 17"}),
              lines_starting(out, "#OLI_SETBOOKMARK"));
}

TEST(OliHeading, ClosingDeeperOpenLevels)
{
    std::string out = kovtest::written_by([](FILE* f) {
        Oli_Init_Headings(3, 2, 1);
        Oli_Set_Bookmark_Depth(4); // levels 1 to 3 open bookmark levels
        Oli_Heading(f, 1, "a");
        Oli_Heading(f, 2, "b");
        Oli_Heading(f, 3, "c");
        Oli_Heading(f, 2, "d"); // closes 3 and 2, opens 2
        Oli_Close_Bookmarks(f); // two levels open
    });
    std::vector<std::string> codes;
    // Characters 17 and 18 are the code after "#OLI_SETBOOKMARK ": "#OLI_SETBOOKMARK 16 ..." gives
    // "16", and a bare "#OLI_SETBOOKMARK 17" gives "17".
    for (const std::string& l : lines_starting(out, "#OLI_SETBOOKMARK")) codes.push_back(l.substr(17, 2));
    // a, b and c each open a level (16). d closes c's and b's levels (17, 17) and opens its own.
    // Closing then writes 17 for d's level and for a's.
    EXPECT_EQ((std::vector<std::string>{"16", "16", "16", "17", "17", "16", "17", "17"}), codes);
}

TEST(OliHeading, LegacyFormAtLowListLevel)
{
    // List level 300, set outside the captured output, makes the headings come out as #SHOWGRAFIC
    // blocks of positioned texts instead of #SHOWPARA paragraphs.
    Oli_Set_Level(300);
    std::string out = kovtest::written_by([](FILE* f) {
        Oli_Init_Headings(2, 1, 0);
        Oli_Heading(f, 1, "A");
        // Level 1 writes each text once. Level 2 writes each text four times, at x and x + 0.01
        // and at y and y + 0.01, for example "B" at x 0.91 and 0.92, y 0.10 and 0.11.
        Oli_Heading(f, 2, "B");
    });
    // Max level 2 with columns of 0.28 cm: text at 0.28 + 0.28 + 0.35 = 0.91 cm.
    EXPECT_EQ("#OLI_SETMARGINS 1 0.0000 0.0000\n"
              "#OLI_RESERVESPACE 3.0000\n"
              "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n 0.000000 17.000000 0.000000 0.800000\n 7 5\n"
              " 2 0.000000 0.200000 \xAE"
              "1.\xAF\n"
              " 2 0.910000 0.200000 \xAE"
              "A\xAF\n"
              " -1\n"
              "#OLI_SETBOOKMARK 16 \xAE\xCE@1. A\xAF\n"
              "#OLI_SETBOOKMARK 15 \xAE\xAF\n"
              "#OLI_SETYPOSITION 1 -0.6000\n"
              "#OLI_SETMARGINS 1 0.9100 0.0000\n"
              "#OLI_SETYPOSITION 1 -0.1900\n"
              "#OLI_SETMARGINS 1 0.0000 0.0000\n"
              "#OLI_RESERVESPACE 3.0000\n"
              "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n 0.000000 17.000000 0.000000 0.700000\n 7 4\n"
              " 2 0.000000 0.100000 \xAE"
              "1.\xAF\n"
              " 2 0.010000 0.100000 \xAE"
              "1.\xAF\n"
              " 2 0.000000 0.110000 \xAE"
              "1.\xAF\n"
              " 2 0.010000 0.110000 \xAE"
              "1.\xAF\n"
              " 2 0.280000 0.100000 \xAE"
              "1.\xAF\n"
              " 2 0.290000 0.100000 \xAE"
              "1.\xAF\n"
              " 2 0.280000 0.110000 \xAE"
              "1.\xAF\n"
              " 2 0.290000 0.110000 \xAE"
              "1.\xAF\n"
              " 2 0.910000 0.100000 \xAE"
              "B\xAF\n"
              " 2 0.920000 0.100000 \xAE"
              "B\xAF\n"
              " 2 0.910000 0.110000 \xAE"
              "B\xAF\n"
              " 2 0.920000 0.110000 \xAE"
              "B\xAF\n"
              " -1\n"
              "#OLI_SETBOOKMARK 0 \xAE\xCE@1.1. B\xAF\n"
              "#OLI_SETBOOKMARK 15 \xAE\xAF\n"
              "#OLI_SETYPOSITION 1 -0.6000\n"
              "#OLI_SETMARGINS 1 0.9100 0.0000\n",
              out);
}

TEST(OliHeading, StateQueriesAndSetters)
{
    EXPECT_STREQ("???", Oli_Heading_Number_Text());
    Oli_Set_Heading_Counter(0, 4); // level taken as 1
    EXPECT_EQ(4, Oli_Get_Heading_Counter(1));
    // A negative level is also taken as 1, and the call adds one to that counter: 4 becomes 5.
    Oli_Next_Heading_Counter(-3);
    EXPECT_EQ(5, Oli_Get_Heading_Counter(1));
    // The new set-up puts level 1's counter back to 0.
    Oli_Init_Headings(9, 2, 2); // max level 6, unnumbered
    EXPECT_EQ(0, Oli_Get_Heading_Counter(1));
    std::string out = kovtest::written_by([](FILE* f) {
        // In unnumbered mode "frei" is written without a number but still counts, so level 2's
        // counter is 1 at the end.
        Oli_Heading(f, 2, "frei");
        Oli_Headings_Unnumbered_Off();
        // Level -1 and a null stream write nothing.
        Oli_Heading(f, -1, "nichts");
        Oli_Heading(nullptr, 1, "nichts");
    });
    EXPECT_NE(std::string::npos, out.find(" \xCEHfrei\xCEr\n"));
    EXPECT_EQ(std::string::npos, out.find("nichts"));
    EXPECT_STREQ("???", Oli_Heading_Number_Text());
    EXPECT_EQ(1, Oli_Get_Heading_Counter(2));
}
