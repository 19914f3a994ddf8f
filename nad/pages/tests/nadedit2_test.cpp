// The EC2, EC6 and EC9 editor pages of an annex, laid out on the scripted
// screen and read back element by element.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "nad/nadprog.h"
#include "nad/nadsupplied.h"
#include "nad/pages/nadedit2.h"
#include "nad/pages/tests/nadedit_fixture.h"
#include "nad/tests/nadenv_fixture.h"

namespace {

using nadedit::Canvas;
using nadedit::Item;

// The rules of the program with the number (the folders of tests/programs):
// 58, 32, 50, 94, 100 carry no masks; 300 shows EC9 rules 0 and 2 (and
// every rule of the other groups); 302 is a bridge program (EC2 rules 0 and
// 31); 303 hides every rule of EC2, EC6 and EC9.
using Program = nadtest::ProgramEnv;

// Each test lays out its own record, returned by value, starting from the values Nad_Default_Ec2
// writes, so edits in one test never reach another.
NadEc2Record standard_ec2()
{
    NadEc2Record r;
    Nad_Default_Ec2(&r);
    return r;
}

// Clause texts (x 10, beginning with a digit) and their base lines, in order.
std::vector<std::pair<std::string, int>> clauses(const Canvas& c)
{
    // Collects the clause column: text items at x 10 whose first byte is an ASCII digit, kept in
    // the canvas's order; empty texts are skipped before their first byte is read.
    std::vector<std::pair<std::string, int>> v;
    for (const Item& i : c.of_type(VIEW_TEXT))
        if (i.x == 10 && !i.text.empty() && i.text[0] >= '0' && i.text[0] <= '9') v.emplace_back(i.text, i.y);
    return v;
}

int clause_y(const Canvas& c, const std::string& clause)
{
    for (const auto& [name, y] : clauses(c))
        if (name == clause) return y;
    return -1;
}

// True when with_text finds at least one item for this text.
bool has_text(const Canvas& c, const char* utf8) { return !c.with_text(utf8).empty(); }

// Opens a section of the EC2 page as the user's click would and lays out again.
void open_section(Canvas& c, const char* title, NadEc2Record* r, int editable)
{
    // The helper returns void because a failing gtest ASSERT returns only from the function it is
    // in. After a failure here the calling test goes on without the section opened.
    const Item box = c.find(VIEW_CHECK_BOX, title);
    ASSERT_NE(box.bound, nullptr) << title;
    *static_cast<int*>(const_cast<void*>(box.bound)) = 1;
    // Writing 1 through the box's bound flag does what an opening click does. The new section
    // shows only after the page is laid out again.
    Nad_Edit_Ec2(c.area(), r, editable);
}

// Section titles, used both to find the section check boxes and as texts that must stand on the
// page.
const char* const kBuildings = "EN 1992-1-1 (Eurocode 2, Hochbau)";
const char* const kFire = "EN 1992-1-2 (Eurocode 2, Brandfall)";
const char* const kBridges = "EN 1992-2 (Eurocode 2, Betonbrücken)";

} // namespace

// A row at y 100 with height 23 returns 123 (100 + 23). It draws the clause cell (4..56) and the
// explanation cell (200..382), each from y 95 to 123. A row with height 0 returns its y of 200
// unchanged and draws no cells. Neither call draws an empty text, so the two calls leave five
// items.
TEST(NadEditEc2, RowFillsTheClauseAndExplanationCells)
{
    Canvas c;
    EXPECT_EQ(Ec2_Editor_Row(c.area(), 100, 23, "2.4", "", "Text", 4096), 123);
    EXPECT_EQ(Ec2_Editor_Row(c.area(), 200, 0, "", "x", "", 4098), 200);
    const std::vector<Item> all = c.items();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].type, VIEW_FILLED_BOX);
    EXPECT_EQ(std::vector<int>({all[0].x, all[0].y, all[0].x2, all[0].y2}), std::vector<int>({4, 95, 56, 123}));
    EXPECT_EQ(std::vector<int>({all[1].x, all[1].y, all[1].x2, all[1].y2}), std::vector<int>({200, 95, 382, 123}));
    EXPECT_EQ(all[2].text, "2.4");
    EXPECT_EQ(all[2].x, 10);
    // The fourth argument "Text" goes to the explanation column at x 206. The empty third argument
    // draws nothing.
    EXPECT_EQ(all[3].x, 206);
    // Without a height only the non-empty texts.
    EXPECT_EQ(all[4].text, "x");
    EXPECT_EQ(all[4].x, 67);
    EXPECT_EQ(all[4].font, 4098);
}

TEST(NadEditEc2, WithoutRulesOnlyTheBuildingsHeadShows)
{
    // With every EC2 rule hidden, the buildings check box and the column heads are all that is
    // drawn.
    Program prog(303);
    Canvas c;
    NadEc2Record r = standard_ec2();
    Nad_Edit_Ec2(c.area(), &r, 1);
    const Item box = c.find(VIEW_CHECK_BOX, kBuildings);
    EXPECT_EQ(box.x, 26);
    EXPECT_EQ(box.y, 20);
    EXPECT_EQ(box.font, 4096);                       // 69632 without its bold bit
    EXPECT_EQ(c.of_type(VIEW_CHECK_BOX).size(), 1u); // no fire, no bridges
    EXPECT_EQ(c.find(VIEW_TEXT, "Kapitel").y, 50);
    EXPECT_EQ(c.find(VIEW_TEXT, "Erläuterung").x, 206);
    EXPECT_TRUE(c.of_type(VIEW_FLOAT).empty());
    EXPECT_TRUE(c.of_type(VIEW_RADIO_BUTTON).empty());
    EXPECT_TRUE(clauses(c).empty());
    const std::vector<Item> boxes = c.of_type(VIEW_FILLED_BOX);
    ASSERT_FALSE(boxes.empty());
    // The first filled box is the title band behind the buildings check box.
    EXPECT_EQ(std::vector<int>({boxes[0].x, boxes[0].y, boxes[0].x2, boxes[0].y2}), std::vector<int>({4, 7, 382, 26}));
    EXPECT_EQ(boxes[0].colour, Nearest_RGB_Color(205, 254, 244));
}

// Program 58: partial factors without fatigue, earthquake and accidental rows.
TEST(NadEditEc2, Application58LaysOutItsBlocksInOrder)
{
    Program prog(58);
    Canvas c;
    NadEc2Record r = standard_ec2();
    Nad_Edit_Ec2(c.area(), &r, 1);
    // Block and advance from the table of the page; each block starts where
    // the ones before it end.
    const std::vector<std::pair<std::string, int>> blocks = {{"2.4.2.4", 23 + 24 + 18 + 7 + 18 + 7},
                                                             {"3.1.6", 23 + 34 + 50},
                                                             {"11.3.5", 95},
                                                             {"4.4.1.2", 385},
                                                             {"6.2.2", 111 + 73},
                                                             {"11.6.1", 184},
                                                             {"6.2.3", 94 + 121},
                                                             {"11.6.2", 94},
                                                             {"7.3.4", 72},
                                                             {"9.2.1.1", 73},
                                                             {"9.2.2", 90}};
    std::vector<std::pair<std::string, int>> want;
    int y = 80;
    for (const auto& [clause, advance] : blocks) {
        want.emplace_back(clause, y);
        y += advance;
    }
    std::vector<std::pair<std::string, int>> got;
    for (const auto& cl : clauses(c))
        if (cl.first != "4.4.1.3") got.push_back(cl); // the second clause of the cover block
    EXPECT_EQ(got, want);
    // Adding all eleven advances to 80 gives 1676. The table is checked this way as well as the
    // positions.
    EXPECT_EQ(y, 1676);
    // Only the persistent and transient situation.
    EXPECT_TRUE(c.has_bound(&r.gamma_c[0]));
    EXPECT_TRUE(c.has_bound(&r.gamma_s[0]));
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(c.has_bound(&r.gamma_c[i])) << i;
    EXPECT_FALSE(c.has_bound(&r.lambda_lim));
    // A single check box means neither the fire nor the bridge section is laid out.
    EXPECT_EQ(c.of_type(VIEW_CHECK_BOX).size(), 1u);
}

TEST(NadEditEc2, PartialFactorsGrowWithTheirSituations)
{
    struct Case {
        int app;
        int next_block_y; // 3.1.6 follows 2.4.2.4
    } cases[] = {{58, 80 + 97}, {32, 80 + 151}};
    for (const Case& k : cases) {
        Program prog(k.app);
        Canvas c;
        NadEc2Record r = standard_ec2();
        Nad_Edit_Ec2(c.area(), &r, 1);
        EXPECT_EQ(clause_y(c, "3.1.6"), k.next_block_y) << k.app;
        EXPECT_EQ(c.has_bound(&r.gamma_c[3]), k.app == 32) << k.app;
    }
}

TEST(NadEditEc2, BridgeSectionKeepsThePostTensionedRowForItsRule)
{
    struct Case {
        int app;
        bool post;
    } cases[] = {{302, false}, {50, true}};
    for (const Case& k : cases) {
        Program prog(k.app);
        Canvas c;
        NadEc2Record r = standard_ec2();
        Nad_Edit_Ec2(c.area(), &r, 1);
        // Both programs draw the bridge check box at x 26. The pre-tensioned rows always show; the
        // post-tensioned ones show only for program 50.
        ASSERT_EQ(c.find(VIEW_CHECK_BOX, kBridges).x, 26) << k.app;
        EXPECT_TRUE(c.has_bound(&r.r_sup_pre)) << k.app;
        EXPECT_TRUE(c.has_bound(&r.r_inf_pre)) << k.app;
        EXPECT_EQ(c.has_bound(&r.r_sup_post), k.post) << k.app;
        EXPECT_EQ(c.has_bound(&r.r_inf_post), k.post) << k.app;
    }
    // The bridge program: buildings with the partial factors only (97), then
    // the bridge title and its blocks; 5.10.9 after the short 2.4.2.4 block.
    Program prog(302);
    Canvas c;
    NadEc2Record r = standard_ec2();
    Nad_Edit_Ec2(c.area(), &r, 1);
    const int b = 80 + 97;
    EXPECT_EQ(c.find(VIEW_CHECK_BOX, kBridges).y, b + 30);
    std::vector<std::pair<std::string, int>> want = {
        {"2.4.2.4", 80}, {"2.4.2.4", b + 90}, {"5.10.9", b + 90 + 23 + 24 + 18 + 7}};
    EXPECT_EQ(clauses(c), want);
    // all_bound_to finds one gamma_c_sls field, so the bridge block adds no serviceability row. Of
    // the bridge factors only index 0 is bound.
    EXPECT_EQ(c.all_bound_to(&r.gamma_c_sls).size(), 1u); // serviceability in the buildings only
    EXPECT_TRUE(c.has_bound(&r.gamma_c_bridge[0]));
    EXPECT_FALSE(c.has_bound(&r.gamma_c_bridge[1]));
}

TEST(NadEditEc2, DisplayOnlyPagesNameTheirTables)
{
    Program prog(32); // cover (rule 6) and deflection (rule 19)
    // Each pass uses a fresh canvas and record, so the editable and display-only layouts are
    // checked independently.
    for (int editable : {0, 1}) {
        Canvas c;
        NadEc2Record r = standard_ec2();
        Nad_Edit_Ec2(c.area(), &r, editable);
        EXPECT_EQ(has_text(c, "(vgl. Tabelle 4.4N)"), editable == 0);
        EXPECT_EQ(has_text(c, "(vgl. Tabelle 7.4N)"), editable == 0);
        EXPECT_EQ(has_text(c, "für die Anforderungsklasse S4"), editable == 0);
        const std::vector<Item> fields = c.of_type(VIEW_FLOAT);
        ASSERT_FALSE(fields.empty());
        for (const Item& f : fields) EXPECT_EQ(f.is_active(), editable == 1) << f.text;
        for (const Item& b : c.of_type(VIEW_RADIO_BUTTON)) EXPECT_EQ(b.is_active(), editable == 1);
        // The section check boxes answer on display-only pages too.
        for (const Item& b : c.of_type(VIEW_CHECK_BOX)) EXPECT_TRUE(b.is_active());
        // Exposure classes and their minimum cover: twelve rows.
        for (int i = 0; i < NAD_EC2_EXPOSURE_CLASSES; ++i) EXPECT_TRUE(c.has_bound(&r.c_min_dur[i])) << i;
    }
}

TEST(NadEditEc2, ASelectorOutsideOneAndTwoShowsTheFormulaUntouched)
{
    Program prog(58);
    Canvas c;
    NadEc2Record r = standard_ec2();
    // The value 7 is neither of the two radio keys.
    r.v_min_mode = 7;
    Nad_Edit_Ec2(c.area(), &r, 1);
    // The layout does not clamp the selector: the record keeps 7. The value field then takes the
    // second-row formula form (%6.4f at x 121) that mode 2 also gets in the edit test below.
    EXPECT_EQ(r.v_min_mode, 7);
    const std::vector<Item> radios = c.all_bound_to(&r.v_min_mode);
    ASSERT_EQ(radios.size(), 2u);
    EXPECT_EQ(radios[0].radio_key, 1);
    EXPECT_EQ(radios[1].radio_key, 2);
    EXPECT_EQ(radios[1].y, radios[0].y + 18);
    EXPECT_EQ(radios[0].x, 55);
    // Formula form: the coefficient per gamma_c on the second row.
    const Item field = c.bound_to(&r.v_min);
    EXPECT_EQ(field.text, "%6.4f");
    EXPECT_EQ(field.x, 121);
    EXPECT_EQ(field.y, radios[1].y);
    const Item funkt = c.find(VIEW_TEXT, "= Funkt. von x");
    EXPECT_EQ(funkt.x, 99);
    EXPECT_EQ(funkt.y, radios[0].y);

    // Selector 1: the value on the first row, the formula ignored.
    r.v_min_mode = 1;
    // The same canvas is laid out again. Items from the previous layout do not remain, so bound_to
    // finds the field of mode 1.
    Nad_Edit_Ec2(c.area(), &r, 1);
    const Item value = c.bound_to(&r.v_min);
    EXPECT_EQ(value.text, "%5.3f");
    EXPECT_EQ(value.x, 136);
    EXPECT_EQ(value.y, c.all_bound_to(&r.v_min_mode)[0].y);
    EXPECT_EQ(c.find(VIEW_TEXT, "(Funktion wird ignoriert)").x, 90); // after "   x"
}

TEST(NadEditEc2, GermanAnnexFixesSlendernessAndFireFactors)
{
    Program prog(94); // lambda_lim (rule 8)
    Canvas c;
    NadEc2Record r = standard_ec2();
    Nad_Edit_Ec2(c.area(), &r, 1);
    // Without the German annex, lambda_lim is chosen by two radio buttons.
    EXPECT_EQ(c.all_bound_to(&r.lambda_lim_mode).size(), 2u);
    r.na_de = 1;
    Nad_Edit_Ec2(c.area(), &r, 1);
    // With na_de set, the second layout on the same canvas leaves no selector and no field, only
    // the "s. NA-DE" note at x 97.
    EXPECT_TRUE(c.all_bound_to(&r.lambda_lim_mode).empty());
    EXPECT_FALSE(c.has_bound(&r.lambda_lim));
    EXPECT_EQ(c.find(VIEW_TEXT, "s. NA-DE").x, 97);
}

TEST(NadEditEc2, GermanAnnexFireFactorsAreOneAndDisplayOnly)
{
    Program prog(50); // every rule, the fire table with 6.4.2.1 and 6.4.2.2
    Canvas c;
    NadEc2Record r = standard_ec2();
    r.k_hsc_fire = 0.7;
    r.k_m_hsc_fire = 0.8;
    Nad_Edit_Ec2(c.area(), &r, 1);
    // The fire section starts closed, so its fields are not bound until open_section sets its
    // flag.
    EXPECT_FALSE(c.has_bound(&r.k_hsc_fire)); // the fire section starts closed
    open_section(c, kFire, &r, 1);
    EXPECT_TRUE(c.bound_to(&r.k_hsc_fire).is_active());
    // Without the German annex, opening the section keeps the record's own 0.7.
    EXPECT_DOUBLE_EQ(r.k_hsc_fire, 0.7);
    r.na_de = 1;
    Nad_Edit_Ec2(c.area(), &r, 1);
    // Laying out with na_de set overwrites both fire factors with 1.0 and makes their fields
    // inactive. The thermal conductivity selector stays editable.
    EXPECT_DOUBLE_EQ(r.k_hsc_fire, 1.0);
    EXPECT_DOUBLE_EQ(r.k_m_hsc_fire, 1.0);
    EXPECT_FALSE(c.bound_to(&r.k_hsc_fire).is_active());
    EXPECT_FALSE(c.bound_to(&r.k_m_hsc_fire).is_active());
    EXPECT_TRUE(c.bound_to(&r.conductivity_mode).is_active()); // the other fire rows stay editable
    // Fire blocks in order from 90 below the section's top.
    const int fire_top = c.find(VIEW_CHECK_BOX, kFire).y - 30;
    std::map<std::string, int> at;
    for (const auto& [name, y] : clauses(c))
        if (y > fire_top) at.emplace(name, y);
    // The blocks follow each other at 90, 141, 214, 265 and 316 below the top: 90 plus the
    // advances 51, 73, 51 and 51.
    EXPECT_EQ(at["3.2.3"], fire_top + 90);
    EXPECT_EQ(at["3.3.3"], fire_top + 90 + 51);
    EXPECT_EQ(at["6.1"], fire_top + 90 + 51 + 73);
    EXPECT_EQ(at["6.4.2.1"], fire_top + 90 + 51 + 73 + 51);
    EXPECT_EQ(at["6.4.2.2"], fire_top + 90 + 51 + 73 + 51 + 51);
    // Even with nothing edited and the section closed the factors are 1.0.
    r.k_hsc_fire = 0.5;
    Nad_Edit_Ec2(c.area(), &r, 0);
    // A display-only layout also forces the value back to 1.0, so the forcing happens during
    // layout whatever the editable flag.
    EXPECT_DOUBLE_EQ(r.k_hsc_fire, 1.0);
}

TEST(NadEditEc2, ScriptedEditsChangeTheRecord)
{
    Program prog(58);
    Canvas c;
    NadEc2Record r = standard_ec2();
    r.v_min_mode = 1;
    Nad_Edit_Ec2(c.area(), &r, 1);
    // A two-value row.
    EXPECT_EQ(c.edit(c.bound_to(&r.gamma_s[0]), "1,2"), 1);
    EXPECT_DOUBLE_EQ(r.gamma_s[0], 1.2);
    Nad_Edit_Ec2(c.area(), &r, 1);
    EXPECT_EQ(c.edit(c.bound_to(&r.gamma_c[0]), "1,45"), 1);
    EXPECT_DOUBLE_EQ(r.gamma_c[0], 1.45);
    // A selector: the formula row, then its coefficient.
    Nad_Edit_Ec2(c.area(), &r, 1);
    // The second radio button carries key 2, so clicking it selects the formula row.
    EXPECT_EQ(c.click(c.all_bound_to(&r.v_min_mode)[1]), 1);
    EXPECT_EQ(r.v_min_mode, 2);
    Nad_Edit_Ec2(c.area(), &r, 1);
    EXPECT_EQ(c.bound_to(&r.v_min).text, "%6.4f");
    EXPECT_EQ(c.edit(c.bound_to(&r.v_min), "0,0525"), 1);
    EXPECT_DOUBLE_EQ(r.v_min, 0.0525);
    // A display-only page takes nothing.
    Nad_Edit_Ec2(c.area(), &r, 0);
    // Edits on the inactive fields of a display-only layout leave the record as it was. The call's
    // result is not checked.
    c.edit(c.bound_to(&r.gamma_c[0]), "9");
    EXPECT_DOUBLE_EQ(r.gamma_c[0], 1.45);
}

TEST(NadEditEc2, SectionCheckBoxesKeepTheirStateAcrossLayouts)
{
    Program prog(50);
    Canvas c;
    NadEc2Record r = standard_ec2();
    Nad_Edit_Ec2(c.area(), &r, 1);
    // The fire section starts closed, so none of its clauses appear.
    EXPECT_EQ(clause_y(c, "3.2.3"), -1);
    EXPECT_EQ(c.click(c.find(VIEW_CHECK_BOX, kFire)), 1);
    Nad_Edit_Ec2(c.area(), &r, 1);
    EXPECT_NE(clause_y(c, "3.2.3"), -1);
    Nad_Edit_Ec2(c.area(), &r, 0);
    // A click's state outlives the layouts, whether the page is editable or display-only.
    EXPECT_NE(clause_y(c, "3.2.3"), -1);
    // Closing the buildings section moves the fire section up under it.
    EXPECT_EQ(c.click(c.find(VIEW_CHECK_BOX, kBuildings)), 1);
    Nad_Edit_Ec2(c.area(), &r, 1);
    // With buildings closed, the fire section's top is at 39, so its check box lands at 39 + 30 =
    // 69 and its first clause at 39 + 90 = 129, the same offsets as above.
    EXPECT_EQ(c.find(VIEW_CHECK_BOX, kFire).y, 39 + 30);
    ASSERT_FALSE(clauses(c).empty());
    EXPECT_EQ(clauses(c).front(), std::make_pair(std::string("3.2.3"), 39 + 90));
}

TEST(NadEditEc2, FormulaPicturesFitTheirPlaces)
{
    Program prog(4711); // no such program: every rule
    Canvas c;
    NadEc2Record r = standard_ec2();
    // na_de is cleared so the rows keep their non-German forms. The German annex test below shows
    // it replaces formula rows with notes.
    r.na_de = 0;
    Nad_Edit_Ec2(c.area(), &r, 1);
    open_section(c, kFire, &r, 1);
    std::set<std::string> files;
    for (const Item& b : c.of_type(VIEW_BITMAP)) {
        files.insert(b.text);
        // Picture names carry the "NAD\" prefix. The rest of the name is looked for under data/NAD
        // of the source tree.
        ASSERT_EQ(b.text.compare(0, 4, "NAD\\"), 0) << b.text;
        const std::string path = std::string(KOV_SOURCE_DIR) + "/data/NAD/" + b.text.substr(4);
        const QImage img(QString::fromStdString(path));
        ASSERT_FALSE(img.isNull()) << path;
        // Each picture's box is inclusive, so its width is x2 - x + 1 and must equal the bitmap's
        // size in pixels.
        EXPECT_EQ(img.width(), b.x2 - b.x + 1) << b.text;
        EXPECT_EQ(img.height(), b.y2 - b.y + 1) << b.text;
        EXPECT_EQ(b.key_colour, WHITE_CI);
        EXPECT_EQ(b.x, 206);
        EXPECT_EQ(b.x2, 382);
    }
    const std::set<std::string> all = {"NAD\\NAD_Func1.bmp",  "NAD\\NAD_Func2a.bmp", "NAD\\NAD_Func2b.bmp",
                                       "NAD\\NAD_Func2c.bmp", "NAD\\NAD_Func2d.bmp", "NAD\\NAD_Func3a.bmp",
                                       "NAD\\NAD_Func3b.bmp", "NAD\\NAD_Func4.bmp",  "NAD\\NAD_Func5.bmp",
                                       "NAD\\NAD_Func6.bmp",  "NAD\\NAD_Func7a.bmp", "NAD\\NAD_Func7b.bmp",
                                       "NAD\\NAD_Func8.bmp"};
    // The set must match exactly: no picture missing and none beyond these thirteen.
    EXPECT_EQ(files, all);
}

TEST(NadEditEc6, AccidentalRowsMoveTheServiceabilityRow)
{
    struct Case {
        int app;
        int sls_y;
        size_t fields;
    } cases[] = {{100, 188, 4}, {94, 188, 4}, {50, 152, 2}};
    for (const Case& k : cases) {
        Program prog(k.app);
        Canvas c;
        NadEc6Record r;
        Nad_Default_Ec6(&r);
        Nad_Edit_Ec6(c.area(), &r, 1);
        EXPECT_EQ(c.find(VIEW_TEXT, "2.4.4").y, k.sls_y) << k.app;
        EXPECT_EQ(c.bound_to(&r.gamma_m_sls).y, k.sls_y) << k.app;
        EXPECT_EQ(c.bound_to(&r.gamma_m_sls).x, 106) << k.app;
        const int e = k.sls_y - 7;
        // The caption sits 5 above the serviceability row: e is sls_y - 7, and the caption is at e
        // + 2.
        EXPECT_EQ(c.find(VIEW_TEXT, "Materialsicherheitsbeiwert").y, e + 2) << k.app;
        EXPECT_EQ(c.of_type(VIEW_FLOAT).size(), k.fields) << k.app;
        EXPECT_EQ(c.has_bound(&r.gamma_m_seismic), k.fields == 4) << k.app;
    }
}

TEST(NadEditEc6, TitleCheckBoxClosesThePage)
{
    Program prog(100);
    Canvas c;
    NadEc6Record r;
    Nad_Default_Ec6(&r);
    Nad_Edit_Ec6(c.area(), &r, 1);
    const Item box = c.find(VIEW_CHECK_BOX, "EN 1996-1-1 (Eurocode 6)");
    EXPECT_EQ(box.x, 26);
    EXPECT_EQ(box.y, 20);
    EXPECT_EQ(c.click(box), 1);
    Nad_Edit_Ec6(c.area(), &r, 1);
    const std::vector<Item> all = c.items();
    // A closed page keeps only its title band and the check box that reopens it.
    ASSERT_EQ(all.size(), 2u); // title box and check box
    EXPECT_EQ(all[0].type, VIEW_FILLED_BOX);
    EXPECT_EQ(all[1].type, VIEW_CHECK_BOX);
    EXPECT_EQ(c.click(c.find(VIEW_CHECK_BOX, "EN 1996-1-1 (Eurocode 6)")), 1);
    Nad_Edit_Ec6(c.area(), &r, 1);
    // Reopening restores the full layout, with 2.4.4 back at 188.
    EXPECT_EQ(c.find(VIEW_TEXT, "2.4.4").y, 188);
}

TEST(NadEditEc6, HiddenRulesLeaveTheHeadsOnly)
{
    Program prog(303); // EC6 rule 0 hidden
    Canvas c;
    NadEc6Record r;
    Nad_Default_Ec6(&r);
    // With EC6 rule 0 hidden, even a display-only page keeps its column heads at 50.
    Nad_Edit_Ec6(c.area(), &r, 0);
    EXPECT_EQ(c.find(VIEW_TEXT, "Kapitel").y, 50);
    EXPECT_TRUE(c.of_type(VIEW_FLOAT).empty());
    EXPECT_FALSE(has_text(c, "2.4.3"));
}

TEST(NadEditEc9, SectionSixTwoFollowsTheShownFactors)
{
    struct Case {
        int app;
        int b;
        bool m1, m2, joints;
    } cases[] = {{303, 83, false, false, false}, {300, 148, true, false, true}, {50, 166, true, true, true}};
    for (const Case& k : cases) {
        Program prog(k.app);
        Canvas c;
        NadEc9Record r;
        Nad_Default_Ec9(&r);
        Nad_Edit_Ec9(c.area(), &r, 1);
        EXPECT_EQ(c.find(VIEW_TEXT, "6.2").y, k.b) << k.app;
        EXPECT_EQ(c.bound_to(&r.c_6_15).y, k.b + 23) << k.app;
        EXPECT_EQ(c.has_bound(&r.gamma_m1), k.m1) << k.app;
        EXPECT_EQ(c.has_bound(&r.gamma_m2), k.m2) << k.app;
        EXPECT_EQ(c.has_bound(&r.gamma_mp_ser), k.joints) << k.app;
        if (k.m1) {
            EXPECT_EQ(c.bound_to(&r.gamma_m1).y, 112) << k.app;
        }
        if (k.joints) {
            // The joint block starts 64 below the 6.2 top; its gamma_mp field is at 116 below it.
            // gamma_mp_ser is five 18-pixel rows under gamma_mp, at b + 206.
            EXPECT_EQ(c.find(VIEW_TEXT, "8.1.1").y, k.b + 64) << k.app;
            EXPECT_EQ(c.bound_to(&r.gamma_mp).y, k.b + 116) << k.app;
            EXPECT_EQ(c.bound_to(&r.gamma_mp_ser).y, k.b + 116 + 5 * 18) << k.app;
        }
        EXPECT_EQ(c.find(VIEW_TEXT, "Konstante C, Gleichnung 6.15").x, 206);
    }
}

TEST(NadEditEc9, DisplayOnlyFieldsTakeNoEdit)
{
    Program prog(50);
    Canvas c;
    NadEc9Record r;
    Nad_Default_Ec9(&r);
    Nad_Edit_Ec9(c.area(), &r, 1);
    EXPECT_EQ(c.edit(c.bound_to(&r.gamma_mw), "1,3"), 1);
    EXPECT_DOUBLE_EQ(r.gamma_mw, 1.3);
    // Laying out display-only after an edit keeps the edited 1.3 and makes every float field
    // inactive.
    Nad_Edit_Ec9(c.area(), &r, 0);
    for (const Item& f : c.of_type(VIEW_FLOAT)) EXPECT_FALSE(f.is_active());
    c.edit(c.bound_to(&r.gamma_mw), "2");
    EXPECT_DOUBLE_EQ(r.gamma_mw, 1.3);
}

// Pictures of the three pages for a look by eye: the German annex shown
// display-only and a user annex editable, every EC2 section open.
TEST(NadEditPages, ScreenshotsAreKeptInTheBuildFolder)
{
    Program prog(50);
    const std::string dir = std::string(KOV_BINARY_DIR) + "/nadedit2_shots";
    std::filesystem::create_directories(dir);
    // Each shot lays out its own record: the German annex built by Nad_Build_Deutschland and a
    // record from Nad_Build_Standard.
    auto de = std::make_unique<NadRecord>();
    auto user = std::make_unique<NadRecord>();
    Nad_Build_Deutschland(de.get());
    Nad_Build_Standard(user.get());
    struct Shot {
        const char* name;
        NadRecord* rec;
        int editable;
    } shots[] = {{"deutschland", de.get(), 0}, {"user", user.get(), 1}};
    for (const Shot& s : shots) {
        Canvas c;
        Nad_Edit_Ec2(c.area(), &s.rec->ec2, s.editable);
        const Item fire = c.find(VIEW_CHECK_BOX, kFire);
        // The fire section is opened only when its check box exists (a non-null bound flag) and
        // still reads 0.
        if (fire.bound && *static_cast<const int*>(fire.bound) == 0) open_section(c, kFire, &s.rec->ec2, s.editable);
        EXPECT_TRUE(c.save_picture(dir + "/ec2_" + s.name + ".png"));
        // The EC6 and EC9 pages are laid out on the same canvas, each replacing the page before
        // it.
        Nad_Edit_Ec6(c.area(), &s.rec->ec6, s.editable);
        EXPECT_TRUE(c.save_picture(dir + "/ec6_" + s.name + ".png"));
        Nad_Edit_Ec9(c.area(), &s.rec->ec9, s.editable);
        EXPECT_TRUE(c.save_picture(dir + "/ec9_" + s.name + ".png"));
    }
    for (const char* f : {"ec2_deutschland", "ec2_user", "ec6_deutschland", "ec6_user", "ec9_deutschland", "ec9_user"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + f + ".png")) << f;
}

TEST(NadEditEc2, TextsStandByteForByte)
{
    Program prog(4711); // every rule
    Canvas c;
    NadEc2Record r = standard_ec2();
    Nad_Edit_Ec2(c.area(), &r, 1);
    open_section(c, kFire, &r, 1);
    // The texts are compared exactly as the page writes them. Changing any of these labels in the
    // page makes this test fail.
    for (const char* t : {"Querkraftbemesung, Bauteile ohne", "parellelen Einzelstählen od. Stahllagen",
                          "Faktor fü Betondruckspannung", "Faktor fü Spannstahlspannung", "Abminderungsbeiwert für die",
                          "Mindestbewehrung für Balken [cm²]", "Schubkraftübertragung in Fugen",
                          "(Funktion wird ignoriert)", "thermische Leitfähigkeit des Betons", kBridges})
        EXPECT_TRUE(has_text(c, t)) << t;
    // Greek letters are the symbol bytes of the sheet fonts.
    bool joint_text = false;
    // The bytes after "c, " are compared as written, not translated.
    for (const Item& i : c.of_type(VIEW_TEXT)) joint_text |= i.text == "Rauhigkeitsbeiwerte c, \xC6 und \xC7";
    EXPECT_TRUE(joint_text);
    EXPECT_EQ(c.find(VIEW_TEXT, "Teilsicherheitsbeiwerte für").font, 4098);
}

TEST(NadEditEc2, GermanAnnexIgnoresTheMinimumReinforcementFormulas)
{
    Program prog(4711); // every rule
    Canvas c;
    NadEc2Record r = standard_ec2();
    r.na_de = 1;
    r.as_min_beam_mode = r.rho_w_min_mode = r.as_vmin_wall_mode = 2;
    Nad_Edit_Ec2(c.area(), &r, 1);
    const std::vector<Item> ignored = c.with_text("(Fkt. wird ignoriert)");
    // With the German annex and formula mode 2, each of the three minimum reinforcement rows shows
    // the ignored note at x 105 and binds no value field.
    ASSERT_EQ(ignored.size(), 3u);
    for (const Item& i : ignored) EXPECT_EQ(i.x, 105);
    EXPECT_EQ(c.with_text("s. NA-DE").size(), 3u + 2u); // and lambda_lim, k_p
    for (const double* v : {&r.as_min_beam, &r.rho_w_min, &r.as_vmin_wall}) EXPECT_FALSE(c.has_bound(v));
    // The radio buttons stay: the user may still choose the value.
    EXPECT_EQ(c.all_bound_to(&r.as_min_beam_mode).size(), 2u);
    r.as_min_beam_mode = r.rho_w_min_mode = r.as_vmin_wall_mode = 1;
    Nad_Edit_Ec2(c.area(), &r, 1);
    // In value mode 1 the notes are gone and the three value fields are bound again.
    EXPECT_TRUE(c.with_text("(Fkt. wird ignoriert)").empty());
    for (const double* v : {&r.as_min_beam, &r.rho_w_min, &r.as_vmin_wall}) EXPECT_TRUE(c.has_bound(v));
    // Only the wall keeps the "x" under its value.
    const int wall_y = c.all_bound_to(&r.as_vmin_wall_mode)[1].y;
    const int beam_y = c.all_bound_to(&r.as_min_beam_mode)[1].y;
    bool wall_x = false, beam_x = false;
    // The "   x    " label is looked for on each selector's second radio row. It must stand on the
    // wall's row and not on the beam's.
    for (const Item& i : c.with_text("   x    ")) {
        wall_x |= i.y == wall_y;
        beam_x |= i.y == beam_y;
    }
    EXPECT_TRUE(wall_x);
    EXPECT_FALSE(beam_x);
}
