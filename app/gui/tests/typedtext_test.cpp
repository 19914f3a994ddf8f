// Free texts typed into the window: every character that the output list's
// code page holds reaches the input file, the list and the viewer as that
// character; one it lacks is refused while it is typed, with a message naming
// it, and never stored as another character.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QRadioButton>
#include <QRegExp>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "example_window_fixture.h"
#include "pendingevents.h"
#include "platform/gui/olirender.h"
#include "platform/kovcp.h"
#include "platform/kovscript.h"
#include "test_support/typedchars.h"
#include "window_fixture.h"

namespace {

// The text typed, and its bytes in the input file (Windows-1252, the
// system's code page) and in the list (code page 850).
const char* const TYPED = "m² 20 °C µm Ø12 §±½";
const std::string IN_FILE = "m\xB2 20 \xB0"
                            "C \xB5m \xD8"
                            "12 \xA7\xB1\xBD";
const std::string IN_LIST = "m\xFD 20 \xF8"
                            "C \xE6m \x9D"
                            "12 \xF5\xF1\xAB";
// The list's text lines write the ² as the superscript 2 of their mark-up.
const std::string IN_LIST_LINE = "m\xCE/2\xCEr 20 \xF8"
                                 "C \xE6m \x9D"
                                 "12 \xF5\xF1\xAB";

// Types the text key by key as a keyboard sends it: a key with its text (a
// character beyond Latin-1, the euro sign, comes as a key Qt has no code for).
void type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() <= 0xFF)
            QTest::keyClicks(w, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The bundled example position opened as the program opens it, in scripted
// mode so that messages are logged instead of shown.
class TypedTextTest : public wintest::ExampleWindowFixture {
protected:
    QString log() { return QString::fromUtf8(Kov_Script_Log_Text()); }
    // The position fixing as a text, its field with the focus and its text
    // selected, as a user starts to replace it.
    QLineEdit* select_fixing_text()
    {
        w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        QApplication::processEvents();
        w<QRadioButton>("rb_lagesicherung_text")->click();
        QLineEdit* fixing = w<QLineEdit>("le_lagesicherung");
        fixing->setFocus();
        fixing->selectAll();
        return fixing;
    }
    // The editor of the first combination's name, opened as a double click does.
    QLineEdit* open_name_editor()
    {
        w<QTabWidget>("tabWidget")->setCurrentIndex(1);
        QApplication::processEvents();
        QTableView* tv = w<QTableView>("tv_lasten");
        const QModelIndex cell = tv->model()->index(0, 0);
        tv->setFocus();
        tv->setCurrentIndex(cell);
        tv->edit(cell);
        QApplication::processEvents();
        for (QLineEdit* e : tv->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // What the viewer shows of the list: its texts, page by page.
    QString viewer_text(const std::string& path, std::vector<std::string>* warnings)
    {
        OliPages pages;
        EXPECT_TRUE(Oli_Load_Pages(path, &pages));
        QString all;
        for (const OliPage& p : pages.pages)
            for (const OliPaintItem& it : p.items)
                if (it.kind == OliPaintItem::TEXT) all += it.text + '\n';
        *warnings = pages.warnings;
        return all;
    }
};

TEST_F(TypedTextTest, EveryCharacterOfTheCodePageReachesFileListAndViewer)
{
    const QString typed = QString::fromUtf8(TYPED);
    // The position fixing as a text, typed key by key.
    QLineEdit* fixing = select_fixing_text();
    QTest::keyClick(fixing, Qt::Key_Delete);
    type(fixing, typed);
    EXPECT_EQ(fixing->text(), typed);
    QTest::keyClick(fixing, Qt::Key_Tab);
    EXPECT_FALSE(log().contains(QStringLiteral("Zeichen"))) << log().toStdString();

    // The name of the first combination, typed into the table's editor.
    QLineEdit* name = open_name_editor();
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    type(name, typed);
    EXPECT_EQ(name->text(), typed);
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
    EXPECT_EQ(m->item(0, 0)->text(), typed);

    // Saved: the input file holds the texts in the system's code page.
    w<QAction>("actionDaten_sichern")->trigger();
    QApplication::processEvents();
    const std::string inp = kovtest::read_file(dir.file("VERSATZ_01.inp"));
    EXPECT_NE(inp.find("\n" + IN_FILE + "\n18.5 0 1.2 6.5"), std::string::npos) << inp;
    EXPECT_NE(inp.find("\n2 0 0\n" + IN_FILE + "\n0 1 12 0\n"), std::string::npos) << inp;

    // Printed: the list holds them in code page 850, byte for byte.
    w<QAction>("actionDruckvorschau")->trigger();
    QApplication::processEvents();
    const std::string list = kovtest::read_file(dir.file("VERSATZ_01.oli"));
    EXPECT_NE(list.find("Lagesicherung: " + IN_LIST_LINE), std::string::npos);
    EXPECT_NE(list.find(IN_LIST), std::string::npos); // the name in the table of combinations
    for (const char* latin1 : {"\xB2", "\xB5", "\xD8", "\xA7", "\xBD"})
        EXPECT_EQ(list.find(latin1), std::string::npos) << "Latin-1 byte " << int((unsigned char)latin1[0]);

    // The viewer shows them as typed, with nothing to remark.
    std::vector<std::string> warnings;
    const QString shown = viewer_text(dir.file("VERSATZ_01.oli"), &warnings);
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Lagesicherung: m\n2\n 20 °C µm Ø12 §±½\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("   1  ") + typed + QStringLiteral("  "))) << shown.toStdString();
    EXPECT_TRUE(warnings.empty()) << warnings.front();

    // Opened again: the window shows what was typed.
    open();
    EXPECT_EQ(w<QLineEdit>("le_lagesicherung")->text(), typed);
    EXPECT_EQ(w<QStandardItemModel>("model_lasten")->item(0, 0)->text(), typed);
}

// A character that the list cannot print (the euro sign, an en dash) or the
// input file cannot store (a box-drawing line) is refused where it is typed or
// pasted, named in the message: a key with it is refused, the keys around it
// are taken; a paste that holds it is refused whole, the field as before it.
TEST_F(TypedTextTest, ACharacterOutsideTheCodePageIsRefusedWhileTyping)
{
    const struct {
        const char* typed;
        const char* kept;
        const char* message;
    } cases[] = {
        {"5 € netto", "5  netto",
         "Das Zeichen „€“ (U+20AC) %1 gibt es im Zeichensatz der Ausgabeliste (Codepage "
         "850) nicht; es wird nicht übernommen."},
        {"a – b", "a  b", "Das Zeichen „–“ (U+2013) %1 gibt es im Zeichensatz der Ausgabeliste"},
        {"a ─ b", "a  b", "Das Zeichen „─“ (U+2500) %1 kann die Eingabedatei der Position nicht speichern"},
        {"Maß 5 m²", "Maß 5 m²", nullptr},
    };
    w<QTabWidget>("tabWidget")->setCurrentIndex(0);
    QApplication::processEvents();
    w<QRadioButton>("rb_lagesicherung_text")->click();
    const QString clipboard_before = QApplication::clipboard()->text();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The position fixing, key by key, then the same text pasted at once.
        QLineEdit* fixing = w<QLineEdit>("le_lagesicherung");
        for (bool paste : {false, true}) {
            Kov_Script_Reset();
            fixing->setFocus();
            fixing->selectAll();
            QTest::keyClick(fixing, Qt::Key_Delete);
            if (paste) {
                QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
                QTest::keyClick(fixing, Qt::Key_V, Qt::ControlModifier);
            } else {
                type(fixing, QString::fromUtf8(c.typed));
            }
            EXPECT_EQ(fixing->text(), QString::fromUtf8(paste && c.message ? "" : c.kept));
            QTest::keyClick(fixing, Qt::Key_Tab);
            QApplication::processEvents();
            if (c.message)
                EXPECT_TRUE(
                    log().contains(QString::fromUtf8(c.message).arg(QString::fromUtf8("im Text der Lagesicherung"))))
                    << log().toStdString();
            else
                EXPECT_FALSE(log().contains(QStringLiteral("Zeichen"))) << log().toStdString();
        }
        // The name of a combination.
        Kov_Script_Reset();
        QLineEdit* name = open_name_editor();
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        type(name, QString::fromUtf8(c.typed));
        EXPECT_EQ(name->text(), QString::fromUtf8(c.kept));
        QTest::keyClick(name, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(w<QStandardItemModel>("model_lasten")->item(0, 0)->text(), QString::fromUtf8(c.kept));
        if (c.message) {
            EXPECT_TRUE(
                log().contains(QString::fromUtf8(c.message).arg(QString::fromUtf8("im Namen der Lastkombination"))))
                << log().toStdString();
        }
    }
    QApplication::clipboard()->setText(clipboard_before);
    // Saved and printed, nothing stands for a refused character.
    w<QAction>("actionDaten_sichern")->trigger();
    w<QAction>("actionDruckvorschau")->trigger();
    QApplication::processEvents();
    const std::string inp = kovtest::read_file(dir.file("VERSATZ_01.inp"));
    EXPECT_NE(inp.find("\nMa\xDF 5 m\xB2\n"), std::string::npos) << inp;
    EXPECT_EQ(inp.find('?'), std::string::npos) << inp;
    const std::string list = kovtest::read_file(dir.file("VERSATZ_01.oli"));
    const size_t line = list.find("Lagesicherung: ");
    ASSERT_NE(line, std::string::npos);
    EXPECT_EQ(list.substr(line, list.find('\n', line) - line), "Lagesicherung: Ma\xE1 5 m\xCE/2\xCEr");
}

// A control character or the soft hyphen, which the list would show as
// nothing, is refused where it is pasted into the position fixing or the
// name of a combination, as every character of the one rule's table is
// refused or kept; the message names the character readably, and the text
// stays as it was before the paste.
TEST_F(TypedTextTest, WhatTheListWouldNotShowIsRefusedWherePasted)
{
    w<QTabWidget>("tabWidget")->setCurrentIndex(0);
    QApplication::processEvents();
    w<QRadioButton>("rb_lagesicherung_text")->click();
    const QString clipboard_before = QApplication::clipboard()->text();
    for (const kovtest::TypedChar& c : kovtest::Typed_Chars()) {
        SCOPED_TRACE(c.code);
        const QString pasted = QStringLiteral("LK 1:") + QString::fromUtf8(c.utf8) + QStringLiteral("1,35 g");
        const QString message = QString::fromStdString(kovtest::Typed_Char_Reason(c.fault));
        QApplication::clipboard()->setText(pasted);
        Kov_Script_Reset();
        QLineEdit* fixing = w<QLineEdit>("le_lagesicherung");
        fixing->setFocus();
        fixing->selectAll();
        const QString fixing_before = fixing->text();
        QTest::keyClick(fixing, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(fixing->text(), c.fault == KOV_TEXT_KEPT ? pasted : fixing_before);
        QApplication::processEvents();
        if (c.fault == KOV_TEXT_KEPT)
            EXPECT_FALSE(log().contains(QStringLiteral("Zeichen"))) << log().toStdString();
        else
            EXPECT_TRUE(log().contains(nelu52_text_refusal(pasted, QString::fromUtf8("im Text der Lagesicherung"))) &&
                        log().contains(QString::fromUtf8("im Text der Lagesicherung ") + message))
                << log().toStdString();
        QTest::keyClick(fixing, Qt::Key_Tab);

        Kov_Script_Reset();
        QLineEdit* name = open_name_editor();
        ASSERT_NE(name, nullptr);
        name->selectAll();
        const QString kept = c.fault == KOV_TEXT_KEPT ? pasted : name->text();
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name->text(), kept);
        QTest::keyClick(name, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(w<QStandardItemModel>("model_lasten")->item(0, 0)->text(), kept);
        if (c.fault != KOV_TEXT_KEPT) {
            EXPECT_TRUE(log().contains(QString::fromUtf8("im Namen der Lastkombination ") + message))
                << log().toStdString();
        }
        w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        QApplication::processEvents();
    }
    QApplication::clipboard()->setText(clipboard_before);
    // Their readable names.
    EXPECT_TRUE(nelu52_text_refusal(QString::fromUtf8("a\x7F"), QString())
                    .contains(QStringLiteral("U+007F (Steuerzeichen DEL)")));
    EXPECT_TRUE(nelu52_text_refusal(QString::fromUtf8("a\xC2\xAD"), QString())
                    .contains(QStringLiteral("U+00AD (weiches Trennzeichen)")));
}

// After a refused character the name of a combination goes on as it was: the
// message box takes the focus for a moment, and the cell's editor stays open
// with the name and the cursor as before the refused key, so that the next
// key lands at the cursor (it does not open a new editor over the whole name).
// Typed as a keyboard types, into whatever has the focus.
TEST_F(TypedTextTest, ARefusedCharacterInALoadNameLeavesTheNameAndTheCursorAsTheyWere)
{
    const QString stored = QString::fromUtf8("LK 1: 1,35 g (ständig)");
    const struct {
        const char* refused;
        bool at_end;        // else the cursor stands behind "LK"
        const char* before; // typed before the refused key
        const char* name;   // after "B" and Tab
    } cases[] = {
        {"€", true, " A", "LK 1: 1,35 g (ständig) AB"},
        {"·", true, " A", "LK 1: 1,35 g (ständig) AB"},
        {"©", false, "", "LKB 1: 1,35 g (ständig)"},
        {"ê", false, "-", "LK-B 1: 1,35 g (ständig)"},
    };
    QTableView* tv = w<QTableView>("tv_lasten");
    QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
    w<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QApplication::processEvents();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        m->item(0, 0)->setText(stored);
        // The editor opened on the name, as a double click opens it.
        QLineEdit* editor = open_name_editor();
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        ASSERT_EQ(editor->parentWidget(), tv->viewport());
        ASSERT_EQ(editor->text(), stored);
        if (c.at_end) {
            QTest::keyClick(editor, Qt::Key_End);
        } else {
            QTest::keyClick(editor, Qt::Key_Home);
            QTest::keyClick(editor, Qt::Key_Right);
            QTest::keyClick(editor, Qt::Key_Right);
        }
        type(editor, QString::fromUtf8(c.before));
        const QPointer<QLineEdit> open(editor);
        const QString text_before = editor->text();
        const int cursor_before = editor->cursorPosition();
        {
            // The box, answered with Return as the user does.
            wintest::BoxAnswers boxes({wintest::BoxAnswers::Key(Qt::Key_Return)});
            // A key with its text, as a keyboard sends it.
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString::fromUtf8(c.refused), Qt::NoModifier);
            EXPECT_TRUE(QTest::qWaitFor(
                [&boxes] { return !boxes.seen.isEmpty() && !QApplication::activeModalWidget(); }, 60000));
            ASSERT_EQ(boxes.seen.size(), 1);
            EXPECT_TRUE(boxes.seen.front().startsWith(QString::fromUtf8("Eingabe nicht übernommen: Das Zeichen ")))
                << boxes.seen.front().toStdString();
            // The window is active again, as the window manager makes it.
            QApplication::setActiveWindow(win.get());
            QApplication::processEvents();
        }
        // The same editor, with the focus, its name and cursor as before.
        EXPECT_EQ(QApplication::focusWidget(), open.data());
        if (open) {
            EXPECT_EQ(open->text(), text_before);
            EXPECT_EQ(open->cursorPosition(), cursor_before);
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("B"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(m->item(0, 0)->text().toStdString(), c.name);
    }
}

// A text goes into one line of the input file, whose reader takes lines of up
// to 4095 bytes (a character kept is one byte there): what is typed or pasted
// beyond that is refused where it comes in, with a message naming the limit,
// so that a saved file is read back whole. Pasted into the middle of a text,
// the pasted part is cut and the text around it stays.
TEST_F(TypedTextTest, ATextLongerThanALineOfTheInputFileIsCutWhereItIsPasted)
{
    // 5000 characters, ß and ä among them: 5000 bytes in the file's code page.
    QString pasted;
    for (int i = 0; pasted.size() < 5000; ++i)
        pasted += QString::fromUtf8("Fußpfette ä %1; ").arg(i, 4, 10, QLatin1Char('0'));
    pasted.truncate(5000);
    const QString fixing_kept = pasted.left(4095);
    const QString name_kept = QStringLiteral("LK ") + pasted.left(4095 - 8) + QStringLiteral(" Ende");
    const QString message = QString::fromUtf8("Die Eingabedatei der Position speichert %1 höchstens 4095 Zeichen; was "
                                              "darüber hinausgeht, wird nicht übernommen.");
    const QString clipboard_before = QApplication::clipboard()->text();
    QApplication::clipboard()->setText(pasted);

    // The position fixing: the whole text replaced by the pasted one.
    QLineEdit* fixing = select_fixing_text();
    QTest::keyClick(fixing, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fixing->text(), fixing_kept);
    QApplication::processEvents();
    EXPECT_TRUE(log().contains(message.arg(QString::fromUtf8("im Text der Lagesicherung")))) << log().toStdString();
    // One key more at the end is refused too, and said so again.
    Kov_Script_Reset();
    QTest::keyClick(fixing, Qt::Key_End);
    QTest::keyClicks(fixing, QStringLiteral("x"));
    EXPECT_EQ(fixing->text(), fixing_kept);
    QApplication::processEvents();
    EXPECT_TRUE(log().contains(message.arg(QString::fromUtf8("im Text der Lagesicherung")))) << log().toStdString();
    QTest::keyClick(fixing, Qt::Key_Tab);

    // The name of the first combination: pasted between its two words.
    Kov_Script_Reset();
    QLineEdit* name = open_name_editor();
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, QStringLiteral("LK  Ende"));
    QTest::keyClick(name, Qt::Key_Home);
    for (int i = 0; i < 3; ++i) QTest::keyClick(name, Qt::Key_Right);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), name_kept);
    EXPECT_EQ(name->cursorPosition(), 3 + 4095 - 8); // behind the last character kept of the pasted text
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w<QStandardItemModel>("model_lasten")->item(0, 0)->text(), name_kept);
    EXPECT_TRUE(log().contains(message.arg(QString::fromUtf8("im Namen der Lastkombination")))) << log().toStdString();
    QApplication::clipboard()->setText(clipboard_before);

    // Saved: each text is one line of 4095 bytes (Latin-1 and Windows-1252
    // agree on every character of these texts).
    w<QAction>("actionDaten_sichern")->trigger();
    QApplication::processEvents();
    const std::string inp = kovtest::read_file(dir.file("VERSATZ_01.inp"));
    const std::string name_line = "\n" + name_kept.toLatin1().toStdString() + "\n";
    const std::string fixing_line = "\n" + fixing_kept.toLatin1().toStdString() + "\n";
    ASSERT_EQ(name_line.size(), 4095u + 2);
    EXPECT_NE(inp.find(name_line), std::string::npos);
    EXPECT_NE(inp.find(fixing_line), std::string::npos);

    // Opened again, as at the next start: read whole, nothing refused.
    open();
    EXPECT_TRUE(nelu52_data.read_problems.isEmpty()) << nelu52_data.read_problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w<QLineEdit>("le_lagesicherung")->text(), fixing_kept);
    EXPECT_EQ(w<QStandardItemModel>("model_lasten")->item(0, 0)->text(), name_kept);
}

// Texts as earlier versions and other editors stored them, in the input
// file's code page: an en dash (0x96), the euro sign (0x80) and DEL (0x7F),
// which the rule refuses when they are typed.
const std::string STORED_FIXING = "Bolzen M12 \x96 Zuschlag 5 \x80\x7F";
const std::string STORED_NAME = "LK 1: 1,35 g \x96 Eigengewicht 5 \x80/m\x7F";

// The example position with those texts: the fixing as a text, the first
// combination's name.
std::string stored_input()
{
    std::string inp = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    const auto swap = [&inp](const std::string& from, const std::string& to) {
        const size_t at = inp.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) inp.replace(at, from.size(), to);
    };
    swap("\nLK 1: 1,35 g (st\xE4ndig)\n", "\n" + STORED_NAME + "\n");
    swap("\nBolzen M12, beidseitig Unterlegscheiben\n1 1 12 0\n", "\n" + STORED_FIXING + "\n0 1 12 0\n");
    return inp;
}

QString from_file(const std::string& bytes) { return QString::fromStdString(Kov_Cp_To_Utf8(KOV_CP1252, bytes)); }

// A stored character that the rule refuses stays where it is while the user
// types or pastes around it, and a save writes it back byte for byte: a
// refusal judges only what the edit inserts.
TEST_F(TypedTextTest, StoredCharactersStayWhileTheUserTypesAroundThem)
{
    const struct {
        bool name;       // else the fixing text
        int right;       // cursor steps from the start; -1: End
        bool paste;      // else typed
        const char* put; // typed or pasted
        size_t at;       // where it lands in the stored bytes
    } cases[] = {
        {false, -1, false, " x", STORED_FIXING.size()}, {false, 6, false, "x", 6}, {false, 6, true, " (M12)", 6},
        {true, -1, false, "x", STORED_NAME.size()},     {true, 2, false, "x", 2},  {true, 2, true, " 1a", 2},
    };
    ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), stored_input()));
    const QString clipboard_before = QApplication::clipboard()->text();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name ? "name " : "fixing ") + (c.paste ? "pasted " : "typed ") + c.put);
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), stored_input()));
        open();
        ASSERT_TRUE(nelu52_data.read_problems.isEmpty())
            << nelu52_data.read_problems.join(QLatin1Char('\n')).toStdString();
        QLineEdit* edit = nullptr;
        if (c.name) {
            edit = open_name_editor();
        } else {
            edit = select_fixing_text();
            edit->deselect();
        }
        ASSERT_NE(edit, nullptr);
        const std::string stored = c.name ? STORED_NAME : STORED_FIXING;
        ASSERT_EQ(edit->text(), from_file(stored));
        QTest::keyClick(edit, Qt::Key_Home);
        if (c.right < 0) QTest::keyClick(edit, Qt::Key_End);
        for (int i = 0; i < c.right; ++i) QTest::keyClick(edit, Qt::Key_Right);
        if (c.paste) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.put));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            type(edit, QString::fromUtf8(c.put));
        }
        std::string expected = stored;
        expected.insert(c.at, c.put);
        EXPECT_EQ(edit->text(), from_file(expected));
        QTest::keyClick(edit, c.name ? Qt::Key_Return : Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(log().contains(QStringLiteral("Zeichen"))) << log().toStdString();
        w<QAction>("actionDaten_sichern")->trigger();
        QApplication::processEvents();
        const std::string inp = kovtest::read_file(dir.file("VERSATZ_01.inp"));
        EXPECT_NE(inp.find("\n" + expected + "\n"), std::string::npos) << inp;
        // The other text is saved as it was stored.
        EXPECT_NE(inp.find("\n" + (c.name ? STORED_FIXING : STORED_NAME) + "\n"), std::string::npos) << inp;
    }
    QApplication::clipboard()->setText(clipboard_before);
}

// What a refused edit leaves: the text, the selection, the cursor and the
// undo history as they were. Checked against a line edit without the guard
// that was given the same keys without the refused one: both undo alike.
TEST_F(TypedTextTest, ARefusedEditLeavesTextSelectionCursorAndUndoAsTheyWere)
{
    const struct {
        bool name;
        bool paste;
        const char* put;
    } cases[] = {
        {false, false, "©"}, {false, true, "©"}, {false, true, "x € y"}, {false, false, "€"},
        {true, false, "©"},  {true, true, "€"},  {true, true, "x – y"},  {true, false, "·"},
    };
    const QString typed = QStringLiteral("Bolzen KosX M12");
    const QString clipboard_before = QApplication::clipboard()->text();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name ? "name " : "fixing ") + (c.paste ? "pasted " : "typed ") + c.put);
        open();
        QLineEdit* edit = c.name ? open_name_editor() : select_fixing_text();
        ASSERT_NE(edit, nullptr);
        QLineEdit plain;
        plain.setText(edit->text());
        // The same keys to both: the whole text replaced by typing, "KosX" selected.
        for (QLineEdit* e : {edit, &plain}) {
            e->selectAll();
            type(e, typed);
            QTest::keyClick(e, Qt::Key_Home);
            for (int i = 0; i < 7; ++i) QTest::keyClick(e, Qt::Key_Right);
            for (int i = 0; i < 4; ++i) QTest::keyClick(e, Qt::Key_Right, Qt::ShiftModifier);
        }
        ASSERT_EQ(edit->selectedText(), QStringLiteral("KosX"));
        Kov_Script_Reset();
        if (c.paste) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.put));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            type(edit, QString::fromUtf8(c.put));
        }
        QApplication::processEvents();
        EXPECT_TRUE(log().contains(QString::fromUtf8("„") + QString::fromUtf8(c.put).remove(QRegExp("[a-z ]")) +
                                   QString::fromUtf8("“")))
            << log().toStdString();
        EXPECT_EQ(edit->text(), typed);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("KosX"));
        EXPECT_EQ(edit->selectionStart(), plain.selectionStart());
        EXPECT_EQ(edit->cursorPosition(), plain.cursorPosition());
        EXPECT_FALSE(edit->isRedoAvailable());
        // Undo goes back step by step as it would have without the refused edit.
        for (int step = 0; step < 5; ++step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(edit->isUndoAvailable(), plain.isUndoAvailable());
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(&plain, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), plain.text());
        }
        if (c.name) {
            // Return takes the name as it stands: never an empty one.
            QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
            QTest::keyClick(&plain, Qt::Key_Y, Qt::ControlModifier);
            const QString shown = edit->text();
            EXPECT_EQ(shown, plain.text());
            QTest::keyClick(edit, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(w<QStandardItemModel>("model_lasten")->item(0, 0)->text(), shown);
        }
    }
    QApplication::clipboard()->setText(clipboard_before);
}

// What an edit inserts is judged as it stands beside the text kept: a
// character typed after the same stored one is refused as any other is, and
// a paste of two characters is refused whole, saying so.
TEST_F(TypedTextTest, WhatAnEditInsertsIsJudgedBesideTheSameCharacters)
{
    const struct {
        const char* stored; // set as an input file sets it
        const char* put;    // at the end
        bool paste;
    } cases[] = {
        {"·", "·", false},
        {"··", "·", false},
        {"x", "a·", true},
        {"·", "·a", true},
    };
    const QString whole = QString::fromUtf8(" Der eingefügte Text wird daher nicht übernommen");
    const QString clipboard_before = QApplication::clipboard()->text();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paste ? "pasted " : "typed ") + c.put + " after " + c.stored);
        QLineEdit* fixing = select_fixing_text();
        fixing->setText(QString::fromUtf8(c.stored));
        QTest::keyClick(fixing, Qt::Key_End);
        Kov_Script_Reset();
        if (c.paste) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.put));
            QTest::keyClick(fixing, Qt::Key_V, Qt::ControlModifier);
        } else {
            type(fixing, QString::fromUtf8(c.put));
        }
        QApplication::processEvents();
        EXPECT_EQ(fixing->text(), QString::fromUtf8(c.stored));
        EXPECT_TRUE(log().contains(QString::fromUtf8("Das Zeichen „·“ (U+00B7) im Text der Lagesicherung")))
            << log().toStdString();
        EXPECT_EQ(log().contains(whole), c.paste) << log().toStdString();
        QTest::keyClick(fixing, Qt::Key_Tab);
    }
    QApplication::clipboard()->setText(clipboard_before);
}

// In the load table as the user opens the editor by keys: F2, Ctrl+A, then a
// refused paste; Return keeps the name that was there.
TEST_F(TypedTextTest, ARefusedPasteOverTheWholeLoadNameKeepsTheName)
{
    QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
    const QString name = m->item(0, 0)->text();
    QTableView* tv = w<QTableView>("tv_lasten");
    w<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QApplication::processEvents();
    tv->setFocus();
    tv->setCurrentIndex(tv->model()->index(0, 0));
    QTest::keyClick(tv, Qt::Key_F2);
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    const QString clipboard_before = QApplication::clipboard()->text();
    QApplication::clipboard()->setText(QString::fromUtf8("€"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->setText(clipboard_before);
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), name);
    EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->selectedText(), name);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(m->item(0, 0)->text(), name);
    EXPECT_TRUE(log().contains(QString::fromUtf8("„€“ (U+20AC)"))) << log().toStdString();
}

} // namespace
