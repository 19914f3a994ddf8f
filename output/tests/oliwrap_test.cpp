// Breaking a marked-up text of the list into lines of a given width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oliwrt_fixture.h"
#include "output/oliwrap.h"

namespace {

const std::string kBold = "\xCE"
                          "b";
const std::string kRegular = "\xCE"
                             "r";

struct WrapCase {
    const char* what;
    std::string text;
    int width;
    std::vector<std::string> lines;
};

} // namespace

TEST(OliWrap, LinesOfAGivenWidth)
{
    const WrapCase cases[] = {
        {"empty text", "", 5, {""}},
        {"fits", "abc def ghi", 11, {"abc def ghi"}},
        {"breaks after the words that fit", "abc def ghi", 7, {"abc def", "ghi"}},
        {"one word a line", "abc def ghi", 6, {"abc", "def", "ghi"}},
        {"a word longer than a line is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"blanks at a break are not printed", "ab   cd", 3, {"ab", "cd"}},
        {"blanks at the end after a break", "abc   ", 3, {"abc"}},
        {"blanks at the start stay", "  ab", 10, {"  ab"}},
        {"a line feed breaks", "ab\ncd", 10, {"ab", "cd"}},
        {"a line feed at the end", "ab\n", 10, {"ab", ""}},
        {"blanks before a line feed stay", "ab \ncd", 10, {"ab ", "cd"}},
        {"no width is one character", "ab", 0, {"a", "b"}},
        // Mark-up takes no room: "fett und" is 8 characters.
        {"codes take no room", kBold + "fett" + kRegular + " und", 8, {kBold + "fett" + kRegular + " und"}},
        {"a closed mode is not opened again",
         kBold + "fett" + kRegular + " und",
         7,
         {kBold + "fett" + kRegular, "und"}},
        {"an open mode is opened again", kBold + "sehr fett", 5, {kBold + "sehr", kBold + "fett"}},
        {"two open modes in their order",
         "\xCE"
         "u" +
             kBold + "ab cd",
         2,
         {"\xCE"
          "u" +
              kBold + "ab",
          "\xCE"
          "u" +
              kBold + "cd"}},
        {"a group takes no room", "\xCE{C 1 230 0 0}rot\xCE{C 768}", 3, {"\xCE{C 1 230 0 0}rot\xCE{C 768}"}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> got = Oli_Wrap_Lines(c.text, c.width);
        ASSERT_EQ(c.lines.size(), got.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(c.lines[i], got[i]) << Oli_Visible(got[i]);
    }
}

// 5 000 characters in words of different lengths: every line within the
// width, and the words, joined again, are the text.
TEST(OliWrap, LongTextKeepsEveryWord)
{
    std::string text;
    for (int i = 0; text.size() < 5000; ++i)
        text += (i ? " " : "") + std::string(size_t(1 + i % 13), char('a' + i % 26));
    const std::vector<std::string> lines = Oli_Wrap_Lines(text, 62);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(l.size(), 62u);
        EXPECT_FALSE(l.empty());
        EXPECT_NE(l.front(), ' ');
        EXPECT_NE(l.back(), ' ');
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(text, joined);
    // Each line but the last was full: its next word would not have fitted.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const size_t next_word = lines[i + 1].find(' ');
        EXPECT_GT(lines[i].size() + 1 + (next_word == std::string::npos ? lines[i + 1].size() : next_word), 62u);
    }
}
