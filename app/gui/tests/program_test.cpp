// The program run as the host starts it: the usage, refused arguments, an
// incomplete installation, batch runs of the example position and of damaged
// or load-free positions, with and without a window system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "test_support/envguard/envguard.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace {

using kovtest::read_file;

struct ProgramRun {
    int code = -1;
    std::string out, err;
};

// The program with the arguments, the environment of the test without the
// host's position variables and the dropped ones, and env added.
ProgramRun Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
                 const std::vector<std::string>& drop = {})
{
    std::vector<std::string> argv{std::string(KOV_BINARY_DIR) + "/app/nelu52"};
    argv.insert(argv.end(), args.begin(), args.end());
    kovtest::ToolOptions o;
    o.unset = {"KOV_CUROB_PRIVAT_DATAPATH", "_KOV_CWD_"};
    o.unset.insert(o.unset.end(), drop.begin(), drop.end());
    o.set = env;
    kovtest::ToolRun r = kovtest::Run_Tool(argv, o);
    return ProgramRun{r.exit_code, std::move(r.out), std::move(r.err)};
}

TEST(Program, ThreeArgumentsPrintTheUsage)
{
    apptest::Workdir dir;
    const ProgramRun r = Start({"ABC", "0", "7"}, {});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "usage: " + std::string(KOV_BINARY_DIR) + "/app/nelu52 Bauteilkennung Icon-Id File-Id Pos-Id\n");
}

// A complete command line whose identifier or File-Id cannot name the
// position's files is refused with one German line naming the argument and
// its rule, and an exit code of its own: the usage's 0 would read as success,
// and a cut identifier or a File-Id taken as 0 would open another position.
TEST(Program, ArgumentsBreakingTheirRuleAreRefused)
{
    apptest::Workdir dir;
    const std::string id_rule = "; zulässig sind 1 bis 15 Zeichen.\n";
    const std::string path_rule = "; zulässig sind 1 bis 15 Zeichen ohne \"/\", \"\\\" und \"..\".\n";
    const std::string nr_rule = "\" ist keine zulässige Nummer; zulässig ist eine ganze Zahl von 0 bis 999999999 "
                                "(nur Ziffern).\n";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"VERSATZ_MIT_SEHR_LANGEM_NAMEN", "0", "1", "1"},
         "nelu52: Bauteilkennung \"VERSATZ_MIT_SEHR_LANGEM_NAMEN\" hat 29 Zeichen" + id_rule},
        {{"ABCDEFGHIJKLMNOP", "0", "7", "1"}, "nelu52: Bauteilkennung \"ABCDEFGHIJKLMNOP\" hat 16 Zeichen" + id_rule},
        {{"", "0", "7", "1"}, "nelu52: Bauteilkennung \"\" hat 0 Zeichen" + id_rule},
        // a separator or ".." would lead the position's files out of the working folder
        {{"../EVIL", "0", "1", "1"}, "nelu52: Bauteilkennung \"../EVIL\" enthält \"..\"" + path_rule},
        {{"a/b", "0", "1", "1"}, "nelu52: Bauteilkennung \"a/b\" enthält \"/\"" + path_rule},
        {{"a\\b", "0", "1", "1"}, "nelu52: Bauteilkennung \"a\\b\" enthält \"\\\"" + path_rule},
        {{"/tmp/X", "0", "1", "1"}, "nelu52: Bauteilkennung \"/tmp/X\" enthält \"/\"" + path_rule},
        {{"..", "0", "1", "1"}, "nelu52: Bauteilkennung \"..\" enthält \"..\"" + path_rule},
        {{"VERSATZ", "0", "abc", "1"}, "nelu52: File-Id \"abc" + nr_rule},
        {{"VERSATZ", "0", "x7", "1"}, "nelu52: File-Id \"x7" + nr_rule},
        {{"VERSATZ", "0", "7x", "1"}, "nelu52: File-Id \"7x" + nr_rule},
        {{"VERSATZ", "0", "-1", "1"}, "nelu52: File-Id \"-1" + nr_rule},
        {{"VERSATZ", "0", "", "1"}, "nelu52: File-Id \"" + nr_rule},
        {{"VERSATZ", "0", "1234567890", "1"}, "nelu52: File-Id \"1234567890" + nr_rule},
    };
    for (const auto& c : cases) {
        const ProgramRun r = Start(c.args, {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(), "_KOV_CWD_=" + dir.pos()});
        EXPECT_EQ(r.code, NELU52_EXIT_BAD_ARGUMENT) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Nothing was written, in the position's folder or above it.
    for (const std::string& folder : {dir.pos(), dir.root()})
        for (const auto& e : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find("EVIL"), std::string::npos) << e.path();
    // the identifier of 15 characters and a File-Id of 9 digits name files
    EXPECT_EQ(Nelu52_Argument_Refusal("ABCDEFGHIJKLMNO", "123456789"), "");
    EXPECT_EQ(Nelu52_Argument_Refusal("VERSATZ", "01"), "");
}

// The host's text alone would send the user after DATA, EXEC and TEMP, which
// are all set here: the line after it names the variable that is missing.
TEST(Program, IncompleteInstallationStopsNamingTheMissingVariable)
{
    apptest::Workdir dir;
    const ProgramRun r = Start({"ABC", "0", "7", "1"},
                               {"_KOV_CWD_=" + dir.pos(), "DATA=" + dir.root(), "EXEC=" + dir.root(),
                                "TEMP=" + dir.root(), "KOV_UI_MODE=batch", "LANG=de_DE.UTF-8"},
                               {"LC_ALL", "LC_CTYPE"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.find("ABBRUCH: KOV ist nicht korrekt installiert\n DATA, EXEC oder/und TEMP unbekannt\n"
                         "Die Umgebungsvariable KOV_CUROB_PRIVAT_DATAPATH ist nicht gesetzt; sie nennt das "
                         "private Datenverzeichnis der Position, das der Host übergibt.\n"),
              0u)
        << r.err;
}

// The variables of the host environment's table, each named as it is written
// there (KOV_USER_<key> by its part before the key).
std::vector<std::string> Documented_Variables()
{
    const std::string doc = read_file(std::string(KOV_SOURCE_DIR) + "/docs/host-environment.md");
    const size_t head = doc.find("| variable | meaning |");
    const size_t end = doc.find("\n\n", head);
    std::vector<std::string> names;
    for (size_t at = doc.find("\n| `", head); at < end; at = doc.find("\n| `", at + 1)) {
        const size_t cell_end = doc.find(" |", at + 3);
        for (size_t tick = doc.find('`', at); tick < cell_end; tick = doc.find('`', tick + 1)) {
            const size_t close = doc.find('`', tick + 1);
            const std::string name = doc.substr(tick + 1, close - tick - 1);
            names.push_back(name.substr(0, name.find('<')));
            tick = close;
        }
    }
    return names;
}

// "--help" answers in German: the call, what each argument means, every
// variable of the host environment the program reads, and the exit codes.
TEST(Program, HelpNamesTheArgumentsAndTheEnvironmentInGerman)
{
    apptest::Workdir dir;
    const std::vector<std::string> names = Documented_Variables();
    ASSERT_GE(names.size(), 15u);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--help", "VERSATZ", "1", "1"}}) {
        SCOPED_TRACE(args.size());
        const ProgramRun r = Start(args, {"_KOV_CWD_=" + dir.pos(), "LANG=de_DE.UTF-8"}, {"LC_ALL", "LC_CTYPE"});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.find("Aufruf: " + std::string(KOV_BINARY_DIR) +
                             "/app/nelu52 Bauteilkennung Icon-Id File-Id "
                             "Pos-Id\n"),
                  0u)
            << r.out;
        for (const char* part : {"\n  Bauteilkennung  1 bis 15 Zeichen", "\n  Icon-Id         wird nicht verwendet",
                                 "\n  File-Id         ganze Zahl von 0 bis 999999999",
                                 "\n  Pos-Id          wird nicht verwendet", "Umgebungsvariablen:", "Exit-Codes:"})
            EXPECT_NE(r.out.find(part), std::string::npos) << part;
        for (const std::string& name : names) EXPECT_NE(r.out.find(name), std::string::npos) << name;
        EXPECT_EQ(r.out.find("usage"), std::string::npos);
    }
}

// Without the installation data no result follows the position's annex: one
// German message names the variable (and the folder), and nothing is computed.
TEST(Program, MissingDataFolderStopsWithOneMessage)
{
    apptest::Workdir dir;
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
    const std::vector<std::string> host = {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(), "_KOV_CWD_=" + dir.pos(),
                                           "KOV_UI_MODE=batch", "LANG=de_DE.UTF-8"};
    struct Case {
        const char* what;
        std::vector<std::string> env;
        std::string names;
    } const cases[] = {
        {"DATA unset", {}, "Die Umgebungsvariable DATA ist nicht gesetzt."},
        {"DATA names no folder",
         {"DATA=" + dir.root() + "/fehlt"},
         "Der Ordner \"" + dir.root() + "/fehlt\" der Umgebungsvariablen DATA existiert nicht."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> env = host;
        env.insert(env.end(), c.env.begin(), c.env.end());
        const ProgramRun r =
            Start({"VERSATZ", "0", "1", "1"}, env, {"DATA", "XDG_RUNTIME_DIR", "LC_ALL", "LC_CTYPE", "LANG"});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        // One message, in UTF-8 as the terminal's locale says, and no other line.
        EXPECT_EQ(r.err.find("ABBRUCH: " + c.names), 0u) << r.err;
        EXPECT_NE(r.err.find("nationalen Anhang"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
        EXPECT_EQ(r.err.find("Safeguard"), std::string::npos);
    }
}

// A batch run as the README's first command starts it: the four results and
// not one line besides them, whatever the environment lacks (no runtime
// folder, no user annex folder yet).
TEST(Program, BatchRunPrintsOnlyTheResults)
{
    apptest::Workdir dir;
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
    const ProgramRun r =
        Start({"VERSATZ", "0", "1", "1"},
              {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(), "_KOV_CWD_=" + dir.pos(), "DRAM=" + dir.root() + "/neu"},
              {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KOV_UI_MODE", "XDG_RUNTIME_DIR", "DRAM"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.find("Safeguard"), std::string::npos);
    EXPECT_NE(r.out.find("Versatz: 82.37 %"), std::string::npos) << r.out;
}

// DATA is there but the position's annex file is not (or cannot be read):
// the results use the EC recommended values, and the run says so once on
// standard error and beside the results. Querkraft 58.78 % under the
// recommended values against 78.77 % under the German annex: the German
// annex's k_cr = 2.0 / f_v,k (0.5 for C24) in place of the recommended 0.67.
TEST(Program, MissingAnnexFileIsSaidOnceAndBesideTheResults)
{
    apptest::Workdir dir;
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
    const std::string annex = dir.root() + "/data/NAD/Deutschland.NAD";
    for (const char* how : {"missing", "unreadable"}) {
        SCOPED_TRACE(how);
        std::filesystem::remove(annex);
        if (std::strcmp(how, "unreadable") == 0) std::filesystem::create_directory(annex);
        const ProgramRun r = Start({"VERSATZ", "0", "1", "1"},
                                   {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(), "_KOV_CWD_=" + dir.pos(),
                                    "KOV_UI_MODE=batch", "LANG=de_DE.UTF-8"},
                                   {"LC_ALL", "LC_CTYPE", "LANG"});
        std::filesystem::remove_all(annex);
        EXPECT_EQ(r.code, 1) << r.err;
        // A missing file is said to be unreadable; what stands in its place
        // is named, with the file's path, where it is no file.
        const bool missing = std::strcmp(how, "missing") == 0;
        const std::string folder = "Die Datei " + annex +
                                   " kann nicht gelesen werden: keine gew\xC3\xB6hnliche "
                                   "Datei, sondern ein Ordner";
        const std::string warning = missing ? "Die Datei Deutschland.NAD des Anwendungsdokuments \"Deutschland\" kann "
                                              "nicht gelesen werden; es gelten die EC-Empfehlungswerte"
                                            : folder + ". Es gelten die EC-Empfehlungswerte";
        EXPECT_NE(r.err.find(warning), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(warning), r.err.rfind(warning)) << r.err;
        const std::string beside =
            missing ? "Die Datei Deutschland.NAD des Anwendungsdokuments \"Deutschland\" der Position kann nicht "
                      "gelesen werden:\nalle Ergebnisse verwenden die EC-Empfehlungswerte statt seiner Werte.\n"
                    : "Die Datei Deutschland.NAD des Anwendungsdokuments \"Deutschland\" der Position ist nicht "
                      "verwendbar:\n" +
                          folder +
                          ";\nalle Ergebnisse verwenden die EC-Empfehlungswerte statt seiner "
                          "Werte.\n";
        EXPECT_NE(r.out.find(beside), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Querkraft der Schwelle: 58.78 %"), std::string::npos) << r.out;
    }
}

// A position whose combinations carry no force has nothing verified: the run
// says so instead of printing utilisations of 0 that would pass for results.
// A new position (no input file: the blank combination "A ständig"), a file
// with no combination and one whose combinations are all 0.
TEST(Program, BatchRunOfAPositionWithoutLoadsSaysNothingWasVerified)
{
    const std::string example = read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    const std::string rows = "3\nLK 1: 1,35 g (st\xE4ndig)\n18.5 0 1.2 6.5 0 6.5 1.2 0 0.6\n"
                             "LK 2: 1,35 g + 1,5 s (kurz)\n42 0 2.8 14 0 14 2.8 3 0.9\n"
                             "LK 3: 1,35 g + 1,5 w + 0,75 s (sehr kurz)\n35.4 0 2.3 12.5 0 12.5 2.3 4 1.1\n";
    ASSERT_NE(example.find(rows), std::string::npos);
    auto with_rows = [&](const std::string& instead) {
        std::string inp = example;
        inp.replace(inp.find(rows), rows.size(), instead);
        return inp;
    };
    const struct {
        const char* what;
        bool file;
        std::string inp;
    } cases[] = {
        {"new position", false, ""},
        {"no combination", true, with_rows("0\n")},
        {"combinations without force", true, with_rows("2\nLK 1\n0 0 0 0 0 0 0 0 0.6\nLK 2\n0 0 0 0 0 0 0 3 0.9\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Workdir dir;
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.txt", dir.file("VERSATZ_02.txt"));
        if (c.file) {
            ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_02.inp"), c.inp));
        }
        const ProgramRun r = Start({"VERSATZ", "0", "2", "1"}, {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(),
                                                                "_KOV_CWD_=" + dir.pos(), "KOV_UI_MODE=batch"});
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.out.find("\n\nkeine Lastkombination\nDie Position hat keine Lastkombination mit einer "
                             "Schnittgröße ungleich 0"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("es wurde kein Nachweis geführt."), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(" %"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Versatz:"), std::string::npos) << r.out;
    }
}

// The bundled example position started as the host starts it, with and
// without a window system in the environment.
class ProgramOnExample : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(ProgramOnExample, FourArgumentsRunThePosition)
{
    apptest::Workdir dir;
    // The bundled example position.
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
    const ProgramRun r = Start({"VERSATZ", "0", "1", "1"},
                               {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(), "_KOV_CWD_=" + dir.pos()}, GetParam());
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find("Position 12: Strebenanschluß an Fußpfette, Achse B"), std::string::npos) << r.out;
    // Utilisations of the example worked out by hand (C24, 140/200 sill,
    // 140/140 strut, 45 degrees, t_v 30, three combinations).
    EXPECT_NE(r.out.find("Versatz: 82.37 %"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Biegung und Normalkraft der Schwelle: 36.87 %"), std::string::npos);
    EXPECT_NE(r.out.find("Querkraft der Schwelle: 78.77 %"), std::string::npos);
    EXPECT_NE(r.out.find("Stabilitätsnachweis der Strebe: 32.16 %"), std::string::npos);
    // Nothing is written into the position.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.pos())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 3);
}

// The environment is set before the application object exists and never
// changed afterwards: Qt's threads read it, and the C library's changes are
// not safe against their reads (a run ended in a crash in getenv on a Qt
// thread). The guard preloaded into the program notes each change, and
// whether it came after the application object: the variable that keeps the
// GL driver out is set before it and stays. (Before, it was taken out again
// once the window was shown, or before a run without window.)
TEST(Program, TheEnvironmentIsSetBeforeTheApplicationAndNeverChangedAfter)
{
    apptest::Workdir dir;
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
    const std::string log = dir.root() + "/environment.log";
    kovtest::ToolOptions guard;
    kovtest::Guard_Environment(&guard, KOV_ENVGUARD, log);
    std::vector<std::string> env{"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(), "_KOV_CWD_=" + dir.pos(),
                                 "KOV_UI_MODE=batch"};
    env.insert(env.end(), guard.set.begin(), guard.set.end());
    const ProgramRun r = Start({"VERSATZ", "0", "1", "1"}, env, {"QT_XCB_GL_INTEGRATION"});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find("Versatz: 82.37 %"), std::string::npos) << r.out;
    const std::string notes = read_file(log);
    // The guard stood: it saw the change made before.
    EXPECT_NE(notes.find("before setenv QT_XCB_GL_INTEGRATION\n"), std::string::npos) << notes;
    EXPECT_EQ(notes.find("after "), std::string::npos) << notes;
}

// A value the input file holds twice, whose copies disagree, is damage
// without a window as in it: a combination's k_mod against its class's value
// (LK 2 is "kurz", k_mod 0.9 for C24 in service class 1), and the second copy
// of a sill force against the first. Standard error names the line and both
// values, nothing is computed (exit 3) and the file keeps its bytes.
TEST(Program, BatchRunRefusesTwoCopiesOfAValueThatDisagree)
{
    const struct {
        const char* row;
        const char* named;
    } cases[] = {
        {"42 0 2.8 14 0 14 2.8 3 0.5\n",
         "Zeile 8: k_mod = 0.5 der Lastkombination „LK 2: 1,35 g + 1,5 s (kurz)“ ist nicht der Wert k_mod = 0.9 ihrer "
         "Lasteinwirkungsdauer „kurz“ (Holz der Schwelle, Nutzungsklasse 1); die beiden Angaben widersprechen sich, "
         "verwendet wird 0.9"},
        {"42 0 2.8 14 0 1245 2.8 3 0.9\n", "Zeile 8: V_d der Schwelle steht zweimal darin, als „14“ und als „1245“; "
                                           "die beiden Angaben widersprechen sich, verwendet wird 14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        apptest::Workdir dir;
        for (const char* f : {"VERSATZ_01.txt", "VERSATZ_01.nad"})
            std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
        std::string inp = read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
        const std::string row = "42 0 2.8 14 0 14 2.8 3 0.9\n";
        const size_t at = inp.find(row);
        ASSERT_NE(at, std::string::npos);
        inp.replace(at, row.size(), c.row);
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), inp));
        const ProgramRun r = Start({"VERSATZ", "0", "1", "1"}, {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(),
                                                                "_KOV_CWD_=" + dir.pos(), "KOV_UI_MODE=batch"});
        EXPECT_EQ(r.code, 3) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find('%'), std::string::npos) << r.out;
        EXPECT_EQ(read_file(dir.file("VERSATZ_01.inp")), inp);
    }
}

// A damaged input file is never calculated without a window: standard error
// names each line that could not be read, nothing is printed as a result, the
// exit code is not that of a calculated run and the file keeps its bytes.
TEST(Program, BatchRunRefusesADamagedInputFile)
{
    const std::string example = read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    const size_t load3 = example.find("LK 3");
    ASSERT_NE(load3, std::string::npos);
    std::string letter = example;
    letter.replace(letter.find("140 200"), 3, "14O");
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"letter in b", letter, "Zeile 3: „14O“ ist keine gültige Zahl für b; verwendet wird 120"},
        {"cut in the third combination", example.substr(0, load3 + 12),
         "Zeile 10 fehlt, die Datei endet vorher; die Lastkombination „LK 3: 1,35 g“ und alle folgenden Angaben "
         "bleiben bei ihren Vorgaben"},
    };
    for (const auto& c : cases) {
        apptest::Workdir dir;
        for (const char* f : {"VERSATZ_01.txt", "VERSATZ_01.nad"})
            std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), c.bytes));
        const ProgramRun r = Start({"VERSATZ", "0", "1", "1"}, {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(),
                                                                "_KOV_CWD_=" + dir.pos(), "KOV_UI_MODE=batch"});
        EXPECT_EQ(r.code, 3) << c.what << r.err;
        EXPECT_NE(r.err.find("Die Eingabedatei VERSATZ_01.inp ist beschädigt; es wird nicht gerechnet"),
                  std::string::npos)
            << c.what << r.err;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << c.what << r.err;
        EXPECT_EQ(r.out.find('%'), std::string::npos) << c.what << r.out;
        EXPECT_EQ(read_file(dir.file("VERSATZ_01.inp")), c.bytes) << c.what;
    }
}

// Without a window the input file is read as in it: a whole number alone on
// its line (the version on line 1, the count on line 4, the switch k_h of the
// sill on line 14 of the example) with blanks around it is that number, and
// the run computes what the example computes; a blank beside a value of a
// line of several (line 2) is still damage, named, and nothing is computed.
TEST(Program, BatchRunReadsALoneNumberWithTheBlanksAroundIt)
{
    const std::string example = read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    auto with_line = [](std::string t, int line, const std::string& text) {
        size_t at = 0;
        for (int i = 1; i < line; ++i) at = t.find('\n', at) + 1;
        t.replace(at, t.find('\n', at) - at, text);
        return t;
    };
    const std::string blanks = with_line(with_line(with_line(example, 1, " 3"), 4, "3 "), 14, "\t1 ");
    const struct {
        const char* what;
        std::string bytes;
        const char* problem; // nullptr: computed as the example
    } cases[] = {
        {"the example", example, nullptr},
        {"lone numbers with blanks", blanks, nullptr},
        {"a blank after line 2", with_line(example, 2, "0 5 1 0 "),
         "Zeile 2 hat ihre 4 Werte nicht durch je ein Leerzeichen getrennt; Holzart und Holzgüte der Schwelle, "
         "Nutzungsklasse und Bauteiltyp bleiben bei ihren Vorgaben"},
    };
    std::string computed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Workdir dir;
        for (const char* f : {"VERSATZ_01.txt", "VERSATZ_01.nad"})
            std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), c.bytes));
        const ProgramRun r = Start({"VERSATZ", "0", "1", "1"}, {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(),
                                                                "_KOV_CWD_=" + dir.pos(), "KOV_UI_MODE=batch"});
        if (c.problem) {
            EXPECT_EQ(r.code, 3) << r.err;
            EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
            EXPECT_EQ(r.out.find('%'), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.code, 1) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_NE(r.out.find("Versatz: 82.37 %"), std::string::npos) << r.out;
            if (computed.empty()) computed = r.out;
            EXPECT_EQ(r.out, computed);
        }
        EXPECT_EQ(read_file(dir.file("VERSATZ_01.inp")), c.bytes);
    }
}

// The test set-up asks for offscreen; a machine without X has no such
// variable at all, and the program must choose offscreen itself.
INSTANTIATE_TEST_SUITE_P(Environment, ProgramOnExample,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                                                    "KOV_UI_MODE"}),
                         [](const ::testing::TestParamInfo<std::vector<std::string>>& info) {
                             return info.param.empty() ? std::string("AsSetUp") : std::string("WithoutDisplay");
                         });

} // namespace
