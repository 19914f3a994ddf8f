// The window's gate for a refused text as the user meets it: every key the refused field takes
// (a modifier alone, select all, copy, paste) acts in it without a word, in the form, in a load
// cell and in the options dialog; every command waits wherever its button stands, the automatic
// calculation's switch among them; another window may take the activation without a judgement;
// a drop waits with the one message; no widget of the window takes a click, a context menu, a
// double click or a drop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionToolBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "example_window_fixture.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "window_fixture.h"

// Last: the X11 headers define names (None, Bool, Status) that Qt uses.
#include <X11/keysym.h>

#include "test_support/x11/x11windows.h"
#include "test_support/x11/xinput.h"

// X's names of the key events, not Qt's.
#undef KeyPress
#undef KeyRelease

namespace {

// The keys that only change what the next key means, pressed alone.
const Qt::Key MODIFIERS_ALONE[] = {Qt::Key_Shift,   Qt::Key_Control, Qt::Key_Alt,     Qt::Key_AltGr,
                                   Qt::Key_Super_L, Qt::Key_Meta,    Qt::Key_CapsLock};

// A field holding a typed text: the form's b, the first combination's strut force in the load
// table ("cell") or the options dialog's width; the text, whether Return entered it, and a
// correct value pasted over it.
struct FieldCase {
    const char* what;
    const char* typed;
    bool entered;
    const char* pasted;
};
const FieldCase FIELD_CASES[] = {
    {"b", "12,5", true, "200"},
    {"b", "1401", false, "200"},
    {"cell", "1.500", true, "25"},
    {"width", "1.250", true, "20"},
};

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
        if (d) bring_up(d);
        return d;
    }
    // A window of the program made the active one.
    virtual void bring_up(QWidget* window) { QApplication::setActiveWindow(window); }
    // The field a case names on the window opened afresh (*options the options dialog, when
    // the field is its width).
    QAbstractSpinBox* open_field(const std::string& what, QDialog** options)
    {
        open();
        bring_up(win.get());
        if (what == "b") {
            w<QTabWidget>("tabWidget")->setCurrentIndex(0);
            return w<QAbstractSpinBox>("ed_Balken_b");
        }
        if (what == "cell") return open_cell();
        *options = open_options();
        return *options ? (*options)->findChild<QAbstractSpinBox*>(QStringLiteral("sb_graf_breite")) : nullptr;
    }
    // The options dialog's width pasted as 20 and taken: OK keeps it.
    void expect_width_taken(QDialog* options)
    {
        options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 20.0);
    }
    // The file saved after a case's pasted value was taken holds it.
    void expect_pasted_saved(const FieldCase& c)
    {
        const std::string file = saved();
        if (std::string(c.what) == "b") {
            EXPECT_EQ(line_of(file, 3), "200 200 2200 140 30 30 45");
        } else {
            EXPECT_EQ(line_of(file, 6).rfind("25 ", 0), 0u) << line_of(file, 6);
        }
    }
    std::string saved() { return kovtest::read_file(dir.file("VERSATZ_01.inp")); }
    // The tool bar a window of its own, as its handle dragged off the window leaves it.
    static void float_off(QToolBar* bar)
    {
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        bar->move(bar->parentWidget()->mapToGlobal(bar->parentWidget()->rect().center()));
        bar->show();
    }
    // Every widget of the window a person can reach with the mouse on the form's page, but the
    // field and what is part of it: each kind of the window (buttons, switches, fields, lists,
    // the table, the tab bar, scroll bars, the sketch) and each of its kind.
    QList<QWidget*> all_but(const QWidget* field)
    {
        w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        QApplication::processEvents();
        QList<QWidget*> table;
        for (QWidget* x_w : win->findChildren<QWidget*>())
            if (x_w->isVisible() && x_w->isEnabled() && x_w->window() == win.get() && x_w != field &&
                !field->isAncestorOf(x_w) && !x_w->visibleRegion().isEmpty() &&
                !x_w->testAttribute(Qt::WA_TransparentForMouseEvents))
                table << x_w;
        return table;
    }
    // A point of the widget that no parent cuts off, where a person sees it.
    static QPoint seen_point(const QWidget* widget)
    {
        const QRegion seen = widget->visibleRegion();
        QPoint at = widget->rect().center();
        if (!seen.isEmpty() && !seen.contains(at)) at = seen.begin()->center();
        return at;
    }
    static std::string name_of(const QWidget* widget)
    {
        return widget->metaObject()->className() + std::string(" ") + widget->objectName().toStdString();
    }
    // After a widget's turn: the field's text as refused, no other window open, and after Escape
    // a save writes the file as it was.
    void expect_nothing_acted(QAbstractSpinBox* b, const std::string& saved_before)
    {
        EXPECT_EQ(text_of(b)->text(), QStringLiteral("12,5"));
        for (QWidget* t : QApplication::topLevelWidgets())
            EXPECT_FALSE(t != win.get() && t->isVisible() && !t->inherits("QToolBar")) << t->objectName().toStdString();
        QTest::keyClick(b, Qt::Key_Escape);
        QApplication::processEvents();
        w<QAction>("actionDaten_sichern")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(saved(), saved_before);
    }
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
    for (const FieldCase& c : FIELD_CASES) {
        SCOPED_TRACE(std::string(c.what) + " \"" + c.typed + "\"");
        QDialog* options = nullptr;
        QAbstractSpinBox* f = open_field(c.what, &options);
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
            expect_width_taken(options);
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
        expect_pasted_saved(c);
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
            float_off(bar);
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
        QDialog* no_options = nullptr;
        QAbstractSpinBox* f = open_field(c.what, &no_options);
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
        QWidget* elsewhere =
            std::string(c.what) == "b" ? w<QWidget>("le_lagesicherung") : w<QTableView>("tv_lasten")->viewport();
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

// Every field as the holder of a refused text, in the form and in the options dialog: a click on
// another widget (a joint type; the dialog's colour button) meets the one message and acts not.
// (A field missing from the gate's holders would let the click act.)
TEST_F(GateTest, EveryFieldHoldsTheWindowWhileItKeepsARefusedText)
{
    const char* const form[] = {"ed_Balken_b",   "ed_Balken_hG", "ed_Balken_hD",  "ed_Balken_tv1",
                                "ed_Balken_tv2", "ed_gamma",     "ed_Strebe_leff"};
    for (const char* name : form) {
        SCOPED_TRACE(name);
        open();
        w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        auto* joint = w<QAbstractButton>("rb_typ_doppelt");
        const bool checked = joint->isChecked();
        auto* f = w<QAbstractSpinBox>(name);
        // A step depth the example's joint type does not use takes no input.
        if (!f->isEnabled() || !f->isVisible()) continue;
        type_over(f, "abc");
        Kov_Script_Reset();
        QTest::mouseClick(joint, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 1) << log();
        EXPECT_EQ(joint->isChecked(), checked);
        EXPECT_EQ(text_of(f)->text(), QStringLiteral("abc"));
        QTest::keyClick(f, Qt::Key_Escape);
    }
    for (const char* name : {"sb_graf_breite", "sb_graf_hoehe", "sb_nk_zov"}) {
        SCOPED_TRACE(name);
        open();
        QDialog* options = open_options();
        ASSERT_NE(options, nullptr);
        auto* f = options->findChild<QAbstractSpinBox*>(QString::fromLatin1(name));
        ASSERT_NE(f, nullptr);
        type_over(f, "abc");
        Kov_Script_Reset();
        Kov_Script_Push("qcolordialog", 0, "#123456");
        QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("pb_color_hintergrund")), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 1) << log();
        EXPECT_EQ(QString::fromUtf8(Kov_Script_Log_Text()).count(QStringLiteral("QColorDialog")), 0) << log();
        QTest::keyClick(f, Qt::Key_Escape);
        options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        Kov_Script_Reset();
    }
}

// The other inputs of a mouse on every widget of the window but the refused field, as Qt
// delivers them after the press the window system sent: a right click's context menu, a double
// click's second press (after a first click, which meets the refusal) and a drop of a dragged
// text (its entry taken, so that the drop comes). While "12,5" stands refused in b each meets
// the one message and acts not: no menu opens, no choice changes, the drop is refused to its
// source (a move keeps its text), the file after Escape is saved as before.
TEST_F(GateTest, NoWidgetOfTheWindowTakesAMenuADoubleClickOrADropWhileATextStandsRefused)
{
    auto* b = w<QAbstractSpinBox>("ed_Balken_b");
    w<QAction>("actionDaten_sichern")->trigger();
    const std::string saved_before = saved();
    const QList<QWidget*> table = all_but(b);
    EXPECT_GE(table.size(), 20);
    // A menu that opened would wait for a choice: it is closed and counted.
    int menus = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&menus] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ++menus;
            popup->close();
        }
    });
    closer.start(0);
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    int drop_takers = 0;
    for (const char* input : {"context menu", "double click", "drop"}) {
        for (QWidget* target : table) {
            SCOPED_TRACE(std::string(input) + " on " + name_of(target));
            const QPoint at = seen_point(target);
            const QPointer<QWidget> kept(target);
            b_refused("12,5");
            Kov_Script_Reset();
            bool dropped = false;
            if (std::string(input) == "context menu") {
                QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
                QApplication::sendEvent(target, &menu);
            } else if (std::string(input) == "double click") {
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
                QApplication::processEvents();
                Kov_Script_Reset();
                const QPoint g = target->mapToGlobal(at);
                QMouseEvent second(QEvent::MouseButtonDblClick, at, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &second);
                QMouseEvent release(QEvent::MouseButtonRelease, at, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                if (!kept.isNull()) QApplication::sendEvent(target, &release);
            } else {
                // Qt gives a drag to the widget under it or the nearest of its parents that takes
                // drops; under no such widget nothing is dropped.
                const QWidget* taker = target;
                while (taker && taker != win.get() && !taker->acceptDrops()) taker = taker->parentWidget();
                if (taker == win.get() && !win->acceptDrops()) taker = nullptr;
                if (!taker) {
                    expect_nothing_acted(b, saved_before);
                    continue;
                }
                ++drop_takers;
                QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &enter);
                EXPECT_TRUE(enter.isAccepted()) << "no drop would come";
                QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
                // As after a drag whose last move was taken.
                drop.setAccepted(true);
                if (!kept.isNull()) QApplication::sendEvent(target, &drop);
                dropped = drop.isAccepted();
            }
            QApplication::processEvents();
            EXPECT_EQ(boxes(), 1) << log();
            EXPECT_EQ(menus, 0);
            EXPECT_FALSE(dropped);
            ASSERT_FALSE(kept.isNull());
            expect_nothing_acted(b, saved_before);
            menus = 0;
        }
    }
    EXPECT_GE(drop_takers, 1);
}

// ---- Through the X server -------------------------------------------------------------------
// The same window on a virtual display of the test's own with a window manager, its keys and
// clicks sent through the X server as a keyboard and a mouse send them (each modifier with a
// press and a release of its own, a shortcut by the window system's route). Where this route
// and QTest's differ, this one is the user's.

// The time a step through the X server may take on a loaded machine.
const int X_WAIT_MS = 30000;

class GateXTest : public GateTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("KOV_TEST_GATE_X")) GTEST_SKIP() << "runs on the display GateOnADisplay starts";
        GateTest::SetUp();
        ASSERT_TRUE(x.ok()) << "no XTest on the display";
        activate(win.get());
    }
    // The window made the active one as a user makes it: a click on its title bar, the window
    // manager's part of it, which the program does not see. (The window manager may decline the
    // program's own request, activateWindow(), to take the activation from another window of the
    // program that the user used last, a floated tool bar.) Active for Qt and for the window
    // manager, which sends the keyboard's keys.
    void bring_up(QWidget* window) override { activate(window); }
    void activate(QWidget* window)
    {
        ASSERT_TRUE(wintest::Wait_Framed(window));
        const auto active = [this, window] {
            return QApplication::activeWindow() == window && kovtest::X_Active_Window(x.x()) == Window(window->winId());
        };
        if (active()) return;
        const QRect frame = window->frameGeometry(), inside = window->geometry();
        ASSERT_LT(frame.top(), inside.top()) << "no title bar";
        x.click(frame.center().x(), (frame.top() + inside.top()) / 2);
        ASSERT_TRUE(wait_for(active)) << "not made active";
    }
    static bool wait_for(const std::function<bool()>& state) { return QTest::qWaitFor(state, X_WAIT_MS); }
    // Every event queued before now has been handled.
    static void settle()
    {
        bool done = false;
        QTimer::singleShot(0, qApp, [&done] { done = true; });
        wait_for([&done] { return done; });
    }
    // A click where a person sees the widget: a point of it that no parent cuts off.
    void click(QWidget* widget, unsigned button = 1)
    {
        const QPoint g = widget->mapToGlobal(seen_point(widget));
        x.click(g.x(), g.y(), button);
    }
    // Types over all the field shows, through the keyboard.
    void type_over_x(QAbstractSpinBox* f, const char* typed)
    {
        f->setFocus();
        x.chord({XK_Control_L}, XK_a);
        x.type(typed);
        ASSERT_TRUE(wait_for([f, typed] { return text_of(f)->text() == QString::fromUtf8(typed); }))
            << text_of(f)->text().toStdString();
    }
    struct timespec saved_at()
    {
        struct stat st {};
        ::stat(dir.file("VERSATZ_01.inp").c_str(), &st);
        return st.st_mtim;
    }
    // Ctrl+S through the keyboard, and the file written.
    void save_x()
    {
        const struct timespec before = saved_at();
        const ino_t inode = [this] {
            struct stat st {};
            ::stat(dir.file("VERSATZ_01.inp").c_str(), &st);
            return st.st_ino;
        }();
        x.chord({XK_Control_L}, XK_s);
        EXPECT_TRUE(wait_for([&] {
            struct stat st {};
            ::stat(dir.file("VERSATZ_01.inp").c_str(), &st);
            return st.st_ino != inode || st.st_mtim.tv_nsec != before.tv_nsec || st.st_mtim.tv_sec != before.tv_sec;
        })) << "not saved";
    }

    // The tool bar floated off the window as a user floats it, through the mouse: its handle
    // (at its right end: the bar runs right to left) pressed, the pointer moved off the bar's row
    // at once, then on in steps to the middle of the window, where no tool bar docks, and
    // released there. Each step waits until the bar has had the move. A move beyond the drag
    // distance that stays in the bar's row only slides the bar along its line.
    void float_by_its_handle(QToolBar* bar)
    {
        QStyleOptionToolBar handle_option;
        handle_option.initFrom(bar);
        handle_option.features = QStyleOptionToolBar::Movable;
        handle_option.state |= QStyle::State_Horizontal;
        const QRect handle = bar->style()->subElementRect(QStyle::SE_ToolBarHandle, &handle_option, bar);
        const QPoint at = bar->mapToGlobal(handle.center());
        const QPoint off(at.x(), bar->mapToGlobal(QPoint(0, bar->height())).y() + QApplication::startDragDistance());
        const QPoint middle = win->mapToGlobal(win->rect().center());
        std::vector<kovtest::XInput::At> path{{at.x(), at.y()}, {off.x(), off.y()}};
        for (const kovtest::XInput::At& step : kovtest::XInput::steps({off.x(), off.y()}, {middle.x(), middle.y()}, 6))
            path.push_back(step);
        // The place of the last press or move the program was given.
        struct Seen : QObject {
            QPoint last;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress)
                    last = static_cast<QMouseEvent*>(e)->globalPos();
                return false;
            }
        } seen;
        qApp->installEventFilter(&seen);
        std::size_t step = 0;
        x.drag(path, [&] {
            const QPoint p(path[step].x, path[step].y);
            ++step;
            EXPECT_TRUE(wait_for([&] { return seen.last == p; })) << "the move to " << p.x() << "," << p.y();
        });
        qApp->removeEventFilter(&seen);
        // Released: the bar is a window of its own, which the window manager has made the active
        // one, as Qt asks for a floated bar (the drag's bypass of the window manager is gone).
        EXPECT_TRUE(wait_for([this, bar] {
            return bar->isFloating() && !(bar->windowFlags() & Qt::X11BypassWindowManagerHint) &&
                   !QWidget::mouseGrabber() && kovtest::X_Active_Window(x.x()) == Window(bar->winId());
        })) << "the tool bar did not float";
    }
    // Types over b's text and enters it: its one message, then the log emptied.
    void b_refused_x(const char* typed)
    {
        Kov_Script_Reset();
        w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        type_over_x(w<QAbstractSpinBox>("ed_Balken_b"), typed);
        x.tap(XK_Return);
        ASSERT_TRUE(wait_for([this] { return boxes() == 1; })) << log();
        settle();
        Kov_Script_Reset();
    }
    // Escape through the keyboard gives b's refused text up.
    void give_up_b_x()
    {
        activate(win.get());
        auto* b = w<QAbstractSpinBox>("ed_Balken_b");
        x.tap(XK_Escape);
        ASSERT_TRUE(wait_for([b] { return text_of(b)->text() == QStringLiteral("140"); }));
    }

    kovtest::XInput x;
};

// The modifiers alone, Ctrl+A Ctrl+C and Ctrl+A Ctrl+V of a correct value then Return, through the
// keyboard: in b with "1401" typed and not entered, in b with "12,5" refused, in a load cell with
// "1.500" refused and in the options dialog's width with "1.250" refused. No box; the copy holds
// the text; the pasted value is taken, and Ctrl+S saves it.
TEST_F(GateXTest, TheKeysOfARefusedFieldActInIt)
{
    const unsigned long modifiers[] = {XK_Shift_L, XK_Control_L, XK_Alt_L, XK_ISO_Level3_Shift, XK_Super_L};
    for (const FieldCase& c : FIELD_CASES) {
        SCOPED_TRACE(std::string(c.what) + " \"" + c.typed + "\"");
        QDialog* options = nullptr;
        QAbstractSpinBox* f = open_field(c.what, &options);
        ASSERT_NE(f, nullptr);
        const QPointer<QAbstractSpinBox> kept(f);
        type_over_x(f, c.typed);
        if (c.entered) {
            x.tap(XK_Return);
            ASSERT_TRUE(wait_for([this] { return boxes() == 1; })) << log();
            settle();
        }
        Kov_Script_Reset();
        for (unsigned long m : modifiers) {
            x.press(m);
            x.release(m);
        }
        // Caps Lock on and off again.
        x.tap(XK_Caps_Lock);
        x.tap(XK_Caps_Lock);
        QApplication::clipboard()->setText(QStringLiteral("nothing copied"));
        x.chord({XK_Control_L}, XK_a);
        x.chord({XK_Control_L}, XK_c);
        EXPECT_TRUE(wait_for([&c] { return QApplication::clipboard()->text() == QString::fromUtf8(c.typed); }))
            << QApplication::clipboard()->text().toStdString();
        EXPECT_EQ(boxes(), 0) << log();
        ASSERT_FALSE(kept.isNull());
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        x.chord({XK_Control_L}, XK_a);
        x.chord({XK_Control_L}, XK_v);
        ASSERT_TRUE(wait_for([&] { return !kept.isNull() && text_of(f)->text() == QString::fromUtf8(c.pasted); }));
        x.tap(XK_Return);
        if (options) {
            EXPECT_TRUE(wait_for([f] { return static_cast<QDoubleSpinBox*>(f)->value() == 20.0; }));
            EXPECT_EQ(boxes(), 0) << log();
            expect_width_taken(options);
            continue;
        }
        QTableView* tv = w<QTableView>("tv_lasten");
        if (std::string(c.what) == "cell")
            EXPECT_TRUE(wait_for([tv] { return tv->model()->index(0, 1).data(Qt::EditRole).toDouble() == 25.0; }));
        else
            EXPECT_TRUE(wait_for([f] { return static_cast<QSpinBox*>(f)->value() == 200; }));
        EXPECT_EQ(boxes(), 0) << log();
        save_x();
        EXPECT_EQ(boxes(), 0) << log();
        expect_pasted_saved(c);
    }
}

// The tool bar dragged off the window by its handle, and "auto" on it clicked while "12,5" stands
// refused in b: one message, the switch as it was; after Escape, Ctrl+S leaves line 13 (the
// switches) as it was. Shift+F9 through the keyboard alike.
TEST_F(GateXTest, AutoOnTheFloatedToolBarWaits)
{
    auto* bar = w<QToolBar>("toolBar");
    float_by_its_handle(bar);
    ASSERT_TRUE(bar->isFloating());
    activate(win.get());
    w<QAction>("actionDaten_sichern")->trigger();
    const std::string line13 = line_of(saved(), 13);
    QAction* automatic = w<QAction>("action_cal_auto");
    for (const bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "Shift+F9" : "auto on the floated tool bar");
        const bool checked = automatic->isChecked();
        b_refused_x("12,5");
        if (by_key)
            x.chord({XK_Shift_L}, XK_F9);
        else
            click(bar->widgetForAction(automatic));
        EXPECT_TRUE(wait_for([this] { return boxes() == 1; })) << log();
        settle();
        EXPECT_EQ(boxes(), 1) << log();
        EXPECT_EQ(automatic->isChecked(), checked);
        give_up_b_x();
        save_x();
        EXPECT_EQ(line_of(saved(), 13), line13);
    }
}

// What a drag from the other program's window has come to, for a failure's message: whether the
// pointer's moves reached that program at all, or the window did not answer what it was told.
std::string Drag_Text(const kovtest::OtherClientWindow::Drag& d)
{
    return std::to_string(d.moves) + " moves seen by the other program, " +
           (d.target ? "over a window that takes drops, " : "over no window that takes drops, ") +
           std::to_string(d.positions) + " told to it, " + std::to_string(d.answers) + " answered";
}

// A text dragged from another program's window onto the fixing text while "12,5" stands refused
// in b, the mouse's press, moves and release sent through the X server and the other program
// speaking the window system's drag protocol: the window takes the drag, so that its drop comes,
// and the drop meets the one message and is refused to the other program. The fixing text and
// b's text stay, and after Escape, Ctrl+S leaves the file as it was. (Before, the drag's entry
// was held without a word: no drop came and nothing was told.)
TEST_F(GateXTest, ADropFromAnotherProgramWaitsWithTheOneMessage)
{
    w<QAction>("actionDaten_sichern")->trigger();
    const std::string saved_before = saved();
    auto* fixing = w<QLineEdit>("le_lagesicherung");
    const QString fixing_before = fixing->text();
    b_refused_x("12,5");
    // The other program's window below the window's left corner, clear of the fixing text.
    const QRect other_place(8, 768 - 140, 120, 100);
    const QPoint to = fixing->mapToGlobal(fixing->rect().center());
    ASSERT_FALSE(other_place.adjusted(0, -40, 0, 0).intersects(QRect(fixing->mapToGlobal(QPoint()), fixing->size())));
    kovtest::OtherClientWindow other(qgetenv("DISPLAY").toStdString(), other_place.x(), other_place.y(),
                                     other_place.width(), other_place.height());
    ASSERT_TRUE(other.ok());
    other.offer_for_drag("dropped");
    ASSERT_TRUE(wait_for([&other] { return other.shown(); }));
    const kovtest::XInput::At from{other_place.center().x(), other_place.center().y()};
    std::vector<kovtest::XInput::At> path{from};
    for (const kovtest::XInput::At& step : kovtest::XInput::steps(from, {to.x(), to.y()}, 8)) path.push_back(step);
    // After each step the other program has had the pointer's move, and the window has answered
    // each of its moves over it, as the protocol has the two take turns.
    int step = 0;
    x.drag(path, [&] {
        const int moves = step++;
        EXPECT_TRUE(wait_for([&] {
            const kovtest::OtherClientWindow::Drag& d = other.pump();
            return d.moves >= moves && d.answers >= d.positions;
        })) << "step "
            << moves << ": " << Drag_Text(other.pump());
    });
    const kovtest::OtherClientWindow::Drag& d = other.pump();
    ASSERT_TRUE(d.taken) << "the window did not take the drag: no drop would come (" << Drag_Text(d) << ")";
    EXPECT_TRUE(wait_for([&other] { return other.pump().finished; })) << "the drop was not finished";
    EXPECT_TRUE(d.dropped);
    EXPECT_FALSE(d.accepted) << "the drop was taken";
    EXPECT_TRUE(wait_for([this] { return boxes() >= 1; })) << log();
    settle();
    EXPECT_EQ(boxes(), 1) << log();
    EXPECT_EQ(fixing->text(), fixing_before);
    EXPECT_EQ(text_of(w<QAbstractSpinBox>("ed_Balken_b"))->text(), QStringLiteral("12,5"));
    give_up_b_x();
    save_x();
    EXPECT_EQ(saved(), saved_before);
}

// A click on another program's window while "12,5" stands in b (entered or still typed): no
// message, and the other program keeps the activation. Back in the window, a click elsewhere
// brings the one message.
TEST_F(GateXTest, AnotherProgramKeepsTheActivation)
{
    for (const bool entered : {true, false}) {
        SCOPED_TRACE(entered ? "entered" : "typed");
        open();
        activate(win.get());
        w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        auto* b = w<QAbstractSpinBox>("ed_Balken_b");
        type_over_x(b, "12,5");
        if (entered) {
            x.tap(XK_Return);
            ASSERT_TRUE(wait_for([this] { return boxes() == 1; })) << log();
            settle();
        }
        Kov_Script_Reset();
        kovtest::OtherClientWindow other(qgetenv("DISPLAY").toStdString(), 40, 40, 240, 160);
        ASSERT_TRUE(other.ok());
        ASSERT_TRUE(wait_for([&other] { return other.shown(); }));
        x.click(140, 110);
        ASSERT_TRUE(wait_for([] { return QApplication::activeWindow() == nullptr; }));
        ASSERT_TRUE(wait_for([&] { return kovtest::X_Active_Window(x.x()) == other.id(); }));
        settle();
        settle();
        EXPECT_EQ(boxes(), 0) << log();
        EXPECT_EQ(kovtest::X_Active_Window(x.x()), other.id());
        EXPECT_EQ(QApplication::activeWindow(), nullptr);
        EXPECT_EQ(text_of(b)->text(), QStringLiteral("12,5"));
        // Back in the window: a click elsewhere meets the refusal.
        click(w<QWidget>("le_lagesicherung"));
        EXPECT_TRUE(wait_for([this] { return boxes() == 1; })) << log();
        EXPECT_EQ(text_of(b)->text(), QStringLiteral("12,5"));
        x.tap(XK_Escape);
        ASSERT_TRUE(wait_for([b] { return text_of(b)->text() == QStringLiteral("140"); }));
    }
}

// The gate's table of the window's widgets, each clicked through the X server where a person
// sees it while "12,5" stands refused in b: one message, no choice changed, the file as before.
TEST_F(GateXTest, NoWidgetOfTheWindowTakesAClickWhileATextStandsRefused)
{
    auto* b = w<QAbstractSpinBox>("ed_Balken_b");
    w<QAction>("actionDaten_sichern")->trigger();
    const std::string saved_before = saved();
    const QList<QWidget*> table = all_but(b);
    EXPECT_GE(table.size(), 20);
    for (QWidget* target : table) {
        SCOPED_TRACE(name_of(target));
        type_over(b, "12,5");
        Kov_Script_Reset();
        click(target);
        EXPECT_TRUE(wait_for([this] { return boxes() >= 1; })) << log();
        settle();
        EXPECT_EQ(boxes(), 1) << log();
        EXPECT_EQ(QApplication::activeWindow(), win.get());
        expect_nothing_acted(b, saved_before);
    }
}

// The tests above on a virtual display of their own, 1366 x 768 as a laptop's, with a window
// manager: the window's keys and clicks come from the X server.
TEST(GateOnADisplay, KeysAndClicksThroughTheXServer)
{
    wintest::Run_On_A_Laptop_Display("GateXTest.*", "KOV_TEST_GATE_X=1", 400000, "[  PASSED  ] 5 tests");
}

} // namespace
