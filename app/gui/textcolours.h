#pragma once
// The colours of the texts that stand on backgrounds the program paints itself. The main window,
// its result box and the options dialog keep their own (light, or chosen) backgrounds whatever
// colour scheme the desktop has; the texts on them take the desktop's text colour where it reads
// there, and otherwise a colour taken from it toward black or white until it does. So a dark
// desktop's light text never stands on the program's light grey, nor a chosen dark result
// colour's text on that colour.
//
// Labels, check boxes, radio buttons and group boxes' titles take the colour through their
// palette's WindowText, never through a style sheet: a style sheet's colour would also become the
// colour of a check box's tick, which is drawn on the desktop's field colour and would vanish
// there. A style sheet set later on the widget or a widget around it puts back the palette the
// widget had before; the colour is given again each time the widget is styled anew.
#include <QColor>

class QWidget;

// The contrast ratio of two colours after WCAG 2: (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances, from 1 (alike) to 21 (black on white).
double Nelu52_Contrast(const QColor& a, const QColor& b);

// The contrast a text keeps to its background: WCAG's 4.5 : 1 for normal text, and some room
// above it for the shades a style draws a few per cent off a background colour (a tab's pane, a
// group's frame).
constexpr double NELU52_TEXT_CONTRAST = 5.0;

// A colour that carries a meaning (a verdict's green or red, the grey of a disabled text) on
// ground: wanted where it keeps NELU52_TEXT_CONTRAST to ground; otherwise wanted taken toward
// black or white, whichever stands farther from ground, just far enough to keep its hue as far as
// it can (black or white itself where not even that is enough). An invalid colour comes back as
// it is.
QColor Nelu52_Readable(const QColor& wanted, const QColor& ground);

// The colour of a plain text on ground: the desktop's text colour where it keeps
// NELU52_TEXT_CONTRAST to ground, otherwise black or white, whichever stands farther (a text in
// full colour, never the grey of a disabled one).
QColor Nelu52_Plain_Text(const QColor& desktop, const QColor& ground);

// Marks part (and all inside it, up to a part of its own) as painted by the program in ground: its
// labels, check boxes, radio buttons and group boxes' titles take the desktop's text colours (and
// greyed ones where disabled), or the colour a text asks for, made readable on ground; now, when
// they are styled anew and when the desktop's colours change. An invalid ground leaves the
// desktop's colours.
void Nelu52_Text_Ground(QWidget* part, const QColor& ground);

// The background w stands on: the ground of the nearest part around it (w included) that the
// program paints, else the desktop's colour of w's window.
QColor Nelu52_Ground_Of(const QWidget* w);

// The colour a text on a ground asks for in place of the desktop's (the verdicts' green and red);
// readable on its ground as above. An invalid colour gives the text the desktop's colour again.
void Nelu52_Text_Colour(QWidget* text, const QColor& wanted);
