#pragma once
// A top-level window of the program on the part of its screen that windows may take (without
// task bars), with the frame and title bar a window manager draws around it: the main window
// and the options dialog fit alike.
#include <QRect>
#include <QSize>

class QWidget;

// Whether w is shown and the frame a window manager draws around it is still to come: under X a
// window manager frames a shown window a moment later, and the order of its events differs from
// start to start; until then the window knows no frame. Other platforms know the frame when the
// window shows.
bool Nelu52_Frame_To_Come(const QWidget* w);

// The room w's frame takes beside and above it: its own where a window manager framed the shown
// window, else (before the window shows, or before it is framed) a usual title bar and borders,
// never none.
QSize Nelu52_Frame_Room(const QWidget* w);

// The part of the screen w stands on (of the screen of the window it belongs to, for a window not
// shown yet) that windows may take.
QRect Nelu52_Available_Area(const QWidget* w);

// Moves w, at its size, by as little as it must so that it stands with its frame (frame, from
// Nelu52_Frame_Room) inside available. The position of a window not shown yet is that of its
// frame's corner, as it will be shown. A shown window whose frame is still to come is placed by
// its own corner, below and beside the room kept for the frame: the window manager may keep that
// corner where it is and put the frame around it. Returns true in that case: the caller fits once
// more when the frame has come.
bool Nelu52_Keep_Within(QWidget* w, const QRect& available, const QSize& frame);
