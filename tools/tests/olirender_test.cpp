// The olirender tool as a reviewer runs it: PDF and PNG pages of a list, the
// page asked for, its exit codes, and a run that says nothing but the pages'
// names.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/tests/olilist_fixture.h"
#include "test_support/envguard/envguard.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"
#include "test_support/pdftext.h"
#include "test_support/runtool.h"

TEST(OliRenderTool, PdfAndPngPages)
{
    const std::string d = kovtest::artefact_dir("olirender");
    const std::string tool = std::string(KOV_TOOLS_DIR) + "/olirender";
    ASSERT_EQ(::access(tool.c_str(), X_OK), 0);
    const std::string list = d + "/tool.oli";
    std::string text = olitest::kList + "#NEWPAGE\n#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zweite Seite\n#END_OF_TEXT\n";
    ASSERT_TRUE(kovtest::write_file(list, text));
    for (const char* f : {"/tool-1.png", "/tool-2.png", "/tool.pdf", "/one.png"}) std::remove((d + f).c_str());
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), tool);
        return kovtest::Run_Tool(args).exit_code;
    };
    EXPECT_EQ(run({list, d + "/tool.png", "--dpi", "40"}), 0);
    EXPECT_EQ(::access((d + "/tool-1.png").c_str(), F_OK), 0);
    EXPECT_EQ(::access((d + "/tool-2.png").c_str(), F_OK), 0);
    QImage page(QString::fromStdString(d + "/tool-2.png"));
    EXPECT_EQ(page.width(), int(std::lround(21.0 / 2.54 * 40)));
    EXPECT_EQ(run({"--page", "2", list, d + "/one.png"}), 0);
    EXPECT_EQ(::access((d + "/one.png").c_str(), F_OK), 0);
    EXPECT_EQ(run({list, d + "/tool.pdf"}), 0);
    EXPECT_EQ(::access((d + "/tool.pdf").c_str(), F_OK), 0);
    EXPECT_EQ(run({"--page", "3", list, d + "/three.png"}), 1);
    EXPECT_EQ(run({d + "/missing.oli", d + "/x.pdf"}), 1);
    EXPECT_EQ(run({"--bogus", "a", "b"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(run({"only-one"}), 2);
}

// A normal run writes nothing but the pages' names: no line of Qt's about a
// missing runtime folder (a batch run or a container names none); the folder
// it makes is the user's own. The platform and the runtime folder it sets
// itself are set before its application object exists, as the guard of its
// environment notes, never while Qt's threads could read the environment.
TEST(OliRenderTool, NormalRunWithoutARuntimeFolderSaysNothingElse)
{
    const std::string d = kovtest::artefact_dir("olirender_quiet");
    kovtest::TempDir tmp;
    const std::string list = d + "/quiet.oli";
    ASSERT_TRUE(kovtest::write_file(list, olitest::kList));
    kovtest::ToolOptions o;
    o.unset = {"XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"};
    o.set = {"TMPDIR=" + tmp.path()};
    const std::string log = tmp.path() + "/environment.log";
    kovtest::Guard_Environment(&o, KOV_ENVGUARD, log);
    const kovtest::ToolRun r =
        kovtest::Run_Tool({std::string(KOV_TOOLS_DIR) + "/olirender", list, d + "/quiet.pdf"}, o);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, d + "/quiet.pdf\n");
    const std::string notes = kovtest::read_file(log);
    EXPECT_NE(notes.find("before setenv QT_QPA_PLATFORM\n"), std::string::npos) << notes;
    EXPECT_NE(notes.find("before setenv XDG_RUNTIME_DIR\n"), std::string::npos) << notes;
    EXPECT_EQ(notes.find("after "), std::string::npos) << notes;
    struct stat st;
    ASSERT_EQ(::stat((tmp.path() + "/kov-runtime-" + std::to_string(::getuid())).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A run killed while it wrote its PDF or picture left the file service's
// temporary file beside it: the next run writes its file, names what was
// left there, keeps it byte for byte and ends with 0.
TEST(OliRenderTool, ALeftOverOfAKilledRunIsNamedByTheNext)
{
    for (const char* name : {"out.pdf", "out.png"}) {
        SCOPED_TRACE(name);
        kovtest::TempDir tmp;
        const std::string list = tmp / "liste.oli", out = tmp / name, left = out + ".~kovtmp~a1B2c3";
        ASSERT_TRUE(kovtest::write_file(list, olitest::kList));
        ASSERT_TRUE(kovtest::write_file(left, "halb geschrieben"));
        const kovtest::ToolRun r = kovtest::Run_Tool(
            {std::string(KOV_TOOLS_DIR) + "/olirender", "--page", "1", list, out}, kovtest::ToolOptions());
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NE(r.err.find("\u201E" + left + "\u201C steht neben \u201E" + out + "\u201C"), std::string::npos)
            << r.err;
        EXPECT_EQ(kovtest::read_file(left), "halb geschrieben");
    }
}

namespace {

kovtest::ToolRun Olirender(std::vector<std::string> args)
{
    args.insert(args.begin(), std::string(KOV_TOOLS_DIR) + "/olirender");
    return kovtest::Run_Tool(args);
}

} // namespace

// --help is the German usage on standard output with exit code 0.
TEST(OliRenderTool, HelpIsGerman)
{
    for (const char* flag : {"--help", "-h"}) {
        const kovtest::ToolRun r = Olirender({flag});
        EXPECT_EQ(r.exit_code, 0) << flag;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Aufruf: olirender [--dpi N] [--page N] EINGABE AUSGABE\n", 0), 0u) << r.out;
        for (const char* text :
             {"--dpi N", "zulässig 10 bis 2400, Vorgabe 150", "--page N", "Exit-Codes: 0 geschrieben"})
            EXPECT_NE(r.out.find(text), std::string::npos) << text;
        EXPECT_EQ(r.out.find("usage"), std::string::npos);
    }
}

// A wrong call is one German line naming the option and its range, with exit
// code 2; a page the list does not have, one line with its pages (exit 1).
TEST(OliRenderTool, EachRefusalIsOneGermanLine)
{
    const std::string d = kovtest::artefact_dir("olirender_refusals");
    const std::string list = d + "/two.oli";
    ASSERT_TRUE(kovtest::write_file(
        list, olitest::kList + "#NEWPAGE\n#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zweite Seite\n#END_OF_TEXT\n"));
    const std::string png = d + "/p.png", help = " (Aufruf: olirender --help)\n";
    const std::string dpi = "zulässig ist eine Zahl von 10 bis 2400.", page = "zulässig ist eine ganze Zahl ab 1.";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--dpi", "0", list, png}, "olirender: Option --dpi \"0\": " + dpi + help},
        {{"--dpi", "9,9", list, png}, "olirender: Option --dpi \"9,9\": " + dpi + help},
        {{"--dpi", "2401", list, png}, "olirender: Option --dpi \"2401\": " + dpi + help},
        {{"--dpi", "abc", list, png}, "olirender: Option --dpi \"abc\": " + dpi + help},
        {{list, png, "--dpi"}, "olirender: Option --dpi: der Wert fehlt; " + dpi + help},
        {{"--page", "0", list, png}, "olirender: Option --page \"0\": " + page + help},
        {{"--page", "1.5", list, png}, "olirender: Option --page \"1.5\": " + page + help},
        {{"--bogus", list, png}, "olirender: unbekannte Option --bogus" + help},
        {{list}, "olirender: AUSGABE fehlt" + help},
        {{}, "olirender: EINGABE und AUSGABE fehlen" + help},
        {{list, png, png}, "olirender: zu viele Dateien: \"" + png + "\" (eine EINGABE und eine AUSGABE)" + help},
        // an option given twice: which value was meant? Neither is taken.
        {{"--dpi", "40", "--dpi", "100", list, png}, "olirender: Option --dpi ist zweimal angegeben." + help},
        {{"--dpi", "40", list, png, "--dpi", "40"}, "olirender: Option --dpi ist zweimal angegeben." + help},
        {{"--page", "1", "--dpi", "40", "--page", "2", list, png},
         "olirender: Option --page ist zweimal angegeben." + help},
    };
    for (const auto& c : cases) {
        const kovtest::ToolRun r = Olirender(c.args);
        EXPECT_EQ(r.exit_code, 2) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    const kovtest::ToolRun five = Olirender({"--page", "5", list, png});
    EXPECT_EQ(five.exit_code, 1);
    EXPECT_EQ(five.err, "olirender: Option --page 5: die Liste hat 2 Seiten; zulässig ist 1 bis 2.\n");
    EXPECT_EQ(Olirender({"--dpi", "10", "--page", "2", list, png}).exit_code, 0);
}

// A PDF or a page that cannot be written completely (the file-size limit
// stands in for a full disk) names the file and the reason; the old file
// stays and no part of the new one is left.
TEST(OliRenderTool, FullDiskNamesTheFileAndTheReason)
{
    const std::string d = kovtest::artefact_dir("olirender_full");
    const std::string list = d + "/full.oli";
    ASSERT_TRUE(kovtest::write_file(list, olitest::kList));
    for (const char* name : {"/full.pdf", "/full.png"}) {
        SCOPED_TRACE(name);
        const std::string out = d + name;
        ASSERT_TRUE(kovtest::write_file(out, "old"));
        kovtest::ToolRun r;
        {
            kovtest::FileSizeLimit full_disk(1024);
            r = Olirender({"--page", "1", list, out});
        }
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, "olirender: " + Kov_Write_Failure_Text(out.c_str(), 0, EFBIG) + "\n");
        EXPECT_EQ(kovtest::read_file(out), "old");
        EXPECT_TRUE(kovtest::temporaries_beside(out).empty());
    }
}

// A PDF whose bookmarks cannot be written (the test hook fails the last
// write, which adds the outline) is not written: the tool names the file, the
// step and the disk's reason, ends with 1, and the old file stays with nothing
// beside it.
TEST(OliRenderTool, ABookmarkThatCannotBeWrittenFailsNamingTheStep)
{
    kovtest::TempDir d("olirender_outline_");
    ASSERT_TRUE(d.ok());
    const std::string list = d / "liste.oli";
    const std::string out = d / "liste.pdf";
    ASSERT_TRUE(kovtest::write_file(list, olitest::kList));
    const auto run = [&](const std::string& hook) {
        kovtest::ToolOptions o;
        o.set = {hook};
        return kovtest::Run_Tool({std::string(KOV_TOOLS_DIR) + "/olirender", list, out}, o);
    };
    const kovtest::ToolRun counted = run("KOV_TEST_HOOK_FAULT=count");
    ASSERT_EQ(counted.exit_code, 0) << counted.err;
    ASSERT_NE(kovtest::read_file(out).find("/Outlines"), std::string::npos);
    const long writes = kovtest::Counts_Of_Program(counted.err)[KOV_FAULT_WRITE];
    ASSERT_GE(writes, 2);
    ASSERT_TRUE(kovtest::write_file(out, "alt"));
    const kovtest::ToolRun r = run("KOV_TEST_HOOK_FAULT=write:" + std::to_string(writes));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err.substr(0, r.err.find("KOV_TEST_HOOK_FAULT")),
              "olirender: Die Datei \u201E" + out +
                  "\u201C konnte nicht geschrieben werden, als ihre Lesezeichen angelegt wurden: " +
                  kovtest::Fault_Reason(KOV_FAULT_WRITE) + ".\n");
    EXPECT_EQ(kovtest::read_file(out), "alt");
    EXPECT_TRUE(kovtest::temporaries_beside(out).empty());
}

// No file is written over the input, whatever name reaches it: the same name,
// a path through "..", a symbolic or a hard link, another case of the name
// (the file service finds a file so), the one page asked for, or the file of
// a page among all. Each is refused with one German line (exit code 2)
// before anything is written, and the input stays byte for byte: a list and
// the plot file of a sketch (fixture).
TEST(OliRenderTool, NeverWritesOverItsInput)
{
    kovtest::TempDir dir("olirender");
    const std::string plot_text = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/tools/tests/SKIZZE01.SPF");
    ASSERT_EQ(plot_text.rfind("zorv-PlanSchau", 0), 0u);
    const std::string list = dir / "list.oli", plot = dir / "SKIZZE01.SPF", page = dir / "seite-1.png";
    ASSERT_TRUE(kovtest::write_file(list, olitest::kList));
    ASSERT_TRUE(kovtest::write_file(plot, plot_text));
    ASSERT_TRUE(kovtest::write_file(page, olitest::kList)); // a list named like a page
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(list.c_str(), (dir / "soft.pdf").c_str()), 0);
    ASSERT_EQ(::link(plot.c_str(), (dir / "hard.pdf").c_str()), 0);
    const struct {
        std::vector<std::string> args;
        std::string input, output; // as the refusal names them
    } cases[] = {
        {{list, list}, list, list},
        {{list, dir / "sub/../list.oli"}, list, dir / "sub/../list.oli"},
        {{list, dir / "soft.pdf"}, list, dir / "soft.pdf"},
        {{plot, plot}, plot, plot},
        {{plot, dir / "skizze01.spf"}, plot, dir / "skizze01.spf"},
        {{plot, dir / "hard.pdf"}, plot, dir / "hard.pdf"},
        {{"--page", "1", page, page}, page, page},
        {{page, dir / "seite.png"}, page, page},
    };
    for (const auto& c : cases) {
        const kovtest::ToolRun r = Olirender(c.args);
        EXPECT_EQ(r.exit_code, 2) << c.output;
        EXPECT_EQ(r.err, "olirender: AUSGABE \"" + c.output + "\" ist dieselbe Datei wie EINGABE \"" + c.input +
                             "\"; die Eingabe wird nicht überschrieben. (Aufruf: olirender --help)\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(kovtest::read_file(list), olitest::kList);
        EXPECT_EQ(kovtest::read_file(plot), plot_text);
        EXPECT_EQ(kovtest::read_file(page), olitest::kList);
        EXPECT_TRUE(kovtest::temporaries_beside(c.input).empty());
    }
    EXPECT_FALSE(kovtest::exists(dir / "seite-2.png")) << "no page is written before the check";
    // Other names are written, the plot file as a PDF and as a page.
    EXPECT_EQ(Olirender({plot, dir / "skizze.pdf"}).exit_code, 0);
    EXPECT_EQ(Olirender({"--dpi", "20", plot, dir / "skizze.png"}).exit_code, 0);
    EXPECT_TRUE(kovtest::exists(dir / "skizze-1.png"));
    EXPECT_EQ(kovtest::read_file(plot), plot_text);
}

// An input that cannot be read is named with what stands under its name, one
// message each: nothing, a folder, a FIFO (never waited on), a link to a
// device (never read without end).
TEST(OliRenderTool, AnInputThatCannotBeReadIsNamedWithWhatStandsThere)
{
    kovtest::TempDir d;
    const std::string in = d.path() + "/liste.oli";
    const std::string lead = "olirender: \"" + in + "\" ist nicht lesbar: ";
    {
        const kovtest::ToolRun r = Olirender({in, d.path() + "/aus.pdf"});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, lead + "die Datei oder der Ordner existiert nicht\n");
    }
    for (kovtest::NotRegular kind :
         {kovtest::NotRegular::Folder, kovtest::NotRegular::Fifo, kovtest::NotRegular::LinkToDevZero}) {
        ASSERT_TRUE(kovtest::put_not_regular(in, kind));
        const kovtest::ToolRun r = Olirender({in, d.path() + "/aus.pdf"});
        EXPECT_FALSE(r.timed_out) << kovtest::not_regular_name(kind);
        EXPECT_EQ(r.exit_code, 1) << kovtest::not_regular_name(kind);
        EXPECT_EQ(r.err, lead + "keine gewöhnliche Datei, sondern " + kovtest::not_regular_words(kind) + "\n");
        EXPECT_FALSE(kovtest::exists(d.path() + "/aus.pdf"));
    }
}

// A list that an editor saved with a UTF-8 byte-order mark before its first
// line renders as the list without it: no warning, no line of text with the
// mark and the record on page 1.
TEST(OliRenderTool, AByteOrderMarkBeforeTheListIsSkipped)
{
    kovtest::TempDir d;
    const std::string list = "#OLI_SETFLAGS 896\n" + olitest::kList;
    ASSERT_TRUE(kovtest::write_file(d.path() + "/ohne.oli", list));
    ASSERT_TRUE(kovtest::write_file(d.path() + "/mit.oli", "\xEF\xBB\xBF" + list));
    const kovtest::ToolRun plain = Olirender({d.path() + "/ohne.oli", d.path() + "/ohne.pdf"});
    const kovtest::ToolRun marked = Olirender({d.path() + "/mit.oli", d.path() + "/mit.pdf"});
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    ASSERT_EQ(marked.exit_code, 0) << marked.err;
    EXPECT_EQ(marked.err, "");
    ASSERT_TRUE(kovtest::have_pdftotext());
    const std::string text = kovtest::pdf_text(d.path() + "/mit.pdf");
    EXPECT_EQ(text.find("OLI_SETFLAGS"), std::string::npos) << text;
    EXPECT_EQ(text, kovtest::pdf_text(d.path() + "/ohne.pdf"));
}

// A line longer than the reader takes is cut, and the warning that says so
// reaches the terminal whole in its character set, as every other one.
TEST(OliRenderTool, TheWarningOfACutLineIsInTheTerminalsCharacterSet)
{
    kovtest::TempDir d;
    const std::string in = d.path() + "/lang.oli";
    ASSERT_TRUE(kovtest::write_file(in, "#CONTENTS\n " + std::string(70000, 'x') + "\n" + olitest::kList));
    const kovtest::ToolRun r = Olirender({in, d.path() + "/aus.pdf"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, in + ": Zeile 2: überlange Zeile auf 65536 Bytes gekürzt\n");
}

// A list file (code page 850) whose table names a column rule at column
// 1000000: the tool draws the table and tells, with the file's name, that the
// rule beyond the page is not shown; every cell stands in the PDF.
TEST(OliRenderTool, ARuleFarBeyondThePageIsTold)
{
    kovtest::TempDir d;
    const std::string in = d.path() + "/regel.oli";
    ASSERT_TRUE(kovtest::write_file(in, "#NEWPAGE\n#SHOWTABLE\n 0 0 0\n 1 0 -1 -1 2\n 10 1000000\n"
                                        " Nr        L\x84nge\n 1         12.50\n#END_OF_TEXT\n"));
    const kovtest::ToolRun r = Olirender({in, d.path() + "/regel.pdf"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, in + ": Zeile 2: Spaltenlinie hinter Spalte 165 außerhalb der Seite nicht gezeigt\n");
    ASSERT_TRUE(kovtest::have_pdftotext());
    const std::string text = kovtest::pdf_text(d.path() + "/regel.pdf");
    EXPECT_NE(text.find("12.50"), std::string::npos) << text;
    EXPECT_NE(text.find("Länge"), std::string::npos) << text;
}
