#pragma once
// The scripted user of NAD-Pflege's sheet tests: steps run one after the other
// whenever the sheet waits and finds nothing queued; a step that queues
// nothing (a look at the screen) lets the next one run at once. The test's
// SetUp (start_script) clears the steps and installs next_step as the idle
// hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "nad/nadfile.h"
#include "nad/pages/nadsheets.h"
#include "platform/kovclock.h"
#include "platform/kovpause.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "sheets/mask.h"
#include "sheets/maskstate.h"
#include "sheets/tests/legible.h"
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

// A click on row i of the annex list (its escape area starts where the list
// does), queued now.
inline void push_row_click(int i)
{
    int x1, y1, x2, y2;
    ASSERT_EQ(Kov_Ui_Sheet_Rect(NAD_PFLEGE_LIST, &x1, &y1, &x2, &y2), 1);
    Kov_Ui_Push_Click(x1 + 100, y1 + 5 + 25 * i + 10);
}

// A click on row i of the annex list.
inline void click_row(int i)
{
    then([i] { push_row_click(i); });
}

// Typed text, as the keys would give it.
inline void type(const std::string& bytes)
{
    then([bytes] { Kov_Ui_Push_Text(bytes.c_str()); });
}

// A click into an element of the area shown now, scrolled into view first as
// a user would with the slider.
inline void click_element(const ViewElement* e)
{
    const int area = Mask_Get_Output_Area();
    ViewArea* a = View_Area_Record(unsigned(area));
    ASSERT_NE(a, nullptr);
    Set_Scrollable_Area_PS(a->handle, 0, std::max(0, e->y1 - 100));
    int sx = 0, sy = 0, dx = 0, dy = 0;
    Inquire_Scrollable_Area_PS(a->handle, &sx, &sy);
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    Kov_Ui_Push_Click(dx + a->x1 + e->x1 - sx + 2, dy + a->y1 + e->y1 - sy - 4);
}

// A click into the float field bound to the value of the edited record that
// field() names, on the page shown now.
inline void click_field(std::function<double*(NadRecord*)> field)
{
    then([field] {
        NadRecord* r = Nad_Pflege_Edited_Record();
        ASSERT_NE(r, nullptr);
        const double* want = field(r);
        for (const ViewElement* e : legible::elements_of(Mask_Get_Output_Area()))
            if (e->type == VIEW_FLOAT && e->number == want) return click_element(e);
        ADD_FAILURE() << "no field for the value on the page shown";
    });
}

// A click into the name field of "Neu".
inline void click_name_field()
{
    then([] {
        for (const ViewElement* e : legible::elements_of(Mask_Get_Output_Area()))
            if (e->type == VIEW_TEXT_FIELD) return click_element(e);
        ADD_FAILURE() << "no name field";
    });
}

// The names the sheet's annex list shows now, top to bottom.
inline std::vector<std::string> listed()
{
    for (unsigned slot = 0; slot < 256; ++slot) {
        const ViewArea* a = View_Area_Record(slot);
        std::vector<std::string> names;
        for (const ViewElement* e = a ? a->first : nullptr; e; e = e->next)
            if (e->type == VIEW_TEXT && e->text) names.push_back(e->text);
        if (!names.empty() && names.front() == "EC-Standardparameter") return names;
    }
    return {};
}

// Waits, in idle turns of the sheet, until its list shows want or the
// deadline (Kov_Clock_Ms) has passed: the sheet's look at the folder after
// another run's change may fall a moment later.
inline void wait_until_listed(const std::vector<std::string>& want, int64_t deadline)
{
    if (listed() == want || Kov_Clock_Ms() > deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Kov_Ui_Push_Idle(100);
    g_steps.push_front([want, deadline] { wait_until_listed(want, deadline); });
}

// A step that waits so, for at most limit_ms from when it runs.
inline void then_wait_until_listed(const std::vector<std::string>& want, int limit_ms)
{
    then([want, limit_ms] { wait_until_listed(want, Kov_Clock_Ms() + limit_ms); });
}

// Every message line the sheet showed (code page 850).
inline std::vector<std::string> messages()
{
    const std::string fill = "Fill_Message ";
    std::vector<std::string> lines;
    for (int i = 0; i < Kov_Script_Log_Count(); ++i) {
        const std::string line = Kov_Script_Log_Line(i);
        if (line.compare(0, fill.size(), fill) == 0) lines.push_back(line.substr(fill.size()));
    }
    return lines;
}

// The test's SetUp: the scripted screen with a fresh script and user
// interface, waits that do not sleep, no steps with next_step as the idle
// hook, and the sheets and the editor as a program finds them.
inline void start_script()
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    Kov_Ui_Reset();
    Kov_Set_Sleep_Function([](int) {});
    g_steps.clear();
    Kov_Ui_Set_Idle_Hook(next_step);
    Nad_Reset_Sheets();
    Nad_Pflege_Reset();
}

// The test's TearDown: every queued step was reached, and the waits, the
// sheet, its windows, the script and the user interface are as before the
// test.
inline void end_script()
{
    Kov_Set_Sleep_Function(nullptr);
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
