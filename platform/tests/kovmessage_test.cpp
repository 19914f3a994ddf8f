// Tests of the message windows in batch, interactive and scripted mode: answers, standard error
// in the terminal's character set, the queue and its log.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "test_support/pacedclock.h"

TEST(MessageWindow, BatchQuestionAnswersNoWithoutBlocking)
{
    kovtest::ScopedEnv env("KOV_UI_MODE", "batch");
    env.unset("LC_ALL");
    env.unset("LC_CTYPE");
    env.set("LANG", "de_DE.UTF-8");
    ASSERT_EQ(Kov_Ui_Mode(), KOV_UI_BATCH);
    // An answer waits on the standard input and "Ja" stands there: the batch
    // answer neither reads it nor pauses.
    int in[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::write(in[1], "Ja\n", 3), 3);
    const int stdin_before = ::dup(0);
    ASSERT_EQ(::dup2(in[0], 0), 0);
    testing::internal::CaptureStderr();
    {
        kovtest::PacedClock pauses;
        Init_Message();
        Fill_Message("Gleiches Bauteil");
        Fill_Message(cp850("(Träger)"));
        Fill_Message("wie zuvor?");
        EXPECT_EQ(Answer_is_Yes(1), 0);
        EXPECT_EQ(Answer_is_Yes(0), 0);
        EXPECT_EQ(pauses.pauses(), 0);
    }
    int unread = -1;
    EXPECT_EQ(::ioctl(0, FIONREAD, &unread), 0);
    EXPECT_EQ(unread, 3);
    ::dup2(stdin_before, 0);
    ::close(stdin_before);
    ::close(in[0]);
    ::close(in[1]);
    std::clearerr(stdin);
    const std::string err = testing::internal::GetCapturedStderr();
    // The lines in the terminal's UTF-8 (the code page 850 byte 0x84 is
    // "ä", 0xC3 0xA4), then the answer.
    const std::string once = std::string("Gleiches Bauteil\n(Tr\xC3\xA4ger)\nwie zuvor?\n(Ja/Nein) -> Nein\n");
    EXPECT_EQ(err, once + once);
}

// The question with "Abbrechen": without anyone to answer (batch, or a
// scripted run with nothing queued) nothing is given up; a queued answer
// says yes (positive), no (0) or cancel (negative).
TEST(MessageWindow, QuestionWithCancelGivesNothingUpUnanswered)
{
    {
        kovtest::ScopedEnv env("KOV_UI_MODE", "batch");
        env.set("LC_ALL", "C.UTF-8");
        testing::internal::CaptureStderr();
        Init_Message();
        Fill_Message(cp850("Sollen die Änderungen gespeichert werden?"));
        EXPECT_EQ(Kov_Answer_Yes_No_Cancel(1), KOV_ANSWER_CANCEL);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("(Ja/Nein/Abbrechen) -> Abbrechen\n"), std::string::npos);
    }
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    for (const intptr_t queued : {intptr_t(5), intptr_t(1), intptr_t(0), intptr_t(-1)})
        Kov_Script_Push("answer", queued, nullptr);
    EXPECT_EQ(Kov_Answer_Yes_No_Cancel(1), KOV_ANSWER_YES);
    EXPECT_EQ(Kov_Answer_Yes_No_Cancel(1), KOV_ANSWER_YES);
    EXPECT_EQ(Kov_Answer_Yes_No_Cancel(0), KOV_ANSWER_NO);
    EXPECT_EQ(Kov_Answer_Yes_No_Cancel(0), KOV_ANSWER_CANCEL);
    EXPECT_EQ(Kov_Answer_Yes_No_Cancel(1), KOV_ANSWER_CANCEL); // nothing queued: Escape
    EXPECT_STREQ(Kov_Script_Log_Line(Kov_Script_Log_Count() - 1), "Kov_Answer_Yes_No_Cancel 1 -> -1");
    Kov_Script_Reset();
    Kov_Set_Ui_Mode(-1);
}

// A console shows the text in its own character set; files keep code page 850.
TEST(MessageWindow, ConsoleTextFollowsTheLocale)
{
    struct Case {
        const char *lc_all, *lc_ctype, *lang;
        const char* expected; // "Büro Müller" in the terminal's bytes
    } const cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "B\xC3\xBCro M\xC3\xBCller"},
        {nullptr, nullptr, "de_DE.utf8", "B\xC3\xBCro M\xC3\xBCller"},
        {nullptr, nullptr, nullptr, "B\xC3\xBCro M\xC3\xBCller"},
        {nullptr, nullptr, "C", "B\xC3\xBCro M\xC3\xBCller"},
        {nullptr, nullptr, "de_DE.ISO-8859-1", "B\xFCro M\xFCller"},
        {nullptr, nullptr, "de_DE.iso885915@euro", "B\xFCro M\xFCller"},
        {nullptr, "de_DE.CP850", "de_DE.UTF-8", "B\x81ro M\x81ller"},
        {"de_DE.UTF-8", "de_DE.ISO-8859-1", "de_DE.ISO-8859-1", "B\xC3\xBCro M\xC3\xBCller"},
    };
    for (const Case& c : cases) {
        kovtest::ScopedEnv env;
        env.set("LC_ALL", c.lc_all);
        env.set("LC_CTYPE", c.lc_ctype);
        env.set("LANG", c.lang);
        EXPECT_EQ(Kov_Cp850_To_Console(cp850("Büro Müller")), c.expected) << (c.lang ? c.lang : "-");
    }
}

// A text from a file reaches the terminal with its control characters shown
// by their value: an escape sequence in a title must not recolour, move or
// hide the verdict lines. Line ends and tabs keep their meaning; letters stay.
TEST(MessageWindow, ConsoleShowsControlCharactersByTheirValue)
{
    struct Case {
        const char* lang;
        const char* text;     // the text, as the function is handed it
        bool utf8;            // handed as UTF-8, else as code page 850
        const char* expected; // in the terminal's bytes
    } const cases[] = {
        {"de_DE.UTF-8",
         "A\x1b[31mROT\x1b]0;X\x07"
         "B\x08\x08"
         "C",
         true, "A<1B>[31mROT<1B>]0;X<07>B<08><08>C"},
        {"de_DE.UTF-8", "Zeile\rneu\x7f\x01\x1f", true, "Zeile<0D>neu<7F><01><1F>"},
        // The C1 controls: CSI (U+009B) as UTF-8, and as a byte that is no UTF-8.
        {"de_DE.UTF-8",
         "a\xc2\x9b"
         "2Jb\x9b"
         "c\xc2\x80\xc2\x9f",
         true, "a<9B>2Jb<9B>c<80><9F>"},
        {"de_DE.UTF-8", "eins\n\tzwei\n", true, "eins\n\tzwei\n"},
        {"de_DE.UTF-8", "Tr\xc3\xa4ger \xc3\x9f \xe2\x80\x9eja\xe2\x80\x9c", true,
         "Tr\xc3\xa4ger \xc3\x9f \xe2\x80\x9eja\xe2\x80\x9c"},
        {"de_DE.ISO-8859-1", "\x1b[2JTr\xc3\xa4ger\xc2\x9b\n", true, "<1B>[2JTr\xe4ger<9B>\n"},
        // Latin-1 has no German quotes; their Windows bytes 0x84 and 0x93 would be C1 controls there.
        {"de_DE.ISO-8859-15", "\xe2\x80\x9eja\xe2\x80\x9c \xc3\xbc", true, "?ja? \xfc"},
        {"de_DE.CP1252", "\xe2\x80\x9eja\xe2\x80\x9c\x1b", true, "\x84ja\x93<1B>"},
        {"de_DE.CP850", "B\xc3\xbcro\x1b[0m\xc2\x9b", true, "B\x81ro<1B>[0m<9B>"},
        // Code page 850 text: its bytes 0x80..0x9F are letters (0x81 "ü", 0x9B "ø"), not controls.
        {"de_DE.CP850", "B\x81ro\x9b\x1b[0m\x7f\t\n", false, "B\x81ro\x9b<1B>[0m<7F>\t\n"},
        {"de_DE.UTF-8", "B\x81ro\x1b[0m\r\n", false, "B\xc3\xbcro<1B>[0m<0D>\n"},
        {"de_DE.ISO-8859-1", "B\x81ro\x08\n", false, "B\xfcro<08>\n"},
    };
    for (const Case& c : cases) {
        kovtest::ScopedEnv env;
        env.unset("LC_ALL");
        env.unset("LC_CTYPE");
        env.set("LANG", c.lang);
        EXPECT_EQ(c.utf8 ? Kov_Utf8_To_Console(c.text) : Kov_Cp850_To_Console(c.text), c.expected)
            << c.lang << " " << c.text;
    }
}

// A terminal under an IBM850 locale (glibc's name of code page 850, as
// "de_DE.IBM850" names it) takes the bytes of code page 850 both ways, in
// whichever of LC_ALL, LC_CTYPE and LANG it is named: UTF-8 is converted into
// them, code page 850 passes as it is (its 0x81 "ü" and 0x9B "ø" are letters),
// a control is shown by its value, and typed bytes come back unchanged.
TEST(MessageWindow, AnIbm850TerminalTakesCodePage850)
{
    const char* const variables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* variable : variables) {
        SCOPED_TRACE(variable);
        kovtest::ScopedEnv env;
        for (const char* other : variables) env.set(other, other == variable ? "de_DE.IBM850" : nullptr);
        EXPECT_EQ(Kov_Utf8_To_Console("B\xc3\xbcro \xe2\x80\x9eM\xc3\xbcller\xe2\x80\x9c\x1b[0m"),
                  "B\x81ro ?M\x81ller?<1B>[0m"); // code page 850 lacks the German quotes
        EXPECT_EQ(Kov_Cp850_To_Console("Tr\x84ger \x9b\x81\x1b[0m\x7f\n"), "Tr\x84ger \x9b\x81<1B>[0m<7F>\n");
        std::string back;
        unsigned lacking = 0;
        EXPECT_TRUE(Kov_Console_To_Cp850("Tr\x84ger \xe1", &back, &lacking));
        EXPECT_EQ(back, "Tr\x84ger \xe1");
    }
}

TEST(MessageWindow, BatchMessagesGoToStandardErrorWithTheirTitle)
{
    kovtest::ScopedEnv env("KOV_UI_MODE", "batch");
    testing::internal::CaptureStderr();
    Set_Message_Title("Installationsfehler");
    Set_Message_Symbol(3, 1, 0, 0);
    Init_Message();
    Fill_Message("Das EXEC-Verzeichnis");
    Fill_Message("ist nicht ermittelbar!");
    EXPECT_EQ(Draw_Message(), 0);
    // Title and symbol belonged to that message only.
    EXPECT_EQ(PrintMessage("Speicher nicht aussreichend!"), 0);
    EXPECT_EQ(PrintMessage("zwei\nZeilen"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Installationsfehler]\nDas EXEC-Verzeichnis\nist nicht ermittelbar!\n"
              "Speicher nicht aussreichend!\n"
              "zwei\nZeilen\n");
}
