#pragma once
// The scripted user of NAD-Pflege's sheet tests: steps run one after the other
// whenever the sheet waits and finds nothing queued; a step that queues
// nothing (a look at the screen) lets the next one run at once. The test's
// SetUp clears the steps and installs next_step as the idle hook.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "sheets/viewarea.h"
#include "tools/nadpflege/nadpflege.h"

namespace pflegetest {

inline std::deque<std::function<void()>> g_steps;

inline void next_step(const char*)
{
    while (!g_steps.empty() && Kov_Ui_Pending() == 0) {
        std::function<void()> step = g_steps.front();
        g_steps.pop_front();
        step();
    }
}

inline void then(std::function<void()> step) { g_steps.push_back(std::move(step)); }

// A click into the middle of the sheet's element id.
inline void click_id(int id)
{
    then([id] {
        int x1, y1, x2, y2;
        ASSERT_EQ(Kov_Ui_Sheet_Rect(id, &x1, &y1, &x2, &y2), 1) << "no element " << id;
        Kov_Ui_Push_Click((x1 + x2) / 2, (y1 + y2) / 2);
    });
}

// The test's TearDown: every queued step was reached, and the sheet, its
// windows, the script and the user interface are as before the test.
inline void end_script()
{
    EXPECT_TRUE(g_steps.empty()) << g_steps.size() << " steps were not reached";
    g_steps.clear();
    Kov_Ui_Set_Idle_Hook(nullptr);
    Kov_Ui_Sheets_Reset();
    View_Area_Close_All();
    Nad_Pflege_Reset();
    Kov_Ui_Reset();
    Kov_Script_Reset();
    Kov_Set_Ui_Mode(-1);
}

} // namespace pflegetest
