// The checks of the step joint as every place takes them: a check's switch
// turns off that check alone, in the result list and on every page of the
// output list, under the check's own name.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "app/nelu52checks.h"
#include "app/nelu52data.h"
#include "app/tests/print_fixture.h"
#include "platform/kovcp.h"
#include "test_support/kovtestutil.h"

namespace {

// What the list says of a check switched off, in code page 850.
std::string Not_Made() { return cp850("Nachweis nicht geführt (in der Eingabe abgewählt)"); }
// The start of each page's verdict line: "u_max = ...".
const std::string kVerdict = "u\xCE\\max\xCEr = ";

// The three checks the input may switch off, with their names as the result
// list, the window and the list give them, and their places in the result list.
struct Switch {
    int NELU52_DATA::*on;
    int entry;
    const char* name;
};
const Switch kSwitches[] = {
    {&NELU52_DATA::nw_biegung, 1, "Biegung und Normalkraft der Schwelle"},
    {&NELU52_DATA::nw_schub, 2, "Querkraft der Schwelle"},
    {&NELU52_DATA::nw_strebe, 3, "Stabilitätsnachweis der Strebe"},
};

struct ChecksOfTheJoint : ::testing::Test {
    NELU52_DATA d;
    void SetUp() override
    {
        Nad_Reset_Annex_State();
        apptest::Use_German_Ec5();
        printtest::Reset_Writers();
        printtest::Example_Position(d, 0);
    }
    void TearDown() override { Nad_Reset_Annex_State(); }
    // The results and the summary of the list, as a request writes them.
    std::string Results()
    {
        printtest::Reset_Writers();
        return kovtest::written_by([&](FILE* f) {
            print_ergebnisse(d, f);
            print_zusammenfassung(d, f);
        });
    }
};

// Each switch off alone: its entry of the result list is not made and has no
// utilisation; the list keeps its heading and says that it was not made,
// names it in the summary, and gives the pages of the other three checks
// with their verdicts.
TEST_F(ChecksOfTheJoint, ASwitchTurnsOffItsOwnCheckInTheResultsAndTheList)
{
    const char* const names[4] = {"Versatz", "Biegung und Normalkraft der Schwelle", "Querkraft der Schwelle",
                                  "Stabilitätsnachweis der Strebe"};
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.name);
        printtest::Example_Position(d, 0);
        d.*s.on = 0;
        d.cal_nachweise();
        ASSERT_EQ(d.nachweise.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d.nachweise[i].name, QString::fromUtf8(names[i])) << i;
            EXPECT_EQ(d.nachweise[i].gefuehrt, i != s.entry) << i;
            // The example loads every check: a check made has a utilisation.
            EXPECT_EQ(d.nachweise[i].ausnutzung > 0.0, i != s.entry) << i;
        }
        EXPECT_EQ(d.anzahl_nachweise, 3);

        const std::string list = Results();
        const std::string name = cp850(s.name);
        EXPECT_EQ(printtest::Count(list, Not_Made()), 1);
        // The words stand under the check's own heading, before any other page.
        const size_t heading = list.find(name), words = list.find(Not_Made());
        ASSERT_NE(heading, std::string::npos);
        EXPECT_LT(heading, words);
        EXPECT_EQ(list.find(kVerdict, heading), list.find(kVerdict, words));
        EXPECT_EQ(printtest::Count(list, kVerdict), 3);
        EXPECT_NE(list.find(cp850("Nicht geführt: ") + name), std::string::npos);
    }
    // All on: four pages with their verdicts, none said to be not made.
    printtest::Example_Position(d, 0);
    d.cal_nachweise();
    const std::string list = Results();
    EXPECT_EQ(printtest::Count(list, kVerdict), 4);
    EXPECT_EQ(list.find(Not_Made()), std::string::npos);
    EXPECT_EQ(list.find(cp850("Nicht geführt")), std::string::npos);
}

// The table names each check's switch with its member of the input and its
// box in the window; the check that is always made has neither.
TEST(ChecksTable, NamesEachSwitchAndItsBox)
{
    const struct {
        int NELU52_DATA::*on;
        const char* box;
    } expected[NELU52_CHECK_COUNT] = {
        {nullptr, nullptr},
        {&NELU52_DATA::nw_biegung, "cb_Schwelle_Biegung"},
        {&NELU52_DATA::nw_schub, "cb_Schwelle_Schub"},
        {&NELU52_DATA::nw_strebe, "cb_Strebe"},
    };
    for (int c = 0; c < NELU52_CHECK_COUNT; ++c) {
        EXPECT_EQ(NELU52_CHECKS[c].on, expected[c].on) << c;
        EXPECT_STREQ(NELU52_CHECKS[c].window_switch, expected[c].box) << c;
    }
}

// Each check's own calculation asks its switch: off, the check is not made
// (its utilisation 0, not counted); on, it is.
TEST_F(ChecksOfTheJoint, EachCalculationAsksItsOwnSwitch)
{
    const struct {
        Nelu52Check check;
        int (NELU52_DATA::*run)();
        double NELU52_DATA::*eta;
    } runs[] = {
        {NELU52_CHECK_BIEGUNG, &NELU52_DATA::cal_Biegung_schwelle, &NELU52_DATA::eta_biegung},
        {NELU52_CHECK_SCHUB, &NELU52_DATA::cal_Querkraft_schwelle, &NELU52_DATA::eta_schub},
        {NELU52_CHECK_STREBE, &NELU52_DATA::cal_Strebe, &NELU52_DATA::eta_strebe},
    };
    for (const auto& r : runs) {
        const Switch& s = kSwitches[r.check - 1];
        SCOPED_TRACE(s.name);
        for (int on : {0, 1}) {
            printtest::Example_Position(d, 0);
            d.*s.on = on;
            EXPECT_EQ(Nelu52_Check_Wanted(d, r.check), on == 1);
            d.anzahl_nachweise = 0;
            d.*r.eta = -1.0;
            EXPECT_EQ((d.*r.run)(), 0);
            EXPECT_EQ(d.anzahl_nachweise, on);
            EXPECT_EQ(d.*r.eta > 0.0, on == 1) << d.*r.eta;
            EXPECT_GE(d.*r.eta, 0.0);
        }
    }
}

// A check switched off has no largest utilisation left open and no reason, whatever its record
// holds from a calculation made while it was on with a combination beyond computation: the
// total is judged by the checks made. Switched on again, the record counts.
TEST_F(ChecksOfTheJoint, ASwitchedOffCheckLeavesNothingOpen)
{
    // LK 1's loads that take each check beyond the range: the sill's moment, its shear at the
    // left edge (V_d + sin γ · N_d), the strut's compression.
    const struct {
        double nd_strebe, md, vd;
    } beyond[] = {{42.0, DBL_MAX, 14.0}, {DBL_MAX, 2.8, DBL_MAX}, {DBL_MAX, 2.8, 14.0}};
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(NELU52_CHECKS[s.entry].open, nullptr);
        printtest::Example_Position(d, 0);
        d.*s.on = 1;
        // LK 1 alone: no other combination's failure decides the largest utilisation.
        d.lasten.resize(1);
        d.lasten[0].nd_strebe = beyond[s.entry - 1].nd_strebe;
        d.lasten[0].md_schwelle = beyond[s.entry - 1].md;
        d.lasten[0].vd_schwelle = beyond[s.entry - 1].vd;
        d.cal_nachweise();
        ASSERT_TRUE(Nelu52_Largest_Open(d, s.entry)) << Nelu52_Not_Computable(d, s.entry).toStdString();
        ASSERT_FALSE(Nelu52_Not_Computable(d, s.entry).isEmpty());
        d.*s.on = 0;
        EXPECT_FALSE(Nelu52_Largest_Open(d, s.entry));
        EXPECT_TRUE(Nelu52_Not_Computable(d, s.entry).isEmpty());
        d.*s.on = 1;
        EXPECT_TRUE(Nelu52_Largest_Open(d, s.entry));
    }
}

} // namespace
