// The pause of the window and the sleep function that tests install.
#include "platform/kovpause.h"

#include "platform/kovscript.h"

#include <mutex>

namespace {

struct Pause {
    std::mutex lock;
    KovPauseFct pause = nullptr;
    KovPauseFct paint_pause = nullptr;
    KovSleepFct sleep = nullptr;
};

Pause& pauses()
{
    static Pause* p = new Pause; // lives for the run, also during exit
    return *p;
}

void set_pause(KovPauseFct Pause::*slot, KovPauseFct pause)
{
    Pause& p = pauses();
    std::lock_guard<std::mutex> g(p.lock);
    p.*slot = pause;
}

// Lets ms pass through the pause in the slot, when one is set and the mode is
// interactive: what the pause returns, else 0 (the caller sleeps itself).
int run_pause(KovPauseFct Pause::*slot, int ms)
{
    KovPauseFct pause;
    {
        Pause& p = pauses();
        std::lock_guard<std::mutex> g(p.lock);
        pause = p.*slot;
    }
    if (!pause || Kov_Ui_Mode() != KOV_UI_INTERACTIVE) return 0;
    return pause(ms);
}

} // namespace

extern "C" {

void Kov_Ui_Set_Pause(KovPauseFct pause) { set_pause(&Pause::pause, pause); }

int Kov_Ui_Pause(int ms) { return run_pause(&Pause::pause, ms); }

void Kov_Ui_Set_Paint_Pause(KovPauseFct pause) { set_pause(&Pause::paint_pause, pause); }

int Kov_Ui_Paint_Pause(int ms) { return run_pause(&Pause::paint_pause, ms); }

KovSleepFct Kov_Set_Sleep_Function(KovSleepFct fct)
{
    Pause& p = pauses();
    std::lock_guard<std::mutex> g(p.lock);
    const KovSleepFct old = p.sleep;
    p.sleep = fct;
    return old;
}

KovSleepFct Kov_Sleep_Function(void)
{
    Pause& p = pauses();
    std::lock_guard<std::mutex> g(p.lock);
    return p.sleep;
}

} // extern "C"
