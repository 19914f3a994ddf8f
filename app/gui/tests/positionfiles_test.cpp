// The files a run of the program reads, each with a FIFO, a link to /dev/zero
// and a folder in its place: the run without a window and the window both go
// on at once and name the file and what stands there. A title of Latin-1
// letters and an annex name that cannot be read, on every path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"
#include "test_support/runtool.h"
#include "window_fixture.h"

namespace {

namespace fs = std::filesystem;
using kovtest::NotRegular;
using kovtest::read_file;

const NotRegular KINDS[] = {NotRegular::Fifo, NotRegular::LinkToDevZero, NotRegular::Folder};

// The example position in the working folder.
void Put_Example(const apptest::Workdir& dir)
{
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        fs::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f), fs::copy_options::overwrite_existing);
}

// The run without a window on the position VERSATZ_01 of dir. A run that
// waits on a file is killed after ten seconds and fails the test; the
// refusal itself reads nothing of the file (the reads' own tests count it).
kovtest::ToolRun Batch(const apptest::Workdir& dir)
{
    kovtest::ToolOptions o;
    o.unset = {"KOV_CUROB_PRIVAT_DATAPATH", "_KOV_CWD_", "KOV_UI_MODE", "EXEC"};
    o.set = {"KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos(), "_KOV_CWD_=" + dir.pos(), "KOV_UI_MODE=batch",
             "LANG=de_DE.UTF-8", "EXEC=" + dir.root() + "/exec"};
    return kovtest::Run_Tool({std::string(KOV_BINARY_DIR) + "/app/nelu52", "VERSATZ", "0", "1", "1"}, o);
}

// The German line that names the file and what stands in its place.
std::string Refusal(const std::string& path, NotRegular kind)
{
    return "Unter dem Namen „" + path + "“ steht keine gewöhnliche Datei, sondern " + kovtest::not_regular_words(kind) +
           "; es wird nichts daraus gelesen.";
}

bool Is_Stand_In(const std::string& path, NotRegular kind)
{
    std::error_code ec;
    switch (kind) {
        case NotRegular::Fifo: return fs::is_fifo(fs::symlink_status(path, ec));
        case NotRegular::LinkToDevZero: return fs::is_symlink(fs::symlink_status(path, ec));
        case NotRegular::Folder: return fs::is_directory(fs::symlink_status(path, ec));
    }
    return false;
}

// Each file of the position that the run without a window reads: the input
// and the annex-name file (damaged: nothing is calculated, exit 3), the
// host's title file and position file (the run goes on without them), and
// the supplied German annex (its EC recommended values stand in, and the
// list and the output say so). Each is left as it stood.
TEST(PositionFiles, BatchRunNamesWhatIsNoRegularFile)
{
    const struct {
        const char* what;
        std::function<std::string(const apptest::Workdir&)> path;
        int code;
        const char* output; // a line of standard output, or nullptr for none with '%'
    } files[] = {
        {"input file", [](const apptest::Workdir& d) { return d.file("VERSATZ_01.inp"); }, 3, nullptr},
        {"annex-name file", [](const apptest::Workdir& d) { return d.file("VERSATZ_01.nad"); }, 3, nullptr},
        {"title file", [](const apptest::Workdir& d) { return d.file("VERSATZ_01.txt"); }, 1,
         "Versatz: 82.37 % erfüllt"},
        {"host's position file", [](const apptest::Workdir& d) { return d.file("VERS"); }, 1,
         "Versatz: 82.37 % erfüllt"},
        {"supplied German annex", [](const apptest::Workdir& d) { return d.root() + "/data/NAD/Deutschland.NAD"; }, 1,
         "alle Ergebnisse verwenden die EC-Empfehlungswerte statt seiner Werte."},
        {"program's version file",
         [](const apptest::Workdir& d) {
             fs::create_directories(d.root() + "/exec/q8-nlu52");
             return d.root() + "/exec/q8-nlu52/VERSION";
         },
         1, "Versatz: 82.37 % erfüllt"},
    };
    for (const auto& f : files) {
        for (NotRegular kind : KINDS) {
            SCOPED_TRACE(std::string(f.what) + ", " + kovtest::not_regular_name(kind));
            apptest::Workdir dir;
            Put_Example(dir);
            const std::string path = f.path(dir);
            ASSERT_TRUE(kovtest::put_not_regular(path, kind));
            const kovtest::ToolRun r = Batch(dir);
            ASSERT_FALSE(r.timed_out) << r.err;
            EXPECT_EQ(r.exit_code, f.code) << r.err << r.out;
            // The annex library names its file and what stands there.
            std::string told = std::string(f.what) == "supplied German annex"
                                   ? "Die Datei " + path +
                                         " kann nicht gelesen werden: keine gewöhnliche Datei, "
                                         "sondern " +
                                         kovtest::not_regular_words(kind) +
                                         ". Es gelten die "
                                         "EC-Empfehlungswerte."
                                   : Refusal(path, kind);
            // The list would name no version: the warning says what it prints.
            if (std::string(f.what) == "program's version file")
                told += "\nDie Ausgabeliste nennt die Programmversion deshalb nicht: „Q8-NLU52 Version: ???“.";
            EXPECT_NE(r.err.find(told), std::string::npos) << r.err;
            // Every message ends with one mark: the annex's warning ends where its sentence ends.
            if (std::string(f.what) == "supplied German annex") {
                EXPECT_NE(r.err.find("WARNUNG: " + told + "\n"), std::string::npos) << r.err;
            }
            EXPECT_EQ(r.err.find(".!"), std::string::npos) << r.err;
            if (f.output)
                EXPECT_NE(r.out.find(f.output), std::string::npos) << r.out;
            else
                EXPECT_EQ(r.out.find('%'), std::string::npos) << r.out;
            EXPECT_TRUE(Is_Stand_In(path, kind));
        }
    }
    // The folder in the input file's place is named as what it is, not as a
    // file whose first line is missing.
    apptest::Workdir dir;
    Put_Example(dir);
    ASSERT_TRUE(kovtest::put_not_regular(dir.file("VERSATZ_01.inp"), NotRegular::Folder));
    const kovtest::ToolRun r = Batch(dir);
    EXPECT_EQ(r.err.find("Zeile 1 fehlt"), std::string::npos) << r.err;
}

// A file of the position larger than its kind can hold is refused at once,
// 2 GiB with holes, reading no more than the example's run (a MiB more at
// most, counted in bytes): the input file claiming 999 999 999 combinations
// (damaged: nothing is calculated, exit 3), the host's title file and the
// annex-name file (named in a warning, the run goes on) and the supplied
// German annex (its EC recommended values stand in, and it is named). Each
// message names the file's size and the bound.
TEST(PositionFiles, BatchRunRefusesAFileLargerThanItsKindAtOnce)
{
    apptest::Workdir base;
    Put_Example(base);
    const kovtest::ReadCount start;
    const kovtest::ToolRun example = Batch(base);
    const long long example_read = start.bytes();
    ASSERT_FALSE(example.timed_out) << example.err;
    const struct {
        const char* what;
        std::function<std::string(const apptest::Workdir&)> path;
        const char* head;
        int code;
        std::string told;
    } files[] = {
        {"input file", [](const apptest::Workdir& d) { return d.file("VERSATZ_01.inp"); },
         "3\n0 7 2 1\n120 180 1000 100 30 30 60\n999999999\n", 3,
         "Die Datei ist 2147483648 Bytes groß; eine Eingabedatei hat höchstens 999 Lastkombinationen und damit "
         "2011 Zeilen zu höchstens 4095 Zeichen, also höchstens 8239067 Bytes."},
        {"title file", [](const apptest::Workdir& d) { return d.file("VERSATZ_01.txt"); }, "x\n12\nDach\n", 1,
         "kann nicht gelesen werden: die Datei ist 2147483648 Bytes groß; eine Datei dieser Art hat höchstens "
         "65536 Bytes."},
        {"annex-name file", [](const apptest::Workdir& d) { return d.file("VERSATZ_01.nad"); }, "\n\nACTIV_NADNAME\n",
         1,
         "ist 2147483648 Bytes groß; eine Datei mit dem Namen eines Anwendungsdokuments hat höchstens 20485 "
         "Bytes"},
        {"supplied German annex", [](const apptest::Workdir& d) { return d.root() + "/data/NAD/Deutschland.NAD"; },
         "NAD/Version 1\n", 1,
         "kann nicht gelesen werden: die Datei ist 2147483648 Bytes groß; eine Datei dieser Art hat höchstens "
         "65536 Bytes. Es gelten die EC-Empfehlungswerte."},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        apptest::Workdir dir;
        Put_Example(dir);
        const std::string path = f.path(dir);
        ASSERT_TRUE(kovtest::write_file(path, f.head));
        ASSERT_EQ(::truncate(path.c_str(), off_t(2147483648LL)), 0);
        const kovtest::ReadCount begin;
        const kovtest::ToolRun r = Batch(dir);
        const long long bytes_read = begin.bytes();
        ASSERT_FALSE(r.timed_out) << r.err;
        EXPECT_LT(bytes_read, example_read + (1 << 20)); // the 2 GiB are not read
        EXPECT_EQ(r.exit_code, f.code) << r.err << r.out;
        EXPECT_NE(r.err.find(f.told), std::string::npos) << r.err;
        // Every message ends with one mark.
        EXPECT_EQ(r.err.find(".!"), std::string::npos) << r.err;
        if (f.code != 3) {
            EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
        }
        EXPECT_EQ(fs::file_size(path), 2147483648ULL);
        fs::remove(path);
    }
}

// A title line that holds Latin-1 letters already is printed as it is; one of
// the host's code page 850 is repaired.
TEST(PositionFiles, BatchRunPrintsTheTitleOfEitherCodePage)
{
    const struct {
        std::string line;
        const char* title;
    } cases[] = {
        {"Fu\xDFpfette \xC4hre", "Position 12: Fußpfette Ähre\n"},
        {"Fu\xE1pfette \x8Ehre", "Position 12: Fußpfette Ähre\n"},
    };
    for (const auto& c : cases) {
        apptest::Workdir dir;
        Put_Example(dir);
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.txt"), "Musterhalle\r\n12\r\n" + c.line + "\r\n"));
        const kovtest::ToolRun r = Batch(dir);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(r.out.rfind(c.title, 0), 0u) << r.out;
    }
}

// Control characters in the position's files reach the terminal shown by
// their value: a title cannot recolour, overprint or hide the verdict lines,
// nor can a damaged input file's value hide its own note. The files keep
// their bytes.
TEST(PositionFiles, BatchRunShowsControlCharactersOfItsFiles)
{
    apptest::Workdir dir;
    Put_Example(dir);
    const std::string title = "Musterhalle\n12\nA\x1b[31mROT\x1b[0m\x1b]0;PWNED\x07"
                              "B\x08\x08X\rY\x7f\n";
    ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.txt"), title));
    kovtest::ToolRun r = Batch(dir);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.out.rfind("Position 12: A<1B>[31mROT<1B>[0m<1B>]0;PWNED<07>B<08><08>X<0D>Y<7F>\n\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("Querkraft der Schwelle: "), std::string::npos) << r.out;

    std::string inp = read_file(dir.file("VERSATZ_01.inp"));
    const size_t b = inp.find("\n140 200 ");
    ASSERT_NE(b, std::string::npos);
    inp.replace(b + 1, 3, "1\x1b]0;PWNED\x07\x1b[2J");
    ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), inp));
    r = Batch(dir);
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_NE(r.err.find("1<1B>]0;PWNED<07><1B>[2J"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x07'), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << r.out;
    EXPECT_EQ(read_file(dir.file("VERSATZ_01.txt")), title);
    EXPECT_EQ(read_file(dir.file("VERSATZ_01.inp")), inp);
}

// An annex-name file with the name between the guillemets of Latin-1 (as an
// editor of that code page writes them): the warning of a name that is not in
// the list, the German annex stands in and the output says so; the file stays.
TEST(PositionFiles, BatchRunWarnsOfAnAnnexNameThatCannotBeRead)
{
    apptest::Workdir dir;
    Put_Example(dir);
    const std::string nad = "\n\nACTIV_NADNAME\n\xAB"
                            "EC-Standardparameter\xBB\n0\n";
    ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), nad));
    const kovtest::ToolRun r = Batch(dir);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("[Warnung]\nDas mit dem Programm verknüpfte NAD\n½EC-Standardparameter╗\nkann nicht gefunden "
                         "werden."),
              std::string::npos)
        << r.err;
    // Quoted as the window and the list quote it: bytes outside ASCII by their value.
    EXPECT_NE(r.out.find("Der Name des Anwendungsdokuments der Position ist nicht lesbar "
                         "(\"<AB>EC-Standardparameter<BB>\", Bytes außerhalb von ASCII hexadezimal in <>):\n"
                         "alle Ergebnisse verwenden die Werte des Anwendungsdokuments \"Deutschland\"."),
              std::string::npos)
        << r.out;
    // The German annex's k_cr = 2.0 / f_v,k: the example's shear of 78.77 %
    // (with the recommended values' 0.67 it would be 58.78 %).
    EXPECT_NE(r.out.find("Querkraft der Schwelle: 78.77 % erfüllt"), std::string::npos) << r.out;
    EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), nad);
}

// An annex-name file that holds no name (zero bytes, a bare word) is damaged:
// the warning of a name that cannot be read, the German annex stands in, the
// output says so, and the file stays as it is. A missing one means the German
// annex without a word.
TEST(PositionFiles, BatchRunWarnsOfAnAnnexNameFileThatHoldsNoName)
{
    const struct {
        const char* what;
        std::optional<std::string> nad; // nullopt: no file
        const char* shown;              // the warning's line in the name's place
        const char* quoted;             // what the output says after "nicht lesbar ("
    } cases[] = {
        {"100 zero bytes", std::string(100, '\0'), "(kein Name lesbar)", "die Datei h\xC3\xA4lt keinen Namen"},
        {"a bare word", std::string("Standard"), "Standard", "\"Standard\""},
        {"no file", std::nullopt, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Workdir dir;
        Put_Example(dir);
        fs::remove(dir.file("VERSATZ_01.nad"));
        if (c.nad) {
            ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), *c.nad));
        }
        const kovtest::ToolRun r = Batch(dir);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        // The German annex's k_cr = 2.0 / f_v,k: the example's shear of 78.77 %.
        EXPECT_NE(r.out.find("Querkraft der Schwelle: 78.77 % erfüllt"), std::string::npos) << r.out;
        if (!c.nad) {
            EXPECT_EQ(r.err.find("Warnung"), std::string::npos) << r.err;
            EXPECT_EQ(r.out.find("Anwendungsdokument"), std::string::npos) << r.out;
            EXPECT_FALSE(fs::exists(dir.file("VERSATZ_01.nad")));
            continue;
        }
        EXPECT_NE(r.err.find(std::string("[Warnung]\nDas mit dem Programm verknüpfte NAD\n") + c.shown +
                             "\nkann nicht gefunden werden."),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.out.find(std::string("Der Name des Anwendungsdokuments der Position ist nicht lesbar (") +
                             c.quoted +
                             "):\nalle Ergebnisse verwenden die Werte des Anwendungsdokuments \"Deutschland\"."),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), *c.nad);
    }
}

// An annex-name file that cannot be read at all (a link to itself) or whose
// name holds a NUL byte: warned of like a name that cannot be read, the
// German annex stands in with results (exit 1), the name's bytes quoted
// whole; the input file beside it is whole, and not called damaged.
TEST(PositionFiles, BatchRunWarnsOfAnAnnexNameFileThatCannotBeReadAndComputes)
{
    const struct {
        const char* what;
        std::optional<std::string> nad; // nullopt: a link to itself
        const char* quoted;             // what the output quotes after "nicht lesbar ("
    } cases[] = {
        {"a link to itself", std::nullopt, "die Datei \xE2\x80\x9E"},
        {"a NUL byte in the name",
         std::string("\n\nACTIV_NADNAME\n\xAE"
                     "Deutsch\0land\xAF\n0\n",
                     33),
         "\"<AE>Deutsch<00>land<AF>\", Bytes au\xC3\x9F"
         "erhalb von ASCII hexadezimal in <>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Workdir dir;
        Put_Example(dir);
        const std::string annex = dir.file("VERSATZ_01.nad");
        fs::remove(annex);
        if (c.nad) {
            ASSERT_TRUE(kovtest::write_file(annex, *c.nad));
        } else {
            fs::create_symlink(annex, annex);
        }
        const std::string inp = read_file(dir.file("VERSATZ_01.inp"));
        const kovtest::ToolRun r = Batch(dir);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(r.err.find("besch"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("[Warnung]\nDas mit dem Programm verkn\xC3\xBCpfte NAD\n"), std::string::npos) << r.err;
        EXPECT_NE(
            r.out.find(std::string("Der Name des Anwendungsdokuments der Position ist nicht lesbar (") + c.quoted),
            std::string::npos)
            << r.out;
        if (!c.nad) {
            EXPECT_NE(r.out.find(annex), std::string::npos) << r.out;
            EXPECT_NE(r.err.find(annex), std::string::npos) << r.err;
            // No line to quote: the name's place says so, never an empty line.
            EXPECT_NE(r.err.find("verkn\xC3\xBCpfte NAD\n(kein Name lesbar)\nkann nicht gefunden werden."),
                      std::string::npos)
                << r.err;
        }
        // The German annex's k_cr = 2.0 / f_v,k: the example's shear of 78.77 %.
        EXPECT_NE(r.out.find("Querkraft der Schwelle: 78.77 % erf\xC3\xBCllt"), std::string::npos) << r.out;
        EXPECT_EQ(read_file(dir.file("VERSATZ_01.inp")), inp);
        if (c.nad) {
            EXPECT_EQ(read_file(annex), *c.nad);
        } else {
            EXPECT_TRUE(fs::is_symlink(annex));
        }
    }
}

// The user's annexes "Mein" (gamma_M 1.1) and "Meine" (gamma_M 1.5) beside
// the position.
void Put_Mein_And_Meine(const apptest::Workdir& dir)
{
    fs::create_directories(dir.root() + "/dram/NADS");
    const struct {
        int number;
        const char* name;
        double gamma_m;
    } users[] = {{1, "Mein", 1.1}, {2, "Meine", 1.5}};
    for (const auto& u : users) {
        NadRecord annex = apptest::User_Annex(u.name, 1);
        annex.ec5.gamma_m_solid = annex.ec5.gamma_m_glulam = u.gamma_m;
        annex.ec5.k_cr_mode = 2;
        const std::string file = dir.root() + "/dram/NADS/" + std::to_string(u.number) + ".NAD";
        ASSERT_EQ(Nad_Write_File_Replacing(file.c_str(), &annex), 1);
    }
}

// The annex-name file naming "Meine" and its cuts before the closing
// guillemet of the name.
const std::string kMeine = "\n\nACTIV_NADNAME\n\xAE"
                           "Meine\xAF\n0\n";
std::vector<std::string> Cut_Meine()
{
    std::vector<std::string> cuts;
    for (size_t n = kMeine.find('\xAE') + 1; n < kMeine.find('\xAF'); ++n) cuts.push_back(kMeine.substr(0, n));
    return cuts;
}

// Cut anywhere in its name, the annex-name file is warned of as a name that
// cannot be read, the German annex stands in (the example's 82.37 %), never
// "Mein" (82.37 % · 1.1 / 1.3 = 69.70 %, gamma_M scaling the design strength
// of the step joint), and the file stays. Whole, "Meine" is used
// (82.37 % · 1.5 / 1.3 = 95.04 %).
TEST(PositionFiles, BatchRunWarnsOfAnAnnexNameCutBeforeItsClosingGuillemet)
{
    std::vector<std::string> cases = Cut_Meine();
    cases.push_back(kMeine);
    for (const std::string& nad : cases) {
        SCOPED_TRACE(nad.size());
        apptest::Workdir dir;
        Put_Example(dir);
        Put_Mein_And_Meine(dir);
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), nad));
        const kovtest::ToolRun r = Batch(dir);
        EXPECT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(r.out.find("69.7"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("69.69"), std::string::npos) << r.out;
        if (nad == kMeine) {
            EXPECT_NE(r.out.find("Versatz: 95.04 %"), std::string::npos) << r.out;
            EXPECT_EQ(r.err.find("Warnung"), std::string::npos) << r.err;
            continue;
        }
        EXPECT_NE(r.out.find("Versatz: 82.37 %"), std::string::npos) << r.out;
        EXPECT_NE(r.err.find("[Warnung]\nDas mit dem Programm verknüpfte NAD\n"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("Der Name des Anwendungsdokuments der Position ist nicht lesbar (\"<AE>" +
                             nad.substr(nad.find('\xAE') + 1) + "\""),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), nad);
    }
}

class PositionFilesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_App();
        old_font = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
        Put_Example(dir);
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        Nelu52_Set_Fonts_Name((dir.root() + "/dram").c_str());
    }
    void TearDown() override
    {
        win.reset();
        QApplication::processEvents();
        nelu52_fonts_name[0] = '\0';
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
        QApplication::setFont(old_font);
    }
    // The window on the position, as the program opens it; its messages in
    // the log.
    std::string Open()
    {
        Kov_Script_Clear_Log();
        nelu52_data.set_defaults();
        {
            kovtest::Watchdog watchdog("opening the window");
            win.reset(Nelu52_New_Main_Window());
            QApplication::processEvents();
        }
        return Kov_Script_Log_Text();
    }

    apptest::Workdir dir;
    std::unique_ptr<QMainWindow> win;
    QFont old_font;
};

// The window reads the input and annex-name files (damaged: the warning, and
// nothing is calculated until the user confirms what stands in), the
// position's window settings and the user's fonts and colours (the window
// opens with its defaults). Each is named with what stands in its place.
TEST_F(PositionFilesWindow, OpeningNamesWhatIsNoRegularFile)
{
    const struct {
        const char* file;
        bool in_dram;
        const char* title;
    } files[] = {
        {"VERSATZ_01.inp", false, "Eingabedatei beschädigt"},
        {"VERSATZ_01.nad", false, "Eingabedatei beschädigt"},
        {"VERSATZ_01.ini", false, "Datei nicht lesbar"},
        {"nelu52_fonts", true, "Datei nicht lesbar"},
    };
    for (const auto& f : files) {
        for (NotRegular kind : KINDS) {
            SCOPED_TRACE(std::string(f.file) + ", " + kovtest::not_regular_name(kind));
            Put_Example(dir);
            const std::string path = f.in_dram ? dir.root() + "/dram/" + f.file : dir.file(f.file);
            ASSERT_TRUE(kovtest::put_not_regular(path, kind));
            const std::string log = Open();
            EXPECT_NE(log.find(std::string("Warning ") + f.title + ": "), std::string::npos) << log;
            EXPECT_NE(log.find(Refusal(path, kind)), std::string::npos) << log;
            EXPECT_TRUE(Is_Stand_In(path, kind));
            win.reset();
            QApplication::processEvents();
            fs::remove_all(path);
        }
    }
}

// The window on an input file larger than any position's (999 999 999
// combinations claimed, padded to 2 GiB with holes): it opens reading no more
// than the example (a MiB more at most, counted in bytes), the warning names the
// size and the bound, and nothing of the file is read.
TEST_F(PositionFilesWindow, OpeningRefusesAnInputLargerThanAnyPositionAtOnce)
{
    const kovtest::ReadCount start;
    Open();
    const long long example_read = start.bytes();
    win.reset();
    QApplication::processEvents();
    const std::string path = dir.file("VERSATZ_01.inp");
    ASSERT_TRUE(kovtest::write_file(path, "3\n0 7 2 1\n120 180 1000 100 30 30 60\n999999999\n"));
    ASSERT_EQ(::truncate(path.c_str(), off_t(2147483648LL)), 0);
    const kovtest::ReadCount begin;
    const std::string log = Open();
    const long long bytes_read = begin.bytes();
    EXPECT_LT(bytes_read, example_read + (1 << 20)); // the 2 GiB are not read
    EXPECT_NE(log.find("Warning Eingabedatei beschädigt: "), std::string::npos) << log;
    EXPECT_NE(log.find("Die Datei ist 2147483648 Bytes groß; eine Eingabedatei hat höchstens 999 "
                       "Lastkombinationen"),
              std::string::npos)
        << log;
    EXPECT_LE(nelu52_data.lasten.size(), 1);
    win.reset();
    QApplication::processEvents();
    fs::remove(path);
}

// The window on an annex-name file whose name cannot be read: the warning,
// the note beside the results, and a save that keeps the file as it is.
TEST_F(PositionFilesWindow, AnnexNameThatCannotBeReadIsToldAndKept)
{
    const std::string nad = "\n\nACTIV_NADNAME\n\xAB"
                            "EC-Standardparameter\xBB\n0\n";
    ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), nad));
    const std::string log = Open();
    // The annex library's warning sheet, the line as the file holds it in
    // the box of the requested name.
    EXPECT_NE(log.find("Define_Prop_Sheet 382 272 642 496 1 0 Warnung 16 1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("pxText 406 350 \xAB"
                       "EC-Standardparameter\xBB\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("pxText 406 425 Deutschland\n"), std::string::npos) << log;
    QLabel* note = win->findChild<QLabel*>(QStringLiteral("erg_anhang"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QString::fromUtf8("Der Name des Anwendungsdokuments der Position ist nicht lesbar "
                                              "(\"<AB>EC-Standardparameter<BB>\", Bytes außerhalb von ASCII "
                                              "hexadezimal in <>):\nalle Ergebnisse verwenden die Werte "
                                              "des Anwendungsdokuments \"Deutschland\"."));
    ASSERT_EQ(nelu52_data.write_data(), 0);
    EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), nad);
}

// The window on an annex-name file that holds no name: the warning with the
// line that stands for the name, and a save that keeps the file as it is.
TEST_F(PositionFilesWindow, AnnexNameFileThatHoldsNoNameIsToldAndKept)
{
    for (const std::string& nad : {std::string(100, '\0'), std::string("Standard")}) {
        SCOPED_TRACE(nad.size());
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), nad));
        Nad_Reset_Annex_State();
        const std::string log = Open();
        EXPECT_NE(log.find("Define_Prop_Sheet 382 272 642 496 1 0 Warnung 16 1\n"), std::string::npos) << log;
        EXPECT_NE(log.find("pxText 406 425 Deutschland\n"), std::string::npos) << log;
        if (nad == "Standard") {
            EXPECT_NE(log.find("pxText 406 350 Standard\n"), std::string::npos) << log;
        }
        QLabel* note = win->findChild<QLabel*>(QStringLiteral("erg_anhang"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->text().startsWith(
            QString::fromUtf8("Der Name des Anwendungsdokuments der Position ist nicht lesbar")))
            << note->text().toStdString();
        ASSERT_EQ(nelu52_data.write_data(), 0);
        EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), nad);
        win.reset();
        QApplication::processEvents();
    }
}

// The window on the annex-name file cut anywhere in its name: the warning,
// the note beside the results, and a save that keeps the file as it is.
TEST_F(PositionFilesWindow, AnAnnexNameCutBeforeItsClosingGuillemetIsToldAndKept)
{
    Put_Mein_And_Meine(dir);
    for (const std::string& nad : Cut_Meine()) {
        SCOPED_TRACE(nad.size());
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), nad));
        Nad_Reset_Annex_State();
        const std::string log = Open();
        EXPECT_NE(log.find("Define_Prop_Sheet 382 272 642 496 1 0 Warnung 16 1\n"), std::string::npos) << log;
        EXPECT_NE(log.find("pxText 406 425 Deutschland\n"), std::string::npos) << log;
        EXPECT_STRNE(Nad_Get_Active_Name(), "Mein");
        QLabel* note = win->findChild<QLabel*>(QStringLiteral("erg_anhang"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->text().startsWith(
            QString::fromUtf8("Der Name des Anwendungsdokuments der Position ist nicht lesbar (\"<AE>")))
            << note->text().toStdString();
        ASSERT_EQ(nelu52_data.write_data(), 0);
        EXPECT_EQ(read_file(dir.file("VERSATZ_01.nad")), nad);
        win.reset();
        QApplication::processEvents();
    }
}

} // namespace
