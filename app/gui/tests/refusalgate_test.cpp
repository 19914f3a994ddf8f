// The window's gate for a refused text as the user meets it: every key the refused field takes
// (a modifier alone, select all, copy, paste) acts in it without a word, in the form, in a load
// cell and in the options dialog; every command waits wherever its button stands, the automatic
// calculation's switch among them; another window, another program's or the program's own help
// and list viewer, may take the activation without a judgement; a drop waits with the one message
// and is refused to the other program as not taken, never taken as a move; a text still being
// typed is judged only when ended (the wheel and a key that acts nowhere leave it alone); no
// widget of the window takes a click, a context menu, a double click or a drop. Through the X
// server as well, under a German keyboard layout too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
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
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QSpinBox>
#include <QStyleOptionToolBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "example_window_fixture.h"
#include "platform/gui/kovhelpwindow.h"
#include "platform/gui/oliviewer.h"
#include "platform/kovcp.h"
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
#undef FocusOut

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

    // A text field of the window: its name and how it is brought up, shown, focused and, in a
    // table, its editor open.
    struct TextField {
        std::string name;
        std::function<QLineEdit*()> open;
    };
    // Whether a line edit is a text field: no part of a number field (a spin box) or a list (a
    // combo box).
    static bool is_text_field(const QLineEdit* edit)
    {
        for (const QWidget* p = edit->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)) return false;
        return !edit->isReadOnly();
    }
    // The editor a table's cell opens with F2 when it is a text field.
    static QLineEdit* cell_editor(QTableView* tv, int column)
    {
        tv->setFocus();
        tv->setCurrentIndex(tv->model()->index(0, column));
        QTest::keyClick(tv, Qt::Key_F2);
        for (QLineEdit* e : tv->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible() && is_text_field(e)) return e;
        return nullptr;
    }
    // Every text field of the window, found by walking it: each line edit of its widgets that is
    // a text field, and each editor of a table's cell in the first row that is one.
    std::vector<TextField> text_fields()
    {
        std::vector<TextField> found;
        for (QLineEdit* edit : win->findChildren<QLineEdit*>()) {
            if (!is_text_field(edit) || qobject_cast<QAbstractItemView*>(edit->parentWidget())) continue;
            if (edit->parentWidget() && qobject_cast<QAbstractItemView*>(edit->parentWidget()->parentWidget()))
                continue;
            const QString name = edit->objectName();
            found.push_back({name.toStdString(), [this, name] {
                                 auto* e = win->findChild<QLineEdit*>(name);
                                 // Its page of the tab widget shown.
                                 for (QWidget* p = e; p; p = p->parentWidget())
                                     if (auto* tabs = qobject_cast<QTabWidget*>(
                                             p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                                         if (tabs->indexOf(p) >= 0) tabs->setCurrentWidget(p);
                                 QApplication::processEvents();
                                 e->setFocus();
                                 return e;
                             }});
        }
        for (QTableView* tv : win->findChildren<QTableView*>()) {
            if (!tv->model() || tv->model()->rowCount() == 0) continue;
            const QString view = tv->objectName();
            for (int c = 0; c < tv->model()->columnCount(); ++c) {
                const auto open = [this, view, c]() -> QLineEdit* {
                    auto* t = win->findChild<QTableView*>(view);
                    for (QWidget* p = t; p; p = p->parentWidget())
                        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget()
                                                                                     : nullptr))
                            if (tabs->indexOf(p) >= 0) tabs->setCurrentWidget(p);
                    QApplication::processEvents();
                    return cell_editor(t, c);
                };
                QLineEdit* e = open();
                if (!e) continue;
                QTest::keyClick(e, Qt::Key_Escape);
                QApplication::processEvents();
                found.push_back({view.toStdString() + " column " + std::to_string(c), open});
            }
        }
        return found;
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

// The program's own help window clicked into while "12,5" stands in b, entered or still typed:
// Qt may move the focus there with the mouse's reason before the activation follows, and the
// field sees the focus leave so. Nothing is judged or told, and the help window keeps the
// activation; back in the window, a click elsewhere brings the one message. (Before, only the
// activation's reason was spared: the refusal came over the help window and took the activation
// back.)
TEST_F(GateTest, AClickIntoTheProgramsOwnWindowJudgesNothing)
{
    const std::string help = dir.file("hilfe.htm");
    kovtest::write_file(help, "<html><head><title>Hilfe</title></head><body><p>Hilfe zum Versatz.</p></body></html>");
    for (const bool entered : {true, false}) {
        SCOPED_TRACE(entered ? "entered" : "typed");
        open();
        bring_up(win.get());
        auto* b = w<QAbstractSpinBox>("ed_Balken_b");
        type_over(b, "12,5");
        if (entered) QTest::keyClick(b, Qt::Key_Return);
        QApplication::processEvents();
        Kov_Script_Reset();
        const std::unique_ptr<QWidget> own(Kov_Open_Help_Window(help, "haupt"));
        ASSERT_NE(own, nullptr);
        own->setAttribute(Qt::WA_DeleteOnClose, false);
        QApplication::setActiveWindow(own.get());
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), b);
        // The focus leaving by the click, as the field sees it when Qt moves it first.
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(b, &out);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 0) << log();
        EXPECT_EQ(QApplication::activeWindow(), own.get());
        EXPECT_EQ(text_of(b)->text(), QStringLiteral("12,5"));
        QApplication::setActiveWindow(win.get());
        QApplication::processEvents();
        QTest::mouseClick(w<QWidget>("le_lagesicherung"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 1) << log();
        QTest::keyClick(b, Qt::Key_Escape);
        QApplication::processEvents();
    }
}

// "12,5" entered in b and refused (the message answered): the text is no longer being typed, so a
// wheel turn over another field and a key that acts nowhere (Ctrl+F, F2) each meet the one message
// and act not; b keeps its text. (Taken for a text still typed, they would pass without a word.)
TEST_F(GateTest, AnEndedRefusedTextMeetsTheWheelAndAKeyThatActsNowhere)
{
    auto* b = w<QAbstractSpinBox>("ed_Balken_b");
    // Another field of the form, beside b.
    QAbstractSpinBox* other = nullptr;
    for (QAbstractSpinBox* f : w<QScrollArea>("sa_form")->widget()->findChildren<QAbstractSpinBox*>())
        if (f != b && f->isVisible() && qobject_cast<QSpinBox*>(f)) {
            other = f;
            break;
        }
    ASSERT_NE(other, nullptr);
    const std::function<void()> inputs[] = {
        [other] {
            const QPointF at = QRectF(other->rect()).center();
            QWheelEvent wheel(at, QPointF(other->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(other, &wheel);
        },
        [b] { QTest::keyClick(b, Qt::Key_F, Qt::ControlModifier); },
        [b] { QTest::keyClick(b, Qt::Key_F2); },
    };
    const char* const names[] = {"wheel over h", "Ctrl+F", "F2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        b_refused("12,5");
        ASSERT_EQ(boxes(), 1) << log();
        Kov_Script_Reset();
        const double h_before = static_cast<QSpinBox*>(other)->value();
        inputs[i]();
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 1) << log();
        EXPECT_EQ(text_of(b)->text(), QStringLiteral("12,5"));
        EXPECT_EQ(static_cast<QSpinBox*>(other)->value(), h_before);
        QTest::keyClick(b, Qt::Key_Escape);
        QApplication::processEvents();
        Kov_Script_Reset();
    }
}

// "1.500" typed into the first combination's strut force and not ended, as "1401" into b: a key
// that acts nowhere, in the cell as in the field (Ctrl+F, Ctrl+B, Ctrl+W, F2), brings nothing and
// leaves the text being typed; a command's key (Ctrl+S) waits with the one message. (Before, every
// key in the table was taken as acting there, and each brought the refusal.)
TEST_F(GateTest, AKeyThatActsNowhereBringsNothingInACellAsInAField)
{
    for (const char* what : {"b", "cell"}) {
        SCOPED_TRACE(what);
        QDialog* options = nullptr;
        QAbstractSpinBox* f = open_field(what, &options);
        ASSERT_NE(f, nullptr);
        const char* typed = std::string(what) == "b" ? "1401" : "1.500";
        type_over(f, typed);
        Kov_Script_Reset();
        const QPointer<QAbstractSpinBox> kept(f);
        for (Qt::Key k : {Qt::Key_F, Qt::Key_B, Qt::Key_W}) QTest::keyClick(f, k, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 0) << log();
        ASSERT_FALSE(kept.isNull()) << "the cell's editor was closed";
        EXPECT_TRUE(f->hasFocus());
        EXPECT_EQ(text_of(f)->text(), QString::fromUtf8(typed));
        QTest::keyClick(f, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(boxes(), 1) << log();
        Kov_Script_Reset();
    }
}

// "y" and Shift+Y are characters in every field, a number field's and each text field found by
// walking the window: typed, never taken as redo. Ctrl+Y is redo in each text field as in a
// number field: End, " abc", Ctrl+Z, Ctrl+Y, Tab, and the save holds " abc".
TEST_F(GateTest, CtrlYRedoesInEveryTextFieldAndYIsACharacter)
{
    w<QTabWidget>("tabWidget")->setCurrentIndex(0);
    auto* b = w<QAbstractSpinBox>("ed_Balken_b");
    type_over(b, "140");
    QTest::keyClick(b, 'y');
    QTest::keyClick(b, 'Y', Qt::ShiftModifier);
    EXPECT_EQ(text_of(b)->text(), QStringLiteral("140yY"));
    QTest::keyClick(b, Qt::Key_Escape);
    QApplication::processEvents();
    const std::vector<TextField> fields = text_fields();
    EXPECT_GE(fields.size(), 2u);
    for (const TextField& field : fields) {
        SCOPED_TRACE(field.name);
        QLineEdit* e = field.open();
        ASSERT_NE(e, nullptr);
        const QString before = e->text();
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClick(e, 'y');
        QTest::keyClick(e, 'Y', Qt::ShiftModifier);
        EXPECT_EQ(e->text(), before + QStringLiteral("yY"));
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClicks(e, QStringLiteral(" abc"));
        QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(e->text().endsWith(QStringLiteral(" abc"))) << e->text().toStdString();
        QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(e->text(), before + QStringLiteral(" abc"));
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
        w<QAction>("actionDaten_sichern")->trigger();
        QApplication::processEvents();
        const std::string stored = Kov_Utf8_To_Cp(KOV_CP1252, (before + QStringLiteral(" abc")).toStdString());
        EXPECT_NE(saved().find(stored), std::string::npos) << stored << " not in:\n" << saved();
        EXPECT_EQ(boxes(), 0) << log();
        open();
    }
}

// "1.250" typed into the options dialog's width and not ended: Escape that reaches the dialog acts
// there (it would close it), so it is judged: the width's refusal is told once and the dialog stays
// with the text. (Swallowed, the dialog would neither close nor say why.)
TEST_F(GateTest, EscapeInADialogWhileATextIsTypedIsJudged)
{
    QDialog* options = open_options();
    ASSERT_NE(options, nullptr);
    auto* width = options->findChild<QAbstractSpinBox*>(QStringLiteral("sb_graf_breite"));
    ASSERT_NE(width, nullptr);
    type_over(width, "1.250");
    Kov_Script_Reset();
    // Escape on its way up from a widget of the dialog that leaves it (its group of options).
    QWidget* group = options->findChild<QWidget*>(QStringLiteral("gb_grafik"));
    ASSERT_NE(group, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(group, &escape);
    QApplication::processEvents();
    EXPECT_EQ(boxes(), 1) << log();
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(text_of(width)->text(), QStringLiteral("1.250"));
    options->reject();
    QApplication::processEvents();
}

// A text dragged onto the fixing text while "12,5" stands refused in b: the drag is not taken at
// its entry nor at any move (offered to be copied, moved or linked, a move proposed), so that the
// other program is told it was not taken and keeps its text; released there (the drag leaves with
// no button held) it meets the one message. A drop that comes all the same is answered as not
// taken and meets it as well. The fixing text stays. (Before, the drag was taken as a copy so that
// its drop came, and a program that believes the last answer took its drop for done.)
TEST_F(GateTest, ADropWaitsWithTheOneMessage)
{
    b_refused("12,5");
    Kov_Script_Reset();
    auto* fixing = w<QLineEdit>("le_lagesicherung");
    const QString before = fixing->text();
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    // As the window system gives a drag to the window: its entry, a move, its leaving.
    QWindow* window = win->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint at = fixing->mapTo(win.get(), fixing->rect().center());
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(window, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "the drag was taken";
    EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    move.accept();
    QApplication::sendEvent(window, &move);
    EXPECT_FALSE(move.isAccepted()) << "the drag was taken";
    EXPECT_EQ(move.dropAction(), Qt::IgnoreAction);
    QApplication::processEvents();
    EXPECT_EQ(boxes(), 0) << "told before the drag was released: " << log();
    QDragLeaveEvent released;
    QApplication::sendEvent(window, &released);
    QApplication::processEvents();
    EXPECT_EQ(boxes(), 1) << log();
    EXPECT_EQ(fixing->text(), before);
    // A program that drops all the same.
    Kov_Script_Reset();
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    drop.accept();
    QApplication::sendEvent(window, &drop);
    QApplication::processEvents();
    EXPECT_EQ(boxes(), 1) << log();
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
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
// text (not taken, released there). While "12,5" stands refused in b each meets the one message
// and acts not: no menu opens, no choice changes, the drag is refused to its source (a move keeps
// its text), the file after Escape is saved as before.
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
                // Offered to be copied or moved, a move proposed (Shift): not taken, and released
                // there (it leaves with no button held).
                const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
                QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
                QApplication::sendEvent(target, &enter);
                EXPECT_FALSE(enter.isAccepted()) << "the drag was taken";
                EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
                dropped = enter.isAccepted();
                // Qt hands a widget no leaving of a drag whose entry it did not take: the window
                // system's window has it.
                QDragLeaveEvent released;
                QApplication::sendEvent(win->windowHandle(), &released);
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

// The keys the program was given as the window system gives them: each key press with its
// modifiers and each command's key, before anything of the program sees them.
struct KeysSeen : QObject {
    QList<QKeySequence> presses, commands;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Once, as the window system gave it to the window, before it went to the focus.
        if (e->type() == QEvent::KeyPress && watched->isWindowType()) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (!k->isAutoRepeat()) presses << QKeySequence(int(k->modifiers()) | k->key());
        }
        if (e->type() == QEvent::Shortcut) commands << static_cast<QShortcutEvent*>(e)->key();
        return false;
    }
};

class GateXTest : public GateTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("KOV_TEST_GATE_X")) GTEST_SKIP() << "runs on the display GateOnADisplay starts";
        GateTest::SetUp();
        ASSERT_TRUE(x.ok()) << "no XTest on the display";
        activate(win.get());
        // Installed last, it sees every key before the window's gate.
        qApp->installEventFilter(&keys);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&keys);
        GateTest::TearDown();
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
    // "12,5" typed over b, and entered with Return (the one message then
    // come and answered by nothing yet) or left as typed.
    void refuse_in(QAbstractSpinBox* b, bool entered)
    {
        type_over_x(b, "12,5");
        if (!entered) return;
        x.tap(XK_Return);
        ASSERT_TRUE(wait_for([this] { return boxes() == 1; })) << log();
        settle();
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
    // Whether the server shows the program's window at the point of the screen, over all others.
    bool shown_at(const QWidget* window, const QPoint& at)
    {
        return kovtest::X_Window_At(x.x(), Window(window->winId()), at.x(), at.y());
    }

    // The keys seen, for a failure's message.
    std::string seen_text() const
    {
        std::ostringstream out;
        for (const QKeySequence& k : keys.presses) out << std::hex << k[0] << " ";
        return out.str();
    }

    kovtest::XInput x;
    KeysSeen keys;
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
        keys.presses.clear();
        for (unsigned long m : modifiers) {
            x.press(m);
            x.release(m);
        }
        // Caps Lock on and off again.
        x.tap(XK_Caps_Lock);
        x.tap(XK_Caps_Lock);
        // Each modifier came to the program as itself.
        QList<int> seen;
        for (const QKeySequence& k : keys.presses) seen << (k[0] & ~int(Qt::KeyboardModifierMask));
        for (const int k :
             {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Super_L, Qt::Key_CapsLock})
            EXPECT_TRUE(wait_for([&] {
                seen.clear();
                for (const QKeySequence& p : keys.presses) seen << (p[0] & ~int(Qt::KeyboardModifierMask));
                return seen.contains(k);
            })) << std::hex
                << k << " not seen among " << seen_text();
        // Shift with Home selects in the field: from the end to the start, the whole text.
        x.tap(XK_End);
        x.chord({XK_Shift_L}, XK_Home);
        EXPECT_TRUE(wait_for([&] {
            return !kept.isNull() && text_of(f)->selectedText() == QString::fromUtf8(c.typed);
        })) << text_of(f)->selectedText().toStdString();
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
        keys.commands.clear();
        if (by_key)
            x.chord({XK_Shift_L}, XK_F9);
        else
            click(bar->widgetForAction(automatic));
        EXPECT_TRUE(wait_for([this] { return boxes() == 1; })) << log();
        settle();
        EXPECT_EQ(boxes(), 1) << log();
        // The key came as Shift+F9, the switch's own (F9 alone is the calculation's).
        if (by_key) {
            EXPECT_EQ(keys.commands, QList<QKeySequence>{QKeySequence(Qt::SHIFT + Qt::Key_F9)});
        }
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
    return std::string(d.pressed ? "pressed in the other program, " : "no press in the other program, ") +
           std::to_string(d.moves) + " moves seen by it, " +
           (d.target ? "over a window that takes drops, " : "over no window that takes drops, ") +
           std::to_string(d.positions) + " told to it, " + std::to_string(d.answers) + " answered" +
           (d.action.empty() ? "" : ", last as " + d.action);
}

// A text dragged from another program's window (offering it to be copied, moved or linked, a move
// proposed) onto the fixing text, the mouse's press, moves and release sent through the X server
// and the other program speaking the window system's drag protocol. Each step waits for what the
// server tells: the other program's window standing at the press's point, the press come to it,
// each move seen by it and answered by the window.
class DragFromAnotherProgram {
public:
    DragFromAnotherProgram(kovtest::XInput& x, const char* text)
        : other_(qgetenv("DISPLAY").toStdString(), PLACE.x(), PLACE.y(), PLACE.width(), PLACE.height()), x_(x)
    {
        if (other_.ok()) other_.offer_for_drag(text);
    }
    // The other program's window below the window's left corner, clear of the fixing text.
    static bool clear_of(const QWidget* target)
    {
        return !PLACE.adjusted(0, -40, 0, 0).intersects(QRect(target->mapToGlobal(QPoint()), target->size()));
    }
    // The drag onto the target and released there; taken: whether the window is to take it.
    const kovtest::OtherClientWindow::Drag& onto(const QWidget* target, bool taken = true)
    {
        const kovtest::XInput::At from{PLACE.center().x(), PLACE.center().y()};
        EXPECT_TRUE(QTest::qWaitFor([&] { return other_.shown() && other_.at(from.x, from.y); }, X_WAIT_MS))
            << "the other program's window is not shown at " << from.x << "," << from.y;
        const QPoint to = target->mapToGlobal(target->rect().center());
        std::vector<kovtest::XInput::At> path{from};
        for (const kovtest::XInput::At& step : kovtest::XInput::steps(from, {to.x(), to.y()}, 8)) path.push_back(step);
        int step = 0;
        x_.drag(path, [&] {
            const int moves = step++;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    const kovtest::OtherClientWindow::Drag& d = other_.pump();
                    return d.pressed && d.moves >= moves && d.answers >= d.positions;
                },
                X_WAIT_MS))
                << "step " << moves << ": " << Drag_Text(other_.pump());
        });
        const kovtest::OtherClientWindow::Drag& d = other_.pump();
        if (!taken) {
            EXPECT_FALSE(d.taken) << "the window took the drag (" << Drag_Text(d) << ")";
            return d;
        }
        EXPECT_TRUE(d.taken) << "the window did not take the drag: no drop would come (" << Drag_Text(d) << ")";
        EXPECT_TRUE(QTest::qWaitFor([this] { return other_.pump().finished; }, X_WAIT_MS))
            << "the drop was not finished (" << Drag_Text(other_.pump()) << ")";
        return other_.pump();
    }
    bool ok() const { return other_.ok(); }

private:
    static const QRect PLACE;
    kovtest::OtherClientWindow other_;
    kovtest::XInput& x_;
};
const QRect DragFromAnotherProgram::PLACE(8, 768 - 140, 120, 100);

// "777" dragged onto the fixing text while "12,5" stands refused in b: the window's answer to
// every move does not take the drag, so that the other program, released there, drops nothing
// (Qt's QDrag::exec returns no action) and keeps its text; the release meets the one message. The
// fixing text and b's text stay, and after Escape, Ctrl+S leaves the file as it was. The same drag
// without a refusal drops its text: the window asked for it and got it.
TEST_F(GateXTest, ADropFromAnotherProgramWaitsWithTheOneMessage)
{
    w<QAction>("actionDaten_sichern")->trigger();
    const std::string saved_before = saved();
    auto* fixing = w<QLineEdit>("le_lagesicherung");
    const QString fixing_before = fixing->text();
    b_refused_x("12,5");
    ASSERT_TRUE(DragFromAnotherProgram::clear_of(fixing));
    {
        DragFromAnotherProgram drag(x, "777");
        ASSERT_TRUE(drag.ok());
        const kovtest::OtherClientWindow::Drag& d = drag.onto(fixing, false);
        EXPECT_GE(d.answers, 1) << Drag_Text(d);
        EXPECT_FALSE(d.dropped) << Drag_Text(d);
        EXPECT_EQ(d.action, "") << "an answer took the drag";
        EXPECT_FALSE(d.moved_or_linked) << "the window took the drag to be moved or linked, last as " << d.action;
        EXPECT_EQ(d.texts_given, 0);
        EXPECT_TRUE(wait_for([this] { return boxes() >= 1; })) << log();
        settle();
        EXPECT_EQ(boxes(), 1) << log();
        EXPECT_EQ(fixing->text(), fixing_before);
        EXPECT_EQ(text_of(w<QAbstractSpinBox>("ed_Balken_b"))->text(), QStringLiteral("12,5"));
    }
    give_up_b_x();
    save_x();
    EXPECT_EQ(saved(), saved_before);
    // Without a refusal the window takes the same drop: it asks for the text and gets it.
    Kov_Script_Reset();
    DragFromAnotherProgram drag(x, "777");
    ASSERT_TRUE(drag.ok());
    const kovtest::OtherClientWindow::Drag& d = drag.onto(fixing);
    EXPECT_TRUE(d.accepted) << Drag_Text(d);
    EXPECT_GE(d.texts_given, 1);
    EXPECT_TRUE(wait_for([fixing] { return fixing->text().contains(QStringLiteral("777")); }))
        << fixing->text().toStdString();
    EXPECT_EQ(boxes(), 0) << log();
}

// A text typed through the keyboard into the fixing text arrives as written, whatever the
// display's layout: each character with the key and the level (Shift, AltGr) that layout gives it.
TEST_F(GateXTest, ATextTypedArrivesAsWrittenInTheDisplaysLayout)
{
    auto* fixing = w<QLineEdit>("le_lagesicherung");
    click(fixing);
    ASSERT_TRUE(wait_for([fixing] { return fixing->hasFocus(); }));
    x.chord({XK_Control_L}, XK_a);
    const char* const text = "12,5 Ab.-@ Zy";
    EXPECT_TRUE(x.type(text));
    EXPECT_TRUE(wait_for([fixing, text] { return fixing->text() == QString::fromUtf8(text); }))
        << fixing->text().toStdString();
}

// Ctrl+A in b and "15" typed, on the way to "150": one notch of the wheel over another field of
// the form judges nothing (no message, the text as typed, nothing selected) and scrolls the form
// by the wheel's step, as the field passes the wheel on to the form; the "0" typed next makes
// "150", which Return takes.
TEST_F(GateXTest, AWheelOverTheFormLeavesAHalfTypedTextAlone)
{
    w<QTabWidget>("tabWidget")->setCurrentIndex(0);
    auto* b = w<QAbstractSpinBox>("ed_Balken_b");
    auto* form = w<QScrollArea>("sa_form");
    QScrollBar* bar = form->verticalScrollBar();
    bar->setValue(0);
    type_over_x(b, "15");
    Kov_Script_Reset();
    ASSERT_GT(bar->maximum(), 0) << "the form does not scroll on this display";
    // Another field of the form where a person sees it, away from b.
    QWidget* under = nullptr;
    for (QAbstractSpinBox* f : form->widget()->findChildren<QAbstractSpinBox*>())
        if (f != b && f->isVisible() && !f->visibleRegion().isEmpty()) {
            under = f;
            break;
        }
    ASSERT_NE(under, nullptr);
    // The pointer over it, as Qt is told by the server (on a loaded machine the window manager
    // may still be placing the window where Qt has not seen it yet).
    const auto point_at = [&] {
        const QPoint p = under->mapToGlobal(seen_point(under));
        x.move_to(p.x(), p.y());
        return p;
    };
    QPoint over = point_at();
    ASSERT_TRUE(wait_for([&] {
        if (under->underMouse()) return true;
        over = point_at();
        return false;
    })) << "the pointer is not over "
        << name_of(under);
    ASSERT_TRUE(shown_at(win.get(), over));
    const int step = std::min({bar->maximum(), bar->pageStep(), QApplication::wheelScrollLines() * bar->singleStep()});
    ASSERT_GT(step, 0);
    // The widgets the wheel came to, for a failure's message.
    struct WheelSeen : QObject {
        std::string to;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() == QEvent::Wheel)
                to += std::string(watched->metaObject()->className()) + " " + watched->objectName().toStdString() +
                      (static_cast<QWheelEvent*>(e)->phase() == Qt::NoScrollPhase ? "" : " (phase)") + "; ";
            return false;
        }
    } seen;
    qApp->installEventFilter(&seen);
    // Button 5: the wheel turned down by one notch.
    x.click(over.x(), over.y(), 5);
    EXPECT_TRUE(wait_for([bar, step] { return bar->value() == step; }))
        << "the form stands at " << bar->value() << ", not at the wheel's step " << step << "; the wheel came to "
        << seen.to << " over " << name_of(under);
    qApp->removeEventFilter(&seen);
    settle();
    EXPECT_EQ(bar->value(), step);
    EXPECT_EQ(boxes(), 0) << log();
    EXPECT_EQ(text_of(b)->text(), QStringLiteral("15"));
    EXPECT_EQ(text_of(b)->selectedText(), QString());
    x.type("0");
    EXPECT_TRUE(wait_for([b] { return text_of(b)->text() == QStringLiteral("150"); }))
        << text_of(b)->text().toStdString();
    x.tap(XK_Return);
    EXPECT_TRUE(wait_for([b] { return static_cast<QSpinBox*>(b)->value() == 150; }));
    settle();
    EXPECT_EQ(boxes(), 0) << log();
}

// With "12,5" refused in b: Ctrl+A, "150", Ctrl+Z, then the redo, as Ctrl+Y and as Ctrl+Shift+Z:
// the field's own keys, which bring "150" back without a message; Return takes it.
TEST_F(GateXTest, RedoInARefusedFieldIsTheFields)
{
    auto* b = w<QAbstractSpinBox>("ed_Balken_b");
    const std::vector<std::vector<unsigned long>> redo_modifiers{{XK_Control_L}, {XK_Control_L, XK_Shift_L}};
    const unsigned long redo_keys[] = {XK_y, XK_z};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "Ctrl+Y" : "Ctrl+Shift+Z");
        b_refused_x("12,5");
        x.chord({XK_Control_L}, XK_a);
        x.type("150");
        ASSERT_TRUE(wait_for([b] { return text_of(b)->text() == QStringLiteral("150"); }));
        x.chord({XK_Control_L}, XK_z);
        ASSERT_TRUE(wait_for([b] { return text_of(b)->text() != QStringLiteral("150"); }));
        x.chord(redo_modifiers[std::size_t(i)], redo_keys[i]);
        EXPECT_TRUE(wait_for([b] { return text_of(b)->text() == QStringLiteral("150"); }))
            << text_of(b)->text().toStdString();
        settle();
        EXPECT_EQ(boxes(), 0) << log();
        x.tap(XK_Return);
        EXPECT_TRUE(wait_for([b] { return static_cast<QSpinBox*>(b)->value() == 150; }));
        settle();
        EXPECT_EQ(boxes(), 0) << log();
    }
}

// "1401" typed into b and "1.500" into the first combination's strut force, not ended: a key that
// the field does not take and that acts nowhere, in the cell as in the field (Ctrl+F, Ctrl+B,
// Ctrl+W, Ctrl+H, F2), brings nothing and leaves the text being typed; a command's key (Ctrl+S)
// waits with the one message.
TEST_F(GateXTest, AKeyThatActsNowhereLeavesATypedTextAlone)
{
    for (const char* what : {"b", "cell"}) {
        SCOPED_TRACE(what);
        QDialog* options = nullptr;
        QAbstractSpinBox* f = open_field(what, &options);
        // Saved as the window saves it, the cell opened again (a save ends its edit).
        w<QAction>("actionDaten_sichern")->trigger();
        const std::string saved_before = saved();
        if (std::string(what) == "cell") f = open_cell();
        ASSERT_NE(f, nullptr);
        const QPointer<QAbstractSpinBox> kept(f);
        const char* typed = std::string(what) == "b" ? "1401" : "1.500";
        type_over_x(f, typed);
        Kov_Script_Reset();
        keys.presses.clear();
        for (unsigned long k : {XK_f, XK_b, XK_w, XK_h}) x.chord({XK_Control_L}, k);
        x.tap(XK_F2);
        EXPECT_TRUE(wait_for([this] { return keys.presses.size() >= 5; })) << keys.presses.size() << " keys seen";
        settle();
        EXPECT_EQ(boxes(), 0) << log();
        ASSERT_FALSE(kept.isNull()) << "the cell's editor was closed";
        EXPECT_TRUE(f->hasFocus());
        EXPECT_EQ(text_of(f)->text(), QString::fromUtf8(typed));
        x.chord({XK_Control_L}, XK_s);
        EXPECT_TRUE(wait_for([this] { return boxes() == 1; })) << log();
        settle();
        EXPECT_EQ(boxes(), 1) << log();
        EXPECT_EQ(saved(), saved_before);
    }
}

// In every text field found by walking the window, through the keyboard: End, " abc", Ctrl+Z
// takes it back, Ctrl+Y brings it again, "y" and Shift+Y are typed as characters; Tab and Ctrl+S
// save the text with " abcyY". (Before, Ctrl+Y redid only in the number fields, and the save lost
// " abc".)
TEST_F(GateXTest, CtrlYRedoesInEveryTextField)
{
    const std::vector<TextField> fields = text_fields();
    EXPECT_GE(fields.size(), 2u);
    for (const TextField& field : fields) {
        SCOPED_TRACE(field.name);
        open();
        activate(win.get());
        QLineEdit* e = field.open();
        ASSERT_NE(e, nullptr);
        const QPointer<QLineEdit> kept(e);
        ASSERT_TRUE(wait_for([e] { return e->hasFocus(); }));
        const QString before = e->text();
        x.tap(XK_End);
        x.type(" abc");
        ASSERT_TRUE(wait_for([&] { return kept && e->text() == before + QStringLiteral(" abc"); }))
            << e->text().toStdString();
        x.chord({XK_Control_L}, XK_z);
        ASSERT_TRUE(wait_for([&] { return kept && e->text() != before + QStringLiteral(" abc"); }));
        x.chord({XK_Control_L}, XK_y);
        EXPECT_TRUE(wait_for([&] { return kept && e->text() == before + QStringLiteral(" abc"); }))
            << e->text().toStdString();
        x.type("yY");
        EXPECT_TRUE(wait_for([&] { return kept && e->text() == before + QStringLiteral(" abcyY"); }))
            << e->text().toStdString();
        x.tap(XK_Tab);
        settle();
        save_x();
        EXPECT_NE(saved().find(Kov_Utf8_To_Cp(KOV_CP1252, (before + QStringLiteral(" abcyY")).toStdString())),
                  std::string::npos)
            << saved();
        EXPECT_EQ(boxes(), 0) << log();
    }
}

// "12,5" typed into b, ended by Return or not, and the program's own help window or list viewer
// open beside the window: a click into it judges nothing, and it keeps the activation. Back in the
// window, a click elsewhere brings the one message.
TEST_F(GateXTest, TheProgramsOwnWindowsAreFreeAsAnotherProgramsAre)
{
    const std::string help = dir.file("hilfe.htm");
    kovtest::write_file(help, "<html><head><title>Hilfe</title></head><body><p>Hilfe zum Versatz.</p></body></html>");
    w<QAction>("actionDruckvorschau")->trigger();
    const std::string list = dir.file("VERSATZ_01.oli");
    struct stat st {};
    ASSERT_EQ(::stat(list.c_str(), &st), 0) << log();
    const std::function<QWidget*()> openers[] = {[&help] { return Kov_Open_Help_Window(help, "haupt"); },
                                                 [&list] { return Oli_Open_Viewer(list); }};
    for (int which = 0; which < 2; ++which)
        for (const bool entered : {true, false}) {
            SCOPED_TRACE(std::string(which == 0 ? "help" : "list viewer") + (entered ? ", entered" : ", typed"));
            const QPointer<QWidget> own = openers[which]();
            ASSERT_FALSE(own.isNull());
            // Closed whatever comes: the next test finds no window of the program but the main one.
            const std::shared_ptr<void> closed(nullptr, [&own](void*) {
                if (own) own->close();
                wait_for([&own] { return own.isNull(); });
            });
            // Beside the window, below its left corner, where neither its title bar nor b lies.
            own->setGeometry(QRect(8, 768 - 140, 240, 100));
            ASSERT_TRUE(wait_for([&] { return own->isVisible() && shown_at(own, QPoint(128, 768 - 90)); }));
            activate(win.get());
            w<QTabWidget>("tabWidget")->setCurrentIndex(0);
            auto* b = w<QAbstractSpinBox>("ed_Balken_b");
            Kov_Script_Reset();
            ASSERT_NO_FATAL_FAILURE(refuse_in(b, entered));
            Kov_Script_Reset();
            own->raise();
            const QPoint into = own->mapToGlobal(own->rect().center());
            ASSERT_TRUE(wait_for([&] { return shown_at(own, into); })) << "the window is not shown over the other";
            x.click(into.x(), into.y());
            ASSERT_TRUE(wait_for([&] { return kovtest::X_Active_Window(x.x()) == Window(own->winId()); }));
            settle();
            settle();
            EXPECT_EQ(boxes(), 0) << log();
            EXPECT_EQ(kovtest::X_Active_Window(x.x()), Window(own->winId()));
            EXPECT_EQ(QApplication::activeWindow(), own.data());
            EXPECT_EQ(text_of(b)->text(), QStringLiteral("12,5"));
            // Back in the window: a click elsewhere meets the refusal.
            activate(win.get());
            click(w<QWidget>("le_lagesicherung"));
            EXPECT_TRUE(wait_for([this] { return boxes() == 1; })) << log();
            EXPECT_EQ(text_of(b)->text(), QStringLiteral("12,5"));
            x.tap(XK_Escape);
            ASSERT_TRUE(wait_for([b] { return text_of(b)->text() == QStringLiteral("140"); }));
        }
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
        ASSERT_NO_FATAL_FAILURE(refuse_in(b, entered));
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

// The window's text fields typed into on a German keyboard, whose dead keys compose.
class TypedXTest : public GateXTest {
protected:
    void SetUp() override
    {
        GateXTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (unsigned long sym : {XK_dead_acute, XK_dead_grave})
            ASSERT_TRUE(x.has_key(sym)) << "no key for keysym " << std::hex << sym << " on the display's keyboard";
    }
};

// In every text field found by walking the window: End, then " Café Liège" with the dead keys of
// a German keyboard (´ then e; Shift+´ for ` then e), the keys sent at once while the program is
// busy (it reads them only after the last) and sent slowly; Tab, Ctrl+S. The field and the saved
// file hold the letters in the order typed, é and è as the position file's bytes 0xE9 and 0xE8.
// (Before, a burst put the composed letters ahead of the keys read before them: "...éè Caf Lige".)
TEST_F(TypedXTest, ComposedLettersStayInTheOrderTypedInEveryTextField)
{
    const std::vector<std::function<void(kovtest::XInput&)>> keys = {
        [](kovtest::XInput& x) { x.type(" Caf"); }, [](kovtest::XInput& x) { x.tap(XK_dead_acute); },
        [](kovtest::XInput& x) { x.type("e Li"); }, [](kovtest::XInput& x) { x.chord({XK_Shift_L}, XK_dead_grave); },
        [](kovtest::XInput& x) { x.type("ege"); },
    };
    const QString composed = QString::fromUtf8(" Caf\xC3\xA9 Li\xC3\xA8ge");
    const std::vector<TextField> fields = text_fields();
    EXPECT_GE(fields.size(), 2u);
    for (const TextField& field : fields)
        for (const bool at_once : {true, false}) {
            SCOPED_TRACE(field.name + (at_once ? ", the keys at once" : ", slowly"));
            open();
            activate(win.get());
            QLineEdit* e = field.open();
            ASSERT_NE(e, nullptr);
            const QPointer<QLineEdit> kept(e);
            ASSERT_TRUE(wait_for([e] { return e->hasFocus(); }));
            const QString before = e->text();
            x.tap(XK_End);
            if (!at_once) settle();
            for (const auto& k : keys) {
                k(x);
                if (!at_once) settle();
            }
            EXPECT_TRUE(wait_for([&] { return kept && e->text() == before + composed; }))
                << (kept ? e->text().toStdString() : std::string("the field is gone"));
            x.tap(XK_Tab);
            settle();
            save_x();
            // The text before as the position file holds it (the system's code page), then what
            // was typed, byte for byte: é and è are bytes 0xE9 and 0xE8 there.
            const std::string typed = " Caf\xE9"
                                      " Li\xE8"
                                      "ge";
            const std::string stored = Kov_Utf8_To_Cp(KOV_CP1252, before.toStdString()) + typed;
            EXPECT_NE(saved().find(stored), std::string::npos) << saved();
            EXPECT_EQ(boxes(), 0) << log();
        }
}

// The tests above on a virtual display of their own, 1366 x 768 as a laptop's, with a window
// manager: the window's keys and clicks come from the X server.
TEST(GateOnADisplay, KeysAndClicksThroughTheXServer)
{
    wintest::Run_On_A_Laptop_Display("GateXTest.*", "KOV_TEST_GATE_X=1", 600000, "[  PASSED  ] 11 tests");
}

// The same under a German keyboard layout, where the decimal comma and the dead keys are and
// Y and Z have changed places: every key is sent as that layout has it.
TEST(GateOnADisplay, KeysAndClicksThroughTheXServerUnderAGermanLayout)
{
    wintest::Run_On_A_Laptop_Display("GateXTest.*", "KOV_TEST_GATE_X=1", 600000, "[  PASSED  ] 11 tests", "de");
}

// The window's text fields on a virtual display of their own under a German keyboard layout, whose
// dead keys compose as the desktop's table says.
TEST(TypedTextOnADisplay, ComposedLettersInTheOrderTypedUnderAGermanLayout)
{
    wintest::Run_On_A_Laptop_Display("TypedXTest.*", "KOV_TEST_GATE_X=1", 600000, "[  PASSED  ] 1 test", "de");
}

} // namespace
