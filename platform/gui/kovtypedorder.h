#pragma once
// The order of what the user types, for every text field of the program's
// windows on an X display: the line edits of a form and of a table cell as the
// screen's sheets.
//
// An input method of Qt's that composes in the program itself (the dead keys
// and compose sequences of the desktop's table) sends its text at once, while
// Qt reads the key press that ends the sequence; the key presses read just
// before it (keys typed ahead while the program was busy, a burst of keys)
// reach the window only after Qt has read them all. Taken as it comes, "Caf",
// dead acute, "e" would read "éCaf". So every key press the X server sends
// the program is noted, a text composed during one of them is held in that
// press's place, and it is handed to the focus when the keys before it have
// come, or once the burst has been handed on.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>

class KovTypedOrder {
public:
    // An event of the X server as Qt's native event filters see it (an
    // xcb_generic_event_t), before Qt handles it: a key press to any window
    // of the program is noted, and whatever comes next ends the press being
    // read.
    void noteEvent(const void* event);
    // A text an input method commits: held in the place of the key press Qt
    // is reading now, when it comes while Qt reads one (true); false when it
    // comes on its own (a method outside the program, a test), to be taken
    // at once.
    bool hold(const QString& text);
    // Before the key press that Qt hands on with this key code and time: the
    // texts held in the places of the presses before it, in order. The
    // presses up to it are done with. A key that the X server did not send
    // (a test's) finds none.
    QStringList before(unsigned keycode, unsigned long time);
    // Once Qt has handed on what it read: every text still held, in order.
    QStringList rest();

private:
    struct Press {
        unsigned keycode = 0;
        uint32_t time = 0;
        bool composed = false; // a text was composed during it: Qt hands the press on as no key
        QString text;
    };
    std::deque<Press> presses_;
    bool reading_ = false; // Qt reads the last press noted
};

class QKeyEvent;
class QLineEdit;

// The one input rule of every text field of both programs, installed once
// for the whole application with their first window (a second call does
// nothing):
// - On an X display, every text an input method composes while Qt reads a
//   key press reaches the focus (a line edit, a table cell's editor, a spin
//   box, the screen's window) as an input method's text right before the key
//   typed after it, or after the last key of a burst.
// - Ctrl+Y redoes in every line edit (a spin box's too), beside the
//   desktop's own key (Ctrl+Shift+Z), which the line edit takes itself.
void Kov_Keep_Typed_Order();

// Ctrl+Y, and only Ctrl+Y (a "y" or Shift+Y is a character), as redo in
// edit: redone and the key accepted (true); false for any other key and in
// a read-only edit.
bool Kov_Redo_Key(QKeyEvent* key, QLineEdit* edit);
