#pragma once
// A mark that shows which widget of a window has the keyboard's focus, on every desktop: a style
// may show the focus faintly or not at all (a radio button, a tab, a table, a flat button), and a
// person working with the keyboard must see where the next key goes.
class QWidget;

// From now on, the widget of window (or of a window inside it) that has the focus carries a ring
// around it in the desktop's highlight colour, made readable on the background it stands on; none
// while the focus is elsewhere. Ends with the window.
void Nelu52_Show_Focus(QWidget* window);

class QScrollArea;

// From now on, a widget inside area that takes the focus is scrolled into view, also when the
// focus comes from outside the area (a Tab from the column beside it, a key that jumps).
void Nelu52_Scroll_To_Focus(QScrollArea* area);
