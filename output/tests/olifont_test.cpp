// The named one-byte texts of the output list's font.
#include <gtest/gtest.h>

#include <cstring>

#include "output/iolilist.h"
#include "output/olifont.h"
#include "platform/olireader.h"

TEST(OliFont, FontSymbols)
{
    const OliFontSymbolTexts& s = OliFontSymbols;
    const char* texts[] = {s.gamma, s.eta, s.lambda_bar, s.beta, s.chi, s.psi, s.alpha, s.epsilon, s.rho, s.per_mille};
    const unsigned char bytes[] = {0xC0, 0xC1, 0xC5, 0xBB, 0xBC, 0xB8, 0xBA, 0xBE, 0xCB, 0x89};
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(std::strlen(texts[i]), 1u) << i;
        EXPECT_EQ((unsigned char)texts[i][0], bytes[i]) << i;
    }
}

// What the writers put into a list is what the viewer and the renderer draw: each named
// symbol of the list font, read back by the list reader, is the letter its name says, and
// so are the comparison signs of a check (the code points are Unicode's for these letters).
TEST(OliFont, TheReaderDrawsWhatTheWritersName)
{
    const OliFontSymbolTexts& s = OliFontSymbols;
    const struct {
        const char* written;
        const char* drawn;
    } cases[] = {
        {s.gamma, "\u03B3"},
        {s.eta, "\u03B7"},
        {s.lambda_bar, "\u03BB"},
        {s.beta, "\u03B2"},
        {s.chi, "\u03C7"},
        {s.psi, "\u03C8"},
        {s.alpha, "\u03B1"},
        {s.epsilon, "\u03B5"},
        {s.rho, "\u03C1"},
        {s.per_mille, "\u2030"},
        {Oli_Compare_Symbol_Le(1, 1), "\u2264"},
        {Oli_Compare_Symbol_Le(1, 2), "<"},
        {Oli_Compare_Symbol_Le(2, 1), ">"},
        {Oli_Compare_Symbol_Ge(1, 1), "\u2265"},
        {Oli_Compare_Symbol_Ge(2, 1), ">"},
        {Oli_Compare_Symbol_Ge(1, 2), "<"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Oli_Decode(c.written).toStdString(), c.drawn)
            << "byte 0x" << std::hex << int((unsigned char)c.written[0]);
}
