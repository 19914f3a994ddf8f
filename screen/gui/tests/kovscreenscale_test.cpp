// The screen's window on a screen that Qt scales (125 %, 150 %, 200 %): each
// canvas pixel is a square of a whole number of the screen's pixels (1 below
// 200 %, 2 from it on), so that the bitmap font's digits keep every row ("3"
// never reads "8"), and a click, a move and a wheel notch at any screen pixel
// of a square land on that canvas pixel, also where the window is scrolled.
// The scale is fixed as Qt starts: each scale runs in a program of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kovpalette.h"
#include "platform/kovscript.h"
#include "screen/gui/kovscreenwindow.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "screen/kovscreenimage.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace {

const char kScaleVariable[] = "KOV_TEST_SCREEN_SCALE";

// Every canvas pixel a colour of its own (a picture a pixel off is another
// picture), and on white at the top the texts whose digits the bitmap font
// lost at 125 % and 150 %.
void draw_canvas()
{
    for (int y = 0; y < NPIXEL_Y; ++y)
        for (int x = 0; x < NPIXEL_X; ++x) {
            pxFgc(Nearest_RGB_Color(x & 0xFF, y & 0xFF, (x >> 8) | (y >> 8) << 4));
            pxDot(x, y);
        }
    pxFgc(Nearest_RGB_Color(255, 255, 255));
    for (int y = 0; y < 64; ++y) pxLine(0, y, 400, y);
    pxFgc(Nearest_RGB_Color(0, 0, 0));
    Set_RFont(0);
    const char* texts[] = {"Tabelle 2.3", "Abschnitt 3.1.3 Tab. 3.1", "DIN EN 1995-1-1"};
    int y = 16;
    for (const char* t : texts) {
        pxText(8, y, t, int(std::strlen(t)));
        y += 18;
    }
}

// The first screen pixel of the picture that is not the canvas's pixel of the
// view at the factor; "" when every one is.
std::string first_difference(const QImage& picture, const QImage& canvas, const QRect& view, int f)
{
    for (int y = 0; y < view.height() * f; ++y)
        for (int x = 0; x < view.width() * f; ++x) {
            const QPoint c(view.x() + x / f, view.y() + y / f);
            if (picture.pixel(x, y) != canvas.pixel(c))
                return "screen pixel " + std::to_string(x) + " " + std::to_string(y) + " is not canvas pixel " +
                       std::to_string(c.x()) + " " + std::to_string(c.y());
        }
    return std::string();
}

QScrollBar* bar(const QWidget& w, Qt::Orientation o)
{
    for (QScrollBar* b : w.findChildren<QScrollBar*>())
        if (b->orientation() == o) return b;
    return nullptr;
}

// A mouse event at a point of the window given in Qt's units as a widget
// gets it from the window system: the point in the window as exact as the
// screen pixel divided by the scale, the point in the widget rounded to
// whole units.
void mouse(QWidget& w, QEvent::Type type, const QPointF& at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at.toPoint()), at, QPointF(w.mapToGlobal(at.toPoint())), button, held, Qt::NoModifier,
                  Qt::MouseEventNotSynthesized);
    QApplication::sendEvent(&w, &e);
}

QPoint next_at(int kind)
{
    while (Kov_Ui_Pending() > 0)
        if (Get_Mouse_Event() == kind) return QPoint(M_XPOS, M_YPOS);
    return QPoint(-1, -1);
}

// A press, move, release and wheel notch at screen pixel (x, y) of the window
// (the pointer moves there first, as a wheel is turned where it stands):
// the canvas pixel each reaches ((-1, -1) where a press takes none).
struct Reached {
    QPoint move, press, release, wheel;
};

Reached at_screen_pixel(QWidget& w, int x, int y, qreal scale)
{
    const QPointF at(x / scale, y / scale);
    Reached r;
    Kov_Ui_Events_Reset();
    mouse(w, QEvent::MouseMove, at);
    r.move = next_at(KOV_EV_MOVE);
    Kov_Ui_Events_Reset();
    mouse(w, QEvent::MouseButtonPress, at);
    r.press = next_at(KOV_EV_PRESS);
    Kov_Ui_Events_Reset();
    mouse(w, QEvent::MouseButtonRelease, at);
    r.release = next_at(KOV_EV_RELEASE);
    Kov_Ui_Events_Reset();
    // The wheel's event has the point in whole units.
    QWheelEvent notch(QPointF(at.toPoint()), QPointF(w.mapToGlobal(at.toPoint())), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &notch);
    r.wheel = next_at(KOV_EV_WHEEL);
    return r;
}

} // namespace

// The program of one scale: runs with QT_SCALE_FACTOR and the variable set by
// ScreenWindowScaled.EachScaleDrawsTheCanvasAtAWholeFactor.
TEST(ScreenWindowScaled, AtTheScaleOfItsRun)
{
    const char* text = std::getenv(kScaleVariable);
    if (!text)
        GTEST_SKIP()
            << "runs at a scale of its own, started by ScreenWindowScaled.EachScaleDrawsTheCanvasAtAWholeFactor";
    const qreal scale = std::strtod(text, nullptr);
    const int f = std::max(1, int(std::floor(scale)));
    Kov_Screen_Window_Install();
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Ui_Reset();
    Kov_Ui_Sheets_Reset();
    draw_canvas();
    const QImage canvas = Kov_Screen_Image().convertToFormat(QImage::Format_RGB32);
    const std::string shots = kovtest::artefact_dir("screen_window");

    KovScreenWindow w;
    ASSERT_DOUBLE_EQ(w.devicePixelRatioF(), scale);
    // A screen that holds the canvas: all of it, the window as small as its
    // squares allow.
    w.fitTo(QRect(0, 0, 4000, 3000), QMargins(1, 20, 1, 1));
    EXPECT_EQ(w.canvasFactor(), f);
    EXPECT_EQ(w.canvasView(), QRect(0, 0, NPIXEL_X, NPIXEL_Y));
    EXPECT_EQ(w.size(),
              QSize(int(std::ceil(NPIXEL_X * f / scale - 1e-9)), int(std::ceil(NPIXEL_Y * f / scale - 1e-9))));
    QImage picture = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    picture.save(QString::fromStdString(shots + "/scale_" + text + ".png"));
    ASSERT_GE(picture.width(), NPIXEL_X * f);
    ASSERT_GE(picture.height(), NPIXEL_Y * f);
    EXPECT_EQ(first_difference(picture, canvas, w.canvasView(), f), "");

    // Each screen pixel of a square reaches its canvas pixel: the first and
    // the last of the squares at the corners, the text and the middle.
    for (const QPoint& c :
         {QPoint(0, 0), QPoint(9, 7), QPoint(10, 8), QPoint(511, 383), QPoint(NPIXEL_X - 1, NPIXEL_Y - 1)})
        for (const QPoint& in : {QPoint(0, 0), QPoint(f - 1, f - 1)}) {
            const QPoint px = c * f + in;
            SCOPED_TRACE("screen pixel " + std::to_string(px.x()) + " " + std::to_string(px.y()));
            const Reached r = at_screen_pixel(w, px.x(), px.y(), scale);
            EXPECT_EQ(r.move, c);
            EXPECT_EQ(r.press, c);
            EXPECT_EQ(r.release, c);
            EXPECT_EQ(r.wheel, c);
        }
    // A screen pixel right of the canvas, where the window has one, is margin.
    if (w.width() * scale >= NPIXEL_X * f + 1) {
        EXPECT_EQ(at_screen_pixel(w, NPIXEL_X * f, 0, scale).press, QPoint(-1, -1));
    }

    // A small screen: a part of the canvas with both scroll bars, scrolled to
    // its lower right corner; the picture is that part at the factor, and its
    // last screen pixel reaches the canvas's last pixel.
    w.fitTo(QRect(0, 0, 500, 400), QMargins());
    const int b = w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w);
    const QSize view(int(std::floor((500 - b) * scale / f + 1e-9)), int(std::floor((400 - b) * scale / f + 1e-9)));
    ASSERT_EQ(w.canvasView().size(), view);
    bar(w, Qt::Horizontal)->setValue(bar(w, Qt::Horizontal)->maximum());
    bar(w, Qt::Vertical)->setValue(bar(w, Qt::Vertical)->maximum());
    EXPECT_EQ(w.canvasView(), QRect(QPoint(NPIXEL_X - view.width(), NPIXEL_Y - view.height()), view));
    picture = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(first_difference(picture, canvas, w.canvasView(), f), "");
    const Reached last = at_screen_pixel(w, view.width() * f - 1, view.height() * f - 1, scale);
    EXPECT_EQ(last.press, QPoint(NPIXEL_X - 1, NPIXEL_Y - 1));
    EXPECT_EQ(last.wheel, QPoint(NPIXEL_X - 1, NPIXEL_Y - 1));
    Kov_Ui_Events_Reset();
    Kov_Set_Ui_Mode(-1);
}

// At 125 % and 150 % the canvas is drawn 1:1 in the screen's pixels (the rest
// of the scale as margin), at 200 % each pixel as 2 x 2: the picture is the
// canvas at that factor, pixel for pixel, the digits of its texts included,
// and the mouse reaches every canvas pixel.
TEST(ScreenWindowScaled, EachScaleDrawsTheCanvasAtAWholeFactor)
{
    for (const char* scale : {"1.25", "1.5", "2"}) {
        SCOPED_TRACE(scale);
        kovtest::ToolOptions o;
        o.unset = {"KOV_UI_MODE", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                   "QT_ENABLE_HIGHDPI_SCALING"};
        o.set = {"QT_QPA_PLATFORM=offscreen", std::string("QT_SCALE_FACTOR=") + scale,
                 std::string(kScaleVariable) + "=" + scale, "ASAN_OPTIONS=detect_leaks=0"};
        // Under ThreadSanitizer on a loaded machine a run at 200 % draws and
        // grabs its canvas for more than two minutes; only a hang is a fault.
        o.timeout_ms = 600000;
        const kovtest::ToolRun r = kovtest::Run_Own_Test("ScreenWindowScaled.AtTheScaleOfItsRun", o);
        EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("[       OK ] ScreenWindowScaled.AtTheScaleOfItsRun"), std::string::npos)
            << r.out << r.err;
    }
}
