// The window's gate for a refused text as the user meets it: every key the refused field takes
// (a modifier alone, select all, copy, paste) acts in it without a word, in the form, in a load
// cell and in the options dialog; every command waits wherever its button stands, the automatic
// calculation's switch among them; another window may take the activation without a judgement;
// a drop waits with the one message.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <sstream>
#include <string>

#include "example_window_fixture.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "window_fixture.h"


namespace {

// The keys that only change what the next key means, pressed alone.
const Qt::Key MODIFIERS_ALONE[] = {Qt::Key_Shift,   Qt::Key_Control, Qt::Key_Alt,
                                   Qt::Key_AltGr,   Qt::Key_Super_L, Qt::Key_Meta,
                                   Qt::Key_CapsLock};

// Line n (from 1) of a text.
std::string line_of(const std::string& text, int n)
{
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < n && std::getline(in, line);) ++i;
    return line;
}

class GateTest : public wintest::ExampleWindowFixture {
protected:
    // A key pressed and released alone, as the window system gives it to the focus.
    static void press_alone(QWidget* focus, Qt::Key k)
    {
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(t, k, Qt::NoModifier);
            QApplication::sendEvent(focus, &e);
        }
    }
    int boxes() { return QString::fromUtf8(Kov_Script_Log_Text()).count(QStringLiteral("QMessageBox")); }
    std::string log() { return Kov_Script_Log_Text(); }
    static QLineEdit* text_of(QAbstractSpinBox* f) { return f->findChild<QLineEdit*>(); }
    static void type_over(QAbstractSpinBox* f, const char* typed)
    {
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Delete);
        QTest::keyClicks(f, QString::fromUtf8(typed));
    }
    // The first combination's strut force opened for editing, as F2 opens it.
    QAbstractSpinBox* open_cell()
    {
        w<QTabWidget>("tabWidget")->setCurrentIndex(1);
        QTableView* tv = w<QTableView>("tv_lasten");
        tv->setFocus();
        tv->setCurrentIndex(tv->model()->index(0, 1));
        QTest::keyClick(tv, Qt::Key_F2);
        for (QAbstractSpinBox* e : tv->viewport()->findChildren<QAbstractSpinBox*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    QDialog* open_options()
    {
        w<QAction>("actionEinstellungen")->trigger();
        QApplication::processEvents();
        auto* d = win->findChild<QDialog*>(QStringLiteral("OptionsDialog"));
        if (d) QApplication::setActiveWindow(d);
        return d;
    }
    std::string saved() { return kovtest::read_file(dir.file("VERSATZ_01.inp")); }
    void b_refused(const char* typed)
    {
        w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        auto* b = w<QAbstractSpinBox>("ed_Balken_b");
        type_over(b, typed);
        QTest::keyClick(b, Qt::Key_Return);
        QApplication::processEvents();
    }
};

// A modifier pressed alone, then select all and copy, then a correct value pasted over the
// refused (or still typed) text and Return: in b with "12,5" refused, in b with "1401" typed and
// not entered, in a load cell with "1.500" refused and in the options dialog's width with
// "1.250" refused. Nothing is told; the copy holds the text, the pasted value is taken and
// saved. (Before, the modifier alone brought the refusal, and its key was lost to the box.)
TEST_F(GateTest, EveryKeyTheFieldTakesActsInARefusedOrTypedText)
{
    const struct {
        const char* what;
        const char* typed;
        bool entered;
        const char* pasted;
    } cases[] = {
        {"b", "12,5", true, "200"},
        {"b", "1401", false, "200"},
        {"cell", "1.500", true, "25"},
        {"width", "1.250", true, "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " \"" + c.typed + "\"");
        open();
        QDialog* options = nullptr;
        QAbstractSpinBox* f = nullptr;
        if (std::string(c.what) == "b") {
            w<QTabWidget>("tabWidget")->setCurrentIndex(0);
            f = w<QAbstractSpinBox>("ed_Balken_b");
        } else if (std::string(c.what) == "cell") {
            f = open_cell();
        } else {
            options = open_options();
            ASSERT_NE(options, nullptr);
            f = options->findChild<QAbstractSpinBox*>(QStringLiteral("sb_graf_breite"));
        }
        ASSERT_NE(f, nullptr);
        const QPointer<QAbstractSpinBox> kept(f);
        type_over(f, c.typed);
        if (c.entered) QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        Kov_Script_Reset();
        for (Qt::Key k : MODIFIERS_ALONE) press_alone(f, k);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 0) << log();
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.typed));
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        ASSERT_FALSE(kept.isNull());
        EXPECT_EQ(text_of(f)->text(), QString::fromUtf8(c.pasted));
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 0) << log();
        if (options) {
            options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            QApplication::processEvents();
            EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 20.0);
            continue;
        }
        if (std::string(c.what) == "cell") {
            QApplication::processEvents();
            EXPECT_DOUBLE_EQ(w<QTableView>("tv_lasten")->model()->index(0, 1).data(Qt::EditRole).toDouble(), 25.0);
        }
        // Saved by its key, from where the focus is now (a cell's editor is closed).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 0) << log();
        const std::string file = saved();
        if (std::string(c.what) == "b") {
            EXPECT_EQ(line_of(file, 3), "200 200 2200 140 30 30 45");
        } else {
            EXPECT_EQ(line_of(file, 6).rfind("25 ", 0), 0u) << line_of(file, 6);
        }
    }
}

// A key that acts outside the refused field waits with the one message: Ctrl+Tab and Ctrl+PgDn
// would change the page, Shift+F9 the automatic calculation, Ctrl+S would save.
TEST_F(GateTest, AKeyThatActsOutsideTheFieldWaitsWithTheOneMessage)
{
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+PgDown", Qt::Key_PageDown, Qt::ControlModifier},
        {"Shift+F9", Qt::Key_F9, Qt::ShiftModifier},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        open();
        const std::string before = saved();
        const bool automatic = w<QAction>("action_cal_auto")->isChecked();
        b_refused("12,5");
        Kov_Script_Reset();
        auto* b = w<QAbstractSpinBox>("ed_Balken_b");
        QTest::keyClick(b, k.key, k.mods);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 1) << log();
        EXPECT_EQ(w<QTabWidget>("tabWidget")->currentIndex(), 0);
        EXPECT_EQ(w<QAction>("action_cal_auto")->isChecked(), automatic);
        EXPECT_EQ(saved(), before);
        EXPECT_EQ(text_of(b)->text(), QStringLiteral("12,5"));
    }
}

// Every command of the tool bar, its button clicked while "12,5" stands refused in b, with the
// tool bar docked and floated off the window: one message, no dialog, the automatic
// calculation's switch as it was, and after Escape a save writes line 13 (the switches) as
// before. (Before, floated, "auto" turned on and the next save wrote it.)
TEST_F(GateTest, EveryCommandWaitsWhereverItsButtonStands)
{
    for (const bool floated : {false, true}) {
        open();
        auto* bar = w<QToolBar>("toolBar");
        if (floated) {
            // As the tool bar's handle dragged off the window leaves it: a window of its own.
            bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
            bar->show();
            QApplication::processEvents();
            ASSERT_TRUE(bar->isFloating());
        }
        w<QAction>("actionDaten_sichern")->trigger();
        const std::string line13 = line_of(saved(), 13);
        for (QAction* a : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
            if (!button || !button->isVisible() || !a->isEnabled()) continue;
            SCOPED_TRACE((floated ? "floated " : "docked ") + a->objectName().toStdString());
            const bool checked = a->isChecked();
            b_refused("12,5");
            Kov_Script_Reset();
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(boxes(), 1) << log();
            EXPECT_EQ(a->isChecked(), checked);
            for (QWidget* t : QApplication::topLevelWidgets())
                EXPECT_FALSE(t != win.get() && t != bar && t->isVisible()) << t->objectName().toStdString();
            QTest::keyClick(w<QAbstractSpinBox>("ed_Balken_b"), Qt::Key_Escape);
            QApplication::processEvents();
            w<QAction>("actionDaten_sichern")->trigger();
            EXPECT_EQ(line_of(saved(), 13), line13);
        }
    }
}

// Another window takes the activation from a field holding a refused or a still typed text (in
// the form and in a load cell): nothing is judged or told, the text stays and the other window
// keeps the activation. Back in the window, a click elsewhere brings the one message.
// (Before, the refusal came over the other window and took the activation back.)
TEST_F(GateTest, AnotherWindowTakesTheActivationWithoutAJudgement)
{
    const struct {
        const char* what;
        const char* typed;
        bool entered;
    } cases[] = {{"b", "12,5", true}, {"b", "12,5", false}, {"b", "1401", false}, {"cell", "1.500", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " \"" + c.typed + (c.entered ? "\" entered" : "\" typed"));
        open();
        QAbstractSpinBox* f = nullptr;
        if (std::string(c.what) == "b") {
            w<QTabWidget>("tabWidget")->setCurrentIndex(0);
            f = w<QAbstractSpinBox>("ed_Balken_b");
        } else {
            f = open_cell();
        }
        ASSERT_NE(f, nullptr);
        type_over(f, c.typed);
        if (c.entered) QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        Kov_Script_Reset();
        QWidget other;
        other.setWindowTitle(QStringLiteral("another program"));
        other.show();
        QApplication::setActiveWindow(&other);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 0) << log();
        EXPECT_EQ(QApplication::activeWindow(), &other);
        EXPECT_EQ(text_of(f)->text(), QString::fromUtf8(c.typed));
        EXPECT_TRUE(f->isVisible());
        // Back: the field has the focus as it had, and a click elsewhere meets the refusal.
        QApplication::setActiveWindow(win.get());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), f);
        QWidget* elsewhere = std::string(c.what) == "b" ? w<QWidget>("le_lagesicherung")
                                                        : w<QTableView>("tv_lasten")->viewport();
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 1) << log();
        EXPECT_EQ(text_of(f)->text(), QString::fromUtf8(c.typed));
        QTest::keyClick(f, Qt::Key_Escape);
        QApplication::processEvents();
    }
}

// A text dragged onto the fixing text while "12,5" stands refused in b: as Qt drops only where
// the drag's entry was taken, the drag is taken and its drop meets the one message; the fixing
// text stays. (Before, the entry was held without a word, so no drop came and nothing was told.)
TEST_F(GateTest, ADropWaitsWithTheOneMessage)
{
    b_refused("12,5");
    Kov_Script_Reset();
    auto* fixing = w<QLineEdit>("le_lagesicherung");
    const QString before = fixing->text();
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    const QPoint at = fixing->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fixing, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "no drop would come";
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fixing, &drop);
    QApplication::processEvents();
    EXPECT_EQ(boxes(), 1) << log();
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(fixing->text(), before);
    EXPECT_EQ(text_of(w<QAbstractSpinBox>("ed_Balken_b"))->text(), QStringLiteral("12,5"));
}


} // namespace
