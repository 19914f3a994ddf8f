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

} // namespace

extern "C" {

void Kov_Ui_Set_Pause(KovPauseFct pause)
{
    Pause& p = pauses();
    std::lock_guard<std::mutex> g(p.lock);
    p.pause = pause;
}

int Kov_Ui_Pause(int ms)
{
    KovPauseFct pause;
    {
        Pause& p = pauses();
        std::lock_guard<std::mutex> g(p.lock);
        pause = p.pause;
    }
    if (!pause || Kov_Ui_Mode() != KOV_UI_INTERACTIVE) return 0;
    return pause(ms);
}

void Kov_Ui_Set_Paint_Pause(KovPauseFct pause)
{
    Pause& p = pauses();
    std::lock_guard<std::mutex> g(p.lock);
    p.paint_pause = pause;
}

int Kov_Ui_Paint_Pause(int ms)
{
    KovPauseFct pause;
    {
        Pause& p = pauses();
        std::lock_guard<std::mutex> g(p.lock);
        pause = p.paint_pause;
    }
    if (!pause || Kov_Ui_Mode() != KOV_UI_INTERACTIVE) return 0;
    return pause(ms);
}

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
