#pragma once
// The window that shows the host library's screen in interactive mode: the
// canvas 1:1 in one framed top-level window, repainted after pxFlsh and before
// a wait where the canvas was drawn into since it was last painted; the user's mouse, wheel and keys go into the event
// queue of "screen/kovevent.h", at the canvas pixel under the pointer; closing the window queues Escape.
// Text the desktop composes (a dead key's letter, a compose sequence, an input
// method's text) comes as the keys of its characters, in the order typed, each
// judged by the one rule of a typed text (platform/kovtextrule.h).
//
// 1:1 counts the screen's own pixels: on a screen that Qt scales (125 %, 150 %,
// 200 %, ...) a canvas pixel is a square of a whole number of the screen's
// pixels, the largest whole factor of the scale (at least 1): a bitmap font
// scaled by 1.5 would draw some rows of a digit twice and others once ("3"
// read as "8"). What the screen has beyond that is the window's margin; the
// window's size and its scroll bars follow from the canvas at that factor.
//
// The window fits the screen it opens on, with the window manager's frame:
// where the canvas is larger than the screen's free area, the window shows a
// part of it with scroll bars (the sheets draw at fixed places, and a pixel
// font scaled down would blur or lose rows), and follows the innermost sheet,
// its lower edge with the buttons first. Where the canvas fits, the window is
// the canvas.
//
// Kov_Screen_Window_Install connects the window to the screen and the waits
// (a program calls it at the start of main, after Kov_Install_Gui_Part;
// calling it again changes nothing); the window itself
// is made when a sheet first shows the screen or a wait first needs it, in
// interactive mode only.
#include <QEventLoop>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class QScrollBar;
class QTimer;

// The key code of the host library for a Qt key with its modifiers and text
// (see "screen/kovevent.h"); -1 for a key that has none (a lone modifier) and
// for a character that a typed text may not hold (platform/kovtextrule.h:
// one that code page 850 lacks, one the list prints as another sign or not
// at all, one the input file cannot store).
int Kov_Key_Code(int qt_key, Qt::KeyboardModifiers modifiers, const QString& text);
// The modifier bits of the host library (Shift 1, Ctrl 2, Alt 4).
int Kov_Modifier_Bits(Qt::KeyboardModifiers modifiers);

class KovScreenWindow : public QWidget {
    Q_OBJECT
public:
    explicit KovScreenWindow(QWidget* parent = nullptr);
    ~KovScreenWindow() override;
    // The one window (made at the first call).
    static KovScreenWindow* instance();
    // Runs the window's events until the user did something or the time is up
    // (negative: no limit, 0: only what is pending); 1 when an event was queued.
    int waitForInput(int timeout_ms);

    // Sizes the window for a screen whose free area is `available` (invalid:
    // no limit) and a frame of the window manager's of `frame`: the canvas
    // whole where it fits, else the largest part that does with scroll bars.
    void fitTo(const QRect& available, const QMargins& frame);
    // Fits the window, not shown yet, to the screen it opens on, with the
    // frame the window manager is going to draw.
    void fitForShow();
    // Once the window manager has framed the shown window: fits anew where
    // the frame is another than the fit assumed, and puts the window with its
    // frame inside the screen's free area where it is not (only after a show
    // or a change of the frame: a window the user moved stays).
    void settle();
    // Whether the shown window has placed itself with the frame `frame`
    // around it: fitted for that frame and seen with it inside the screen's
    // free area since (or left where the window manager keeps it after a
    // few tries).
    bool placedWith(const QMargins& frame) const { return place_tries_ < 0 && fit_frame_ == frame; }
    // The part of the canvas the window shows, in canvas pixels.
    QRect canvasView() const;
    // The screen's pixels per canvas pixel in each direction (1 at a scale
    // below 2, 2 from 200 % on, ...), as of the last fit.
    int canvasFactor() const { return factor_; }
    // Scrolls the innermost sheet into view when it is another one or has
    // moved since it was last followed: whole where it fits, else its lower
    // edge with the buttons and its left edge.
    void keepSheetInView();
    // Scrolls as little as needed to show the canvas pixel.
    void showCanvasPoint(int x, int y);

public slots:
    void refresh();
    // Ends the waits running on the window's thread whose events have come
    // (called for every event queued, from any thread through the event loop).
    void queued();

signals:
    void pushed();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void closeEvent(QCloseEvent* e) override;

private:
    // The canvas pixel under a point of the window (in Qt's units, which
    // need not be whole screen pixels).
    QPoint canvasPoint(const QPointF& p) const;
    // Qt's units, whole, that hold the canvas pixels shown (the screen pixels
    // beyond them are margin).
    int unitsOf(int canvas_pixels) const;
    // The canvas pixels that Qt's units show whole.
    int canvasPixelsIn(int units) const;
    // The point of the window of a mouse event, as exact as the window system
    // gave it (a widget's event has it rounded to whole units).
    QPointF pointOf(const QMouseEvent* e) const;
    void scrolled();
    // Takes the composed texts still held once Qt has handed on the keys read.
    int waits_ = 0;          // waits running, nested in one another's event loops
    qint64 painted_key_ = 0; // the screen's image key of the last paint
    int wheel_rest_ = 0;
    QScrollBar* hbar_;
    QScrollBar* vbar_;
    QTimer* frame_watch_;
    class XEvents;
    std::unique_ptr<XEvents> x_events_; // the X server's news of the frame and the keys (xcb only)
    QSize view_;                        // the canvas pixels shown
    qreal ratio_ = 1.0;                 // the screen's pixels per unit of Qt at the last fit
    int factor_ = 1;                    // the screen's pixels per canvas pixel: the whole part of ratio_, at least 1
    QPointF pointer_;                   // where the pointer last moved, as exact as the window system gave it
    QSize canvas_;                      // the canvas's size at the last fit
    QRect fit_area_;                    // the screen's free area of the last fit
    QMargins fit_frame_;                // the frame the last fit made room for
    bool expect_frame_ = false;         // a window manager is going to frame the window
    bool just_shown_ = false;           // shown, not yet seen framed
    int place_tries_ = -1;              // moves into the area so far; -1: placed (or left where it is)
    QRect followed_;                    // the innermost sheet as last followed
};

extern "C" {
// Connects the screen and the waits to the window (interactive mode).
void Kov_Screen_Window_Install(void);
}
