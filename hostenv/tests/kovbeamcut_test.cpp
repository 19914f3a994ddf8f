// Tests of the member-cut reader: refused files, non-finite numbers, text limits, huge counts.
// The imports through the stand-in tools, which show their steps on the screen, are tested in
// hostenv/screen/tests/kovbeamcut_kovtools_test.cpp.
#include "hostenv/kovbeamcut.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hostenv/kovexputil.h"
#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "test_support/kxp/kxp_fixture.h"
#include "test_support/kxp/tool_fixture.h"
#include "test_support/runtool.h"
#include "test_support/toolsandbox.h"

namespace {

using kovtest::exists;
using kovtest::read_file;
using kovtest::write_file;

int read_multi(const std::string& text, int n, BeamCutRowSet* set)
{
    FILE* f = kovtest::stream_of(text);
    int rows = BeamCut_Read_Multi_Result(f, n, set);
    std::fclose(f);
    return rows;
}

int read_single(const std::string& text, BeamCutRowSet* set)
{
    FILE* f = kovtest::stream_of(text);
    int rows = BeamCut_Read_Single_Result(f, set);
    std::fclose(f);
    return rows;
}

void expect_empty(const BeamCutRowSet& set)
{
    EXPECT_EQ(set.rows, nullptr);
    EXPECT_EQ(set.row_count, 0);
    EXPECT_EQ(set.ok, 0);
    EXPECT_EQ(BeamCut_Store_Cut_Count(), 0);
    EXPECT_EQ(BeamCut_Store_Cut_Object(0), nullptr);
    EXPECT_EQ(BeamCut_Store_Owner(), nullptr);
}

} // namespace

// ---- the shared reader -------------------------------------------------------------

TEST(BeamCutReader, TwoCutsOfFourRowsGiveEightRowsOfTwelveValues)
{
    BeamCutRowSet set = {};
    ASSERT_EQ(read_multi(Tool_Multi_Result(ToolResultSpec()), 2, &set), 8);
    EXPECT_EQ(set.ok, 1);
    EXPECT_EQ(set.values_per_row, 12);
    EXPECT_EQ(BeamCut_Store_Cut_Count(), 2);
    EXPECT_EQ(BeamCut_Store_Cut_Rows(0), 4);
    EXPECT_EQ(BeamCut_Store_Cut_Rows(1), 4);
    EXPECT_EQ(BeamCut_Store_Cut_Rows(2), 0);
    EXPECT_EQ(BeamCut_Store_Owner(), &set);
    for (int i = 0; i < 2; ++i) {
        KovExportObject* o = BeamCut_Store_Cut_Object(i);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->head.type, KXP_TYPE_BEAMCUT);
        EXPECT_EQ(o->head.id, 10 + i);
        KxpBeamCutInfo info;
        ASSERT_TRUE(Kxp_Get_BeamCut_Info(o, &info));
        EXPECT_EQ(info.ints[3], 2006 + i);
        EXPECT_DOUBLE_EQ(info.values[0], 12.0 + i);
    }
    for (int r = 0; r < 8; ++r) {
        const BeamCutResultRow* row = BeamCut_Row_Set_Row(&set, r);
        ASSERT_NE(row, nullptr);
        for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(row->values[k], r * 100 + k + 0.25f) << r << " " << k;
        EXPECT_EQ(row->id, 1 + r);
        EXPECT_FLOAT_EQ(row->value, r + 0.5f);
        EXPECT_STREQ(row->text, ("T" + std::to_string(r)).c_str());
        EXPECT_STREQ(row->text2, ("LK " + std::to_string(r + 1)).c_str());
        for (char* info : row->info) EXPECT_EQ(info, nullptr);
    }
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, -1), nullptr);
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, 8), nullptr);
    BeamCut_Free_Row_Set(&set);
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, 0), nullptr);
    BeamCut_Clear_Cuts();
    EXPECT_EQ(BeamCut_Store_Cut_Count(), 0);
}

TEST(BeamCutReader, RefusedFilesLeaveRowsAndCutsEmpty)
{
    ToolResultSpec three;
    three.declared_cuts = 3;
    ToolResultSpec negative;
    negative.counts[1] = -1;
    ToolResultSpec none;
    none.counts[0] = 0;
    none.counts[1] = 0;
    std::string good = Tool_Multi_Result(ToolResultSpec());
    std::string no_results = good;
    no_results.replace(no_results.find("RESULTS"), 7, "RESULTX");
    std::string damaged = good;
    damaged.erase(damaged.rfind("\xAE"
                                "LK 8"),
                  1); // last row: second text without its mark
    std::string short_file = good.substr(0, good.rfind("\xAE"
                                                       "T7"));
    // The file ends inside the last row's second text, before its closing mark.
    std::string cut_text = good.substr(0, good.rfind("LK 8") + 4);
    const struct {
        const char* what;
        std::string text;
        int n;
    } cases[] = {
        {"count line 3, n = 2", Tool_Multi_Result(three), 2},
        {"negative row count", Tool_Multi_Result(negative), 2},
        {"no rows", Tool_Multi_Result(none), 2},
        {"no RESULTS line", no_results, 2},
        {"damaged last row", damaged, 2},
        {"file ends in the last row", short_file, 2},
        {"file ends in the last row's text", cut_text, 2},
        {"n above 10", good, 11},
        {"n negative", good, -2},
        {"no MULTICUT line", "2\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BeamCutRowSet set = {};
        // A successful read first, so that a refusal also has to clear it.
        ASSERT_EQ(read_multi(good, 2, &set), 8);
        EXPECT_EQ(read_multi(c.text, c.n, &set), 0);
        expect_empty(set);
    }
}

// "%f" reads "nan", "inf" and overflowing numbers: such a row is no force.
// The file is refused and the row named (counted from 1 over the file).
TEST(BeamCutReader, NonFiniteNumbersRefuseTheFileAndNameTheRow)
{
    const std::string good = Tool_Multi_Result(ToolResultSpec());
    // Row 6 of 8 (the second of the second cut) starts with "500.25".
    for (const char* bad : {"nan", "-nan", "inf", "-INF", "infinity", "1e40"}) {
        SCOPED_TRACE(bad);
        std::string multi = good;
        const size_t at = multi.find("500.25");
        ASSERT_NE(at, std::string::npos);
        multi.replace(at, 6, bad);
        BeamCutRowSet set = {};
        EXPECT_EQ(read_multi(multi, 2, &set), 0);
        expect_empty(set);
        EXPECT_EQ(set.nonfinite_row, 6);

        const std::string single =
            std::string("V:3\n2 3\n1.5 2.5 3.5 7 0.25 \xAE\xAF \xAE\xAF\n4 5 6 8 ") + bad + " \xAE\xAF \xAE\xAF\n";
        EXPECT_EQ(read_single(single, &set), 0);
        EXPECT_EQ(set.ok, 0);
        EXPECT_EQ(set.nonfinite_row, 2);
        // A good read afterwards names no row.
        ASSERT_EQ(read_multi(good, 2, &set), 8);
        EXPECT_EQ(set.nonfinite_row, 0);
        BeamCut_Free_Row_Set(&set);
        BeamCut_Clear_Cuts();
    }
}

TEST(BeamCutReader, EmptyTextIsNullAndLongTextIsCutAt255Bytes)
{
    ToolResultSpec result;
    result.empty_first_text = true;
    std::string text = Tool_Multi_Result(result);
    const std::string long_name(300, 'x');
    const std::string name2 = std::string("\xAE") + "LK 2" + "\xAF";
    text.replace(text.find(name2), name2.size(), "\xAE" + long_name + "\xAF");
    // A text with bytes of code page 850 stays as it is.
    const std::string name3 = std::string("\xAE") + "LK 3" + "\xAF";
    text.replace(text.find(name3), name3.size(), std::string("\xAE") + cp850("Größe") + "\xAF");

    BeamCutRowSet set = {};
    ASSERT_EQ(read_multi(text, 2, &set), 8);
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, 0)->text, nullptr);
    EXPECT_STREQ(BeamCut_Row_Set_Row(&set, 0)->text2, "LK 1");
    EXPECT_EQ(std::string(BeamCut_Row_Set_Row(&set, 1)->text2), long_name.substr(0, 255));
    EXPECT_EQ(std::string(BeamCut_Row_Set_Row(&set, 2)->text2), "Gr\x94\xE1"
                                                                "e");
    EXPECT_FLOAT_EQ(BeamCut_Row_Set_Row(&set, 2)->values[0], 200.25f);
    BeamCut_Free_Row_Set(&set);
    BeamCut_Clear_Cuts();
}

TEST(BeamCutReader, ANewReadReplacesTheCutsOfTheLastOne)
{
    BeamCutRowSet first = {}, second = {};
    ASSERT_EQ(read_multi(Tool_Multi_Result(ToolResultSpec()), 2, &first), 8);
    ToolResultSpec one;
    one.declared_cuts = 1;
    one.cuts = 1;
    one.counts[0] = 3;
    ASSERT_EQ(read_multi(Tool_Multi_Result(one), 1, &second), 3);
    EXPECT_EQ(second.values_per_row, 6);
    EXPECT_EQ(BeamCut_Store_Cut_Count(), 1);
    EXPECT_EQ(BeamCut_Store_Cut_Object(1), nullptr);
    EXPECT_EQ(BeamCut_Store_Owner(), &second);
    BeamCut_Free_Row_Set(&first);
    BeamCut_Free_Row_Set(&second);
    BeamCut_Clear_Cuts(); // the leak check of the sanitizer build sees every object freed
}

TEST(BeamCutReader, SingleResultWithAndWithoutInfo)
{
    const std::vector<KxpResultRow> two = {{{1.5, 2.5, 3.5}, 7, 0.25, "a", "b"}, {{4, 5, 6}, 8, 0.75, "", "d"}};
    const std::string rows = Kxp_Fixture_Single_Text(3, two);
    const std::string with_info =
        Kxp_Fixture_Single_Text(3, two, {{"i1", "i2", "", "i4", "i5"}, {"j1", "j2", "j3", "j4", "j5"}});
    BeamCutRowSet set = {};

    ASSERT_EQ(read_single(rows, &set), 2);
    EXPECT_EQ(set.values_per_row, 3);
    EXPECT_FLOAT_EQ(BeamCut_Row_Set_Row(&set, 0)->values[2], 3.5f);
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, 1)->id, 8);
    EXPECT_FLOAT_EQ(BeamCut_Row_Set_Row(&set, 1)->value, 0.75f);
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, 1)->text, nullptr);
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, 0)->info[0], nullptr);

    ASSERT_EQ(read_single(with_info, &set), 2);
    EXPECT_STREQ(BeamCut_Row_Set_Row(&set, 0)->info[0], "i1");
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, 0)->info[2], nullptr);
    EXPECT_STREQ(BeamCut_Row_Set_Row(&set, 1)->info[4], "j5");

    // A count before "Info" other than the row count: no info texts.
    std::string three = with_info;
    three[three.find("2 Info")] = '3';
    ASSERT_EQ(read_single(three, &set), 2);
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, 0)->info[0], nullptr);

    // Info texts that end early: the rows stay, the texts read so far too.
    ASSERT_EQ(read_single(with_info.substr(0, with_info.find("j3") - 1), &set), 2);
    EXPECT_STREQ(BeamCut_Row_Set_Row(&set, 1)->info[1], "j2");
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, 1)->info[2], nullptr);
    // An info text that the file's end cuts before its closing mark is no text.
    ASSERT_EQ(read_single(with_info.substr(0, with_info.find("j3") + 1), &set), 2);
    EXPECT_STREQ(BeamCut_Row_Set_Row(&set, 1)->info[1], "j2");
    EXPECT_EQ(BeamCut_Row_Set_Row(&set, 1)->info[2], nullptr);
    // So is a row's text: the file is refused.
    const std::string single_cut = rows.substr(0, rows.rfind("d") + 1);
    EXPECT_EQ(read_single(single_cut, &set), 0);
    EXPECT_EQ(set.rows, nullptr);

    // The single form leaves the cut store alone.
    BeamCutRowSet multi = {};
    ASSERT_EQ(read_multi(Tool_Multi_Result(ToolResultSpec()), 2, &multi), 8);
    ASSERT_EQ(read_single(rows, &set), 2);
    EXPECT_EQ(BeamCut_Store_Cut_Count(), 2);

    EXPECT_EQ(read_single("V:1\n0 3\n", &set), 0);
    EXPECT_EQ(read_single("V:1\n2 0\n", &set), 0);
    EXPECT_EQ(read_single("2 3\n", &set), 0);
    EXPECT_EQ(read_single("V:1\n2 3\n1 2 3 4 5 \xAE"
                          "a\xAF \xAE"
                          "b\xAF\n",
                          &set),
              0);
    EXPECT_EQ(set.rows, nullptr);
    EXPECT_EQ(set.ok, 0);
    BeamCut_Free_Row_Set(&multi);
    BeamCut_Clear_Cuts();
}

// A row may hold as many values as BEAMCUT_MAX_VALUES: a file with exactly
// that many is read whole, one with a value more is refused.
TEST(BeamCutReader, ARowHoldsAtMostTheMostValues)
{
    for (const int n : {int(BEAMCUT_MAX_VALUES), int(BEAMCUT_MAX_VALUES) + 1}) {
        SCOPED_TRACE(n);
        KxpResultRow row;
        for (int v = 0; v < n; ++v) row.values.push_back(v % 7 + 0.5);
        row.id = 3;
        row.value = 0.75;
        row.text = "a";
        BeamCutRowSet set = {};
        const bool within = n <= BEAMCUT_MAX_VALUES;
        ASSERT_EQ(read_single(Kxp_Fixture_Single_Text(1, {row}), &set), within ? 1 : 0);
        if (within) {
            EXPECT_EQ(set.values_per_row, n);
            EXPECT_FLOAT_EQ(BeamCut_Row_Set_Row(&set, 0)->values[n - 1], float((n - 1) % 7 + 0.5));
            EXPECT_EQ(BeamCut_Row_Set_Row(&set, 0)->id, 3);
        } else {
            EXPECT_EQ(set.rows, nullptr);
            EXPECT_EQ(set.ok, 0);
        }
        BeamCut_Free_Row_Set(&set);
    }
}

TEST(BeamCutReader, DeclaredHugeCountsCostNoMemoryAhead)
{
    // Two rows in a file that claims two billion: refused, not allocated.
    std::string text = Tool_Multi_Result(ToolResultSpec());
    text.replace(text.find("RESULTS\n4\n4\n"), 12, "RESULTS\n1000000000\n1000000000\n");
    BeamCutRowSet set = {};
    EXPECT_EQ(read_multi(text, 2, &set), 0);
    text.replace(text.find("RESULTS\n1000000000\n1000000000\n"), 30, "RESULTS\n2000000000\n2000000000\n");
    EXPECT_EQ(read_multi(text, 2, &set), 0);
    expect_empty(set);
    EXPECT_EQ(read_single("V:1\n2000000000 100000\n1 2\n", &set), 0);
    EXPECT_EQ(read_single("V:1\n2000000000 3\n1 2 3 4 5 \xAE\xAF \xAE\xAF\n", &set), 0);
}

// A force that the C library read as another value ("0x10" as 0 or 16, "12abc"
// as 12, "%d"'s "7.5" as 7) refuses the file with its row named, as a force
// that is no finite value does; "08" is 8.
TEST(BeamCutReader, ANumberTheCLibraryMisreadRefusesTheFileAndNamesTheRow)
{
    const std::string good = Tool_Multi_Result(ToolResultSpec());
    const struct {
        const char* text;
        bool read;
    } cases[] = {{"0x10", false}, {"0x1.8p0", false}, {"12abc", false}, {"1e999", false}, {"08", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string multi = good;
        const size_t at = multi.find("500.25");
        ASSERT_NE(at, std::string::npos);
        multi.replace(at, 6, c.text);
        BeamCutRowSet set = {};
        EXPECT_EQ(read_multi(multi, 2, &set), c.read ? 8 : 0);
        EXPECT_EQ(set.nonfinite_row, c.read ? 0 : 6);
        if (c.read) {
            EXPECT_EQ(BeamCut_Row_Set_Row(&set, 5)->values[0], 8.0f);
        }
        BeamCut_Free_Row_Set(&set);
        BeamCut_Clear_Cuts();

        // The row's id, a whole number.
        const std::string single = std::string("V:3\n2 3\n1.5 2.5 3.5 7 0.25 \xAE\xAF \xAE\xAF\n4 5 6 ") +
                                   (c.read ? c.text : "7.5") + " 8 \xAE\xAF \xAE\xAF\n";
        EXPECT_EQ(read_single(single, &set), c.read ? 2 : 0);
        EXPECT_EQ(set.nonfinite_row, c.read ? 0 : 2);
        if (c.read) {
            EXPECT_EQ(BeamCut_Row_Set_Row(&set, 1)->id, 8);
        }
        BeamCut_Free_Row_Set(&set);
    }
}

// The row of a refused file is named with the text that stands there, as it
// stands (a caller quotes it); a good read afterwards names nothing.
TEST(BeamCutReader, ARefusedNumberIsKeptAsItStands)
{
    const std::string good = Tool_Multi_Result(ToolResultSpec());
    for (const char* bad : {"0x10", "-nan", "1e40", "12abc"}) {
        SCOPED_TRACE(bad);
        std::string multi = good;
        multi.replace(multi.find("500.25"), 6, bad);
        BeamCutRowSet set = {};
        EXPECT_EQ(read_multi(multi, 2, &set), 0);
        EXPECT_EQ(set.nonfinite_row, 6);
        EXPECT_STREQ(set.refused_text, bad);
        ASSERT_EQ(read_multi(good, 2, &set), 8);
        EXPECT_STREQ(set.refused_text, "");
        BeamCut_Free_Row_Set(&set);
        BeamCut_Clear_Cuts();
    }
}
