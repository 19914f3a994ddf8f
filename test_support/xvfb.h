#pragma once
// A virtual X display of the test's own, and a program run on it. Xvfb chooses
// a free display number itself and reports it through a pipe (-displayfd), so
// two tests that start a display at the same moment never take the same
// number (xvfb-run -a guesses one first, and loses it now and then).
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <sys/types.h>

#include "test_support/runtool.h"

namespace kovtest {

class Xvfb {
public:
    // screen: the size of screen 0 as Xvfb takes it ("1366x768x24").
    explicit Xvfb(const std::string& screen = "1280x1024x24");
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // ":N", or "" when the display could not be started within 30 s.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Runs argv on a virtual display of its own (DISPLAY set, the test's
// QT_QPA_PLATFORM dropped, so that Qt takes the display), with options as
// Run_Tool takes them; the display ends with the run. A display that could not
// be started gives a run that did not start, with the reason in err.
ToolRun Run_On_Virtual_Display(const std::vector<std::string>& argv, ToolOptions options,
                               const std::string& screen = "1280x1024x24");

// Runs the one test `test` ("Suite.Name") of this test program again on a
// virtual display of its own and expects it to end passed.
inline void Expect_Test_Passes_On_Virtual_Display(const std::string& test, ToolOptions options,
                                                  const std::string& screen = "1280x1024x24")
{
    const std::vector<std::string> argv = Own_Test_Command(test, &options);
    ASSERT_FALSE(argv[0].empty()) << "/proc/self/exe unreadable";
    const ToolRun r = Run_On_Virtual_Display(argv, std::move(options), screen);
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
}

// The one test `test` of this test program on a virtual display of its own,
// as a user's desktop runs it (no scripted mode, no Wayland), with the
// variable `flag` set to 1, without which the test skips: skipped where Xvfb
// is missing, else expected to pass.
inline void Expect_Own_Test_Passes_On_A_Display(const std::string& test, const std::string& flag)
{
    if (Find_On_Path("Xvfb").empty()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    ToolOptions o;
    o.unset = {"KOV_UI_MODE", "WAYLAND_DISPLAY"};
    o.set = {flag + "=1", "ASAN_OPTIONS=detect_leaks=0"};
    o.timeout_ms = 120000;
    Expect_Test_Passes_On_Virtual_Display(test, o);
}

} // namespace kovtest
