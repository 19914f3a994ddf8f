#pragma once
// The one gate of a window that holds number fields: while a field of it keeps a refused text,
// every input aimed at the window waits for that text's correction.
#include <QList>
#include <QObject>
#include <functional>

class QEvent;
class QWidget;

// Sees every mouse press, double click, key, wheel turn, drop, context menu and shortcut aimed
// at a widget of window (a tool bar floated off it included) or at one of its commands. While
// holders() names a widget, only what goes to one of them (the field, its text, its arrows, every
// key it takes) passes; a modifier pressed alone in it does nothing; everything else is taken
// before it acts and tell() says once why (a drag is not taken, so that the other program keeps
// its text; released over the window, it is told as well). While every held text is still being typed (none ended and
// refused yet), a wheel turn scrolls the form and a key that acts nowhere is taken without a word: the text is judged
// only when the user ends it. Whatever the widget: one added to the window later is held alike. Independently, Alt with
// a character that no command of the window took types nothing.
class RefusalGate : public QObject {
public:
    // gives_up: buttons that give the refused text up (a dialog's "Abbrechen"), which pass as Escape does.
    RefusalGate(QWidget* window, std::function<QList<const QWidget*>()> holders, std::function<void()> tell,
                QList<const QWidget*> gives_up = {});
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<QList<const QWidget*>()> holders_;
    std::function<void()> tell_;
    QList<const QWidget*> gives_up_;
    bool dragged_over_ = false; // a drag has been refused over the window and has not left it
};
