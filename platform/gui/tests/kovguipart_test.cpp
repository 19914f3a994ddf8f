// What the GUI part installs into the core: the list drawn by the batch view
// only once a program installs it, message windows whose questions answer
// with German buttons, and the filter of Qt's X11 messages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/gui/kovguipart.h"
#include "platform/kovgui.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "platform/tests/olilist_fixture.h"
#include "test_support/kovtestutil.h"

// A program that never installs the GUI part has the core's batch view, which
// cannot draw a list and says so; installed, the view writes the list's PDF
// beside it, and a second installation changes nothing.
TEST(GuiPartInstall, TheBatchViewDrawsAListOnlyAfterTheInstall)
{
    const kovtest::ScopedEnv viewer("KOV_OLI_VIEWER", nullptr);
    Kov_Set_Ui_Mode(KOV_UI_BATCH);
    const std::string list = kovtest::artefact_dir("guipart") + "/POS_01.oli";
    const std::string pdf = list + ".pdf";
    ASSERT_TRUE(kovtest::write_file(list, olitest::kList));
    Kov_Set_Gui_Hooks(nullptr);
    const KovGuiHooks* first = nullptr;
    for (int installs = 0; installs <= 2; ++installs) {
        SCOPED_TRACE(installs);
        if (installs > 0) Kov_Install_Gui_Part();
        if (installs == 1) first = Kov_Gui_Hooks();
        std::remove(pdf.c_str());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int rc = Quick_OLI_View("POS", list.c_str());
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        const bool drawn = installs > 0;
        EXPECT_EQ(rc, drawn ? 0 : -1) << err;
        EXPECT_EQ(out, drawn ? pdf + "\n" : "");
        EXPECT_EQ(err.find("dieses Programm kann keine Listen zeichnen") != std::string::npos, !drawn) << err;
        EXPECT_EQ(::access(pdf.c_str(), F_OK) == 0, drawn);
    }
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(Kov_Gui_Hooks(), first);
}

TEST(MessageBox, QuestionsSayJaAndNein)
{
    const KovGuiHooks* gui = Kov_Gui_Hooks();
    ASSERT_NE(gui, nullptr);
    QStringList labels;
    QObject scope; // the timer goes with the test
    QTimer::singleShot(0, &scope, [&labels] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* no = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            labels << b->text();
            if (b->text() == QStringLiteral("Nein")) no = b;
        }
        ASSERT_NE(no, nullptr);
        no->click();
    });
    const std::vector<std::string> lines = {"Soll das Anwendungsdokument entfernt werden?"};
    EXPECT_EQ(gui->message_box("NAD-Pflege", lines, 4, 1, 1), 0);
    labels.sort();
    EXPECT_EQ(labels, QStringList({QStringLiteral("Ja"), QStringLiteral("Nein")}));
}

// The question whose "Nein" gives something up: "Ja", "Nein" and "Abbrechen";
// Escape and the window's close box are "Abbrechen", never "Nein".
TEST(MessageBox, EscapeAndTheCloseBoxCancelAQuestionWithCancel)
{
    const KovGuiHooks* gui = Kov_Gui_Hooks();
    ASSERT_NE(gui, nullptr);
    enum How { kEscape, kCloseBox, kJa, kNein, kAbbrechen };
    struct Case {
        How how;
        int answer;
    } const cases[] = {{kEscape, -1}, {kCloseBox, -1}, {kJa, 1}, {kNein, 0}, {kAbbrechen, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QStringList labels;
        QObject scope; // the timer goes with the case
        QTimer::singleShot(0, &scope, [&labels, c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QAbstractButton* pick = nullptr;
            const char* want = c.how == kJa ? "Ja" : c.how == kNein ? "Nein" : "Abbrechen";
            for (QAbstractButton* b : box->buttons()) {
                labels << b->text();
                if (b->text() == QString::fromLatin1(want)) pick = b;
            }
            if (c.how == kEscape)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (c.how == kCloseBox)
                box->close();
            else if (pick)
                pick->click();
            else
                box->done(QMessageBox::Yes); // the wrong answer, so that the test fails
        });
        const std::vector<std::string> lines = {"Sollen die \x8E"
                                                "nderungen gespeichert werden?"};
        EXPECT_EQ(gui->message_box("NAD-Pflege", lines, 4, 2, 1), c.answer);
        labels.sort();
        EXPECT_EQ(labels, QStringList({QStringLiteral("Abbrechen"), QStringLiteral("Ja"), QStringLiteral("Nein")}));
    }
}

// Return answers with the default button that the caller chose: "Ja" only
// when asked for; otherwise "Nein", and "Abbrechen" where there is one (its
// "Nein" gives something up): Return never overwrites or discards unasked.
TEST(MessageBox, ReturnAnswersTheDefaultThatKeeps)
{
    const KovGuiHooks* gui = Kov_Gui_Hooks();
    ASSERT_NE(gui, nullptr);
    const struct {
        int question; // 1 Ja/Nein, 2 with Abbrechen
        int default_yes;
        int answer;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {2, 1, 1}, {2, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.question) + " " + std::to_string(c.default_yes));
        QObject scope; // the timer goes with the case
        QTimer::singleShot(0, &scope, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        const std::vector<std::string> lines = {"Soll die Datei ersetzt werden?"};
        EXPECT_EQ(gui->message_box("NAD-Pflege", lines, 4, c.question, c.default_yes), c.answer);
    }
}

// Qt's report of an X request on a window already gone is not shown; every
// other message, of that category too, is, and once only however often the
// part was installed.
TEST(Messages, OnlyTheBadWindowNoiseOfQtsX11PartIsDropped)
{
    Kov_Install_Gui_Part();
    Kov_Install_Gui_Part();
    const QLoggingCategory xcb("qt.qpa.xcb");
    const QLoggingCategory other("kov.test");
    testing::internal::CaptureStderr();
    qCWarning(xcb, "QXcbConnection: XCB error: 3 (BadWindow), sequence: 731, resource id: 4194318, major code: 40");
    qCWarning(xcb, "QXcbConnection: XCB error: 8 (BadMatch), sequence: 732");
    qCWarning(other, "XCB error: 3 (BadWindow) elsewhere");
    qWarning("eine Warnung");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("731"), std::string::npos) << err;
    EXPECT_NE(err.find("XCB error: 8 (BadMatch)"), std::string::npos) << err;
    EXPECT_NE(err.find("elsewhere"), std::string::npos) << err;
    const size_t warning = err.find("eine Warnung");
    ASSERT_NE(warning, std::string::npos) << err;
    EXPECT_EQ(err.find("eine Warnung", warning + 1), std::string::npos) << err;
}
