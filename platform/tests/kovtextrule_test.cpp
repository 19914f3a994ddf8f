// The one rule of the characters of a typed name or title: refused where
// the list shows nothing for them, prints another sign or cannot print them,
// or the input file cannot store them; named so that a reader knows them.
#include <gtest/gtest.h>

#include <QString>

#include "platform/kovcp.h"
#include "platform/kovtextrule.h"
#include "platform/olireader.h"
#include "test_support/typedchars.h"

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(TextRule, JudgesEveryCharacterOfTheTable)
{
    for (const kovtest::TypedChar& c : kovtest::Typed_Chars()) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Kov_Text_Char_Fault(c.code), c.fault);
        const QString text = QStringLiteral("LK 1:") + u8(c.utf8) + QStringLiteral("1,35 g");
        EXPECT_EQ(Kov_Text_First_Refused(text), c.fault == KOV_TEXT_KEPT ? 0u : c.code);
        EXPECT_EQ(Kov_Text_Kept(text), c.fault == KOV_TEXT_KEPT ? text : QStringLiteral("LK 1:1,35 g"));
        EXPECT_EQ(Kov_Text_Char_Misprinted(c.code), c.fault != KOV_TEXT_KEPT && c.fault != KOV_TEXT_NOT_SYSTEM);
        if (c.named) {
            EXPECT_EQ(Kov_Text_Char_Named_Cp850(c.code), c.named);
        }
        const std::string message =
            Kov_Text_Refusal(text, QStringLiteral("im Namen der Lastkombination")).toStdString();
        if (c.fault == KOV_TEXT_KEPT) {
            EXPECT_EQ(message, "");
            continue;
        }
        EXPECT_EQ(message.rfind("Das Zeichen ", 0), 0u) << message;
        EXPECT_NE(message.find(" im Namen der Lastkombination " + kovtest::Typed_Char_Reason(c.fault)),
                  std::string::npos)
            << message;
    }
}

// Every control character and every byte of code page 850 that the list
// draws otherwise or not at all is refused; the rest of the code page is
// kept where the input file's code page holds it too.
TEST(TextRule, EveryControlCharacterAndEveryByteTheListMisprintsIsRefused)
{
    for (unsigned u = 0; u < 0x20; ++u) EXPECT_EQ(Kov_Text_Char_Fault(u), KOV_TEXT_UNSEEN) << u;
    for (unsigned u = 0x7F; u < 0xA0; ++u) EXPECT_EQ(Kov_Text_Char_Fault(u), KOV_TEXT_UNSEEN) << u;
    for (unsigned u = 0x20; u < 0x7F; ++u) EXPECT_EQ(Kov_Text_Char_Fault(u), KOV_TEXT_KEPT) << u;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const unsigned u = Kov_Cp_Code_Point(KOV_CP850, (unsigned char)b);
        const KovTextFault f = Kov_Text_Char_Fault(u);
        if (u == 0xAD)
            EXPECT_EQ(f, KOV_TEXT_UNSEEN);
        else if (Oli_Byte_Reads_Otherwise((unsigned char)b))
            EXPECT_EQ(f, KOV_TEXT_LIST_SIGN) << b;
        else
            EXPECT_EQ(f, Kov_Cp_Byte_Of(KOV_CP1252, u) < 0 ? KOV_TEXT_NOT_SYSTEM : KOV_TEXT_KEPT) << b;
    }
    // A lone half of a surrogate pair is no character.
    EXPECT_EQ(Kov_Text_First_Refused(QString(QChar(0xD83D)) + QStringLiteral("a")), 0xD83Du);
}

// The window names the character itself where the screen can show it, and
// by a readable name where it shows nothing; a screen of code page 850 (the
// sheets) in the same words, as far as it can draw them.
TEST(TextRule, TheMessageNamesTheCharacterSoThatAReaderKnowsIt)
{
    const QString field = QStringLiteral("im Namen des Anwendungsdokuments");
    EXPECT_EQ(Kov_Text_Refusal(u8("B\xC3\xBCro\xC2\xA9"), field),
              u8("Das Zeichen \xE2\x80\x9E\xC2\xA9\xE2\x80\x9C (U+00A9) im Namen des Anwendungsdokuments st\xC3\xBCnde "
                 "in der Ausgabeliste als anderes Zeichen (die Liste schreibt mit seinem Code ein Symbol); es wird "
                 "nicht \xC3\xBC"
                 "bernommen."));
    // The same words on a screen of code page 850, which has no „“; one
    // that it lacks cannot be drawn: its code alone.
    EXPECT_EQ(Kov_Text_Refusal(u8("B\xC3\xBCro\xC2\xA9"), field, true),
              u8("Das Zeichen \"\xC2\xA9\" (U+00A9) im Namen des Anwendungsdokuments st\xC3\xBCnde in der "
                 "Ausgabeliste als anderes Zeichen (die Liste schreibt mit seinem Code ein Symbol); es wird nicht "
                 "\xC3\xBC"
                 "bernommen."));
    EXPECT_EQ(Kov_Text_Refusal(u8("5 \xE2\x82\xAC"), field),
              u8("Das Zeichen \xE2\x80\x9E\xE2\x82\xAC\xE2\x80\x9C (U+20AC) im Namen des Anwendungsdokuments gibt "
                 "es im Zeichensatz der Ausgabeliste (Codepage 850) nicht; es wird nicht \xC3\xBC"
                 "bernommen."));
    EXPECT_EQ(Kov_Text_Refusal(u8("5 \xE2\x82\xAC"), field, true),
              u8("Das Zeichen U+20AC im Namen des Anwendungsdokuments gibt es im Zeichensatz der Ausgabeliste "
                 "(Codepage 850) nicht; es wird nicht \xC3\xBC"
                 "bernommen."));
    for (bool cp850 : {false, true}) {
        EXPECT_EQ(Kov_Text_Refusal(u8("LK 1:\x7F"), field, cp850),
                  u8("Das Zeichen U+007F (Steuerzeichen DEL) im Namen des Anwendungsdokuments zeigt die Ausgabeliste "
                     "nicht an; es wird nicht \xC3\xBC"
                     "bernommen."));
        EXPECT_TRUE(Kov_Text_Refusal(u8("Trenn\xC2\xAD"
                                        "bar"),
                                     field, cp850)
                        .startsWith(u8("Das Zeichen U+00AD (weiches Trennzeichen) im Namen")));
    }
}

// A pasted text with several refused characters names each of them, once, in
// the order of the text, each with its reason: the user corrects it at once.
// (Before, "5 € – 3" with a DEL named only the euro sign.)
TEST(TextRule, EveryRefusedCharacterIsNamedOnce)
{
    const QString field = QStringLiteral("im Text der Lagesicherung");
    EXPECT_EQ(Kov_Text_Refusal(u8("5 \xE2\x82\xAC \xE2\x80\x93 3\x7F \xE2\x82\xAC"), field),
              u8("Das Zeichen \xE2\x80\x9E\xE2\x82\xAC\xE2\x80\x9C (U+20AC) im Text der Lagesicherung gibt es im "
                 "Zeichensatz der Ausgabeliste (Codepage 850) nicht; es wird nicht \xC3\xBC"
                 "bernommen. "
                 "Das Zeichen \xE2\x80\x9E\xE2\x80\x93\xE2\x80\x9C (U+2013) im Text der Lagesicherung gibt es im "
                 "Zeichensatz der Ausgabeliste (Codepage 850) nicht; es wird nicht \xC3\xBC"
                 "bernommen. "
                 "Das Zeichen U+007F (Steuerzeichen DEL) im Text der Lagesicherung zeigt die Ausgabeliste nicht an; "
                 "es wird nicht \xC3\xBC"
                 "bernommen."));
}

TEST(TextRule, TheScreensFieldIsNamedWhileASheetSetsIt)
{
    EXPECT_EQ(Kov_Text_Typed_Field(), QStringLiteral("in der Eingabe"));
    Kov_Text_Set_Typed_Field(QStringLiteral("im Namen des Anwendungsdokuments"));
    EXPECT_EQ(Kov_Text_Typed_Field(), QStringLiteral("im Namen des Anwendungsdokuments"));
    Kov_Text_Set_Typed_Field(QString());
    EXPECT_EQ(Kov_Text_Typed_Field(), QStringLiteral("in der Eingabe"));
}
