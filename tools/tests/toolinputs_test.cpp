// What every tool makes of the files and numbers it is given: a FIFO, a folder
// or a link to /dev/zero under the name of a file it reads or writes ends it at
// once with a message naming what stands there, and a number written as
// "0x1A", "inf", "nan" or "12abc" (which strtod or atoi would take) is refused
// naming the option or variable, for each file and each number of each tool.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "hostenv/kovbeamcut.h"
#include "hostenv/screen/kovtools.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"
#include "test_support/runtool.h"

namespace {

using kovtest::NotRegular;

// "@" in an argument or a variable stands for the name under test.
std::string Put(const std::string& text, const std::string& name)
{
    std::string s = text;
    for (size_t at = s.find('@'); at != std::string::npos; at = s.find('@', at + name.size())) s.replace(at, 1, name);
    return s;
}

// A tool's run in the folder dir: the arguments and variables with "@" put
// for name. Files it needs beside it (a picture, a description) are made there.
kovtest::ToolRun Run_With(const std::string& dir, const std::string& tool, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, const std::string& name)
{
    kovtest::ToolOptions o;
    o.folder = dir;
    // The case's variables replace these.
    const std::vector<std::string> defaults = {"DATA=" + std::string(KOV_SOURCE_DIR) + "/data",
                                               "TEMP=" + dir + "/temp",
                                               "DRAM=" + dir + "/dram",
                                               "KOV_TOOL_HOLD_MS=0",
                                               "QT_QPA_PLATFORM=offscreen",
                                               "KOV_UI_MODE=batch"};
    for (const std::string& e : env) o.set.push_back(Put(e, name));
    for (const std::string& d : defaults) {
        bool replaced = false;
        for (const std::string& e : env)
            replaced = replaced || e.compare(0, e.find('=') + 1, d, 0, d.find('=') + 1) == 0;
        if (!replaced) o.set.push_back(d);
    }
    // A hang is a failure, not a wait for ctest's time-out. A tool ends at
    // once, but under the sanitizers on a loaded machine a start alone may
    // take several seconds.
    o.timeout_ms = 60000;
    std::vector<std::string> argv{kovtest::tool_path(tool)};
    for (const std::string& a : args) argv.push_back(Put(a, name));
    return kovtest::Run_Tool(argv, o);
}

// The files beside the run: a picture, a connection description, an output
// list, an exchange file, an empty prepared answer, and the folders of TEMP
// and DRAM.
void Prepare(const std::string& dir)
{
    std::filesystem::create_directories(dir + "/temp");
    std::filesystem::create_directories(dir + "/dram");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(QString::fromStdString(dir + "/bild.bmp"), "BMP"));
    ASSERT_TRUE(kovtest::write_file(dir + "/bolt.txt", kovtest::read_file(std::string(KOV_SOURCE_DIR) +
                                                                          "/connections/tests/samples/bolt_m12.txt")));
    ASSERT_TRUE(kovtest::write_file(dir + "/liste.oli", "Eine Zeile\n"));
    ASSERT_TRUE(kovtest::write_file(dir + "/bauteil.kxp", "KXP\n"));
    ASSERT_TRUE(kovtest::write_file(dir + "/antwort.tmp", "1 2\n"));
    ASSERT_TRUE(kovtest::write_file(dir + "/skript.txt", "key 27\n"));
    // The dialog pictures of nadflaggen: a folder with its flags.
    std::filesystem::create_directories(dir + "/bilder/flags");
}

// One file a tool is named: its name (made in the test's folder), the run
// with "@" for it, the exit code and what its message says before the words
// of what stands there.
struct FileCase {
    const char* label;
    const char* name;
    const char* tool;
    std::vector<std::string> args;
    std::vector<std::string> env;
    int exit_code;
    const char* message;
};

const FileCase kFiles[] = {
    {"GrafikpassPicture",
     "bild.png",
     "Grafikpass",
     {"@", "antwort.info"},
     {},
     1,
     "Grafikpass: das Bild \"@\" ist nicht lesbar: keine gewöhnliche Datei, sondern "},
    {"GrafikpassAnswer", "antwort.info", "Grafikpass", {"bild.bmp", "@"}, {}, 2, "Grafikpass: Die Datei "},
    {"SheetdemoScript",
     "skript.txt",
     "sheetdemo",
     {"--script", "@"},
     {"KOV_UI_MODE=scripted"},
     2,
     "sheetdemo: das Skript \"@\" ist nicht lesbar: keine gewöhnliche Datei, sondern "},
    {"SheetdemoShot", "bild.png", "sheetdemo", {"--shot", "@"}, {}, 2, "sheetdemo: --shot: Die Datei "},
    {"KovsheetshotPicture", "bild.png", "kovsheetshot", {"@"}, {}, 1, "kovsheetshot: Die Datei "},
    {"ConndesignDescription",
     "verbindung.txt",
     "conndesign",
     {"@"},
     {},
     1,
     "conndesign: Beschreibung @ ist keine Datei, sondern "},
    {"ConndesignAnnex",
     "data/NAD/Deutschland.NAD",
     "conndesign",
     {"--rules", "de", "bolt.txt"},
     {"DATA=data"},
     1,
     "conndesign: Nationaler Anhang data/NAD/Deutschland.NAD nicht lesbar: keine gewöhnliche Datei, sondern "},
    {"ConndesignList",
     "liste.oli",
     "conndesign",
     {"--oli", "@", "bolt.txt"},
     {},
     1,
     "conndesign: Ausgabeliste nicht geschrieben: Die Datei "},
    {"CltcheckList",
     "streifen.oli",
     "cltcheck",
     {"check", "0", "5", "--span", "8", "--q", "10", "--oli", "@"},
     {},
     1,
     "cltcheck: Die Ausgabeliste kann nicht geschrieben werden. Die Datei "},
    {"OlirenderInput",
     "eingabe.oli",
     "olirender",
     {"@", "aus.pdf"},
     {},
     1,
     "olirender: \"@\" ist nicht lesbar: keine gewöhnliche Datei, sondern "},
    {"OlirenderPdf", "aus.pdf", "olirender", {"liste.oli", "@"}, {}, 1, "olirender: Die Datei "},
    {"OlirenderPage", "aus.png", "olirender", {"--page", "1", "liste.oli", "@"}, {}, 1, "olirender: Die Datei "},
    {"KrawahlExchangeFile",
     "bauteil.kxp",
     "Krawahl",
     {"@", "1", "0", "0", "0"},
     {},
     3,
     "Krawahl: die Austauschdatei \"@\" ist nicht lesbar: keine gewöhnliche Datei, sondern "},
    {"KrawahlResult",
     "ergebnis.res",
     "Krawahl",
     {"bauteil.kxp", "1", "0", "0", "0"},
     {"KOV_KRAWAHL_SOURCE=@"},
     1,
     "Krawahl: KOV_KRAWAHL_SOURCE=\"@\" ist nicht lesbar: keine gewöhnliche Datei, sondern "},
    {"KrawahlArguments",
     "argumente.txt",
     "Krawahl",
     {"bauteil.kxp", "1", "0", "0", "0"},
     {"KOV_KRAWAHL_ARGS=@"},
     1,
     "KOV_KRAWAHL_ARGS: Die Datei "},
    {"BauwahlAnswer",
     "antwort.txt",
     "Bauwahl",
     {"1"},
     {"KOV_BAUWAHL_ANSWER=@"},
     1,
     "Bauwahl: KOV_BAUWAHL_ANSWER=\"@\" ist nicht lesbar: keine gewöhnliche Datei, sondern "},
    {"BauwahlArguments", "argumente.txt", "Bauwahl", {"1"}, {"KOV_BAUWAHL_ARGS=@"}, 1, "KOV_BAUWAHL_ARGS: Die Datei "},
    {"ProbeOut", "probe.txt", "kov_spawn_probe", {"exit", "0"}, {"KOV_PROBE_OUT=@"}, 3, "KOV_PROBE_OUT: Die Datei "},
    {"NadPflegeArguments",
     "argumente.txt",
     "NAD-Pflege",
     {"Deutschland"},
     {"KOV_NAD_PFLEGE_ARGS=@"},
     2,
     "KOV_NAD_PFLEGE_ARGS: Die Datei "},
    {"NadflaggenPicture",
     "bilder/flags/ef01.ico",
     "nadflaggen",
     {"bilder", "aus"},
     {},
     2,
     "nadflaggen: cannot read bilder/flags/ef01.ico: keine gewöhnliche Datei, sondern "},
};

struct FileParam {
    const FileCase* c;
    NotRegular kind;
};

void PrintTo(const FileParam& p, std::ostream* os) { *os << p.c->label << "_" << kovtest::not_regular_name(p.kind); }

std::vector<FileParam> File_Params()
{
    std::vector<FileParam> v;
    for (const FileCase& c : kFiles)
        for (NotRegular k : {NotRegular::Fifo, NotRegular::Folder, NotRegular::LinkToDevZero}) v.push_back({&c, k});
    return v;
}

class ToolFiles : public ::testing::TestWithParam<FileParam> {};

TEST_P(ToolFiles, AFileThatIsNoRegularFileEndsTheToolAtOnceNamingWhatStandsThere)
{
    const FileCase& c = *GetParam().c;
    const NotRegular kind = GetParam().kind;
    kovtest::TempDir dir;
    Prepare(dir.path());
    std::filesystem::create_directories(std::filesystem::path(dir.path() + "/" + c.name).parent_path());
    ASSERT_TRUE(kovtest::put_not_regular(dir.path() + "/" + c.name, kind));
    const auto start = std::chrono::steady_clock::now();
    const kovtest::ToolRun r = Run_With(dir.path(), c.tool, c.args, c.env, c.name);
    const long ms =
        long(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    ASSERT_TRUE(r.started) << c.tool;
    ASSERT_FALSE(r.timed_out) << c.tool << " waited on " << c.name << " for " << ms << " ms:\n" << r.err;
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_NE(r.err.find(Put(c.message, c.name)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(kovtest::not_regular_words(kind)), std::string::npos) << r.err;
}

// A prepared answer larger than any the host's tool writes is refused at
// once, before a byte of it is read, naming its size and the bound: nothing
// is chosen. One at the bound is the tool's answer, copied whole. The bound
// is the one the program reads the answer within: a tool that hands on what
// the program then refuses (or the other way round) fails here.
TEST(ToolAnswers, AnAnswerLargerThanItsKindIsRefusedAtOnceNamingTheBound)
{
    const struct {
        const char* tool;
        std::vector<std::string> args;
        const char* var;
        const char* target;
        long long bound;
    } answers[] = {
        {"Krawahl",
         {"bauteil.kxp", "1", "0", "0", "0"},
         "KOV_KRAWAHL_SOURCE",
         "Krawahl.res",
         (long long)BEAMCUT_RESULT_FILE_MAX},
        {"Bauwahl", {"1"}, "KOV_BAUWAHL_ANSWER", "Bauwahl.tmp", (long long)KOV_COMPONENT_ANSWER_MAX},
    };
    for (const auto& a : answers) {
        for (const long long size : {a.bound, a.bound + 1}) {
            SCOPED_TRACE(std::string(a.tool) + ", " + std::to_string(size) + " Bytes");
            kovtest::TempDir dir;
            Prepare(dir.path());
            const std::string source = dir.path() + "/vorbereitet.txt";
            ASSERT_TRUE(kovtest::write_file(source, "1 2\n"));
            ASSERT_EQ(::truncate(source.c_str(), off_t(size)), 0);
            const kovtest::ToolRun r = Run_With(dir.path(), a.tool, a.args, {std::string(a.var) + "=@"}, source);
            ASSERT_TRUE(r.started) << a.tool;
            ASSERT_FALSE(r.timed_out) << r.err;
            const std::string target = dir.path() + "/temp/" + a.target;
            if (size == a.bound) {
                EXPECT_EQ(r.exit_code, 0) << r.err;
                ASSERT_TRUE(std::filesystem::exists(target));
                EXPECT_EQ(std::filesystem::file_size(target), std::uintmax_t(size));
                continue;
            }
            EXPECT_EQ(r.exit_code, 1) << r.err;
            EXPECT_FALSE(std::filesystem::exists(target));
            EXPECT_NE(r.err.find(std::string(a.tool) + ": " + a.var + "=\"" + source +
                                 "\" ist nicht lesbar: die Datei ist " + std::to_string(size) +
                                 " Bytes groß; eine Datei dieser Art hat höchstens " + std::to_string(a.bound) +
                                 " Bytes; nichts gewählt."),
                      std::string::npos)
                << r.err;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolFiles, ::testing::ValuesIn(File_Params()),
                         [](const ::testing::TestParamInfo<FileParam>& i) {
                             return std::string(i.param.c->label) + "_" + kovtest::not_regular_name(i.param.kind);
                         });

// One number a tool is given: the run with "@" for the value, the exit code,
// the words that name the option or variable in its refusal, and a
// hexadecimal number whose value lies in the option's range (strtod reads
// "0x8" as 8: a range alone does not refuse it).
struct NumberCase {
    const char* label;
    const char* tool;
    std::vector<std::string> args;
    std::vector<std::string> env;
    int exit_code;
    const char* names;
    const char* hex_in_range;
};

// cltcheck "check 0 5" with a load; each option's value in turn.
std::vector<std::string> Clt(std::vector<std::string> options)
{
    std::vector<std::string> a{"check", "0", "5"};
    a.insert(a.end(), options.begin(), options.end());
    return a;
}

const NumberCase kNumbers[] = {
    {"CltcheckManufacturer",
     "cltcheck",
     {"check", "@", "5", "--span", "8", "--q", "10"},
     {},
     2,
     "Hersteller \"@\"",
     "0x1"},
    {"CltcheckProduct", "cltcheck", {"check", "0", "@", "--span", "8", "--q", "10"}, {}, 2, "Produkt \"@\"", "0x5"},
    {"CltcheckListManufacturer", "cltcheck", {"list", "@"}, {}, 2, "Hersteller \"@\"", "0x1"},
    {"CltcheckSpan",
     "cltcheck",
     Clt({"--span", "@", "--q", "10"}),
     {},
     2,
     "Option --span: \"@\" ist keine Zahl",
     "0x8"},
    {"CltcheckQ", "cltcheck", Clt({"--span", "8", "--q", "@"}), {}, 2, "Option --q: \"@\" ist keine Zahl", "0x1A"},
    {"CltcheckM", "cltcheck", Clt({"--M", "@", "--V", "10"}), {}, 2, "Option --M: \"@\" ist keine Zahl", "0x10"},
    {"CltcheckV", "cltcheck", Clt({"--M", "10", "--V", "@"}), {}, 2, "Option --V: \"@\" ist keine Zahl", "0x10"},
    {"CltcheckWidth",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--width", "@"}),
     {},
     2,
     "Option --width: \"@\" ist keine Zahl",
     "0x3e8"},
    {"CltcheckKmod",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--duration", "8", "--kmod", "@"}),
     {},
     2,
     "Option --kmod: \"@\" ist keine Zahl",
     "0x1"},
    {"CltcheckGammaM",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--gamma-m", "@"}),
     {},
     2,
     "Option --gamma-m: \"@\" ist keine Zahl",
     "0x1"},
    {"CltcheckC",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--c", "@"}),
     {},
     2,
     "Option --c: \"@\" ist keine Zahl",
     "0x1"},
    {"CltcheckFire",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--fire", "@", "--side", "1"}),
     {},
     2,
     "Option --fire: \"@\" ist keine Zahl",
     "0x1E"},
    {"CltcheckTch",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--fire", "30", "--side", "1", "--tch", "@"}),
     {},
     2,
     "Option --tch: \"@\" ist keine Zahl",
     "0x0"},
    {"CltcheckTf",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--fire", "30", "--side", "1", "--tf", "@"}),
     {},
     2,
     "Option --tf: \"@\" ist keine Zahl",
     "0x1E"},
    {"CltcheckK2",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--fire", "30", "--side", "1", "--k2", "@"}),
     {},
     2,
     "Option --k2: \"@\" ist keine Zahl",
     "0x1"},
    {"CltcheckK3",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--fire", "30", "--side", "1", "--k3", "@"}),
     {},
     2,
     "Option --k3: \"@\" ist keine Zahl",
     "0x2"},
    {"CltcheckDir",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--dir", "@"}),
     {},
     2,
     "Option --dir: \"@\" ist nicht zulässig",
     "0x1"},
    {"CltcheckService",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--service", "@"}),
     {},
     2,
     "Option --service: \"@\" ist nicht zulässig",
     "0x1"},
    {"CltcheckDuration",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--duration", "@"}),
     {},
     2,
     "Option --duration: \"@\" ist nicht zulässig",
     "0x2"},
    {"CltcheckSide",
     "cltcheck",
     Clt({"--span", "8", "--q", "10", "--fire", "30", "--side", "@"}),
     {},
     2,
     "Option --side: \"@\" ist nicht zulässig",
     "0x1"},
    {"OlirenderDpi", "olirender", {"--dpi", "@", "liste.oli", "aus.png"}, {}, 2, "Option --dpi \"@\"", "0x64"},
    {"OlirenderPage", "olirender", {"--page", "@", "liste.oli", "aus.png"}, {}, 2, "Option --page \"@\"", "0x1"},
    {"ConndesignDoubleField", "conndesign", {"zahl.txt"}, {}, 1, "Zahl erwartet für t1: @", "0x32"},
    {"ConndesignWholeField", "conndesign", {"ganz.txt"}, {}, 1, "ganze Zahl erwartet für type: @", "0x1E"},
    {"NadPflegeGammaM",
     "NAD-Pflege",
     {"Deutschland"},
     {"KOV_NAD_PFLEGE_NEU=Neu", "KOV_NAD_PFLEGE_GAMMA_M=@"},
     2,
     "KOV_NAD_PFLEGE_GAMMA_M=\"@\"",
     "0x2"},
    {"NadPflegeRemoval",
     "NAD-Pflege",
     {"Deutschland"},
     {"KOV_NAD_PFLEGE_LOESCHE=@"},
     2,
     "KOV_NAD_PFLEGE_LOESCHE=\"@\" ist keine ganze Zahl",
     "0x1"},
    {"BauwahlMode", "Bauwahl", {"@"}, {}, 2, "Bauwahl: der Modus \"@\" ist keine ganze Zahl", "0x1"},
    {"BauwahlHold",
     "Bauwahl",
     {"1"},
     {"KOV_TOOL_HOLD_MS=@"},
     2,
     "Bauwahl: KOV_TOOL_HOLD_MS=\"@\" ist keine ganze Zahl",
     "0x10"},
    {"KrawahlFirstNumber",
     "Krawahl",
     {"bauteil.kxp", "@", "0", "0", "0"},
     {},
     2,
     "Krawahl: die erste Zahl \"@\" ist keine ganze Zahl",
     "0x1"},
    {"KrawahlFourthNumber",
     "Krawahl",
     {"bauteil.kxp", "1", "0", "0", "@"},
     {},
     2,
     "Krawahl: die vierte Zahl \"@\" ist keine ganze Zahl",
     "0x1"},
    {"KrawahlCuts",
     "Krawahl",
     {"bauteil.kxp", "1", "0", "0", "0", "@", "S1"},
     {},
     2,
     "Krawahl: die Anzahl der Schnitte \"@\" ist keine ganze Zahl",
     "0x1"},
    {"KrawahlHold",
     "Krawahl",
     {"bauteil.kxp", "1", "0", "0", "0"},
     {"KOV_TOOL_HOLD_MS=@"},
     2,
     "Krawahl: KOV_TOOL_HOLD_MS=\"@\" ist keine ganze Zahl",
     "0x10"},
    {"ProbeExitCode", "kov_spawn_probe", {"exit", "@"}, {}, 4, "kov_spawn_probe: der Exit-Code \"@\"", "0x7"},
    {"ProbeSleep", "kov_spawn_probe", {"sleep", "@"}, {}, 4, "kov_spawn_probe: die Wartezeit \"@\"", "0x10"},
    {"ProbeWindow",
     "kov_spawn_probe",
     {"window", "KOV - Probe", "@"},
     {},
     4,
     "kov_spawn_probe: die Wartezeit \"@\"",
     "0x10"},
    {"SheetdemoScriptStep",
     "sheetdemo",
     {"--script", "schritte.txt"},
     {"KOV_UI_MODE=scripted"},
     1,
     "sheetdemo: no step: \"key @\"",
     "0x1B"},
    {"ScreenSize", "sheetdemo", {}, {"KOV_SCREEN=@x768"}, 1, "KOV_SCREEN=\"@x768\"", "0x500"},
    {"SheetShortKey",
     "sheetdemo",
     {"--script", "schritte.txt"},
     {"KOV_UI_MODE=scripted", "KOV_USER_UseSheetOkShortKey=@"},
     1,
     "UseSheetOkShortKey=\"@\" ist keine ganze Zahl",
     "0xD"},
};

class ToolNumbers : public ::testing::TestWithParam<NumberCase> {};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.label; }

TEST_P(ToolNumbers, HexadecimalInfinityNanAndTextAfterTheNumberAreRefusedNamingTheOption)
{
    const NumberCase& c = GetParam();
    for (const char* value : {"0x1A", "inf", "nan", "12abc", c.hex_in_range}) {
        kovtest::TempDir dir;
        Prepare(dir.path());
        // The descriptions and the script carry the value themselves.
        ASSERT_TRUE(kovtest::write_file(dir.path() + "/zahl.txt", "t1 = " + std::string(value) + "\n"));
        ASSERT_TRUE(kovtest::write_file(dir.path() + "/ganz.txt", "type = " + std::string(value) + "\n"));
        ASSERT_TRUE(kovtest::write_file(dir.path() + "/schritte.txt", "key " + std::string(value) + "\nkey 27\n"));
        const kovtest::ToolRun r = Run_With(dir.path(), c.tool, c.args, c.env, value);
        ASSERT_TRUE(r.started) << c.tool;
        ASSERT_FALSE(r.timed_out) << c.tool << " " << value;
        EXPECT_EQ(r.exit_code, c.exit_code) << value << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(Put(c.names, value)), std::string::npos) << value << "\n" << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolNumbers, ::testing::ValuesIn(kNumbers),
                         [](const ::testing::TestParamInfo<NumberCase>& i) { return std::string(i.param.label); });

// A call of a stand-in tool that the host never makes (too few or too many
// arguments; for Krawahl a count of cuts that the cuts given do not match)
// ends it with exit code 2 and a German line naming what is wrong, with the
// form of the call.
TEST(ToolCalls, StandInToolsNameAWrongCall)
{
    const std::string krawahl =
        "\nAufruf: Krawahl <Austauschdatei> <a> <b> <c> <d> [<n> <Schnitt 1> ... <Schnitt n>]\n";
    const std::string bauwahl = "\nAufruf: Bauwahl <Modus>\n";
    const struct {
        const char* tool;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"Krawahl",
         {},
         "Krawahl: zu wenige Argumente (0); erwartet werden die Austauschdatei und vier ganze Zahlen." + krawahl},
        {"Krawahl",
         {"bauteil.kxp", "1", "0", "0"},
         "Krawahl: zu wenige Argumente (4); erwartet werden die Austauschdatei und vier ganze Zahlen." + krawahl},
        {"Krawahl",
         {"bauteil.kxp", "1", "0", "0", "0", "2", "S1"},
         "Krawahl: die Anzahl der Schnitte ist 2, es folgen aber 1 Schnitt." + krawahl},
        {"Krawahl",
         {"bauteil.kxp", "1", "0", "0", "0", "1", "S1", "S2", "S3"},
         "Krawahl: die Anzahl der Schnitte ist 1, es folgen aber 3 Schnitte." + krawahl},
        {"Krawahl",
         {"bauteil.kxp", "1", "0", "0", "0", "1"},
         "Krawahl: die Anzahl der Schnitte ist 1, es folgen aber 0 Schnitte." + krawahl},
        {"Bauwahl", {}, "Bauwahl: zu wenige Argumente (0); erwartet wird der Modus, eine ganze Zahl." + bauwahl},
        {"Bauwahl", {"1", "2"}, "Bauwahl: zu viele Argumente (2); erwartet wird der Modus, eine ganze Zahl." + bauwahl},
        {"Bauwahl",
         {"1", "2", "3", "4", "5", "6"},
         "Bauwahl: zu viele Argumente (6); erwartet wird der Modus, eine ganze Zahl." + bauwahl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        kovtest::TempDir dir;
        Prepare(dir.path());
        const kovtest::ToolRun r = Run_With(dir.path(), c.tool, c.args, {}, "");
        ASSERT_TRUE(r.started);
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, c.err);
    }
}

} // namespace
