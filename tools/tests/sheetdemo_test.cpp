// The mask demo run as a program: a scripted user edits it, batch cancels it,
// and under a virtual display its window is photographed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "test_support/xvfb.h"

namespace {

std::string artefact_dir() { return kovtest::artefact_dir("sheetdemo"); }

std::string tool() { return kovtest::tool_path("sheetdemo"); }

// The demo with the arguments, a scripted user's answers taken from a file.
kovtest::ToolRun scripted(const std::string& script)
{
    kovtest::ToolOptions o;
    o.set = {"KOV_UI_MODE=scripted", "QT_QPA_PLATFORM=offscreen"};
    return kovtest::Run_Tool({tool(), "--script", script}, o);
}

kovtest::ToolRun batch(const std::vector<std::string>& args)
{
    kovtest::ToolOptions o;
    o.set = {"KOV_UI_MODE=batch"};
    std::vector<std::string> argv{tool()};
    argv.insert(argv.end(), args.begin(), args.end());
    return kovtest::Run_Tool(argv, o);
}

class SheetDemo : public testing::Test {
protected:
    void SetUp() override
    {
        if (::access(tool().c_str(), X_OK) != 0) GTEST_SKIP() << "sheetdemo not built";
    }
};

TEST_F(SheetDemo, ScriptedUserEditsAndConfirms)
{
    const std::string script = artefact_dir() + "/edit.script";
    {
        std::ofstream f(script);
        // Page "Werte" (the page area's pixels): the length field, a new
        // value, the check box "überdacht", the radio button "2"; then the
        // register "Querschnitte", its append button below the two rows
        // (rows 20 high from y 30, button 2 below the row after them), and
        // the confirm button.
        f << "in 167 24\n"
             "type 3200\n"
             "in 40 158\n"
             "in 244 186\n"
             "click 1001\n"
             "in 40 78\n"
             "click 200\n";
    }
    const kovtest::ToolRun r = scripted(script);
    const std::string& out = r.out;
    EXPECT_EQ(r.exit_code, 0) << out;
    EXPECT_EQ(out, "confirmed\n"
                   "length_m=3.2000\n"
                   "count=4\n"
                   "angle=30.0\n"
                   "wood=0 Nadelholz\n"
                   "dry=1\n"
                   "covered=1\n"
                   "service_class=2\n"
                   "remark=Versatz\n"
                   "sections=3\n"
                   "section 1: b=100.0 h=200.0\n"
                   "section 2: b=120.0 h=240.0\n"
                   "section 3: b=100.0 h=200.0\n");
}

TEST_F(SheetDemo, PointsOffTheScreenAreRefusedAndTheRestRuns)
{
    const std::string script = artefact_dir() + "/far.script";
    {
        std::ofstream f(script);
        // Coordinates at the ends of the int range (which once overflowed
        // when the page's origin was added), then a real edit and confirm.
        f << "in 2147483647 2147483647\n"
             "move -2147483648 5\n"
             "drag 10 10 2147483000 -2147483000\n"
             "in 167 24\n"
             "type 3200\n"
             "click 200\n";
    }
    const kovtest::ToolRun r = scripted(script);
    const std::string& out = r.out;
    EXPECT_EQ(r.exit_code, 0) << out;
    EXPECT_EQ(out.substr(0, out.find('\n', out.find("length_m"))), "confirmed\nlength_m=3.2000");
    std::istringstream in(r.err);
    std::string line;
    std::vector<std::string> refused;
    while (std::getline(in, line))
        if (line.find("außerhalb des Bildschirms") != std::string::npos) refused.push_back(line);
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_EQ(refused[0], "sheetdemo: \"in 2147483647 2147483647\": der Punkt 2147483647 2147483647 liegt außerhalb "
                          "des Bildschirms (1024 x 768 Pixel); Schritt übergangen");
    EXPECT_NE(refused[2].find("Punkt 2147483000 -2147483000"), std::string::npos);
}

TEST_F(SheetDemo, BatchCancels)
{
    const kovtest::ToolRun r = batch({});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "cancelled\n");
    const kovtest::ToolRun bogus = batch({"--bogus"});
    EXPECT_EQ(bogus.out, "");
    EXPECT_EQ(bogus.exit_code, 2);
}

TEST_F(SheetDemo, WindowUnderAVirtualDisplay)
{
    if (kovtest::Find_On_Path("Xvfb").empty()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    const std::string png = artefact_dir() + "/sheetdemo.png";
    std::remove(png.c_str());
    kovtest::ToolOptions o;
    o.set = {"ASAN_OPTIONS=detect_leaks=0", "KOV_UI_MODE=interactive"};
    const kovtest::ToolRun r = kovtest::Run_On_Virtual_Display({tool(), "--shot", png}, o, "640x480x24");
    EXPECT_EQ(r.exit_code, 1) << r.err; // left as on Escape
    struct stat st;
    ASSERT_EQ(::stat(png.c_str(), &st), 0) << png;
    EXPECT_GT(st.st_size, 1000);
}

} // namespace
