// The conndesign tool on the sample descriptions: the printed lines of the
// worked examples, and its exit codes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "connections/connfields.h"
#include "platform/kovfilefailure.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace {

// Runs a tool of the tools folder with the arguments; its standard output in
// *out, its standard error in *err when given.
int Run_Program(const char* name, std::vector<std::string> args, std::string* out, std::string* err = nullptr)
{
    args.insert(args.begin(), kovtest::tool_path(name));
    const kovtest::ToolRun r = kovtest::Run_Tool(args);
    *out = r.out;
    if (err) *err = r.err;
    return r.exit_code;
}

int Run_Conndesign(std::vector<std::string> args, std::string* out, std::string* err = nullptr)
{
    return Run_Program("conndesign", std::move(args), out, err);
}

// A description file of the test's own in the build folder.
struct Description {
    std::string path;
    explicit Description(const std::string& text, const char* name = "desc")
        : path(std::string(KOV_BINARY_DIR) + "/conndesign_" + name + "_" + std::to_string(getpid()) + ".txt")
    {
        if (!kovtest::write_file(path, text)) ADD_FAILURE() << path;
    }
    ~Description() { unlink(path.c_str()); }
};

// The worked examples lie beside the connection library's tests; the benchmarks
// time the same ones.
std::string Sample(const char* name) { return std::string(KOV_SOURCE_DIR) + "/connections/tests/samples/" + name; }

bool Has(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

// The description with the lines "field = value" of changes: each takes the
// place of its field's line, or is added when the field has none (a field
// given twice is refused).
std::string With(const std::string& text, const std::string& changes)
{
    std::string result = text;
    std::istringstream lines(changes);
    for (std::string change; std::getline(lines, change);) {
        const std::string field = change.substr(0, change.find(" ="));
        size_t at = result.rfind("\n" + field + " =");
        at = at == std::string::npos ? (result.rfind(field + " =", 0) == 0 ? 0 : at) : at + 1;
        if (at == std::string::npos) {
            result += change + "\n";
        } else {
            const size_t end = result.find('\n', at);
            result.replace(at, end == std::string::npos ? std::string::npos : end - at, change);
        }
    }
    return result;
}

} // namespace

TEST(ConnDesignTool, BoltUnderTheGermanAnnex)
{
    std::string out;
    ASSERT_EQ(Run_Conndesign({"--rules", "de", Sample("bolt_m12.txt")}, &out), 0) << out;
    EXPECT_TRUE(Has(out, "rules = de"));
    EXPECT_TRUE(Has(out, "fvk = 6747.320 N")) << out;
    EXPECT_TRUE(Has(out, "fvd = 4152.197 N")) << out;
    EXPECT_TRUE(Has(out, "governing_mode = 9")) << out;
    EXPECT_TRUE(Has(out, "faxk = 10408.489 N")) << out;
    EXPECT_TRUE(Has(out, "spacing1 = a1 60.000 a2 48.000 a3t 84.000 a3c 48.000 a4t 36.000 a4c 36.000 mm, rule 4"))
        << out;
    EXPECT_TRUE(Has(out, "kser = 4490.838 N/mm")) << out;
}

TEST(ConnDesignTool, NailWithoutAnnexAndItsMessages)
{
    std::string out;
    ASSERT_EQ(Run_Conndesign({"--rules", "din", Sample("nail_din.txt")}, &out), 0) << out;
    EXPECT_TRUE(Has(out, "fvk = 1001.132 N")) << out;
    EXPECT_TRUE(Has(out, "gamma_m = 1.100")) << out;
    EXPECT_TRUE(Has(out, "fvd = 728.096 N")) << out;
    EXPECT_NE(out.find("message_code = 154 gemäß DIN 1052, 12.8.1(9)"), std::string::npos) << out;
}

TEST(ConnDesignTool, AxialEntryAndExitCodes)
{
    std::string out;
    ASSERT_EQ(Run_Conndesign({"--rules", "de", "--axial", Sample("screw_axial.txt")}, &out), 0) << out;
    EXPECT_TRUE(Has(out, "faxk = 1440.600 N")) << out;
    EXPECT_TRUE(Has(out, "faxd = 886.523 N")) << out;

    // a design that stops: the nail's side member of 40 mm splits
    const std::string thin = std::string(KOV_BINARY_DIR) + "/conndesign_thin.txt";
    ASSERT_TRUE(kovtest::write_file(thin, With(kovtest::read_file(Sample("nail_din.txt")), "t1 = 40")));
    EXPECT_EQ(Run_Conndesign({thin}, &out), 2);
    EXPECT_TRUE(Has(out, "stopped = 14 Seitenholz zu dünn, Spaltgefahr gem. Gl. (218)")) << out;
    // a bad description: fields missing, unknown field
    ASSERT_TRUE(kovtest::write_file(thin, "type = 0\nd = 4,5\n"));
    EXPECT_EQ(Run_Conndesign({thin}, &out), 1);
    ASSERT_TRUE(kovtest::write_file(thin, "colour = 3\n"));
    EXPECT_EQ(Run_Conndesign({thin}, &out), 1);
    EXPECT_EQ(Run_Conndesign({"--rules", "xx", thin}, &out), 1);
    unlink(thin.c_str());
}

TEST(ConnDesignTool, OutputListOfTheResults)
{
    const std::string oli = std::string(KOV_BINARY_DIR) + "/conndesign_test_" + std::to_string(getpid()) + ".oli";
    std::string out;
    ASSERT_EQ(Run_Conndesign({"--rules", "de", "--oli", oli, Sample("bolt_m12.txt")}, &out), 0) << out;
    const std::string list = kovtest::read_file(oli);
    // Heading in code page 850 (0x94 is the o-umlaut), the input as a table with
    // its symbols (0xCE\ starts a subscript, 0xCE r ends it), the results with
    // theirs, the spacings and the messages.
    EXPECT_NE(list.find("Verbindung mit stiftf\x94rmigen Verbindungsmitteln"), std::string::npos);
    EXPECT_NE(list.find("Regeln: DIN EN 1995-1-1 mit deutschem Nationalen Anhang"), std::string::npos);
    EXPECT_NE(list.find("Nadelvollholz, C24"), std::string::npos);
    EXPECT_NE(list.find("t\xCE\\1\xCEr"), std::string::npos);
    EXPECT_NE(list.find("F\xCE\\v,Rk\xCEr"), std::string::npos);
    EXPECT_NE(list.find("6747.320"), std::string::npos);
    EXPECT_NE(list.find("\xC0\xCE\\M\xCEr"), std::string::npos); // gamma_M
    EXPECT_NE(list.find("Versagensmodus 9"), std::string::npos);
    EXPECT_NE(list.find("Mindestabst\x84nde"), std::string::npos);
    EXPECT_NE(list.find("a\xCE\\3,t\xCEr"), std::string::npos);
    EXPECT_NE(list.find("Meldungen"), std::string::npos);
    EXPECT_EQ(list.find("fvk ="), std::string::npos); // no key = value dump
    EXPECT_NE(list.find("#SHOWTABLE"), std::string::npos);

    // olirender lays the list out on a page.
    const std::string png = oli + ".png";
    EXPECT_EQ(Run_Program("olirender", {"--page", "1", oli, png}, &out), 0);
    EXPECT_EQ(access(png.c_str(), F_OK), 0);
    unlink(png.c_str());
    unlink(oli.c_str());

    // A list that cannot be written is an error, and the results are still printed.
    EXPECT_EQ(Run_Conndesign({"--rules", "de", "--oli", "/nonexistent-dir/x.oli", Sample("bolt_m12.txt")}, &out), 1);
    EXPECT_NE(out.find("fvk = 6747.320 N"), std::string::npos);
}

TEST(ConnDesignTool, HelpNamesEveryField)
{
    std::string out, err;
    ASSERT_EQ(Run_Conndesign({"--help"}, &out), 0);
    int count = 0;
    const ConnField* fields = Conn_Fields(&count);
    ASSERT_GT(count, 60);
    for (int i = 0; i < count; ++i)
        EXPECT_NE(out.find("  " + std::string(fields[i].name) + " "), std::string::npos) << fields[i].name;
    for (const char* text :
         {"Exit-Codes", "  30  Bolzen", "  26  Scheibendübel C1/C2", "    12  Stahlblech", "5 C24", "Dezimalkomma"})
        EXPECT_NE(out.find(text), std::string::npos) << text;
    // every physical range is named beside its field
    for (const char* text :
         {"  t1 [mm]", "zulässig 1 bis 3000 mm", "zulässig 0 bis 360 Grad", "zulässig 0 oder 1",
          "zulässig 0 (nicht angegeben) oder 100 bis 2000 N/mm²", "zulässig ≤ 0 (keine) oder 6 bis 500 mm",
          "d 1 bis 12 mm, Länge 5 bis 1000 mm", "zulässig 0 (nicht angegeben) oder 100 bis 1500 kg/m³"})
        EXPECT_NE(out.find(text), std::string::npos) << text;
}

// The help's columns line up on the screen: the meanings of the fields and the
// ranges of the fastener types start in one column whatever umlauts, ² or ³
// stand before them (counted in characters, not in bytes).
TEST(ConnDesignTool, HelpColumnsAlignByCharacters)
{
    std::string out;
    ASSERT_EQ(Run_Conndesign({"--help"}, &out), 0);
    auto column = [](const std::string& line, const std::string& mark) {
        size_t chars = 0;
        const size_t at = line.find(mark);
        for (size_t i = 0; i < at; ++i)
            if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++chars;
        return chars;
    };
    int fields = 0, types = 0;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // "  user.rho_k [kg/m³]           benutzerdefiniertes ..." and
        // "  26  Scheibendübel C1/C2 ...   d > 0 bis 400 mm"
        const size_t unit = line.find("] ");
        if (line.rfind("  ", 0) == 0 && line[2] != ' ' && unit != std::string::npos && unit < 30) {
            EXPECT_EQ(column(line, "] ") + 2 + line.substr(unit + 2).find_first_not_of(' '), 31u) << line;
            ++fields;
        }
        const size_t range = line.find(" d ");
        if (line.size() > 6 && std::isdigit(static_cast<unsigned char>(line[3])) && line[4] == ' ' && line[5] == ' ' &&
            line[6] != ' ' && range != std::string::npos) {
            EXPECT_EQ(column(line, " d ") + 1, 51u) << line;
            ++types;
        }
    }
    EXPECT_GT(fields, 30);
    EXPECT_EQ(types, 47);
}

// A wrong call names the one thing that is wrong and where the help is, on
// one line of standard error, and ends with exit code 1.
TEST(ConnDesignTool, UsageErrorsAreOneLine)
{
    const std::string bolt = Sample("bolt_m12.txt");
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--oli"}, "conndesign: Option --oli braucht einen Dateinamen: --oli DATEI"},
        {{bolt, "--oli"}, "conndesign: Option --oli braucht einen Dateinamen: --oli DATEI"},
        {{"--oli", "--rules", "de", bolt}, "conndesign: Option --oli braucht einen Dateinamen: --oli DATEI"},
        {{"--rules"}, "conndesign: Option --rules braucht einen Wert: din, ec oder de"},
        {{"--rules", "xx", bolt}, "conndesign: unbekannte Regeln xx (din, ec oder de)"},
        {{"--bogus", bolt}, "conndesign: unbekannte Option --bogus"},
        {{bolt, bolt}, "conndesign: nur eine Beschreibung je Aufruf"},
        {{}, "conndesign: keine Beschreibung angegeben"},
        // an option given twice: which of the two was meant?
        {{"--rules", "de", "--rules", "din", bolt}, "conndesign: Option --rules ist zweimal angegeben"},
        {{"--oli", "a.oli", bolt, "--oli", "b.oli"}, "conndesign: Option --oli ist zweimal angegeben"},
        {{"--axial", bolt, "--axial"}, "conndesign: Option --axial ist zweimal angegeben"},
    };
    for (const auto& c : cases) {
        std::string out, err;
        EXPECT_EQ(Run_Conndesign(c.args, &out, &err), 1) << c.line;
        EXPECT_EQ(err, std::string(c.line) + " (Aufruf und Felder: conndesign --help)\n");
        EXPECT_EQ(out, "") << c.line;
    }
}

TEST(ConnDesignTool, DescriptionFaultsAreNamed)
{
    std::string out, err;
    const std::string bolt = kovtest::read_file(Sample("bolt_m12.txt"));
    // the decimal comma gives the same design as the point
    {
        Description comma(With(bolt, "t1 = 50,0\nd = 12,0"));
        ASSERT_EQ(Run_Conndesign({"--rules", "de", comma.path}, &out), 0) << out;
        EXPECT_TRUE(Has(out, "fvk = 6747.320 N")) << out;
    }
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"type = 30\nd = 12\n", "shear_planes fehlt"},
        {bolt.substr(0, bolt.find("t2 = 90")) + bolt.substr(bolt.find("t2 = 90") + 8), "t2 fehlt"},
        {"type = 30\ncolour = 3\n", "Zeile 2: unbekanntes Feld: colour"},
        {"# comment\n\nt1 = 5O\n", "Zeile 3: Zahl erwartet für t1: 5O"},
    };
    for (const auto& c : cases) {
        Description d(c.text);
        EXPECT_EQ(Run_Conndesign({d.path}, &out, &err), 1) << c.message;
        EXPECT_NE(err.find(d.path + ": " + c.message), std::string::npos) << err;
    }
    // a folder and a missing file are refused by name
    EXPECT_EQ(Run_Conndesign({KOV_BINARY_DIR}, &out, &err), 1);
    EXPECT_NE(err.find(std::string(KOV_BINARY_DIR) + " ist keine Datei"), std::string::npos) << err;
    EXPECT_EQ(Run_Conndesign({"/nonexistent-dir/x.txt"}, &out, &err), 1);
    EXPECT_NE(err.find("/nonexistent-dir/x.txt nicht lesbar"), std::string::npos) << err;
}

TEST(ConnDesignTool, NonsenseIsRefused)
{
    const std::string bolt = kovtest::read_file(Sample("bolt_m12.txt"));
    const struct {
        const char* extra;
        const char* stopped;
    } cases[] = {
        {"t1 = -10\n", "stopped = 2002 t1: Dicke t1 von Bauteil 1 muss > 0 mm sein"},
        {"kind1 = 12\ngrade1 = 5\nt1 = 0\n", "stopped = 2002 t1:"},
        {"d = 40\n", "stopped = 2006 d: Durchmesser d liegt außerhalb des für diesen Verbindungsmitteltyp "
                     "zulässigen Bereichs (zulässig 6 bis 30 mm)"},
        {"shear_planes = 0\n", "stopped = 2004 shear_planes: Anzahl der Scherfugen muss 1 oder 2 sein"},
        {"shear_planes = 3\n", "stopped = 2004 shear_planes:"},
        {"gamma_m1 = 0,5\n", "stopped = 2009 gamma_m1: Teilsicherheitsbeiwert muss >= 1 sein"},
        {"grade1 = 99\n", "stopped = 2013 Rohdichte von Bauteil 1 nicht ermittelbar"},
    };
    for (const auto& c : cases) {
        for (const char* rules : {"din", "de"}) {
            Description d(With(bolt, c.extra));
            std::string out;
            EXPECT_EQ(Run_Conndesign({"--rules", rules, d.path}, &out), 2) << c.extra << out;
            EXPECT_NE(out.find(c.stopped), std::string::npos) << c.extra << out;
            EXPECT_EQ(out.find("nan"), std::string::npos) << out;
            EXPECT_EQ(out.find("fvk"), std::string::npos) << out;
        }
    }
}

TEST(ConnDesignTool, ConnectorFromTheCatalogue)
{
    // toothed-plate connector C1 (type 26), d_c 50, bolt M12, two C24 members
    // 60 mm: EN 1995-1-1, 8.10: F_v,Rk = 18 k1 k2 k3 d_c^1.5 = 18 * 50^1.5
    // = 6363.961 N with k1 = k2 = k3 = 1 (t >= 3 h_e, rho_k 350)
    const Description d("type = 26\nproduct = 0\nd = 50\nd_bolt = 12\nfu = 400\nshear_planes = 1\n"
                        "kind1 = 0\ngrade1 = 5\nt1 = 60\nkind2 = 0\ngrade2 = 5\nt2 = 60\nmethod = 0\n"
                        "kmod_from_materials = 1\nservice_class1 = 1\nservice_class2 = 1\nduration = 2\n"
                        "gamma_m1 = 1,3\ngamma_m2 = 1,3\n",
                        "c26");
    std::string out, err;
    ASSERT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out, &err), 0) << out << err;
    EXPECT_TRUE(Has(out, "fvk_connector = 6363.961 N")) << out;
    // without the catalogue the connector is refused, not designed as 0
    {
        const kovtest::ScopedEnv data("KOV_CUROB_PRIVAT_DATAPATH", "/nonexistent-dir");
        EXPECT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out, &err), 1);
    }
    EXPECT_NE(err.find("Katalog ec5_schduebel_c1.dat im Ordner /nonexistent-dir nicht lesbar"), std::string::npos)
        << err;
    EXPECT_EQ(out.find("fvk_connector"), std::string::npos);
    // a product the catalogue does not hold
    const Description far(With(kovtest::read_file(d.path), "product = 7"), "c26far");
    EXPECT_EQ(Run_Conndesign({"--rules", "de", far.path}, &out, &err), 2);
    EXPECT_NE(out.find("stopped = 2012 product: Produkt des Dübels besonderer Bauart ist nicht im geladenen Katalog"),
              std::string::npos)
        << out;
}

// Values no member or fastener can have are refused before anything is
// computed: exit code 2, on standard error the German reason with the field,
// the value and the allowed range, and no capacity on standard output. So
// are a stopped design and a material the tables do not hold.
TEST(ConnDesignTool, AbsurdValuesAreRefusedOnStandardError)
{
    const std::string bolt = kovtest::read_file(Sample("bolt_m12.txt"));
    const std::string nail = kovtest::read_file(Sample("nail_din.txt"));
    const struct {
        const std::string* base;
        const char* extra;
        const char* reason;
    } cases[] = {
        {&bolt, "t1 = 1e300\n",
         "t1: Eingabewert liegt außerhalb des zulässigen Bereichs (t1 = 1e+300; zulässig 1 bis "
         "3000 mm)"},
        {&bolt, "t1 = 99999999\n", "(t1 = 99999999; zulässig 1 bis 3000 mm)"},
        {&bolt, "t2 = 3000,5\n", "(t2 = 3000.5; zulässig 1 bis 3000 mm)"},
        {&bolt, "fu = 1e30\n",
         "fu: Eingabewert liegt außerhalb des zulässigen Bereichs (fu = 1e+30; zulässig 0 (nicht angegeben) oder 100 "
         "bis 2000 N/mm²)"},
        {&bolt, "alpha1 = 1e9\n", "(alpha1 = 1000000000; zulässig 0 bis 360 Grad)"},
        {&bolt, "alpha2 = -10\n", "(alpha2 = -10; zulässig 0 bis 360 Grad)"},
        {&bolt, "axis_angle = 120\n", "(axis_angle = 120; zulässig 0 bis 90 Grad)"},
        {&bolt, "washer_diameter = 1e9\n", "(washer_diameter = 1000000000; zulässig ≤ 0 (keine) oder 6 bis 500 mm)"},
        {&bolt, "gamma_m2 = 50\n", "(gamma_m2 = 50; zulässig 0 (nicht angegeben) oder 1 bis 5)"},
        {&bolt, "predrilled = 3\n", "(predrilled = 3; zulässig 0 oder 1)"},
        {&bolt, "grade1 = 99\n", "Bemessung abgebrochen: Rohdichte von Bauteil 1 nicht ermittelbar"},
        {&bolt, "kind1 = 55\n", "Bemessung abgebrochen: Rohdichte von Bauteil 1 nicht ermittelbar"},
        {&nail, "t1 = 12,5\n", "Bemessung abgebrochen: Seitenholz zu dünn, Spaltgefahr"},
    };
    for (const auto& c : cases) {
        Description d(With(*c.base, c.extra));
        std::string out, err;
        EXPECT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out, &err), 2) << c.extra << out;
        EXPECT_NE(err.find(d.path + ": "), std::string::npos) << c.extra << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.extra << err;
        EXPECT_NE(out.find("stopped = "), std::string::npos) << c.extra << out;
        EXPECT_EQ(out.find("fvk"), std::string::npos) << c.extra << out;
    }
    // A whole number given with a decimal comma is no whole number: the
    // description is refused with its line (exit code 1).
    Description whole(With(bolt, "grade1 = 12,5"));
    std::string out, err;
    EXPECT_EQ(Run_Conndesign({whole.path}, &out, &err), 1);
    EXPECT_NE(err.find("ganze Zahl erwartet für grade1: 12,5"), std::string::npos) << err;
}

// The list names the partial factor each design value was divided by. Worked
// out by hand (EN 1995-1-1, 8.5 and 8.2.3): bolt M12 in a hole of 13 mm,
// C24 (rho_k 350), f_h,k = 0.082 (1 - 0.01 * 13) 350 = 24.969 N/mm2, M_y,Rk =
// 0.3 * 400 * 12^2.6 = 76745 Nmm, mode (8.7 b) governs: F_v,Rk = 6747.32 N,
// F_v,Rd = k_mod F_v,Rk / gamma_M = 0.8 * 6747.32 / 1.3 = 4152.20 N. With the
// design-value method the same mode on f_h,d = 0.8 / 1.3 f_h,k and M_y,d =
// M_y,Rk / 1.1 without the factor 1.05 gives F_v,Rd = 4338.27 N: its factors
// are gamma_M,1 = gamma_M,2 = 1.3 and 1.1 for the yield moment, not 1.
TEST(ConnDesignTool, OutputListNamesThePartialFactorUsed)
{
    const std::string bolt = kovtest::read_file(Sample("bolt_m12.txt"));
    // The value printed after a symbol in the table of results.
    auto after = [](const std::string& list, const std::string& symbol) {
        const size_t at = list.find("  " + symbol + " ");
        if (at == std::string::npos) return std::string();
        const size_t v = list.find_first_not_of(' ', at + 2 + symbol.size());
        return list.substr(v, list.find(' ', v) - v);
    };
    const std::string gamma = "\xC0\xCE\\M\xCEr", rd = "F\xCE\\v,Rd\xCEr";
    for (const char* method : {"1", "2"}) {
        Description d(With(bolt, std::string("method = ") + method), "gamma");
        const std::string oli = d.path + ".oli";
        std::string out;
        ASSERT_EQ(Run_Conndesign({"--rules", "de", "--oli", oli, d.path}, &out), 0) << out;
        const std::string list = kovtest::read_file(oli);
        unlink(oli.c_str());
        if (std::string(method) == "1") {
            EXPECT_EQ(after(list, gamma), "1.300") << list;
            EXPECT_NEAR(std::stod(after(list, rd)), 0.8 * 6747.32 / 1.3, 0.01);
        } else {
            EXPECT_EQ(after(list, gamma), "") << "no factor 1 beside design values";
            EXPECT_EQ(after(list, "\xC0\xCE\\M,1\xCEr"), "1.300");
            EXPECT_EQ(after(list, "\xC0\xCE\\M,2\xCEr"), "1.300");
            EXPECT_EQ(after(list, "\xC0\xCE\\M,VM\xCEr"), "1.100");
            EXPECT_NEAR(std::stod(after(list, rd)), 4338.27, 0.01);
        }
    }
}

// The partial factors the design values were divided by are echoed in the list with the digits
// computed with: a γ_M,1 given as 1.30000000000001 is no "1.300" (byte for byte in the list's
// result table), and 1.3 keeps its three decimals.
TEST(ConnDesignTool, OutputListEchoesEachPartialFactorWithItsDigits)
{
    const std::string bolt = kovtest::read_file(Sample("bolt_m12.txt"));
    auto after = [](const std::string& list, const std::string& symbol) {
        const size_t at = list.find("  " + symbol + " ");
        if (at == std::string::npos) return std::string();
        const size_t v = list.find_first_not_of(' ', at + 2 + symbol.size());
        return list.substr(v, list.find(' ', v) - v);
    };
    Description d(With(bolt, "method = 2\ngamma_m1 = 1.30000000000001"), "echo");
    const std::string oli = d.path + ".oli";
    std::string out;
    ASSERT_EQ(Run_Conndesign({"--rules", "de", "--oli", oli, d.path}, &out), 0) << out;
    const std::string list = kovtest::read_file(oli);
    unlink(oli.c_str());
    EXPECT_EQ(after(list, "\xC0\xCE\\M,1\xCEr"), "1.30000000000001") << list;
    EXPECT_EQ(after(list, "\xC0\xCE\\M,2\xCEr"), "1.300") << list;
    EXPECT_EQ(after(list, "\xC0\xCE\\M,VM\xCEr"), "1.100") << list;
}

// What goes to the terminal is in its character set: under a Latin-1 locale
// the refusal's umlauts and the help's superscripts are single bytes.
TEST(ConnDesignTool, TerminalTextInTheTerminalsCharacterSet)
{
    const Description d(With(kovtest::read_file(Sample("bolt_m12.txt")), "t1 = 1e300"), "latin1");
    kovtest::ToolOptions latin1;
    latin1.set = {"LC_ALL=de_DE.ISO-8859-1"};
    const kovtest::ToolRun r = kovtest::Run_Tool({kovtest::tool_path("conndesign"), d.path}, latin1);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("au\xDF"
                         "erhalb des zul\xE4ssigen Bereichs"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("\xC3"), std::string::npos) << "no UTF-8";
    const kovtest::ToolRun help = kovtest::Run_Tool({kovtest::tool_path("conndesign"), "--help"}, latin1);
    EXPECT_NE(help.out.find("fu [N/mm\xB2]"), std::string::npos);
}

// A field given twice is refused with both lines, as an unknown field is: the
// sample bolt with "t2 = 10" added would otherwise be designed with 10 mm.
TEST(ConnDesignTool, RepeatedFieldIsRefusedWithBothLines)
{
    const std::string bolt = kovtest::read_file(Sample("bolt_m12.txt"));
    // t2 stands in line 12 of the sample, which has 21 lines.
    ASSERT_EQ(std::count(bolt.begin(), bolt.end(), '\n'), 21);
    ASSERT_EQ(std::count(bolt.begin(), bolt.begin() + long(bolt.find("t2 = 90")), '\n'), 11);
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {bolt + "t2 = 10\n", "Zeile 22: Feld t2 doppelt angegeben, zuerst in Zeile 12"},
        {bolt + "# again\n\nt2 = 90\n", "Zeile 24: Feld t2 doppelt angegeben, zuerst in Zeile 12"},
        {"type = 30\nd = 12\ntype = 31\n", "Zeile 3: Feld type doppelt angegeben, zuerst in Zeile 1"},
    };
    for (const auto& c : cases) {
        const Description d(c.text, "twice");
        std::string out, err;
        EXPECT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out, &err), 1) << c.message;
        EXPECT_EQ(err, d.path + ": " + c.message + "\n");
        EXPECT_EQ(out, "");
    }
}

// Every length, diameter, strength and density has a lower bound a real
// member or fastener has, named in the refusal (exit code 2) with the field:
// 1e-300 is no thickness, no diameter and no density.
TEST(ConnDesignTool, LowerBoundsAreRealOnes)
{
    const std::string bolt = kovtest::read_file(Sample("bolt_m12.txt"));
    const std::string nail = kovtest::read_file(Sample("nail_din.txt"));
    const struct {
        const std::string* base;
        const char* change;
        const char* stopped;
    } cases[] = {
        {&bolt, "t1 = 1e-300",
         "stopped = 2018 t1: Eingabewert liegt außerhalb des zulässigen Bereichs (t1 = 1e-300; "
         "zulässig 1 bis 3000 mm)"},
        {&bolt, "t2 = 0,5",
         "stopped = 2018 t2: Eingabewert liegt außerhalb des zulässigen Bereichs (t2 = 0.5; "
         "zulässig 1 bis 3000 mm)"},
        {&nail, "d = 1e-300",
         "stopped = 2006 d: Durchmesser d liegt außerhalb des für diesen Verbindungsmitteltyp "
         "zulässigen Bereichs (zulässig 1 bis 12 mm)"},
        {&nail, "length = 1e-300", "(length = 1e-300; zulässig 0 (nicht angegeben) oder 5 bis 3000 mm)"},
        {&nail, "d_head = 0,5", "(d_head = 0.5; zulässig 0 (nicht angegeben) oder 1 bis 400 mm)"},
        {&bolt, "fu = 1e-300", "(fu = 1e-300; zulässig 0 (nicht angegeben) oder 100 bis 2000 N/mm²)"},
        {&bolt, "washer_diameter = 1e-300", "(washer_diameter = 1e-300; zulässig ≤ 0 (keine) oder 6 bis 500 mm)"},
        {&bolt, "user.rho_k = 1e-300", "(user.rho_k = 1e-300; zulässig 0 (nicht angegeben) oder 100 bis 1500 kg/m³)"},
        {&bolt, "user.f_c_90_k = 0,1", "(user.f_c_90_k = 0.1; zulässig 0 (nicht angegeben) oder 0,5 bis 100 N/mm²)"},
        {&nail, "kmod_given = 0,1",
         "stopped = 2018 kmod_given: Eingabewert liegt außerhalb des zulässigen Bereichs "
         "(kmod_given = 0.1; zulässig 0,2 bis 1,1)"},
    };
    for (const auto& c : cases) {
        const Description d(With(*c.base, c.change), "low");
        std::string out, err;
        EXPECT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out, &err), 2) << c.change << out;
        EXPECT_NE(out.find(c.stopped), std::string::npos) << c.change << "\n" << out;
        EXPECT_NE(err.find(d.path + ": "), std::string::npos) << c.change << err;
        EXPECT_EQ(out.find("fvk"), std::string::npos) << c.change << out;
    }
    // The lowest values themselves are designed.
    for (const char* change : {"t1 = 1", "washer_diameter = 6\nt1 = 50"}) {
        const Description d(With(bolt, change), "lowest");
        std::string out;
        EXPECT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out), 0) << change << out;
    }
}

// Each refusal names its own field: k_mod given as 0 (the description says
// kmod_from_materials = 0) is refused as kmod_given, not as a service class.
TEST(ConnDesignTool, KmodGivenAsZeroIsRefusedUnderItsOwnName)
{
    const std::string nail = kovtest::read_file(Sample("nail_din.txt"));
    for (const char* change : {"kmod_given = 0", "kmod_given = 0\nkmod_from_materials = 0",
                               "kmod_given = 0\nservice_class1 = 1\nservice_class2 = 1\nduration = 2"}) {
        const Description d(With(nail, change), "kmod0");
        std::string out, err;
        EXPECT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out, &err), 2) << change;
        EXPECT_NE(out.find("stopped = 2010 kmod_given: k_mod muss"), std::string::npos) << change << out;
        EXPECT_NE(out.find("(kmod_given = 0; zulässig 0,2 bis 1,1)"), std::string::npos) << change << out;
        EXPECT_EQ(out.find("service_class"), std::string::npos) << change << out;
        EXPECT_NE(err.find(d.path + ": kmod_given: "), std::string::npos) << change << err;
    }
}

// A steel plate has no density in the rules of its member: none is printed
// (steel's own would be 7850 kg/m3; a value ten times that was printed).
TEST(ConnDesignTool, SteelPlatePrintsNoDensity)
{
    const std::string bolt = kovtest::read_file(Sample("bolt_m12.txt"));
    const Description d(With(bolt, "kind1 = 12\ngrade1 = 5\nt1 = 10"), "steel");
    const std::string oli = d.path + ".oli";
    std::string out, err;
    ASSERT_EQ(Run_Conndesign({"--rules", "de", "--oli", oli, d.path}, &out, &err), 0) << out << err;
    EXPECT_TRUE(Has(out, "rho1 = -")) << out;
    EXPECT_TRUE(Has(out, "rho2 = 350.000 kg/m3")) << out; // C24, EN 338
    EXPECT_EQ(out.find("78500"), std::string::npos) << out;
    const std::string list = kovtest::read_file(oli);
    unlink(oli.c_str());
    EXPECT_EQ(list.find("\xCB\xCE\\1,k\xCEr"), std::string::npos) << "no density row of the plate";
    EXPECT_NE(list.find("\xCB\xCE\\2,k\xCEr"), std::string::npos);
}

// Each method prints the yield moment it computed with. A hexagon-head wood
// screw d = 8 mm, f_u,k = 600 N/mm2: 8^2.6 = 222.861 (by hand: e^(2.6 ln 8) =
// e^5.40656); its characteristic value (every method's F_v,Rk, the threaded
// part) 0.15 * 600 * 222.861 = 20057.5 Nmm; the design-value method (method
// 2) takes 60 * 222.861 = 13371.7 Nmm and divides it by gamma_M,VM = 1.1:
// M_y,d = 12156.1 Nmm.
TEST(ConnDesignTool, EachMethodPrintsTheYieldMomentItUsed)
{
    const std::string screw = "type = 2\nd = 8\nlength = 160\nfu = 600\nshear_planes = 1\n"
                              "kind1 = 0\ngrade1 = 5\nt1 = 60\nkind2 = 0\ngrade2 = 5\nt2 = 120\naxis_angle = 90\n"
                              "kmod_from_materials = 1\nservice_class1 = 1\nservice_class2 = 1\nduration = 2\n"
                              "gamma_m1 = 1,3\ngamma_m2 = 1,3\ngamma_m_fastener = 1,1\n";
    // The value printed after a symbol in the table of results, from the
    // first occurrence at or after from.
    auto after = [](const std::string& list, const std::string& symbol, size_t from) {
        const size_t at = list.find("  " + symbol + " ", from);
        if (at == std::string::npos) return std::string();
        const size_t v = list.find_first_not_of(' ', at + 2 + symbol.size());
        return list.substr(v, list.find(' ', v) - v);
    };
    const std::string my_rk = "M\xCE\\y,Rk\xCEr";
    for (const char* method : {"0", "1", "2"}) {
        SCOPED_TRACE(method);
        const Description d(screw + "method = " + method + "\n", "screw");
        const std::string oli = d.path + ".oli";
        std::string out, err;
        ASSERT_EQ(Run_Conndesign({"--rules", "de", "--oli", oli, d.path}, &out, &err), 0) << out << err;
        const std::string list = kovtest::read_file(oli);
        unlink(oli.c_str());
        EXPECT_TRUE(Has(out, "my_rk = 20057.5 Nmm")) << out;
        EXPECT_EQ(after(list, my_rk, 0), "20057.5") << list;
        if (std::string(method) == "2") {
            EXPECT_TRUE(Has(out, "my_rk_design = 13371.7 Nmm")) << out;
            EXPECT_TRUE(Has(out, "my_d = 12156.1 Nmm")) << out;
            EXPECT_EQ(after(list, my_rk, list.find(my_rk) + 1), "13371.7") << list;
            EXPECT_EQ(after(list, "M\xCE\\y,d\xCEr", 0), "12156.1") << list;
        } else {
            EXPECT_EQ(out.find("my_rk_design"), std::string::npos) << out;
            EXPECT_EQ(list.find(my_rk, list.find(my_rk) + 1), std::string::npos) << "one yield moment only";
        }
    }
}

// A list that cannot be written completely (the file-size limit stands in
// for a full disk) names the file and the reason of the file service, and
// the old list stays.
TEST(ConnDesignTool, FullDiskNamesTheListAndTheReason)
{
    const Description d(kovtest::read_file(Sample("bolt_m12.txt")), "full");
    const std::string oli = d.path + ".oli";
    ASSERT_TRUE(kovtest::write_file(oli, "old list"));
    std::string out, err;
    {
        kovtest::FileSizeLimit full_disk(512);
        EXPECT_EQ(Run_Conndesign({"--rules", "de", "--oli", oli, d.path}, &out, &err), 1);
    }
    EXPECT_EQ(err,
              "conndesign: Ausgabeliste nicht geschrieben: " + Kov_Write_Failure_Text(oli.c_str(), 0, EFBIG) + "\n");
    EXPECT_NE(err.find(Kov_System_Error_Text(EFBIG)), std::string::npos) << err;
    EXPECT_EQ(kovtest::read_file(oli), "old list");
    EXPECT_TRUE(kovtest::temporaries_beside(oli).empty());
    unlink(oli.c_str());
}

// The description with the lines of the fields named left out.
std::string Without(std::string text, const std::vector<std::string>& fields)
{
    for (const std::string& field : fields) {
        const size_t at = text.find("\n" + field + " =");
        if (at != std::string::npos) text.erase(at + 1, text.find('\n', at + 1) - at);
    }
    return text;
}

// The failure mode printed for the design value is the one F_v,Rd comes from.
// Worked out by hand (EN 1995-1-1, (8.6) and (8.7)) for the bolt M12 of the
// sample under the German annex: C24, f_h,k = 0.082 (1 - 0.01 * 13) 350 =
// 24.969 N/mm2 in both members (beta = 1), M_y,Rk = 0.3 * 400 * 12^2.6 = 76745
// Nmm, t1 = 50, t2 = 90 mm, gamma_M 1.3 for every mode, so the smallest value
// governs:
//   double shear: mode 7 f_h t1 d = 14981 N, 8 0.5 f_h t2 d = 13483, 9 1.05
//     f_h t1 d / 3 (sqrt(4 + 12 M_y / (f_h d t1^2)) - 1) = 6747.3, 10 1.15
//     sqrt(2 M_y f_h d) = 7798.8: mode 9;
//   single shear: 1 14981, 2 f_h t2 d = 26967, 3 9287.0, 4 6747.3 (as 9), 5
//     10313, 6 7798.8: mode 4.
// The exact method (1) derives F_v,Rd = k_mod F_v,Rk / gamma_M = 0.8 * 6747.32
// / 1.3 = 4152.20 N from that very mode. The design-value method (2) takes the
// same modes with f_h,d = 0.8 / 1.3 f_h,k = 15.366 and M_y,d = M_y,Rk / 1.1 =
// 69768 without 1.05 and 1.15: double shear 7 9219, 8 8297, 9 4338.3, 10
// 5072.3; single shear 1 9219, 2 16595, 3 5715, 4 4338.3, 5 6281, 6 5072.3:
// modes 9 and 4 again. Method 1 needs no gamma_M,2 and gamma_M,VM; without them
// the modes of member 2 and of the yield moment are 0 in the design values
// the library also evaluates, which named mode 8 and mode 2. The simplified
// method (0) evaluates no mode.
TEST(ConnDesignTool, DesignModeIsTheModeOfTheDesignValue)
{
    const std::string bolt = kovtest::read_file(Sample("bolt_m12.txt"));
    const std::vector<std::string> factors = {"gamma_m2", "gamma_m_fastener"};
    const struct {
        std::string text;
        int mode, design_mode;
        const char* fvd;
    } cases[] = {
        {Without(bolt, factors), 9, 9, "fvd = 4152.197 N"},
        {bolt, 9, 9, "fvd = 4152.197 N"},
        {With(bolt, "method = 2"), 9, 9, "fvd = 4338.267 N"},
        {With(Without(bolt, factors), "shear_planes = 1"), 4, 4, "fvd = 4152.197 N"},
        {With(bolt, "shear_planes = 1\nmethod = 2"), 4, 4, "fvd = 4338.267 N"},
        {With(Without(bolt, factors), "method = 0"), 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        const Description d(c.text, "mode");
        std::string out, err;
        ASSERT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out, &err), 0) << c.text << out << err;
        EXPECT_TRUE(Has(out, "governing_mode = " + std::to_string(c.mode))) << c.text << out;
        EXPECT_TRUE(Has(out, "governing_design_mode = " + std::to_string(c.design_mode))) << c.text << out;
        if (c.fvd) {
            EXPECT_TRUE(Has(out, c.fvd)) << c.text << out;
        }
    }
}

// A number in a description is a plain decimal number: "t1 = 0x32" is no 50
// mm (strtod reads it so), and "inf" and "nan" are no thickness; each is
// refused with its line, its field and the field's range (exit code 1), as a
// word is. The exponent form and a sign stay numbers: 5e1 and +50 mm are
// designed as 50 mm.
TEST(ConnDesignTool, NumbersArePlainDecimals)
{
    const std::string bolt = kovtest::read_file(Sample("bolt_m12.txt"));
    // d stands in line 3 of the sample, shear_planes in 6, t1 in 11, gamma_m2 in 20.
    const struct {
        const char* change;
        const char* message;
    } cases[] = {
        {"t1 = 0x32", "Zeile 11: Zahl erwartet für t1: 0x32 (zulässig 1 bis 3000 mm)"},
        {"t1 = 0x1.9p5", "Zeile 11: Zahl erwartet für t1: 0x1.9p5 (zulässig 1 bis 3000 mm)"},
        {"t1 = nan", "Zeile 11: Zahl erwartet für t1: nan (zulässig 1 bis 3000 mm)"},
        {"t1 = -NaN", "Zeile 11: Zahl erwartet für t1: -NaN (zulässig 1 bis 3000 mm)"},
        {"d = inf", "Zeile 3: Zahl erwartet für d: inf (zulässig 1 bis 400 mm)"},
        {"d = Infinity", "Zeile 3: Zahl erwartet für d: Infinity (zulässig 1 bis 400 mm)"},
        {"d = 1,2e", "Zeile 3: Zahl erwartet für d: 1,2e (zulässig 1 bis 400 mm)"},
        {"gamma_m2 = 1.3e+", "Zeile 20: Zahl erwartet für gamma_m2: 1.3e+ (zulässig 0 (nicht angegeben) oder 1 bis 5)"},
        {"shear_planes = 0x2", "Zeile 6: ganze Zahl erwartet für shear_planes: 0x2"},
    };
    for (const auto& c : cases) {
        const Description d(With(bolt, c.change), "plain");
        std::string out, err;
        EXPECT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out, &err), 1) << c.change;
        EXPECT_EQ(err, d.path + ": " + c.message + "\n");
        EXPECT_EQ(out, "") << c.change;
    }
    for (const char* change : {"t1 = 5e1", "t1 = +50", "t1 = 0,5E2", "t1 = 50."}) {
        const Description d(With(bolt, change), "plain");
        std::string out;
        EXPECT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out), 0) << change << out;
        EXPECT_TRUE(Has(out, "fvk = 6747.320 N")) << change << out;
    }
}

// A description saved by an editor that puts a UTF-8 byte-order mark before
// the first field and ends its lines with CR LF is read as it shows on the
// screen: the sample bolt, designed as the sample.
TEST(ConnDesignTool, ByteOrderMarkIsSkipped)
{
    const std::string file = std::string(KOV_SOURCE_DIR) + "/tools/tests/bolt_m12_bom.txt";
    ASSERT_EQ(kovtest::read_file(file).rfind("\xEF\xBB\xBFtype = 30\r\n", 0), 0u) << "the fixture starts so";
    std::string out, err;
    ASSERT_EQ(Run_Conndesign({"--rules", "de", file}, &out, &err), 0) << err;
    EXPECT_EQ(err, "");
    std::string sample;
    ASSERT_EQ(Run_Conndesign({"--rules", "de", Sample("bolt_m12.txt")}, &sample), 0);
    EXPECT_EQ(out, sample);
    EXPECT_TRUE(Has(out, "fvk = 6747.320 N")) << out;
}

// The output list never replaces the description it is made from, whatever
// name reaches the file: the same name, a path through "..", a symbolic or a
// hard link. The call is refused (exit code 1) and the description stays.
TEST(ConnDesignTool, OutputListNeverReplacesTheDescription)
{
    kovtest::TempDir dir("conndesign");
    const std::string desc = dir / "bolt.txt";
    const std::string text = kovtest::read_file(Sample("bolt_m12.txt"));
    ASSERT_TRUE(kovtest::write_file(desc, text));
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(desc.c_str(), (dir / "soft.txt").c_str()), 0);
    ASSERT_EQ(::link(desc.c_str(), (dir / "hard.txt").c_str()), 0);
    for (const std::string& oli : {desc, dir / "sub/../bolt.txt", dir / "soft.txt", dir / "hard.txt"}) {
        std::string out, err;
        EXPECT_EQ(Run_Conndesign({"--rules", "de", "--oli", oli, desc}, &out, &err), 1) << oli;
        EXPECT_EQ(err, "conndesign: Ausgabeliste " + oli + " und Beschreibung " + desc +
                           " sind dieselbe Datei; die Beschreibung wird nicht überschrieben (Aufruf und Felder: "
                           "conndesign --help)\n");
        EXPECT_EQ(out, "");
        EXPECT_EQ(kovtest::read_file(desc), text) << oli;
    }
    // another name in the same folder is written
    std::string out;
    EXPECT_EQ(Run_Conndesign({"--rules", "de", "--oli", dir / "bolt.oli", desc}, &out), 0) << out;
    EXPECT_EQ(kovtest::read_file(desc), text);
}

// Every printed result is rounded by the one rule of the program: its decimal
// form to 15 digits, halves away from zero. The C library's "%.3f" rounds a
// decimal tie that the double holds a hair below it downwards (4 x 11.999875 =
// 47.9995 -> "47.999"); the spacings give "48.000". A factor the check
// computes with as given is echoed with its digits, never rounded: a k_mod
// given as 0.8125 is "0.8125" in the lines and in the list's result table
// (before: "0.813", which is not the k_mod computed with), 0.2345 "0.2345",
// and 0.8 keeps the three decimals "0.800".
TEST(ConnDesignTool, PrintedValuesRoundTiesByTheOneRule)
{
    const std::string nail = kovtest::read_file(Sample("nail_din.txt"));
    const struct {
        const char* change;
        const char* line;
        const char* cell; // the value in the list's result table
    } cases[] = {
        {"kmod_from_materials = 0\nkmod_given = 0.8125", "kmod1 = 0.8125", "0.8125"},
        {"kmod_from_materials = 0\nkmod_given = 0.8125", "kmod2 = 0.8125", "0.8125"},
        {"kmod_from_materials = 0\nkmod_given = 0.2345", "kmod1 = 0.2345", "0.2345"},
        {"kmod_from_materials = 0\nkmod_given = 0.8", "kmod1 = 0.800", "0.800"},
    };
    for (const auto& c : cases) {
        const Description d(With(nail, c.change), "tie");
        const std::string oli = d.path + ".oli";
        std::string out, err;
        ASSERT_EQ(Run_Conndesign({"--rules", "de", "--oli", oli, d.path}, &out, &err), 0) << c.change << out << err;
        EXPECT_TRUE(Has(out, c.line)) << c.change << out;
        const std::string list = kovtest::read_file(oli);
        unlink(oli.c_str());
        EXPECT_NE(list.find("k\xCE\\mod,1\xCEr"), std::string::npos);
        EXPECT_NE(list.find(c.cell), std::string::npos) << c.change;
    }
    // The bolt's spacing a2 = 4 d (48 mm for d = 12 in the sample).
    const Description bolt(With(kovtest::read_file(Sample("bolt_m12.txt")), "d = 11.999875"), "tie");
    std::string out;
    ASSERT_EQ(Run_Conndesign({"--rules", "de", bolt.path}, &out), 0) << out;
    EXPECT_NE(out.find("spacing1 = a1 59.999 a2 48.000 "), std::string::npos) << out;
}

// A refused value is named as the double that was judged: the double next
// above the limit 1.1 is refused and named with the digits that tell it from
// 1.1 (with 15 digits it read "kmod_given = 1.1", a value in the range).
TEST(ConnDesignTool, ARefusedValueIsNamedAsJudged)
{
    const std::string nail = kovtest::read_file(Sample("nail_din.txt"));
    const Description d(With(nail, "kmod_from_materials = 0\nkmod_given = 1.1000000000000003"), "judged");
    std::string out, err;
    EXPECT_EQ(Run_Conndesign({"--rules", "de", d.path}, &out, &err), 2) << out;
    EXPECT_NE(out.find("(kmod_given = 1.1000000000000003; zulässig 0,2 bis 1,1)"), std::string::npos) << out;
    // Up to 15 digits a value is named as typed.
    const Description typed(With(nail, "kmod_from_materials = 0\nkmod_given = 1.15"), "judged");
    EXPECT_EQ(Run_Conndesign({"--rules", "de", typed.path}, &out, &err), 2) << out;
    EXPECT_NE(out.find("(kmod_given = 1.15; zulässig 0,2 bis 1,1)"), std::string::npos) << out;
}
