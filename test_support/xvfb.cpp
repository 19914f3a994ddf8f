// A virtual X display started by a test, on the first free display number that
// Xvfb finds itself, and ended with the test.
#include "test_support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace kovtest {

Xvfb::Xvfb(const std::string& screen)
{
    using Clock = std::chrono::steady_clock;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    // -noreset: a server resets when its last client leaves, and a program
    // that connects during the reset is refused ("could not connect to
    // display"); a test that starts one program after the other must find
    // the display there for each.
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    if (::posix_spawnp(&pid_, "Xvfb", &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    std::string number;
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (pid_ > 0 && Clock::now() < until && number.find('\n') == std::string::npos) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char c[16];
        const ssize_t n = ::read(fds[0], c, sizeof c);
        if (n <= 0) break;
        number.append(c, size_t(n));
    }
    ::close(fds[0]);
    if (number.find('\n') != std::string::npos) name_ = ":" + number.substr(0, number.find('\n'));
}

Xvfb::~Xvfb()
{
    // A server busy with its start (compiling the keymap, signals blocked)
    // or stuck for any reason is killed after a while: the test goes on.
    End_Tool(pid_, 10000);
}

ToolRun Run_On_Virtual_Display(const std::vector<std::string>& argv, ToolOptions options, const std::string& screen)
{
    Xvfb display(screen);
    if (display.name().empty()) {
        ToolRun none;
        none.err = "no virtual display: Xvfb did not start (scripts/setup.sh installs it)\n";
        return none;
    }
    options.unset.push_back("QT_QPA_PLATFORM");
    options.set.push_back("DISPLAY=" + display.name());
    return Run_Tool(argv, options);
}

} // namespace kovtest
