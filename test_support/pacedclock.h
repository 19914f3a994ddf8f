#pragma once
// A wait's time that passes only as the code pauses: while a PacedClock
// lives, KOVSleep(ms) sleeps not at all and lets ms pass on the clock that
// waits read (Kov_Clock_Ms), and the test may act at each pause. What a wait
// does then follows its pauses, never the machine's speed or load.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/kovclock.h"
#include "platform/kovpause.h"

namespace kovtest {

class PacedClock {
public:
    // at_pause, where given, is called at each pause with its number (from
    // 1), once the pause's time has passed.
    explicit PacedClock(std::function<void(int)> at_pause = nullptr) : at_pause_(std::move(at_pause))
    {
        current() = this;
        clock_before_ = Kov_Set_Clock_Function(&read);
        sleep_before_ = Kov_Set_Sleep_Function(&pause);
    }
    ~PacedClock()
    {
        Kov_Set_Sleep_Function(sleep_before_);
        Kov_Set_Clock_Function(clock_before_);
        current() = nullptr;
    }
    PacedClock(const PacedClock&) = delete;
    PacedClock& operator=(const PacedClock&) = delete;

    // The clock's reading now, and how many pauses were made.
    int64_t now() const { return now_; }
    int pauses() const { return pauses_; }

private:
    static PacedClock*& current()
    {
        static PacedClock* clock = nullptr;
        return clock;
    }
    static int64_t read() { return current()->now_; }
    static void pause(int ms)
    {
        PacedClock* c = current();
        c->now_ += ms;
        ++c->pauses_;
        if (c->at_pause_) c->at_pause_(c->pauses_);
    }

    std::function<void(int)> at_pause_;
    int64_t now_ = 1000000; // any start: a wait measures from its first reading
    int pauses_ = 0;
    KovClockFct clock_before_ = nullptr;
    KovSleepFct sleep_before_ = nullptr;
};

} // namespace kovtest
