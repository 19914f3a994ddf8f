// The monotonic clock in milliseconds that timers and waits measure with.
#include "platform/kovclock.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<KovClockFct> g_clock{nullptr};
} // namespace

int64_t Kov_Clock_Ms()
{
    if (const KovClockFct clock = g_clock.load()) return clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

KovClockFct Kov_Set_Clock_Function(KovClockFct fct) { return g_clock.exchange(fct); }
