// Tests of the library calls as older callers know them: the umlaut conversions
// that return the library's own buffer, and the shades of a packed colour as a
// host colour index. A caller written against these names builds and gets the
// values worked out below by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "output/ioliplot.h"
#include "platform/kovcp.h"

// Ä of the Windows code page (0xC4) is 0x8E in code page 850, and back; the
// other six letters of the table as well, every other byte unchanged.
TEST(CallerInterface, UmlautsComeBackInTheLibrarysBuffer)
{
    struct Case {
        const char* ansi;
        const char* dos;
        const char* html;
    } cases[] = {
        {"\xC4", "\x8E", "&Auml;"},  {"\xD6", "\x99", "&Ouml;"},        {"\xDC", "\x9A", "&Uuml;"},
        {"\xDF", "\xE1", "&szlig;"}, {"\xE4", "\x84", "&auml;"},        {"\xF6", "\x94", "&ouml;"},
        {"\xFC", "\x81", "&uuml;"},  {"Az<\xE9", "Az<\xE9", "Az<\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_STREQ(Kov_Ansi_To_Dos(c.ansi), c.dos);
        EXPECT_STREQ(Kov_Dos_To_Ansi(c.dos), c.ansi);
        EXPECT_STREQ(Kov_Dos_To_Html(c.dos), c.html);
    }
    EXPECT_STREQ(Kov_Ansi_To_Dos(nullptr), "");
    EXPECT_STREQ(Kov_Dos_To_Ansi(nullptr), "");
    EXPECT_STREQ(Kov_Dos_To_Html(nullptr), "");
}

// Each function has a buffer of its own, kept until its next call.
TEST(CallerInterface, EachConversionKeepsItsOwnBuffer)
{
    const char* dos = Kov_Ansi_To_Dos("\xC4pfel");
    const char* ansi = Kov_Dos_To_Ansi("\x99l");
    const char* html = Kov_Dos_To_Html("gr\x94\xE1t");
    EXPECT_STREQ(dos, "\x8Epfel");
    EXPECT_STREQ(ansi, "\xD6l");
    EXPECT_STREQ(html, "gr&ouml;&szlig;t");
    EXPECT_STREQ(Kov_Ansi_To_Dos("x"), "x");
    EXPECT_EQ(dos, Kov_Ansi_To_Dos("y")); // the same buffer, now holding "y"
    EXPECT_STREQ(dos, "y");
}

// The buffer a conversion hands back is the caller's until the next call of
// the same function: older callers take it as char* and write into it (a
// text cut short, a letter changed in place), all 512 bytes of it.
TEST(CallerInterface, CallersWriteIntoTheBufferTheyAreHanded)
{
    char* dos = Kov_Ansi_To_Dos("\xC4pfel und Birnen");
    dos[5] = '\0'; // "\x8Epfel" is five bytes
    EXPECT_STREQ(dos, "\x8Epfel");
    char* ansi = Kov_Dos_To_Ansi("\x99l");
    ansi[1] = 'L';
    EXPECT_STREQ(ansi, "\xD6L");
    char* html = Kov_Dos_To_Html("gr\x94\xE1t");
    html[0] = 'G';
    EXPECT_STREQ(html, "Gr&ouml;&szlig;t");
    for (char* buffer : {dos, ansi, html}) {
        buffer[510] = 'x';
        buffer[511] = '\0';
    }
    EXPECT_STREQ(Kov_Ansi_To_Dos("\xFC"), "\x81"); // the same buffer, written anew
    EXPECT_EQ(Kov_Ansi_To_Dos(""), dos);
}

// The umlaut conversions keep 511 bytes of a longer text. The HTML form takes
// a byte while it has written at most 503: 600 letters give 504 (the 504th is
// taken after 503), 500 letters and ßß give 500 + 7 (the second ß comes after
// 507), 503 letters and ß give 503 + 7 = 510, the most it ever writes.
TEST(CallerInterface, LongTextsAreCutWithinTheBuffer)
{
    const std::string letters(600, 'a');
    EXPECT_EQ(std::strlen(Kov_Ansi_To_Dos(letters.c_str())), 511u);
    EXPECT_EQ(std::strlen(Kov_Dos_To_Ansi(letters.c_str())), 511u);
    std::string sharp_s_72; // 71 x 7 = 497 <= 503 written before the 72nd, 72 x 7 = 504 after it
    for (int i = 0; i < 72; ++i) sharp_s_72 += "&szlig;";
    struct Case {
        std::string dos;
        std::string html;
    } cases[] = {
        {letters, std::string(504, 'a')},
        {std::string(500, 'a') + "\xE1\xE1", std::string(500, 'a') + "&szlig;"},
        {std::string(503, 'a') + std::string(20, '\xE1'), std::string(503, 'a') + "&szlig;"},
        {std::string(300, '\xE1'), sharp_s_72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dos.size());
        EXPECT_EQ(std::string(Kov_Dos_To_Html(c.dos.c_str())), c.html);
    }
}

// A grey has no saturation, so its shades stay grey: lightness 100/255 times
// 1 + 50/100 is 150/255, times 1 - 50/100 is 50/255. The host index of
// (r, g, b) is r * 65536 + g * 256 + b: 150 gives 0x969696, 50 gives 0x323232.
// Pure red 20 % darker: lightness 0.5 * 0.8 = 0.4, red 0.8 * 255 = 204 = 0xCC.
TEST(CallerInterface, LighterAndDarkerShadesAsHostColourIndexes)
{
    const int grey = Oli_Colour_Pack(100, 100, 100);
    EXPECT_EQ(Oli_Colour_Lighter_Index(grey, 50), 0x969696);
    EXPECT_EQ(Oli_Colour_Darker_Index(grey, 50), 0x323232);
    EXPECT_EQ(Oli_Colour_Lighter_Index(grey, 0), 0x646464);
    EXPECT_EQ(Oli_Colour_Lighter_Index(grey, 1000), 0xFFFFFF);
    EXPECT_EQ(Oli_Colour_Darker_Index(grey, 1000), 0x000000);
    EXPECT_EQ(Oli_Colour_Darker_Index(Oli_Colour_Pack(255, 0, 0), 20), 0xCC0000);
    EXPECT_EQ(Oli_Colour_Darker_Index(Oli_Colour_Pack(0, 0, 255), 20), 0x0000CC);
}
