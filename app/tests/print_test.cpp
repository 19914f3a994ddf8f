// The output list of a position: whole lists against golden files (read and
// checked by hand when they were made), the texts and values worked out by
// hand, the verdict thresholds, and the failure and repeat behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <locale.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "app/nelu52annex.h"
#include "app/nelu52range.h"
#include "app/tests/print_fixture.h"
#include "nad/nadactive.h"
#include "nad/nadlist.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovlocale.h"
#include "platform/kovoli.h"
#include "test_support/annex/scopedannex.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"

using printtest::Count;

namespace {

// Mark-up of the list, spelled out independently of the program's macros.
const std::string B = "\xCE"
                      "b";
const std::string R = "\xCE"
                      "r";
const std::string SUB = "\xCE\\";
// Where a heading numbered "N.N." breaks: its mark-up closed, and the next
// line under the heading's text, again a heading's.
const std::string HEADING_BREAK = "\xCE"
                                  "r\n \xCEH\xCE@     ";
const std::string SUP = "\xCE/";
const std::string GREEN_OK = std::string("\xCE{C 1 0 160 0}") +
                             "\xCE"
                             "Hok." +
                             "\xCE{C 768}";
const std::string RED_FAIL = std::string("\xCE{C 1 230 0 0}") +
                             "\xCE"
                             "Hnicht ok. !!" +
                             "\xCE{C 768}";

std::string T(const char* utf8) { return cp850(utf8); }

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The annex list's state of an earlier test (an annex file it could
        // not read) would otherwise reach this list's headings and notes.
        Nad_Reset_Annex_State();
        apptest::Use_German_Ec5();
        printtest::Reset_Writers();
        env_.unset("EXEC");
        env_.unset("KOV_OLI_VIEWER");
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        nelu52_titel = QString::fromUtf8("Position 12: Strebenanschluß an Fußpfette");
        printtest::Example_Position(d, 0);
    }
    void TearDown() override { Kov_Set_Ui_Mode(-1); }

    kovtest::ScopedEnv env_;

    std::string List() const { return kovtest::read_file(dir.file("VERSATZ_01.oli")); }
    std::string Plot() const { return kovtest::read_file(dir.file("VERSATZ01.SPF")); }
    // What one page writes.
    std::string Page(int (*page)(NELU52_DATA&, FILE*))
    {
        return kovtest::written_by([&](FILE* f) { page(d, f); });
    }

    // Stores annex as the user's annex "Eigener Anhang" and makes it the active one.
    void use_user_annex(const NadRecord& annex)
    {
        std::filesystem::create_directories(dir.file("../dram/NADS"));
        ASSERT_EQ(Nad_Store_User_Nad(1, &annex), 1);
        Nad_Reset_Annex_State();
        Nad_Build_List();
        Nad_Store_Choice("Eigener Anhang", nullptr);
        ASSERT_EQ(Nelu52_Annex_Values(), NELU52_ANNEX_USER);
    }

    NELU52_DATA d;
    apptest::Workdir dir;
};

// ---- whole lists ------------------------------------------------------------------------------------

struct GoldenCase {
    int typ;
    int ausfuehrlich;
};

class PrintGoldenTest : public PrintTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(PrintGoldenTest, ListAndPlotOfTheExamplePosition)
{
    const GoldenCase c = GetParam();
    d.typ = c.typ;
    d.ausfuehrlich = c.ausfuehrlich;
    Print_OliView(d);
    char name[64];
    std::snprintf(name, sizeof name, "print_typ%d%s.oli.golden", c.typ, c.ausfuehrlich ? "_ausf" : "");
    printtest::Expect_Golden(List(), name);
    if (!c.ausfuehrlich) {
        std::snprintf(name, sizeof name, "print_typ%d.spf.golden", c.typ);
        printtest::Expect_Golden(Plot(), name);
    }
    EXPECT_NE(std::string(Kov_Script_Log_Text()).find("Quick_OLI_View VERSATZ VERSATZ_01.oli"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(JointTypes, PrintGoldenTest,
                         ::testing::Values(GoldenCase{0, 0}, GoldenCase{0, 1}, GoldenCase{1, 0}, GoldenCase{1, 1},
                                           GoldenCase{2, 0}, GoldenCase{2, 1}, GoldenCase{3, 0}, GoldenCase{3, 1}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return "Typ" + std::to_string(info.param.typ) +
                                    (info.param.ausfuehrlich ? "Ausfuehrlich" : "Kurz");
                         });

// A combination with tension in the strut: flagged under the step-joint table.
TEST_F(PrintTest, TensionInTheStrutGolden)
{
    LoadCase w;
    w.name = QString::fromUtf8("LK 3: Windsog über Traufe"); // longer than 15 characters: printed in full
    w.nd_strebe = -15.0;
    w.nd_schwelle = -4.0;
    w.vd_schwelle = -2.0;
    w.md_schwelle = -1.0;
    w.kmod = 1.1;
    w.kled = 4;
    d.lasten.append(w);
    Print_OliPrint(d);
    const std::string list = List();
    printtest::Expect_Golden(list, "print_zug.oli.golden");
    EXPECT_EQ(Count(list, T("Fehlerhafte Lasten (Zugkräfte) !!!")), 1);
    // A step joint carries no tension: the joint is not verified, on its page
    // and in the summary, and the row shows the infinity sign of the list.
    const std::string RED_NOT_MET = std::string("\xCE{C 1 230 0 0}") + T("Nachweis nicht erfüllt !!") + "\xCE{C 768}";
    EXPECT_EQ(Count(list, "u" + SUB + "max" + R + " = \xEC > 1 \x88 " + RED_NOT_MET), 1);
    EXPECT_EQ(Count(list, B + "Gesamtausnutzung aller Nachweise u" + SUB + "max,Ges" + R + B + " = \xEC > 1 \x88 " +
                              RED_NOT_MET),
              1);
    EXPECT_EQ(Count(list, "inf"), 0);
    EXPECT_NE(list.find(T("LK 3: Windsog über Traufe")), std::string::npos);
    // The strut in tension is checked for tension and bending: the page names
    // the formula, and no utilisation of the page is negative.
    EXPECT_EQ(Count(list, "Zugkraft in der Strebe (F" + SUB + "c,d" + R + " < 0): kein Knicken, u" + SUB + "\xCC" + R +
                              " nach DIN EN 1995-1-1, Gl. (6.17)"),
              1);
    EXPECT_EQ(Count(list, "u" + SUB + "\xCC" + R + " = \xCC" + SUB + "t,0,d" + R + "/f" + SUB + "t,0,d" + R +
                              " + |\xCC" + SUB + "m,d" + R + "|/f" + SUB + "m,d" + R),
              1);
    EXPECT_NE(std::string(Kov_Script_Log_Text()).find("Quick_OLI_Print VERSATZ VERSATZ_01.oli"), std::string::npos);
}

// The bundled example position as the program opens it: its input, title and
// annex-name files read from the example folder (the annex "Deutschland" from
// the supplied annex files), then its list and plot file.
TEST_F(PrintTest, ListAndPlotOfTheExampleFolderGolden)
{
    namespace fs = std::filesystem;
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        fs::copy_file(fs::path(KOV_SOURCE_DIR) / "example" / f, dir.file(f));
    ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
    nelu52_titel = Nelu52_Read_Title(nelu52_txt_name);
    ASSERT_EQ(d.read_data(), 0);
    EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
    d.follow_kmod();
    Print_OliView(d);
    const std::string list = List();
    printtest::Expect_Golden(list, "print_example.oli.golden");
    printtest::Expect_Golden(Plot(), "print_example.spf.golden");
    // LK 2 by hand (C24, gamma_M 1.3, k_mod 0.9, b 140, t_v 30, alpha 22.5 degrees):
    // f_v,d = 4.0*0.9/1.3 = 2.77, f_c0,d = 21*0.9/1.3 = 14.54, f_c90,d = 2.5*0.9/1.3 = 1.73;
    // f_c,alpha,d = 14.54 / sqrt((4.2 sin^2 a)^2 + (2.625 sin a cos a)^2 + cos^4 a) = 14.54/1.4029 = 10.36;
    // S_1R,d = 10.36*30*140 / cos^2 22.5 = 50.99 kN; l_v = 42000 cos 45 / (140*0.5*2.77) = 153 mm;
    // u_SE = 42/50.99 = 0.824, the largest of the position.
    EXPECT_NE(list.find("   2   2.77  14.54    1.73  10.36  50.99   153 "), std::string::npos);
    EXPECT_NE(list.find(" = 0.824 \xF3 1 "), std::string::npos);
    // The strut 140/140 is raised by k_h = (150/140)^0.2 = 1.013894, the sill 140/200 is not:
    // the strut's own line names 24 k_h = 24.33, from which its table row of LK 1 follows,
    // f_m,d = 24.333 * 0.6 / 1.3 = 11.23 (the sill's 24 * 0.6 / 1.3 = 11.08).
    const size_t strut = list.find(T("Strebe aus Nadelvollholz, C24 (S10)"));
    ASSERT_NE(strut, std::string::npos);
    EXPECT_EQ(
        list.find("f" + SUB + "m,k" + R + " = 24.33 N/mm" + SUP + "2" + R + " (24.00 \x9E k" + SUB + "h" + R + ")",
                  strut),
        list.find("f" + SUB + "m,k", strut));
    EXPECT_NE(list.find("   1  11.23 "), std::string::npos);
    EXPECT_NE(list.find("   1  11.08 "), std::string::npos);
    Nad_Reset_Annex_State();
}

// The example position with lines of its input file replaced (line numbers
// from 1), read as the program reads it; the list names each stored value as
// the calculation used it and never beside the other verdict. By hand (C24,
// gamma_M 1.3, k_mod 0.9, b 140, gamma 45): f_v,d = 4.0*0.9/1.3 = 2.7692, so
// l_v = 1000 N cos 45 / (140*0.5*2.7692): N = 54.77 gives 199.789 mm, short of
// the recommended 200 mm, which reads "199.8" (and "200" would contradict the
// note); N = 54.84 gives 200.044 mm, which reads "200" without the note.
TEST_F(PrintTest, StoredValuesAndTheForeWoodAreListedAsComputed)
{
    namespace fs = std::filesystem;
    const std::string inp = kovtest::read_file((fs::path(KOV_SOURCE_DIR) / "example" / "VERSATZ_01.inp").string());
    ASSERT_FALSE(inp.empty());
    const std::string lv = "min l" + SUB + "v" + R + " = ";
    const std::string note = T(" mm (es wird eine Mindestvorholzlänge von 200 mm empfohlen)");
    const struct {
        std::vector<std::pair<int, std::string>> lines; // replaced lines of the input file
        std::vector<std::string> texts;                 // each printed once
        std::vector<std::string> absent;                // never printed
    } cases[] = {
        // The example as it is: its texts keep their decimals.
        {{},
         {"Schwelle " + B + "140/200 mm" + R + ", Strebe " + B + "140/140 mm" + R + ", \xC0 = 45.0 \xF8\n",
          "Lagesicherung mit Bolzen \x8C 12 mm\n", " " + lv + "153" + note + "\n",
          "  42.00  kurz             0.900   1.30\n", " 50.99   153 "},
         {}},
        {{{3, "140.4 200 2200 140 30 30 44.96"}, {18, "1 1 12.5 0"}},
         {"Schwelle " + B + "140.4/200 mm" + R + ", Strebe " + B + "140.4/140 mm" + R + ", \xC0 = 44.96 \xF8\n",
          "Lagesicherung mit Bolzen \x8C 12.5 mm\n"},
         {"Schwelle " + B + "140/", "\xC0 = 45.0 ", "\x8C 13 mm"}},
        {{{8, "54.77 0 2.8 14 0 14 2.8 3 0.9"}},
         {" " + lv + "199.8" + note + "\n", " 50.99 199.8 "},
         {" 50.99   200 "}},
        {{{8, "54.84 0 2.8 14 0 14 2.8 3 0.9"}}, {" " + lv + "200 mm\n", " 50.99   200 "}, {"empfohlen", " 200.0 "}},
        {{{8, "42 0 2.8 14 0 14 2.8 8 0.6555"}},
         {"  42.00  frei            0.6555   1.30\n", T("  18.50  ständig         0.6000   1.30\n"),
          "  35.40  sehr kurz       1.1000   1.30\n"},
         {"0.656 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.empty() ? std::string("example") : c.lines[0].second);
        std::vector<std::string> lines;
        for (size_t at = 0; at < inp.size();) {
            const size_t end = inp.find('\n', at);
            lines.push_back(inp.substr(at, end - at));
            at = end == std::string::npos ? inp.size() : end + 1;
        }
        for (const auto& l : c.lines) lines.at((size_t)l.first - 1) = l.second;
        std::string changed;
        for (const std::string& l : lines) changed += l + "\n";
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), changed));
        for (const char* f : {"VERSATZ_01.txt", "VERSATZ_01.nad"})
            fs::copy_file(fs::path(KOV_SOURCE_DIR) / "example" / f, dir.file(f), fs::copy_options::overwrite_existing);
        printtest::Reset_Writers();
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        ASSERT_EQ(d.read_data(), 0);
        d.follow_kmod();
        Print_OliView(d);
        const std::string list = List();
        for (const std::string& text : c.texts) EXPECT_EQ(Count(list, text), 1) << text << "\n" << list;
        for (const std::string& text : c.absent) EXPECT_EQ(list.find(text), std::string::npos) << text;
    }
    Nad_Reset_Annex_State();
}

// The list does not depend on the locale of the process.
TEST_F(PrintTest, GermanLocaleWritesTheSameList)
{
    if (!Kov_Try_German_Locale()) GTEST_SKIP() << "no German locale installed";
    Print_OliView(d);
    Kov_Numeric_C_Locale();
    printtest::Expect_Golden(List(), "print_typ0.oli.golden");
    printtest::Expect_Golden(Plot(), "print_typ0.spf.golden");
}

// ---- texts and values worked out by hand ---------------------------------------------------------

// Where the first of the lines (apart at "\n") stands in text from the given
// place on; npos unless each stands there once, whole and in their order.
size_t Find_Lines(const std::string& text, const std::string& lines, size_t from = 0)
{
    size_t first = std::string::npos, at = from;
    for (size_t begin = 0; begin <= lines.size();) {
        const size_t end = std::min(lines.find('\n', begin), lines.size());
        const std::string line = "\n " + lines.substr(begin, end - begin) + "\n";
        const size_t found = text.find(line, at);
        if (found == std::string::npos || Count(text.substr(from), line) != 1) return std::string::npos;
        if (first == std::string::npos) first = found + 1;
        at = found + line.size() - 1;
        begin = end + 1;
    }
    return first;
}

// C24 (EN 338): rho_k 350, f_m,k 24, f_t,k 14.5, f_c,k 21, f_v,k 4.0, f_c90,k 2.5;
// no k_h, since the larger side 180 mm exceeds 150 mm. Net section of the sill:
// b_n = 120 - 12 - 1 = 107, h_n = 180 - 30 = 150, A_n = 16050, W_n = 107*150^2/6
// = 401250, e_z = 30/2 = 15. k_cr = 2.0/4.0 = 0.5, alpha = 60/2 = 30.
// l_v of LK 2: f_v,d = 0.9*4.0/1.3 = 2.769; 60000 cos 60 / (120*0.5*2.769) = 180.6 mm,
// below 200 mm.
TEST_F(PrintTest, InputSectionAndStepJointValuesByHand)
{
    Print_OliView(d);
    const std::string list = List();
    EXPECT_EQ(list.rfind("#OLI_SETFLAGS 896\n#OLI_SETLAYOUT 4115\n", 0), 0u);
    EXPECT_NE(list.find("#CONTENTS\n " + T("Position 12: Strebenanschluß an Fußpfette") + " \n"), std::string::npos);
    EXPECT_NE(list.find("Q8-NLU52 Version: ???"), std::string::npos);
    EXPECT_NE(list.find(T("Stirnversatz gemäß DIN EN 1995-1-1/NA:2013-08, NCI NA.12.1")), std::string::npos);
    // The strut of the sill's timber (120/100) is raised by k_h = (150/120)^0.2 = 1.04564,
    // the sill (180 mm) is not: each has its lines, the strut 24 k_h = 25.095 -> 25.10 and
    // 14.5 k_h = 15.162 -> 15.16.
    EXPECT_EQ(list.find("Beide Balken aus"), std::string::npos);
    const std::string nkl = B + ", \xCB" + SUB + "k" + R + " = 350 kg/m" + SUP + "3" + R + ", NKL 1";
    const std::string rest = ", f" + SUB + "c,k" + R + " = 21.00 N/mm" + SUP + "2" + R + ", f" + SUB + "v,k" + R +
                             " = 4.00 N/mm" + SUP + "2" + R + ", f" + SUB + "c90,k" + R + " = 2.50 N/mm" + SUP + "2" +
                             R;
    const size_t sill = list.find(T("Schwelle aus Nadelvollholz, C24 (S10)") + nkl);
    const size_t strut = list.find(T("Strebe aus Nadelvollholz, C24 (S10)") + nkl);
    ASSERT_NE(sill, std::string::npos);
    ASSERT_NE(strut, std::string::npos);
    EXPECT_EQ(list.find(T("C24 (S10) ") + B), std::string::npos);
    EXPECT_EQ(list.find("f" + SUB + "m,k" + R + " = 24.00 N/mm" + SUP + "2" + R + ", f" + SUB + "t,k" + R +
                            " = 14.50 N/mm" + SUP + "2" + R + rest,
                        sill),
              list.find("f" + SUB + "m,k", sill));
    // The table values beside the raised ones would run past the page: the
    // strut's other strengths have a line of their own.
    EXPECT_EQ(Find_Lines(list,
                         "f" + SUB + "m,k" + R + " = 25.10 N/mm" + SUP + "2" + R + " (24.00 \x9E k" + SUB + "h" + R +
                             "), f" + SUB + "t,k" + R + " = 15.16 N/mm" + SUP + "2" + R + " (14.50 \x9E k" + SUB + "h" +
                             R + "),\n" + rest.substr(2),
                         strut),
              list.find(" f" + SUB + "m,k", strut));
    EXPECT_EQ(Count(list, "mit k" + SUB + "h" + R + " = 1.046 erh\x94ht"), 1);
    EXPECT_EQ(Count(list, "\x9E k"), 2);
    EXPECT_NE(list.find("Schwelle " + B + "120/180 mm" + R + ", Strebe " + B + "120/100 mm" + R + ", \xC0 = 60.0 \xF8"),
              std::string::npos);
    EXPECT_NE(list.find("Lagesicherung mit Bolzen \x8C 12 mm"), std::string::npos);
    EXPECT_NE(list.find(T("Schnittgrößen")), std::string::npos);
    EXPECT_NE(list.find(T("LK 1: ständig")), std::string::npos);
    EXPECT_NE(list.find(T("Druck in den Kontaktflächen nach DIN EN 1995-1-1/NA, NCI NA.12.1")), std::string::npos);
    EXPECT_NE(list.find("k" + SUB + "cr" + R + " = 0.500, \xBA = \xC0/2 = 30.0 \xF8, min l" + SUB + "v" + R +
                        " = 181 mm " + T("(es wird eine Mindestvorholzlänge von 200 mm empfohlen)")),
              std::string::npos);
    EXPECT_NE(list.find("b" + SUB + "n" + R + " = 107 mm, h" + SUB + "n" + R + " = 150 mm \x88 A" + SUB + "n" + R +
                        " = 16050 mm" + SUP + "2" + R + ", W" + SUB + "n" + R + " = 401250 mm" + SUP + "3" + R + ", e" +
                        SUB + "z" + R + " = 15 mm"),
              std::string::npos);
    EXPECT_NE(list.find(T("Stabilitätsnachweis der Strebe")), std::string::npos);
    EXPECT_NE(list.find(T("Versatz an beiden Enden der Strebe auf der gegenüber liegenden Seite")), std::string::npos);
    EXPECT_NE(list.find("Zusammenfassung"), std::string::npos);
    // Order of the sections.
    const size_t a = list.find("Eingabedaten"), b = list.find("#SHOWGRAFIC"), c = list.find("Ergebnisse"),
                 e = list.find("Biegung und Normalkraft"), f = list.find("Querkraft der Schwelle"),
                 g = list.find(T("Stabilitätsnachweis")), h = list.find("Zusammenfassung");
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, e);
    EXPECT_LT(e, f);
    EXPECT_LT(f, g);
    EXPECT_LT(g, h);
}

TEST_F(PrintTest, MaterialBlocksAndSwitchedOffPages)
{
    d.st_wie_sw = 0;
    d.holzart_st = 2; // glulam strut with its size factor
    d.holzguete_st = 2;
    d.nw_biegung = 0;
    d.nw_schub = 0;
    d.lagesicherung_bolzen = 0;
    d.lagesicherung_text = QString::fromUtf8("Flachstahl 50% verdübelt");
    d.nkl = 4;
    Print_OliView(d);
    const std::string list = List();
    EXPECT_EQ(list.find("Beide Balken aus"), std::string::npos);
    EXPECT_NE(list.find("Schwelle aus "), std::string::npos);
    EXPECT_NE(list.find("Strebe aus "), std::string::npos);
    EXPECT_NE(list.find("undefiniert"), std::string::npos);
    EXPECT_NE(list.find(T("Lagesicherung: Flachstahl 50% verdübelt")), std::string::npos);
    // Glulam GL24h (EN 14080: f_m,k 24, f_t,0,k 19.2) with k_h on: the larger side 120 < 600 mm,
    // k_h = min((600/120)^0.1, 1.1) = min(1.175, 1.1) = 1.1 under the annex; 24 x 1.1 = 26.40,
    // 19.2 x 1.1 = 21.12, each beside its table value.
    EXPECT_NE(list.find(" f" + SUB + "m,k" + R + " = 26.40 N/mm" + SUP + "2" + R + " (24.00 \x9E k" + SUB + "h" + R +
                        "), f" + SUB + "t,k" + R + " = 21.12 N/mm" + SUP + "2" + R + " (19.20 \x9E k" + SUB + "h" + R +
                        "),\n"),
              std::string::npos);
    EXPECT_NE(list.find(" f" + SUB + "c,k" + R + " = 24.00 N/mm" + SUP + "2" + R + ", "), std::string::npos);
    EXPECT_NE(list.find("f" + SUB + "m,k" + R + " und f" + SUB + "t,k" + R + " mit k" + SUB + "h" + R +
                        " = 1.100 erh\x94ht (in Klammern der Tabellenwert der Festigkeitsklasse)"),
              std::string::npos);
    // The checks switched off have no page, but say that they were not made,
    // under their headings and in the summary.
    const std::string not_made = T("Nachweis nicht geführt (in der Eingabe abgewählt)");
    const size_t bending = list.find("Biegung und Normalkraft der Schwelle"),
                 shear = list.find("Querkraft der Schwelle");
    ASSERT_NE(bending, std::string::npos);
    ASSERT_NE(shear, std::string::npos);
    EXPECT_EQ(list.find(not_made, bending), list.find(not_made));
    EXPECT_NE(list.find(not_made, shear), std::string::npos);
    EXPECT_EQ(list.find("b" + SUB + "n" + R), std::string::npos); // the net section of their pages
    EXPECT_NE(list.find(T("Stabilitätsnachweis der Strebe")), std::string::npos);
    EXPECT_NE(list.find(T("Nicht geführt: Biegung und Normalkraft der Schwelle, Querkraft der Schwelle")),
              std::string::npos);
}

// Without an EC5 annex block: no joint heading, class 5 reads "--------------".
TEST_F(PrintTest, WithoutAnnexNoJointHeading)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    d.lasten[1].kled = 5;
    Print_OliView(d);
    const std::string list = List();
    EXPECT_EQ(list.find(T("Stirnversatz gemäß")), std::string::npos);
    EXPECT_NE(list.find("--------------"), std::string::npos);
}

// The position's annex file cannot be read: the list says, under the input
// data's heading, that its results use the EC recommended values.
TEST_F(PrintTest, ListSaysWhenTheResultsUseTheRecommendedValues)
{
    EXPECT_EQ(Page(print_eingabedaten).find("Empfehlungswerte"), std::string::npos);
    printtest::Reset_Writers();
    std::remove((dir.root() + "/data/NAD/Deutschland.NAD").c_str());
    Nad_Reset_Annex_State();
    Nad_Publish_Active_Blocks();
    const std::string page = Page(print_eingabedaten);
    EXPECT_NE(page.find(B +
                        "Die Datei Deutschland.NAD des Anwendungsdokuments \"Deutschland\" der Position kann "
                        "nicht gelesen werden:" +
                        R),
              std::string::npos)
        << page;
    EXPECT_NE(page.find(B + "alle Ergebnisse verwenden die EC-Empfehlungswerte statt seiner Werte." + R),
              std::string::npos)
        << page;
    EXPECT_LT(page.find("Eingabedaten"), page.find("Empfehlungswerte"));
    Nad_Reset_Annex_State();
}

// Under the EC recommended values the headings of the input data and of the
// step joint name those values and not the German annex; the bookmark (ended
// by 0xAF) and the heading line both. Byte for byte in code page 850 (0x84
// a-umlaut, 0xE1 sharp s).
TEST_F(PrintTest, HeadingsNameTheRecommendedValuesInsteadOfTheAnnex)
{
    const std::string rules = "NCI NA.12.1 mit den EC-Empfehlungswerten der DIN EN 1995-1-1";
    std::remove((dir.root() + "/data/NAD/Deutschland.NAD").c_str());
    Nad_Reset_Annex_State();
    Nad_Publish_Active_Blocks();
    ASSERT_STRNE(Nad_Unused_File(), "");
    const struct {
        int typ;
        const char* kind;
    } cases[] = {{0, "Stirnversatz"}, {1, "Brustversatz"}, {2, "Fersenversatz"}, {3, "Doppelter Versatz"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        d.typ = c.typ;
        const std::string input = Page(print_eingabedaten);
        const std::string heading = std::string(c.kind) + " gem\x84\xE1 " + rules;
        EXPECT_NE(input.find(heading + "\xAF\n"), std::string::npos) << input;
        EXPECT_NE(input.find(heading + "\xCE" + "r\n"), std::string::npos) << input;
        EXPECT_EQ(input.find("/NA"), std::string::npos) << input;
        // The joint's heading does not fit one line: it breaks before the standard's name.
        const std::string joint = Page(print_versatz);
        const std::string pressure =
            "Druck in den Kontaktfl\x84" + std::string("chen nach ") + "NCI NA.12.1 mit den EC-Empfehlungswerten";
        EXPECT_NE(joint.find(pressure + HEADING_BREAK + "der DIN EN 1995-1-1" + "\xCE" + "r\n"), std::string::npos)
            << joint;
        EXPECT_NE(joint.find(pressure + " der DIN EN 1995-1-1\xAF\n"), std::string::npos) << joint;
        EXPECT_EQ(joint.find("/NA"), std::string::npos) << joint;
    }
    Nad_Reset_Annex_State();
}

// The list states once, under the input data's heading, the annex whose
// values its results use, and its headings name the same: the German annex,
// and the EC recommended values when "EC-Standardparameter" is chosen (then
// k_cr = 0.67 after EN 1995-1-1 6.1.7(2) instead of 2.0 / f_v,k = 0.5 of the
// German annex for C24 with f_v,k = 4.0). Byte for byte in code page 850.
TEST_F(PrintTest, AnnexLineAndHeadingsNameTheChosenAnnex)
{
    struct Case {
        const char* annex;
        std::string line;
        std::string rules_input;
        std::string rules_joint;
        const char* kcr;
    } const cases[] = {
        {"Deutschland", "Nationaler Anhang: Deutschland (DIN EN 1995-1-1/NA:2013-08)",
         "DIN EN 1995-1-1/NA:2013-08, NCI NA.12.1", "DIN EN 1995-1-1/NA, NCI NA.12.1", "0.500"},
        {"EC-Standardparameter", "Nationaler Anhang: EC-Standardparameter (EC-Empfehlungswerte der DIN EN 1995-1-1)",
         "NCI NA.12.1 mit den EC-Empfehlungswerten der DIN EN 1995-1-1",
         "NCI NA.12.1 mit den EC-Empfehlungswerten" + HEADING_BREAK + "der DIN EN 1995-1-1", "0.670"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.annex);
        Nad_Reset_Annex_State();
        Nad_Store_Choice(c.annex, nullptr);
        ASSERT_STREQ(Nad_Unused_File(), "");
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string list = List();
        EXPECT_EQ(Count(list, "Nationaler Anhang"), 1) << list;
        EXPECT_NE(list.find("-1\n " + c.line + "\n#END_OF_TEXT"), std::string::npos) << list;
        const std::string heading = "Stirnversatz gem\x84\xE1 " + c.rules_input;
        EXPECT_NE(list.find(heading + "\xAF\n"), std::string::npos) << list;
        EXPECT_NE(list.find(heading + "\xCE" + "r\n"), std::string::npos) << list;
        // The annex line follows the heading, before the materials.
        EXPECT_LT(list.find(heading), list.find(c.line));
        EXPECT_LT(list.find(c.line), list.find("Material und Abmessungen"));
        EXPECT_NE(list.find("Druck in den Kontaktfl\x84" + std::string("chen nach ") + c.rules_joint + "\xCE" + "r\n"),
                  std::string::npos)
            << list;
        EXPECT_NE(list.find("k" + SUB + "cr" + R + " = " + c.kcr + ","), std::string::npos) << list;
        if (std::string(c.annex) != "Deutschland") {
            EXPECT_EQ(list.find("/NA"), std::string::npos) << list;
        }
    }
    Nad_Reset_Annex_State();
    apptest::Use_German_Ec5();
}

// A user's annex is quoted by its own name; the mark of a user's annex stands
// after the closing quote, and the headings that hold both break before the
// quoted name.
TEST_F(PrintTest, UserAnnexIsQuotedByItsOwnName)
{
    std::filesystem::create_directories(dir.file("../dram/NADS"));
    NadRecord annex{};
    Nad_Default_Blocks(&annex);
    annex.flag_index = 5;
    annex.na_de = 0;
    std::snprintf(annex.name, sizeof annex.name, "%s", "Testanhang mit sehr langem");
    ASSERT_EQ(Nad_Store_User_Nad(1, &annex), 1);
    Nad_Reset_Annex_State();
    Nad_Build_List();
    Nad_Store_Choice("Testanhang mit sehr langem", nullptr);
    ASSERT_EQ(Nelu52_Annex_Values(), NELU52_ANNEX_USER);
    Print_OliView(d);
    const std::string list = List();
    // The headings do not fit one line: the quoted name begins their second line, whole.
    const std::string rules = "NCI NA.12.1 mit den Werten des Anwendungsdokuments";
    const std::string name = "\"Testanhang mit sehr langem\" (benutzerdefiniert)";
    EXPECT_NE(list.find("Stirnversatz gem\x84\xE1 " + rules + HEADING_BREAK + name + "\xCE" + "r\n"), std::string::npos)
        << list;
    EXPECT_NE(list.find("Druck in den Kontaktfl\x84" + std::string("chen nach ") + rules + HEADING_BREAK + name +
                        "\xCE" + "r\n"),
              std::string::npos)
        << list;
    // The bookmarks hold the whole heading on one line.
    EXPECT_NE(list.find("Stirnversatz gem\x84\xE1 " + rules + " " + name + "\xAF\n"), std::string::npos) << list;
    EXPECT_EQ(list.find("(benutzerdefiniert)\""), std::string::npos) << list;
    Nad_Reset_Annex_State();
    apptest::Use_German_Ec5();
}

// The note on the annex in the list says what the window says: a user's annex whose file
// holds a value the standards cannot have (gamma_M 0.5) is named with the reason, not
// called missing; a name that cannot be read (the guillemets of Latin-1) is quoted with
// the bytes outside ASCII by value, never as bytes that the list's font shows as other
// signs than the window (0xBB is a beta there).
TEST_F(PrintTest, TheAnnexNoteNamesWhyAndQuotesAsTheWindowDoes)
{
    std::filesystem::create_directories(dir.file("../dram/NADS"));
    NadRecord annex = apptest::User_Annex("Meins", 1);
    annex.ec5.gamma_m_solid = 0.5;
    ASSERT_EQ(Nad_Write_File_Replacing(dir.file("../dram/NADS/1.NAD").c_str(), &annex), 1);
    const struct {
        std::string nad;
        std::string first; // the note's first line in the list, bold
    } cases[] = {
        {"\n\nACTIV_NADNAME\n\xAE"
         "Meins\xAF\n0\n",
         B + "Das Anwendungsdokument \"Meins\" der Position ist nicht verwendbar:" + R},
        {"\n\nACTIV_NADNAME\n\xAB"
         "Deutschland\xBB\n0\n",
         B + "Der Name des Anwendungsdokuments der Position ist nicht lesbar (\"<AB>Deutschland<BB>\", Bytes au\xE1" +
             "erhalb von ASCII hexadezimal in <>):" + R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Nad_Reset_Annex_State();
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), c.nad));
        d.read_annex_file(nelu52_nad_name);
        Print_OliView(d);
        const std::string list = List();
        const QStringList note = Nelu52_Annex_Note().split(QLatin1Char('\n'));
        ASSERT_GE(note.size(), 2);
        EXPECT_NE(list.find(" " + c.first + "\n"), std::string::npos) << list.substr(0, 3000);
        // Every line of the window's note stands in the list, in code page 850.
        for (const QString& line : note)
            EXPECT_EQ(Count(list, B + T(line.toUtf8().constData()) + R), 1) << line.toStdString();
        EXPECT_EQ(Count(list, "nicht vorhanden"), 0);
        EXPECT_EQ(list.find("\xAB"), std::string::npos);
        if (c.nad.find("Meins") != std::string::npos) {
            EXPECT_NE(list.find(" ist nicht verwendbar: Der Wert 0,5 ist f\x81r "), std::string::npos) << list;
        }
    }
    Nad_Reset_Annex_State();
    apptest::Use_German_Ec5();
}

// A user's annex whose file is damaged on one line (a word where a value belongs, a
// value too many) is named in the window's note and in the list with that line and
// what stands there; the German annex stands in.
TEST_F(PrintTest, AnAnnexDamagedOnALineIsNamedWithItInTheNoteAndTheList)
{
    std::filesystem::create_directories(dir.file("../dram/NADS"));
    const std::string file = dir.file("../dram/NADS/1.NAD");
    NadRecord annex = apptest::User_Annex("Meins", 1);
    ASSERT_EQ(Nad_Write_File_Replacing(file.c_str(), &annex), 1);
    const std::string whole = kovtest::read_file(file);
    const size_t body = whole.find("#EC0\n") + 5; // its first line: " 1.35 1.00"
    const std::string line = std::to_string(1 + std::count(whole.begin(), whole.begin() + long(body), '\n'));
    const struct {
        std::string bytes;
        std::string named; // in the note, after "ist nicht verwendbar: "
    } cases[] = {
        {std::string(whole).replace(body + 1, 4, "z0.0"),
         "Zeile " + line + ": „z0.0“ im Abschnitt #EC0 ist keine Zahl"},
        {std::string(whole).insert(whole.find('\n', body), " 0.50"),
         "Zeile " + line + " im Abschnitt #EC0 hat 3 Werte statt 2: „ 1.35 1.00 0.50“"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        ASSERT_TRUE(kovtest::write_file(file, c.bytes));
        Nad_Reset_Annex_State();
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), "\n\nACTIV_NADNAME\n\xAE"
                                                                    "Meins\xAF\n0\n"));
        d.read_annex_file(nelu52_nad_name);
        EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");
        const QString note = Nelu52_Annex_Note();
        EXPECT_TRUE(note.contains(QString::fromStdString("ist nicht verwendbar: " + c.named))) << note.toStdString();
        Print_OliView(d);
        const std::string list = List();
        // The list's code page has no German quotes: it quotes straight.
        std::string straight = "ist nicht verwendbar: " + c.named;
        for (const char* quote : {"„", "“"})
            for (size_t at = straight.find(quote); at != std::string::npos; at = straight.find(quote))
                straight.replace(at, std::strlen(quote), "\"");
        EXPECT_NE(list.find(T(straight.c_str())), std::string::npos) << list.substr(0, 3000);
        EXPECT_EQ(kovtest::read_file(file), c.bytes);
    }
    Nad_Reset_Annex_State();
    apptest::Use_German_Ec5();
}

// k_mod comes from EN 1995-1-1 Table 3.1 whatever annex is active, and the list says so
// above its table of load combinations: a user's annex whose own k_mod table holds 0.65
// everywhere (and gamma_M 1.25 for solid timber) prints gamma_M 1.25 from the annex and
// k_mod 0.600 (permanent) and 0.900 (short-term) of Table 3.1 for C24 in service class 1.
// The class "kurz/sehr kurz" takes the mean of short-term and instantaneous,
// (0.9 + 1.1)/2 = 1.000, where the annex takes Table NA.1 (b); "frei" the value typed.
TEST_F(PrintTest, TheListSaysWhereKmodComesFrom)
{
    std::filesystem::create_directories(dir.file("../dram/NADS"));
    NadRecord annex = apptest::User_Annex("Eigener Anhang", 1);
    for (auto& row : annex.ec5.k_mod)
        for (double& k : row) k = 0.65;
    annex.ec5.gamma_m_solid = 1.25;
    annex.ec5.kmod_na1_index_b = 1;
    ASSERT_EQ(Nad_Store_User_Nad(1, &annex), 1);
    Nad_Reset_Annex_State();
    Nad_Build_List();
    Nad_Store_Choice("Eigener Anhang", nullptr);
    ASSERT_EQ(Nelu52_Annex_Values(), NELU52_ANNEX_USER);
    const std::string source = "k" + SUB + "mod" + R + " nach DIN EN 1995-1-1, Tab. 3.1";
    const struct {
        int extra_kled; // a third combination's class; -1: none
        std::string line;
        const char* kmod; // the third row's k_mod as printed
    } cases[] = {
        {-1, source, nullptr},
        {5, source + ", bei KLED kurz/sehr kurz der Mittelwert aus kurz und sehr kurz (DIN EN 1995-1-1/NA, Tab. NA.1)",
         "1.000"},
        {8, source + ", bei KLED frei wie eingegeben", "0.750"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra_kled);
        printtest::Example_Position(d, 0);
        if (c.extra_kled >= 0) {
            LoadCase w;
            w.name = QStringLiteral("LK 3");
            w.nd_strebe = 10.0;
            w.kled = c.extra_kled;
            w.kmod = 0.75;
            d.lasten.append(w);
        }
        d.follow_kmod();
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string list = List();
        const size_t head = list.find(T("Schnittgrößen") + R + "\n");
        ASSERT_NE(head, std::string::npos);
        const size_t line = list.find(" " + c.line + "\n", head);
        EXPECT_NE(line, std::string::npos) << list.substr(head, 600);
        EXPECT_EQ(Count(list, source), 1);
        // The rows: the permanent and the short-term combination, and the third.
        const size_t table = list.find("#SHOWTABLE", head);
        const std::string rows = list.substr(table, list.find("#END_OF_TEXT", table) - table);
        EXPECT_NE(rows.find(T("ständig") + "          0.600   1.25\n"), std::string::npos) << rows;
        EXPECT_NE(rows.find("kurz             0.900   1.25\n"), std::string::npos) << rows;
        if (c.kmod) {
            EXPECT_NE(rows.find(std::string(" ") + c.kmod + "   1.25\n"), std::string::npos) << rows;
        }
        EXPECT_EQ(rows.find("0.650"), std::string::npos) << rows;
    }
    Nad_Reset_Annex_State();
    apptest::Use_German_Ec5();
}

// "kurz/sehr kurz" under a user's annex with Table NA.1 (b) switched off and
// on: off, the class counts as short-term, k_mod 0.900 of EN 1995-1-1 Table
// 3.1 (C24, service class 1), and the line names no mean; on, the mean of
// short-term and instantaneous (0.9 + 1.1)/2 = 1.000, and the line says so.
TEST_F(PrintTest, TheKmodLineOfShortAndInstantaneousFollowsTableNa1b)
{
    const std::string source = "k" + SUB + "mod" + R + " nach DIN EN 1995-1-1, Tab. 3.1";
    const std::string mean =
        ", bei KLED kurz/sehr kurz der Mittelwert aus kurz und sehr kurz (DIN EN 1995-1-1/NA, Tab. NA.1)";
    const struct {
        int na1_b;
        std::string line;
        const char* kmod;
    } cases[] = {{0, source, "0.900"}, {1, source + mean, "1.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.na1_b);
        NadRecord annex = apptest::User_Annex("Eigener Anhang", 1);
        annex.ec5.kmod_na1_index_b = c.na1_b;
        annex.ec5.gamma_m_solid = 1.25;
        use_user_annex(annex);
        if (HasFatalFailure()) return;
        printtest::Example_Position(d, 0);
        LoadCase w;
        w.name = QStringLiteral("LK 3");
        w.nd_strebe = 10.0;
        w.kled = KLED_KURZ_SEHR_KURZ;
        d.lasten.append(w);
        d.follow_kmod();
        EXPECT_NEAR(d.lasten.back().kmod, c.kmod[0] == '1' ? 1.0 : 0.9, 1e-12);
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string list = List();
        const size_t head = list.find(T("Schnittgrößen") + R + "\n");
        ASSERT_NE(head, std::string::npos);
        EXPECT_NE(list.find(" " + c.line + "\n", head), std::string::npos) << list.substr(head, 600);
        EXPECT_EQ(Count(list, "Mittelwert aus kurz und sehr kurz"), c.na1_b ? 1 : 0);
        const size_t table = list.find("#SHOWTABLE", head);
        const std::string rows = list.substr(table, list.find("#END_OF_TEXT", table) - table);
        EXPECT_NE(rows.find(std::string(" ") + c.kmod + "   1.25\n"), std::string::npos) << rows;
    }
    Nad_Reset_Annex_State();
    apptest::Use_German_Ec5();
}

// The partial factor gamma_M of a user's annex is printed in the table of load
// combinations as the checks take it, with the digits it holds: 1.30000000000001
// for solid timber and for glulam is "1.30000000000001", never "1.30" (the
// German annex's value). One that no cell's decimals give back (the double next
// to 1.3) keeps the column's "1.30" and is named below the table with its
// digits, as a k_mod is.
TEST_F(PrintTest, TheLoadTablePrintsTheAnnexPartialFactorWithItsDigits)
{
    const struct {
        int kind; // of sill and strut
        double gamma_m;
        const char* cell; // with the blanks before it
        const char* note; // nullptr: none
    } cases[] = {
        {0, 1.30000000000001, " 1.30000000000001", nullptr},
        {2, 1.30000000000001, " 1.30000000000001", nullptr},
        {0, 1.3000000000000003, "   1.30", "1.3000000000000003"},
        {2, 1.3000000000000003, "   1.30", "1.3000000000000003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.cell);
        NadRecord annex = apptest::User_Annex("Eigener Anhang", 1);
        annex.ec5.gamma_m_solid = c.kind == 0 ? c.gamma_m : 1.3;
        annex.ec5.gamma_m_glulam = c.kind == 2 ? c.gamma_m : 1.3;
        use_user_annex(annex);
        if (HasFatalFailure()) return;
        printtest::Example_Position(d, 0);
        d.holzart_sw = d.holzart_st = c.kind;
        d.holzguete_sw = d.holzguete_st = c.kind == 0 ? 5 : 0;
        d.follow_kmod();
        d.cal_nachweise();
        EXPECT_EQ(d.erg_versatz[0].gamma_m, c.gamma_m);
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string list = List();
        const size_t head = list.find(T("Schnittgrößen") + R + "\n");
        ASSERT_NE(head, std::string::npos);
        const size_t table = list.find("#SHOWTABLE", head);
        const size_t table_end = list.find("#END_OF_TEXT", table);
        const std::string rows = list.substr(table, table_end - table);
        EXPECT_NE(rows.find(T("ständig") + "          0.600" + c.cell + "\n"), std::string::npos) << rows;
        EXPECT_NE(rows.find("kurz             0.900" + std::string(c.cell) + "\n"), std::string::npos) << rows;
        const std::string below = list.substr(table_end, list.find("#SHOWTABLE", table_end) - table_end);
        for (int row = 1; row <= 2; ++row) {
            const std::string note = "\xC0" + SUB + "M" + R + " der Lastkombination Nr. " + std::to_string(row) +
                                     " = " + (c.note ? c.note : "") + " (mehr Stellen, als die Tabelle zeigt)";
            EXPECT_EQ(Count(below, note), c.note ? 1 : 0) << below;
        }
        EXPECT_EQ(Count(below, "mehr Stellen"), c.note ? 2 : 0) << below;
    }
    Nad_Reset_Annex_State();
    apptest::Use_German_Ec5();
}

// ---- thresholds -------------------------------------------------------------------------------------

// Every comparison of a verdict line in bytes: "<number> <relation> <number>
// \x88 <verdict>", with the numbers as printed.
struct Comparison {
    std::string left, relation, right;
    bool ok;
};

std::vector<Comparison> Comparisons(const std::string& list)
{
    std::vector<Comparison> out;
    for (size_t arrow = list.find(" \x88 "); arrow != std::string::npos; arrow = list.find(" \x88 ", arrow + 3)) {
        const size_t line = list.rfind('\n', arrow) + 1;
        std::vector<std::string> words;
        std::string word;
        for (size_t i = line; i < arrow; ++i) {
            if (list[i] == ' ') {
                if (!word.empty()) words.push_back(word);
                word.clear();
            } else {
                word += list[i];
            }
        }
        if (!word.empty()) words.push_back(word);
        const std::string rest = list.substr(arrow, list.find('\n', arrow) - arrow);
        if (words.size() < 4 || words[words.size() - 4] != "=") continue; // not a verdict line
        const bool ok = rest.find(GREEN_OK) != std::string::npos;
        EXPECT_NE(ok, rest.find(RED_FAIL) != std::string::npos ||
                          rest.find(T("Nachweis nicht erfüllt")) != std::string::npos)
            << rest;
        out.push_back({words[words.size() - 3], words[words.size() - 2], words[words.size() - 1], ok});
    }
    return out;
}

// True when the comparison holds on paper for the decimal numbers as printed
// (the infinity sign above everything).
bool Holds(const Comparison& c)
{
    if (c.left == "\xEC") return c.relation == ">";
    const double l = std::stod(c.left), r = std::stod(c.right);
    if (c.relation == "\xF3") return l <= r;
    if (c.relation == ">") return l > r;
    return false;
}

// One number, one verdict: every page and the summary pass a utilisation up
// to 1.001 and fail one above it (100.5 % is "nicht ok. !!" everywhere), and
// every comparison printed is true of the numbers printed: the rounded number
// 1.001 of both 1.0008 and 1.0012 would otherwise read "1.001 <= 1" beside
// "ok." and "1.001 > 1" beside "nicht ok.". Where rounding to three decimals
// would cross 1, the number is compared with the limit and printed with the
// decimals the comparison needs. Every number is rounded as the tables round
// (halves away from zero on the decimal form): 1.0005 is the half
// 1.00050000000000, by hand 1.001; 0.9995 is 1.000.
TEST_F(PrintTest, VerdictThresholds)
{
    struct Value {
        double u;
        bool ok;
        const char* printed; // the comparison as it must read
    } const values[] = {
        {0.999, true, "0.999 \xF3 1"},      {1.0, true, "1.000 \xF3 1"},         {1.0004, true, "1.000 \xF3 1"},
        {1.0005, true, "1.001 \xF3 1.001"}, {1.0008, true, "1.001 \xF3 1.001"},  {1.001, true, "1.001 \xF3 1.001"},
        {0.9995, true, "1.000 \xF3 1"},     {1.00104, false, "1.00104 > 1.001"}, {1.0011, false, "1.0011 > 1.001"},
        {1.0012, false, "1.0012 > 1.001"},  {1.0015, false, "1.002 > 1"},        {1.005, false, "1.005 > 1"},
        {1.009, false, "1.009 > 1"},        {1.0095, false, "1.010 > 1"},        {12.5, false, "12.500 > 1"},
    };
    const std::pair<int (*)(NELU52_DATA&, FILE*), double*> pages[] = {
        {print_versatz, &d.eta_versatz},          {print_biegung_schwelle, &d.eta_biegung},
        {print_querkraft_schwelle, &d.eta_schub}, {print_strebe, &d.eta_strebe},
        {print_zusammenfassung, &d.eta_gesamt},
    };
    std::vector<std::string> passed, failed;
    for (const auto& p : pages)
        for (const Value& v : values) {
            SCOPED_TRACE(v.u);
            printtest::Reset_Writers();
            *p.second = v.u;
            const std::string page = Page(p.first);
            const std::string rel = std::string(" ") + v.printed + " \x88 " + (v.ok ? GREEN_OK : RED_FAIL);
            if (p.first == print_zusammenfassung)
                EXPECT_NE(page.find(B + "Gesamtausnutzung aller Nachweise u" + SUB + "max,Ges" + R + B + " =" + rel),
                          std::string::npos)
                    << page;
            else
                EXPECT_NE(page.find("u" + SUB + "max" + R + " =" + rel), std::string::npos) << page;
            const std::vector<Comparison> cs = Comparisons(page);
            ASSERT_EQ(cs.size(), 1u) << page;
            EXPECT_TRUE(Holds(cs[0])) << cs[0].left << " " << cs[0].relation << " " << cs[0].right;
            EXPECT_EQ(cs[0].ok, v.ok);
            (v.ok ? passed : failed).push_back(cs[0].left);
        }
    // No printed number carries both verdicts.
    for (const std::string& p : passed)
        for (const std::string& f : failed) EXPECT_NE(std::stod(p), std::stod(f)) << p << " " << f;
}

// Whole lists of the bundled example position with every force scaled so that
// the step joint governs at u = 1.0005, 1.0008, 1.0012 and 1.0095 (u_se and
// u_lv grow in proportion to the strut force; the sill's shear in proportion
// to its forces, its bending and the strut less than the step joint): every
// comparison the list prints (the four pages and the summary) is true of its
// printed numbers, and each verdict follows the limit.
TEST_F(PrintTest, EveryComparisonOfListsAtTheLimitIsTrue)
{
    namespace fs = std::filesystem;
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        fs::copy_file(fs::path(KOV_SOURCE_DIR) / "example" / f, dir.file(f));
    for (const double target : {1.0005, 1.0008, 1.0012, 1.0095}) {
        SCOPED_TRACE(target);
        ASSERT_EQ(d.read_data(), 0);
        d.follow_kmod();
        d.cal_nachweise();
        const double f = target / d.eta_versatz;
        for (LoadCase& lc : d.lasten) {
            lc.nd_strebe *= f;
            lc.nd_schwelle *= f;
            lc.md_schwelle *= f;
            lc.vd_schwelle *= f;
        }
        printtest::Reset_Writers();
        Print_OliView(d);
        ASSERT_NEAR(d.eta_versatz, target, 1e-12);
        ASSERT_EQ(d.eta_gesamt, d.eta_versatz);
        const std::vector<Comparison> cs = Comparisons(List());
        ASSERT_EQ(cs.size(), 5u) << List(); // four pages and the summary
        for (const Comparison& c : cs) EXPECT_TRUE(Holds(c)) << c.left << " " << c.relation << " " << c.right;
        const double u[5] = {d.eta_versatz, d.eta_biegung, d.eta_schub, d.eta_strebe, d.eta_gesamt};
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(cs[i].ok, u[i] <= 1.001) << i;
        EXPECT_EQ(cs[0].ok, target <= 1.001);
        EXPECT_EQ(cs[0].left, cs[4].left);
    }
}

// The shear page states k_cr beside f_v,d, so that u = tau_d / (k_cr f_v,d)
// can be worked out from the printed values (C24: k_cr = 2.0 / 4.0 = 0.5).
TEST_F(PrintTest, ShearPageStatesTheCrackFactor)
{
    d.cal_nachweise();
    const std::string page = Page(print_querkraft_schwelle);
    EXPECT_NE(page.find("f" + SUB + "v,d" + R + R + "   k" + SUB + "cr" + R + R), std::string::npos) << page;
    ASSERT_FALSE(d.erg_schub.isEmpty());
    const ErgSchub& e = d.erg_schub[0];
    char row[64];
    std::snprintf(row, sizeof row, "%6.2f 0.500", e.fv_d);
    EXPECT_NE(page.find(row), std::string::npos) << row << "\n" << page;
    EXPECT_NEAR(e.u_rechts, e.tau_rechts / (0.5 * e.fv_d), 1e-12);
}

// The recommendation stands beside a length below 200 mm, and the length is
// printed with as many decimals as make it read below 200 mm too: 199.9 mm is
// never a "200 mm" that is said to be shorter than 200 mm. A length that no
// printed digit can tell from 200 mm (16 significant nines) is 200 mm.
TEST_F(PrintTest, ForeWoodRecommendationBelow200)
{
    const struct {
        double lv;
        const char* text;
        bool note;
    } cases[] = {
        {199.4, "199", true},
        {199.9, "199.9", true},
        {199.96, "199.96", true},
        {199.999999999, "199.999999999", true},
        {199.9999999999999, "200", false},
        {200.0, "200", false},
        {200.4, "200", false},
        {153.2, "153", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        printtest::Reset_Writers();
        d.lv_min = c.lv;
        const std::string page = Page(print_versatz);
        const std::string line = "min l" + SUB + "v" + R + " = " + c.text + " mm";
        EXPECT_NE(page.find(line + (c.note ? T(" (es wird eine Mindestvorholzlänge von 200 mm empfohlen)\n") : "\n")),
                  std::string::npos)
            << page;
        EXPECT_EQ(page.find("empfohlen") != std::string::npos, c.note);
    }
}

// Step-joint table: 7 columns for the types 0 to 2, 10 for the double step
// joint, three more in detail; table decimals 0 give S columns 4 and 3 wide.
// A double step joint whose heel is not deeper than its front step (t_v2 =
// t_v1 = 30 mm) has no heel shear plane below the front notch: its table
// leaves out l_v1, l_v2 and u_lv, and the line above it says so instead of
// stating min l_v.
TEST_F(PrintTest, StepJointTableColumns)
{
    struct Case {
        int typ, ausf, columns;
        double tv2;
    };
    for (const Case c : {Case{0, 0, 7, 30}, Case{2, 0, 7, 30}, Case{3, 0, 10, 40}, Case{3, 1, 13, 40},
                         Case{1, 1, 10, 30}, Case{3, 0, 7, 30}, Case{3, 1, 10, 30}}) {
        printtest::Reset_Writers();
        d.typ = c.typ;
        d.ausfuehrlich = c.ausf;
        d.balken_tv1 = 30;
        d.balken_tv2 = c.tv2;
        d.cal_nachweise();
        const std::string page = Page(print_versatz);
        char head[32];
        std::snprintf(head, sizeof head, "\n 1 1 -1 -1 %d\n", c.columns - 1);
        EXPECT_NE(page.find(head), std::string::npos) << c.typ << " " << c.ausf;
        const bool absent = c.typ == 3 && c.tv2 <= 30;
        EXPECT_EQ(Count(page, "l" + SUB + "v1" + R), absent ? 1 : (c.typ == 3 ? 1 : 0)) << page;
        EXPECT_EQ(Count(page, "u" + SUB + "lv" + R), 1) << page;
        EXPECT_EQ(Count(page, "min l" + SUB + "v" + R + " = "), absent ? 0 : 1) << page;
        EXPECT_EQ(Count(apptest::Unwrapped(page), T("Ohne l") + SUB + "v1" + R + ", l" + SUB + "v2" + R + ", u" + SUB +
                                                      "lv" + R + " und min l" + SUB + "v" + R + ": die Scherfl\x84" +
                                                      "che des Fersenversatzes"),
                  absent ? 1 : 0)
            << page;
    }
}

// The carpenters' rule of the double step joint (t_v2 >= t_v1 + 10 mm) judged
// as the list states the depths: each of the 2801 two-decimal pairs with t_v1
// from 12.00 to 40.00 mm and t_v2 exactly 10 mm deeper keeps it, although for
// 168 of them t_v1 + 10.0 lies above t_v2 as binary doubles
// (app/tests/hand/heel_pairs.py); 9.99 mm deeper falls short of it. Where it
// stands, it names its source, as the summary does.
TEST_F(PrintTest, TheHeelNoteComparesTheDepthsAsTheListStatesThem)
{
    const std::string advice = T(" mm: empfohlen t") + SUB + "v2" + R + " \xF2 t" + SUB + "v1" + R +
                               T(" + 10 mm nach der Zimmermannsregel (nicht aus DIN EN 1995-1-1 oder ihrem Nationalen "
                                 "Anhang), damit die Scherflächen von Stirn- und Fersenversatz nicht zusammenfallen");
    d.typ = 3;
    int binary_short = 0;
    for (int k = 1200; k <= 4000; ++k) {
        for (const int deeper : {1000, 999}) {
            char tv1[16], tv2[16];
            std::snprintf(tv1, sizeof tv1, "%d.%02d", k / 100, k % 100);
            std::snprintf(tv2, sizeof tv2, "%d.%02d", (k + deeper) / 100, (k + deeper) % 100);
            d.balken_tv1 = std::strtod(tv1, nullptr);
            d.balken_tv2 = std::strtod(tv2, nullptr);
            if (deeper == 1000 && d.balken_tv2 < d.balken_tv1 + 10.0) ++binary_short;
            EXPECT_EQ(Nelu52_Heel_Below_Rule(d), deeper < 1000) << tv1 << " " << tv2;
            // The page for every pair that binary doubles misjudge, and for a few others.
            if (deeper == 1000 && d.balken_tv2 >= d.balken_tv1 + 10.0 && k % 400 != 0) continue;
            const std::string page = apptest::Unwrapped(Page(print_versatz));
            const std::string note = "t" + SUB + "v2" + R + " = " + Nelu52_Number_Text(d.balken_tv2).toStdString() +
                                     " mm, t" + SUB + "v1" + R + " = " +
                                     Nelu52_Number_Text(d.balken_tv1).toStdString() + advice;
            EXPECT_EQ(Count(page, note), deeper < 1000 ? 1 : 0) << tv1 << " " << tv2 << "\n" << page;
        }
    }
    EXPECT_EQ(binary_short, 168);
}

// The double step joint's u_lv column shows the larger of the two steps.
TEST_F(PrintTest, DoubleStepShowsLargerForeWoodUtilisation)
{
    d.typ = 3;
    d.nk_zov = 2;
    d.erg_versatz.clear();
    ErgVersatz e{};
    e.nd = 10.0;
    e.u_lv1 = 0.123;
    e.u_lv2 = 0.456;
    e.u_se = 0.2;
    e.u = 0.456;
    d.erg_versatz.append(e);
    e.u_lv1 = 0.789;
    e.u_lv2 = 0.321;
    e.u = 0.789;
    d.erg_versatz.append(e);
    const std::string page = Page(print_versatz);
    EXPECT_NE(page.find(" 0.456"), std::string::npos);
    EXPECT_NE(page.find(" 0.789"), std::string::npos);
    EXPECT_EQ(page.find(" 0.123"), std::string::npos);
    EXPECT_EQ(page.find(" 0.321"), std::string::npos);
}

// A tension in the strut smaller than the tables' decimals keeps its sign
// where the list states it: the load table's N_d (a column of 6 with the
// example's 2 decimals) and the strut page's F_c,d (7, 3 decimals; F_c,d is
// N_d of the strut, compression positive) get the decimals that show it, as
// far as the value then fits its column ("-0.001"; "-0.0001" in the strut's 7
// but not in the load table's 6). One whose sign needs more (-1e-05, -1e-09,
// -1e-12 kN, once printed "-0.000000000001" across the 7 characters) shows
// only zeros, without a minus that would state another verdict than the
// tension's, and is named below the table in kN with the decimals that show
// its minus: "-0.000000000001", never the digits of its way through newtons
// ("-1.0000000000000002e-12"). One that no fixed decimals tell from zero
// (-1e-300 kN) is still the tension the page states: its cells show zeros
// without a minus and the note names it with its digits as stored, "-1e-300"
// and "-1e-16" (never "-1.0000000000000001e-16" of its way through newtons). A
// compression keeps the tables' decimals. All by hand.
TEST_F(PrintTest, ATensionSmallerThanThePrintPrecisionKeepsItsSign)
{
    const struct {
        double nd;
        const char* input; // the load table's cell; nullptr: named below it
        const char* strut; // the strut table's cell; nullptr: named below it
        const char* named; // as the notes name it in kN; nullptr: not named
    } cases[] = {
        {-0.001, "-0.001", "-0.001", nullptr},
        {-0.0001, nullptr, "-0.0001", "-0.0001"},
        {-0.00001, nullptr, nullptr, "-0.00001"},
        {-1e-9, nullptr, nullptr, "-0.000000001"},
        {-1e-12, nullptr, nullptr, "-0.000000000001"},
        {-1e-16, nullptr, nullptr, "-1e-16"},
        {-1e-300, nullptr, nullptr, "-1e-300"},
        {1e-12, "0.00", "0.000", nullptr},
        {12.345, "12.35", "12.345", nullptr},
        {-0.00012345678901234, nullptr, "-0.0001", "-0.00012345678901234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nd);
        printtest::Reset_Writers();
        d.lasten[0].nd_strebe = c.nd;
        d.cal_nachweise();
        ASSERT_EQ(d.erg_strebe[0].zug, c.nd < 0);
        const std::string input = Page(print_eingabedaten), strut = Page(print_strebe);
        ASSERT_EQ(strut.find("Zugkraft in der Strebe") != std::string::npos, c.nd < 0);
        // No cell shows a minus before nothing but zeros.
        for (const std::string& page : {input, strut})
            for (const char* zero : {" -0.00 ", " -0.000 ", " -0 ", "-0.00 kN", "-0.000 kN"})
                EXPECT_EQ(Count(page, zero), 0) << page;
        if (c.input) {
            EXPECT_EQ(Count(input, std::string(" ") + c.input + " "), 1) << input;
            EXPECT_EQ(Count(input, "Tabelle zeigt"), 0) << input;
        } else {
            EXPECT_EQ(Count(input, "N" + SUB + "d" + R + " der Lastkombination Nr. 1 = " + c.named +
                                       " kN (mehr Stellen, als die Tabelle zeigt)"),
                      1)
                << input;
            EXPECT_EQ(Count(input, "Tabelle zeigt"), 1) << input;
        }
        // The strut table's row 1: Nr, f_m,d, f_t,d, f_c,d, F_c,d, ...
        const size_t row = strut.find("\n   1  ");
        ASSERT_NE(row, std::string::npos) << strut;
        std::istringstream cells(strut.substr(row + 1, strut.find('\n', row + 1) - row - 1));
        std::string fcd;
        for (int k = 0; k < 5; ++k) cells >> fcd;
        if (c.strut) {
            EXPECT_EQ(fcd, c.strut) << strut;
            EXPECT_EQ(Count(strut, "Tabelle zeigt"), 0) << strut;
        } else {
            EXPECT_EQ(fcd, "0.000") << strut;
            EXPECT_EQ(Count(strut, "F" + SUB + "c,d" + R + " Nr. 1 = " + c.named +
                                       " kN (mehr Stellen, als die Tabelle zeigt)"),
                      1)
                << strut;
            EXPECT_EQ(Count(strut, "Tabelle zeigt"), 1) << strut;
        }
    }
}

// A stored k_mod that the table's 15 decimals cannot give back (one step
// above 0.001: 0.0010000000000000002) is not widened to "0.001000000000000",
// which reads as 0.001: its cell keeps the column's decimals and the value is
// named below the table with the digits that give it back. A k_mod of four
// decimals widens its column as before.
TEST_F(PrintTest, AKmodBeyondTheTablesDecimalsIsNamedAsStored)
{
    d.lasten[0].kmod = std::nextafter(0.001, 1.0);
    d.lasten[1].kmod = 0.6555;
    const std::string input = Page(print_eingabedaten);
    EXPECT_EQ(Count(input, "0.001000000000000"), 1) << input; // the note's "0.0010000000000000002" alone
    EXPECT_EQ(Count(input, " 0.0010 "), 1) << input;
    EXPECT_EQ(Count(input, " 0.6555 "), 1) << input;
    EXPECT_EQ(Count(input, "k" + SUB + "mod" + R +
                               " der Lastkombination Nr. 1 = 0.0010000000000000002 (mehr Stellen, als die Tabelle "
                               "zeigt)"),
              1)
        << input;
    EXPECT_EQ(Count(input, "Tabelle zeigt"), 1);
}

// A k_mod "frei" is printed with the digits it has, in its column's decimals
// (1.1 among values of 15 decimals is "1.100000000000000": zeros that pad
// the column are no digits), or in exponent form with every digit that gives
// it back where 15 digits do not (1.000000000000001) - never as a mantissa of
// six digits that reads as another number ("1.000000e+00", "1.100000e+00").
// A cell that shows less than the stored value is followed by the note that
// names it (0.30000000000000004 among k_mod of 3 decimals); a cell in
// exponent form shows all and needs none. So for N_d: 1.00000000000001e20 kN
// is "1.00000000000001e+20" in its cell. Byte for byte in the list file.
TEST_F(PrintTest, AKmodIsPrintedWithTheDigitsItHas)
{
    const struct {
        std::vector<double> kmod;
        double nd;
        std::vector<std::string> cells; // " <text> " in the list
        const char* note;               // after "k_mod der Lastkombination "; nullptr: none
    } cases[] = {
        {{0.123456789012345, 1.00000000000001, 1.1},
         25.0,
         {" 0.123456789012345 ", " 1.000000000000010 ", " 1.100000000000000 "},
         nullptr},
        {{1.000000000000001, 0.9}, 25.0, {" 1.000000000000001e+00 ", " 0.900000000000000 "}, nullptr},
        {{0.1 + 0.2, 1.1}, 25.0, {" 0.300 ", " 1.100 "}, "Nr. 1 = 0.30000000000000004"},
        {{0.6, 0.9}, 1.00000000000001e20, {" 1.00000000000001e+20 ", " 0.600 ", " 0.900 "}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells[0]);
        printtest::Reset_Writers();
        printtest::Example_Position(d, 0);
        while (d.lasten.size() < (int)c.kmod.size()) d.lasten.append(d.lasten[0]);
        for (size_t i = 0; i < c.kmod.size(); ++i) {
            d.lasten[(int)i].kled = KLED_FREI;
            d.lasten[(int)i].kmod = c.kmod[i];
        }
        d.lasten[0].nd_strebe = c.nd;
        Print_OliView(d);
        const std::string list = List();
        for (const std::string& cell : c.cells) EXPECT_GE(Count(list, cell), 1) << cell << "\n" << list;
        for (const char* cut : {"0e+00", "1.000000e", "1.100000e"}) EXPECT_EQ(Count(list, cut), 0) << list;
        const std::string note = "k" + SUB + "mod" + R + " der Lastkombination " + (c.note ? c.note : "") +
                                 " (mehr Stellen, als die Tabelle zeigt)";
        EXPECT_EQ(Count(list, note), c.note ? 1 : 0) << list;
        EXPECT_EQ(Count(list, "Tabelle zeigt"), c.note ? 1 : 0) << list;
    }
}

// ---- failures and repeats ----------------------------------------------------------------------------

// The VERSION file read as each list is written: readable, its text is the
// version line and nothing is said; one that is there but cannot be read now
// (whatever it was at the start) leaves "Q8-NLU52 Version: ???" in the list,
// and the list's warnings name the file and why, as the start does; none at
// all is no message.
TEST_F(PrintTest, VersionFileThatCannotBeReadAtThePrintIsSaid)
{
    env_.set("EXEC", (dir.root() + "/exec").c_str());
    const std::string folder = dir.root() + "/exec/q8-nlu52";
    const std::string version = folder + "/VERSION";
    std::filesystem::create_directories(folder);
    const std::string lead = "Warning Datei nicht lesbar: ";
    const std::string tail =
        "\nDie Ausgabeliste nennt die Programmversion deshalb nicht: \xE2\x80\x9EQ8-NLU52 Version: ???\xE2\x80\x9C.";
    const std::string quoted = "\xE2\x80\x9E" + version + "\xE2\x80\x9C";
    const struct {
        const char* what;
        std::function<bool()> put;
        std::string told; // "" for nothing said
    } cases[] = {
        {"readable", [&] { return kovtest::write_file(version, "Q8-NLU52 Version: 3.1\n"); }, ""},
        {"none", [&] { return true; }, ""},
        {"a folder", [&] { return kovtest::put_not_regular(version, kovtest::NotRegular::Folder); },
         "Unter dem Namen " + quoted + " steht keine gew\xC3\xB6hnliche Datei, sondern " +
             kovtest::not_regular_words(kovtest::NotRegular::Folder) + "; es wird nichts daraus gelesen."},
        {"a FIFO", [&] { return kovtest::put_not_regular(version, kovtest::NotRegular::Fifo); },
         "Unter dem Namen " + quoted + " steht keine gew\xC3\xB6hnliche Datei, sondern " +
             kovtest::not_regular_words(kovtest::NotRegular::Fifo) + "; es wird nichts daraus gelesen."},
        // Opened, but its first read fails (the memory of a process, whose
        // first page is not there): no version rather than an empty one.
        {"a read error",
         [&] {
             std::filesystem::create_symlink("/proc/self/mem", version);
             return true;
         },
         "Die Datei " + quoted + " kann nicht gelesen werden: Ein-/Ausgabefehler des Datentr\xC3\xA4gers."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(version);
        ASSERT_TRUE(c.put());
        Kov_Script_Reset();
        Print_OliView(d);
        const std::string log = Kov_Script_Log_Text();
        const std::string list = List();
        if (std::string(c.what) == "readable") {
            EXPECT_NE(list.find("Q8-NLU52 Version: 3.1"), std::string::npos);
        } else {
            EXPECT_NE(list.find("Q8-NLU52 Version: ???"), std::string::npos);
        }
        if (c.told.empty()) {
            EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
        } else {
            EXPECT_NE(log.find(lead + c.told + tail), std::string::npos) << log;
        }
        EXPECT_NE(log.find("Quick_OLI_View VERSATZ VERSATZ_01.oli"), std::string::npos) << log;
    }
}

// The message names the file and the reason.
TEST_F(PrintTest, ListThatCannotBeCreatedSaysWhichFileAndWhy)
{
    std::snprintf(nelu52_oli_name, sizeof nelu52_oli_name, "%s", "no/such/dir/VERSATZ_01.oli");
    Print_OliView(d);
    const std::string log = Kov_Script_Log_Text();
    const std::string dir = std::filesystem::current_path().string() + "/no/such/dir";
    EXPECT_NE(log.find("Warning Druckliste: Die Druckliste kann nicht erzeugt werden!\nDie Datei \xE2\x80\x9E" + dir +
                       "/VERSATZ_01.oli\xE2\x80\x9C konnte nicht geschrieben werden: der Ordner \xE2\x80\x9E" + dir +
                       "\xE2\x80\x9C existiert nicht."),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Quick_OLI_View"), std::string::npos);
    Kov_Script_Reset();
    Print_OliPrint(d);
    EXPECT_NE(std::string(Kov_Script_Log_Text()).find("Warning Druckliste"), std::string::npos);
    EXPECT_EQ(std::string(Kov_Script_Log_Text()).find("Quick_OLI_Print"), std::string::npos);
    // cal_Print says nothing and returns the calculation's code.
    Kov_Script_Reset();
    int flag = 0;
    EXPECT_EQ(cal_Print(d, &flag), 0);
    EXPECT_EQ(std::string(Kov_Script_Log_Text()).find("Warning"), std::string::npos);
}

// A list that opens but cannot be written completely (a full disk): every
// entry point says so, the old list stays whole and nothing is shown.
TEST_F(PrintTest, ListThatCannotBeWrittenSaysAbbruchAndKeepsTheOldList)
{
    int flag = 0;
    ASSERT_EQ(cal_Print(d, &flag), 0);
    const std::string old_list = List();
    ASSERT_FALSE(old_list.empty());
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        printtest::Reset_Writers();
        Kov_Script_Reset();
        {
            kovtest::FileSizeLimit full_disk(64);
            if (entry == 0) {
                EXPECT_EQ(cal_Print(d, &flag), 0);
            } else if (entry == 1) {
                Print_OliView(d);
            } else {
                Print_OliPrint(d);
            }
        }
        const std::string log = Kov_Script_Log_Text();
        // Writing the list says so (the preview and the print under their own title).
        EXPECT_NE(log.find(": Die Druckliste kann nicht erzeugt werden!"), std::string::npos) << log;
        EXPECT_EQ(log.find("Quick_OLI"), std::string::npos);
        EXPECT_EQ(List(), old_list);
        EXPECT_TRUE(kovtest::temporaries_beside(dir.file("VERSATZ_01.oli")).empty());
    }
}

// A disk that fills up while the list is written: the message gives the
// reason of the write that failed, wherever in the list that happened (here
// the file-size limit stands in for the full disk, so the reason is its
// EFBIG), never "der Grund ist nicht bekannt".
TEST_F(PrintTest, ListCutShortByAFullDiskSaysWhy)
{
    int flag = 0;
    ASSERT_EQ(cal_Print(d, &flag), 0);
    const std::string old_list = List();
    ASSERT_GT(old_list.size(), 20000u);
    // EFBIG in the German words of the file service.
    const std::string too_large = Kov_System_Error_Text(EFBIG);
    for (const size_t room : {size_t(64), size_t(4097), old_list.size() / 2, old_list.size() - 100}) {
        for (const bool print : {false, true}) {
            SCOPED_TRACE(std::to_string(room) + (print ? " print" : " preview"));
            printtest::Reset_Writers();
            Kov_Script_Reset();
            {
                kovtest::FileSizeLimit full_disk(room);
                if (print)
                    Print_OliPrint(d);
                else
                    Print_OliView(d);
            }
            const std::string log = Kov_Script_Log_Text();
            const std::string message = "Die Druckliste kann nicht erzeugt werden!\nDie Datei \xE2\x80\x9E" +
                                        dir.file("VERSATZ_01.oli") + "\xE2\x80\x9C konnte nicht geschrieben werden: ";
            EXPECT_NE(log.find(message + too_large + "."), std::string::npos) << log;
            EXPECT_EQ(log.find("Grund ist nicht bekannt"), std::string::npos) << log;
            EXPECT_EQ(log.find("Quick_OLI"), std::string::npos);
            EXPECT_EQ(List(), old_list);
        }
    }
}

// Every file of a request that cannot be written (list or plot file, its
// name write-protected, a folder in its place, the disk full with no earlier
// list) is told with its own reason, and the viewer opens only a list that was
// written. A plot file that cannot be written leaves the list alone.
TEST_F(PrintTest, EachFileThatCannotBeWrittenNamesItsOwnReason)
{
    const std::string list = dir.file("VERSATZ_01.oli"), plot = dir.file("VERSATZ01.SPF");
    const std::string protected_file = "die Datei ist schreibgesch\xC3\xBCtzt";
    const std::string folder = "unter diesem Namen steht ein Ordner";
    const std::string full = Kov_System_Error_Text(EFBIG); // the file-size limit stands in for the full disk
    struct Case {
        const char* what;
        void (*setup)(const std::string& list, const std::string& plot);
        size_t room;                          // bytes a file may take; 0 for no limit
        std::string list_reason, plot_reason; // "" when the file is written
    } const cases[] = {
        {"list write-protected",
         [](const std::string& l, const std::string&) {
             kovtest::write_file(l, "alt");
             ::chmod(l.c_str(), 0444);
         },
         0, protected_file, ""},
        {"folder in place of the list",
         [](const std::string& l, const std::string&) { std::filesystem::create_directory(l); }, 0, folder, ""},
        {"plot file write-protected",
         [](const std::string&, const std::string& p) {
             kovtest::write_file(p, "alt");
             ::chmod(p.c_str(), 0444);
         },
         0, "", protected_file},
        {"plot file a link to a write-protected file",
         [](const std::string&, const std::string& p) {
             std::filesystem::create_directory("woanders");
             kovtest::write_file("woanders/VERSATZ01.SPF", "alt");
             ::chmod("woanders/VERSATZ01.SPF", 0444);
             std::filesystem::create_symlink("woanders/VERSATZ01.SPF", p);
         },
         0, "", protected_file},
        {"folder in place of the plot file",
         [](const std::string&, const std::string& p) { std::filesystem::create_directory(p); }, 0, "", folder},
        {"disk full, no earlier list or plot file", [](const std::string&, const std::string&) {}, 64, full, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& f : {list, plot, dir.file("woanders")}) {
            ::chmod(f.c_str(), 0644);
            std::filesystem::remove_all(f);
        }
        c.setup(list, plot);
        const std::string list_before = kovtest::read_file(list), plot_before = kovtest::read_file(plot);
        printtest::Reset_Writers();
        Kov_Script_Reset();
        {
            std::optional<kovtest::FileSizeLimit> disk;
            if (c.room) disk.emplace(c.room);
            Print_OliView(d);
        }
        const std::string log = Kov_Script_Log_Text();
        std::string expected;
        if (!c.list_reason.empty())
            expected += "Warning Druckliste: Die Druckliste kann nicht erzeugt werden!\nDie Datei \xE2\x80\x9E" + list +
                        "\xE2\x80\x9C konnte nicht geschrieben werden: " + c.list_reason + ".\n";
        if (!c.plot_reason.empty())
            expected += "Warning Plotdatei: Die Plotdatei kann nicht erzeugt werden!\nDie Datei \xE2\x80\x9E" + plot +
                        "\xE2\x80\x9C konnte nicht geschrieben werden: " + c.plot_reason + ".\n";
        if (c.list_reason.empty()) expected += "Quick_OLI_View VERSATZ VERSATZ_01.oli\n";
        EXPECT_EQ(log, expected);
        if (c.list_reason.empty()) {
            EXPECT_NE(List().find("Zusammenfassung"), std::string::npos);
        } else {
            EXPECT_EQ(kovtest::read_file(list), list_before);
        }
        if (!c.plot_reason.empty()) {
            EXPECT_EQ(kovtest::read_file(plot), plot_before);
        } else if (c.list_reason.empty()) {
            EXPECT_EQ(Plot().rfind("zorv-PlanSchau (1.0)A\n", 0), 0u);
        }
        EXPECT_TRUE(kovtest::temporaries_beside(list).empty());
        EXPECT_TRUE(kovtest::temporaries_beside(plot).empty());
    }
}

// The list written without the viewer tells the same: the list cut short by
// a full disk with the reason of its own failed write, then the plot file
// with its own; both after the list is closed (the sketch, written in the
// middle of the list, only notes its failure).
TEST_F(PrintTest, ListWithoutViewerTellsEachFailureWithItsReason)
{
    const std::string list = dir.file("VERSATZ_01.oli"), plot = dir.file("VERSATZ01.SPF");
    ASSERT_TRUE(std::filesystem::create_directory(plot));
    int flag = 0;
    {
        kovtest::FileSizeLimit full_disk(4097);
        EXPECT_EQ(cal_Print(d, &flag), 0);
    }
    EXPECT_EQ(std::string(Kov_Script_Log_Text()),
              "Warning Druckliste: Die Druckliste kann nicht erzeugt werden!\nDie Datei \xE2\x80\x9E" + list +
                  "\xE2\x80\x9C konnte nicht geschrieben werden: " + Kov_System_Error_Text(EFBIG) +
                  ".\nWarning Plotdatei: Die Plotdatei kann nicht erzeugt werden!\nDie Datei \xE2\x80\x9E" + plot +
                  "\xE2\x80\x9C konnte nicht geschrieben werden: unter diesem Namen steht ein Ordner.\n");
    EXPECT_FALSE(kovtest::exists(list));
    EXPECT_TRUE(kovtest::temporaries_beside(list).empty());
}

// Two requests in a row leave one complete list: the second one.
TEST_F(PrintTest, SecondRequestReplacesTheFirstCompletely)
{
    LoadCase w = d.lasten[1];
    w.name = QString::fromUtf8("LK 9 einmal");
    d.lasten.append(w);
    Print_OliView(d);
    const std::string first = List();
    ASSERT_NE(first.find("LK 9 einmal"), std::string::npos);

    d.lasten.removeLast();
    Print_OliView(d);
    const std::string second = List();
    EXPECT_EQ(second.find("LK 9"), std::string::npos);
    EXPECT_EQ(Count(second, "#CONTENTS"), 1);
    EXPECT_EQ(Count(second, "Zusammenfassung"), 2); // bookmark and heading
    EXPECT_LT(second.size(), first.size());
    EXPECT_TRUE(kovtest::temporaries_beside(dir.file("VERSATZ_01.oli")).empty());
}

TEST_F(PrintTest, CalPrintWithFlagWritesOnlyTheErrorHeading)
{
    int flag = 1;
    EXPECT_EQ(cal_Print(d, &flag), 0);
    const std::string list = List();
    EXPECT_NE(list.find("Fehlermeldungen"), std::string::npos);
    EXPECT_NE(list.find("Eingabedaten"), std::string::npos);
    EXPECT_EQ(list.find("Ergebnisse"), std::string::npos);
    EXPECT_EQ(list.find("Zusammenfassung"), std::string::npos);
    EXPECT_EQ(std::string(Kov_Script_Log_Text()).find("Quick_OLI"), std::string::npos);

    printtest::Reset_Writers();
    flag = 0;
    EXPECT_EQ(cal_Print(d, &flag), 0);
    EXPECT_NE(List().find("Zusammenfassung"), std::string::npos);
    EXPECT_EQ(List().find("Fehlermeldungen"), std::string::npos);
}

// A position without a loaded combination (none at all, or only combinations
// without force) gives the input section and says that nothing was verified:
// no result page, no utilisation and no "ok.". Byte for byte in code page 850
// (0x94 o-umlaut, 0xE1 sharp s, 0x81 u-umlaut).
TEST_F(PrintTest, NoLoadCombinations)
{
    const std::string nothing = B +
                                "Die Position hat keine Lastkombination mit einer Schnittgr\x94\xE1"
                                "e ungleich 0 (N" +
                                SUB + "d" + R + B + " der Strebe, N" + SUB + "d" + R + B + ", M" + SUB + "d" + R + B +
                                " oder V" + SUB + "d" + R + B + " der Schwelle): es wurde kein Nachweis gef\x81hrt." +
                                R;
    const std::string summary =
        B + "Gesamtausnutzung aller Nachweise: kein Nachweis gef\x81hrt (keine Lastkombination)" + R;
    for (const char* how : {"no combination", "no force"}) {
        SCOPED_TRACE(how);
        printtest::Example_Position(d, 0);
        if (std::string(how) == "no combination")
            d.lasten.clear();
        else
            for (LoadCase& lc : d.lasten) lc.nd_strebe = lc.nd_schwelle = lc.md_schwelle = lc.vd_schwelle = 0.0;
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string list = List();
        EXPECT_NE(list.find(T("Schnittgrößen")), std::string::npos);
        EXPECT_NE(list.find(nothing + "\n"), std::string::npos) << list;
        EXPECT_NE(list.find(summary + "\n"), std::string::npos) << list;
        EXPECT_LT(list.find("Ergebnisse"), list.find(nothing));
        EXPECT_LT(list.find("Zusammenfassung"), list.find(summary));
        EXPECT_EQ(list.find("Gesamtausnutzung aller Nachweise u"), std::string::npos);
        EXPECT_EQ(list.find("ok."), std::string::npos);
        EXPECT_EQ(list.find(T("Druck in den Kontaktflächen")), std::string::npos);
        EXPECT_EQ(list.find("Querkraft der Schwelle"), std::string::npos);
    }
    // One loaded combination is a result again.
    d.lasten[0].nd_strebe = 10.0;
    printtest::Reset_Writers();
    Print_OliView(d);
    EXPECT_EQ(List().find(summary), std::string::npos);
    EXPECT_NE(List().find(B + "Gesamtausnutzung aller Nachweise u" + SUB + "max,Ges" + R + B + " = "),
              std::string::npos);
}

// The lines of the list from the first one that begins with first up to the
// next line "#END_OF_TEXT".
std::vector<std::string> Lines_From(const std::string& list, const std::string& first)
{
    std::vector<std::string> out;
    size_t at = list.find("\n" + first);
    if (at == std::string::npos) return out;
    for (++at; at < list.size();) {
        const size_t end = list.find('\n', at);
        const std::string line = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line == "#END_OF_TEXT") break;
        out.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// A name longer than the page leaves for it wraps in its cell; every value of
// its row stays on the page. Beside the row number (3 + 1), N_d (6 + 1), KLED
// (16 + 1), k_mod and gamma_M (6 + 1 each) the 106 characters of a line leave
// 63 + 1 for the name, 62 of them for its text. Twelve words of nine
// characters and a full stop are 120 characters: six words (59) to a line.
TEST_F(PrintTest, LongNameWrapsInTheLoadTable)
{
    QString name;
    for (int i = 1; i <= 12; ++i)
        name += QString::fromUtf8("%1Schnee-%2").arg(i > 1 ? " " : "").arg(i, 2, 10, QChar('0'));
    name += ".";
    ASSERT_EQ(120, name.size());
    d.lasten[0].name = name;
    Print_OliView(d);
    const std::string list = List();
    const std::vector<std::string> table = Lines_From(list, " 4.000000 68.000000");
    ASSERT_EQ(6u, table.size()) << list;
    EXPECT_EQ(" 4.000000 68.000000 75.000000 92.000000 99.000000", table[0]);
    const std::string words1 = "Schnee-01 Schnee-02 Schnee-03 Schnee-04 Schnee-05 Schnee-06";
    const std::string words2 = "Schnee-07 Schnee-08 Schnee-09 Schnee-10 Schnee-11 Schnee-12.";
    EXPECT_EQ("   1  " + words1 + std::string(3, ' ') + "  25.00" + T("  ständig") + std::string(8, ' ') +
                  "  0.600   1.30",
              table[3]);
    EXPECT_EQ(std::string(6, ' ') + words2 + std::string(2 + 7 + 17 + 7 + 7, ' '), table[4]);
    EXPECT_EQ("   2  LK 2: g + s" + std::string(51, ' ') + "  60.00  kurz" + std::string(11, ' ') + "  0.900   1.30",
              table[5]);
    for (const std::string& line : table) EXPECT_LE(MT_String_Length(line.c_str()), 106) << line;
}

// An accidental combination (KLED "außergewöhnlich" or "Erdbeben") is
// designed with gamma_M 1.0 of the annex (DIN EN 1995-1-1/NA, Table NA.2,
// accidental situations), and its row of the load table says so beside its
// k_mod 1.100; the short-term row keeps 1.30. Each row by hand: the row number
// right in 3 after a blank, the name in 15 after two, N_d right in 6 after
// one, the KLED text in 15 after two, k_mod (3 decimals) and gamma_M (2
// decimals) right in 6 after one each. Only the rows are compared: the
// table's heading is another test's.
TEST_F(PrintTest, AccidentalCombinationsPrintGammaMOfOneInTheLoadTable)
{
    const struct {
        const char* name;
        double n;
        int kled;
        double kmod;
        const char* row;
    } cases[] = {
        {"LK 1: g + s", 30.0, 3, 0.9, "   1  LK 1: g + s      30.00  kurz             0.900   1.30"},
        {"LK 2: Anprall", 45.0, 6, 1.1, "   2  LK 2: Anprall    45.00  außergewöhnlich  1.100   1.00"},
        {"LK 3: Erdbeben", 40.0, 7, 1.1, "   3  LK 3: Erdbeben   40.00  Erdbeben         1.100   1.00"},
    };
    d.lasten.clear();
    for (const auto& c : cases) {
        LoadCase lc;
        lc.name = QString::fromUtf8(c.name);
        lc.nd_strebe = c.n;
        lc.kled = c.kled;
        lc.kmod = c.kmod;
        d.lasten.append(lc);
    }
    Print_OliView(d);
    const std::string list = List();
    for (const auto& c : cases)
        EXPECT_EQ(Count(list, "\n" + T(c.row) + "\n"), 1) << c.row << "\n" << list.substr(list.find("#SHOWTABLE"), 900);
}

// The fixing text as the window and the file keep it, 960 characters: all of
// it in the list, in lines that the page holds, broken between words.
TEST_F(PrintTest, FixingTextIsPrintedWhole)
{
    QString text;
    for (int i = 1; text.size() < 960; ++i)
        text += QString::fromUtf8("Satz %1: Bolzen M16, Stütze verdübelt. ").arg(i, 2, 10, QChar('0'));
    text.truncate(960);
    ASSERT_FALSE(text.endsWith(' '));
    d.lagesicherung_bolzen = 0;
    d.lagesicherung_text = text;
    Print_OliView(d);
    const std::vector<std::string> lines = Lines_From(List(), " Lagesicherung: ");
    ASSERT_GE(lines.size(), 10u); // 975 characters at 106 a line
    std::string joined;
    for (const std::string& line : lines) {
        ASSERT_EQ(' ', line[0]); // a line of the paragraph
        EXPECT_LE(line.size(), 1u + 106u) << line;
        EXPECT_NE(' ', line[1]) << line;
        EXPECT_NE(' ', line.back()) << line;
        joined += (joined.empty() ? "" : " ") + line.substr(1);
    }
    EXPECT_EQ(T("Lagesicherung: ") + T(text.toUtf8().constData()), joined);
}

// ---- the material line and k_h -------------------------------------------------------------------

// Every value that k_h raised says so beside its grade table's value, the other
// strengths then take a line of their own (the page is not wide enough for all
// five), and a line names k_h with three decimals. The strut is as deep as the
// sill, so that both have one material block. By hand:
// - C24 (EN 338: f_m,k 24, f_t,0,k 14.5), b 140, h 100: the larger side 140 <= 150 mm,
//   k_h = (150/140)^0.2 = 1.013894; 24 k_h = 24.333 -> 24.33, 14.5 k_h = 14.701 -> 14.70.
// - GL28c (BS14) (DIN 1052:2008 / EN 1194: f_m,k 28, f_t,0,k 16.5), b 140, h 200: 200 < 600 mm,
//   k_h = min((600/200)^0.1, 1.1) = min(1.1161, 1.1) = 1.1; 30.80 and 18.15.
// - GL28c (EN 14080:2013: f_m,k 28, f_t,0,k 19.5), the same: 30.80 and 21.45.
// - C24 with h 180 (> 150 mm) or with the k_h switch off: the table's values alone.
TEST_F(PrintTest, MaterialLineNamesEveryValueRaisedByKh)
{
    const struct {
        int kind, grade;
        double b, h;
        int kh;
        const char* grade_name;
        const char* f_m; // the printed value and, where raised, its table value
        const char* f_t;
        const char* k_h; // nullptr: nothing raised
    } cases[] = {
        {0, 5, 140, 100, 1, "C24 (S10)", "24.33|24.00", "14.70|14.50", "1.014"},
        {3, 3, 140, 200, 1, "GL28c (BS14)", "30.80|28.00", "18.15|16.50", "1.100"},
        {2, 11, 140, 200, 1, "GL28c", "30.80|28.00", "21.45|19.50", "1.100"},
        {0, 5, 140, 180, 1, "C24 (S10)", "24.00", "14.50", nullptr},
        {0, 5, 140, 100, 0, "C24 (S10)", "24.00", "14.50", nullptr},
    };
    const std::string NMM2 = " N/mm" + SUP + "2" + R;
    auto shown = [&](const char* name, const std::string& text) {
        const std::string t(text);
        const size_t bar = t.find('|');
        std::string s = "f" + SUB + name + R + " = " + t.substr(0, bar) + NMM2;
        if (bar != std::string::npos) s += " (" + t.substr(bar + 1) + " \x9E k" + SUB + "h" + R + ")";
        return s;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.grade_name) + " h " + std::to_string(int(c.h)) + " k_h " + std::to_string(c.kh));
        d.holzart_sw = c.kind;
        d.holzguete_sw = c.grade;
        d.balken_b = c.b;
        d.balken_hG = c.h;
        d.balken_hD = c.h;
        d.mit_kh_sw = c.kh;
        d.st_wie_sw = 1;
        d.cal_nachweise();
        printtest::Reset_Writers();
        const std::string page = Page(print_eingabedaten);
        // The grade's name is followed by the bold comma without a blank.
        EXPECT_NE(page.find(std::string(c.grade_name) + B + ", \xCB" + SUB + "k" + R), std::string::npos);
        EXPECT_EQ(Count(page, "Beide Balken aus "), 1);
        EXPECT_EQ(page.find(std::string(c.grade_name) + " " + B), std::string::npos);
        // With the table values beside them, the other strengths take the next line.
        const std::string compression = "f" + SUB + "c,k" + R + " = ";
        EXPECT_NE(
            page.find("\n " + shown("m,k", c.f_m) + ", " + shown("t,k", c.f_t) + (c.k_h ? ",\n" : ", " + compression)),
            std::string::npos)
            << page.substr(page.find("f" + SUB + "m,k"), 200);
        EXPECT_EQ(Count(page, "\n " + compression), c.k_h ? 1 : 0);
        const std::string note = "f" + SUB + "m,k" + R + " und f" + SUB + "t,k" + R + " mit k" + SUB + "h" + R + " = ";
        if (c.k_h)
            EXPECT_EQ(Count(page, note + c.k_h + " erh\x94ht (in Klammern der Tabellenwert der Festigkeitsklasse)"), 1);
        else
            EXPECT_EQ(Count(page, "k" + SUB + "h" + R), 0);
    }
}

// A strut of the sill's timber ("Strebe wie Schwelle") has the sill's strengths only
// where the size factor leaves them alike; otherwise the list prints each member's own
// values, so that every design strength of the tables follows from a printed
// characteristic value. By hand:
// - the bundled example, C24 (EN 338: rho_k 350, f_m,k 24, f_t,0,k 14.5, f_c,0,k 21,
//   f_v,k 4.0, f_c,90,k 2.5), b 140: the sill 140/200 has no k_h (200 > 150 mm), the
//   strut 140/140 k_h = (150/140)^0.2 = 1.013894: 24.333 -> 24.33, 14.701 -> 14.70. The
//   strut's table row of LK 1 (k_mod 0.6): f_m,d = 24.333 * 0.6 / 1.3 = 11.23.
// - GL28c (EN 14080: rho_k 390, f_m,k 28, f_t,0,k 19.5, f_c,0,k 24, f_v,k 3.5,
//   f_c,90,k 2.5), b 100, sill 100/280: k_h = (600/280)^0.1 = 1.07919, 30.217 -> 30.22,
//   21.044 -> 21.04; strut 100/200: (600/200)^0.1 = 1.116 -> 1.1, 30.80 and 21.45.
// - the same sill and strut of 140/140 C24: one line "Beide Balken aus".
TEST_F(PrintTest, AStrutOfTheSillsTimberWithOtherStrengthsHasItsOwnLines)
{
    const std::string NMM2 = " N/mm" + SUP + "2" + R;
    auto raised = [&](const char* name, const char* value, const char* table) {
        return "f" + SUB + name + R + " = " + value + NMM2 + " (" + table + " \x9E k" + SUB + "h" + R + ")";
    };
    auto plain = [&](const char* name, const char* value) { return "f" + SUB + name + R + " = " + value + NMM2; };
    const struct {
        int kind, grade;
        double b, hG, hD;
        const char* material; // as the list names it
        int rho;
        std::string sill, strut; // their strength lines; strut empty: one line for both
        const char* kh_sill;     // k_h as printed, nullptr: none
        const char* kh_strut;
    } cases[] = {
        {0, 5, 140, 200, 140, "Nadelvollholz, C24 (S10)", 350,
         plain("m,k", "24.00") + ", " + plain("t,k", "14.50") + ", " + plain("c,k", "21.00") + ", " +
             plain("v,k", "4.00") + ", " + plain("c90,k", "2.50"),
         raised("m,k", "24.33", "24.00") + ", " + raised("t,k", "14.70", "14.50") + ",\n" + plain("c,k", "21.00") +
             ", " + plain("v,k", "4.00") + ", " + plain("c90,k", "2.50"),
         nullptr, "1.014"},
        {2, 11, 100, 280, 200, "Brettschichtholz EC, GL28c", 390,
         raised("m,k", "30.22", "28.00") + ", " + raised("t,k", "21.04", "19.50") + ",\n" + plain("c,k", "24.00") +
             ", " + plain("v,k", "3.50") + ", " + plain("c90,k", "2.50"),
         raised("m,k", "30.80", "28.00") + ", " + raised("t,k", "21.45", "19.50") + ",\n" + plain("c,k", "24.00") +
             ", " + plain("v,k", "3.50") + ", " + plain("c90,k", "2.50"),
         "1.079", "1.100"},
        {0, 5, 140, 140, 140, "Nadelvollholz, C24 (S10)", 350,
         raised("m,k", "24.33", "24.00") + ", " + raised("t,k", "14.70", "14.50") + ",\n" + plain("c,k", "21.00") +
             ", " + plain("v,k", "4.00") + ", " + plain("c90,k", "2.50"),
         "", "1.014", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.material) + " " + std::to_string(int(c.hG)) + "/" + std::to_string(int(c.hD)));
        d.holzart_sw = c.kind;
        d.holzguete_sw = c.grade;
        d.holzart_st = 0; // the strut's own choice, which "Strebe wie Schwelle" replaces
        d.holzguete_st = 0;
        d.st_wie_sw = 1;
        d.mit_kh_sw = 1;
        d.balken_b = c.b;
        d.balken_hG = c.hG;
        d.balken_hD = c.hD;
        d.cal_nachweise();
        printtest::Reset_Writers();
        const std::string page = Page(print_eingabedaten);
        const std::string head = std::string(c.material) + B + ", \xCB" + SUB + "k" + R + " = " +
                                 std::to_string(c.rho) + " kg/m" + SUP + "3" + R + ", NKL 1";
        const std::string note = " mit k" + SUB + "h" + R + " = ";
        const std::string why = " erh\x94ht (in Klammern der Tabellenwert der Festigkeitsklasse)";
        const std::string both = "f" + SUB + "m,k" + R + " und f" + SUB + "t,k" + R;
        if (c.strut.empty()) {
            EXPECT_EQ(Count(page, "Beide Balken aus " + head + "\n"), 1) << page;
            EXPECT_NE(Find_Lines(page, c.sill), std::string::npos) << page;
            EXPECT_EQ(Count(page, both + note + c.kh_sill + why), 1);
            EXPECT_EQ(Count(page, "Schwelle aus"), 0);
            continue;
        }
        EXPECT_EQ(Count(page, "Beide Balken aus"), 0);
        const size_t sill = page.find("Schwelle aus " + head + "\n");
        const size_t strut = page.find("Strebe aus " + head + "\n");
        ASSERT_NE(sill, std::string::npos) << page;
        ASSERT_NE(strut, std::string::npos) << page;
        ASSERT_LT(sill, strut);
        const std::string sill_lines = page.substr(sill, strut - sill), strut_lines = page.substr(strut);
        EXPECT_NE(Find_Lines(sill_lines, c.sill), std::string::npos) << sill_lines;
        EXPECT_NE(Find_Lines(strut_lines, c.strut), std::string::npos) << strut_lines;
        EXPECT_EQ(Count(sill_lines, note), c.kh_sill ? 1 : 0);
        if (c.kh_sill) {
            EXPECT_EQ(Count(sill_lines, both + note + c.kh_sill + why), 1);
        }
        EXPECT_EQ(Count(strut_lines, both + note + c.kh_strut + why), 1);
    }
}

// The strengths of the material lines are rounded by the one rule of every
// printed number, halves away from zero in the decimal form: 24.005 is
// "24.01" and 2.675 "2.68", where the C library printed "24.00" and "2.67".
TEST(PrintStrength, ATieIsRoundedByTheOneRule)
{
    const std::string NMM2 = " N/mm" + SUP + "2" + R;
    const struct {
        double value, table;
        std::string text;
    } cases[] = {
        {24.005, 24.005, "24.01" + NMM2},
        {2.675, 2.675, "2.68" + NMM2},
        {24.33346, 24.0, "24.33" + NMM2 + " (24.00 \x9E k" + SUB + "h" + R + ")"},
        {24.005, 23.005, "24.01" + NMM2 + " (23.01 \x9E k" + SUB + "h" + R + ")"},
        {0.0, 0.0, "0.00" + NMM2},
    };
    for (const auto& c : cases) EXPECT_EQ(print_strength_text(c.value, c.table), c.text) << c.value;
}

// ---- texts the list cannot hold ------------------------------------------------------------------

// An older input file may hold "€" or an en dash, which code page 850 lacks:
// the list prints "?" and says where, naming the characters; the data keeps them.
TEST_F(PrintTest, CharactersTheListCannotHoldAreNamedWhereTheyAre)
{
    d.lasten[1].name = QString::fromUtf8("LK 2: 5 € – Wind");
    d.lagesicherung_bolzen = 0;
    d.lagesicherung_text = QString::fromUtf8("Flachstahl – 5 €");
    Print_OliView(d);
    // The notes are wrapped to the page's width.
    const std::string list = apptest::Unwrapped(List());
    EXPECT_NE(list.find("LK 2: 5 ? ? Wind"), std::string::npos);
    EXPECT_NE(list.find("Lagesicherung: Flachstahl ? 5 ?"), std::string::npos);
    const std::string why = " enth\x84lt Zeichen, die die Druckliste nicht darstellen kann (";
    const std::string kept = "); sie stehen hier als \"?\", im Fenster und in der Eingabedatei bleiben sie erhalten.";
    EXPECT_EQ(
        Count(list, "Hinweis: Der Name der Lastkombination Nr. 2" + why + "U+20AC EURO SIGN, U+2013 EN DASH" + kept),
        1);
    EXPECT_EQ(Count(list, "Hinweis: Der Text der Lagesicherung" + why + "U+2013 EN DASH, U+20AC EURO SIGN" + kept), 1);
    // Names the code page holds (umlauts, "ß") are no such case.
    EXPECT_EQ(Count(list, "Hinweis: Der Name der Lastkombination Nr. 1"), 0);
    EXPECT_EQ(Count(list, "Hinweis:"), 2);
    EXPECT_EQ(d.lasten[1].name, QString::fromUtf8("LK 2: 5 € – Wind"));
}

// A stored text that holds a character the list shows nothing for (DEL,
// another control character, the soft hyphen) prints "?" in its place, and
// the note names it so that a reader knows it: in the title, the names of
// the combinations, the fixing text and the annex's name alike.
TEST_F(PrintTest, ControlCharactersAndTheSoftHyphenAreNamedWhereTheyStand)
{
    std::filesystem::create_directories(dir.file("../dram/NADS"));
    NadRecord annex{};
    Nad_Default_Blocks(&annex);
    annex.na_de = 0;
    std::snprintf(annex.name, sizeof annex.name, "%s", "B\x81ro\x7F M\x81ller");
    ASSERT_EQ(Nad_Store_User_Nad(1, &annex), 1);
    Nad_Reset_Annex_State();
    Nad_Build_List();
    Nad_Store_Choice("B\x81ro\x7F M\x81ller", nullptr);
    ASSERT_EQ(Nelu52_Annex_Values(), NELU52_ANNEX_USER);
    nelu52_titel = QString::fromUtf8("Pos. 7\x7F Pfette");
    d.lasten[0].name = QString::fromUtf8("LK 1:\x7F"
                                         "1,35 g");
    d.lasten[1].name = QString::fromUtf8("LK 2\x01 Trenn\xC2\xAD"
                                         "bar");
    d.lagesicherung_bolzen = 0;
    d.lagesicherung_text = QString::fromUtf8("Flach\tstahl\xC2\xAD");
    Print_OliView(d);
    const std::string list = apptest::Unwrapped(List());
    EXPECT_NE(list.find(" Pos. 7? Pfette"), std::string::npos);
    EXPECT_NE(list.find("LK 1:?1,35 g"), std::string::npos);
    EXPECT_NE(list.find("LK 2? Trenn?bar"), std::string::npos);
    EXPECT_NE(list.find("Lagesicherung: Flach?stahl?"), std::string::npos);
    EXPECT_NE(list.find("Nationaler Anhang: B\x81ro? M\x81ller"), std::string::npos);
    for (const char unseen : {'\x7F', '\x01', '\xF0'}) {
        const size_t at = list.find(unseen);
        EXPECT_EQ(at, std::string::npos) << int(unseen) << " in " << list.substr(at < 60 ? 0 : at - 60, 100);
    }
    const std::string why = " enth\x84lt Zeichen, die die Druckliste nicht darstellen kann (";
    const std::string kept = "); sie stehen hier als \"?\", im Fenster und in der Eingabedatei bleiben sie erhalten.";
    EXPECT_EQ(Count(list, "Hinweis: Der Titel der Position" + why +
                              "U+007F Steuerzeichen DEL); sie stehen hier als \"?\", im Fenster und in der "
                              "Titeldatei bleiben sie erhalten."),
              1);
    EXPECT_EQ(Count(list, "Hinweis: Der Name der Lastkombination Nr. 1" + why + "U+007F Steuerzeichen DEL" + kept), 1);
    EXPECT_EQ(Count(list, "Hinweis: Der Name der Lastkombination Nr. 2" + why +
                              "U+0001 Steuerzeichen SOH, U+00AD weiches Trennzeichen" + kept),
              1);
    EXPECT_EQ(Count(list, "Hinweis: Der Text der Lagesicherung" + why +
                              "U+0009 Steuerzeichen HT, U+00AD weiches Trennzeichen" + kept),
              1);
    EXPECT_EQ(Count(list, "Hinweis: Der Name des Anwendungsdokuments" + why +
                              "U+007F Steuerzeichen DEL); sie stehen hier als \"?\", in seiner Datei bleiben sie "
                              "erhalten."),
              1);
    Nad_Reset_Annex_State();
    apptest::Use_German_Ec5();
}

// ---- a step deeper than the joint allows -----------------------------------------------------------

// The largest step depth, by hand (h_G 200, h_D 140): h_G/4 = 50 mm up to 50 degrees,
// h_G/6 = 33.3 mm from 60 degrees, between them 50 + (33.33 - 50)(55 - 50)/10 = 41.67 mm at 55
// degrees; h_D cos gamma = 98.99, 80.30 and 70.00 mm are larger. Whole millimetres:
// 50, 41 and 33 (app/tests/hand/step_depth_limits.py). With h_D 60 at 45 degrees the strut
// governs: 60 cos 45 = 42.43 -> 42 mm.
TEST_F(PrintTest, AStepDeeperThanTheJointAllowsIsNotVerifiedOnThePageAndInTheSummary)
{
    const struct {
        int typ;
        double gamma, hD, tv1, tv2;
        const char* step;  // the subscript of the step too deep; nullptr: every step keeps its limit
        const char* depth; // as stored
        int limit;
        bool by_strut;
    } cases[] = {
        {0, 45, 140, 50, 30, nullptr, nullptr, 50, false}, {0, 45, 140, 51, 30, "v", "51", 50, false},
        {0, 45, 140, 60, 30, "v", "60", 50, false},        {1, 55, 140, 41, 30, nullptr, nullptr, 41, false},
        {1, 55, 140, 42, 30, "v", "42", 41, false},        {2, 60, 140, 99, 33, nullptr, nullptr, 33, false},
        {2, 60, 140, 99, 34, "v", "34", 33, false},        {0, 60, 140, 33.5, 30, "v", "33.5", 33, false},
        {3, 60, 140, 33, 40, "v2", "40", 33, false},       {0, 45, 60, 43, 30, "v", "43", 42, true},
    };
    const std::string sill_rule = " nach DIN EN 1995-1-1/NA, NCI NA.12.1 (h" + SUB + "G" + R +
                                  "/4 bis \xC0 = 50\xF8, h" + SUB + "G" + R +
                                  "/6 ab \xC0 = 60\xF8): Versatz nicht nachgewiesen";
    const std::string strut_rule = " = h" + SUB + "D" + R + " cos \xC0 der Strebe: Versatz nicht nachgewiesen";
    const std::string red = std::string("\xCE{C 1 230 0 0}") + T("Nachweis nicht erfüllt !!") + "\xCE{C 768}";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.typ) + " gamma " + std::to_string(c.gamma) + " t_v " + std::to_string(c.tv1) +
                     "/" + std::to_string(c.tv2));
        d.typ = c.typ;
        d.gamma = c.gamma;
        d.balken_hG = 200;
        d.balken_hD = c.hD;
        d.balken_tv1 = c.tv1;
        d.balken_tv2 = c.tv2;
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string list = List();
        const size_t page = list.find(T("Druck in den Kontaktflächen")), summary = list.find("Zusammenfassung", page);
        ASSERT_NE(page, std::string::npos);
        ASSERT_NE(summary, std::string::npos);
        if (!c.step) {
            EXPECT_EQ(Count(list, "Einschnitttiefe"), 0);
            EXPECT_EQ(Count(list, "nicht nachgewiesen"), 0);
            EXPECT_TRUE(std::isfinite(d.eta_versatz));
            continue;
        }
        const std::string step =
            "t" + SUB + c.step + R + " = " + c.depth + " mm > max. " + std::to_string(c.limit) + " mm";
        // The reasons are wrapped to the page's width.
        const std::string text = apptest::Unwrapped(list);
        const size_t joined_page = text.find(T("Druck in den Kontaktflächen")),
                     joined_summary = text.find("Zusammenfassung", joined_page);
        const std::string on_page = text.substr(joined_page, joined_summary - joined_page),
                          in_summary = text.substr(joined_summary);
        EXPECT_EQ(Count(on_page, "Einschnitttiefe " + step + (c.by_strut ? strut_rule : sill_rule)), 1) << on_page;
        // The page's verdict and the summary: not verified, whatever the numbers.
        EXPECT_EQ(Count(on_page, "u" + SUB + "max" + R + " = \xEC > 1 \x88 " + red), 1);
        EXPECT_EQ(Count(in_summary, " = \xEC > 1 \x88 " + red), 1);
        const std::string rule = c.by_strut ? "(h" + SUB + "D" + R + " cos \xC0)" : std::string("(NCI NA.12.1)");
        EXPECT_EQ(Count(in_summary, "Versatz nicht nachgewiesen: " + step + " " + rule), 1) << in_summary;
        for (const ErgVersatz& e : d.erg_versatz) EXPECT_TRUE(std::isinf(e.u));
    }
}

// A check whose section value no number holds (h_G = h_D = 1e300 mm: W_n and
// W_y are infinite, app/tests/hand/section_overflow.py) says why on its page,
// below its table, and in the summary: its table shows no stress and no
// utilisation ("---"), never 0.000 or the infinity sign, and its verdict line
// says that u_max could not be worked out. The shear check (A_n = 1.4e302) is
// made.
TEST_F(PrintTest, ACheckThatCannotBeWorkedOutSaysWhyOnItsPage)
{
    d.balken_b = 140;
    d.balken_hG = 1e300;
    d.balken_hD = 1e300;
    d.querschnittsschwaechung = 0;
    d.nw_biegung = d.nw_schub = d.nw_strebe = 1;
    Print_OliView(d);
    const std::string list = List(), text = apptest::Unwrapped(list);
    const std::string red = std::string("\xCE{C 1 230 0 0}") + T("Nachweis nicht erfüllt !!") + "\xCE{C 768}";
    const struct {
        const char* heading;
        const char* why; // nullptr: worked out
    } pages[] = {
        {"Biegung und Normalkraft der Schwelle",
         "nicht berechenbar: W_n = b_n × h_n² / 6 mit b_n = 140 mm, h_n = 1e+300 mm größer als der Zahlenbereich der "
         "Rechnung"},
        {"Querkraft der Schwelle", nullptr},
        {"Stabilitätsnachweis der Strebe",
         "nicht berechenbar: W_y = b × h_D² / 6 mit b = 140 mm, h_D = 1e+300 mm größer als der Zahlenbereich der "
         "Rechnung"},
    };
    const size_t summary = text.find("Zusammenfassung");
    ASSERT_NE(summary, std::string::npos);
    for (size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(pages[p].heading);
        const size_t from = text.find(T(pages[p].heading), text.find("Ergebnisse"));
        ASSERT_NE(from, std::string::npos);
        const size_t to = p + 1 < 3 ? text.find(T(pages[p + 1].heading), from) : summary;
        const std::string page = text.substr(from, to - from);
        if (!pages[p].why) {
            EXPECT_EQ(Count(page, "berechenbar"), 0) << page;
            continue;
        }
        // The list raises the "²" of the formula by its mark-up.
        std::string why = T(pages[p].why);
        why.replace(why.find('\xFD'), 1, SUP + "2" + R);
        EXPECT_EQ(Count(page, "Nachweis " + why), 1) << page;
        EXPECT_EQ(Count(page, "u" + SUB + "max" + R + " nicht berechenbar \x88 " + red), 1) << page;
        EXPECT_EQ(Count(page, "\xEC"), 0) << page;
        EXPECT_GE(Count(page, "---"), 2) << page;
        EXPECT_EQ(Count(text.substr(summary), T(pages[p].heading) + std::string(" ") + why), 1) << text.substr(summary);
    }
}

// Loads stored far beyond their fields' ranges on the example position (one
// combination, k_mod 0.9, M_d 2.8 kNm, V_d 14 kN; app/tests/hand/huge_loads.py):
// the strut's 1e305 and 1e306 kN are no number in newtons, but the fore-wood
// length (3.6477730785e+305 and e+306 mm), the stresses and the utilisations
// of the step and of the sill are, and the list prints them as their numbers,
// never the infinity sign or "---". The strut's u at its ends, 1.2e605 and
// 1.2e607, is no number: its page and the summary say "nicht berechenbar" with
// the quantity and the load. The summary judges the checks that have a
// utilisation: u_max,Ges is the shear's u_τ, 3.548e303 and e304, the largest
// of them, never an infinity.
TEST_F(PrintTest, LoadsFarBeyondTheirRangesPrintTheirNumbers)
{
    const struct {
        double n;
        const char *lv, *tau, *why, *total; // tau, total: patterns
    } cases[] = {
        {1e305, "e+305", "4\\.91[0-9]*e\\+303", "1e+305", "3\\.54808868[0-9]*e\\+303"},
        {1e306, "e+306", "4\\.91[0-9]*e\\+304", "1e+306", "3\\.54808868[0-9]*e\\+304"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        apptest::Example_File_Joint(d);
        d.nw_biegung = d.nw_schub = d.nw_strebe = 1;
        d.lasten.clear();
        LoadCase lc;
        lc.name = QStringLiteral("LK 2");
        lc.nd_strebe = c.n;
        lc.md_schwelle = 2.8;
        lc.vd_schwelle = 14.0;
        lc.kmod = 0.9;
        lc.kled = 3;
        d.lasten.append(lc);
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string list = List(), text = apptest::Unwrapped(list);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(Count(list, "\xEC"), 0) << text;
        const size_t strut = text.find(T("Stabilitätsnachweis der Strebe"), text.find("Ergebnisse"));
        const size_t summary = text.find("Zusammenfassung", strut);
        ASSERT_NE(strut, std::string::npos);
        const std::string steps_and_sill = text.substr(text.find("Ergebnisse"), strut - text.find("Ergebnisse"));
        EXPECT_EQ(Count(steps_and_sill, "---"), 0) << steps_and_sill;
        EXPECT_EQ(Count(steps_and_sill, "berechenbar"), 0) << steps_and_sill;
        EXPECT_EQ(Count(steps_and_sill, "min l" + SUB + "v" + R + " = 3.6477730"), 1) << steps_and_sill;
        EXPECT_EQ(Count(steps_and_sill, std::string(c.lv) + " mm"), 1) << steps_and_sill;
        // tau_d at the right edge, 4.9127e+303 and e+304 N/mm², as the table spells it.
        EXPECT_TRUE(std::regex_search(steps_and_sill, std::regex(c.tau))) << steps_and_sill;
        const std::string why = "nicht berechenbar: u" + std::string("_\xCC") + " mit N" + "_d der Strebe = " + c.why +
                                T(" kN größer als der Zahlenbereich der Rechnung");
        EXPECT_EQ(Count(text.substr(strut, summary - strut), "Nachweis " + why), 1) << text.substr(strut);
        const std::string in_summary = text.substr(summary);
        const std::string total = B + "Gesamtausnutzung aller Nachweise u" + SUB + "max,Ges" + R + B + " = ";
        const size_t at = in_summary.find(total);
        ASSERT_NE(at, std::string::npos) << in_summary;
        std::smatch number;
        const std::string rest = in_summary.substr(at + total.size());
        ASSERT_TRUE(std::regex_search(rest, number, std::regex(std::string("^") + c.total))) << rest;
        const std::string verdict = " > 1 \x88 " + RED_FAIL;
        EXPECT_EQ(rest.substr(number.length(), verdict.size()), verdict) << rest;
        EXPECT_EQ(Count(in_summary, "berechenbar \x88"), 0) << in_summary;
        EXPECT_EQ(Count(in_summary, T("Stabilitätsnachweis der Strebe ") + why), 1) << in_summary;
    }
}

// One combination beyond computation among computable ones marks only its own
// row of the step joint's page (page 2.1 of a list): the example position,
// each combination at k_mod 0.9 with N_d of the strut as the case gives it,
// the sill's and the strut's checks switched off. By
// app/tests/hand/one_beyond.py: 42 kN gives f_c,α,d 10.36 N/mm², S_1R,d 50.99
// kN, l_v 153 mm, u_lv 0.638, u_SE 0.824; 100 kN l_v 365 mm, u_lv 1.520, u_SE
// 1.961; the largest double of kN a fore-wood length beyond the range of
// numbers (no l_v, u_lv or u: "---") beside u_SE = 3.5254380760359933e+306. A
// strut in tension (-10 kN) is not held by the step: its u is ∞, bold as the
// largest. The verdict line and the summary judge the combinations that have
// a u: ∞ and 1.961 fail as they are; where those that have one pass, the one
// without leaves u_max open ("nicht berechenbar").
TEST_F(PrintTest, OneCombinationBeyondComputationMarksOnlyItsOwnRow)
{
    const std::string erfuellt = std::string("\xCE{C 1 230 0 0}") + T("Nachweis nicht erfüllt !!") + "\xCE{C 768}";
    const std::string head =
        "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 6\n 4.000000 11.000000 18.000000 24.000000 31.000000 55.000000\n " + R + " Nr" +
        R + "  f" + SUB + "c\xBA" + ",d" + R + R + "  S" + SUB + "1R,d" + R + R + "   l" + SUB + "v" + R + R + "    u" +
        SUB + "lv" + R + R + std::string(16, ' ') + "u" + SUB + "SE,d1" + R + R + "       u\n " + R + R + "     N/mm" +
        SUP + "2" + R + R + "    kN" + R + "    mm" + R + "     -" + R + std::string(22, ' ') + "-" + R + "       -\n";
    const std::string beyond = "  10.36  50.99   ---    --- " + B + "3.5254380760359933e+306" + R + "    ---\n";
    const std::string para = "\n#SHOWPARA\n0x0\n7\n-1\n";
    const std::string end = "\n#END_OF_TEXT\n0x0\n-1\n";
    const std::string why = para + " Nachweis nicht berechenbar: l_v mit N_d der Strebe = 1.7976931348623157e+308 kN " +
                            T("größer als der\n Zahlenbereich der Rechnung") + end;
    const struct {
        std::vector<double> n;
        std::string rows, notes, verdict; // verdict: after "u_max" and "u_max,Ges"
    } cases[] = {
        {{-10.0, 42.0, DBL_MAX},
         "   1   0.00   0.00     0  0.000                   0.000 " + B + "   \xEC  " + R +
             "\n   2  10.36  50.99   153 " + B + " 0.638" + R + "                   0.824  0.824\n   3" + beyond,
         why + para + T(" Fehlerhafte Lasten (Zugkräfte) !!!") + end,
         " = \xEC > 1 \x88 " + erfuellt},
        {{42.0, DBL_MAX},
         "   1  10.36  50.99   153 " + B + " 0.638" + R + "                   0.824 " + B + " 0.824" + R + "\n   2" +
             beyond,
         why,
         " nicht berechenbar \x88 " + erfuellt},
        {{DBL_MAX, 42.0},
         "   1" + beyond + "   2  10.36  50.99   153 " + B + " 0.638" + R + "                   0.824 " + B + " 0.824" +
             R + "\n",
         why,
         " nicht berechenbar \x88 " + erfuellt},
        {{100.0, DBL_MAX},
         "   1  10.36  50.99   365 " + B + " 1.520" + R + "                   1.961 " + B + " 1.961" + R + "\n   2" +
             beyond,
         why,
         " = 1.961 > 1 \x88 " + RED_FAIL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n.front());
        apptest::Example_File_Joint(d);
        d.nw_biegung = d.nw_schub = d.nw_strebe = 0;
        d.lasten.clear();
        for (const double n : c.n) {
            LoadCase lc;
            lc.name = QStringLiteral("LK");
            lc.nd_strebe = n;
            lc.kmod = 0.9;
            lc.kled = KLED_KURZ;
            d.lasten.append(lc);
        }
        d.cal_nachweise();
        const std::string page = Page(print_versatz);
        // The longest fore-wood is beyond the range of numbers.
        EXPECT_EQ(Count(page, " = 22.5 \xF8, min l" + SUB + "v" + R + " = --- mm\n"), 1) << page;
        const size_t table = page.find("#SHOWTABLE");
        ASSERT_NE(table, std::string::npos) << page;
        EXPECT_EQ(page.substr(table), head + c.rows + "#END_OF_TEXT\n#OLI_SETYPOSITION 1 -0.4000\n" + c.notes + para +
                                          " u" + SUB + "max" + R + c.verdict + end);
        const std::string summary = Page(print_zusammenfassung);
        EXPECT_EQ(Count(summary, para + " " + B + "Gesamtausnutzung aller Nachweise u" + SUB + "max,Ges" + R + B +
                                     c.verdict + end),
                  1)
            << summary;
    }
}

// A load is a number, whatever its value: N_d of the strut stored as exactly
// +-1e100, +-2e100 or +-3e100 kN prints as that number, "1e+100" and so on
// (Python: repr(1e100)), in the load table and as F_c,d in the strut's table;
// never the table's marks for infinity, "n.e.", "auto", "---" or an empty
// cell.
TEST_F(PrintTest, ALoadOfAnyValuePrintsAsItsNumberInTheTables)
{
    const struct {
        double n;
        const char* text;
    } cases[] = {
        {1e100, " 1e+100"},   {-1e100, " -1e+100"}, {2e100, " 2e+100"},
        {-2e100, " -2e+100"}, {3e100, " 3e+100"},   {-3e100, " -3e+100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        apptest::Example_File_Joint(d);
        d.nw_biegung = d.nw_schub = d.nw_strebe = 1;
        d.lasten.resize(1);
        d.lasten[0].nd_strebe = c.n;
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string list = List(), text = apptest::Unwrapped(list);
        const size_t results = text.find("Ergebnisse");
        const size_t strut = text.find(T("Stabilitätsnachweis der Strebe"), results);
        const size_t summary = text.find("Zusammenfassung", strut);
        ASSERT_NE(strut, std::string::npos) << text;
        ASSERT_NE(summary, std::string::npos) << text;
        const std::string loads = text.substr(0, results);
        const std::string strut_page = text.substr(strut, summary - strut);
        for (const std::string* part : {&loads, &strut_page}) {
            EXPECT_GE(Count(*part, c.text), 1) << *part;
            for (const char* mark : {"\xEC", "n.e.", "auto"}) EXPECT_EQ(Count(*part, mark), 0) << mark << *part;
        }
    }
}

// A sill and strut stored far beyond an int of millimetres: the page and the
// summary judge the step by the rule's own limit, h_G/4 = 2.5e9 mm at 45
// degrees for h_G = h_D = 1e10 mm and 2.5e299 mm for 1e300 mm
// (app/tests/hand/step_depth_limits.py); no limit an int could hold.
TEST_F(PrintTest, TheStepLimitOfDimensionsBeyondAnIntIsTheRules)
{
    const struct {
        double h, tv;
        const char* reason; // the summary's; nullptr: within the limit
    } cases[] = {
        {1e10, 2.2e9, nullptr},
        {1e10, 2.6e9, "2600000000 mm > max. 2500000000 mm (NCI NA.12.1)"},
        {1e300, 2.2e299, nullptr},
        {1e300, 2.6e299, "2.6e+299 mm > max. 2.5e+299 mm (NCI NA.12.1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " " + std::to_string(c.tv));
        d.typ = 0;
        d.gamma = 45;
        d.balken_b = 140;
        d.balken_hG = c.h;
        d.balken_hD = c.h;
        d.balken_tv1 = c.tv;
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string text = apptest::Unwrapped(List());
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(Count(text, "2147483647"), 0);
        if (!c.reason) {
            EXPECT_EQ(Count(text, "Einschnitttiefe"), 0);
            EXPECT_TRUE(d.tv_zu_tief.isEmpty());
            continue;
        }
        EXPECT_EQ(Count(text, "Versatz nicht nachgewiesen: t" + SUB + "v" + R + " = " + c.reason), 1) << text;
    }
}

// The list without its graphics blocks: their coordinates are the
// drawing's, no number the list states.
std::string Without_Graphics(const std::string& list)
{
    std::string out;
    size_t at = 0;
    for (;;) {
        const size_t block = list.find("#SHOWGRAFIC", at);
        out += list.substr(at, block == std::string::npos ? std::string::npos : block - at);
        if (block == std::string::npos) return out;
        at = list.find("\n#", block);
        if (at == std::string::npos) return out;
        ++at;
    }
}

// The longest run of digits in a text.
size_t Longest_Digit_Run(const std::string& text)
{
    size_t longest = 0, run = 0;
    for (const char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The most blanks before a number in exponent form: a table cell padded to
// the width of a fixed form the cell does not show has many.
size_t Most_Blanks_Before_An_Exponent(const std::string& text)
{
    size_t most = 0;
    for (size_t at = text.find("e+"); at != std::string::npos; at = text.find("e+", at + 2)) {
        size_t i = at;
        while (i > 0 && (std::isdigit((unsigned char)text[i - 1]) || text[i - 1] == '.' || text[i - 1] == '-')) --i;
        size_t blanks = 0;
        while (i > 0 && text[i - 1] == ' ') --i, ++blanks;
        most = std::max(most, blanks);
    }
    return most;
}

// Sizes stored at the far end of the range of numbers (the example position
// otherwise): every value the list states is one the calculation had, with
// no more digits than a double gives back (17), never "inf" or "nan", its
// table columns no wider than their numbers as printed; a
// stored value reads as the window and every reason spell it ("1e+300",
// "9007199254740992", never its binary expansion nor 9007199254740990). A
// notch 8e305 mm wide is worked out (app/tests/hand/wide_notch.py); a
// contact resistance or a buckling factor beyond the range of numbers
// (wide_notch.py, strut_slender.py) says why on its page.
TEST_F(PrintTest, SizesAtTheFarEndOfTheRangePrintOnlyNumbersTheyHold)
{
    const double two_53 = 9007199254740992.0;
    const struct {
        const char* what;
        double b, h_g, h_d, tv1, l_eff;
        std::vector<std::string> texts; // each on the list
    } cases[] = {
        {"notch 8e305 mm wide", 8e305, 180, 100, 30, 2000, {"Schwelle " + B + "8e+305/180 mm" + R}},
        {"contact resistance beyond the numbers",
         DBL_MAX,
         600,
         240,
         100,
         2000,
         {"Nachweis " + T("nicht berechenbar: S_1R,d mit b = 1.7976931348623157e+308 mm, t_v = 100 mm größer als "
                          "der Zahlenbereich der Rechnung"),
          "Versatz " + T("nicht berechenbar: S_1R,d mit b")}},
        {"l_eff 1e150",
         120,
         180,
         100,
         30,
         1e150,
         {"l" + SUB + "eff" + R + " = 1e+150 mm", T("Nachweis nicht berechenbar: k_y") + SUP + "2" + R}},
        {"l_eff 1e300", 120, 180, 100, 30, 1e300, {"l" + SUB + "eff" + R + " = 1e+300 mm"}},
        {"l_eff DBL_MAX", 120, 180, 100, 30, DBL_MAX, {"l" + SUB + "eff" + R + " = 1.7976931348623157e+308 mm"}},
        {"l_eff 2^53", 120, 180, 100, 30, two_53, {"l" + SUB + "eff" + R + " = 9007199254740992 mm"}},
        {"h_G = h_D = 1e300",
         120,
         1e300,
         1e300,
         30,
         2000,
         {"Schwelle " + B + "120/1e+300 mm" + R, "h" + SUB + "n" + R + " = 1e+300 mm"}},
        // A_n = (120 - 12 - 1) mm × 2.914e153 mm = 3.11798e155 mm².
        {"h_G 2.914e153", 120, 2.914e153, 100, 30, 2000, {"A" + SUB + "n" + R + " = 3.11798e+155 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.typ = 0;
        d.balken_b = c.b;
        d.balken_hG = c.h_g;
        d.balken_hD = c.h_d;
        d.balken_tv1 = c.tv1;
        d.strebe_leff = c.l_eff;
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string list = Without_Graphics(List()), text = apptest::Unwrapped(list);
        ASSERT_FALSE(list.empty());
        for (const char* none : {" inf", " nan", "-inf", "INF", "NAN", "9007199254740990"})
            EXPECT_EQ(Count(list, none), 0) << none << "\n" << list;
        EXPECT_LE(Longest_Digit_Run(list), 17u) << list;
        // A column is as wide as its numbers as printed, not as their fixed form: a
        // shorter number beside the longest text of a double (24 characters,
        // "-1.7976931348623157e+308") has fewer blanks before it than that.
        EXPECT_LE(Most_Blanks_Before_An_Exponent(list), 24u) << list;
        for (const std::string& t : c.texts) EXPECT_GE(Count(text, t), 1) << t << "\n" << text;
    }
}

// A view that no scale of the list fits on a page (17 x 25.7 cm within the
// margins; at the list's smallest scale, 1:1000, a length of L mm is L / 10000
// cm, plus 1.8 cm of margins) is left out: the list says so and names the
// size that is too large, with its value, with no scale announced above no
// picture and no graphics block the viewer would shrink. The example position
// keeps its view. h_G = 1e300 mm makes it too high; h_D = 1e300 mm too wide
// (its width along the sill, 2 h_D / sin 60) and too high (2 h_D); a strut
// load of 123456789.123 kN asks for min l_v = 1000 N cos 60 / (b k_cr f_v,d)
// = 371513485.79 mm (b 120, k_cr 0.5, f_v,d = 0.9 x 4 / 1.3), 37153 cm at
// 1:1000; 1e306 kN for 3.009259259e+306 mm.
TEST_F(PrintTest, AViewTheListCannotDrawIsLeftOutWithItsReason)
{
    const std::string smallest = T(" wäre die Zeichnung auch im kleinsten Maßstab der Druckliste (1:1000) ");
    const struct {
        double h_g, h_d, n;
        std::string why; // empty: drawn
    } cases[] = {
        {180, 100, 30.0, ""},
        {1e300, 100, 30.0, "h" + SUB + "G" + R + " = 1e+300 mm" + smallest + T("höher als eine Seite.")},
        {180, 1e300, 30.0, "h" + SUB + "D" + R + " = 1e+300 mm" + smallest + T("breiter und höher als eine Seite.")},
        {180, 100, 123456789.123, "min l" + SUB + "v" + R + " = 371513486 mm" + smallest + "breiter als eine Seite."},
        {180, 100, 1e306, "min l" + SUB + "v" + R + " = 3.00925925"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.h_g) + " " + std::to_string(c.h_d) + " " + std::to_string(c.n));
        d.balken_hG = c.h_g;
        d.balken_hD = c.h_d;
        d.lasten[0].nd_strebe = c.n;
        d.lasten[0].kmod = 0.9;
        d.lasten[0].kled = 3;
        printtest::Reset_Writers();
        Print_OliView(d);
        const std::string list = List(), text = apptest::Unwrapped(list);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(Count(list, "#SHOWGRAFIC"), c.why.empty() ? 1 : 0);
        EXPECT_EQ(Count(list, T("Ansicht Maßstab")), c.why.empty() ? 1 : 0);
        if (!c.why.empty()) {
            EXPECT_EQ(Count(text, T("Ansicht entfällt: mit ") + c.why), 1) << text;
        }
    }
}

TEST(PrintVerdicts, TextsAndColours)
{
    EXPECT_STREQ(oli_gruen(), "\xCE{C 1 0 160 0}");
    EXPECT_STREQ(oli_rot(), "\xCE{C 1 230 0 0}");
    EXPECT_STREQ(oli_farbe_aus(), "\xCE{C 768}");
    EXPECT_EQ(std::string(oli_ok()), GREEN_OK);
    EXPECT_EQ(std::string(oli_nicht_ok()), RED_FAIL);
    EXPECT_EQ(std::string(oli_erfuellt()), std::string("\xCE{C 1 0 160 0}") + T("Nachweis erfüllt") + "\xCE{C 768}");
    EXPECT_EQ(std::string(oli_nicht_erfuellt()),
              std::string("\xCE{C 1 230 0 0}") + T("Nachweis nicht erfüllt !!") + "\xCE{C 768}");
}

} // namespace
