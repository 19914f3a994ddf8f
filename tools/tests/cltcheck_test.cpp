// The command-line tool cltcheck: its lines for a catalogue product, worked out
// by hand (BBS 125 120/5s: E 12,000,000, f_m 18 N/mm2, f_v 4.0, f_R 1.0; EI =
// 12e6 * (3 * 0.02^3/12 + 2 * 0.02 * 0.05^2) = 1224 kNm2; sigma = 10 * 0.06 /
// 1224 * 12e6 = 5.882 N/mm2 at the faces, 10 * 0.04 / 1224 * 12e6 = 3.922 at
// the inner face of an outer layer; eta_m = 5.882 / (18 * 0.8 / 1.3); tau at
// the cross layer 12 * 12 / 1224 = 0.1176 N/mm2 against 0.8 / 1.3).
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kovfilefailure.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace {

using kovtest::ToolRun;

// The installation data that cltcheck reads its annex from; no DRAM, so that
// nothing of the annex library's housekeeping may reach the output.
std::string DataDir() { return std::string(KOV_SOURCE_DIR) + "/data"; }

// Runs a tool of the build with the arguments in a folder of the test's own.
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args, const std::string& dir,
                bool with_data = true)
{
    kovtest::ToolOptions o;
    o.folder = dir;
    o.unset = {"DRAM"};
    if (with_data)
        o.set = {"DATA=" + DataDir()};
    else
        o.unset.push_back("DATA");
    std::vector<std::string> argv{kovtest::tool_path(tool)};
    argv.insert(argv.end(), args.begin(), args.end());
    return kovtest::Run_Tool(argv, o);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

} // namespace

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The value after "η = " in the report, or -1.
double Eta(const std::string& out)
{
    const std::string eta = "η = ";
    for (const auto& l : Lines(out))
        if (l.rfind(eta, 0) == 0) return std::atof(l.c_str() + eta.size());
    return -1.0;
}

TEST(CltCheckTool, ChecksBinderholz)
{
    kovtest::TempDir dir("cltcheck");
    const ToolRun r = RunTool("cltcheck", {"check", "4", "6", "--M", "10", "--V", "12"}, dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = Lines(r.out);
    EXPECT_TRUE(Has(lines, "Produkt: Binderholz BBS 125 BBS 125 120/5s (Hersteller 4, Produkt 6)")) << r.out;
    EXPECT_TRUE(Has(lines, "Aufbau: 20.0 (30.0) 20.0 (30.0) 20.0 mm (Lagen von oben, Querlagen in Klammern)")) << r.out;
    EXPECT_TRUE(Has(lines, "EI = 1224.0 kNm² (Biegesteifigkeit des Streifens)")) << r.out;
    EXPECT_TRUE(Has(lines, "M_d = 10.000 kNm, V_d = 12.000 kN (Bemessungswerte)")) << r.out;
    EXPECT_TRUE(Has(lines, "σ_min = -5.882 N/mm², σ_max = 5.882 N/mm² (Biegespannungen, Zug positiv)")) << r.out;
    EXPECT_TRUE(Has(lines, "η_m = 0.531 in Lage 1 (Biegung): erfüllt")) << r.out;
    EXPECT_TRUE(Has(lines, "η_v = 0.191 in Lage 2 (Schub, in Querlagen Rollschub): erfüllt")) << r.out;
    EXPECT_TRUE(Has(lines, "η = 0.531 (größte Ausnutzung): erfüllt")) << r.out;
}

// A sagging moment puts the top layer in compression and the bottom layer in
// tension, printed tension positive, and the list says so. Per layer: sigma at
// its top and bottom, f_m,d = 0.8 * 18 / 1.3 = 11.077, the largest tau, f_v,d
// (0.8 * 4.0 / 1.3 = 2.462 along, 0.8 * 1.0 / 1.3 = 0.615 across) and eta.
TEST(CltCheckTool, LayersWithTheirStressesAndSigns)
{
    kovtest::TempDir dir("cltcheck");
    const ToolRun r = RunTool("cltcheck", {"check", "4", "6", "--M", "10", "--V", "12"}, dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto lines = Lines(r.out);
    EXPECT_TRUE(Contains(r.out, "Spannungen Zug positiv, Druck negativ; M_d > 0 biegt den Streifen durch: "
                                "Druck oben, Zug unten"))
        << r.out;
    EXPECT_TRUE(Has(lines, "1  20.0  tragend  -5.882  -3.922  11.077  0.118  2.462  0.531  erfüllt")) << r.out;
    EXPECT_TRUE(Has(lines, "2  30.0  quer  0.000  0.000  -  0.118  0.615  0.191  erfüllt")) << r.out;
    EXPECT_TRUE(Has(lines, "5  20.0  tragend  3.922  5.882  11.077  0.118  2.462  0.531  erfüllt")) << r.out;
    // A hogging moment turns the signs.
    const ToolRun h = RunTool("cltcheck", {"check", "4", "6", "--M", "-10", "--V", "12"}, dir.path());
    ASSERT_EQ(h.exit_code, 0) << h.err;
    EXPECT_TRUE(Has(Lines(h.out), "1  20.0  tragend  5.882  3.922  11.077  0.118  2.462  0.531  erfüllt")) << h.out;
}

TEST(CltCheckTool, SpanLoadAndEffectiveStiffness)
{
    kovtest::TempDir dir("cltcheck");
    // q 4 kN/m2 on 5 m: M = 4 * 25 / 8 = 12.5 kNm, V = 10 kN.
    const ToolRun r = RunTool("cltcheck", {"check", "4", "6", "--span", "5", "--q", "4"}, dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto lines = Lines(r.out);
    EXPECT_TRUE(Has(lines, "M_d = 12.500 kNm, V_d = 10.000 kN (Bemessungswerte)")) << r.out;
    EXPECT_NE(r.out.find("EI_ef = "), std::string::npos);
    // The gravity load compresses the top layer: sigma = 12.5 * 0.06 / 1224 * 12e6.
    EXPECT_TRUE(Contains(r.out, "\n1  20.0  tragend  -7.353  -4.902  ")) << r.out;
}

// A product without rolling-shear strength on record cannot be verified: no
// utilisation is printed, the reason goes to standard error in German.
TEST(CltCheckTool, MissingRollingShearStrengthIsRefused)
{
    kovtest::TempDir dir("cltcheck");
    const ToolRun r = RunTool("cltcheck", {"check", "1", "0", "--M", "5", "--V", "1"}, dir.path());
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_TRUE(Contains(r.err, "Für das Produkt Derix X-LAM X-60/3s ist keine Rollschubfestigkeit hinterlegt; der "
                                "Nachweis kann nicht geführt werden."))
        << r.err;
    EXPECT_FALSE(Contains(r.out, "eta")) << r.out;
}

// Every product of the catalogue, 4.5 m with 5 kN/m2: a finite utilisation,
// or for the products of manufacturer 1 without rolling-shear strength (all
// but X-70/3s) the refusal. Leno's products with a cross layer of LVL (0 2
// and 0 7) are checked. One test per manufacturer, so that they run side by
// side.
class CltCheckEveryProduct : public ::testing::TestWithParam<int> {};

TEST_P(CltCheckEveryProduct, IsCheckedOrRefused)
{
    kovtest::TempDir dir("cltcheck");
    const std::string m = std::to_string(GetParam());
    const ToolRun list = RunTool("cltcheck", {"list", m}, dir.path());
    ASSERT_EQ(list.exit_code, 0) << list.err;
    const auto lines = Lines(list.out);
    const size_t counts[8] = {27, 18, 17, 27, 15, 15, 31, 14};
    EXPECT_EQ(lines.size(), counts[GetParam()]);
    for (const auto& line : lines) {
        const std::string p = line.substr(m.size() + 1, line.find('\t') - m.size() - 1);
        const ToolRun r = RunTool("cltcheck", {"check", m, p, "--span", "4.5", "--q", "5"}, dir.path());
        if (m == "1" && p != "1") {
            EXPECT_EQ(r.exit_code, 1) << line;
            EXPECT_TRUE(Contains(r.err, "keine Rollschubfestigkeit hinterlegt")) << line << r.err;
            continue;
        }
        const double eta = Eta(r.out);
        EXPECT_TRUE(std::isfinite(eta) && eta > 0.0) << line << r.out;
        // the verdict and the exit code follow the utilisation
        EXPECT_EQ(r.exit_code, eta <= 1.001 ? 0 : 3) << line << r.err;
        EXPECT_TRUE(
            Contains(r.out, eta <= 1.001 ? "(größte Ausnutzung): erfüllt\n" : "(größte Ausnutzung): nicht erfüllt\n"))
            << line << r.out;
        EXPECT_FALSE(Contains(r.out, "inf") || Contains(r.out, "nan")) << line << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CltCheckEveryProduct, ::testing::Range(0, 8));

// Fire values: gamma_M,fi = 1.0, k_mod,fi = 1.0, k_fi = 1.15, so a C24 layer
// of Leno "120" (24 (24) 24 (24) 24, beta 0.7, char stays) has f_m,d,fi =
// 1.15 * 24 = 27.6 N/mm2. 30 min from the bottom: 21 mm char + 7 = 28 mm
// take the bottom layer and 4 mm of the cross layer above it.
TEST(CltCheckTool, FireValues)
{
    kovtest::TempDir dir("cltcheck");
    const ToolRun r = RunTool(
        "cltcheck", {"check", "0", "8", "--span", "4.5", "--q", "5", "--fire", "30", "--side", "1"}, dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto lines = Lines(r.out);
    EXPECT_TRUE(Contains(r.out, "die angegebenen Lasten sind die Bemessungslasten im Brandfall")) << r.out;
    EXPECT_TRUE(Has(lines, "γ_M,fi = 1.00, k_mod,fi = 1.00, k_fi = 1.15")) << r.out;
    EXPECT_TRUE(Has(lines, "k_fi nach EN 1995-1-2:2004, 2.3 (4), Tabelle 2.1 (Brettschichtholz)")) << r.out;
    EXPECT_TRUE(Has(lines, "Brand: t = 30.0 min, Seite 1 (unten), d_ef = 28.00 mm (wirksame Abbrandtiefe)")) << r.out;
    EXPECT_TRUE(Has(lines, "Restquerschnitt: 24.0 (24.0) 24.0 (20.0) mm, Breite 1000.0 mm")) << r.out;
    EXPECT_TRUE(Contains(r.out, "Restlagen (von oben;")) << r.out;
    bool top = false;
    for (const auto& l : lines)
        if (l.rfind("1  24.0  tragend  -", 0) == 0) top = l.find("  27.600  ") != std::string::npos;
    EXPECT_TRUE(top) << r.out;
    EXPECT_TRUE(Contains(r.out, "\n4  20.0  quer  ")) << r.out;
    EXPECT_FALSE(Contains(r.out, "\n5  ")) << r.out;
}

// A fire on a face across the layers narrows the strip, the load stays on the
// full metre: BBS 125 120/5s, 4.5 m, 5 kN/m2 (M 12.656 kNm), beta 0.9.
// eta = sigma / (1.15 * 18) with sigma = M 0.06 12e6 / (EI b / 1 m):
// 0 min 0.360, 30 min (d_ef 34, b 0.966) 0.372, 60 min (d_ef 61) 0.383.
TEST(CltCheckTool, FireFromTheSideNarrowsTheSectionNotTheLoad)
{
    kovtest::TempDir dir("cltcheck");
    struct {
        const char* t;
        double eta;
        const char* width;
    } rows[] = {{"0", 0.35965, "Breite 1000.0 mm (Last auf 1000.0 mm)"},
                {"30", 0.37231, "Breite 966.0 mm (Last auf 1000.0 mm)"},
                {"60", 0.38302, "Breite 939.0 mm (Last auf 1000.0 mm)"}};
    for (const auto& row : rows) {
        const ToolRun r = RunTool(
            "cltcheck", {"check", "4", "6", "--span", "4.5", "--q", "5", "--fire", row.t, "--side", "2"}, dir.path());
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NEAR(Eta(r.out), row.eta, 0.0006) << row.t << r.out;
        EXPECT_TRUE(Contains(r.out, row.width)) << r.out;
        EXPECT_TRUE(Contains(r.out, "M_d = 12.656 kNm, V_d = 11.250 kN (Bemessungswerte)")) << r.out;
    }
}

// Without DATA the tool names the variable; there is no annex housekeeping
// on standard error.
TEST(CltCheckTool, NamesAMissingDataFolder)
{
    kovtest::TempDir dir("cltcheck");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"check", "4", "6", "--M", "10", "--V", "12"}, std::vector<std::string>{"list"}}) {
        const ToolRun r = RunTool("cltcheck", args, dir.path(), false);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(Contains(r.err, "Die Umgebungsvariable DATA ist nicht gesetzt.")) << r.err;
        EXPECT_FALSE(Contains(r.err, "Safeguard")) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// Every option is range-checked: the reproducers of absurd values and the
// values the standard cannot have are refused with a German message that
// names the option and its range (exit code 2); so is a wrong command line.
TEST(CltCheckTool, OptionsOutOfRangeAreRefused)
{
    kovtest::TempDir dir("cltcheck");
    const std::vector<std::string> forces{"check", "4", "6", "--M", "10", "--V", "12"};
    const std::vector<std::string> span{"check", "4", "6", "--span", "4.5", "--q", "5"};
    struct {
        std::vector<std::string> base, extra;
        const char* named;
    } rows[] = {
        {forces,
         {"--kmod", "-1", "--duration", "8"},
         "Option --kmod: der Wert -1 liegt außerhalb des zulässigen "
         "Bereichs 0,2 ≤ k_mod ≤ 1,1."},
        {forces, {"--kmod", "1.2", "--duration", "8"}, "0,2 ≤ k_mod ≤ 1,1"},
        {forces, {"--kmod", "0.9"}, "Option --kmod gilt nur mit --duration 8"},
        {forces, {"--duration", "8"}, "Option --duration 8 verlangt --kmod"},
        {{"check", "4", "6", "--M", "1e308", "--V", "12"}, {}, "Option --M: der Wert 1e308 liegt außerhalb"},
        // "nan" and "inf" are no number a user means (strtod takes them).
        {{"check", "4", "6", "--M", "nan", "--V", "12"}, {}, "Option --M: \"nan\" ist keine Zahl"},
        {{"check", "4", "6", "--M", "10", "--V", "inf"}, {}, "Option --V: \"inf\" ist keine Zahl"},
        {{"check", "4", "6", "--M", "0", "--V", "0"}, {}, "keine Last"},
        {{"check", "4", "6", "--span", "1e200", "--q", "5"},
         {},
         "Option --span: der Wert 1e200 liegt außerhalb des "
         "zulässigen Bereichs 0,5 ≤ L ≤ 30 m."},
        {{"check", "4", "6", "--span", "-4.5", "--q", "5"}, {}, "Option --span"},
        {{"check", "4", "6", "--span", "0", "--q", "5"}, {}, "Option --span"},
        {{"check", "4", "6", "--span", "4.5", "--q", "-5"}, {}, "Option --q: der Wert -5 liegt außerhalb"},
        {{"check", "4", "6", "--span", "4.5", "--q", "0"}, {}, "0 < q ≤ 500 kN/m²"},
        {span,
         {"--fire", "1e300", "--side", "2"},
         "Option --fire: der Wert 1e300 liegt außerhalb des zulässigen "
         "Bereichs 0 ≤ t ≤ 240 min."},
        {span, {"--fire", "-30", "--side", "2"}, "Option --fire"},
        {span,
         {"--gamma-m", "1e-320"},
         "Option --gamma-m: der Wert 1e-320 liegt außerhalb des zulässigen Bereichs "
         "1,0 ≤ γ_M ≤ 2,0."},
        {span, {"--gamma-m", "0"}, "Option --gamma-m"},
        {span, {"--width", "-5"}, "Option --width: der Wert -5 liegt außerhalb"},
        {span, {"--c", "0"}, "Option --c"},
        {span, {"--service", "7"}, "Option --service: \"7\" ist nicht zulässig; zulässig ist 1, 2 oder 3."},
        {span, {"--duration", "12"}, "Option --duration: \"12\" ist nicht zulässig"},
        {span, {"--dir", "2"}, "Option --dir"},
        {span,
         {"--fire", "30", "--side", "4"},
         "Option --side: \"4\" ist nicht zulässig; zulässig ist 0 (oben), 1 "
         "(unten), 2 oder 3 (Seitenflächen)."},
        {span, {"--fire", "30", "--side", "-1"}, "Option --side"},
        {span, {"--fire", "30", "--side", "0", "--k2", "0", "--tch", "10", "--tf", "20"}, "Option --k2"},
        {span, {"--fire", "30", "--side", "0", "--tch", "nan", "--tf", "20"}, "Option --tch"},
        {span, {"--fire", "30", "--side", "0", "--tch", "20", "--tf", "10"}, "t_ch ≤ t_f"},
        {span, {"--fire", "30", "--side", "0", "--gamma-m", "1.3"}, "gelten nicht mit --fire"},
        {span, {"--tch", "10", "--tf", "20"}, "gelten nur mit --fire"},
        {span, {"--span", "4"}, "Option --span ist zweimal angegeben."},
        {span, {"--bogus", "1"}, "Option --bogus ist unbekannt."},
        {span, {"--width"}, "Option --width: der Wert fehlt."},
        {{"check", "4", "6", "--M", "ten", "--V", "12"}, {}, "Option --M: \"ten\" ist keine Zahl"},
        {{"check", "4", "6", "--M", "1,0,0", "--V", "12"}, {}, "Option --M: \"1,0,0\" ist keine Zahl"},
        {{"check", "4", "6", "--M", "1,5.0", "--V", "12"}, {}, "Option --M: \"1,5.0\" ist keine Zahl"},
        {{"check", "4", "6", "--span", "30,5", "--q", "5"}, {}, "Option --span: der Wert 30,5 liegt außerhalb"},
        {{"check", "4", "6", "--M", "10"}, {}, "--M und --V gehören zusammen"},
        {{"check", "4", "6", "--M", "10", "--V", "12", "--span", "3"}, {}, "--span und --q gehören zusammen"},
        {{"check", "4", "15", "--M", "10", "--V", "12"},
         {},
         "Produkt \"15\": der Hersteller 4 hat die Produkte 0 bis 14"},
        {{"check", "8", "0", "--M", "10", "--V", "12"},
         {},
         "Hersteller \"8\": zulässig ist eine ganze Zahl von 0 bis 7"},
        {{"list", "9"}, {}, "Hersteller \"9\": zulässig ist eine ganze Zahl von 0 bis 7"},
        {{"frobnicate"},
         {},
         "cltcheck: unbekannter Befehl frobnicate (list oder check) (Aufruf und Optionen: "
         "cltcheck --help)"},
        {{}, {}, "Aufruf: cltcheck list [M]"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args = row.base;
        args.insert(args.end(), row.extra.begin(), row.extra.end());
        const ToolRun r = RunTool("cltcheck", args, dir.path());
        std::string cmd;
        for (const auto& a : args) cmd += a + " ";
        EXPECT_EQ(r.exit_code, 2) << cmd << r.err;
        EXPECT_TRUE(Contains(r.err, row.named)) << cmd << "\n" << r.err;
        EXPECT_EQ(r.out, "") << cmd;
    }
}

TEST(CltCheckTool, NoCheckPossibleIsExitCodeOne)
{
    kovtest::TempDir dir("cltcheck");
    // 240 min from the top char all of 60/3s: nothing is left.
    const ToolRun burnt =
        RunTool("cltcheck", {"check", "4", "0", "--M", "1", "--V", "1", "--fire", "240", "--side", "0"}, dir.path());
    EXPECT_EQ(burnt.exit_code, 1);
    EXPECT_TRUE(Contains(burnt.err, "bleibt vom Querschnitt nichts")) << burnt.err;
    const ToolRun oli = RunTool(
        "cltcheck", {"check", "4", "6", "--M", "10", "--V", "12", "--oli", "/no/such/folder/x.oli"}, dir.path());
    EXPECT_EQ(oli.exit_code, 1);
    EXPECT_TRUE(Contains(oli.err,
                         "Die Ausgabeliste kann nicht geschrieben werden. Die Datei \xE2\x80\x9E/no/such/folder/"
                         "x.oli\xE2\x80\x9C konnte nicht geschrieben werden: der Ordner \xE2\x80\x9E/no/such/"
                         "folder\xE2\x80\x9C existiert nicht."))
        << oli.err;
}

TEST(CltCheckTool, ListsTheCatalogue)
{
    kovtest::TempDir dir("cltcheck");
    const ToolRun r = RunTool("cltcheck", {"list"}, dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto lines = Lines(r.out);
    EXPECT_EQ(lines.size(), 164u);
    // The first product: 23.3 (23.3) 23.3, board-width rule 8 * 23.3 / 69.9
    EXPECT_EQ(lines[0].substr(0, 4), "0 0\t");
    EXPECT_NE(lines[0].find("\tLeno\t70\t69.9 mm\t3 Lagen\t23.3 (23.3) 23.3\tk 2.667\t"), std::string::npos)
        << lines[0];
    const ToolRun one = RunTool("cltcheck", {"list", "7"}, dir.path());
    EXPECT_EQ(Lines(one.out).size(), 14u);
}

// Each input is echoed with the digits computed with, in the printed lines and in the output
// list (code page 850, byte for byte): --kmod 0.6555 is no "0.66" (f_m,d = 0.6555 · 24 / 1.3),
// a γ_M of 1.30000000000001 no "1.30", a c of 0.30000000000000004 no "0.30"; a value its decimals
// give back keeps them ("1000.0", "1.30").
TEST(CltCheckTool, EchoesEachInputWithTheDigitsComputedWith)
{
    const std::string dir = kovtest::kept_dir("clt", "cltcheck_echo");
    ASSERT_FALSE(dir.empty());
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--duration", "8", "--kmod", "0.6555", "--gamma-m", "1.30000000000001", "--c", "0.30000000000000004"},
         "Lasteinwirkungsdauer 8 (k_mod = 0.6555), γ_M = 1.30000000000001, c = 0.30000000000000004"},
        {{"--duration", "8", "--kmod", "0.8", "--gamma-m", "1.3"},
         "Lasteinwirkungsdauer 8 (k_mod = 0.80), γ_M = 1.30, c = 1.00"},
        {{"--width", "1000.25"}, "Breite 1000.25 mm, Spannrichtung 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string oli = dir + "/echo.oli";
        std::vector<std::string> args{"check", "4", "6", "--M", "10", "--V", "12", "--oli", oli};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun r = RunTool("cltcheck", args, dir);
        ASSERT_TRUE(r.exit_code == 0 || r.exit_code == 3) << r.err;
        EXPECT_TRUE(Contains(r.out, c.line)) << r.out;
        // The list holds the same line in code page 850, γ as its font's byte.
        std::string cp850 = c.line;
        const std::string gamma = "γ";
        for (size_t at; (at = cp850.find(gamma)) != std::string::npos;) cp850.replace(at, gamma.size(), "\xC0");
        const std::string list = kovtest::read_file(oli);
        EXPECT_TRUE(Contains(list, cp850) || Contains(list, c.line.substr(0, c.line.find(", \xCE\xB3")))) << list;
    }
}

TEST(CltCheckTool, FireAndOutputList)
{
    const std::string dir = kovtest::kept_dir("clt", "cltcheck");
    ASSERT_FALSE(dir.empty());
    const std::string oli = dir + "/cltcheck.oli";
    // BBS 125 120/5s 30 min from the bottom, unprotected, beta 0.9, checked
    // on the residual section with the fire values k_mod,fi 1, gamma_M,fi 1,
    // k_fi 1.15.
    const ToolRun r = RunTool(
        "cltcheck", {"check", "4", "6", "--M", "10", "--V", "12", "--fire", "30", "--side", "1", "--oli", oli}, dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // 30 min at 0.9 from the bottom: 20 mm through (22.2 min), 7.8 min at 1.8:
    // d_char 34.0, d_ef 41.0; 41 mm off the bottom leaves 9 mm of the cross layer.
    const auto lines = Lines(r.out);
    EXPECT_TRUE(Has(lines, "Brand: t = 30.0 min, Seite 1 (unten), d_ef = 41.00 mm (wirksame Abbrandtiefe)")) << r.out;
    EXPECT_TRUE(Has(lines, "Restquerschnitt: 20.0 (30.0) 20.0 (9.0) mm, Breite 1000.0 mm")) << r.out;
    const std::string list = kovtest::read_file(oli);
    EXPECT_NE(list.find("EI = "), std::string::npos);
    EXPECT_NE(list.find("k_fi = 1.15"), std::string::npos);
    EXPECT_NE(list.find("Restquerschnitt nach dem Brand, Lagen von oben; Spannungen: Zug positiv, Druck negativ"),
              std::string::npos);
    EXPECT_NE(list.find("#SHOWTABLE"), std::string::npos);
    const ToolRun page = RunTool("olirender", {"--page", "1", oli, dir + "/cltcheck.png"}, dir);
    EXPECT_EQ(page.exit_code, 0) << page.err;
    EXPECT_TRUE(kovtest::exists(dir + "/cltcheck.png"));
}

// Every utilisation carries its verdict, and the exit code says whether all
// checks are met (0) or not (3; 1 and 2 stay the codes of no check possible
// and of a refused call). Worked out by hand from the catalogue: Leno "100"
// is 100/3 (100/3) 100/3 mm of C24 (f_m,k 24, E 11000 N/mm2; rolling shear
// f_R 0.85 below 115 mm), k_mod 0.8, gamma_M 1.3. Span 8 m, 10 kN/m2: M_d =
// 80 kNm, EI = 11e6 * 2 * (t^3/12 + t z^2) with t = z = 1/30 m = 882.7 kNm2,
// sigma = 80 * 0.05 / 882.7 * 11e6 = 49.846 N/mm2 against f_m,d = 0.8 * 24 /
// 1.3 = 14.769: eta_m = 3.375; tau in the cross layer V S / EI = 40 * 11e6 *
// (1/30)^2 / 882.7 = 0.554 against 0.8 * 0.85 / 1.3 = 0.523: eta_v = 1.059.
// Fire 120 min from below (beta 0.7, char stays): d_ef = 84 + 7 = 91 mm
// leaves 9 mm of the top layer; span 5 m, 2 kN/m2: M_d = 6.25 kNm, sigma =
// 6 M / t^2 = 462.963 N/mm2 against 1.15 * 24 = 27.6: eta = 16.774.
TEST(CltCheckTool, VerdictBesideEveryUtilisationAndItsExitCode)
{
    kovtest::TempDir dir("cltcheck");
    const struct {
        std::vector<std::string> args;
        int exit_code;
        std::vector<std::string> lines;
    } rows[] = {
        {{"check", "0", "5", "--span", "8", "--q", "10"},
         3,
         {"η_m = 3.375 in Lage 1 (Biegung): nicht erfüllt",
          "η_v = 1.059 in Lage 2 (Schub, in Querlagen Rollschub): nicht erfüllt",
          "η = 3.375 (größte Ausnutzung): nicht erfüllt",
          "1  33.3  tragend  -49.846  -16.615  14.769  0.554  2.462  3.375  nicht erfüllt"}},
        {{"check", "0", "5", "--span", "5", "--q", "2", "--fire", "120", "--side", "1"},
         3,
         {"η = 16.774 (größte Ausnutzung): nicht erfüllt",
          "η_v = 0.181 in Lage 1 (Schub, in Querlagen Rollschub): erfüllt"}},
        {{"check", "4", "6", "--M", "10", "--V", "12"}, 0, {"η = 0.531 (größte Ausnutzung): erfüllt"}},
        // a decimal comma is read as the point: 5.5 m, 2 kN/m2 gives M_d = 7.5625
        // kNm (printed 7.563: the half rounded away from zero, by the one rule
        // of every printed number, the list's tables included), eta = 7.5625 *
        // 0.05 / 882.7 * 11000 / 14.769 = 0.319
        {{"check", "0", "5", "--span", "5,5", "--q", "2,0"},
         0,
         {"M_d = 7.563 kNm, V_d = 5.500 kN (Bemessungswerte)", "η = 0.319 (größte Ausnutzung): erfüllt"}},
    };
    const ToolRun point = RunTool("cltcheck", {"check", "0", "5", "--span", "5.5", "--q", "2"}, dir.path());
    for (const auto& row : rows) {
        const ToolRun r = RunTool("cltcheck", row.args, dir.path());
        if (row.args[4] == "5,5") {
            EXPECT_EQ(r.out, point.out);
        }
        EXPECT_EQ(r.exit_code, row.exit_code) << row.args[2] << r.err;
        EXPECT_EQ(r.err, "");
        const auto lines = Lines(r.out);
        for (const auto& line : row.lines) EXPECT_TRUE(Has(lines, line)) << line << "\n" << r.out;
    }
    // The list of a check that is not met is written as well, with the
    // verdicts in code page 850 (0x81 u-umlaut, 0x94 o-umlaut, 0xE1 sharp s).
    const std::string oli = dir.path() + "/nicht.oli";
    const ToolRun r = RunTool("cltcheck", {"check", "0", "5", "--span", "8", "--q", "10", "--oli", oli}, dir.path());
    EXPECT_EQ(r.exit_code, 3) << r.err;
    const std::string list = kovtest::read_file(oli);
    // eta in the list font's byte (0xC1), the rest code page 850.
    EXPECT_NE(list.find("\xC1 = 3.375 (gr\x94\xE1te Ausnutzung): nicht erf\x81llt"), std::string::npos) << list;
    // the list writer sets the 2 of kNm2 as a superscript (0xCE / ... 0xCE r)
    EXPECT_NE(list.find("EI = 882.7 kNm\xCE/2\xCEr (Biegesteifigkeit des Streifens)"), std::string::npos) << list;
    EXPECT_NE(list.find("nicht erf\x81llt"), list.rfind("nicht erf\x81llt"));
    EXPECT_EQ(list.find("\xC3"), std::string::npos) << "no UTF-8 in the list";
}

// --help and -h answer with the German usage on standard output: every
// option with its meaning and its range, the exit codes; without arguments
// the same goes to standard error with exit code 2.
TEST(CltCheckTool, HelpNamesEveryOptionInGerman)
{
    kovtest::TempDir dir("cltcheck");
    for (const char* flag : {"--help", "-h"}) {
        const ToolRun r = RunTool("cltcheck", {flag}, dir.path());
        EXPECT_EQ(r.exit_code, 0) << flag;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Aufruf: cltcheck list [M]\n", 0), 0u) << r.out;
        const char* const ranges[][2] = {{"--span L", "0,5 ≤ L ≤ 30 m"},      {"--q Q", "0 < q ≤ 500 kN/m²"},
                                         {"--M M", "−10000 ≤ M ≤ 10000 kNm"}, {"--V V", "−10000 ≤ V ≤ 10000 kN"},
                                         {"--width B", "100 ≤ B ≤ 10000 mm"}, {"--kmod K", "0,2 ≤ k_mod ≤ 1,1"},
                                         {"--gamma-m G", "1,0 ≤ γ_M ≤ 2,0"},  {"--c C", "0,1 ≤ c ≤ 2,0"},
                                         {"--fire T", "0 ≤ t ≤ 240 min"},     {"--tch T", "0 ≤ t_ch ≤ 240 min"},
                                         {"--tf T", "0 ≤ t_f ≤ 240 min"},     {"--k2 K", "0 < k2 ≤ 1,0"},
                                         {"--k3 K", "1,0 ≤ k3 ≤ 2,0"}};
        for (const auto& range : ranges) {
            const size_t at = r.out.find(std::string("\n  ") + range[0] + " ");
            ASSERT_NE(at, std::string::npos) << range[0];
            const std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
            EXPECT_TRUE(Contains(line, std::string("; zulässig ") + range[1])) << line;
        }
        for (const char* text : {"--dir D", "--service S", "--duration K", "--side S", "--oli DATEI", "[kN/m²]",
                                 "Stützweite des Einfeldträgers [m]", "Dezimalkomma",
                                 "Exit-Codes: 0 alle Nachweise erfüllt; 3 ein Nachweis nicht erfüllt",
                                 "1 kein Nachweis möglich", "2 Aufruf fehlerhaft"})
            EXPECT_TRUE(Contains(r.out, text)) << text;
        EXPECT_FALSE(Contains(r.out, "usage")) << r.out;
    }
    const ToolRun none = RunTool("cltcheck", {}, dir.path());
    EXPECT_EQ(none.exit_code, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_TRUE(Contains(none.err, "Exit-Codes")) << none.err;
}

// What goes to the terminal is in its character set: under a Latin-1 locale
// the verdict's u-umlaut is one byte, and eta, which the character set does
// not hold, is the shared helper's '?'.
TEST(CltCheckTool, TerminalTextInTheTerminalsCharacterSet)
{
    kovtest::TempDir dir("cltcheck");
    kovtest::ToolOptions o;
    o.folder = dir.path();
    o.unset = {"DRAM"};
    o.set = {"DATA=" + DataDir(), "LC_ALL=de_DE.ISO-8859-1"};
    const ToolRun r =
        kovtest::Run_Tool({kovtest::tool_path("cltcheck"), "check", "0", "5", "--span", "8", "--q", "10"}, o);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_TRUE(Contains(r.out, "? = 3.375 (gr\xF6\xDF"
                                "te Ausnutzung): nicht erf\xFCllt\n"))
        << r.out;
    EXPECT_FALSE(Contains(r.out, "\xC3"));
}

// A utilisation is judged by the system's one limit (1.001) and printed with
// the decimals its verdict needs. BBS 125 120/5s (Binderholz, 4 6) as worked
// out above: eta_m = M [kNm] * 0.06 * 12e6 / 1224 / 1000 / (0.8 * 18 / 1.3) =
// M / 18.830769; so M = 18.8315224615 gives eta 1.00004 and M = 18.8533661538
// gives 1.0012 (V = 1 kN leaves the shear far below).
TEST(CltCheckTool, VerdictCanBeReadFromTheNumber)
{
    kovtest::TempDir dir("cltcheck");
    const struct {
        const char* M;
        int exit_code;
        const char* eta; // as printed
        const char* verdict;
    } cases[] = {
        {"18.8315224615", 0, "1.000", "erfüllt"},
        {"18.8533661538", 3, "1.0012", "nicht erfüllt"},
        {"18.8514830769", 3, "1.0011", "nicht erfüllt"}, // 1.0011
        {"10", 0, "0.531", "erfüllt"},
    };
    for (const auto& c : cases) {
        const ToolRun r = RunTool("cltcheck", {"check", "4", "6", "--M", c.M, "--V", "1"}, dir.path());
        EXPECT_EQ(r.exit_code, c.exit_code) << c.M << r.err;
        const auto lines = Lines(r.out);
        const std::string eta = c.eta, verdict = c.verdict;
        EXPECT_TRUE(Has(lines, "η = " + eta + " (größte Ausnutzung): " + verdict)) << r.out;
        EXPECT_TRUE(Has(lines, "η_m = " + eta + " in Lage 1 (Biegung): " + verdict)) << r.out;
        EXPECT_TRUE(Contains(r.out, "\n1  20.0  tragend  ")) << r.out;
        EXPECT_TRUE(Contains(r.out, "  " + eta + "  " + verdict + "\n")) << r.out;
    }
}

// A length, a strength or its factor has a lower bound a real plate has:
// 1e-300 mm of width would print a utilisation of 300 digits.
TEST(CltCheckTool, LowerBoundsOfLengthsAndStrengths)
{
    kovtest::TempDir dir("cltcheck");
    const std::vector<std::string> forces = {"check", "4", "6", "--M", "10", "--V", "12"};
    const struct {
        std::vector<std::string> extra;
        int exit_code;
        const char* says; // on standard error
    } cases[] = {
        {{"--width", "1e-300"},
         2,
         "Option --width: der Wert 1e-300 liegt außerhalb des zulässigen Bereichs 100 ≤ B ≤ 10000 mm."},
        {{"--width", "99,9"}, 2, "Option --width: der Wert 99,9 liegt außerhalb des zulässigen Bereichs"},
        // the lowest values are checked: the moment on a 100 mm strip, and
        // k_mod 0.2 for 0.8, give utilisations above 1
        {{"--width", "100"}, 3, ""},
        {{"--duration", "8", "--kmod", "1e-300"},
         2,
         "Option --kmod: der Wert 1e-300 liegt außerhalb des zulässigen Bereichs 0,2 ≤ k_mod ≤ 1,1."},
        {{"--duration", "8", "--kmod", "0,2"}, 3, ""},
        {{"--c", "1e-300"}, 2, "Option --c: der Wert 1e-300 liegt außerhalb des zulässigen Bereichs 0,1 ≤ c ≤ 2,0."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = forces;
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const ToolRun r = RunTool("cltcheck", args, dir.path());
        EXPECT_EQ(r.exit_code, c.exit_code) << c.extra[0] << " " << c.extra.back() << r.err;
        EXPECT_TRUE(Contains(r.err, c.says)) << r.err;
    }
    const ToolRun span = RunTool("cltcheck", {"check", "4", "6", "--span", "1e-300", "--q", "5"}, dir.path());
    EXPECT_EQ(span.exit_code, 2);
    EXPECT_TRUE(Contains(span.err, "Option --span: der Wert 1e-300 liegt außerhalb des zulässigen Bereichs 0,5 ≤ L ≤ "
                                   "30 m."))
        << span.err;
}

// The symbols are written as such in the terminal's character set: γ_M, σ,
// τ, η and N/mm², not their names.
TEST(CltCheckTool, SymbolsAreWrittenAsSymbols)
{
    kovtest::TempDir dir("cltcheck");
    const ToolRun r = RunTool("cltcheck", {"check", "4", "6", "--M", "10", "--V", "12"}, dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    for (const char* symbol : {"γ_M = 1.30", "σ_min = ", "τ_max = ", "η = ", "σ_oben", "[N/mm²]"})
        EXPECT_TRUE(Contains(r.out, symbol)) << symbol << "\n" << r.out;
    for (const char* name : {"gamma", "sigma", "eta", "tau", "mm 2"})
        EXPECT_FALSE(Contains(r.out, name)) << name << "\n" << r.out;
    const ToolRun fire = RunTool(
        "cltcheck", {"check", "4", "6", "--span", "4.5", "--q", "5", "--fire", "30", "--side", "1"}, dir.path());
    EXPECT_TRUE(Contains(fire.out, "γ_M,fi = 1.00")) << fire.out;
    EXPECT_FALSE(Contains(fire.out, "gamma")) << fire.out;
}

// An output list that cannot be written completely (the file-size limit
// stands in for a full disk) names the file and the reason; the old list
// stays.
TEST(CltCheckTool, FullDiskNamesTheListAndTheReason)
{
    kovtest::TempDir dir("cltcheck");
    const std::string oli = dir / "strip.oli";
    ASSERT_TRUE(kovtest::write_file(oli, "old list"));
    ToolRun r;
    {
        kovtest::FileSizeLimit full_disk(512);
        r = RunTool("cltcheck", {"check", "4", "6", "--M", "10", "--V", "12", "--oli", oli}, dir.path());
    }
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "cltcheck: Die Ausgabeliste kann nicht geschrieben werden. " +
                         Kov_Write_Failure_Text(oli.c_str(), 0, EFBIG) + "\n");
    EXPECT_EQ(kovtest::read_file(oli), "old list");
    EXPECT_TRUE(kovtest::temporaries_beside(oli).empty());
}

// The load-duration classes 5 to 7 are those of the material tables: 5
// (short or instantaneous) takes the mean k_mod of 3 and 4, as the German
// annex keeps it (its switch of the combined class is set); 6 (accidental)
// and 7 (earthquake) take that of 4 and, unless --gamma-m names another, the
// annex's gamma_M of accidental situations, 1.0. BBS 125 120/5s as worked out
// above (sigma 5.882 N/mm2 at the faces against f_m,k 18; tau 0.1176 N/mm2 in
// the cross layers against f_R 1.0), softwood, k_mod by EN 1995-1-1, Table
// 3.1, service classes 1 and 2: 0.8 medium, 0.9 short, 1.1 instantaneous;
// service class 3: 0.65, 0.7, 0.9.
//   2:    0.8 / 1.3: eta_m = 5.882 / 11.077 = 0.531, eta_v = 0.1176 / 0.615 = 0.191;
//   5:    1.0 / 1.3: 5.882 / 13.846 = 0.425, 0.1176 / 0.769 = 0.153;
//   5, service class 3: (0.7 + 0.9) / 2 = 0.8, as class 2 in service class 1;
//   6, 7: 1.1 / 1.0: 5.882 / 19.8 = 0.297, 0.1176 / 1.1 = 0.107;
//   6 with --gamma-m 1,3: 1.1 / 1.3: 5.882 / 15.231 = 0.386, 0.1176 / 0.846 = 0.139.
TEST(CltCheckTool, LoadDurationClassesFiveToSeven)
{
    kovtest::TempDir dir("cltcheck");
    const std::string accidental = "γ_M = 1.00 (außergewöhnliche Bemessungssituation), c = 1.00";
    const struct {
        std::vector<std::string> extra;
        std::string settings; // after "Breite 1000.0 mm, Spannrichtung 0, "
        const char* eta_m;
        const char* eta_v;
    } cases[] = {
        {{}, "Nutzungsklasse 1, Lasteinwirkungsdauer 2 (mittel), k_mod = 0.80, γ_M = 1.30, c = 1.00", "0.531", "0.191"},
        {{"--duration", "5"},
         "Nutzungsklasse 1, Lasteinwirkungsdauer 5 (kurz/sehr kurz), k_mod = 1.00, γ_M = 1.30, c = 1.00",
         "0.425",
         "0.153"},
        {{"--duration", "5", "--service", "3"},
         "Nutzungsklasse 3, Lasteinwirkungsdauer 5 (kurz/sehr kurz), k_mod = 0.80, γ_M = 1.30, c = 1.00",
         "0.531",
         "0.191"},
        {{"--duration", "6"},
         "Nutzungsklasse 1, Lasteinwirkungsdauer 6 (außergewöhnlich), k_mod = 1.10, " + accidental,
         "0.297",
         "0.107"},
        {{"--duration", "7"},
         "Nutzungsklasse 1, Lasteinwirkungsdauer 7 (Erdbeben), k_mod = 1.10, " + accidental,
         "0.297",
         "0.107"},
        {{"--duration", "6", "--gamma-m", "1,3"},
         "Nutzungsklasse 1, Lasteinwirkungsdauer 6 (außergewöhnlich), k_mod = 1.10, γ_M = 1.30, c = 1.00",
         "0.386",
         "0.139"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"check", "4", "6", "--M", "10", "--V", "12"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const ToolRun r = RunTool("cltcheck", args, dir.path());
        SCOPED_TRACE(c.settings);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const auto lines = Lines(r.out);
        EXPECT_TRUE(Has(lines, "Breite 1000.0 mm, Spannrichtung 0, " + c.settings)) << r.out;
        EXPECT_TRUE(Has(lines, std::string("η_m = ") + c.eta_m + " in Lage 1 (Biegung): erfüllt")) << r.out;
        EXPECT_TRUE(Has(lines, std::string("η_v = ") + c.eta_v + " in Lage 2 (Schub, in Querlagen Rollschub): erfüllt"))
            << r.out;
    }
    // The help names every class.
    const ToolRun help = RunTool("cltcheck", {"--help"}, dir.path());
    EXPECT_TRUE(Contains(help.out, "5 kurz/sehr kurz, 6 außergewöhnlich, 7 Erdbeben, 8 frei")) << help.out;
}

// A value that rounds to zero is printed without a minus sign, in the lines
// and in the list: without a moment every bending stress is zero (the
// library's -0.0), with a hogging moment of 0.1 Nm a few millionths. By hand,
// V = 10 kN: tau at the inner face of the top layer V s / EI = 10 * 12e6 *
// 0.02 * 0.05 / 1000 / 1224 = 0.098 N/mm2 against 0.8 * 4.0 / 1.3 = 2.462:
// eta 0.040.
TEST(CltCheckTool, NoNegativeZero)
{
    kovtest::TempDir dir("cltcheck");
    for (const char* M : {"0", "-0.0001", "-0,0004"}) {
        SCOPED_TRACE(M);
        const std::string oli = dir / "zero.oli";
        const ToolRun r = RunTool("cltcheck", {"check", "4", "6", "--M", M, "--V", "10", "--oli", oli}, dir.path());
        EXPECT_EQ(r.exit_code, 0) << r.err;
        const auto lines = Lines(r.out);
        EXPECT_TRUE(Has(lines, "M_d = 0.000 kNm, V_d = 10.000 kN (Bemessungswerte)")) << r.out;
        EXPECT_TRUE(Has(lines, "σ_min = 0.000 N/mm², σ_max = 0.000 N/mm² (Biegespannungen, Zug positiv)")) << r.out;
        EXPECT_TRUE(Has(lines, "1  20.0  tragend  0.000  0.000  11.077  0.098  2.462  0.040  erfüllt")) << r.out;
        EXPECT_TRUE(Has(lines, "5  20.0  tragend  0.000  0.000  11.077  0.098  2.462  0.040  erfüllt")) << r.out;
        EXPECT_FALSE(Contains(r.out, "-0.000")) << r.out;
        const std::string list = kovtest::read_file(oli);
        EXPECT_NE(list.find("M_d = 0.000 kNm"), std::string::npos) << list;
        EXPECT_EQ(list.find("-0.0"), std::string::npos) << list;
    }
}

// No printed utilisation carries both verdicts: the number as printed, read
// back and judged by the limit 1.001, gives the verdict printed beside it,
// in the line of the largest utilisation, in the top layer's row and in the
// list, and the exit code follows. BBS 125 120/5s: eta = M / 18.8307692 with
// 18.8307692 = f_m,d * EI / (z E) = 0.8 * 18 / 1.3 * 1224 / (0.06 * 12000),
// so M = eta * 18.8307692 gives the utilisations at and around the limit.
TEST(CltCheckTool, PrintedUtilisationCarriesOneVerdict)
{
    kovtest::TempDir dir("cltcheck");
    const double per_eta = 0.8 * 18.0 / 1.3 * 1224.0 / (0.06 * 12000.0);
    const struct {
        double eta;
        bool met;
        const char* printed; // where the decimals follow by hand, else null
    } cases[] = {
        {1.00098, true, "1.001"},       {1.00102, false, "1.00102"},     {1.0005, true, nullptr},
        {0.9995, true, nullptr},        {1.0015, false, nullptr},        {1.00149999, false, "1.0015"},
        {1.001 - 5e-13, true, "1.001"}, {1.001 + 5e-13, false, nullptr}, {0.99, true, "0.990"},
    };
    for (const auto& c : cases) {
        char M[64];
        std::snprintf(M, sizeof M, "%.17g", c.eta * per_eta);
        SCOPED_TRACE(M);
        const std::string oli = dir / "limit.oli";
        const ToolRun r = RunTool("cltcheck", {"check", "4", "6", "--M", M, "--V", "1", "--oli", oli}, dir.path());
        EXPECT_EQ(r.exit_code, c.met ? 0 : 3) << r.err;
        const std::string verdict = c.met ? "erfüllt" : "nicht erfüllt";
        std::string printed;
        for (const auto& l : Lines(r.out))
            if (l.rfind("η = ", 0) == 0) printed = l.substr(std::strlen("η = "), l.find(' ', 5) - std::strlen("η = "));
        ASSERT_FALSE(printed.empty()) << r.out;
        if (c.printed) {
            EXPECT_EQ(printed, c.printed);
        }
        EXPECT_GE(printed.size() - printed.find('.') - 1, 3u) << printed;
        EXPECT_EQ(std::strtod(printed.c_str(), nullptr) <= 1.001, c.met) << printed;
        EXPECT_TRUE(Has(Lines(r.out), "η = " + printed + " (größte Ausnutzung): " + verdict)) << r.out;
        EXPECT_TRUE(Contains(r.out, "\n1  20.0  tragend  ")) << r.out;
        EXPECT_TRUE(Contains(r.out, "  " + printed + "  " + verdict + "\n")) << r.out;
        const std::string list = kovtest::read_file(oli);
        EXPECT_NE(list.find("\xC1 = " + printed +
                            " (gr\x94\xE1te Ausnutzung): " + (c.met ? "erf\x81llt" : "nicht erf\x81llt")),
                  std::string::npos)
            << list;
    }
}
