// The main window from the keyboard alone: every command of the tool bar on its key, a load
// combination deleted with Delete.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "example_window_fixture.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

namespace {

std::string Log() { return Kov_Script_Log_Text(); }

// The windows of the program shown now with this object name.
QWidget* Shown(const char* name)
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String(name) && t->isVisible()) return t;
    for (QWidget* t : QApplication::allWidgets())
        if (t->objectName() == QLatin1String(name) && t->isWindow() && t->isVisible()) return t;
    return nullptr;
}

class KeyboardTest : public wintest::ExampleWindowFixture {
protected:
    // A key pressed where the focus is, as a person presses it.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : win.get();
        QTest::keyClick(to, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }
    QStandardItemModel* lasten() { return w<QStandardItemModel>("model_lasten"); }
    // The editor open in a cell of the load table, or null.
    QWidget* editor()
    {
        for (QWidget* e : table()->viewport()->findChildren<QWidget*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    QTableView* table() { return w<QTableView>("tv_lasten"); }
    // The load table's page, the focus in the cell at row, column.
    void focus_cell(int row, int column)
    {
        QApplication::setActiveWindow(win.get());
        w<QTabWidget>("tabWidget")->setCurrentIndex(1);
        QApplication::processEvents();
        table()->setFocus(Qt::TabFocusReason);
        table()->setCurrentIndex(table()->model()->index(row, column));
        QApplication::processEvents();
    }
};

// Each command of the tool bar on its key, pressed while the focus is in a field of the form; its
// tooltip names the key; no two commands share one.
TEST_F(KeyboardTest, EveryCommandTakesItsKeyThroughTheWindow)
{
    const auto logged = [](const char* what) {
        return [what] { EXPECT_NE(Log().find(what), std::string::npos) << Log(); };
    };
    const std::string inp = dir.file("VERSATZ_01.inp");
    const struct {
        const char* action;
        int key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> before; // what the command needs to show its effect
        std::function<void()> check;  // what the command did, and closing what it opened
    } commands[] = {
        {"actionCalculation", Qt::Key_F9, Qt::NoModifier, [this] { w<QLabel>("erg_prozent_0")->clear(); },
         [this] { EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), QString::fromUtf8("82,37 %")); }},
        {"action_cal_auto", Qt::Key_F9, Qt::ShiftModifier, [] {},
         [this] {
             EXPECT_TRUE(w<QAction>("action_cal_auto")->isChecked());
             w<QAction>("action_cal_auto")->setChecked(false);
         }},
        {"actionDruckvorschau", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, [] {},
         logged("Quick_OLI_View VERSATZ VERSATZ_01.oli")},
        {"actionDrucken", Qt::Key_P, Qt::ControlModifier, [] {}, logged("Quick_OLI_Print VERSATZ VERSATZ_01.oli")},
        {"actionDaten_sichern", Qt::Key_S, Qt::ControlModifier, [&inp] { std::filesystem::remove(inp); },
         [&inp] { EXPECT_TRUE(std::filesystem::is_regular_file(inp)); }},
        {"actionEinstellungen", Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, [] {},
         [] {
             QWidget* d = Shown("OptionsDialog");
             ASSERT_NE(d, nullptr);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             EXPECT_FALSE(d->isVisible());
         }},
        {"actionNationalerAnhang", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, [] {},
         [] {
             QWidget* d = Shown("NA_SelectDialog");
             ASSERT_NE(d, nullptr);
             d->close();
         }},
        {"actionSchnittgr_import", Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, [] {},
         logged("Schnittgrößenkombinationen importiert")},
        {"actionHilfe", Qt::Key_F1, Qt::NoModifier, [] {}, logged("Helpview haupt")},
        // A change not saved: "Ende" asks.
        {"actionEnde", Qt::Key_Q, Qt::ControlModifier,
         [this] { w<QSpinBox>("ed_Balken_b")->setValue(w<QSpinBox>("ed_Balken_b")->value() + 10); },
         [] {
             QWidget* d = Shown("ExitDialog");
             ASSERT_NE(d, nullptr);
             d->close();
         }},
    };
    std::set<std::string> keys;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.action);
        QAction* a = w<QAction>(c.action);
        const QKeySequence key(int(c.modifiers) | c.key);
        EXPECT_TRUE(a->shortcuts().contains(key)) << a->shortcut().toString().toStdString();
        EXPECT_TRUE(a->toolTip().contains(key.toString(QKeySequence::NativeText))) << a->toolTip().toStdString();
        EXPECT_TRUE(keys.insert(key.toString().toStdString()).second);
        // The focus in a field of the form, as while typing.
        w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        QApplication::setActiveWindow(win.get());
        w<QSpinBox>("ed_Balken_b")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        c.before();
        Kov_Script_Clear_Log();
        QSignalSpy triggered(a, &QAction::triggered);
        press(c.key, c.modifiers);
        EXPECT_EQ(triggered.count(), 1);
        c.check();
        QApplication::processEvents();
    }
    // The tool bar is as it was: its commands in their places, no focus for it.
    EXPECT_EQ(w<QToolBar>("toolBar")->actions().size(), 11);
}

// The help names each command's key (in the German names of the keys) and Delete.
TEST_F(KeyboardTest, TheHelpNamesTheKeys)
{
    const std::string help = kovtest::read_file(KOV_SOURCE_DIR "/data/HILFE/Q8_NELU52.html");
    ASSERT_FALSE(help.empty());
    for (QAction* a : w<QToolBar>("toolBar")->actions()) {
        if (a->isSeparator()) continue;
        SCOPED_TRACE(a->objectName().toStdString());
        ASSERT_FALSE(a->shortcut().isEmpty());
        const QString key = a->shortcut()
                                .toString(QKeySequence::PortableText)
                                .replace(QStringLiteral("Ctrl"), QStringLiteral("Strg"))
                                .replace(QStringLiteral("Shift"), QStringLiteral("Umschalt"));
        EXPECT_NE(help.find("<b>" + key.toStdString() + "</b>"), std::string::npos) << key.toStdString();
    }
    EXPECT_NE(help.find("<b>Entf</b>"), std::string::npos);
}

// A hidden tool bar hides no key.
TEST_F(KeyboardTest, KeysActWithTheToolBarHidden)
{
    w<QToolBar>("toolBar")->hide();
    QSignalSpy triggered(w<QAction>("actionCalculation"), &QAction::triggered);
    w<QSpinBox>("ed_Balken_b")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_F9);
    EXPECT_EQ(triggered.count(), 1);
}

// Delete on a row asks whether to delete the combination, naming it; "Nicht löschen" keeps it,
// "Löschen" deletes it as the delete cell does, and the focus stays in the table.
TEST_F(KeyboardTest, DeleteAsksAndDeletesTheRow)
{
    ASSERT_EQ(lasten()->rowCount(), 3);
    const QString second = lasten()->item(1, 0)->text();
    for (const int column : {0, 3, 7}) {
        SCOPED_TRACE(column);
        focus_cell(1, column);
        Kov_Script_Clear_Log();
        Kov_Script_Push("qmessagebox", QMessageBox::No, "");
        press(Qt::Key_Delete);
        EXPECT_NE(QString::fromStdString(Log()).indexOf(QString::fromUtf8("Die Lastkombination „") + second +
                                                        QString::fromUtf8("“ (Zeile 2) löschen?")),
                  -1)
            << Log();
        EXPECT_EQ(lasten()->rowCount(), 3);
        EXPECT_EQ(lasten()->item(1, 0)->text(), second);
        // Escape answers like "Nicht löschen".
        press(Qt::Key_Delete);
        EXPECT_EQ(lasten()->rowCount(), 3);
    }
    const QString third = lasten()->item(2, 0)->text();
    focus_cell(1, 3);
    Kov_Script_Push("qmessagebox", QMessageBox::Yes, "");
    press(Qt::Key_Delete);
    ASSERT_EQ(lasten()->rowCount(), 2);
    EXPECT_EQ(lasten()->item(1, 0)->text(), third);
    EXPECT_EQ(QApplication::focusWidget(), table());
    EXPECT_EQ(table()->currentIndex().row(), 1);
    // The last row deleted: the focus goes to the row above.
    Kov_Script_Push("qmessagebox", QMessageBox::Yes, "");
    press(Qt::Key_Delete);
    ASSERT_EQ(lasten()->rowCount(), 1);
    EXPECT_EQ(table()->currentIndex().row(), 0);
    // The data object loses it with the next copy of the form, as after a click.
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "maske2data"));
    EXPECT_EQ(nelu52_data.lasten.size(), 1);
}

// Delete while a cell is edited deletes a character, not the row; the delete cell opens no
// editor for a key.
TEST_F(KeyboardTest, DeleteInAnEditedCellAndKeysOnTheDeleteCell)
{
    focus_cell(0, 0);
    const QString name = lasten()->item(0, 0)->text();
    press(Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    EXPECT_EQ(Log().find("Lastkombination l"), std::string::npos) << Log();
    EXPECT_EQ(lasten()->rowCount(), 3);
    EXPECT_EQ(lasten()->item(0, 0)->text(), name.mid(1));

    for (const int key : {int(Qt::Key_Return), int(Qt::Key_F2), int(Qt::Key_X), int(Qt::Key_Space)}) {
        SCOPED_TRACE(key);
        focus_cell(0, 7);
        press(key);
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), table());
        EXPECT_EQ(lasten()->rowCount(), 3);
    }
}

} // namespace
