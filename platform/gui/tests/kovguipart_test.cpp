// The message windows the GUI part installs into the core: a question answers
// with German buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/kovgui.h"

TEST(MessageBox, QuestionsSayJaAndNein)
{
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
    const KovGuiHooks* gui = Kov_Gui_Hooks();
    ASSERT_NE(gui, nullptr);
    QStringList labels;
    QTimer::singleShot(0, [&labels] {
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
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    if (!qApp) new QApplication(argc, argv);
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
        QTimer::singleShot(0, [&labels, c] {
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

// Qt's report of an X request on a window already gone is not shown; every
// other message, of that category too, is.
TEST(Messages, OnlyTheBadWindowNoiseOfQtsX11PartIsDropped)
{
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
    EXPECT_NE(err.find("eine Warnung"), std::string::npos) << err;
}
