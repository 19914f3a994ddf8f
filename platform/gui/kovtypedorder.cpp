// The order of keys and composed texts typed on an X display (see the
// header).
#include "platform/gui/kovtypedorder.h"

#include <QAbstractNativeEventFilter>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <xcb/xcb.h>

#include <algorithm>
#include <optional>

namespace {

// Presses kept at most: those Qt never hands on as keys (a dead key's, one
// that went to a shortcut) go with the next key handed on, or here.
const size_t kMostPresses = 64;

} // namespace

void KovTypedOrder::noteEvent(const void* event)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(event);
    reading_ = false;
    if (!e || (e->response_type & 0x7F) != XCB_KEY_PRESS) return;
    const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
    Press p;
    p.keycode = k->detail;
    p.time = k->time;
    presses_.push_back(p);
    if (presses_.size() > kMostPresses) presses_.pop_front();
    reading_ = true;
}

bool KovTypedOrder::hold(const QString& text)
{
    if (!reading_ || presses_.empty()) return false;
    presses_.back().composed = true;
    presses_.back().text += text;
    return true;
}

QStringList KovTypedOrder::before(unsigned keycode, unsigned long time)
{
    // A press whose text was composed is handed on as no key, though a later
    // press of the same key in the same millisecond is.
    const auto it = std::find_if(presses_.begin(), presses_.end(), [keycode, time](const Press& p) {
        return !p.composed && p.keycode == keycode && p.time == uint32_t(time);
    });
    QStringList texts;
    if (it == presses_.end()) return texts;
    for (auto p = presses_.begin(); p != it; ++p)
        if (p->composed) texts << p->text;
    presses_.erase(presses_.begin(), it + 1);
    // A key handed on: Qt has read its press long since.
    reading_ = false;
    return texts;
}

QStringList KovTypedOrder::rest()
{
    QStringList texts;
    const auto last = std::find_if(presses_.rbegin(), presses_.rend(), [](const Press& p) { return p.composed; });
    if (last == presses_.rend()) return texts;
    // The presses after the last composed one may still be part of a sequence
    // being composed (a dead key pressed, its letter not yet): they stay.
    const auto end = last.base();
    for (auto p = presses_.begin(); p != end; ++p)
        if (p->composed) texts << p->text;
    presses_.erase(presses_.begin(), end);
    reading_ = false;
    return texts;
}

namespace {

bool is_redo(const QKeyEvent* e) { return e->key() == Qt::Key_Y && e->modifiers() == Qt::ControlModifier; }

// The line edit a key to this widget edits: a line edit's own, a spin box's.
QLineEdit* edit_of(QObject* watched)
{
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) return edit;
    if (auto* box = qobject_cast<QAbstractSpinBox*>(watched)) return box->findChild<QLineEdit*>();
    return nullptr;
}

// The application's keeper of the typed order: the X server's key presses
// noted before Qt reads them, a text composed meanwhile held, and handed on
// in its place. Events are looked at where the window system gives them to a
// window (QWindow), once for each press, before any widget sees them.
class TypedOrderKeeper : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TypedOrderKeeper(QObject* parent) : QObject(parent)
    {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QCoreApplication::instance()->installNativeEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }
    // Deleted as the application's child, the application may be gone
    // already, and with it its filters.
    ~TypedOrderKeeper() override
    {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, long*) override
    {
        if (type == "xcb_generic_event_t") order_.noteEvent(message);
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                key(watched, static_cast<QKeyEvent*>(event));
                // Ctrl+Y is the field's, whatever the window's keys are.
                if (edit_of(watched) && is_redo(static_cast<QKeyEvent*>(event))) event->accept();
                return false;
            case QEvent::KeyPress:
                key(watched, static_cast<QKeyEvent*>(event));
                return Kov_Redo_Key(static_cast<QKeyEvent*>(event), edit_of(watched));
            case QEvent::InputMethod: return held(static_cast<QInputMethodEvent*>(event));
            default: return false;
        }
    }

private:
    // A key the window system gives a window: the texts composed before it
    // go first. Qt asks the focus whether it takes the key itself
    // (ShortcutOverride) and then gives it the key: one press, looked at once.
    void key(QObject* watched, const QKeyEvent* e)
    {
        if (!watched->isWindowType() || !e->nativeScanCode()) return;
        const Seen seen{e->nativeScanCode(), e->timestamp()};
        if (e->type() == QEvent::KeyPress && asked_ && seen == *asked_) {
            asked_.reset();
            return;
        }
        asked_.reset();
        if (e->type() == QEvent::ShortcutOverride) asked_ = seen;
        give(order_.before(seen.code, seen.time));
    }
    // A text composed while Qt reads a key press waits for the keys read
    // before it.
    bool held(QInputMethodEvent* e)
    {
        if (giving_ || !e->preeditString().isEmpty() || e->commitString().isEmpty() || !e->attributes().isEmpty())
            return false;
        if (!order_.hold(e->commitString())) return false;
        composed_for_ = QGuiApplication::focusObject();
        e->accept();
        if (!rest_due_) {
            rest_due_ = true;
            QTimer::singleShot(0, this, [this] {
                rest_due_ = false;
                give(order_.rest());
            });
        }
        return true;
    }
    // The texts, each as the input method's text, to where the keys go now.
    void give(const QStringList& texts)
    {
        for (const QString& text : texts) {
            // Where the program has no focus any more, the text goes where it was typed.
            QObject* focus = QGuiApplication::focusObject();
            if (!focus) focus = composed_for_.data();
            if (!focus) return;
            QInputMethodEvent e;
            e.setCommitString(text);
            giving_ = true;
            QCoreApplication::sendEvent(focus, &e);
            giving_ = false;
        }
    }

    struct Seen {
        quint32 code = 0;
        ulong time = 0;
        bool operator==(const Seen& o) const { return code == o.code && time == o.time; }
    };
    KovTypedOrder order_;
    std::optional<Seen> asked_;      // the press Qt has asked the focus about, its key still to come
    QPointer<QObject> composed_for_; // the focus a text was composed for
    bool giving_ = false;
    bool rest_due_ = false;
};

} // namespace

bool Kov_Redo_Key(QKeyEvent* key, QLineEdit* edit)
{
    if (!edit || edit->isReadOnly() || !is_redo(key)) return false;
    // The line edit tells the text as edited, as for its own key.
    edit->redo();
    key->accept();
    return true;
}

void Kov_Keep_Typed_Order()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    static QPointer<QObject> keeper;
    if (!keeper) keeper = new TypedOrderKeeper(app);
}
