// The program's windows on the part of the screen that windows may take, frame and title bar
// included.
#include "app/gui/windowfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The frame a window manager draws around a window is known only once it has framed the shown
// window; before, room is kept for a usual one: a title bar and borders.
enum { FRAME_TITLE = 40, FRAME_BORDER = 4 };

} // namespace

bool Nelu52_Frame_To_Come(const QWidget* w)
{
    return w->isVisible() && w->frameGeometry() == w->geometry() &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

QSize Nelu52_Frame_Room(const QWidget* w)
{
    if (w->isVisible() && !Nelu52_Frame_To_Come(w)) return w->frameGeometry().size() - w->size();
    return QSize(2 * FRAME_BORDER, FRAME_TITLE + FRAME_BORDER);
}

QRect Nelu52_Available_Area(const QWidget* w)
{
    const QWidget* on = w->isVisible() || !w->parentWidget() ? w : w->parentWidget()->window();
    QScreen* screen = on->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool Nelu52_Keep_Within(QWidget* w, const QRect& available, const QSize& frame)
{
    const bool framed = w->isVisible() && !Nelu52_Frame_To_Come(w);
    const bool pending = w->isVisible() && !framed;
    const QPoint inset(FRAME_BORDER, FRAME_TITLE);
    QRect g = framed ? w->frameGeometry() : QRect(pending ? w->pos() - inset : w->pos(), w->size() + frame);
    if (g.right() > available.right()) g.moveRight(available.right());
    if (g.bottom() > available.bottom()) g.moveBottom(available.bottom());
    if (g.left() < available.left()) g.moveLeft(available.left());
    if (g.top() < available.top()) g.moveTop(available.top());
    w->move(pending ? g.topLeft() + inset : g.topLeft());
    return pending;
}
