// The window of the host library's screen: shows the canvas and feeds the
// user's mouse and keys into the event queue.
#include "screen/gui/kovscreenwindow.h"

#include "platform/gui/kovraise.h"
#include "platform/gui/kovtypedorder.h"
#include "screen/gui/kovscreenframe.h"
#include "screen/gui/kovscreenpush.h"

#include "platform/kovclock.h"
#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovnumtext.h"
#include "platform/kovscript.h"
#include "platform/kovtextrule.h"
#include "screen/kovedit.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "screen/kovscreenimage.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVector>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct ExtendedKey {
    int qt_key;
    int code;      // 256 + scan code
    int ctrl_code; // with Ctrl held (0: as without)
};

const ExtendedKey kExtended[] = {
    {Qt::Key_F1, KOV_KEY_F1, 0},
    {Qt::Key_F2, KOV_KEY_F1 + 1, 0},
    {Qt::Key_F3, KOV_KEY_F1 + 2, 0},
    {Qt::Key_F4, KOV_KEY_F1 + 3, 0},
    {Qt::Key_F5, KOV_KEY_F1 + 4, 0},
    {Qt::Key_F6, KOV_KEY_F1 + 5, 0},
    {Qt::Key_F7, KOV_KEY_F1 + 6, 0},
    {Qt::Key_F8, KOV_KEY_F1 + 7, 0},
    {Qt::Key_F9, KOV_KEY_F1 + 8, 0},
    {Qt::Key_F10, KOV_KEY_F1 + 9, 0},
    {Qt::Key_F11, KOV_KEY_F11, 0},
    {Qt::Key_F12, KOV_KEY_F12, 0},
    {Qt::Key_Home, KOV_KEY_HOME, KOV_KEY_CTRL_HOME},
    {Qt::Key_Up, KOV_KEY_UP, 0},
    {Qt::Key_PageUp, KOV_KEY_PAGE_UP, 0},
    {Qt::Key_Left, KOV_KEY_LEFT, KOV_KEY_CTRL_LEFT},
    {Qt::Key_Right, KOV_KEY_RIGHT, KOV_KEY_CTRL_RIGHT},
    {Qt::Key_End, KOV_KEY_END, KOV_KEY_CTRL_END},
    {Qt::Key_Down, KOV_KEY_DOWN, 0},
    {Qt::Key_PageDown, KOV_KEY_PAGE_DOWN, 0},
    {Qt::Key_Insert, KOV_KEY_INSERT, 0},
    {Qt::Key_Delete, KOV_KEY_DELETE, 0},
};

QPointer<KovScreenWindow> g_window;

bool on_gui_thread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The window is only ever made and shown in interactive mode, on its thread.
bool may_show() { return on_gui_thread() && Kov_Ui_Mode() == KOV_UI_INTERACTIVE; }

// Set when the window is shown, cleared by the window system's expose.
bool g_awaiting_expose = false;

// The window's X id while it is shown on an X11 display, else 0: another
// thread (the spinner) puts its frames there itself.
std::atomic<unsigned long> g_shown_xid{0};

// The part of the canvas the window shows (x, y, width and height, 16 bits
// each), for the spinner's frames.
std::atomic<uint64_t> g_view{0};

// The screen's pixels per canvas pixel of the window, for the same frames.
std::atomic<int> g_factor{1};

void publish_view(const QRect& v, int factor)
{
    g_view.store(uint64_t(v.x()) | uint64_t(v.y()) << 16 | uint64_t(v.width()) << 32 | uint64_t(v.height()) << 48);
    g_factor.store(factor);
}

QRect published_view()
{
    const uint64_t v = g_view.load();
    return QRect(int(v & 0xFFFF), int(v >> 16 & 0xFFFF), int(v >> 32 & 0xFFFF), int(v >> 48 & 0xFFFF));
}

// The frame assumed for a window manager that did not say which it draws: a
// title bar and borders.
const QMargins kUsualFrame(4, 40, 4, 4);

// The smallest part of the canvas the window shows, however small the screen.
const int kLeastView = 200;

// The scroll position (of one direction) that shows the canvas pixels lo to
// hi in a view of len pixels now at `at`: as little moved as may be; where
// they are longer than the view, from lo on or up to hi (to_end).
int into_view(int lo, int hi, int at, int len, bool to_end)
{
    if (hi - lo + 1 > len) return to_end ? hi - len + 1 : lo;
    if (lo < at) return lo;
    if (hi > at + len - 1) return hi - len + 1;
    return at;
}

// A window just shown is mapped by the window system a little later; until
// then nothing painted reaches the screen (a window hidden and shown again
// may still call itself exposed from before). Paint and expose events run
// meanwhile, the user's input waits for the caller.
void wait_until_exposed(QWidget* w)
{
    const int64_t deadline = Kov_Clock_Ms() + 500;
    while (w->isVisible() && Kov_Clock_Ms() < deadline &&
           (g_awaiting_expose || !(w->windowHandle() && w->windowHandle()->isExposed())))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
    g_awaiting_expose = false;
}

void hook_changed()
{
    KovScreenWindow* w = g_window.data();
    if (!w) return;
    // The caller's thread may go on working without returning to the event
    // loop: the change is painted before pxFlsh returns. From another thread
    // (the spinner) the window is asked to repaint when its thread can.
    if (!on_gui_thread()) {
        // The window's thread may be computing and not come back to its
        // event loop for a while: the frame goes to the X window at once.
        const QRect v = published_view();
        Kov_Screen_Push_To_Window(g_shown_xid.load(), v.x(), v.y(), v.width(), v.height(), g_factor.load());
        QMetaObject::invokeMethod(w, "refresh", Qt::QueuedConnection);
        return;
    }
    if (!w->isVisible()) return;
    w->keepSheetInView();
    wait_until_exposed(w);
    w->repaint();
    // An edit box's cursor may have moved.
    if (w->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void hook_show(int visible)
{
    if (!visible && g_window && on_gui_thread()) {
        g_shown_xid.store(0);
        g_window->hide();
    }
    if (!visible || !may_show()) return;
    KovScreenWindow* w = KovScreenWindow::instance();
    if (!w->isVisible()) g_awaiting_expose = true;
    w->fitForShow();
    w->show();
    w->raise();
    w->activateWindow();
    wait_until_exposed(w);
    w->settle();
    w->keepSheetInView();
    w->repaint();
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        g_shown_xid.store(static_cast<unsigned long>(w->winId()));
}

// Time passes with every window of the process repainting; timers of the
// program run, the user's mouse and keys wait until the caller is done.
int hook_pause(int ms)
{
    if (!on_gui_thread() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 0;
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return 1;
}

// How often the windows are painted afresh during a paint-only pause.
const int64_t kRepaintEveryMs = 250;
int64_t g_last_repaint_ms = 0;

// Time passes with the windows kept painted and nothing else running: the
// event loop is not entered, since it would also run the program's timers
// and queued calls. The windows' paint requests are answered, and every
// window is painted afresh now and then for the parts that another program's
// window uncovered (their expose events wait with the rest).
int hook_paint_pause(int ms)
{
    if (!on_gui_thread() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    const int64_t now = Kov_Clock_Ms();
    if (now - g_last_repaint_ms >= kRepaintEveryMs) {
        g_last_repaint_ms = now;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->repaint();
    }
    if (ms > 0) QThread::msleep(ulong(ms));
    return 1;
}

void hook_cursor(int shape)
{
    if (!g_window || !on_gui_thread()) return;
    Qt::CursorShape s = Qt::ArrowCursor;
    if (shape == 6) s = Qt::WaitCursor;
    if (shape == 18) s = Qt::PointingHandCursor;
    KovScreenWindow::instance()->setCursor(s);
}

// Every event queued wakes the waits: on the window's thread at once, from
// another thread when the window's thread takes the call.
void hook_pushed()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (on_gui_thread()) {
        if (g_window) g_window->queued();
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [] {
            if (g_window) g_window->queued();
        },
        Qt::QueuedConnection);
}

int hook_wait(int timeout_ms)
{
    if (!may_show()) {
        // Nothing can arrive on this thread's behalf: just let the time pass,
        // a little at a time (a wait that only a wake ends has no end), so
        // that the caller still sees what another thread queues meanwhile.
        if (timeout_ms > 0) QThread::msleep(ulong(std::min(timeout_ms, 100)));
        return 0;
    }
    return KovScreenWindow::instance()->waitForInput(timeout_ms);
}

void hook_warp(int x, int y)
{
    if (!g_window || !on_gui_thread() || !g_window->isVisible()) return;
    g_window->showCanvasPoint(x, y);
    // The middle of the canvas pixel's square, in whole units of Qt.
    const QPoint off = QPoint(x, y) - g_window->canvasView().topLeft();
    const qreal units = g_window->canvasFactor() / g_window->devicePixelRatioF();
    QCursor::setPos(g_window->mapToGlobal(QPoint(int((off.x() + 0.5) * units), int((off.y() + 0.5) * units))));
}

// The shown window and its frame as they are on the screen now.
bool frame_now(QWidget* w, QRect* inner, QRect* outer)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        *inner = w->geometry();
        *outer = w->frameGeometry();
        return true;
    }
    int i[4] = {}, o[4] = {};
    if (!Kov_Screen_Frame_Now(static_cast<unsigned long>(w->winId()), i, o)) return false;
    // The X server counts device pixels.
    const qreal r = w->devicePixelRatioF();
    *inner = QRect(qRound(i[0] / r), qRound(i[1] / r), qRound(i[2] / r), qRound(i[3] / r));
    *outer = QRect(qRound(o[0] / r), qRound(o[1] / r), qRound(o[2] / r), qRound(o[3] / r));
    return true;
}

} // namespace

int Kov_Modifier_Bits(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

int Kov_Key_Code(int qt_key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
    for (const ExtendedKey& k : kExtended)
        if (k.qt_key == qt_key) return (ctrl && k.ctrl_code) ? k.ctrl_code : k.code;
    switch (qt_key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return KOV_KEY_RETURN;
        case Qt::Key_Escape: return KOV_KEY_ESCAPE;
        case Qt::Key_Backspace: return KOV_KEY_BACKSPACE;
        case Qt::Key_Tab: return KOV_KEY_TAB;
        case Qt::Key_Backtab: return KOV_KEY_BACKTAB;
        default: break;
    }
    if (ctrl && qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return qt_key - Qt::Key_A + 1;
    if (text.size() == 1) {
        const unsigned u = text.at(0).unicode();
        if (Kov_Text_Char_Fault(u) == KOV_TEXT_KEPT) return Kov_Cp_Byte_Of(KOV_CP850, u);
    }
    return -1;
}

// The X server tells of every change of the window's frame: the window looks
// at its frame when told (once for a burst of them), instead of now and then.
class KovScreenWindow::XEvents : public QAbstractNativeEventFilter {
public:
    explicit XEvents(KovScreenWindow* w) : w_(w) {}
    bool nativeEventFilter(const QByteArray& type, void* message, long*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const unsigned long xid = static_cast<unsigned long>(w_->internalWinId());
        if (due_ || !xid || !Kov_Screen_Frame_Event(message, xid)) return false;
        due_ = true;
        QTimer::singleShot(0, w_, [this] {
            due_ = false;
            w_->settle();
        });
        return false;
    }

private:
    KovScreenWindow* w_;
    bool due_ = false;
};

KovScreenWindow::KovScreenWindow(QWidget* parent)
    : QWidget(parent), hbar_(new QScrollBar(Qt::Horizontal, this)), vbar_(new QScrollBar(Qt::Vertical, this)),
      frame_watch_(new QTimer(this))
{
    // Where no X server tells of the frame, it is looked at now and then.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        x_events_.reset(new XEvents(this));
        QCoreApplication::instance()->installNativeEventFilter(x_events_.get());
    }
    // What the desktop composes comes in the order typed, by the one rule of every text field.
    Kov_Keep_Typed_Order();
    frame_watch_->setInterval(250);
    QObject::connect(frame_watch_, &QTimer::timeout, this, &KovScreenWindow::settle);
    setWindowTitle(QStringLiteral("KOV"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The desktop's composed text (dead keys, compose sequences, an input
    // method) comes to the window as the Qt fields get it.
    setAttribute(Qt::WA_InputMethodEnabled);
    // The keys stay with the sheets.
    for (QScrollBar* bar : {hbar_, vbar_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    }
    fitTo(QRect(), QMargins());
    QObject::connect(this, &QObject::destroyed, [] { g_shown_xid.store(0); });
}

KovScreenWindow::~KovScreenWindow() = default;

KovScreenWindow* KovScreenWindow::instance()
{
    if (!g_window) {
        g_window = new KovScreenWindow;
        publish_view(g_window->canvasView(), g_window->canvasFactor());
    }
    return g_window;
}

int KovScreenWindow::unitsOf(int canvas_pixels) const
{
    return int(std::ceil(canvas_pixels * factor_ / ratio_ - 1e-9));
}

int KovScreenWindow::canvasPixelsIn(int units) const { return int(std::floor(units * ratio_ / factor_ + 1e-9)); }

void KovScreenWindow::fitTo(const QRect& available, const QMargins& frame)
{
    const QSize canvas(NPIXEL_X, NPIXEL_Y);
    fit_area_ = available;
    fit_frame_ = frame;
    const qreal ratio = devicePixelRatioF() > 0.0 ? devicePixelRatioF() : 1.0;
    const int factor = std::max(1, int(std::floor(ratio + 1e-9)));
    const bool rescaled = ratio != ratio_ || factor != factor_;
    ratio_ = ratio;
    factor_ = factor;
    // The canvas's size in Qt's units, which the screen's free area and the
    // frame are given in.
    const QSize whole(unitsOf(canvas.width()), unitsOf(canvas.height()));
    const QSize room = available.isValid() ? QSize(available.width() - frame.left() - frame.right(),
                                                   available.height() - frame.top() - frame.bottom())
                                           : whole;
    // A scroll bar in one direction takes room from the other.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool v = whole.height() > room.height(), h = whole.width() > room.width();
    v = v || (h && whole.height() + bar > room.height());
    h = h || (v && whole.width() + bar > room.width());
    v = v || (h && whole.height() + bar > room.height());
    const QSize view = QSize(h ? canvasPixelsIn(room.width() - (v ? bar : 0)) : canvas.width(),
                             v ? canvasPixelsIn(room.height() - (h ? bar : 0)) : canvas.height())
                           .expandedTo(QSize(kLeastView, kLeastView))
                           .boundedTo(canvas);
    const bool changed = view != view_ || canvas != canvas_ || rescaled;
    view_ = view;
    canvas_ = canvas;
    const QSize shown(unitsOf(view.width()), unitsOf(view.height()));
    setFixedSize(shown.width() + (v ? bar : 0), shown.height() + (h ? bar : 0));
    vbar_->setGeometry(shown.width(), 0, bar, shown.height());
    vbar_->setRange(0, canvas.height() - view.height());
    vbar_->setPageStep(view.height());
    vbar_->setSingleStep(16);
    vbar_->setVisible(v);
    hbar_->setGeometry(0, shown.height(), shown.width(), bar);
    hbar_->setRange(0, canvas.width() - view.width());
    hbar_->setPageStep(view.width());
    hbar_->setSingleStep(16);
    hbar_->setVisible(h);
    if (changed) {
        // What the screen shows without a sheet (messages, waits) stands in
        // its middle; a sheet is followed anew.
        hbar_->setValue(hbar_->maximum() / 2);
        vbar_->setValue(vbar_->maximum() / 2);
        followed_ = QRect();
        keepSheetInView();
    }
    scrolled();
}

void KovScreenWindow::fitForShow()
{
    if (isVisible()) {
        if (canvas_ != QSize(NPIXEL_X, NPIXEL_Y)) fitTo(fit_area_, fit_frame_);
        return;
    }
    const QScreen* s = screen();
    QMargins frame;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        int e[4] = {};
        const int answer = Kov_Screen_Frame_Extents(static_cast<unsigned long>(winId()), 250, e);
        if (answer > 0) frame = QMargins(e[0], e[2], e[1], e[3]);
        // A window manager that did not answer draws the frame it drew
        // before, or a usual one.
        if (answer < 0) frame = fit_frame_.isNull() ? kUsualFrame : fit_frame_;
    } else {
        (void)winId();
        frame = windowHandle()->frameMargins();
    }
    expect_frame_ = !frame.isNull();
    fitTo(s ? s->availableGeometry() : QRect(), frame);
    place_tries_ = 0;
    just_shown_ = true;
}

void KovScreenWindow::settle()
{
    QRect inner, outer;
    if (!isVisible() || !frame_now(this, &inner, &outer)) return;
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // Not framed yet: the window manager frames it soon.
    if (frame.isNull() && expect_frame_) return;
    // Just shown, it may stand on another screen than the one it was fitted
    // for (a window manager opens windows where the pointer is).
    const QScreen* on = just_shown_ ? QGuiApplication::screenAt(outer.center()) : nullptr;
    just_shown_ = false;
    const QRect area = on ? on->availableGeometry() : fit_area_;
    // Moved to a screen of another scale, the canvas takes another factor.
    if (frame != fit_frame_ || area != fit_area_ || devicePixelRatioF() != ratio_) {
        fitTo(area, frame);
        place_tries_ = 0;
    }
    if (place_tries_ < 0 || !fit_area_.isValid()) return;
    // Placed once it is seen inside; a window manager busy with the window
    // may still put it elsewhere meanwhile, so it is looked at again (a few
    // times: one that keeps it outside has its reasons).
    QRect r(outer.topLeft(), size().grownBy(frame));
    if (fit_area_.contains(r) || ++place_tries_ > 20) {
        place_tries_ = -1;
        return;
    }
    if (r.right() > fit_area_.right()) r.moveRight(fit_area_.right());
    if (r.bottom() > fit_area_.bottom()) r.moveBottom(fit_area_.bottom());
    if (r.left() < fit_area_.left()) r.moveLeft(fit_area_.left());
    if (r.top() < fit_area_.top()) r.moveTop(fit_area_.top());
    // Placed by the window itself, which the window manager frames where it
    // stands, whatever Qt knows of the frame.
    windowHandle()->setPosition(r.topLeft() + QPoint(frame.left(), frame.top()));
}

QRect KovScreenWindow::canvasView() const { return QRect(QPoint(hbar_->value(), vbar_->value()), view_); }

void KovScreenWindow::keepSheetInView()
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!Kov_Ui_Sheet_Frame(&x1, &y1, &x2, &y2)) {
        followed_ = QRect();
        return;
    }
    const QRect sheet = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().intersected(QRect(QPoint(), canvas_));
    // A sheet dragged by its title follows the pointer, not the view.
    if (sheet == followed_ || sheet.isEmpty() || QGuiApplication::mouseButtons() != Qt::NoButton) return;
    followed_ = sheet;
    hbar_->setValue(into_view(sheet.left(), sheet.right(), hbar_->value(), view_.width(), false));
    vbar_->setValue(into_view(sheet.top(), sheet.bottom(), vbar_->value(), view_.height(), true));
}

void KovScreenWindow::showCanvasPoint(int x, int y)
{
    hbar_->setValue(into_view(x, x, hbar_->value(), view_.width(), false));
    vbar_->setValue(into_view(y, y, vbar_->value(), view_.height(), false));
}

QPoint KovScreenWindow::canvasPoint(const QPointF& p) const
{
    // The screen's pixel under the point, whole (the window system counts
    // them; Qt's units are they divided by the scale), then its canvas pixel.
    const auto pixel = [this](qreal units) { return int(std::floor(std::floor(units * ratio_ + 1e-6) / factor_)); };
    return QPoint(pixel(p.x()), pixel(p.y())) + canvasView().topLeft();
}

QPointF KovScreenWindow::pointOf(const QMouseEvent* e) const
{
    return e->windowPos() - QPointF(mapTo(window(), QPoint(0, 0)));
}

void KovScreenWindow::scrolled()
{
    if (g_window.data() == this) publish_view(canvasView(), factor_);
    update();
}

void KovScreenWindow::refresh() { update(); }

int KovScreenWindow::waitForInput(int timeout_ms)
{
    const int before = Kov_Ui_Pending();
    if (!isVisible()) hook_show(1);
    // Input that came while the events ran without it (the window being
    // shown, a pause) Qt hands on only when its event dispatcher is woken:
    // a close of the window would otherwise wait for the next event of the
    // window system, which an idle sheet may never get.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
    // What was drawn without pxFlsh is seen before the wait; a canvas painted
    // as it is is not painted again (an idle sheet waits without work).
    if (Kov_Screen_Image_Key() != painted_key_) repaint();
    if (timeout_ms == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return Kov_Ui_Pending() > before ? 1 : 0;
    }
    // Showing the window ran the program's timers, which may have pushed.
    if (Kov_Ui_Pending() > before) return 1;
    QEventLoop loop;
    if (timeout_ms > 0) QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    // Every event queued (by the window, a timer of the program, another
    // thread) tells the window, which ends the wait at once: nothing looks
    // at the queue in between.
    QObject::connect(this, &KovScreenWindow::pushed, &loop, [&loop, before] {
        if (Kov_Ui_Pending() > before) loop.quit();
    });
    ++waits_;
    loop.exec();
    --waits_;
    // The wait this one ran in looks again: what came meanwhile may be its.
    if (waits_ > 0) QMetaObject::invokeMethod(this, &KovScreenWindow::queued, Qt::QueuedConnection);
    return Kov_Ui_Pending() > before ? 1 : 0;
}

void KovScreenWindow::queued() { emit pushed(); }

bool KovScreenWindow::event(QEvent* e)
{
    // The window system's expose: from now on what is painted is seen.
    if (e->type() == QEvent::Expose) g_awaiting_expose = false;
    // The window manager may frame the window some time after it is shown,
    // or frame it anew (a window manager started later, another theme),
    // without moving it: the frame is looked at while the window is shown,
    // when the X server tells of a change, elsewhere now and then.
    if (e->type() == QEvent::Show && !x_events_) frame_watch_->start();
    if (e->type() == QEvent::Hide) frame_watch_->stop();
    if (e->type() == QEvent::Move && isVisible()) QTimer::singleShot(0, this, &KovScreenWindow::settle);
    return QWidget::event(e);
}

void KovScreenWindow::paintEvent(QPaintEvent*)
{
    // Taken before the image: a drawing of another thread in between is
    // painted again at the next wait.
    painted_key_ = Kov_Screen_Image_Key();
    QPainter p(this);
    // The screen's pixels beside and below the canvas's squares.
    const QRectF drawn(0.0, 0.0, view_.width() * factor_ / ratio_, view_.height() * factor_ / ratio_);
    const QRectF shown(0.0, 0.0, unitsOf(view_.width()), unitsOf(view_.height()));
    p.fillRect(QRectF(drawn.right(), 0.0, shown.right() - drawn.right(), shown.height()), palette().window());
    p.fillRect(QRectF(0.0, drawn.bottom(), shown.width(), shown.bottom() - drawn.bottom()), palette().window());
    // Each canvas pixel a square of factor_ screen pixels, repeated, not
    // blended (the painter draws images without smoothing).
    p.save();
    p.scale(factor_ / ratio_, factor_ / ratio_);
    p.drawImage(QPoint(0, 0), Kov_Screen_Image(), canvasView());
    p.restore();
    // The corner between two scroll bars.
    if (hbar_->isVisible() && vbar_->isVisible())
        p.fillRect(QRect(vbar_->x(), hbar_->y(), vbar_->width(), hbar_->height()), palette().window());
}

namespace {
int button_of(Qt::MouseButton b)
{
    if (b == Qt::LeftButton) return 1;
    if (b == Qt::RightButton) return 2;
    return 0;
}
} // namespace

void KovScreenWindow::mousePressEvent(QMouseEvent* e)
{
    Kov_Ui_Set_Modifiers(Kov_Modifier_Bits(e->modifiers()));
    const int b = button_of(e->button());
    // The corner between two scroll bars and the margin are no part of the
    // canvas.
    const QPoint c = canvasPoint(pointOf(e));
    if (!b || !canvasView().contains(c)) return;
    Kov_Ui_Push_Press(c.x(), c.y(), b);
    queued();
}

void KovScreenWindow::mouseReleaseEvent(QMouseEvent* e)
{
    Kov_Ui_Set_Modifiers(Kov_Modifier_Bits(e->modifiers()));
    const int b = button_of(e->button());
    if (!b) return;
    const QPoint c = canvasPoint(pointOf(e));
    Kov_Ui_Push_Release(c.x(), c.y(), b);
    queued();
}

void KovScreenWindow::mouseMoveEvent(QMouseEvent* e)
{
    Kov_Ui_Set_Modifiers(Kov_Modifier_Bits(e->modifiers()));
    pointer_ = pointOf(e);
    const QPoint c = canvasPoint(pointer_);
    Kov_Ui_Push_Move(c.x(), c.y());
    queued();
}

void KovScreenWindow::wheelEvent(QWheelEvent* e)
{
    // A notch is 120; touch pads send parts of one.
    wheel_rest_ += e->angleDelta().y();
    const int notches = wheel_rest_ / 120;
    wheel_rest_ -= notches * 120;
    // The wheel's event has the point in whole units only: where that is the
    // pointer's last place, the exact one is taken.
    const QPointF p = e->position().toPoint() == pointer_.toPoint() ? pointer_ : e->position();
    const QPoint c = canvasPoint(p);
    if (notches && canvasView().contains(c)) {
        Kov_Ui_Push_Wheel(c.x(), c.y(), notches);
        queued();
    }
    e->accept();
}

namespace {

// A text the desktop gave as typed (a key's character without a code of its
// own, an input method's commit: a dead key's or a compose sequence's letter,
// a word chosen from the method's list) reaches the sheets as the keys of its
// characters in code page 850, where the one rule of a typed text keeps every
// one. A character it refuses (the euro sign, which code page 850 lacks; "©",
// which the list prints as another sign) could only be stored as another
// one: the whole text is refused, the user told which characters and why,
// with the window's message, after the event. A key's control character,
// which keys send without a key code of their own, is passed over in silence.
// Returns whether keys were queued.
bool take_typed(QObject* context, const QString& text)
{
    const QVector<uint> chars = text.toUcs4();
    if (std::all_of(chars.begin(), chars.end(), [](uint u) { return Kov_Text_Char_Fault(u) == KOV_TEXT_KEPT; })) {
        for (uint u : chars) Kov_Ui_Push_Key(Kov_Cp_Byte_Of(KOV_CP850, u));
        return !chars.isEmpty();
    }
    if (std::all_of(chars.begin(), chars.end(), [](uint u) { return u < 0xA0; })) return false;
    const std::string line =
        Kov_Utf8_To_Cp(KOV_CP850, Kov_Text_Refusal(text, Kov_Text_Typed_Field(), true).toStdString());
    QTimer::singleShot(0, context, [line] {
        Init_Message();
        Set_Message_Title(cp850("Eingabe nicht übernommen"));
        Set_Message_Symbol(2, 0, 0, 0);
        Fill_Message(line.c_str());
        Draw_Message();
    });
    return false;
}

} // namespace

void KovScreenWindow::keyPressEvent(QKeyEvent* e)
{
    Kov_Ui_Set_Modifiers(Kov_Modifier_Bits(e->modifiers()));
    // What was composed while the keys before this one were read has come
    // first (Kov_Keep_Typed_Order).
    bool taken = false;
    const int code = Kov_Key_Code(e->key(), e->modifiers(), e->text());
    if (code >= 0) {
        Kov_Ui_Push_Key(code);
        taken = true;
    } else {
        taken |= take_typed(this, e->text());
    }
    if (taken) queued();
}

void KovScreenWindow::inputMethodEvent(QInputMethodEvent* e)
{
    // Only the committed text is input; a text still being composed
    // (pre-edit) is not drawn into the sheets' fields. A text composed while
    // a key press is read comes after the keys read before it, as in every
    // text field of the programs (Kov_Keep_Typed_Order).
    e->accept();
    if (take_typed(this, e->commitString())) queued();
}

QVariant KovScreenWindow::inputMethodQuery(Qt::InputMethodQuery query) const
{
    int x = 0, y1 = 0, y2 = 0;
    switch (query) {
        case Qt::ImEnabled: return true;
        case Qt::ImCursorRectangle:
            // The text cursor of the open edit box, for the method's own
            // windows (a list of words) beside it.
            if (Short_Edit_Cursor(&x, &y1, &y2)) {
                const QPoint at = QPoint(x, y1) - canvasView().topLeft();
                const qreal units = factor_ / ratio_;
                return QRectF(at.x() * units, at.y() * units, units, (y2 - y1 + 1) * units).toAlignedRect();
            }
            break;
        default: break;
    }
    return QWidget::inputMethodQuery(query);
}

void KovScreenWindow::keyReleaseEvent(QKeyEvent* e) { Kov_Ui_Set_Modifiers(Kov_Modifier_Bits(e->modifiers())); }

void KovScreenWindow::closeEvent(QCloseEvent* e)
{
    // The sheets decide when the screen goes: closing asks them like Escape,
    // once, also while a field is being edited.
    e->ignore();
    Kov_Ui_Push_Close();
    queued();
}

extern "C" void Kov_Screen_Window_Install(void)
{
    static const KovScreenHooks screen = {hook_changed, hook_show, hook_cursor, Kov_Raise_Window_Titled};
    static const KovEventHooks events = {hook_wait, hook_warp, hook_pause, hook_pushed};
    Kov_Screen_Set_Hooks(&screen);
    Kov_Ui_Set_Event_Hooks(&events);
    Kov_Ui_Set_Paint_Pause(&hook_paint_pause);
}
