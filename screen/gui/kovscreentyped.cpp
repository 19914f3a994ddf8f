// The order of keys and composed texts typed into the screen's window on an
// X display (see the header).
#include "screen/gui/kovscreentyped.h"

#include <xcb/xcb.h>

#include <algorithm>

namespace {

// Presses kept at most: those Qt never hands on as keys (a dead key's, one
// that went to a shortcut) go with the next key handed on, or here.
const size_t kMostPresses = 64;

} // namespace

void KovTypedOrder::noteEvent(const void* event, unsigned long window)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(event);
    reading_ = false;
    if (!e || !window || (e->response_type & 0x7F) != XCB_KEY_PRESS) return;
    const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
    if (k->event != xcb_window_t(window)) return;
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
