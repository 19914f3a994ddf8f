// The main window and the options dialog from the keyboard alone: every command of the tool bar
// on its key, a load combination deleted with Delete, a new one taking the focus, and a focus that
// shows where it is on every stop of the Tab chain.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "example_window_fixture.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"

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

// The text cursor of a field always drawn (it blinks otherwise): what a picture of a field with
// the focus shows does not depend on the moment it is taken.
class SteadyCursor {
public:
    SteadyCursor() : old_(QApplication::cursorFlashTime()) { QApplication::setCursorFlashTime(0); }
    ~SteadyCursor() { QApplication::setCursorFlashTime(old_); }
    SteadyCursor(const SteadyCursor&) = delete;
    SteadyCursor& operator=(const SteadyCursor&) = delete;

private:
    int old_;
};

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

    SteadyCursor cursor;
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

// Through the real box: Return, Enter and Escape at "… löschen?" keep the
// row ("Nicht löschen" is the default); only "Löschen" deletes it.
TEST_F(KeyboardTest, ReturnAtTheDeleteQuestionKeepsTheRow)
{
    const QString second = lasten()->item(1, 0)->text();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        focus_cell(1, 3);
        wintest::BoxAnswers boxes({wintest::BoxAnswers::Key(key)});
        press(Qt::Key_Delete);
        ASSERT_EQ(boxes.seen.size(), 1);
        EXPECT_TRUE(boxes.seen[0].endsWith(QString::fromUtf8("„") + second + QString::fromUtf8("“ (Zeile 2) löschen?")))
            << boxes.seen[0].toStdString();
        ASSERT_EQ(lasten()->rowCount(), 3);
        EXPECT_EQ(lasten()->item(1, 0)->text(), second);
    }
    focus_cell(1, 3);
    wintest::BoxAnswers boxes({wintest::BoxAnswers::Click(QMessageBox::Yes)});
    press(Qt::Key_Delete);
    EXPECT_EQ(boxes.seen.size(), 1);
    EXPECT_EQ(lasten()->rowCount(), 2);
}

// The keypad's Delete (Entf, which comes with the keypad's modifier) asks and deletes as Delete
// does; Shift+Delete and Ctrl+Delete do not.
TEST_F(KeyboardTest, TheKeypadDeleteDeletesTheRowAsDeleteDoes)
{
    ASSERT_EQ(lasten()->rowCount(), 3);
    const QString third = lasten()->item(2, 0)->text();
    for (const Qt::KeyboardModifiers other :
         {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier)}) {
        focus_cell(1, 2);
        Kov_Script_Clear_Log();
        Kov_Script_Push("qmessagebox", QMessageBox::Yes, "");
        press(Qt::Key_Delete, other);
        EXPECT_EQ(Log().find("Lastkombination l"), std::string::npos) << Log();
        EXPECT_EQ(lasten()->rowCount(), 3);
        Kov_Script_Reset();
    }
    focus_cell(1, 2);
    Kov_Script_Clear_Log();
    Kov_Script_Push("qmessagebox", QMessageBox::Yes, "");
    press(Qt::Key_Delete, Qt::KeypadModifier);
    EXPECT_NE(Log().find("(Zeile 2) l"), std::string::npos) << Log();
    ASSERT_EQ(lasten()->rowCount(), 2);
    EXPECT_EQ(lasten()->item(1, 0)->text(), third);
    EXPECT_EQ(QApplication::focusWidget(), table());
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

// Alt+N adds a combination and gives it the focus, in its name's cell: typing names it. Every
// row keeps the height the rows had before (they shrank from 31 to 20 pixels, the new one too).
TEST_F(KeyboardTest, ANewCombinationTakesTheFocus)
{
    focus_cell(0, 2);
    const int height = table()->rowHeight(0);
    press(Qt::Key_N, Qt::AltModifier);
    // The button shows itself pressed for a moment before it acts.
    {
        const kovtest::Watchdog watchdog("the new combination");
        EXPECT_TRUE(QTest::qWaitFor([this] { return lasten()->rowCount() >= 4; }, kovtest::Watchdog::kForEverMs));
    }
    ASSERT_EQ(lasten()->rowCount(), 4);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(table()->rowHeight(r), height) << r;
    // The row's editor fits the row.
    EXPECT_GE(height, table()->fontMetrics().height() + 4);
    EXPECT_EQ(QApplication::focusWidget(), table());
    EXPECT_EQ(table()->currentIndex().row(), 3);
    EXPECT_EQ(table()->currentIndex().column(), 0);
    // Key by key where the focus is: the first opens the cell's editor.
    for (const char c : std::string("Wind")) {
        QTest::keyClicks(QApplication::focusWidget(), QString(QChar(c)));
        QApplication::processEvents();
    }
    press(Qt::Key_Return);
    EXPECT_EQ(lasten()->item(3, 0)->text(), QStringLiteral("Wind"));
}

// How many pixels around w (in top) differ between a picture with w's focus and one without: a
// focus that shows where it is changes some.
int Focus_Shown(QWidget* top, QWidget* w)
{
    const QRect around = QRect(w->mapTo(top, QPoint(0, 0)), w->size()).adjusted(-3, -3, 3, 3) & top->rect();
    const QImage with = top->grab(around).toImage();
    w->clearFocus();
    QApplication::processEvents();
    const QImage without = top->grab(around).toImage();
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    int changed = 0;
    for (int y = 0; y < std::min(with.height(), without.height()); ++y)
        for (int x = 0; x < std::min(with.width(), without.width()); ++x) {
            const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
            changed +=
                std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 60;
        }
    return changed;
}

// The Tab chain of top from the focus it has, once round: each stop takes input and shows its
// focus; the names of the stops.
std::vector<std::string> Walk_The_Tab_Chain(QWidget* top)
{
    std::vector<std::string> stops;
    QWidget* first = QApplication::focusWidget();
    EXPECT_NE(first, nullptr);
    if (!first) return stops;
    QWidget* at = first;
    QWidget* before = nullptr;
    for (int step = 0; step < 200; ++step) {
        const std::string name =
            at->objectName().isEmpty() ? at->metaObject()->className() : at->objectName().toStdString();
        // Tab goes from cell to cell of the load table, then on.
        if (at == before) {
            QTest::keyClick(at, Qt::Key_Tab);
            QApplication::processEvents();
            at = QApplication::focusWidget();
            if (!at) break;
            continue;
        }
        before = at;
        stops.push_back(name);
        // No view that takes no input: a scroll area, the sketch.
        const auto* area = qobject_cast<QAbstractScrollArea*>(at);
        EXPECT_TRUE(!area || qobject_cast<QTableView*>(at)) << name;
        EXPECT_FALSE(qobject_cast<QLabel*>(at)) << name;
        EXPECT_GE(Focus_Shown(top, at), 8) << name << ": no focus to be seen";
        QTest::keyClick(at, Qt::Key_Tab);
        QApplication::processEvents();
        at = QApplication::focusWidget();
        if (!at || (at == first && at != before)) break;
        EXPECT_TRUE(top->isAncestorOf(at)) << at->objectName().toStdString();
    }
    EXPECT_EQ(at, first) << "the chain does not come round";
    return stops;
}

bool Has(const std::vector<std::string>& stops, const char* name)
{
    return std::find(stops.begin(), stops.end(), std::string(name)) != stops.end();
}

// The focus shows from the start, on the joint type; every Tab stop of both pages shows where it
// is, and none is a view that takes no input.
TEST_F(KeyboardTest, EveryTabStopShowsTheFocus)
{
    QApplication::setActiveWindow(win.get());
    QApplication::processEvents();
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start, w<QRadioButton>("rb_typ_stirn"));
    EXPECT_GE(Focus_Shown(win.get(), start), 8);
    const std::vector<std::string> system = Walk_The_Tab_Chain(win.get());
    for (const char* stop : {"rb_typ_stirn", "cob_nkl", "cb_holzguete_sw", "ed_Balken_b", "ed_gamma", "ed_Strebe_leff",
                             "qt_tabwidget_tabbar", "cb_Schwelle_Biegung"})
        EXPECT_TRUE(Has(system, stop)) << stop;

    focus_cell(0, 0);
    const std::vector<std::string> loads = Walk_The_Tab_Chain(win.get());
    for (const char* stop : {"tv_lasten", "pb_last_new", "cb_import_zov"}) EXPECT_TRUE(Has(loads, stop)) << stop;
}

// The options dialog opens with the focus shown on its first option, each time; every stop shows it.
TEST_F(KeyboardTest, TheOptionsDialogShowsItsFocus)
{
    press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* options = Shown("OptionsDialog");
    ASSERT_NE(options, nullptr);
    QApplication::setActiveWindow(options);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), options->findChild<QGroupBox*>(QStringLiteral("gb_grafik")));
    const std::vector<std::string> stops = Walk_The_Tab_Chain(options);
    for (const char* stop : {"gb_grafik", "sb_graf_breite", "cb_ausfuehrlich", "pb_color_default", "sb_nk_zov"})
        EXPECT_TRUE(Has(stops, stop)) << stop;
    // Closed with the focus on another option and opened again: on the first one again.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), options->findChild<QGroupBox*>(QStringLiteral("gb_grafik")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(options->isVisible());
    QApplication::setActiveWindow(win.get());
    QApplication::processEvents();
    press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(options->isVisible());
    QApplication::setActiveWindow(options);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), options->findChild<QGroupBox*>(QStringLiteral("gb_grafik")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

} // namespace
