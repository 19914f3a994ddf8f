// Every number the window program shows of a stored position, found by walking its windows: a
// position whose every stored number is a far one (the ends of the double's range, digits beyond
// a column's, a sign on nothing but a thousandth), opened in the main window with its pages, its
// options dialog, the load table's cells as painted, in their editors and in their tooltips,
// before and after a calculation; each text held against the value stored under it by the one
// rule of shown numbers.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/delegates.h"
#include "app/gui/zorvspinbox.h"
#include "app/nelu52data.h"
#include "app/tests/app_fixture.h"
#include "pendingevents.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "platform/kovscript.h"
#include "window_fixture.h"

namespace {

// The far values every stored number of the position is taken from.
const double FAR[] = {DBL_MAX,
                      -DBL_MAX,
                      std::nextafter(DBL_MAX, 0.0),
                      1.6e308,
                      1.5e308,
                      12345678901234567.0,
                      -0.001,
                      -1e-9,
                      -0.0,
                      5e-324,
                      2.675,
                      0.6555,
                      1.30000000000001,
                      0.999999999999999,
                      99999.5,
                      9999.995};
const int FAR_COUNT = int(sizeof FAR / sizeof FAR[0]);

// The decimals of the load table the position asks for: the one rounding of a shown number the
// user chose, which a cell may show without a mark.
const int TABLE_DECIMALS = 2;

std::string file_number(double v)
{
    char text[64];
    Kov_Format_Round_Trip(v, 'g', 1, text, sizeof text);
    return text;
}

// The example position with every number of its dimensions, its graphic size and its load
// combinations (one for each far value, in each force and as a "frei" k_mod) taken from FAR.
std::string far_position()
{
    auto far = [](int i) { return file_number(FAR[i % FAR_COUNT]); };
    std::string in = "3\n0 5 1 0\n";
    for (int i = 0; i < 7; ++i) in += far(i) + (i < 6 ? " " : "\n");
    in += std::to_string(FAR_COUNT + 1) + "\n";
    for (int i = 0; i < FAR_COUNT; ++i) {
        const std::string v = far(i);
        in += "LK " + std::to_string(i + 1) + "\n";
        for (int k = 0; k < 7; ++k) in += v + " ";
        in += "8 " + v + "\n";
    }
    // A combination whose k_mod comes from its class.
    in += "LK " + std::to_string(FAR_COUNT + 1) + "\n18.5 0 1.2 6.5 0 6.5 1.2 0 0.6\n";
    in += far(10) + " " + far(11) + " 1\n1 1\n1 1 1 0\n1\n1 1 1 1\n";
    in += std::to_string(TABLE_DECIMALS) + " 0 0\nBolzen M12, beidseitig Unterlegscheiben\n1 1 12 0\n0 5 1 1\n";
    return in;
}

// How many shown texts the walk held against their stored values.
int held_texts = 0;

// The marks of a shown number that shows less than its value: "≈" before a text rounded by the
// rule, "…" after the value's own digits cut off.
const QChar ROUNDED(0x2248);
const QChar CUT(0x2026);

// How a view may show a stored value.
enum class Shown {
    Exactly,    // as stored: the text reads back as the stored value (an input field, an editor)
    TableCell,  // as a table's cell: also rounded to the table's decimals, or marked where cut
    WholeOrNone // a tooltip: the whole value, or nothing
};

// The text held against the stored value by the one rule of shown numbers: a number (never one
// beyond the double's range), with the value's sign, true to its last shown place (the rule's
// rounding of the value there; the value's own digits before "…"), and where it reads as another
// number than the value it says so itself, with its mark, unless it is a cell at the table's
// decimals.
::testing::AssertionResult Held(const QString& shown, double stored, Shown how)
{
    ++held_texts;
    const std::string was = shown.toStdString();
    QString t = shown.trimmed();
    if (how == Shown::WholeOrNone && t.isEmpty()) return ::testing::AssertionSuccess();
    const bool rounded = t.startsWith(ROUNDED);
    if (rounded) t.remove(0, 1);
    const bool cut = t.contains(CUT);
    t.remove(CUT);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::string s = t.toStdString();
    double read = 0.0;
    if (Kov_Read_Stored_Number(s.c_str(), &read) != KOV_NUMBER_OK)
        return ::testing::AssertionFailure()
               << "\"" << was << "\" reads as no number a double holds, for " << file_number(stored);
    const bool minus = !s.empty() && s[0] == '-';
    // A zero is shown with its sign or, as the rule writes one, without.
    if (minus != (stored < 0.0) && !(read == 0.0 && stored == 0.0))
        return ::testing::AssertionFailure() << "\"" << was << "\" has not the sign of " << file_number(stored);
    const size_t e = s.find_first_of("eE");
    const std::string mantissa = s.substr(0, e);
    const size_t point = mantissa.find('.');
    const int places = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(s.substr(e + 1));
    if (cut) {
        const long double unit = std::pow(10.0L, exponent - places);
        const long double below = std::fabs((long double)stored) - std::fabs((long double)read);
        if (below < 0 || below >= unit)
            return ::testing::AssertionFailure() << "\"" << was << "\" are not the digits of " << file_number(stored);
        return ::testing::AssertionSuccess();
    }
    if (read == stored) {
        if (rounded) return ::testing::AssertionFailure() << "\"" << was << "\" is marked but whole";
        return ::testing::AssertionSuccess();
    }
    char rule[400];
    if (e == std::string::npos)
        Kov_Format_Fixed(stored, places, rule, sizeof rule);
    else
        Kov_Snprintf(rule, sizeof rule, "%.*e", places, stored);
    double want = 0.0;
    if (Kov_Read_Stored_Number(rule, &want) != KOV_NUMBER_OK || want != read)
        return ::testing::AssertionFailure()
               << "\"" << was << "\" is not " << file_number(stored) << " at its last place (" << rule << ")";
    if (how == Shown::TableCell && (rounded || (e == std::string::npos && places == TABLE_DECIMALS)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << was << "\" shows less than " << file_number(stored)
                                         << (how == Shown::TableCell ? " without saying so" : "");
}

// Notes the text of every item view's cell as the view paints it.
class PaintedTexts : public QProxyStyle {
public:
    std::map<std::pair<int, int>, QString> texts;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ItemViewItem)
            if (auto* o = qstyleoption_cast<const QStyleOptionViewItem*>(option))
                const_cast<PaintedTexts*>(this)->texts[{o->index.row(), o->index.column()}] = o->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// A cell's stored number: the data of a cell that holds a double.
bool stored_number(const QModelIndex& i, double* v)
{
    const QVariant d = i.data(Qt::EditRole);
    if (d.userType() != QMetaType::Double) return false;
    *v = d.toDouble();
    return true;
}

// The tooltip a view gives for a cell, as the pointer resting on it asks.
QString tooltip_of(QAbstractItemView* view, const QModelIndex& i)
{
    // A tip that stands is hidden with a delay and keeps its text meanwhile: one of the test's
    // own stands before, and a cell that gives none leaves it.
    const QPoint at = view->visualRect(i).center();
    const QString none = QStringLiteral("(kein Tooltip)");
    QToolTip::showText(view->viewport()->mapToGlobal(at), none, view);
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    const QString tip = QToolTip::text();
    QToolTip::hideText();
    return tip == none ? QString() : tip;
}

// Every cell of the view that holds a number: as painted, its tooltip, and its editor (opened
// as F2 opens it, left with Escape).
void walk_view(QAbstractItemView* view, PaintedTexts* painted, const QString& where, QStringList* wrong)
{
    QAbstractItemModel* model = view->model();
    if (!model) return;
    if (view->style() != painted) view->setStyle(painted);
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex i = model->index(r, c);
            double v = 0.0;
            if (!stored_number(i, &v)) continue;
            const QString cell = QStringLiteral("%1, Zeile %2, Spalte %3").arg(where).arg(r + 1).arg(c);
            view->scrollTo(i);
            painted->texts.clear();
            view->viewport()->grab();
            const auto p = painted->texts.find({r, c});
            if (p == painted->texts.end()) {
                *wrong << cell + QStringLiteral(": nicht gemalt");
                continue;
            }
            const ::testing::AssertionResult as_painted = Held(p->second, v, Shown::TableCell);
            if (!as_painted) *wrong << cell + QStringLiteral(" gemalt: ") + as_painted.message();
            const ::testing::AssertionResult tip = Held(tooltip_of(view, i), v, Shown::WholeOrNone);
            if (!tip) *wrong << cell + QStringLiteral(" Tooltip: ") + tip.message();
            if (!(model->flags(i) & Qt::ItemIsEditable)) continue;
            view->setCurrentIndex(i);
            view->edit(i);
            QApplication::processEvents();
            QAbstractSpinBox* editor = nullptr;
            for (QAbstractSpinBox* b : view->viewport()->findChildren<QAbstractSpinBox*>())
                if (b->isVisible()) editor = b;
            if (!editor) continue;
            const ::testing::AssertionResult edited = Held(editor->text(), v, Shown::Exactly);
            if (!edited) *wrong << cell + QStringLiteral(" Editor: ") + edited.message();
            QTest::keyClick(editor, Qt::Key_Escape);
            QApplication::processEvents();
            double after = 0.0;
            if (!stored_number(i, &after) || std::memcmp(&after, &v, sizeof v) != 0)
                *wrong << cell + QStringLiteral(": Editor ohne Eingabe änderte den Wert");
        }
}

// Every number the window shows, found by walking its widgets: each input field's text against
// the value it computes with, each item view's cells; each page of a tab widget shown in turn.
void walk(QWidget* top, PaintedTexts* painted, const QString& where, QStringList* wrong)
{
    for (QTabWidget* tabs : top->findChildren<QTabWidget*>()) {
        const int was = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            for (QAbstractItemView* view : tabs->widget(page)->findChildren<QAbstractItemView*>())
                if (view->isVisible() && !qobject_cast<QHeaderView*>(view))
                    walk_view(view, painted,
                              where + QStringLiteral(" ") + tabs->tabText(page).remove('&') + QLatin1Char(' ') +
                                  view->objectName(),
                              wrong);
        }
        tabs->setCurrentIndex(was);
    }
    for (QAbstractSpinBox* box : top->findChildren<QAbstractSpinBox*>()) {
        if (box->parentWidget() && qobject_cast<QAbstractItemView*>(box->parentWidget()->parentWidget())) continue;
        double v = 0.0;
        if (auto* z = qobject_cast<ZORVSpinBox*>(box))
            v = z->number();
        else if (auto* n = qobject_cast<WholeSpinBox*>(box))
            v = n->number();
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(box))
            v = d->value();
        else if (auto* s = qobject_cast<QSpinBox*>(box))
            v = s->value();
        else
            continue;
        const ::testing::AssertionResult held = Held(box->text(), v, Shown::Exactly);
        if (!held) *wrong << where + QLatin1Char(' ') + box->objectName() + QStringLiteral(": ") + held.message();
    }
}

class ShownNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_App();
        ASSERT_TRUE(wintest::Put_Position(dir, far_position()));
        win = wintest::Open_Position_Window();
        win->show();
        QApplication::setActiveWindow(win.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        win.reset();
        QApplication::processEvents();
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }

    apptest::Workdir dir;
    wintest::TestFont font;
    // The style that notes the painted cells, set on each item view the walk meets; it outlives
    // the window.
    PaintedTexts painted;
    std::unique_ptr<QMainWindow> win;
};

} // namespace

// The walk finds every view of a stored number: the form's fields and pages, the load table's
// cells as painted, in their editors and tooltips, the options dialog's fields, before and after
// a calculation (F9). Each shows its stored value by the one rule: a far value is never shown
// as a number beyond the double's range, nor without its sign, nor as another number without a
// mark in the cell itself; an editor and a field show the value as stored.
TEST_F(ShownNumbersTest, EveryViewOfAFarStoredNumberShowsItByTheOneRule)
{
    // The position holds what the table gives (each far value, as a load and as a k_mod).
    ASSERT_EQ(nelu52_data.lasten.size(), FAR_COUNT + 1);
    for (int i = 0; i < FAR_COUNT; ++i) {
        EXPECT_EQ(nelu52_data.lasten[i].nd_schwelle, FAR[i]);
        EXPECT_EQ(nelu52_data.lasten[i].kmod, FAR[i]);
    }
    QStringList wrong;
    held_texts = 0;
    walk(win.get(), &painted, QStringLiteral("Hauptfenster"), &wrong);

    // The window's dialogs, each opened by its command: the options and the annex's choice.
    for (const char* command : {"actionEinstellungen", "actionNationalerAnhang"}) {
        SCOPED_TRACE(command);
        QAction* open = win->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_NE(open, nullptr);
        open->trigger();
        QApplication::processEvents();
        int dialogs = 0;
        for (QDialog* d : win->findChildren<QDialog*>())
            if (d->isVisible()) {
                ++dialogs;
                walk(d, &painted, d->windowTitle(), &wrong);
                d->reject();
                QApplication::processEvents();
            }
        EXPECT_EQ(dialogs, 1);
    }

    QAction* calculate = win->findChild<QAction*>(QStringLiteral("actionCalculation"));
    ASSERT_NE(calculate, nullptr);
    calculate->trigger();
    QApplication::processEvents();
    walk(win.get(), &painted, QStringLiteral("Hauptfenster nach F9"), &wrong);
    // Each number cell of the table three times (painted, tooltip, editor), before and after F9.
    EXPECT_GE(held_texts, 2 * 3 * 5 * (FAR_COUNT + 1));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The example position with a strut force of 1e100 kN in its first combination: the step
// joint's utilisation is some 1e100 times its limit, a percentage of 25 characters.
std::string example_with_a_far_load()
{
    std::string input = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    input.replace(input.find("18.5 0 1.2 6.5"), 4, "1e+100");
    return input;
}

void settle()
{
    for (int i = 0; i < 4; ++i) {
        wintest::Run_Pending_Events();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

} // namespace

// A calculation (F9) whose percentages are long ("5,0177551335494834e+100 %") leaves the window
// and the form as wide as before it: the results column shows of a percentage what fits, cut
// with "…", and the whole text in its tooltip, as the state line does.
TEST(ResultsColumnTest, ALongPercentageKeepsTheFormsWidthAfterTheCalculation)
{
    wintest::Ensure_App();
    wintest::TestFont font;
    apptest::Workdir dir;
    ASSERT_TRUE(wintest::Put_Position(dir, example_with_a_far_load()));
    std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
    win->show();
    QApplication::processEvents();
    const QRect room(0, 0, 1366 - 8, 768 - 44);
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "fit_window", Q_ARG(QRect, room)));
    settle();
    auto* form = win->findChild<QScrollArea*>(QStringLiteral("sa_form"));
    ASSERT_NE(form, nullptr);
    const int width = win->width();
    const int form_range = form->horizontalScrollBar()->maximum();
    const int form_width = form->widget()->width();

    QAction* calculate = win->findChild<QAction*>(QStringLiteral("actionCalculation"));
    ASSERT_NE(calculate, nullptr);
    calculate->trigger();
    settle();
    QLabel* longest = nullptr;
    for (QLabel* l : win->findChildren<QLabel*>())
        if (l->text().endsWith(QStringLiteral(" %")) && (!longest || l->text().size() > longest->text().size()))
            longest = l;
    ASSERT_NE(longest, nullptr);
    const QString whole = longest->text();
    ASSERT_TRUE(whole.contains(QStringLiteral("e+1"))) << whole.toStdString();
    EXPECT_EQ(win->width(), width);
    EXPECT_EQ(form->horizontalScrollBar()->maximum(), form_range);
    EXPECT_EQ(form->widget()->width(), form_width);
    // What the label cannot show is in its tooltip, whole.
    if (longest->fontMetrics().horizontalAdvance(whole) > longest->contentsRect().width()) {
        const QPoint at = longest->rect().center();
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, longest->mapToGlobal(at));
        QApplication::sendEvent(longest, &help);
        EXPECT_TRUE(QToolTip::text().startsWith(whole)) << QToolTip::text().toStdString();
        QToolTip::hideText();
    }
    win.reset();
    QApplication::processEvents();
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}

// A stored load too wide for its cell, painted at every width of its column in a German window:
// with a decimal comma, without the zeros a rounding leaves at the mantissa's end, with the digits
// that fit (the whole text where it fits), each true to the value by the rule; the end of the
// double's range never rounded beyond it.
TEST(NarrowCellTest, TheCellPaintsTheDigitsThatFit)
{
    wintest::Ensure_App();
    wintest::TestFont font;
    const struct {
        double stored;
        const char* seen; // painted at some width
    } cases[] = {
        {12345678901234567.0, "\u22481,23e+16"}, {DBL_MAX, "1,79\u2026e+308"},
        {-DBL_MAX, "-1,7\u2026e+308"},           {9999.995, "\u22481e+04"},
        {1.00000001e100, "\u22481e+100"},        {99999.5, "\u22481e+05"},
    };
    QRegularExpression zeros(QStringLiteral(",[0-9]*0\u2026?e"));
    for (const auto& c : cases) {
        SCOPED_TRACE(file_number(c.stored));
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), c.stored, Qt::EditRole);
        QTableView view;
        view.setLocale(QLocale(QLocale::German, QLocale::Germany));
        SpinBoxDelegate delegate(&view, 2, -9999.0, 9999.0, 1.0);
        view.setModel(&model);
        view.setItemDelegateForColumn(0, &delegate);
        PaintedTexts painted;
        view.setStyle(&painted);
        view.resize(600, 200);
        view.show();
        QApplication::processEvents();
        const QString whole = delegate.displayText(c.stored, QLocale());
        const QFontMetrics metrics(view.font());
        bool seen = false;
        for (int width = 20; width <= 300; width += 2) {
            view.setColumnWidth(0, width);
            painted.texts.clear();
            view.viewport()->grab();
            const QString text = painted.texts[{0, 0}];
            SCOPED_TRACE(width);
            seen = seen || text == QString::fromUtf8(c.seen);
            EXPECT_FALSE(text.contains(QLatin1Char('.'))) << text.toStdString();
            EXPECT_FALSE(text.contains(zeros)) << text.toStdString();
            EXPECT_TRUE(Held(text, c.stored, Shown::TableCell));
            // Within the column, unless not even one digit fits; the whole text where it fits.
            if (metrics.horizontalAdvance(whole) + 12 <= width) {
                EXPECT_EQ(text, whole);
            }
            if (text.count(QRegularExpression(QStringLiteral("[0-9]"))) > 4) {
                EXPECT_LE(metrics.horizontalAdvance(text), width) << text.toStdString();
            }
        }
        EXPECT_TRUE(seen) << c.seen;
        view.setStyle(nullptr);
    }
}
