// The window's gate for a refused text; see refusalgate.h.
#include "app/gui/refusalgate.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "app/gui/zorvspinbox.h"
#include "platform/gui/kovpointer.h"

namespace {

enum class Kind { None, Told, Quiet };

// What an event is to the gate: an input that acts (told when held), the other half of one (a
// release, a drag passing over: held without a word), or no input.
Kind input_kind(const QEvent* event)
{
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::Drop:
        case QEvent::ContextMenu:
        case QEvent::Shortcut: return Kind::Told;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave: return Kind::Quiet;
        default: return Kind::None;
    }
}

// Alt with a character: a key that reaches a widget was no command of the window (commands are
// taken before a widget sees their key), and a field would type its character. AltGr is no Alt.
bool is_alt_character(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && !key->text().isEmpty() &&
           key->text().at(0).isPrint();
}

// A key that only changes what the next key means: pressed alone it does nothing anywhere.
bool is_modifier_alone(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
        event->type() != QEvent::ShortcutOverride)
        return false;
    switch (static_cast<const QKeyEvent*>(event)->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Mode_switch: return true;
        default: return false;
    }
}

// The window a widget is part of: a tool bar or a dock floated off the window is still the
// window's, with the same commands on its buttons.
const QWidget* owning_window(const QWidget* widget)
{
    const QWidget* window = widget->window();
    while ((qobject_cast<const QToolBar*>(window) || qobject_cast<const QDockWidget*>(window)) &&
           window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// The widget an object that receives input belongs to: the widget itself, or for a command
// (an action, a key of the window) the widget that holds it.
const QWidget* input_widget(const QObject* watched)
{
    if (watched->isWidgetType()) return static_cast<const QWidget*>(watched);
    if (!qobject_cast<const QAction*>(watched) && !qobject_cast<const QShortcut*>(watched)) return nullptr;
    for (const QObject* o = watched->parent(); o; o = o->parent())
        if (o->isWidgetType()) return static_cast<const QWidget*>(o);
    return nullptr;
}

bool is_drag(const QEvent* event)
{
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop: return true;
        default: return false;
    }
}

// The widget a drag's event is to: a widget, or for the window system's window (where a drag from
// another program comes first, before Qt hands it to the widget under it) its top-level widget.
// Qt hands a widget a drag's moves, its leaving and its drop only after the widget took its entry:
// a drag the gate does not take is judged where it comes to the window.
const QWidget* drag_widget(const QObject* watched, const QEvent* event)
{
    if (watched->isWidgetType()) return static_cast<const QWidget*>(watched);
    if (!watched->isWindowType()) return nullptr;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != watched) continue;
        // The widget under the drag (the refused field itself takes it, as it takes a click).
        if (event->type() == QEvent::DragLeave) return top;
        const QWidget* under = top->childAt(static_cast<const QDropEvent*>(event)->pos());
        return under ? under : top;
    }
    return nullptr;
}

bool is_within(const QList<const QWidget*>& holders, const QWidget* widget)
{
    for (const QWidget* holder : holders)
        if (widget && (holder == widget || holder->isAncestorOf(widget))) return true;
    return false;
}

// Whether every held text is one the user is still typing: none was ended and refused yet.
bool all_still_typed(const QList<const QWidget*>& holders)
{
    for (const QWidget* holder : holders)
        if (Nelu52_Text_Ended(holder)) return false;
    return true;
}

// Whether a key acts in a list or table around a cell's editor that left it: moving and paging
// (as in any scrolled view), Tab, Return, Enter, Escape, Space, and a character typed without Ctrl
// or Alt (the view's search). F2 in a cell being typed or Ctrl+F does nothing there.
bool acts_in_view(const QKeyEvent* key)
{
    switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Space: return true;
        default: break;
    }
    const bool modified = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return !modified && !key->text().isEmpty() && key->text().at(0).isPrint();
}

// Whether a key that a field left acts on its way up through the widgets around the field: the
// pages' keys of a tab widget, the keys a list or table takes, the paging and arrow keys of a
// scrolled form, Return and Escape of a dialog. Any other key acts nowhere (Ctrl+F, F2 beside a
// number field or in a cell being typed): the window's commands come as shortcuts, not as keys.
bool acts_around(const QWidget* target, const QKeyEvent* key)
{
    const int k = key->key();
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    for (const QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (qobject_cast<const QTabWidget*>(w) && ctrl &&
            (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_PageUp || k == Qt::Key_PageDown))
            return true;
        if (qobject_cast<const QAbstractItemView*>(w) && acts_in_view(key)) return true;
        if (qobject_cast<const QAbstractScrollArea*>(w) &&
            (k == Qt::Key_PageUp || k == Qt::Key_PageDown || k == Qt::Key_Up || k == Qt::Key_Down ||
             k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End))
            return true;
        if (qobject_cast<const QDialog*>(w) && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape))
            return true;
    }
    return false;
}

// What scrolls with the wheel and does nothing else: a scroll bar, the view of a scrolled form.
bool only_scrolls(const QWidget* widget)
{
    if (qobject_cast<const QScrollBar*>(widget)) return true;
    const auto* area =
        widget->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(widget->parentWidget()) : nullptr;
    return area && area->viewport() == widget && !qobject_cast<const QAbstractItemView*>(area);
}

// A text still being typed is judged only when the user ends it: a wheel turn or a key that acts
// nowhere leaves it alone. A wheel turn scrolls the form (a widget under the pointer that would
// take it passes it on to the form around it); a key that the field left and that acts nowhere is
// taken here without a word. true: the event is so taken; false: it goes on (a wheel turn on what
// only scrolls) or is judged as any other input.
bool leaves_typing_alone(const QWidget* target, QEvent* event, bool* goes_on)
{
    *goes_on = false;
    if (event->type() == QEvent::Wheel) {
        *goes_on = only_scrolls(target);
        if (!*goes_on) event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress || acts_around(target, static_cast<const QKeyEvent*>(event))) return false;
    event->accept();
    return true;
}

} // namespace

RefusalGate::RefusalGate(QWidget* window, std::function<QList<const QWidget*>()> holders, std::function<void()> tell,
                         QList<const QWidget*> gives_up)
    : QObject(window), window_(window), holders_(std::move(holders)), tell_(std::move(tell)),
      gives_up_(std::move(gives_up))
{
    // On the application: every widget of the window, whenever made, is behind it.
    qApp->installEventFilter(this);
}

bool RefusalGate::eventFilter(QObject* watched, QEvent* event)
{
    // A modifier's announcement to the window's keys: Alt or the Windows key released alone
    // would put the focus on the menu bar, out of a refused field.
    const Kind kind = is_modifier_alone(event) ? Kind::Quiet : input_kind(event);
    if (kind == Kind::None) return false;
    const QWidget* target = is_drag(event) ? drag_widget(watched, event) : input_widget(watched);
    if (!target || owning_window(target) != window_) return false;
    if (is_alt_character(event)) return true;
    const QList<const QWidget*> holders = holders_();
    if (holders.isEmpty()) return false;
    // The field that keeps the text takes everything: its text, its arrows, its menu, Escape,
    // and every editing key (select all, copy, cut, paste, undo, Shift with a movement).
    if (is_within(holders, target)) return false;
    // A key the field left goes on to its parents. A modifier pressed alone acts nowhere: it
    // begins the field's next key (Ctrl+A, Shift+Home) and is let be without a word. Any other
    // key the field left may act outside it (Ctrl+Tab on the pages): it waits, told below, or,
    // while the text is still being typed, only where it would act.
    if (is_modifier_alone(event) && is_within(holders, QApplication::focusWidget())) return true;
    // Giving the text up is let through on purpose, as Escape is.
    if (gives_up_.contains(target)) return false;
    // A drag over the window is not taken: the other program, told so at every move, keeps its
    // text (a drop taken for done would delete a text offered to be moved) and drops nothing.
    // Released over the window, the drag leaves it with no button held: that is the drop, and
    // it meets the refusal; a drag that passes on, or that its program gives up, brings nothing.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        drag->setDropAction(Qt::IgnoreAction);
        drag->ignore();
        dragged_over_ = true;
        return true;
    }
    if (event->type() == QEvent::DragLeave) {
        if (std::exchange(dragged_over_, false) && !Kov_Pointer_Button_Held()) tell_();
        // Qt forgets the widget the drag was over.
        return false;
    }
    // A drop that comes all the same (a program that drops where it was not taken) is answered
    // as not taken, and meets the refusal.
    if (event->type() == QEvent::Drop) {
        static_cast<QDropEvent*>(event)->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
    bool goes_on = false;
    if (watched->isWidgetType() && all_still_typed(holders) && leaves_typing_alone(target, event, &goes_on))
        return !goes_on;
    // Everything else waits, whatever it is and wherever it stands: every button, switch, list,
    // field, table cell, header and tab of the window, a command on the tool bar, docked or
    // floated, or on its key. The automatic calculation's switch among them: it is saved with
    // the position and recalculates from the form, so that it would act on the value before
    // the refused text. One rule for all: nothing acts and is judged after.
    if (kind == Kind::Told) tell_();
    return true;
}
