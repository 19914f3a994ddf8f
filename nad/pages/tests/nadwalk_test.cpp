// Every number the annex editor's pages show, found by walking the view
// area's elements of each page, not by naming them: on an annex whose every
// factor is a far value, each float field shows its value truly (a text that
// reads back as the stored value, or stars where the field is too narrow for
// it), and its edit box holds the stored value, so that an edit that ends
// with what the box showed keeps the value bit for bit.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "nad/nadec0.h"
#include "nad/nadec2.h"
#include "nad/nadec3.h"
#include "nad/nadec5.h"
#include "nad/nadec69.h"
#include "nad/pages/nadedit.h"
#include "nad/pages/nadedit2.h"
#include "nad/pages/tests/nadedit_fixture.h"
#include "nad/tests/nadenv_fixture.h"
#include "platform/kovnumread.h"
#include "platform/kovscript.h"
#include "screen/kovedit.h"
#include "screen/kovevent.h"

namespace {

using nadedit::Canvas;

// The far values of a stored number: the ends of the double range and their
// neighbours, more digits than a field's decimals, halves that a binary
// fraction misses, signs that rounding would lose.
const double kFar[] = {DBL_MAX,
                       std::nextafter(DBL_MAX, 0.0),
                       -DBL_MAX,
                       1.6e308,
                       12345678901234567.0,
                       99999.5,
                       2.675,
                       1.30000000000001,
                       0.999999999999999,
                       0.6555,
                       -0.001,
                       -1e-9,
                       5e-324,
                       -0.0};

// One page of the editor: lays itself out in the area, editable.
struct Page {
    const char* name;
    std::function<void(unsigned area)> lay_out;
};

// Opens every section and switch of the page the way its check boxes do
// (each set and the page laid out again) until no new field appears.
void open_everything(Canvas& c, const Page& page)
{
    page.lay_out(c.area());
    size_t fields = c.of_type(VIEW_FLOAT).size();
    for (int round = 0; round < 8; ++round) {
        for (const nadedit::Item& box : c.of_type(VIEW_CHECK_BOX))
            if (box.bound) *static_cast<int*>(const_cast<void*>(box.bound)) = 1;
        page.lay_out(c.area());
        const size_t now = c.of_type(VIEW_FLOAT).size();
        if (now == fields) break;
        fields = now;
    }
}

// The numbers the page's float fields are bound to.
std::vector<double*> numbers_of(const Canvas& c)
{
    std::set<double*> seen;
    std::vector<double*> v;
    for (const ViewElement* e = c.record() ? c.record()->first : nullptr; e; e = e->next)
        if (e->type == VIEW_FLOAT && e->number && seen.insert(e->number).second) v.push_back(e->number);
    return v;
}

// Whether a field's text shows value truly: stars only (the field is too
// narrow and says so), or a number with the decimal comma that reads back as
// the value itself.
bool shows_truly(const std::string& text, double value)
{
    if (!text.empty() && text.find_first_not_of('*') == std::string::npos) return true;
    std::string t = text;
    for (char& ch : t)
        if (ch == ',') ch = '.';
    const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    if (a == std::string::npos) return false;
    double back = 0.0;
    const int rc = Kov_Read_Stored_Number(t.substr(a, b - a + 1).c_str(), &back);
    return rc == KOV_NUMBER_OK && back == value && std::signbit(back) == std::signbit(value);
}

class AnnexPagesWalk : public ::testing::Test {
protected:
    void SetUp() override { Nad_Edit_Reset(); }
    void TearDown() override { Nad_Edit_Reset(); }
    nadtest::ProgramEnv prog{0};
    NadEc0Record ec0{};
    NadEc2Record ec2{};
    NadEc3Record ec3{};
    NadEc5Record ec5{};
    NadEc6Record ec6{};
    NadEc9Record ec9{};
};

} // namespace

TEST_F(AnnexPagesWalk, EveryFieldShowsAndEditsItsStoredValueTruly)
{
    Nad_Default_Ec0(&ec0);
    Nad_Default_Ec2(&ec2);
    Nad_Default_Ec3(&ec3);
    Nad_Default_Ec5(&ec5);
    Nad_Default_Ec6(&ec6);
    Nad_Default_Ec9(&ec9);
    const Page pages[] = {
        {"EC0", [&](unsigned a) { Nad_Edit_Ec0(a, &ec0, 1); }}, {"EC2", [&](unsigned a) { Nad_Edit_Ec2(a, &ec2, 1); }},
        {"EC3", [&](unsigned a) { Nad_Edit_Ec3(a, &ec3, 1); }}, {"EC5", [&](unsigned a) { Nad_Edit_Ec5(a, &ec5, 1); }},
        {"EC6", [&](unsigned a) { Nad_Edit_Ec6(a, &ec6, 1); }}, {"EC9", [&](unsigned a) { Nad_Edit_Ec9(a, &ec9, 1); }},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        Canvas c;
        open_everything(c, page);
        const std::vector<double*> numbers = numbers_of(c);
        EXPECT_FALSE(numbers.empty());
        for (const double far : kFar) {
            SCOPED_TRACE(far);
            for (double* n : numbers) *n = far;
            page.lay_out(c.area());
            int shown = 0;
            for (const ViewElement* e = c.record()->first; e; e = e->next) {
                if (e->type != VIEW_FLOAT || !e->number) continue;
                const std::string text = View_Area_Float_Text(e);
                EXPECT_TRUE(shows_truly(text, *e->number)) << "\"" << text << "\" at " << e->x1 << "/" << e->y1;
                ++shown;
            }
            EXPECT_EQ(shown, int(c.of_type(VIEW_FLOAT).size()));
            // Each field's edit box (the one a click into it opens, with its
            // format and number): a digit typed at its end and taken back ends
            // the edit with what the box showed, which keeps the stored value.
            for (const ViewElement* e = c.record()->first; e; e = e->next) {
                if (e->type != VIEW_FLOAT || !e->number) continue;
                for (const int key : {int(KOV_KEY_END), int('9'), int(KOV_KEY_BACKSPACE), int(KOV_KEY_RETURN)})
                    Kov_Ui_Push_Key(key);
                Short_Edit_Float(20, 20, e->text, e->number);
                EXPECT_EQ(*e->number, far) << "at " << e->x1 << "/" << e->y1;
                EXPECT_EQ(std::signbit(*e->number), std::signbit(far)) << "at " << e->x1 << "/" << e->y1;
                *e->number = far;
            }
            Kov_Script_Clear_Log();
        }
    }
}
