// The judge of shown numbers that the walks of both programs' views share:
// which numbers it finds in a shown text, and which it holds to be a view of
// a stored value by the one rule of shown numbers.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "test_support/shownnumbers.h"

namespace {

// The stored values of the cases: far ones and one result.
kovtest::StoredNumbers table()
{
    kovtest::StoredNumbers t;
    t.add_file_lines("1.7976931348623157e+308 12345678901234568 -0.001\n2.675 1.30000000000001 -0\nLK 1\nLK 14\n");
    t.add_result(0.85314);
    return t;
}

} // namespace

// Each number of a text is found with its marks, sign and form; the digits
// of a name, a code, a date or a standard's number are none.
TEST(ShownNumbers, TheScannerFindsEachNumberWithItsMarks)
{
    const struct {
        const char* text;
        std::vector<std::string> plain;
    } cases[] = {
        {"N_d = \u22121,5 kN", {"-1.5"}},
        {"\u22481,23e+16", {"1.23e+16"}},
        {"1,79\u2026e+308 und -1,7\u2026e+308", {"1.79e+308", "-1.7e+308"}},
        {"85,31 %", {"85.31"}},
        {"t_v1, EC5, M12, DIN EN 1995-1-1, 17.12.2026, NA.12.1", {}},
        {"(101)P, 2 Zeilen", {"101", "2"}},
        {"**** und inf", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> plain;
        for (const kovtest::ShownNumber& n : kovtest::Scan_Shown_Numbers(c.text)) plain.push_back(n.plain);
        EXPECT_EQ(plain, c.plain);
    }
    const std::vector<kovtest::ShownNumber> marked = kovtest::Scan_Shown_Numbers("\u22482,68 1,79\u2026e+308 5 %");
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_TRUE(marked[0].rounded);
    EXPECT_TRUE(marked[1].cut);
    EXPECT_TRUE(marked[1].exponent);
    EXPECT_TRUE(marked[2].percent);
}

// A text is held when each of its numbers is a stored value by the one rule
// (as stored, rounded with "≈", cut keeping its magnitude, at a table's
// decimals in its cell), a result rounded by the rule, or no value by a
// stated rule; anything else is a finding.
TEST(ShownNumbers, EachNumberIsHeldAgainstTheStoredValues)
{
    const kovtest::StoredNumbers t = table();
    kovtest::ShownPlace label, field, cell;
    field.field = true;
    cell.table_decimals = 2;
    const struct {
        const char* text;
        const kovtest::ShownPlace* place;
        bool held;
    } cases[] = {
        {"1,7976931348623157e+308", &field, true},
        {"1,30000000000001", &field, true},
        {"12345678901234568", &field, true},
        {"\u22121e-3", &field, true},
        {"-0,001", &field, true},
        {"0", &field, true}, // -0 shown without its sign
        {"\u22481,23e+16", &label, true},
        {"1,79\u2026e+308", &label, true},
        {"1,30", &field, false}, // rounded without a mark
        {"1,30", &cell, true},   // at the table's decimals
        {"2,68", &label, false}, // rounded without a mark
        {"\u22482,68", &label, true},
        {"\u22482,675", &label, false}, // marked but whole
        {"2.675", &label, false},       // a value with a point
        {"2.67", &label, false},        // C's rounding with a point
        {"nach 7.2", &label, true},     // a clause's number
        {"1.7976931348623157e+308 kN", &label, false},
        {"2,941635\u2026", &label, false}, // cut without its exponent
        {"85,31 %", &label, true},         // the result 0.85314 as a percentage
        {"85,3 %", &label, true},
        {"85,32 %", &label, false},
        {"LK 14: 1,35 g", &label, false}, // the name is stored, "1,35" of it is not
        {"LK 14", &field, true},
        {"(101)P", &label, true},
        {"Spalte 12", &label, true},
        {"12", &field, false},
        {"****", &field, false},
        {"inf", &field, false},
        {"r_inf", &label, true},
        {"1,8e+308", &label, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> found = t.findings(c.text, *c.place);
        EXPECT_EQ(found.empty(), c.held) << (found.empty() ? std::string() : found.front());
    }
}
