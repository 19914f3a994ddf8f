// The host's message window shown without waiting, drawn on the screen.
#include "screen/kovscreen.h"

#include "platform/kovmessage.h"
#include "platform/kovscript.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen_p.h"

#include <mutex>

extern "C" {

void Show_Message(void)
{
    const KovMessageText m = Kov_Message_Take();
    // The window lies on the host's screen, where callers may draw into it
    // (the wait box's spinner and status line), in every mode.
    {
        kovscreen::State& s = kovscreen::state();
        std::lock_guard<kovscreen::ScreenMutex> g(s.lock);
        kovscreen::draw_message_panel(s, m.title, m.lines);
    }
    switch (Kov_Ui_Mode()) {
        case KOV_UI_SCRIPTED: Kov_Script_Log("Show_Message"); return;
        case KOV_UI_INTERACTIVE:
            pxFlsh();
            Kov_Screen_Show(1);
            return;
        default: Kov_Message_Print(m); return;
    }
}

void Quit_Message(void)
{
    Kov_Script_Log("Quit_Message");
    bool removed = false;
    {
        kovscreen::State& s = kovscreen::state();
        std::lock_guard<kovscreen::ScreenMutex> g(s.lock);
        removed = kovscreen::remove_message_panel(s);
    }
    if (removed && Kov_Ui_Mode() == KOV_UI_INTERACTIVE) {
        pxFlsh();
        Kov_Screen_Release();
    }
}

void Kov_Screen_Release(void)
{
    if (Kov_Ui_Mode() != KOV_UI_INTERACTIVE) return;
    bool panel = false;
    {
        kovscreen::State& s = kovscreen::state();
        std::lock_guard<kovscreen::ScreenMutex> g(s.lock);
        panel = s.panel.shown;
    }
    // The screen's window stays while a sheet or the message window needs it.
    if (!panel && !Kov_Ui_Sheet_Frame(nullptr, nullptr, nullptr, nullptr)) Kov_Screen_Show(0);
}

} // extern "C"
