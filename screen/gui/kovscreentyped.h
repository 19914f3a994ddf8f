#pragma once
// The order of what the user types into the screen's window on an X display.
//
// An input method of Qt's that composes in the program itself (the dead keys
// and compose sequences of the desktop's table) sends its text at once, while
// Qt reads the key press that ends the sequence; the key presses read just
// before it (keys typed ahead while the program was busy, a burst of keys)
// reach the window only after Qt has read them all. Taken as it comes, "Caf",
// dead acute, "e" would read "éCaf". So the window notes every key press the
// X server sends it, holds a text composed during one of them in that
// press's place, and takes it when the keys before it have come, or once the
// burst has been handed on.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>

class KovTypedOrder {
public:
    // An event of the X server as Qt's native event filters see it (an
    // xcb_generic_event_t), before Qt handles it: a key press to the X window
    // is noted, and whatever comes next ends the press being read.
    void noteEvent(const void* event, unsigned long window);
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
