// The window's gate for a refused text; see refusalgate.h.
#include "app/gui/refusalgate.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace {

enum class Kind { None, Told, Quiet };

// What an event aimed at a widget is to the gate: an input that acts (told when held), the
// other half of one (a release, a drag passing over: held without a word), or no input.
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
        case QEvent::DragMove: return Kind::Quiet;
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
    const Kind kind = input_kind(event);
    if (kind == Kind::None || !watched->isWidgetType()) return false;
    const auto* target = static_cast<const QWidget*>(watched);
    if (target->window() != window_) return false;
    if (is_alt_character(event)) return true;
    const QList<const QWidget*> holders = holders_();
    if (holders.isEmpty()) return false;
    // The field that keeps the text takes everything: its text, its arrows, its menu, Escape.
    // A key it leaves goes on to its parents, where it would act (Ctrl+Tab on the pages): held.
    for (const QWidget* holder : holders)
        if (holder == target || holder->isAncestorOf(target)) return false;
    // Giving the text up is let through on purpose, as Escape is.
    if (gives_up_.contains(target)) return false;
    // Everything else waits, whatever it is: every button, switch, list, field, table cell,
    // header and tab of the window. The automatic calculation's switch on the tool bar too,
    // though it changes no value of the form: a click on the window does nothing while a text
    // stands refused, one rule for all. The commands' keys are no widget's and meet the same
    // refusal in the command itself.
    if (kind == Kind::Told) tell_();
    return true;
}
