#pragma once
// What the window does "after the current event" (a queued call, a timer of
// no delay: a refusal's message, a layout's fit) has run once these return,
// so that a test that expects nothing to come reads that nothing came without
// waiting a time, and a test that expects something finds it there.
#include <QCoreApplication>
#include <QEventLoop>

namespace wintest {

// Runs every event posted and every timer due, and again what they post in
// turn, a few rounds deep.
inline void Run_Pending_Events()
{
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace wintest
