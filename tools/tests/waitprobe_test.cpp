// The waits of the host library on a real X display: the wait box (its
// spinner turning), the progress list with its bar and the tool wait box must
// be on the screen window's pixels while their caller is still busy, the
// program's own window must go on repainting during a tool wait, the screen's
// window must go with the last of bar, saved box and sand clock, and while the
// program waits for a tool it started nothing but painting may run
// (tools/kovwaitprobe does the photographing; its pictures stay in the build
// folder for a look).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "test_support/xvfb.h"

namespace {

std::string artefact_dir() { return kovtest::artefact_dir("waits"); }

TEST(Waits, ReachTheScreenWhileTheCallerIsBusy)
{
    const std::string probe = kovtest::tool_path("kovwaitprobe");
    if (::access(probe.c_str(), X_OK) != 0) GTEST_SKIP() << "kovwaitprobe not built";
    if (kovtest::Find_On_Path("Xvfb").empty()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    kovtest::ToolOptions o;
    // The spinner's frames are a picture of the installation data.
    o.set = {"ASAN_OPTIONS=detect_leaks=0", "KOV_UI_MODE=interactive", "DATA=" KOV_SOURCE_DIR "/data"};
    const kovtest::ToolRun r = kovtest::Run_On_Virtual_Display({probe, "--shots", artefact_dir()}, o, "1366x768x24");
    EXPECT_EQ(r.out,
              "waitbox 1\nspinner 1\nprogress 1\ntoolwait 1\nmainwindow 1\nscreengoes 1\nspawnwait 1\nspawnpaint 1\n");
    EXPECT_EQ(r.exit_code, 0) << r.err;
}

} // namespace
