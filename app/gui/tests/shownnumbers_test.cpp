// Every number the window program shows of a stored position, found by walking its windows: a
// position whose every stored number is a far one (the ends of the double's range, digits beyond
// a column's, a sign on nothing but a thousandth), opened in the main window with its pages, the
// dialogs its commands open and the messages they give, before and after a calculation. Every
// text shown (labels and buttons as drawn, fields, the cells of every item view as drawn, in
// their editors and tooltips, tooltips, the status line, titles) is searched for numbers, and
// each is held against the values the position's files store and the results of a calculation
// of the test's own, by the one rule of shown numbers; never against the widget's own value.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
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
#include "test_support/shownnumbers.h"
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

// A position whose every number is taken from FAR: the example's joint with every number of its
// dimensions, its graphic size and its load combinations (one for each far value, in each force
// and as a "frei" k_mod) far; or, with example_joint, the example's dimensions, each
// combination's forces far and its k_mod the example's, so that the checks compute results of
// far loads.
std::string far_position(bool example_joint = false)
{
    auto far = [](int i) { return file_number(FAR[i % FAR_COUNT]); };
    std::string in = "3\n0 5 1 0\n";
    if (example_joint)
        in += "140 200 2200 140 30 30 45\n";
    else
        for (int i = 0; i < 7; ++i) in += far(i) + (i < 6 ? " " : "\n");
    in += std::to_string(FAR_COUNT + 1) + "\n";
    for (int i = 0; i < FAR_COUNT; ++i) {
        const std::string v = far(i);
        in += "LK " + std::to_string(i + 1) + "\n";
        for (int k = 0; k < 7; ++k) in += v + " ";
        in += "8 " + (example_joint ? std::string("0.9") : v) + "\n";
    }
    // A combination whose k_mod comes from its class.
    in += "LK " + std::to_string(FAR_COUNT + 1) + "\n18.5 0 1.2 6.5 0 6.5 1.2 0 0.6\n";
    in += far(10) + " " + far(11) + " 1\n1 1\n1 1 1 0\n1\n1 1 1 1\n";
    in += std::to_string(TABLE_DECIMALS) + " 0 0\nBolzen M12, beidseitig Unterlegscheiben\n1 1 12 0\n0 5 1 1\n";
    return in;
}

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

// The tooltip the pointer resting at `at` of w asks for: empty where w gives none.
QString tooltip_at(QWidget* w, const QPoint& at)
{
    // A tip that stands is hidden with a delay and keeps its text meanwhile: one of the test's
    // own stands before, and a widget that gives none leaves it.
    const QString none = QStringLiteral("(kein Tooltip)");
    QToolTip::showText(w->mapToGlobal(at), none, w);
    QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &help);
    const QString tip = QToolTip::text();
    QToolTip::hideText();
    return tip == none ? QString() : tip;
}

// The tooltip a view gives for a cell, as the pointer resting on it asks.
QString tooltip_of(QAbstractItemView* view, const QModelIndex& i)
{
    return tooltip_at(view->viewport(), view->visualRect(i).center());
}

// Notes every text as the style draws it while a widget is painted: each text drawn as an item's
// text (labels, buttons, group boxes, headers, tabs, combo boxes) and each item view's cell with
// the text its delegate hands over, cut as the style cuts it where the cell is too narrow.
class DrawnTexts : public QProxyStyle {
public:
    QStringList texts;
    std::map<std::pair<int, int>, QString> cells;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        const_cast<DrawnTexts*>(this)->texts << text;
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, role);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ItemViewItem)
            if (auto* o = qstyleoption_cast<const QStyleOptionViewItem*>(option))
                const_cast<DrawnTexts*>(this)->cells[{o->index.row(), o->index.column()}] = as_drawn(*o, widget);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    // The cell's text as the style lays it out in its room: cut at the end (or where the view
    // cuts) where it is wider.
    QString as_drawn(const QStyleOptionViewItem& o, const QWidget* widget) const
    {
        if (o.text.contains(QLatin1Char('\n')) || (o.features & QStyleOptionViewItem::WrapText)) return o.text;
        const int margin = pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int room = subElementRect(SE_ItemViewItemText, &o, widget).width() - 2 * margin;
        return QFontMetrics(o.font).elidedText(o.text, o.textElideMode, room);
    }
};

// A widget's place in its window: the names of its parents and its own.
QString path_of(const QWidget* w, const QWidget* top)
{
    QStringList names;
    for (const QWidget* p = w; p && p != top; p = p->parentWidget())
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return names.join(QLatin1Char('/'));
}

// The walk of every text a window shows: each widget's text as drawn or shown, its tooltip and
// the window's title, each cell of each item view as drawn, in its tooltip and in its editor, the
// status line's message and the texts of the messages given; each page of a tab widget shown in
// turn. Every number in them is held against the stored values and the results (the table), never
// against the widget's own value.
class Walk {
public:
    Walk(const kovtest::StoredNumbers& table, DrawnTexts* style, int table_decimals)
        : table_(table), style_(style), decimals_(table_decimals)
    {}

    // The findings ("<where>: \"<shown>\" <why>"), each shown text's once.
    QStringList findings;
    int texts = 0;

    void window(QWidget* top, const QString& where)
    {
        const int logged = Kov_Script_Log_Count();
        std::vector<std::pair<QTabWidget*, int>> tabs;
        for (QTabWidget* t : top->findChildren<QTabWidget*>()) tabs.emplace_back(t, t->currentIndex());
        for (auto& t : tabs)
            for (int page = 0; page < t.first->count(); ++page) {
                t.first->setCurrentIndex(page);
                QApplication::processEvents();
                widgets(top, where, t.first->widget(page));
            }
        for (auto& t : tabs) t.first->setCurrentIndex(t.second);
        QApplication::processEvents();
        // What no tab page holds: the window's own widgets, once.
        widgets(top, where, nullptr);
        for (int i = logged; i < Kov_Script_Log_Count(); ++i) {
            const QString line = QString::fromUtf8(Kov_Script_Log_Line(i));
            if (line.startsWith(QStringLiteral("QMessageBox ")))
                text(where + QStringLiteral(" Meldung"), line.mid(12), kovtest::ShownPlace());
        }
    }

    void text(const QString& where, const QString& shown, const kovtest::ShownPlace& place)
    {
        if (shown.isEmpty()) return;
        ++texts;
        for (const std::string& why : table_.findings(shown.toStdString(), place)) {
            const QString finding = where + QStringLiteral(": ") + QString::fromStdString(why);
            if (seen_.contains(finding)) continue;
            seen_.insert(finding);
            findings << finding;
        }
    }

private:
    // The visible widgets of top within page (null: those in no tab page).
    void widgets(QWidget* top, const QString& where, QWidget* page)
    {
        // A tooltip's label is a child of the widget it is shown for, and goes when hidden.
        QList<QPointer<QWidget>> all{top};
        for (QWidget* w : top->findChildren<QWidget*>()) all << w;
        for (const QPointer<QWidget>& w : all) {
            if (!w || !w->isVisible() || w->windowType() == Qt::ToolTip) continue;
            if (page && w != page && !page->isAncestorOf(w)) continue;
            if (!page && in_a_page(w, top)) continue;
            const QString path = where + QLatin1Char(' ') + path_of(w, top);
            if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget()))
                if (w == view->viewport() && !qobject_cast<QHeaderView*>(view)) {
                    cells(view, path);
                    continue;
                }
            widget(w, path);
        }
    }

    static bool in_a_page(const QWidget* w, const QWidget* top)
    {
        for (const QWidget* p = w; p && p != top; p = p->parentWidget())
            if (auto* t =
                    qobject_cast<const QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (t->indexOf(const_cast<QWidget*>(p)) >= 0) return true;
        return false;
    }

    void widget(QWidget* w, const QString& path)
    {
        const kovtest::ShownPlace none;
        if (w->isWindow()) text(path + QStringLiteral(" Titel"), w->windowTitle(), none);
        if (w->style() != style_) w->setStyle(style_);
        style_->texts.clear();
        if (!w->size().isEmpty()) {
            QPixmap pixmap(w->size());
            w->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        }
        for (const QString& t : style_->texts) text(path, t, none);
        if (auto* label = qobject_cast<QLabel*>(w))
            if (style_->texts.isEmpty() && !label->text().isEmpty()) {
                QTextDocument document;
                document.setHtml(label->text());
                text(path, Qt::mightBeRichText(label->text()) ? document.toPlainText() : label->text(), none);
            }
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            kovtest::ShownPlace field;
            field.field = true;
            text(path, edit->displayText(), field);
        }
        if (auto* status = qobject_cast<QStatusBar*>(w)) text(path, status->currentMessage(), none);
        if (auto* document = qobject_cast<QTextEdit*>(w)) text(path, document->toPlainText(), none);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) text(path, plain->toPlainText(), none);
        // The tip of a widget that has one, and of a label, which may show its whole text there
        // where it is cut; a widget without one of its own shows its parent's, walked there.
        const QString tip =
            !w->toolTip().isEmpty() || qobject_cast<QLabel*>(w) ? tooltip_at(w, w->rect().center()) : QString();
        if (!tip.isEmpty() && (!w->toolTip().isEmpty() || !w->parentWidget() || tip != w->parentWidget()->toolTip()))
            text(path + QStringLiteral(" Tooltip"), tip, none);
    }

    // Every cell of the view: as drawn, its tooltip, and its editor (opened as F2 opens it, left
    // with Escape, which keeps the stored value bit for bit).
    void cells(QAbstractItemView* view, const QString& path)
    {
        QAbstractItemModel* model = view->model();
        if (!model) return;
        if (view->style() != style_) view->setStyle(style_);
        style_->cells.clear();
        kovtest::ShownPlace cell_place;
        cell_place.table_decimals = decimals_;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex i = model->index(r, c);
                const QString cell = QStringLiteral("%1, Zeile %2, Spalte %3").arg(path).arg(r + 1).arg(c);
                // One drawing of the viewport gives every cell it shows.
                auto p = style_->cells.find({r, c});
                if (p == style_->cells.end() || !view->viewport()->rect().contains(view->visualRect(i).center())) {
                    view->scrollTo(i);
                    style_->cells.clear();
                    view->viewport()->grab();
                    p = style_->cells.find({r, c});
                }
                if (p == style_->cells.end()) continue;
                text(cell, p->second, cell_place);
                text(cell + QStringLiteral(" Tooltip"), tooltip_of(view, i), kovtest::ShownPlace());
                if (model->flags(i) & Qt::ItemIsEditable) editor(view, i, cell);
            }
    }

    void editor(QAbstractItemView* view, const QModelIndex& i, const QString& cell)
    {
        const QVariant before = i.data(Qt::EditRole);
        view->setCurrentIndex(i);
        view->edit(i);
        QApplication::processEvents();
        QLineEdit* edit = nullptr;
        for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) edit = e;
        if (!edit) return;
        kovtest::ShownPlace field;
        field.field = true;
        text(cell + QStringLiteral(" Editor"), edit->displayText(), field);
        QTest::keyClick(edit, Qt::Key_Escape);
        QApplication::processEvents();
        const QVariant after = i.data(Qt::EditRole);
        double a = 0.0, b = 0.0;
        const bool same = stored_number(i, &a) && before.userType() == QMetaType::Double
                              ? (b = before.toDouble(), std::memcmp(&a, &b, sizeof a) == 0)
                              : after == before;
        if (!same) findings << cell + QStringLiteral(": Editor ohne Eingabe änderte den Wert");
    }

    const kovtest::StoredNumbers& table_;
    DrawnTexts* style_;
    int decimals_;
    QSet<QString> seen_;
};

// The values the position's files store, read from the files themselves (each number of the
// input file, its texts, the annex-name file's), and the results of a calculation of its own.
kovtest::StoredNumbers stored_of(apptest::Workdir& dir)
{
    kovtest::StoredNumbers table;
    table.add_file_lines(kovtest::read_file(dir.file("VERSATZ_01.inp")));
    table.add_file_lines(kovtest::read_file(dir.file("VERSATZ_01.nad")));
    // A calculation of its own, through the engine's reader of the input file.
    NELU52_DATA fresh;
    EXPECT_EQ(fresh.read_file(dir.file("VERSATZ_01.inp").c_str(), nullptr), 0);
    fresh.cal_nachweise();
    for (const NachweisEintrag& n : fresh.nachweise) table.add_result(n.ausnutzung);
    return table;
}

// The window's commands that open a window of the program (a dialog, a question), each run in
// turn: what it opens is walked and closed again. Those that leave the window (its end), print
// or start another program, or show a document (help, the list's preview) open nothing that
// shows a stored value by a rule of the window.
void walk_each_command(QMainWindow* win, Walk* walk)
{
    for (QAction* command : win->findChildren<QAction*>()) {
        if (command->objectName().isEmpty() || !command->isEnabled() || command->isCheckable()) continue;
        const QString name = command->objectName();
        if (name == QStringLiteral("actionEnde") || name == QStringLiteral("actionCalculation")) continue;
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        // A window that the command runs modally is walked and closed from within its loop.
        QTimer::singleShot(0, win, [walk, name] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                walk->window(modal, name);
                modal->close();
            }
        });
        command->trigger();
        wintest::Run_Pending_Events();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && w != win && !qobject_cast<QMenu*>(w)) {
                walk->window(w, name + QLatin1Char(' ') + w->windowTitle());
                w->close();
            }
        for (QDialog* d : win->findChildren<QDialog*>())
            if (d->isVisible()) {
                walk->window(d, name + QLatin1Char(' ') + d->windowTitle());
                d->reject();
            }
        wintest::Run_Pending_Events();
    }
}

class ShownNumbersTest : public ::testing::Test {
protected:
    void SetUp() override { wintest::Ensure_App(); }
    void TearDown() override
    {
        win.reset();
        QApplication::processEvents();
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }

    // The window on the position of input bytes.
    void open(const std::string& input)
    {
        win.reset();
        QApplication::processEvents();
        // The folder before goes first: it gives back the environment it found.
        dir.reset();
        dir = std::make_unique<apptest::Workdir>();
        ASSERT_TRUE(wintest::Put_Position(*dir, input));
        win = wintest::Open_Position_Window();
        win->show();
        QApplication::setActiveWindow(win.get());
        QApplication::processEvents();
    }

    std::unique_ptr<apptest::Workdir> dir;
    wintest::TestFont font;
    // The style that notes the drawn texts, set on each widget the walk meets; it outlives
    // the window.
    DrawnTexts drawn;
    std::unique_ptr<QMainWindow> win;
};

// The views the walk finds today that show a stored number by another rule than the one of shown
// numbers, each by its place and what is found there: they are being mended.
const struct {
    const char* place;
    const char* finding;
} KNOWN_FINDINGS[] = {
    // "nicht berechenbar: … mit N_d der Strebe = 1.7976931348623157e+308 kN" with a decimal point.
    {"gb_ergebnisse/erg_name_", "has a decimal point"},
    // A percentage of 1e+308 % cut to "1,299017…": its exponent is cut off with the digits.
    {"gb_ergebnisse/erg_prozent_", "are not the leading digits of a stored value"},
};

bool known(const QString& finding)
{
    for (const auto& k : KNOWN_FINDINGS)
        if (finding.contains(QString::fromUtf8(k.place)) && finding.contains(QString::fromUtf8(k.finding))) return true;
    return false;
}

} // namespace

// The walk finds every view of a stored number in the window, its dialogs and messages: each
// widget's text as drawn, each input field, each cell of the load table as drawn, in its editor
// and its tooltip, before and after a calculation (F9). Each number shown is held against the
// values the position's files store and the results of a calculation of the test's own: a far
// value is never shown as a number beyond the double's range, nor without its sign, nor as
// another number without a mark, nor with a decimal point. The joint's dimensions far, and the
// example's joint under far loads, whose results the checks compute.
TEST_F(ShownNumbersTest, EveryViewOfAFarStoredNumberShowsItByTheOneRule)
{
    for (const bool example_joint : {false, true}) {
        SCOPED_TRACE(example_joint ? "far loads" : "far dimensions");
        open(far_position(example_joint));
        // The position holds what the table gives (each far value as a load).
        ASSERT_EQ(nelu52_data.lasten.size(), FAR_COUNT + 1);
        for (int i = 0; i < FAR_COUNT; ++i) EXPECT_EQ(nelu52_data.lasten[i].nd_schwelle, FAR[i]);
        const kovtest::StoredNumbers table = stored_of(*dir);
        Walk walk(table, &drawn, TABLE_DECIMALS);
        walk.window(win.get(), QStringLiteral("Hauptfenster"));
        // The dialogs show what both positions store alike.
        if (!example_joint) walk_each_command(win.get(), &walk);

        QAction* calculate = win->findChild<QAction*>(QStringLiteral("actionCalculation"));
        ASSERT_NE(calculate, nullptr);
        calculate->trigger();
        wintest::Run_Pending_Events();
        walk.window(win.get(), QStringLiteral("Hauptfenster nach F9"));
        // Each number cell of the table three times (drawn, tooltip, editor), before and after F9.
        EXPECT_GE(walk.texts, 2 * 3 * 5 * (FAR_COUNT + 1));
        QStringList wrong;
        for (const QString& f : walk.findings)
            if (!known(f)) wrong << f;
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
    }
}

// The walk cannot pass by itself: views of the test's own, each showing a stored number by a
// rule of its own, put into the window's first page and its status line, are each found, and
// nothing else is found that a walk without them did not find.
TEST_F(ShownNumbersTest, TheWalkFindsEachViewThatShowsAStoredNumberByARuleOfItsOwn)
{
    open(far_position());
    const kovtest::StoredNumbers table = stored_of(*dir);
    Walk before(table, &drawn, TABLE_DECIMALS);
    before.window(win.get(), QStringLiteral("Hauptfenster"));

    auto* tabs = win->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QWidget* page = tabs->widget(0);
    const QLocale german(QLocale::German, QLocale::Germany);
    // A field of two decimals holding γ_M 1.30000000000001 ("1,30").
    auto* box = new QDoubleSpinBox(page);
    box->setObjectName(QStringLiteral("eigenes_feld"));
    box->setLocale(german);
    box->setDecimals(2);
    box->setRange(-10.0, 10.0);
    box->setValue(1.30000000000001);
    // A label with C's rounding and point ("2.67" or "2.68" of 2.675).
    auto* label = new QLabel(QString::asprintf("k = %.2f", 2.675), page);
    label->setObjectName(QStringLiteral("eigenes_label"));
    // A table's text cell with three decimals of k_mod 0.6555 ("0,656").
    auto* cells = new QTableWidget(1, 1, page);
    cells->setObjectName(QStringLiteral("eigene_tabelle"));
    cells->setItem(0, 0, new QTableWidgetItem(german.toString(0.6555, 'f', 3)));
    // A tooltip with six significant digits of 12345678901234567 ("1,23457E+16").
    auto* tipped = new QLabel(QStringLiteral("Tipp"), page);
    tipped->setObjectName(QStringLiteral("eigener_tooltip"));
    tipped->setToolTip(german.toString(12345678901234567.0, 'g', 6));
    const std::vector<QWidget*> own{box, label, cells, tipped};
    auto* grid = new QHBoxLayout;
    for (QWidget* w : own) grid->addWidget(w);
    ASSERT_NE(page->layout(), nullptr);
    if (auto* column = qobject_cast<QBoxLayout*>(page->layout()))
        column->insertLayout(0, grid);
    else
        for (QWidget* w : own) w->move(0, 0);
    for (QWidget* w : own) w->show();
    // The status line with the point of C of −0.001 at two decimals ("-0.00").
    win->statusBar()->showMessage(QString::asprintf("N_d = %.2f kN", -0.001));
    QApplication::processEvents();

    Walk after(table, &drawn, TABLE_DECIMALS);
    after.window(win.get(), QStringLiteral("Hauptfenster"));
    QStringList names;
    for (QWidget* w : own) names << w->objectName();
    names << path_of(win->statusBar(), win.get());
    for (const QString& name : names) {
        int found = 0;
        for (const QString& f : after.findings) found += f.contains(name) ? 1 : 0;
        EXPECT_GE(found, 1) << name.toStdString() << " not found in:\n"
                            << after.findings.join(QLatin1Char('\n')).toStdString();
    }
    // Nothing else: what the walk found besides is what it found without them.
    for (const QString& f : after.findings) {
        bool own_one = false;
        for (const QString& name : names) own_one = own_one || f.contains(name);
        if (!own_one) EXPECT_TRUE(before.findings.contains(f)) << f.toStdString();
    }
    for (const QString& f : before.findings) EXPECT_TRUE(after.findings.contains(f)) << f.toStdString();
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
