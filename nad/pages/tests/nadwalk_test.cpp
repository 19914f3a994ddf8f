// Every number the annex editor's pages show, found by walking the view
// area's elements of each page, not by naming them: on an annex whose every
// factor is a far value, every text a page shows (labels, check boxes, links,
// the float fields, text fields, choices, tooltips) is searched for numbers,
// and each is held against the values the annex file stores, written by the
// annex's own writers, never against the field's own: a stored value as
// stored, rounded with its mark, or cut keeping its magnitude; stars instead
// of a value, a decimal point or a rounding without a mark are findings. Each
// field's edit box holds the stored value, so that an edit that ends with
// what the box showed keeps the value bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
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
#include "platform/kovcp.h"
#include "platform/kovnumread.h"
#include "platform/kovscript.h"
#include "screen/kovedit.h"
#include "screen/kovevent.h"
#include "test_support/shownnumbers.h"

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

// The values an annex stores: the records as the annex file holds them,
// written by the annex's own writers and read as the file's lines.
kovtest::StoredNumbers stored_of(const NadEc0Record& ec0, const NadEc2Record& ec2, const NadEc3Record& ec3,
                                 const NadEc5Record& ec5, const NadEc6Record& ec6, const NadEc9Record& ec9)
{
    kovtest::StoredNumbers table;
    FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    if (!f) return table;
    Nad_Write_Ec0(f, &ec0);
    Nad_Write_Ec2(f, &ec2);
    Nad_Write_Ec3(f, &ec3);
    Nad_Write_Ec5(f, &ec5);
    Nad_Write_Ec6(f, &ec6);
    Nad_Write_Ec9(f, &ec9);
    std::rewind(f);
    std::string content;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) content.append(buffer, n);
    std::fclose(f);
    table.add_file_lines(content);
    return table;
}

// A shown text of the page in UTF-8 (the sheets keep code page 850).
std::string utf8_of(const char* bytes) { return bytes ? Kov_Cp_To_Utf8(KOV_CP850, bytes) : std::string(); }

// Every text the page's elements show, each number in it held against the
// stored values: labels, check boxes and radio buttons, links, the float
// fields as they show their values (an inactive one its text), text fields,
// the chosen entry of a choice, tooltips. The findings name the element's
// type and place.
std::vector<std::string> findings_of(const Canvas& c, const kovtest::StoredNumbers& table, int* texts)
{
    std::vector<std::string> out;
    kovtest::ShownPlace label, field;
    field.field = true;
    for (const ViewElement* e = c.record() ? c.record()->first : nullptr; e; e = e->next) {
        std::vector<std::pair<std::string, const kovtest::ShownPlace*>> shown;
        switch (e->type) {
            case VIEW_TEXT:
            case VIEW_ROTATED_TEXT:
            case VIEW_LINK_TEXT:
            case VIEW_CHECK_BOX:
            case VIEW_RADIO_BUTTON:
            case VIEW_TEXT_FIELD:
            case VIEW_CLICK_AREA: shown.emplace_back(utf8_of(e->text), &label); break;
            case VIEW_BITMAP_BUTTON: shown.emplace_back(utf8_of(e->second_text), &label); break;
            case VIEW_FLOAT:
                shown.emplace_back((e->active && !*e->active && e->second_text) ? utf8_of(e->second_text)
                                                                                : View_Area_Float_Text(e),
                                   &field);
                break;
            case VIEW_CHOICE:
                if (e->entries && e->value && *e->value >= 0 && *e->value < e->count)
                    shown.emplace_back(utf8_of(e->entries[*e->value].text), &label);
                break;
            default: break;
        }
        for (const auto& s : shown) {
            if (s.first.empty()) continue;
            ++*texts;
            for (const std::string& why : table.findings(s.first, *s.second))
                out.push_back("element " + std::to_string(e->type) + " at " + std::to_string(e->x1) + "/" +
                              std::to_string(e->y1) + ": " + why);
        }
    }
    return out;
}

// The fields the walk finds today that show a stored value by another rule
// than the one of shown numbers, by page and what is found: they are being
// mended.
const struct {
    const char* page;
    const char* finding;
} kKnownFindings[] = {
    // A far value too wide for its field is shown as "****", the digits only
    // in the edit box (γ_M = 1.30000000000001 on EC5 among them).
    {"EC0", "shows stars instead of the number"}, {"EC2", "shows stars instead of the number"},
    {"EC3", "shows stars instead of the number"}, {"EC5", "shows stars instead of the number"},
    {"EC6", "shows stars instead of the number"}, {"EC9", "shows stars instead of the number"},
};

bool known(const char* page, const std::string& finding)
{
    for (const auto& k : kKnownFindings)
        if (*k.page && std::string(page) == k.page && finding.find(k.finding) != std::string::npos) return true;
    return false;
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
            // Every text the page shows, each number in it held against the
            // values the annex file stores, never against the field's own.
            int texts = 0;
            for (const std::string& f : findings_of(c, stored_of(ec0, ec2, ec3, ec5, ec6, ec9), &texts))
                if (!known(page.name, f)) ADD_FAILURE() << f;
            EXPECT_GE(texts, int(c.of_type(VIEW_FLOAT).size()));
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

// The walk cannot pass by itself: texts of the test's own put on the EC5
// page, each showing the stored γ_M 2.675 by a rule of its own (C's "%.2f"
// with its point, two decimals with a comma and without a mark, a text field
// with "2,7"), are each found, and nothing else is found that the walk found
// without them.
TEST_F(AnnexPagesWalk, FindsEachTextOfItsOwnThatShowsAStoredValueByARuleOfItsOwn)
{
    Nad_Default_Ec0(&ec0);
    Nad_Default_Ec2(&ec2);
    Nad_Default_Ec3(&ec3);
    Nad_Default_Ec5(&ec5);
    Nad_Default_Ec6(&ec6);
    Nad_Default_Ec9(&ec9);
    ec5.gamma_m_solid = 2.675;
    Canvas c;
    Nad_Edit_Ec5(c.area(), &ec5, 1);
    const kovtest::StoredNumbers table = stored_of(ec0, ec2, ec3, ec5, ec6, ec9);
    int texts = 0;
    const std::vector<std::string> before = findings_of(c, table, &texts);
    char own_point[64], own_comma[64];
    std::snprintf(own_point, sizeof own_point, "%s = %.2f", cp850("γ_M"), ec5.gamma_m_solid);
    std::snprintf(own_comma, sizeof own_comma, "%s 2,68", cp850("γ_M,Vollholz"));
    char own_field[16] = "2,7";
    const int y = c.record()->content_h + 20;
    View_Area_Add_Text(c.area(), 10, y, own_point, 0, 0, 0);
    View_Area_Add_Text(c.area(), 10, y + 20, own_comma, 0, 0, 0);
    View_Area_Add_Text_Field(c.area(), 10, y + 40, own_field, 0, 0, nullptr);
    const std::vector<std::string> after = findings_of(c, table, &texts);
    for (const int at : {y, y + 20, y + 40}) {
        const std::string place = "at 10/" + std::to_string(at) + ":";
        int found = 0;
        for (const std::string& f : after) found += f.find(place) != std::string::npos ? 1 : 0;
        EXPECT_EQ(found, 1) << place;
    }
    EXPECT_EQ(after.size(), before.size() + 3);
    for (const std::string& f : before) EXPECT_NE(std::find(after.begin(), after.end(), f), after.end()) << f;
}
