// The olirender tool as a reviewer runs it: PDF and PNG pages of a list, the
// page asked for, its exit codes, and a run that says nothing but the pages'
// names.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/tests/olilist_fixture.h"
#include "test_support/kovtestutil.h"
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
    EXPECT_EQ(run({"only-one"}), 2);
}

// A normal run writes nothing but the pages' names: no line of Qt's about a
// missing runtime folder (a batch run or a container names none); the folder
// it makes is the user's own.
TEST(OliRenderTool, NormalRunWithoutARuntimeFolderSaysNothingElse)
{
    const std::string d = kovtest::artefact_dir("olirender_quiet");
    kovtest::TempDir tmp;
    const std::string list = d + "/quiet.oli";
    ASSERT_TRUE(kovtest::write_file(list, olitest::kList));
    kovtest::ToolOptions o;
    o.unset = {"XDG_RUNTIME_DIR"};
    o.set = {"TMPDIR=" + tmp.path(), "QT_QPA_PLATFORM=offscreen"};
    const kovtest::ToolRun r =
        kovtest::Run_Tool({std::string(KOV_TOOLS_DIR) + "/olirender", list, d + "/quiet.pdf"}, o);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, d + "/quiet.pdf\n");
    struct stat st;
    ASSERT_EQ(::stat((tmp.path() + "/kov-runtime-" + std::to_string(::getuid())).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
