// The gallery of the framework run as a program: every family's picture is
// written and shows a sheet, not the empty screen.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/envguard/envguard.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace {

std::string tool() { return kovtest::tool_path("sheetgallery"); }

using kovtest::Run_Tool;

class SheetGallery : public testing::Test {
protected:
    void SetUp() override
    {
        if (::access(tool().c_str(), X_OK) != 0) GTEST_SKIP() << "sheetgallery not built";
    }
};

TEST_F(SheetGallery, EveryFamilyIsPhotographed)
{
    const kovtest::ToolRun listed = Run_Tool({tool(), "--list"});
    ASSERT_EQ(listed.exit_code, 0);
    const std::string& list = listed.out;
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string line; std::getline(in, line);) names.push_back(line.substr(0, line.find('\t')));
    // Among them the families the framework's review asks for.
    for (const char* must : {"view_elements", "mask_modes", "registers", "register_sheet", "hints", "buttons",
                             "row_table", "choice_lists", "text_editor", "screen_graphics", "popup_menus"}) {
        bool found = false;
        for (const std::string& n : names) found = found || n == must;
        EXPECT_TRUE(found) << must;
    }

    const std::string dir = std::string(KOV_BINARY_DIR) + "/test-artefacts/sheetgallery";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    // The gallery needs no display: it takes its pictures from the screen's pixels.
    kovtest::ToolOptions offscreen;
    offscreen.set = {"QT_QPA_PLATFORM=offscreen"};
    // The guard of its environment notes each change: all are made before
    // its application object exists, none while its threads could read the
    // environment (before, EXEC was set and taken back in a page's drawing).
    const std::string log = dir + ".environment.log";
    std::filesystem::remove(log, ec);
    kovtest::Guard_Environment(&offscreen, KOV_ENVGUARD, log);
    const kovtest::ToolRun r = Run_Tool({tool(), "--out", dir}, offscreen);
    const std::string out = r.out + r.err;
    EXPECT_EQ(r.exit_code, 0) << out;
    EXPECT_EQ(out.find("sheetgallery:"), std::string::npos) << out;
    const std::string notes = kovtest::read_file(log);
    EXPECT_NE(notes.find("before setenv EXEC\n"), std::string::npos) << notes;
    EXPECT_EQ(notes.find("after "), std::string::npos) << notes;
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        const std::string file = dir + "/" + n + ".png";
        QImage img;
        ASSERT_TRUE(img.load(QString::fromStdString(file), "PNG")) << file;
        // More than the empty screen: the colours of a sheet (title bar, frames,
        // texts, pictures), and most of the picture not the gallery's ground.
        std::set<QRgb> colours;
        long ground = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y) & 0xFFFFFF;
                colours.insert(c);
                if (c == (qRgb(228, 228, 228) & 0xFFFFFF) || c == (qRgb(58, 110, 165) & 0xFFFFFF)) ++ground;
            }
        EXPECT_GT(colours.size(), 12u);
        EXPECT_LT(ground, long(img.width()) * img.height() / 2);
        EXPECT_GT(img.width(), 200);
        EXPECT_GT(img.height(), 150);
    }
}

TEST_F(SheetGallery, UsageAndNoDisplay)
{
    EXPECT_EQ(Run_Tool({tool(), "--bogus"}).exit_code, 2);
    EXPECT_EQ(Run_Tool({tool()}).exit_code, 2);
    kovtest::ToolOptions no_display;
    no_display.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    no_display.set = {"QT_QPA_PLATFORM=offscreen"};
    EXPECT_EQ(Run_Tool({tool(), "--interactive"}, no_display).exit_code, 2);
}

} // namespace
