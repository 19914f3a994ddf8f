// The ranges of the annex values: the supplied annexes lie inside them, values
// outside (and non-finite ones) are refused when a file is loaded or stored,
// and the documentation's range table is the code's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/kovmem.h"
#include "base/kovmsg.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/nadrange.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "test_support/kovtestutil.h"

using nadtest::AnnexEnv;
using nadtest::CollectedMessages;
using nadtest::RecordBox;

namespace {

typedef std::function<double*(NadRecord*)> Field;

std::string check_text(const NadRecord* r)
{
    NadRangeFault f;
    return Nad_Check_Record(r, &f) ? std::string() : Nad_Range_Message(f);
}

// Writes r as user annex n without the store's check (a file edited by hand).
void write_by_hand(const AnnexEnv& env, int n, const NadRecord* r)
{
    std::filesystem::create_directories(env.nads());
    FILE* f = std::fopen(env.user_file(n).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    Nad_Write_File(f, r);
    std::fclose(f);
}

// The user annex "Handarbeit" of the blocks' defaults, written by hand as file 1; its bytes.
std::string write_handarbeit(const AnnexEnv& env)
{
    RecordBox u;
    nadtest::Default_Blocks(u.get());
    std::snprintf(u->name, sizeof u->name, "%s", "Handarbeit");
    u->flag_index = 5;
    u->na_de = 1;
    write_by_hand(env, 1, u.get());
    return kovtest::read_file(env.user_file(1));
}

} // namespace

TEST(AnnexRanges, SuppliedAndRecommendedAnnexesLieInsideEveryRange)
{
    AnnexEnv env;
    for (const char* name : {"Deutschland", "Standard"}) {
        RecordBox r;
        nadtest::Default_Blocks(r.get());
        ASSERT_EQ(Nad_Load_Supplied(name, r.get()), 1) << name << ": " << Nad_Load_Fault();
        EXPECT_EQ(check_text(r.get()), "") << name;
    }
    RecordBox d;
    nadtest::Default_Blocks(d.get());
    EXPECT_EQ(check_text(d.get()), "");
}

TEST(AnnexRanges, EdgesOfEachKind)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        Field field;
        double value;
        bool holds;
    } const cases[] = {
        {"gamma_M glulam 1.0", [](NadRecord* r) { return &r->ec5.gamma_m_glulam; }, 1.0, true},
        {"gamma_M glulam 0.99", [](NadRecord* r) { return &r->ec5.gamma_m_glulam; }, 0.99, false},
        {"gamma_M glulam -5", [](NadRecord* r) { return &r->ec5.gamma_m_glulam; }, -5.0, false},
        {"gamma_M glulam inf", [](NadRecord* r) { return &r->ec5.gamma_m_glulam; }, inf, false},
        {"gamma_M glulam nan", [](NadRecord* r) { return &r->ec5.gamma_m_glulam; }, nan, false},
        {"gamma_M0 steel 1.0", [](NadRecord* r) { return &r->ec3.ec31.gamma_m0; }, 1.0, true},
        {"gamma_M masonry 0.9", [](NadRecord* r) { return &r->ec6.gamma_m_persistent; }, 0.9, false},
        {"gamma_c 1.5", [](NadRecord* r) { return &r->ec2.gamma_c[0]; }, 1.5, true},
        {"psi_0 1.0", [](NadRecord* r) { return &r->ec0.building_psi[0][0]; }, 1.0, true},
        {"psi_0 0", [](NadRecord* r) { return &r->ec0.building_psi[0][0]; }, 0.0, true},
        {"psi_0 1.5", [](NadRecord* r) { return &r->ec0.building_psi[0][0]; }, 1.5, false},
        {"psi_2 -0.1", [](NadRecord* r) { return &r->ec0.building_psi[3][2]; }, -0.1, false},
        {"psi road bridge 1.01", [](NadRecord* r) { return &r->ec0.road_bridge_psi[13][2]; }, 1.01, false},
        {"gamma_G,sup 0", [](NadRecord* r) { return &r->ec0.building_gamma[0][0][0]; }, 0.0, false},
        {"gamma_G,inf 0", [](NadRecord* r) { return &r->ec0.building_gamma[0][0][1]; }, 0.0, true},
        {"gamma_Q,sup -1.5", [](NadRecord* r) { return &r->ec0.building_gamma[0][1][0]; }, -1.5, false},
        {"k_mod 1.1", [](NadRecord* r) { return &r->ec5.k_mod[4][0]; }, 1.1, true},
        {"k_mod 1.11", [](NadRecord* r) { return &r->ec5.k_mod[4][0]; }, 1.11, false},
        {"k_mod 0", [](NadRecord* r) { return &r->ec5.k_mod[0][2]; }, 0.0, false},
        {"k_def 0", [](NadRecord* r) { return &r->ec5.k_def[0]; }, 0.0, true},
        {"k_def -0.1", [](NadRecord* r) { return &r->ec5.k_def[0]; }, -0.1, false},
        {"l/x 0", [](NadRecord* r) { return &r->ec5.deflection_limits[0][0]; }, 0.0, false},
        {"l/x 300", [](NadRecord* r) { return &r->ec5.deflection_limits[0][0]; }, 300.0, true},
        {"k_cr 1.0", [](NadRecord* r) { return &r->ec5.k_cr_solid; }, 1.0, true},
        {"k_cr 0", [](NadRecord* r) { return &r->ec5.k_cr_solid; }, 0.0, false},
        {"alpha_cc 1.01", [](NadRecord* r) { return &r->ec2.alpha_cc; }, 1.01, false},
        {"cover -0.5 cm", [](NadRecord* r) { return &r->ec2.c_min_dur[3]; }, -0.5, false},
        {"eta 1.2", [](NadRecord* r) { return &r->ec3.ec38.eta; }, 1.2, true},
        {"eta 0.9", [](NadRecord* r) { return &r->ec3.ec38.eta; }, 0.9, false},
        {"gamma_Ma aluminium -inf", [](NadRecord* r) { return &r->ec9.gamma_ma; }, -inf, false},
    };
    for (const Case& c : cases) {
        RecordBox r;
        nadtest::Default_Blocks(r.get());
        double* v = c.field(r.get());
        const NadRangeKind* kind = Nad_Range_Of(r.get(), v, nullptr);
        ASSERT_NE(kind, nullptr) << c.what;
        EXPECT_EQ(Nad_Range_Holds(kind, c.value), c.holds ? 1 : 0) << c.what;
        *v = c.value;
        EXPECT_EQ(Nad_Check_Record(r.get(), nullptr), c.holds ? 1 : 0) << c.what;
    }
}

TEST(AnnexRanges, MessageNamesFieldValueAndRange)
{
    RecordBox r;
    nadtest::Default_Blocks(r.get());
    r->ec5.gamma_m_glulam = -5;
    NadRangeFault f;
    ASSERT_EQ(Nad_Check_Record(r.get(), &f), 0);
    EXPECT_EQ(Nad_Range_Message(f),
              "Der Wert -5 ist für \"EC 5: gamma_M Brettschichtholz\" nicht zulässig; zulässig ist von 1 bis 5.");
    nadtest::Default_Blocks(r.get());
    r->ec5.k_mod[1][2] = 1.25;
    ASSERT_EQ(Nad_Check_Record(r.get(), &f), 0);
    EXPECT_EQ(Nad_Range_Message(f), "Der Wert 1,25 ist für \"EC 5: k_mod, Zeile 2, Spalte 3\" nicht zulässig; "
                                    "zulässig ist über 0 bis 1,1.");
    nadtest::Default_Blocks(r.get());
    r->ec0.building_psi[0][1] = std::numeric_limits<double>::infinity();
    ASSERT_EQ(Nad_Check_Record(r.get(), &f), 0);
    EXPECT_EQ(Nad_Range_Message(f), "Der Wert unendlich ist für \"EC 0: psi, Hochbau, Zeile 1, Spalte 2\" nicht "
                                    "zulässig; zulässig ist von 0 bis 1.");
}

// A user annex edited by hand: the program refuses it, says which file and
// which value, and the position goes on with the supplied German annex.
TEST(AnnexRanges, UserFileWithAValueOutsideIsRefusedAndGermanyHolds)
{
    const double values[] = {-5.0, std::numeric_limits<double>::infinity(), 0.5};
    for (double bad : values) {
        AnnexEnv env;
        CollectedMessages messages;
        RecordBox r;
        nadtest::Default_Blocks(r.get());
        std::snprintf(r->name, sizeof r->name, "%s", "Handarbeit");
        r->flag_index = 5;
        r->ec5.gamma_m_glulam = bad;
        write_by_hand(env, 1, r.get());

        RecordBox loaded;
        nadtest::Default_Blocks(loaded.get());
        EXPECT_EQ(nadtest::Load_User_Number(1, loaded.get()), 0) << bad;
        // Infinity stands in the file as "inf", which is no number of it: quoted.
        const std::string what = std::isinf(bad) ? "\xE2\x80\x9Einf\xE2\x80\x9C" : "gamma_M Brettschichtholz";
        const std::string fault = Nad_Load_Fault();
        EXPECT_NE(fault.find("1.NAD"), std::string::npos) << fault;
        EXPECT_NE(fault.find(what), std::string::npos) << fault;

        Nad_Build_List();
        Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
        NadActiveName = Mem_Strdup("Handarbeit");
        EXPECT_EQ(Nad_Activate(), 1);
        EXPECT_STREQ(NadActiveName, "Deutschland");
        EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_glulam, 1.3);
        EXPECT_EQ(Nad_Get_Na_De(), 1);
        const std::string text = messages.text();
        EXPECT_NE(text.find("1.NAD"), std::string::npos) << text;
        EXPECT_NE(text.find(std::isinf(bad) ? "inf" : "Brettschichtholz"), std::string::npos) << text;
        EXPECT_NE(text.find("Deutschland"), std::string::npos) << text;
    }
}

// A user annex cut off (a full disk, a broken copy) or with a text where a
// number of its timber section belongs: read silently, the values it lost
// would be the recommended ones under the annex's name (k_cr 0.67 in place of
// the German 2.0/f_v,k). It is refused, naming the file and where it breaks,
// and the position goes on with the supplied German annex. A file whole up to
// the end of its timber section loads (later sections may be missing).
TEST(AnnexRanges, AUserFileCutOrDamagedInItsTimberSectionIsRefused)
{
    AnnexEnv env;
    const std::string whole = write_handarbeit(env);
    const size_t ec5 = whole.find("\n#EC5\n"), ec6 = whole.find("\n#EC6\n");
    ASSERT_NE(ec5, std::string::npos);
    ASSERT_NE(ec6, std::string::npos);
    // The twentieth value of the section, and the line it stands on.
    size_t at = ec5 + 6;
    for (int k = 0; k < 20; ++k) {
        at = whole.find_first_not_of(" \n", whole.find_first_of(" \n", at));
    }
    const size_t end = whole.find_first_of(" \n", at);
    std::string letters = whole;
    letters.replace(at, end - at, "abc");
    const std::string line = std::to_string(1 + std::count(whole.begin(), whole.begin() + long(at), '\n'));

    const std::string file = "Die Datei " + env.user_file(1) + " ist nicht verwendbar: ";
    const struct {
        const char* what;
        std::string bytes;
        std::string fault; // empty: loads
    } cases[] = {
        {"cut in the head", whole.substr(0, 40), file + "der Abschnitt #EC5 fehlt"},
        {"cut before the timber section", whole.substr(0, ec5), file + "der Abschnitt #EC5 fehlt"},
        {"cut inside the timber section", whole.substr(0, (ec5 + ec6) / 2),
         file + "der Abschnitt #EC5 endet vor seinem letzten Wert"},
        {"letters for a number", letters,
         file + "Zeile " + line +
             ": \xE2\x80\x9E"
             "abc\xE2\x80\x9C im Abschnitt #EC5 ist keine Zahl"},
        {"cut after the timber section", whole.substr(0, ec6), ""},
        {"whole", whole, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(kovtest::write_file(env.user_file(1), c.bytes));
        CollectedMessages messages;
        RecordBox loaded;
        nadtest::Default_Blocks(loaded.get());
        EXPECT_EQ(nadtest::Load_User_Number(1, loaded.get()), c.fault.empty() ? 1 : 0);
        EXPECT_EQ(std::string(Nad_Load_Fault()), c.fault);

        Nad_Build_List();
        Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
        NadActiveName = Mem_Strdup("Handarbeit");
        EXPECT_EQ(Nad_Activate(), 1);
        EXPECT_STREQ(NadActiveName, c.fault.empty() ? "Handarbeit" : "Deutschland");
        if (!c.fault.empty()) {
            EXPECT_EQ(Nad_Get_Ec5()->k_cr_mode, 2); // the German annex's k_cr
            EXPECT_NE(messages.text().find("1.NAD"), std::string::npos) << messages.text();
        }
        // the file is only read
        EXPECT_EQ(kovtest::read_file(env.user_file(1)), c.bytes);
    }
}

// A number the C library would read in another notation is no number of an
// annex file: "0x1.8p0" was taken as γ_M = 1.5 without a word, "0x10" was
// refused as "Der Wert 16". Each is refused naming the file, the line and the
// text as it stands there, in the timber section as in any other, and the
// position goes on with the supplied German annex.
TEST(AnnexRanges, AHexadecimalNumberInAnAnnexFileIsRefusedQuotingIt)
{
    AnnexEnv env;
    RecordBox u;
    nadtest::Default_Blocks(u.get());
    std::snprintf(u->name, sizeof u->name, "%s", "Handarbeit");
    u->flag_index = 5;
    u->na_de = 1;
    // Marks: the values to replace.
    u->ec5.gamma_m_solid = 1.2345;
    u->ec3.ec31.gamma_m0 = 1.0123;
    write_by_hand(env, 1, u.get());
    const std::string whole = kovtest::read_file(env.user_file(1));
    const std::string file = "Die Datei " + env.user_file(1) + " ist nicht verwendbar: ";
    const struct {
        const char* mark;
        const char* text;
        const char* section;
    } cases[] = {
        {"1.2345", "0x1.8p0", "#EC5"}, {"1.2345", "0x10", "#EC5"},  {"1.2345", "inf", "#EC5"},
        {"1.2345", "1.3abc", "#EC5"},  {"1.0123", "0x1p0", "#EC3"}, {"1.0123", "1,5", "#EC3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The last copy: the one the reader keeps (an older layout's copy
        // stands before it).
        const size_t at = whole.rfind(c.mark);
        ASSERT_NE(at, std::string::npos);
        std::string bytes = whole;
        bytes.replace(at, whole.find_first_of(" \r\n", at) - at, c.text);
        const std::string line = std::to_string(1 + std::count(whole.begin(), whole.begin() + long(at), '\n'));
        ASSERT_TRUE(kovtest::write_file(env.user_file(1), bytes));
        CollectedMessages messages;
        RecordBox loaded;
        nadtest::Default_Blocks(loaded.get());
        EXPECT_EQ(nadtest::Load_User_Number(1, loaded.get()), 0);
        EXPECT_EQ(std::string(Nad_Load_Fault()), file + "Zeile " + line + ": \xE2\x80\x9E" + c.text +
                                                     "\xE2\x80\x9C im Abschnitt " + c.section + " ist keine Zahl");
        Nad_Build_List();
        Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
        NadActiveName = Mem_Strdup("Handarbeit");
        EXPECT_EQ(Nad_Activate(), 1);
        EXPECT_STREQ(NadActiveName, "Deutschland");
        EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, 1.3);
        EXPECT_NE(messages.text().find(c.text), std::string::npos) << messages.text();
    }
    // The file with its marks loads.
    ASSERT_TRUE(kovtest::write_file(env.user_file(1), whole));
    RecordBox loaded;
    nadtest::Default_Blocks(loaded.get());
    EXPECT_EQ(nadtest::Load_User_Number(1, loaded.get()), 1) << Nad_Load_Fault();
    EXPECT_DOUBLE_EQ(loaded->ec5.gamma_m_solid, 1.2345);
}

TEST(AnnexRanges, StoreWritesNoFileWithAValueOutside)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    RecordBox r;
    nadtest::Default_Blocks(r.get());
    std::snprintf(r->name, sizeof r->name, "%s", "Eins");
    r->ec0.building_psi[2][0] = 1.5;
    EXPECT_EQ(Nad_Store_User_Nad(1, r.get()), 0);
    EXPECT_FALSE(std::filesystem::exists(env.user_file(1)));
    r->ec0.building_psi[2][0] = 0.7;
    EXPECT_EQ(Nad_Store_User_Nad(1, r.get()), 1);
    const std::string before = kovtest::read_file(env.user_file(1));
    r->ec5.k_mod[0][0] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Nad_Store_User_Nad(1, r.get()), 0);
    EXPECT_EQ(kovtest::read_file(env.user_file(1)), before);
}

// The range table of docs/engineering.md ("National annex parameters") is the
// code's: every kind once, with the same bounds and the same open ends.
TEST(AnnexRanges, DocumentationTableIsTheCodes)
{
    std::ifstream in(std::string(KOV_SOURCE_DIR) + "/docs/engineering.md");
    ASSERT_TRUE(in.good());
    std::string line;
    bool inside = false;
    std::map<std::string, std::string> documented;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inside = line.find("National annex parameters") != std::string::npos;
        if (!inside || line.rfind("| `", 0) != 0) continue;
        // | `id` | range | ...
        const size_t a = 3, b = line.find('`', a);
        const size_t c = line.find('|', b);
        const size_t d = line.find('|', c + 1);
        ASSERT_NE(d, std::string::npos) << line;
        std::string range = line.substr(c + 1, d - c - 1);
        range.erase(0, range.find_first_not_of(' '));
        range.erase(range.find_last_not_of(' ') + 1);
        EXPECT_TRUE(documented.emplace(line.substr(a, b - a), range).second) << "twice: " << line;
    }
    int n = 0;
    const NadRangeKind* kinds = Nad_Range_Kinds(&n);
    ASSERT_GT(n, 0);
    EXPECT_EQ(documented.size(), size_t(n));
    for (int i = 0; i < n; ++i) {
        const NadRangeKind& k = kinds[i];
        auto num = [](double v) {
            std::ostringstream s;
            s << v;
            return s.str();
        };
        const std::string want =
            std::string(k.lo_open ? "(" : "[") + num(k.lo) + ", " + num(k.hi) + (k.hi_open ? ")" : "]");
        ASSERT_TRUE(documented.count(k.id)) << "not documented: " << k.id;
        EXPECT_EQ(documented[k.id], want) << k.id;
    }
}

namespace {

// The words of a line of an annex file.
std::vector<std::string> words_of(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Whether every word of the line is a number as the writers write it.
bool all_numbers(const std::vector<std::string>& words)
{
    for (const std::string& w : words)
        if (w.empty() || w.find_first_not_of("0123456789.-e+") != std::string::npos) return false;
    return !words.empty();
}

} // namespace

// A user annex edited by hand: a word that starts with a letter ("z0.00",
// "x1"), a value too many or a value too few on one line of any section. The
// reading once stopped the section at the word without a word of its own, or
// took the next line's values one place on and blamed a later line. Each is
// refused naming the line where it stands and what stands there; the position
// goes on with the supplied German annex. The line taken in each section is
// its first line of two or more values (in #EC0 the first line of all, before
// the section's layout number, which a shift would read from another place).
TEST(AnnexRanges, AWordOrAValueTooManyOrTooFewIsNamedOnItsOwnLine)
{
    AnnexEnv env;
    const std::string whole = write_handarbeit(env);
    std::vector<std::string> lines;
    {
        std::istringstream in(whole);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    const std::string file = "Die Datei " + env.user_file(1) + " ist nicht verwendbar: ";
    const std::string q0 = "\xE2\x80\x9E", q1 = "\xE2\x80\x9C"; // „ “
    for (const char* section : {"#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"}) {
        size_t n = std::find(lines.begin(), lines.end(), section) - lines.begin();
        ASSERT_LT(n, lines.size()) << section;
        while (n < lines.size() && !(words_of(lines[n]).size() >= 2 && all_numbers(words_of(lines[n])))) ++n;
        ASSERT_LT(n, lines.size()) << section;
        const std::string line = lines[n];
        const std::vector<std::string> w = words_of(line);
        const std::string at = "Zeile " + std::to_string(n + 1);
        const std::string in = " im Abschnitt " + std::string(section);
        const std::string first_replaced = "z0.00" + line.substr(line.find(w[0]) + w[0].size());
        const std::string shorter = line.substr(0, line.rfind(w.back()));
        const std::string counts = std::to_string(w.size());
        const struct {
            const char* what;
            std::string line;
            std::string fault;
        } cases[] = {
            {"a letter-led word for a value", " " + first_replaced,
             file + at + ": " + q0 + "z0.00" + q1 + in + " ist keine Zahl"},
            {"a letter-led word after the values", line + " x1",
             file + at + in + " hat " + std::to_string(w.size() + 1) + " Werte statt " + counts + ": " + q0 + line +
                 " x1" + q1},
            {"a value too many", line + " 0.50",
             file + at + in + " hat " + std::to_string(w.size() + 1) + " Werte statt " + counts + ": " + q0 + line +
                 " 0.50" + q1},
            {"a value too few", shorter,
             file + at + in + " hat " +
                 (w.size() == 2 ? std::string("1 Wert") : std::to_string(w.size() - 1) + " Werte") + " statt " +
                 counts + ": " + q0 + shorter + q1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(section) + ", " + c.what + ": " + c.line);
            std::string bytes;
            for (size_t i = 0; i < lines.size(); ++i) bytes += (i == n ? c.line : lines[i]) + "\n";
            ASSERT_TRUE(kovtest::write_file(env.user_file(1), bytes));
            CollectedMessages messages;
            RecordBox loaded;
            nadtest::Default_Blocks(loaded.get());
            EXPECT_EQ(nadtest::Load_User_Number(1, loaded.get()), 0);
            EXPECT_EQ(std::string(Nad_Load_Fault()), c.fault);
            Nad_Build_List();
            Mem_Free_Null(reinterpret_cast<void**>(&NadActiveName));
            NadActiveName = Mem_Strdup("Handarbeit");
            EXPECT_EQ(Nad_Activate(), 1);
            EXPECT_STREQ(NadActiveName, "Deutschland");
            EXPECT_NE(messages.text().find(at), std::string::npos) << messages.text();
        }
    }
    // The file as written loads; so do the supplied annexes.
    ASSERT_TRUE(kovtest::write_file(env.user_file(1), whole));
    RecordBox loaded;
    nadtest::Default_Blocks(loaded.get());
    EXPECT_EQ(nadtest::Load_User_Number(1, loaded.get()), 1) << Nad_Load_Fault();
    for (const char* name : {"Deutschland", "Standard"}) {
        EXPECT_EQ(Nad_Load_Supplied(name, loaded.get()), 1) << Nad_Load_Fault();
    }
}

// A head that is no annex file's head, or whose numbers are no numbers, is
// named with what stands there, never only "kann nicht gelesen werden".
TEST(AnnexRanges, ADamagedHeadIsNamedWithWhatStandsThere)
{
    AnnexEnv env;
    const std::string whole = write_handarbeit(env);
    const std::string head = " 5 \xAE"
                             "Handarbeit\xAF 1";
    ASSERT_NE(whole.find(head), std::string::npos);
    const std::string file = "Die Datei " + env.user_file(1) + " ist nicht verwendbar: ";
    auto with_head = [&](const std::string& h) {
        std::string b = whole;
        return b.replace(b.find(head), head.size(), h);
    };
    const struct {
        const char* what;
        std::string bytes;
        std::string fault;
    } cases[] = {
        {"another first line", "NAD/Versoin 1" + whole.substr(13),
         file + "in Zeile 1 steht \xE2\x80\x9ENAD/Versoin 1\xE2\x80\x9C, wo der Kopf \xE2\x80\x9ENAD/Version "
                "1\xE2\x80\x9C eines Anwendungsdokuments stehen muss"},
        {"an empty first line", "\n" + whole,
         file + "Zeile 1 ist leer, wo der Kopf \xE2\x80\x9ENAD/Version 1\xE2\x80\x9C eines Anwendungsdokuments "
                "stehen muss"},
        {"a letter for the flag",
         with_head(" f5 \xAE"
                   "Handarbeit\xAF 1"),
         file + "Zeile 3: \xE2\x80\x9E" + "f5\xE2\x80\x9C im Kopf ist keine Zahl"},
        {"a letter for na_de",
         with_head(" 5 \xAE"
                   "Handarbeit\xAF j"),
         file + "Zeile 3: \xE2\x80\x9Ej\xE2\x80\x9C im Kopf ist keine Zahl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(kovtest::write_file(env.user_file(1), c.bytes));
        RecordBox loaded;
        nadtest::Default_Blocks(loaded.get());
        EXPECT_EQ(nadtest::Load_User_Number(1, loaded.get()), 0);
        EXPECT_EQ(std::string(Nad_Load_Fault()), c.fault);
    }
}

namespace {

// The lines of an annex file, without their line ends.
std::vector<std::string> lines_of(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\n";
    return bytes;
}

// The index of a section's last line that holds anything.
size_t last_of_section(const std::vector<std::string>& lines, const char* section)
{
    size_t n = std::find(lines.begin(), lines.end(), section) - lines.begin(), last = n;
    for (++n; n < lines.size() && (lines[n].empty() || lines[n][0] != '#'); ++n)
        if (!words_of(lines[n]).empty()) last = n;
    return last;
}

// Nad_Load of user annex 1 holding bytes: its fault ("" when it loads).
std::string load_fault(const AnnexEnv& env, const std::string& bytes)
{
    EXPECT_TRUE(kovtest::write_file(env.user_file(1), bytes));
    RecordBox loaded;
    nadtest::Default_Blocks(loaded.get());
    const int done = nadtest::Load_User_Number(1, loaded.get());
    const std::string fault = Nad_Load_Fault();
    EXPECT_EQ(done, fault.empty() ? 1 : 0) << fault;
    return fault;
}

} // namespace

// A section whose last line is missing, or that a line of a lone "#" ends
// before it, says so with the line it ends with, in every section alike:
// the timber section once named the next section's head as a number it
// could not read ("Zeile 231: „#EC6“ im Abschnitt #EC5 ist keine Zahl"). A
// lone "#" after a section's last value ends it as any line that begins
// with "#": the file loads.
TEST(AnnexRanges, ASectionThatEndsBeforeItsLastValueSaysWithWhichLine)
{
    AnnexEnv env;
    const std::vector<std::string> whole = lines_of(write_handarbeit(env));
    const std::string file = "Die Datei " + env.user_file(1) + " ist nicht verwendbar: ";
    for (const char* section : {"#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"}) {
        SCOPED_TRACE(section);
        const size_t last = last_of_section(whole, section);
        ASSERT_LT(last, whole.size());
        size_t before = last - 1;
        while (words_of(whole[before]).empty()) --before;
        ASSERT_GT(whole[before].find_first_not_of(' '), 0u) << "a body line, not the head";
        const std::string ends = file + "der Abschnitt " + section + " endet mit Zeile " + std::to_string(before + 1) +
                                 " vor seinem letzten Wert";

        std::vector<std::string> lines = whole;
        lines.erase(lines.begin() + long(last));
        EXPECT_EQ(load_fault(env, joined(lines)), ends) << "without its last line";

        // Blanks hold nothing of the section: a line of them between the
        // section cut short and the next head is not the line it ends with.
        for (const char* blanks : {"      ", " \t "}) {
            lines = whole;
            lines[last] = blanks;
            EXPECT_EQ(load_fault(env, joined(lines)), ends) << "a line of blanks for its last line";
        }

        lines = whole;
        lines.insert(lines.begin() + long(last), "#");
        EXPECT_EQ(load_fault(env, joined(lines)), ends) << "a lone # before its last line";

        lines = whole;
        lines.insert(lines.begin() + long(last) + 1, "#");
        EXPECT_EQ(load_fault(env, joined(lines)), "") << "a lone # after its last line";
    }
}

// A word that begins with "#" within a section's line is no section head
// but a value that is no number, named with its line, whether it stands
// first on its line (after the line's blank) or later: only a "#" at a
// line's start begins a section.
TEST(AnnexRanges, AHashWithinALineIsNoSectionHead)
{
    AnnexEnv env;
    const std::vector<std::string> whole = lines_of(write_handarbeit(env));
    const std::string file = "Die Datei " + env.user_file(1) + " ist nicht verwendbar: ";
    for (const char* section : {"#EC0", "#EC2", "#EC3", "#EC5", "#EC6", "#EC9"}) {
        size_t n = std::find(whole.begin(), whole.end(), section) - whole.begin();
        while (n < whole.size() && !(words_of(whole[n]).size() >= 2 && all_numbers(words_of(whole[n])))) ++n;
        ASSERT_LT(n, whole.size()) << section;
        const std::vector<std::string> w = words_of(whole[n]);
        for (const size_t k : {size_t(0), size_t(1)}) {
            SCOPED_TRACE(std::string(section) + ", word " + std::to_string(k + 1));
            std::vector<std::string> lines = whole;
            const size_t at = k == 0 ? lines[n].find(w[0]) : lines[n].find(w[1], lines[n].find(w[0]) + w[0].size());
            lines[n].insert(at, "#");
            EXPECT_EQ(load_fault(env, joined(lines)), file + "Zeile " + std::to_string(n + 1) + ": \xE2\x80\x9E#" +
                                                          w[k] + "\xE2\x80\x9C im Abschnitt " + section +
                                                          " ist keine Zahl");
        }
    }
}

// A section of an older layout (the aluminium section of layout 1
// with three partial factors, of layout 2 with eight, without c_6,15; the
// steel section's second part of layout 3) holds
// fewer values, in lines that today's layout breaks otherwise: it is read,
// its values taken and the rest left as the section's defaults, and the
// file loads.
TEST(AnnexRanges, AnOlderLayoutOfASectionLoads)
{
    AnnexEnv env;
    const std::string whole = write_handarbeit(env);
    const size_t ec9 = whole.find("\n#EC9\n");
    ASSERT_NE(ec9, std::string::npos);
    const struct {
        const char* body;
        int version;
        double gamma_m1, gamma_mp, gamma_ma, c_6_15;
    } cases[] = {
        {" 1\n 1\n 1.30 1.20 1.15\n", 1, 1.30, 1.15, 3.0, 1.2},
        {" 2\n 1\n 1.30 1.20 1.15 1.25 1.10 1.25 2.50 1.00\n", 2, 1.30, 1.15, 2.50, 1.2},
        {" 3\n 1\n 1.30 1.20 1.15 1.25 1.10 1.25 2.50 1.00\n 1.40\n", 3, 1.30, 1.15, 2.50, 1.40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        ASSERT_TRUE(kovtest::write_file(env.user_file(1), whole.substr(0, ec9 + 6) + c.body));
        RecordBox loaded;
        nadtest::Default_Blocks(loaded.get());
        EXPECT_EQ(nadtest::Load_User_Number(1, loaded.get()), 1) << Nad_Load_Fault();
        EXPECT_EQ(std::string(Nad_Load_Fault()), "");
        EXPECT_EQ(loaded->ec9.version, c.version);
        EXPECT_EQ(loaded->ec9.gamma_m1, c.gamma_m1);
        EXPECT_EQ(loaded->ec9.gamma_mp, c.gamma_mp);
        EXPECT_EQ(loaded->ec9.gamma_ma, c.gamma_ma);
        EXPECT_EQ(loaded->ec9.c_6_15, c.c_6_15);
    }
    // The steel section's second part in layout 3, without gamma_M,ser.
    const size_t ec38 = whole.find(" EC3-8 Parameter\n"), ec5 = whole.find("\n\n\n#EC5\n");
    ASSERT_LT(ec38, ec5);
    std::string older = whole;
    older.replace(ec38, ec5 - ec38,
                  " EC3-8 Parameter\n 3 1.40 1.00 1.00 1.00 1.10 1.10\n 3 1.200000\n"
                  " 1.000000 1.150000 1.150000 1.350000");
    ASSERT_TRUE(kovtest::write_file(env.user_file(1), older));
    RecordBox loaded;
    nadtest::Default_Blocks(loaded.get());
    EXPECT_EQ(nadtest::Load_User_Number(1, loaded.get()), 1) << Nad_Load_Fault();
    EXPECT_EQ(loaded->ec3.ec38.version, 3);
    EXPECT_EQ(loaded->ec3.ec38.gamma_m3, 1.40);
    EXPECT_EQ(loaded->ec3.ec38.gamma_mf_safe_life_high, 1.35);
}
