// The annex editor pages on the scripted screen, read back through the view
// area's element list: where the sections and fields stand, which the current
// program shows, and what clicks and edits do to the record.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "nad/nadlist.h"
#include "nad/nadoli.h"
#include "nad/nadprog.h"
#include "nad/pages/nadedit.h"
#include "nad/pages/tests/nadedit_fixture.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadlist_fixture.h"
#include "platform/kovscript.h"

namespace {

using nadedit::Canvas;
using nadedit::Item;

// The program directories of the fixtures, run as application number app
// (0: no program, every rule shown).
using Program = nadtest::ProgramEnv;

// Builds a record for the EC5 page: Nad_Default_Ec5 fills it and Nad_Set_Ec5_Na_De applies na_de
// last, so the defaults cannot overwrite it. The tests below show the effect: with 1 the clause
// table has fourteen rows of the glyph byte and the NA rows, with 0 it has twelve and ends with
// the k_cr rows.
NadEc5Record ec5(int na_de)
{
    // Value-initialised, so every member is zero before the defaults are applied.
    NadEc5Record r{};
    Nad_Default_Ec5(&r);
    Nad_Set_Ec5_Na_De(&r, na_de);
    return r;
}

// Section titles in page order: the layout test pairs index i with starts[i], and the editability
// test takes index 2, so the order must match the page.
const char* const kEc5Sections[] = {
    "Materialsicherheitsbeiwerte",
    "Modifikationsbeiwerte",
    "Verformungsbeiwerte",
    "Verformungsgrenzwerte",
    "Tragfähigkeit: Rissfaktor",
    "Tragfähigkeit: Nachweis der Torsionsspannungen",
    "Gebrauchstauglichkeit: 3. Teilnachweis",
    "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit",
};
// The clause table's title check box; ec5_table_y finds it by this text.
const char* const kEc5Table = "EN 1995-1-1 (Eurocode 5, Grundnorm)";

// The y of the clause table: its title check box stands 15 below it.
int ec5_table_y(const Canvas& c)
{
    // find gives an empty Item (type 0, y 0) when the title is missing. The expectation then
    // reports it and the result is -15.
    const Item t = c.find(VIEW_CHECK_BOX, kEc5Table);
    EXPECT_EQ(t.type, VIEW_CHECK_BOX);
    // For example, a title box at 1498 gives the table y 1483.
    return t.y - 15;
}

// Keeps the order of the element list, so a comparison with an expected vector also checks the
// order of addition.
std::vector<int> ys_of(const std::vector<Item>& v)
{
    std::vector<int> ys;
    for (const Item& i : v) ys.push_back(i.y);
    return ys;
}

} // namespace

// The fixture itself: what it reads back and what its clicks and edits do.
TEST(NadEditFixture, ReadsBackClicksAndEdits)
{
    // No Program here: the elements are added by hand, so the page code plays no part.
    Canvas c;
    // box starts at 0 so a click must set it to 1. radio starts at 1 so a click on the button of
    // key 2 must change it. on and off serve as activity switches.
    int box = 0, on = 1, off = 0, radio = 1;
    double v = 1.25, w = 2.0;
    // cp turns the UTF-8 title into the stored bytes. The check below expects a single byte in
    // place of the two-byte UTF-8 Ü.
    View_Area_Add_Text(c.area(), 6, 20, nadedit::cp("Überschrift").c_str(), 0x1000, 0, 0);
    View_Area_Add_Check_Box(c.area(), 26, 45, "Haken", 0x1000, 0, &box, &on);
    // y 700 lies below the 480 rows the area shows (10 to 490), so the click must scroll first:
    // show scrolls to 600 so the button stands 100 below the top.
    View_Area_Add_Radio_Button(c.area(), 114, 700, "        ", 0x1000, 0, 2, &radio, &on);
    View_Area_Add_Float(c.area(), 201, 900, &v, "%4.2f", 0x1000, 0, &on);
    // Bound to off, so this field is inactive and its edit must leave w at 2.0.
    View_Area_Add_Float(c.area(), 201, 940, &w, "%4.2f", 0x1000, 0, &off);
    // The area is shown before any element is read back or clicked.
    View_Area_Show(c.area());

    const std::vector<Item> all = c.items();
    // Five additions give five elements, listed first added first.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].type, VIEW_TEXT);
    // Two literals, because a hex escape goes on through every hex digit that follows and would
    // swallow the "be" of "berschrift".
    EXPECT_EQ(all[0].text, "\x9A"
                           "berschrift");
    // find converts the UTF-8 query with the same cp, so the query matches the stored bytes.
    EXPECT_EQ(c.find(VIEW_TEXT, "Überschrift").y, 20);
    const Item cb = c.bound_to(&box);
    EXPECT_EQ(cb.type, VIEW_CHECK_BOX);
    EXPECT_EQ(cb.x, 26);
    EXPECT_EQ(cb.y, 45);
    EXPECT_EQ(cb.active, &on);
    EXPECT_EQ(c.of_type(VIEW_FLOAT).size(), 2u);
    // is_active reads through the switch pointer: off holds 0.
    EXPECT_FALSE(c.bound_to(&w).is_active());

    // 1 is the area's event result for a handled click, and the click sets the bound int.
    EXPECT_EQ(c.click(cb), 1);
    EXPECT_EQ(box, 1);
    // The click stores the button's key 2 in radio.
    EXPECT_EQ(c.click(c.bound_to(&radio)), 1); // far down: scrolled first
    EXPECT_EQ(radio, 2);
    // The edit types "1,4" and Enter into the field's edit box. The expectation shows that the
    // comma is taken as the decimal separator.
    EXPECT_EQ(c.edit(c.bound_to(&v), "1,4"), 1);
    EXPECT_DOUBLE_EQ(v, 1.4);
    // The result is not checked: only the unchanged value matters.
    c.edit(c.bound_to(&w), "9"); // inactive: stays
    EXPECT_DOUBLE_EQ(w, 2.0);

    // The content reaches at least the field at 940, and picture adds 10 to the content size. So
    // the image is at least 940 high.
    const QImage img = c.picture();
    EXPECT_GE(img.height(), 940);
}

// ---- EC5 ------------------------------------------------------------------------------

TEST(NadEditEc5, SectionsFollowOneAnotherByTheirHeights)
{
    Program prog(0);
    Canvas c;
    NadEc5Record r = ec5(1);
    // Third argument 1: fields editable. The editability test shows that 0 lays them out inactive
    // and 7 active again.
    Nad_Edit_Ec5(c.area(), &r, 1);
    // The page heading stands above the first section title at 45.
    EXPECT_EQ(c.find(VIEW_TEXT, "Parameter für alle zorv-Stabwerksprogramme").y, 20);
    // The section "Modifikationsbeiwerte" is 340 high: under its tables the note that the
    // checks of this system take k_mod from EN 1995-1-1 itself.
    const int starts[] = {45, 308, 648, 768, 933, 1118, 1258, 1418};
    // Each start is the previous start plus that section's height: 45 + 263 = 308, 308 + 340 =
    // 648, 648 + 120 = 768, and so on to 1418. The clause table follows at 1483, 65 below the last
    // start.
    for (int i = 0; i < 8; ++i) {
        const Item t = c.find(VIEW_CHECK_BOX, kEc5Sections[i]);
        EXPECT_EQ(t.y, starts[i]) << kEc5Sections[i];
        EXPECT_EQ(t.x, 26);
        EXPECT_EQ(t.font, 0x1000); // 0x11000 with the bold bit taken off
    }
    EXPECT_EQ(ec5_table_y(c), 1483);
    // Sample fields of each section, relative to its start; each inside its
    // row of the picture below it.
    struct Field {
        // The element's bound address, its expected x, its y relative to its section's start, and
        // the index into starts.
        const void* value;
        int x, dy, section;
    } const fields[] = {
        {&r.gamma_m_fire, 201, 183, 0},    {&r.k_mod[4][2], 94 + 108, 86 + 72, 1},
        {&r.k_def[1], 146, 87, 2},         {&r.deflection_limits[2][1], 170, 132, 3},
        {&r.k_cr_solid, 187, 76, 4},       {&r.k_shape_max, 290, 112, 5},
        {&r.ltb_glulam_factor, 76, 45, 7},
    };
    // For example, k_mod[4][2] must stand at x 94 + 108 = 202 and y 308 + 158 = 466. Section 6 has
    // no sample here; it is checked through w_net_fin_combination below.
    for (const Field& f : fields) {
        const Item i = c.bound_to(f.value);
        EXPECT_EQ(i.x, f.x) << f.section;
        EXPECT_EQ(i.y, starts[f.section] + f.dy) << f.section;
    }
    // Two elements are bound to the same value, 21 apart, at 1352 and 1373 in the order they were
    // added.
    EXPECT_EQ(ys_of(c.all_bound_to(&r.w_net_fin_combination)), (std::vector<int>{1258 + 94, 1258 + 115}));
    EXPECT_EQ(c.find(VIEW_TEXT, "Die Nachweise dieses Programmsystems verwenden die Werte der").y, 308 + 305);
    EXPECT_EQ(c.find(VIEW_TEXT, "Tab. 3.1 oben nicht, sondern die der Norm (DIN EN 1995-1-1).").y, 308 + 320);

    // Every section collapsed (a click on its title), then laid out again.
    for (const char* s : kEc5Sections) {
        // The click only flips the title's bound int. The page is laid out again so the section
        // closes, and find then reads the new list for the next title.
        EXPECT_EQ(c.click(c.find(VIEW_CHECK_BOX, s)), 1) << s;
        Nad_Edit_Ec5(c.area(), &r, 1);
    }
    // With all eight sections closed, the clause table moves up from 1483 to 245.
    EXPECT_EQ(ec5_table_y(c), 245);
    // The drawn boxes come only from open sections: with every section closed none is left.
    EXPECT_TRUE(c.of_type(VIEW_DRAWN_BOX).empty());
}

TEST(NadEditEc5, Application73ShowsOnlyTheClauseTable)
{
    // Application 73 leaves only the clause table on the page, at the top, without heading or
    // sections.
    Program prog(73);
    Canvas c;
    NadEc5Record r = ec5(1);
    Nad_Edit_Ec5(c.area(), &r, 1);
    EXPECT_EQ(ec5_table_y(c), 20);
    EXPECT_TRUE(c.with_text("Parameter für alle zorv-Stabwerksprogramme").empty());
    EXPECT_TRUE(c.of_type(VIEW_DRAWN_BOX).empty());
    // find returns an empty Item with type 0 for each title that is missing.
    for (const char* s : kEc5Sections) EXPECT_EQ(c.find(VIEW_CHECK_BOX, s).type, 0) << s;
    // The NA rows of the table are still bound to the record.
    EXPECT_TRUE(c.has_bound(&r.use_na7));
}

TEST(NadEditEc5, ClauseTableRowsOfTheGermanAnnex)
{
    Program prog(73);
    Canvas c;
    NadEc5Record r = ec5(1);
    Nad_Edit_Ec5(c.area(), &r, 1);
    const int t = ec5_table_y(c);
    // Table rows are checked relative to t, so they hold wherever the table stands.
    EXPECT_EQ(c.find(VIEW_TEXT, "Kapitel").y, t + 45);
    // at(0) throws when the page has no line, and the test then fails.
    EXPECT_EQ(c.of_type(VIEW_LINE).at(0).y, t + 51);
    // The switches carry their labels; the fields their formats.
    struct Row {
        const void* value;
        int type, x, dy;
        const char* text;
    } const rows[] = {
        {&r.use_table_na1, VIEW_CHECK_BOX, 92, 65, "Tabelle NA.1 anwenden"},
        {&r.gamma_m_solid, VIEW_FLOAT, 136, 144, "%5.2f"},
        {&r.gamma_m_glulam, VIEW_FLOAT, 136, 162, "%5.2f"},
        {&r.gamma_m_accidental, VIEW_FLOAT, 136, 342, "%5.2f"},
        {&r.gamma_m_steel, VIEW_FLOAT, 136, 360, "%5.2f"},
        {&r.gamma_m_gypsum, VIEW_FLOAT, 136, 378, "%5.2f"},
        {&r.use_table_na4, VIEW_CHECK_BOX, 92, 386, "Tabelle NA.4 anwenden"},
        {&r.use_table_na15, VIEW_CHECK_BOX, 92, 427, "Tabelle NA.15 anwenden"},
        {&r.use_na11, VIEW_CHECK_BOX, 92, 468, "NA.11 anwenden"},
        {&r.threaded_rods_na, VIEW_CHECK_BOX, 92, 555, "Gewindestangen nach NA-DE"},
        {&r.ltb_na, VIEW_CHECK_BOX, 92, 596, "Biegedrillknicken nach NA-DE"},
        {&r.simplified_fasteners_na, VIEW_CHECK_BOX, 92, 637, "Vereinfachtes Verfahren nach NA-DE"},
        {&r.use_na20, VIEW_CHECK_BOX, 92, 711, "NA.20 anwenden"},
        {&r.use_na21, VIEW_CHECK_BOX, 92, 734, "NA.21 anwenden"},
        {&r.use_na816, VIEW_CHECK_BOX, 92, 757, "NA.8.1.6 anwenden"},
        {&r.use_na7, VIEW_CHECK_BOX, 92, 780, "NA.8.6 (NA.7) anwenden"},
    };
    // Check boxes end up 10 lower than their row: use_table_na1 at t + 75. Float fields stand on
    // the row itself: gamma_m_solid at t + 144. Check boxes store their label as text, float
    // fields their printf format.
    for (const Row& w : rows) {
        const Item i = c.bound_to(w.value);
        EXPECT_EQ(i.type, w.type) << w.dy;
        EXPECT_EQ(i.x, w.x) << w.dy;
        // Check boxes stand on the base line of their texts, 10 below the row.
        EXPECT_EQ(i.y, t + w.dy + (w.type == VIEW_CHECK_BOX ? 10 : 0)) << w.dy;
        EXPECT_EQ(i.text, w.text) << w.dy;
    }
    // Clause numbers stand in the left column at x 10.
    const struct {
        const char* text;
        int dy;
    } clauses[] = {{"2.3.1.2", 65}, {"2.4.1", 111},   {"Tab. 2.3", 144}, {"3.1.3", 386},
                   {"8.3.2", 427},  {"8.3.1.2", 468}, {"6.1.7", 514},    {"8.5.3", 555},
                   {"6.3.3", 596},  {"8.2.4", 637},   {"9.2.4.2", 678}};
    // Like the check boxes, clause texts stand 10 below their row. "Tab. 2.3" shares its row with
    // the gamma_m_solid field at 144 and takes no offset.
    for (const auto& k : clauses) {
        const Item i = c.find(VIEW_TEXT, k.text);
        EXPECT_EQ(i.x, 10) << k.text;
        EXPECT_EQ(i.y, t + k.dy + (k.dy == 144 ? 0 : 10)) << k.text;
    }
    // Twelve gamma rows with the EC rules, fourteen with the German annex.
    EXPECT_EQ(c.with_bytes("\xC0").size(), 14u);
    // With na_de 1 the k_cr rows are left out of the table; the next test shows them with na_de 0.
    EXPECT_FALSE(c.has_bound(&r.k_cr_solid));
}

TEST(NadEditEc5, WithoutTheGermanAnnexTheTableEndsWithTheKcrRows)
{
    Program prog(73);
    Canvas c;
    // na_de 0: the table loses the NA rows. 6.1.7 moves up from t + 514 + 10 to t + 360, and the
    // k_cr rows follow 18 apart.
    NadEc5Record r = ec5(0);
    Nad_Edit_Ec5(c.area(), &r, 1);
    const int t = ec5_table_y(c);
    EXPECT_EQ(c.find(VIEW_TEXT, "6.1.7").y, t + 350 + 10);
    EXPECT_EQ(c.bound_to(&r.k_cr_solid).y, t + 383);
    EXPECT_EQ(c.bound_to(&r.k_cr_other).y, t + 401);
    EXPECT_EQ(c.with_bytes("\xC0").size(), 12u);
    // Each of these values is bound only on NA rows, so none may appear here.
    for (const void* p : {(const void*)&r.gamma_m_steel, (const void*)&r.use_table_na4, (const void*)&r.use_na7})
        EXPECT_FALSE(c.has_bound(p));
    // The last texts of the page: the two k_cr rows.
    std::vector<Item> texts = c.of_type(VIEW_TEXT);
    // Texts of the right column, at x 302, in the order they were added. The last three are the
    // k_cr heading and its two rows.
    std::vector<std::string> right;
    for (const Item& i : texts)
        if (i.x == 302) right.push_back(i.text);
    // Makes sure the index arithmetic below stays inside the vector.
    ASSERT_GE(right.size(), 3u);
    EXPECT_EQ(right[right.size() - 3], "GZT: Schub");
    EXPECT_EQ(right[right.size() - 2], "Voll- und Brettschichtholz");
    EXPECT_EQ(right.back(), "Andere");
    // The last float field added is k_cr_other, so the k_cr rows end the page.
    const Item fields = c.of_type(VIEW_FLOAT).back();
    EXPECT_EQ(fields.bound, &r.k_cr_other);
}

TEST(NadEditEc5, TheKcrBoxSwitchesBetweenTheRulesAndTheFieldsFollowAtTheNextLayout)
{
    Program prog(0);
    Canvas c;
    NadEc5Record r = ec5(1);
    // Mode 1 makes the k_cr box show unchecked and the k_cr fields active.
    r.k_cr_mode = 1;
    Nad_Edit_Ec5(c.area(), &r, 1);
    Item box;
    // The box is found by its change callback rather than by a text. When several match, the last
    // one added wins.
    for (const Item& i : c.of_type(VIEW_CHECK_BOX))
        if (i.change == Ec5_Editor_Kcr_Toggle) box = i;
    // Still the default Item with type 0 when no check box has the callback.
    ASSERT_EQ(box.type, VIEW_CHECK_BOX);
    // The box's own int reads 0 in mode 1 and 1 in mode 2. The callback turns a click into the
    // mode.
    EXPECT_EQ(*static_cast<const int*>(box.bound), 0);
    EXPECT_TRUE(c.bound_to(&r.k_cr_solid).is_active());
    EXPECT_EQ(c.click(box), 1);
    EXPECT_EQ(r.k_cr_mode, 2);
    // The crack-factor fields still follow the layout.
    EXPECT_TRUE(c.bound_to(&r.k_cr_solid).is_active());
    Nad_Edit_Ec5(c.area(), &r, 1);
    EXPECT_FALSE(c.bound_to(&r.k_cr_solid).is_active());
    EXPECT_FALSE(c.bound_to(&r.k_cr_other).is_active());
    // Each layout builds the element list anew, so the box is looked up again before the next
    // click.
    for (const Item& i : c.of_type(VIEW_CHECK_BOX))
        if (i.change == Ec5_Editor_Kcr_Toggle) box = i;
    EXPECT_EQ(*static_cast<const int*>(box.bound), 1);
    EXPECT_EQ(c.click(box), 1);
    EXPECT_EQ(r.k_cr_mode, 1);
    // The radio buttons of the crack-factor section set the mode too.
    const std::vector<Item> radios = c.all_bound_to(&r.k_cr_mode);
    ASSERT_EQ(radios.size(), 2u);
    EXPECT_EQ(radios[1].radio_key, 2);
    EXPECT_EQ(c.click(radios[1]), 1);
    EXPECT_EQ(r.k_cr_mode, 2);
}

TEST(NadEditEc5, PictureStripsAreCutFromTheirRows)
{
    Canvas c;
    int zero = 0, ten = 10, five = 5, one = 1;
    // Clears the log first, so only the lines of the calls below are counted.
    Kov_Script_Clear_Log();
    // The picture callback is called directly. A null pointer and the strip numbers 0 and 10 must
    // draw nothing.
    Ec5_Editor_Picture(16, 30, 410, 170, nullptr);
    Ec5_Editor_Picture(16, 30, 410, 170, &zero);
    Ec5_Editor_Picture(16, 30, 410, 170, &ten);
    // No log line may hold a pxDraw call.
    for (int i = 0; i < Kov_Script_Log_Count(); ++i)
        EXPECT_EQ(std::string(Kov_Script_Log_Line(i)).find("pxDraw"), std::string::npos) << Kov_Script_Log_Line(i);
    Ec5_Editor_Picture(16, 30, 410, 170, &five);
    // A box with a second corner of (0, 0) still draws, and its target starts at the box's first
    // corner, 2 3.
    Ec5_Editor_Picture(2, 3, 0, 0, &one);
    std::vector<std::string> draws;
    for (int i = 0; i < Kov_Script_Log_Count(); ++i) {
        const std::string l = Kov_Script_Log_Line(i);
        // rfind with start 0 tests whether the line begins with the draw call's name.
        if (l.rfind("pxDrawPartialTransparentDIB", 0) == 0) draws.push_back(l);
    }
    EXPECT_EQ(draws,
              (std::vector<std::string>{
                  "pxDrawPartialTransparentDIB NAD\\EC5DodevNads.bmp 0 418 368 541 16 30 384 153 201 -1 255 251 240",
                  "pxDrawPartialTransparentDIB NAD\\EC5DodevNads.bmp 0 0 368 130 2 3 370 133 201 -1 255 251 240"}));
}

// Layout with 0 makes the fields inactive, and no edit may write the record then.
TEST(NadEditEc5, FieldEditsWriteIntoTheRecordOnlyWhenEditable)
{
    Program prog(0);
    Canvas c;
    NadEc5Record r = ec5(1);
    const double before = r.gamma_m_solid;
    Nad_Edit_Ec5(c.area(), &r, 0);
    // Every float field and radio button is inactive, whatever its own rule.
    for (const Item& i : c.items())
        if (i.type == VIEW_FLOAT || i.type == VIEW_RADIO_BUTTON) {
            EXPECT_FALSE(i.is_active()) << i.y;
        }
    // gamma_m_solid is bound by more than one element; the last one added is used.
    c.edit(c.all_bound_to(&r.gamma_m_solid).back(), "1,7");
    EXPECT_DOUBLE_EQ(r.gamma_m_solid, before);
    // The section titles still open and close their sections.
    const Item title = c.find(VIEW_CHECK_BOX, kEc5Sections[2]);
    EXPECT_EQ(c.click(title), 1);
    EXPECT_EQ(*static_cast<const int*>(title.bound), 0);

    // Any nonzero value, 7 here, makes the fields editable. Laying the page out again is needed,
    // because activity was fixed by the last layout.
    Nad_Edit_Ec5(c.area(), &r, 7);
    EXPECT_EQ(c.edit(c.all_bound_to(&r.gamma_m_solid).back(), "1,7"), 1);
    EXPECT_DOUBLE_EQ(r.gamma_m_solid, 1.7);
    // A decimal point is accepted as well as the comma.
    EXPECT_EQ(c.edit(c.bound_to(&r.k_mod[2][1]), "0.55"), 1);
    EXPECT_DOUBLE_EQ(r.k_mod[2][1], 0.55);
}

// ---- EC3 ------------------------------------------------------------------------------

namespace {
// Titles of the section check boxes of the base part and the joints part.
const char* const kEc31 = "EN 1993-1-1 (Eurocode 3, Grundnorm)";
const char* const kEc18 = "EN 1993-1-8 (Eurocode 3, Anschlüsse)";
} // namespace

TEST(NadEditEc3, Application151ShowsTheBaseStandardWithoutJoints)
{
    // f_given and k_c_from_table are set after the defaults, so the activity rules start from a
    // known state.
    Program prog(151);
    Canvas c;
    NadEc3Record r{};
    Nad_Default_Ec3_De(&r);
    r.ec31.f_given = 0;
    r.ec31.k_c_from_table = 0;
    Nad_Edit_Ec3(c.area(), &r, 1);
    // With application 151 the base part starts the page, and the joints part is missing.
    const Item title = c.find(VIEW_CHECK_BOX, kEc31);
    EXPECT_EQ(title.y, 20);
    EXPECT_TRUE(c.with_text(kEc18).empty());
    const NadEc31Record& p = r.ec31;
    for (const void* v : {(const void*)&p.gamma_m0, (const void*)&p.gamma_m1, (const void*)&p.gamma_m2,
                          (const void*)&p.gamma_m0_acc, (const void*)&p.gamma_m1_acc, (const void*)&p.gamma_m2_acc,
                          (const void*)&p.lambda_lt0, (const void*)&p.beta_lt, (const void*)&p.use_f_modification,
                          (const void*)&p.f_given, (const void*)&p.f_value, (const void*)&p.k_c_value}) {
        // ASSERT stops the test at the first value missing, before bound_to would fail again.
        ASSERT_TRUE(c.has_bound(v));
        // The switch of f stands after its clause "6.3.2.2", on a row of its own.
        const int box = v == &p.use_f_modification ? 78 : 62;
        EXPECT_EQ(c.bound_to(v).x, c.bound_to(v).type == VIEW_FLOAT ? 136 : box);
    }
    // Two elements share k_c_from_table, and a click stores the element's value.
    EXPECT_EQ(c.all_bound_to(&p.k_c_from_table).size(), 2u);
    EXPECT_FALSE(c.has_bound(&p.gamma_m_fi));
    EXPECT_FALSE(c.has_bound(&r.ec38.gamma_m3));
    // Without group 2: the two-line situation heading, no screw note.
    EXPECT_EQ(c.find(VIEW_TEXT, "ständige und vorüber-").x, 67);
    EXPECT_TRUE(c.with_text("Beanspruchbarkeit von Schraube,").empty());
    EXPECT_EQ(c.find(VIEW_TEXT, "außergewöhnliche").x, 67);
    // f not given: f inactive, the k_c choice and (not from the table) k_c active.
    EXPECT_FALSE(c.bound_to(&p.f_value).is_active());
    EXPECT_TRUE(c.bound_to(&p.k_c_value).is_active());
    for (const Item& i : c.all_bound_to(&p.k_c_from_table)) EXPECT_TRUE(i.is_active());
    // Rows grow downwards; the page ends 30 below the last frame.
    EXPECT_LT(c.bound_to(&p.gamma_m0).y, c.bound_to(&p.gamma_m1).y);
    EXPECT_LT(c.bound_to(&p.gamma_m2_acc).y, c.bound_to(&p.lambda_lt0).y);
    EXPECT_LT(c.bound_to(&p.f_value).y, c.bound_to(&p.k_c_value).y);
}

TEST(NadEditEc3, GivenFactorFDisablesTheKcChoiceAndGreysItsLabel)
{
    Program prog(151);
    Canvas c;
    NadEc3Record r{};
    // Defaults from Nad_Default_Ec3 here, then f is given and k_c is not from the table.
    Nad_Default_Ec3(&r);
    r.ec31.f_given = 1;
    r.ec31.k_c_from_table = 0;
    Nad_Edit_Ec3(c.area(), &r, 1);
    EXPECT_TRUE(c.bound_to(&r.ec31.f_value).is_active());
    for (const Item& i : c.all_bound_to(&r.ec31.k_c_from_table)) EXPECT_FALSE(i.is_active());
    EXPECT_FALSE(c.bound_to(&r.ec31.k_c_value).is_active());
    // The label keeps spaces for the subscript "c", which is a separate text 2 lower between x 67
    // and 100. Its colour follows the activity of the choice.
    const Item k = c.find(VIEW_TEXT, "k   vorgeben");
    Item sub;
    for (const Item& i : c.with_text("c"))
        if (i.x > 67 && i.x < 100 && i.y == k.y + 2) sub = i;
    EXPECT_EQ(sub.colour, Nearest_RGB_Color(192, 192, 192));
    // Clearing f by its box: the choice follows at the next layout.
    EXPECT_EQ(c.click(c.bound_to(&r.ec31.f_given)), 1);
    EXPECT_EQ(r.ec31.f_given, 0);
    Nad_Edit_Ec3(c.area(), &r, 1);
    for (const Item& i : c.all_bound_to(&r.ec31.k_c_from_table)) EXPECT_TRUE(i.is_active());
    // After the new layout, each such "c" left of 100 is black.
    for (const Item& i : c.with_text("c"))
        if (i.x < 100) {
            EXPECT_EQ(i.colour, BLACK_CI);
        }
    // A click on the first k_c element stores 1.
    EXPECT_EQ(c.click(c.all_bound_to(&r.ec31.k_c_from_table)[0]), 1);
    EXPECT_EQ(r.ec31.k_c_from_table, 1);
}

// Two scopes, so the first Program and Canvas are destroyed before the second pair is built. Each
// Canvas resets the screen at its end.
TEST(NadEditEc3, JointsSectionNeedsGroupsZeroTwoAndThree)
{
    {
        // Masks with groups 0 and 3 but not 2: the output page, no editor section.
        Program prog(571);
        Canvas c;
        NadEc3Record r{};
        Nad_Default_Ec3(&r);
        Nad_Edit_Ec3(c.area(), &r, 1);
        EXPECT_TRUE(c.with_text(kEc18).empty());
        EXPECT_FALSE(c.has_bound(&r.ec38.gamma_m3));
        // The output function still writes the joints clause for the active annex, although the
        // editor shows no joints section.
        nadtest::activate("Deutschland");
        nadtest::List l;
        Nad_Oli_Ec38_Joints(l.f);
        EXPECT_NE(l.text().find("2.2(2)"), std::string::npos);
    }
    {
        Program prog(150);
        Canvas c;
        NadEc3Record r{};
        Nad_Default_Ec3(&r);
        Nad_Edit_Ec3(c.area(), &r, 1);
        const Item title = c.find(VIEW_CHECK_BOX, kEc18);
        ASSERT_EQ(title.type, VIEW_CHECK_BOX);
        // The joints section starts open.
        EXPECT_EQ(*static_cast<const int*>(title.bound), 1); // starts open
        const double* fields[] = {&r.ec38.gamma_m3,     &r.ec38.gamma_m3_ser, &r.ec38.gamma_m4,
                                  &r.ec38.gamma_m6_ser, &r.ec38.gamma_m7,     &r.ec38.gamma_m5};
        for (int i = 0; i < 6; ++i) {
            // Six fields 18 apart, from 123 below the title: gamma_m3 at +123 and gamma_m5 at
            // +213.
            EXPECT_EQ(c.bound_to(fields[i]).y, title.y + 123 + 18 * i);
            EXPECT_EQ(c.bound_to(fields[i]).x, 136);
        }
        // With group 2: the one-line heading and the note on screws.
        EXPECT_TRUE(c.with_text("ständige und vorüber-").empty());
        // With group 2 the screw note stands in the right column at x 206.
        EXPECT_EQ(c.find(VIEW_TEXT, "Beanspruchbarkeit von Schraube,").x, 206);
    }
}

TEST(NadEditEc3, SectionsOfEveryPartWithTheirHeights)
{
    Program prog(0); // no program: every rule
    Canvas c;
    NadEc3Record r{};
    Nad_Default_Ec3(&r);
    Nad_Edit_Ec3(c.area(), &r, 1);
    const char* titles[] = {kEc31,
                            "EN 1993-1-2 (Eurocode 3, Brandfall)",
                            kEc18,
                            "EN 1993-1-5 (Eurocode 3, Plattenbeulen)",
                            "EN 1993-1-9 (Eurocode 3, Ermüdung)",
                            "EN 1993-6 (Eurocode 3, Kranbahnen)"};
    std::vector<Item> bars;
    for (const char* t : titles) {
        bars.push_back(c.find(VIEW_CHECK_BOX, t));
        EXPECT_EQ(bars.back().type, VIEW_CHECK_BOX) << t;
    }
    // EN 1993-1-2 closed: 30; EN 1993-1-8 open: 251; the others closed.
    EXPECT_EQ(bars[2].y - bars[1].y, 30);
    EXPECT_EQ(bars[3].y - bars[2].y, 251);
    EXPECT_EQ(bars[4].y - bars[3].y, 30);
    EXPECT_EQ(bars[5].y - bars[4].y, 30);
    // Only the joints part starts open; index 0 is not checked here.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(*static_cast<const int*>(bars[i].bound), i == 2 ? 1 : 0) << i;
    // Open them all: 126, 174, 174 and the crane section's field.
    for (int i : {1, 3, 4, 5}) EXPECT_EQ(c.click(bars[i]), 1);
    Nad_Edit_Ec3(c.area(), &r, 1);
    bars.clear();
    for (const char* t : titles) bars.push_back(c.find(VIEW_CHECK_BOX, t));
    EXPECT_EQ(bars[2].y - bars[1].y, 126);
    EXPECT_EQ(bars[4].y - bars[3].y, 174);
    EXPECT_EQ(bars[5].y - bars[4].y, 174);
    // In both parts the first field stands 88 below its title.
    EXPECT_EQ(c.bound_to(&r.ec31.gamma_m_fi).y, bars[1].y + 88);
    EXPECT_EQ(c.bound_to(&r.ec38.gamma_m_ser).y, bars[5].y + 88);
    // Two radio buttons share shear_lag_note, with keys 2 and 3, 40 apart.
    const std::vector<Item> notes = c.all_bound_to(&r.ec38.shear_lag_note);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].x, 142);
    EXPECT_EQ(notes[0].radio_key, 2);
    EXPECT_EQ(notes[1].x, 182);
    EXPECT_EQ(notes[1].radio_key, 3);
    EXPECT_EQ(c.bound_to(&r.ec38.gamma_mf_tolerant_low).x, 67);
    EXPECT_EQ(c.bound_to(&r.ec38.gamma_mf_safe_life_high).x, 136);
    // The second button stores its key 3.
    EXPECT_EQ(c.click(notes[1]), 1);
    EXPECT_EQ(r.ec38.shear_lag_note, 3);
}

TEST(NadEditEc3, RowDrawersDifferInTheirFrames)
{
    // No Program: the row drawers are called directly on the empty area.
    Canvas c;
    const unsigned a = c.area();
    // Each drawer returns the y of the next row. Height 18 at 200 gives 218, 0 at 300 stays 300,
    // -10 at 500 gives 490, and height 1 at 100 with font 0x1002 gives 102.
    EXPECT_EQ(Ec3_Editor_Row(a, 100, 1, "x", nullptr, "", 0x1002), 102);
    EXPECT_EQ(Ec3_Editor_Row(a, 200, 18, nullptr, "v", nullptr, 0x1000), 218);
    EXPECT_EQ(Ec3_Editor_Row(a, 300, 0, nullptr, nullptr, nullptr, 0x1000), 300);
    EXPECT_EQ(Ec38_Editor_Row(a, 400, 23, "", "", "e", 0x1002), 423);
    EXPECT_EQ(Ec5_Editor_Row(a, 500, -10, "k", nullptr, nullptr, 0x1000), 490);
    // The five calls add six filled boxes between them.
    const std::vector<Item> boxes = c.of_type(VIEW_FILLED_BOX);
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(boxes[0].y, 92); // small font: from y - 8
    EXPECT_EQ(boxes[0].y2, 102);
    EXPECT_EQ(boxes[1].x, 200);
    EXPECT_EQ(boxes[1].x2, 434); // wide enough for the page's longest explanation
    EXPECT_EQ(boxes[2].y, 190);
    EXPECT_EQ(boxes[4].y, 390); // Ec38: always y - 10
    const std::vector<Item> texts = c.of_type(VIEW_TEXT);
    // Four texts from the five calls, in call order. Their x shows the column each drawer uses.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].x, 10);
    EXPECT_EQ(texts[1].x, 67);
    EXPECT_EQ(texts[2].x, 206);
    EXPECT_EQ(texts[3].y, 500);
}

// ---- EC0 ------------------------------------------------------------------------------

namespace {
// Part titles of the EC0 page; header_box finds their check boxes.
const char* const kBuildings = "Faktoren für den Hochbau";
const char* const kBridges = "Faktoren für den Brückenbau";

// The part header's check box (the title text beside it is no control).
Item header_box(const Canvas& c, const char* title)
{
    // The header box stands one above its title: the title at 29 has its box at 28. When no box is
    // found the Item is empty. When the title is missing, t.y is 0 and the box is sought at -1.
    const Item t = c.find(VIEW_TEXT, title);
    for (const Item& i : c.of_type(VIEW_CHECK_BOX))
        if (i.y == t.y - 1) return i;
    return Item{};
}
} // namespace

TEST(NadEditEc0, BridgesAloneStandAtTheTop)
{
    // Application 572: only the bridges part, which starts at the top. Its frame is at 14 and its
    // title 15 lower.
    Program prog(572);
    Canvas c;
    NadEc0Record r{};
    Nad_Default_Ec0(&r);
    Nad_Edit_Ec0(c.area(), &r, 1);
    EXPECT_TRUE(c.with_text(kBuildings).empty());
    // The first bridge field stands at 123, and the two load columns are 59 apart.
    EXPECT_EQ(c.find(VIEW_TEXT, kBridges).y, 14 + 15);
    EXPECT_EQ(c.bound_to(&r.bridge_gamma[0][0][0]).y, 123);
    EXPECT_EQ(c.bound_to(&r.bridge_gamma[0][0][0]).x, 262);
    EXPECT_EQ(c.bound_to(&r.bridge_gamma[0][0][1]).x, 321);
    EXPECT_EQ(c.find(VIEW_FILLED_BOX, "").y, 14);
}

TEST(NadEditEc0, BridgesMoveWithTheBuildingsPart)
{
    Program prog(0);
    Canvas c;
    NadEc0Record r{};
    Nad_Default_Ec0(&r);
    Nad_Edit_Ec0(c.area(), &r, 1);
    // No program: the buildings part comes first, and the bridges part starts at 1555.
    EXPECT_EQ(c.find(VIEW_TEXT, kBuildings).y, 29);
    EXPECT_EQ(c.find(VIEW_TEXT, kBridges).y, 1555 + 15);
    EXPECT_EQ(c.bound_to(&r.bridge_gamma[0][0][0]).y, 1555 + 109);
    EXPECT_EQ(c.bound_to(&r.building_gamma[0][0][0]).y, 124);
    const Item b = header_box(c, kBuildings);
    ASSERT_EQ(b.type, VIEW_CHECK_BOX);
    EXPECT_EQ(b.x, 35);
    EXPECT_EQ(b.y, 28);
    // The box's text is 25 spaces. The title beside it is a separate text element.
    EXPECT_EQ(b.text, std::string(25, ' '));
    // Closing the buildings part moves the bridges part up from 1555 to 44, by 1511. The bridge
    // field follows, from 1664 to 153.
    EXPECT_EQ(c.click(b), 1); // close the buildings part
    Nad_Edit_Ec0(c.area(), &r, 1);
    EXPECT_EQ(c.find(VIEW_TEXT, kBridges).y, 44 + 15);
    EXPECT_EQ(c.bound_to(&r.bridge_gamma[0][0][0]).y, 153);
    EXPECT_FALSE(c.has_bound(&r.building_gamma[0][0][0]));
    // The bridges part stays open.
    EXPECT_EQ(*static_cast<const int*>(header_box(c, kBridges).bound), 1);
}

TEST(NadEditEc0, EveryFieldInItsRow)
{
    Program prog(0);
    Canvas c;
    NadEc0Record r{};
    Nad_Default_Ec0(&r);
    Nad_Edit_Ec0(c.area(), &r, 1);
    // y where the bridges part starts when the buildings part is open.
    const int t = 1555;
    struct F {
        const double* v;
        int x, y;
        const char* format;
    } const fields[] = {
        {&r.building_gamma[0][4][1], 321, 124 + 88, "%5.2f"},
        {&r.building_gamma[1][5][0], 262, 369 + 110, "%5.2f"},
        {&r.building_gamma[2][6][0], 262, 745, "%5.2f"},
        {&r.building_gamma[3][4][1], 321, 861 + 88, "%5.2f"},
        {&r.building_psi[0][0], 231, 1113, "%4.2f"},
        {&r.building_psi[3][1], 281, 1113 + 22 * 4, "%4.2f"},
        {&r.building_psi[11][3], 381, 1113 + 22 * 13, "%4.2f"},
        {&r.bridge_gamma[0][12][0], 262, t + 373, "%5.2f"},
        {&r.bridge_gamma[1][13][1], 321, t + 781, "%5.2f"},
        {&r.bridge_gamma[2][14][0], 262, t + 1189, "%5.2f"},
        {&r.bridge_gamma[3][10][0], 262, t + 1311 + 220, "%5.2f"},
        {&r.road_bridge_psi[13][2], 331, t + 1678 + 286, "%4.2f"},
        {&r.footbridge_psi[6][0], 231, t + 2066 + 132, "%4.2f"},
        {&r.rail_bridge_psi[8][2], 331, t + 2476, "%4.2f"},
        {&r.rail_bridge_psi[30][1], 281, t + 2516 + 462, "%4.2f"},
        {&r.rail_a[2], 281, t + 3074, "%4.2f"},
    };
    // Each listed field is checked for its column, its row and its format text.
    for (const F& f : fields) {
        const Item i = c.bound_to(f.v);
        EXPECT_EQ(i.x, f.x) << f.y;
        EXPECT_EQ(i.y, f.y) << f.y;
        EXPECT_EQ(i.text, f.format) << f.y;
    }
    // Fields that the tables leave out.
    for (const double* v : {&r.building_gamma[2][5][0], &r.bridge_gamma[0][11][0], &r.bridge_gamma[3][11][1],
                            &r.bridge_gamma[0][13][0], &r.bridge_gamma[1][14][0], &r.rail_bridge_psi[0][1],
                            &r.rail_bridge_psi[1][1], &r.rail_bridge_psi[8][1], &r.building_gamma[0][5][0]})
        EXPECT_FALSE(c.has_bound(v));
    // Counted: 2 x (5 + 6 + 6 + 5) + 48 building, 2 x (12 + 13 + 13 + 12) + 42 + 21 + 90 + 3 bridge.
    EXPECT_EQ(c.of_type(VIEW_FLOAT).size(), 44u + 48u + 100u + 42u + 21u + 90u + 3u);
    // Eight pictures, listed first added first.
    const std::vector<Item> pictures = c.of_type(VIEW_BITMAP);
    ASSERT_EQ(pictures.size(), 8u);
    EXPECT_EQ(pictures[0].text, "NAD\\NAD-Kbws.bmp");
    EXPECT_EQ(pictures[7].text, "NAD\\NAD_bridge_bahn_psi.bmp");
    // The strip spans 3089 - 2225 = 864 rows past its first. The picture check below requires that
    // file to be at least 865 high.
    EXPECT_EQ(pictures[7].y, t + 2225);
    EXPECT_EQ(pictures[7].y2, t + 3089);
}

TEST(NadEditEc0, NotEditableShowsEveryFieldInactiveButThePartsStillToggle)
{
    Program prog(0);
    Canvas c;
    NadEc0Record r{};
    Nad_Default_Ec0(&r);
    // Kept to show that the edit on the inactive page writes nothing.
    const double before = r.bridge_gamma[0][0][0];
    Nad_Edit_Ec0(c.area(), &r, 0);
    for (const Item& i : c.of_type(VIEW_FLOAT)) EXPECT_FALSE(i.is_active()) << i.y;
    c.edit(c.bound_to(&r.bridge_gamma[0][0][0]), "2,5");
    EXPECT_DOUBLE_EQ(r.bridge_gamma[0][0][0], before);
    // The bridges part starts open, so this click closes it even with the page not editable.
    EXPECT_EQ(c.click(header_box(c, kBridges)), 1);
    Nad_Edit_Ec0(c.area(), &r, 0);
    EXPECT_FALSE(c.has_bound(&r.bridge_gamma[0][0][0]));
    // The second click opens the part again. The layout with 1 then makes its fields editable.
    EXPECT_EQ(c.click(header_box(c, kBridges)), 1);
    Nad_Edit_Ec0(c.area(), &r, 1);
    EXPECT_EQ(c.edit(c.bound_to(&r.bridge_gamma[0][0][0]), "2,5"), 1);
    EXPECT_DOUBLE_EQ(r.bridge_gamma[0][0][0], 2.5);
}

// ---- pictures ----------------------------------------------------------------------

TEST(NadEditPictures, EveryPictureHoldsTheRectanglesCutFromIt)
{
    // Least sizes of each picture, so that every rectangle the pages cut from it fits.
    struct P {
        const char* file;
        int width, height; // at least
    } const pictures[] = {
        {"EC5DodevNads.bmp", 376, 1050},       {"NAD-Kbws.bmp", 520, 1501},
        {"NAD_bridge_str_b.bmp", 382, 376},    {"NAD_bridge_ausser.bmp", 382, 401},
        {"NAD_bridge_erdbeben.bmp", 382, 401}, {"NAD_bridge_gebrauch.bmp", 382, 376},
        {"NAD_bridge_str_psi.bmp", 382, 401},  {"NAD_bridge_fuss_psi.bmp", 382, 242},
        {"NAD_bridge_bahn_psi.bmp", 382, 865},
    };
    for (const P& p : pictures) {
        // QImage loads the file by its extension and stays null when loading fails.
        const QImage img(QString::fromStdString(std::string(KOV_SOURCE_DIR) + "/data/NAD/" + p.file));
        ASSERT_FALSE(img.isNull()) << p.file;
        EXPECT_GE(img.width(), p.width) << p.file;
        EXPECT_GE(img.height(), p.height) << p.file;
    }
    // NAD-Kbws.bmp must have exactly the least size listed.
    const QImage kbws(QString(KOV_SOURCE_DIR) + "/data/NAD/NAD-Kbws.bmp");
    EXPECT_EQ(kbws.size(), QSize(520, 1501));
}

// The three pages of the German annex as pictures in the build folder.
TEST(NadEditPictures, PagesOfTheGermanAnnex)
{
    // Each Nad_Edit call lays the same area out anew, so each PNG holds one page of the active
    // annex.
    Program prog(0);
    nadtest::activate("Deutschland");
    Canvas c;
    Nad_Edit_Ec5(c.area(), Nad_Get_Ec5(), 1);
    EXPECT_TRUE(c.save_picture(std::string(KOV_BINARY_DIR) + "/nadedit_ec5_deutschland.png"));
    Nad_Edit_Ec3(c.area(), Nad_Get_Ec3(), 1);
    EXPECT_TRUE(c.save_picture(std::string(KOV_BINARY_DIR) + "/nadedit_ec3_deutschland.png"));
    Nad_Edit_Ec0(c.area(), Nad_Get_Ec0(), 1);
    EXPECT_TRUE(c.save_picture(std::string(KOV_BINARY_DIR) + "/nadedit_ec0_deutschland.png"));
}
