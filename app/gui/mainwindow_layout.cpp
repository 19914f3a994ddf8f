// The main window's arrangement on the screen: the form scrolls on its own,
// while the sketch, the checks and the results stand beside it and stay in
// view; the window takes the size its contents ask for, at most the screen's.
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "app/gui/mainwindow.h"
#include "app/gui/textcolours.h"
#include "app/gui/windowfit.h"

namespace {

// The side of the square sketch: at least PLOT_MIN where the screen has the
// room, never below PLOT_LEAST (where a large font leaves the results no other
// room on a low screen), at most PLOT_MAX.
enum { PLOT_LEAST = 96, PLOT_MIN = 160, PLOT_MAX = 400 };

// A shown window looks for the frame still to come every 50 ms for ten
// seconds (a window manager on a busy machine may take seconds), and once it
// has come, for 40 ticks more: the window manager may still place the framed
// window after the fit (late on a busy machine), and the window is kept
// inside its area then too. Ticks, not a time: a busy machine's ticks come
// later, as its window manager's moves do.
enum { FRAME_POLL_MS = 50, FRAME_POLLS = 200, FRAME_SETTLE_POLLS = 40 };

QScrollArea* new_scroll_area(QWidget* parent, const char* name, QWidget* content)
{
    QScrollArea* sa = new QScrollArea(parent);
    sa->setObjectName(QString::fromLatin1(name));
    sa->setFrameShape(QFrame::NoFrame);
    sa->setWidgetResizable(true);
    sa->setWidget(content);
    // The window's grey shows through around the form.
    sa->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return sa;
}

// Takes two neighbours out of their row and puts them back at their place
// as one item, so that they stay side by side when the row folds.
QHBoxLayout* pair_in_row(QBoxLayout* row, QWidget* first, QWidget* second)
{
    const int at = row->indexOf(first);
    row->removeWidget(first);
    row->removeWidget(second);
    QHBoxLayout* pair = new QHBoxLayout;
    pair->setContentsMargins(0, 0, 0, 0);
    pair->addWidget(first);
    pair->addWidget(second);
    row->insertLayout(at, pair);
    return pair;
}

// The size a scroll area's content needs to be seen without scrolling.
QSize whole_size(const QWidget* content)
{
    QSize smallest = content->minimumSizeHint().expandedTo(content->minimumSize());
    const QSizePolicy policy = content->sizePolicy();
    if (!(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag))
        smallest.setWidth(std::max(smallest.width(), content->sizeHint().width()));
    if (!(policy.verticalPolicy() & QSizePolicy::ShrinkFlag))
        smallest.setHeight(std::max(smallest.height(), content->sizeHint().height()));
    return smallest;
}

} // namespace

void MainWindow::arrange_form()
{
    QHBoxLayout* row = horizontalLayout_5;
    const int at = row->indexOf(tabWidget);
    row->removeWidget(tabWidget);
    sa_form = new_scroll_area(centralwidget, "sa_form", tabWidget);
    // The central widget is never narrower than what its parts wish for, and
    // the form's wish (its content's, up to a bound that grows with the font)
    // would hold the window wider than the fit makes it, even past the screen:
    // the fit alone sets the form's width.
    sa_form->setSizePolicy(QSizePolicy::Ignored, sa_form->sizePolicy().verticalPolicy());
    // Above the form, never scrolled away and taking no height from the
    // results: the note that the results do not use the position's annex.
    QLabel* note = new QLabel(centralwidget);
    note->setObjectName(QStringLiteral("erg_anhang"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    Nelu52_Text_Colour(note, QColor(0xb0, 0x00, 0x00));
    note->hide();
    QVBoxLayout* form_column = new QVBoxLayout;
    form_column->setContentsMargins(0, 0, 0, 0);
    form_column->addWidget(note);
    form_column->addWidget(sa_form, 1);
    row->insertLayout(at, form_column, 1);

    // The column of sketch, checks and results becomes a widget of its own.
    const int column_at = row->indexOf(verticalLayout_8);
    row->removeItem(verticalLayout_8);
    verticalLayout_8->setParent(nullptr);
    QWidget* column = new QWidget;
    column->setObjectName(QStringLiteral("erg_spalte"));
    column->setLayout(verticalLayout_8);
    verticalLayout_8->setContentsMargins(0, 0, 0, 0);
    verticalLayout_8->addStretch(1);
    sa_ergebnisse = new_scroll_area(centralwidget, "sa_ergebnisse", column);
    sa_ergebnisse->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->insertWidget(column_at, sa_ergebnisse, 0);
    // Where the window is too low for the column's checks and results (a low
    // screen at a large scale, or a window made lower), the column scrolls.
    connect(sa_ergebnisse->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { keep_column_width(); });

    kh_pair_sw = pair_in_row(horizontalLayout, cb_kh_sw, lb_kh_sw);
    kh_pair_st = pair_in_row(horizontalLayout_8, cb_kh_st, lb_kh_st);

    results_min_width = gb_ergebnisse->minimumWidth();
    top_gap = verticalSpacer_top->sizeHint().height();

    // The sketch shrinks where the screen is low; the results never go.
    gv_plot->setMinimumSize(PLOT_MIN, PLOT_MIN);
    verticalLayout_8->setAlignment(gv_plot, Qt::AlignHCenter);
    // The sketch is fitted into the view: nothing to scroll.
    gv_plot->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gv_plot->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void MainWindow::size_plot(int height)
{
    QWidget* column = sa_ergebnisse->widget();
    // What the window needs besides the sketch: tool bar, margins, the checks
    // and the results.
    const QMargins m = centralwidget->layout()->contentsMargins();
    const int tool_bar = toolBar && !toolBar->isHidden() ? toolBar->sizeHint().height() : 0;
    const int bar = menuBar() && menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
    gv_plot->setHidden(false);
    verticalSpacer_top->changeSize(20, top_gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->layout()->invalidate();
    const int others = column->layout()->minimumSize().height() - gv_plot->minimumHeight();
    int room = height - tool_bar - bar - m.top() - m.bottom() - others;
    // On a low screen the results keep their room (they never scroll out of
    // view): first the gap above the sketch goes, then the sketch shrinks, and
    // where not even its least side is left, the column shows no sketch (the
    // form has its picture of the joint).
    if (room < PLOT_MIN) {
        const int gap = std::max(0, top_gap - (PLOT_MIN - room));
        verticalSpacer_top->changeSize(20, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
        room += top_gap - gap;
    }
    const int side = std::max(int(PLOT_LEAST), std::min(int(PLOT_MAX), room));
    gv_plot->setFixedSize(side, side);
    gv_plot->setHidden(room < PLOT_LEAST);
    column->layout()->invalidate();
    column->layout()->activate();
}

bool MainWindow::widen_results()
{
    // A verdict keeps the room of the longer one, in bold as it shows: a
    // check turning "nicht erfüllt" never widens the column and the window.
    QFont bold = font();
    bold.setBold(true);
    const int verdict = QFontMetrics(bold).horizontalAdvance(QString::fromUtf8("nicht erfüllt")) + 2;
    for (QLabel* v : erg_urteil)
        if (v) v->setMinimumWidth(verdict);
    // The box's own least width would otherwise let the column cut a long
    // check name ("Biegung und Normalkraft der Schwelle") at a large font.
    gb_ergebnisse->layout()->activate();
    const int need = std::max(results_min_width, gb_ergebnisse->minimumSizeHint().width());
    if (need == gb_ergebnisse->minimumWidth()) return false;
    const bool grows = need > gb_ergebnisse->minimumWidth();
    gb_ergebnisse->setMinimumWidth(need);
    return grows;
}

void MainWindow::relayout()
{
    // The window's layout asks the central widget, whose layout holds the
    // scroll areas: all compute their sizes anew (a new font or a folded row
    // changed the sizes deep inside the form). Each layout keeps the sizes its
    // widgets last gave, and a change would climb to the top only through
    // posted events, a level at a time: every widget is asked anew now.
    for (QWidget* x : centralwidget->findChildren<QWidget*>()) x->updateGeometry();
    centralwidget->updateGeometry();
    for (QLayout* l : centralwidget->findChildren<QLayout*>()) l->invalidate();
    centralwidget->layout()->invalidate();
    centralwidget->layout()->activate();
    layout()->invalidate();
    layout()->activate();
    // Each scroll area sizes its content and its scroll range anew at once,
    // not when the event loop next runs.
    for (QScrollArea* sa : {sa_form, sa_ergebnisse}) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(sa, &request);
    }
    // Then every widget inside places its children (outer ones first), so
    // that what the fit measured is on the screen before anyone looks.
    for (QLayout* l : centralwidget->findChildren<QLayout*>()) l->activate();
}

bool MainWindow::frame_to_come() const { return Nelu52_Frame_To_Come(this); }

void MainWindow::fit_window(const QRect& available)
{
    // Room for the window's frame where a window manager draws one; one not
    // known yet (before the window shows, or before the window manager framed
    // it) is taken as a usual one, never as none.
    fit_area = available;
    reason_lines_changed = false;
    const QSize frame = Nelu52_Frame_Room(this);
    fit_frame = frame;
    const QSize room = available.size() - frame;
    // The result bars are a line of the current font high (a font changed
    // since the last results were shown).
    const int line_height = QFontMetrics(font()).height();
    for (QProgressBar* bar : erg_balken)
        if (bar) bar->setMaximumHeight(line_height);
    // The results' state keeps a line's room as the grid's first row: a least
    // height of its label would stay in the size hint the label keeps for
    // itself, also after a smaller font, and take the sketch's room.
    erg_layout->setRowMinimumHeight(0, line_height);
    fit_load_table();
    widen_results();
    // The sketch takes the height that the checks and results leave at the
    // fonts of now: a font changed just before (the options dialog's) has
    // reached every widget's size only once all are asked anew.
    relayout();
    size_plot(room.height() > 0 ? room.height() : PLOT_MAX * 3);
    keep_grade_widths();
    QSize want = whole_window(false);
    if (room.width() <= 0 || room.height() <= 0) {
        resize(want);
        return;
    }
    // A scroll bar in one direction must not call for the other one.
    auto with_bars = [this, room](QSize size) {
        if (size.height() > room.height())
            size.setWidth(size.width() + sa_form->verticalScrollBar()->sizeHint().width());
        if (size.width() > room.width())
            size.setHeight(size.height() + sa_form->horizontalScrollBar()->sizeHint().height());
        return size;
    };
    want = with_bars(want);
    // Where the form is too wide for the screen beside the results, it folds
    // its widest rows, if that spares the sideways scroll bar, and takes the
    // whole width of the screen (the load table's names keep their room).
    // Where even the folded form is too wide, it scrolls as the form designs it.
    if (want.width() > room.width()) {
        const QSize folded = with_bars(whole_window(true));
        want = folded.width() <= room.width() ? QSize(room.width(), folded.height()) : with_bars(whole_window(false));
    }
    resize(want.boundedTo(room));
    settle_scroll_bars(room);
    // The window with its frame inside the area; once a frame still to come
    // has come, the window fits to it.
    if (Nelu52_Keep_Within(this, available, frame)) watch_for_frame();
    // The sketch fills its view at the view's new size.
    fit_view();
}

void MainWindow::settle_scroll_bars(const QSize& room)
{
    // The column's scroll bar, where the placed window is too low for it,
    // takes its room first.
    relayout();
    keep_column_width();
    // A form that would scroll sideways by a few pixels where the screen has
    // room widens the window by them. On a screen scaled by a fraction the
    // window system rounds the window's size to its own pixels and may take a
    // pixel of it after the fit: the window is a pixel wider than its parts
    // need where the screen has room.
    relayout();
    const int form_over = sa_form->horizontalScrollBar()->maximum();
    const qreal ratio = devicePixelRatioF();
    const int rounding = ratio != std::floor(ratio) ? 1 : 0;
    const int wider = std::min(room.width(), width() + form_over + rounding);
    if (wider > width()) {
        resize(wider, height());
        relayout();
    }
}

void MainWindow::fold_form(bool fold)
{
    const QBoxLayout::Direction direction = fold ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    // Folded, grade box and k_h switch keep their own widths at the left;
    // side by side they share the row as the form designs it.
    const Qt::Alignment left = fold ? Qt::AlignLeft : Qt::Alignment();
    horizontalLayout->setDirection(direction);
    horizontalLayout->setAlignment(cb_holzguete_sw, left);
    horizontalLayout->setAlignment(kh_pair_sw, left);
    // The spacer that keeps the row at the left would add a line's height.
    horizontalSpacer_kh->changeSize(fold ? 0 : 1, fold ? 0 : 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_8->setDirection(direction);
    horizontalLayout_8->setAlignment(cb_holzguete_st, left);
    horizontalLayout_8->setAlignment(kh_pair_st, left);
    horizontalLayout_9->setDirection(direction);
}

QSize MainWindow::whole_window(bool fold)
{
    fold_form(fold);
    // A choice is never cut ("C24 (S1"), whatever the font.
    for (QComboBox* choice : tabWidget->findChildren<QComboBox*>()) {
        choice->setMinimumWidth(0);
        choice->setMinimumWidth(choice->sizeHint().width());
    }
    relayout();
    // The size at which nothing scrolls: each scroll area as large as its
    // content; the tool bar and frames come from the window's own layout.
    sa_form->setMinimumSize(whole_size(sa_form->widget()));
    sa_ergebnisse->setMinimumSize(whole_size(sa_ergebnisse->widget()));
    relayout();
    resize(0, 0);
    column_width = whole_size(sa_ergebnisse->widget()).width();
    const QSize want = size();
    sa_form->setMinimumSize(0, 0);
    // The column keeps its width: its texts stay whole, the form scrolls.
    sa_ergebnisse->setMinimumHeight(0);
    keep_column_width();
    relayout();
    return want;
}

void MainWindow::keep_column_width()
{
    if (column_width <= 0) return;
    // The column's scroll bar stands beside it, not over its right edge: the
    // column never scrolls sideways (with its sideways bar off, the focus
    // moving into it on a change of the tab would shift it to the left,
    // "Nachweise" reading "lachweise").
    QScrollBar* bar = sa_ergebnisse->verticalScrollBar();
    const int width = column_width + (bar->maximum() > 0 ? bar->sizeHint().width() : 0);
    if (sa_ergebnisse->minimumWidth() != width) sa_ergebnisse->setMinimumWidth(width);
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    follow_frame();
}

void MainWindow::watch_for_frame()
{
    // The frame is looked for as the window moves and, as the window manager
    // may frame the window without moving it, at every tick of the watch.
    if (!frame_watch) {
        frame_watch = new QTimer(this);
        // Named, so that a look from outside (a test) can wait for its end.
        frame_watch->setObjectName(QStringLiteral("frame_watch"));
        frame_watch->setInterval(FRAME_POLL_MS);
        connect(frame_watch, &QTimer::timeout, this, [this] {
            if (--frame_polls <= 0) frame_watch->stop();
            follow_frame();
        });
    }
    frame_polls = FRAME_POLLS;
    frame_settling = false;
    frame_watch->start();
}

void MainWindow::follow_frame()
{
    if (!fit_area.isValid() || !isVisible()) return;
    // The frame that the last fit had to guess has come: the window fits to
    // it (once the current event is handled), whatever its size and place.
    if (frame_watch && frame_watch->isActive()) {
        if (frame_to_come()) return;
        if (!frame_settling) {
            frame_settling = true;
            frame_polls = FRAME_SETTLE_POLLS;
            QTimer::singleShot(0, this, [this] {
                if (!frame_to_come()) fit_window(fit_area);
            });
            return;
        }
        // A frame that the window manager moved out of the area after the
        // fit (a pixel low, on a busy machine) is brought back.
        QTimer::singleShot(0, this, [this] {
            if (!frame_to_come() && isVisible() && !fit_area.contains(frameGeometry())) fit_window(fit_area);
        });
        return;
    }
    // Later, the window manager has framed the window anew: where its frame
    // is larger than the fit made room for and the window with it leaves the
    // screen area, the window fits anew. A window the user placed partly
    // outside stays where it is.
    auto outgrown = [this] {
        const QSize frame = frameGeometry().size() - size();
        return fit_area.isValid() && isVisible() &&
               (frame.width() > fit_frame.width() || frame.height() > fit_frame.height()) &&
               !fit_area.contains(frameGeometry());
    };
    if (outgrown())
        QTimer::singleShot(0, this, [this, outgrown] {
            if (outgrown()) fit_window(fit_area);
        });
}
