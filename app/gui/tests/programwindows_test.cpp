// The programs as a user starts them on a desktop: nelu52 and NAD-Pflege on a
// virtual X display of the test's own show their windows, answer a closed
// window as a person's, and end. A program that left out the installation of
// its window part (messages, viewer, the screen's window, the annex pages)
// stops at its first window instead, and fails here.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/tests/app_fixture.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

// Last: Xlib defines names (Bool, CursorShape, ...) that Qt's headers use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A virtual X display of the test's own: Xvfb on the first free display
// number, which it reports through a pipe (-displayfd), ended with the test.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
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
        if (!name_.empty()) display_ = XOpenDisplay(name_.c_str());
    }
    ~VirtualDisplay()
    {
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }
    Display* x() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// A program started on the display and left running; its standard output and
// error go to a file. Killed at the end of the test if it still runs.
class Started {
public:
    Started(const std::vector<std::string>& args, const std::vector<std::string>& set,
            const std::vector<std::string>& unset, const std::string& log)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('='));
            bool dropped = false;
            for (const std::string& n : unset) dropped = dropped || n == name;
            for (const std::string& s : set) dropped = dropped || s.substr(0, s.find('=')) == name;
            if (!dropped) env.push_back(entry);
        }
        env.insert(env.end(), set.begin(), set.end());
        std::vector<std::string> a = args;
        std::vector<char*> argv, envp;
        for (std::string& s : a) argv.push_back(&s[0]);
        argv.push_back(nullptr);
        for (std::string& s : env) envp.push_back(&s[0]);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        if (::posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Started()
    {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool started() const { return pid_ > 0; }
    // Whether it still runs; its exit code (-1: ended by a signal) once it ended.
    bool running()
    {
        if (pid_ <= 0 || ended_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
        ended_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    // Waits up to the limit for the end: the exit code, or -2 when it still runs.
    int end_within(std::chrono::milliseconds limit)
    {
        const auto until = Clock::now() + limit;
        while (running() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return running() ? -2 : code_;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int code_ = -1;
};

std::string property_text(Display* d, Window w, const char* property)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 1024, False, AnyPropertyType, &type, &format, &n,
                           &left, &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), n);
    if (data) XFree(data);
    return text;
}

bool is_dialog(Display* d, Window w)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    bool dialog = false;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), 0, 16, False, XA_ATOM, &type, &format,
                           &n, &left, &data) == Success &&
        data && format == 32) {
        const Atom want = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        for (unsigned long i = 0; i < n; ++i) dialog = dialog || reinterpret_cast<Atom*>(data)[i] == want;
    }
    if (data) XFree(data);
    return dialog;
}

struct Shown {
    Window id = 0;
    std::string title; // UTF-8
    bool dialog = false;
};

// A window may close between the listing and the query of its attributes;
// the server's error then says only that it is gone (Xlib's own handler would
// end the test program).
int window_gone(Display*, XErrorEvent*) { return 0; }

// The windows on the display that a user sees (no window manager runs: every
// program's top-level window is a child of the root).
std::vector<Shown> shown_windows(Display* d)
{
    XSync(d, False);
    const XErrorHandler previous = XSetErrorHandler(window_gone);
    std::vector<Shown> shown;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n))
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
            shown.push_back(
                Shown{children[i], property_text(d, children[i], "_NET_WM_NAME"), is_dialog(d, children[i])});
        }
    if (children) XFree(children);
    XSync(d, False);
    XSetErrorHandler(previous);
    return shown;
}

// Waits for a window that the test wants while the program runs; false when
// the program ended or the time was up first (the windows then seen in *seen).
bool wait_for_window(Display* d, Started& program, const std::function<bool(const Shown&)>& wanted, Shown* found,
                     std::string* seen)
{
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < until) {
        seen->clear();
        for (const Shown& s : shown_windows(d)) {
            *seen += "\"" + s.title + "\"" + (s.dialog ? " (dialog) " : " ");
            if (wanted(s)) {
                *found = s;
                return true;
            }
        }
        if (!program.running()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Closes the window as a person does with its close box.
void close_window(Display* d, Window w)
{
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &ev);
    XFlush(d);
}

bool has_display_tools() { return !kovtest::Find_On_Path("Xvfb").empty(); }

} // namespace

// NAD-Pflege on a user's annex whose file cannot be read: the message says so
// in a message window first; closed, the editor's sheet shows in the screen's
// window; closed, the program ends without a change.
TEST(ProgramWindows, NadPflegeShowsItsMessageAndItsSheet)
{
    if (!has_display_tools()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    VirtualDisplay display;
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    apptest::Workdir dir;
    fs::create_directories(dir.root() + "/dram/NADS");
    // The list names the annex from the file's head; the rest is no annex.
    ASSERT_TRUE(kovtest::write_file(dir.root() + "/dram/NADS/1.NAD", "NAD\n5 \xAE"
                                                                     "Kaputt\xAF\n"));
    const std::string log = dir.root() + "/nadpflege.log";
    Started program({kovtest::tool_path("NAD-Pflege"), "Kaputt"},
                    {"DISPLAY=" + display.name(), "ASAN_OPTIONS=detect_leaks=0"},
                    {"QT_QPA_PLATFORM", "KOV_UI_MODE", "XAUTHORITY", "WAYLAND_DISPLAY"}, log);
    ASSERT_TRUE(program.started());

    Shown message, sheet;
    std::string seen;
    ASSERT_TRUE(wait_for_window(
        display.x(), program, [](const Shown& s) { return s.dialog && s.title == "NAD-Pflege"; }, &message, &seen))
        << "windows: " << seen << "\n"
        << kovtest::read_file(log);
    close_window(display.x(), message.id);
    ASSERT_TRUE(wait_for_window(
        display.x(), program, [](const Shown& s) { return !s.dialog && s.title == "KOV"; }, &sheet, &seen))
        << "windows: " << seen << "\n"
        << kovtest::read_file(log);
    close_window(display.x(), sheet.id);
    EXPECT_EQ(program.end_within(std::chrono::seconds(30)), 1) << kovtest::read_file(log);
}

namespace {

// nelu52 started by the host for the position in dir on the display.
std::unique_ptr<Started> start_nelu52(const VirtualDisplay& display, const apptest::Workdir& dir,
                                      const std::string& log)
{
    return std::make_unique<Started>(
        std::vector<std::string>{std::string(KOV_BINARY_DIR) + "/app/nelu52", "VERSATZ", "0", "1", "1"},
        std::vector<std::string>{"DISPLAY=" + display.name(), "ASAN_OPTIONS=detect_leaks=0", "_KOV_CWD_=" + dir.pos(),
                                 "KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos()},
        std::vector<std::string>{"QT_QPA_PLATFORM", "KOV_UI_MODE", "XAUTHORITY", "WAYLAND_DISPLAY"}, log);
}

void copy_example(const apptest::Workdir& dir, std::initializer_list<const char*> files)
{
    for (const char* f : files) fs::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
}

} // namespace

// nelu52 on the example position: its main window shows with the position's
// title; closed unchanged, the program ends.
TEST(ProgramWindows, Nelu52ShowsItsMainWindow)
{
    if (!has_display_tools()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    VirtualDisplay display;
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    apptest::Workdir dir;
    copy_example(dir, {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"});
    const std::string log = dir.root() + "/nelu52.log";
    const std::unique_ptr<Started> program = start_nelu52(display, dir, log);
    ASSERT_TRUE(program->started());
    Shown main;
    std::string seen;
    ASSERT_TRUE(wait_for_window(
        display.x(), *program,
        [](const Shown& s) { return !s.dialog && s.title.rfind("Q8-WPSL, Position 12", 0) == 0; }, &main, &seen))
        << "windows: " << seen << "\n"
        << kovtest::read_file(log);
    close_window(display.x(), main.id);
    EXPECT_EQ(program->end_within(std::chrono::seconds(30)), 1) << kovtest::read_file(log);
}

// nelu52 on a position whose annex no longer exists: before its main window,
// the annex pages' warning sheet says so on the screen's window (not in a
// message window, and not as a stop for want of the screen's window).
TEST(ProgramWindows, Nelu52WarnsOfAMissingAnnexOnItsScreen)
{
    if (!has_display_tools()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    VirtualDisplay display;
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    apptest::Workdir dir;
    copy_example(dir, {"VERSATZ_01.inp", "VERSATZ_01.txt"});
    ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), "\n\nACTIV_NADNAME\n\xAE"
                                                                "Gibt es nicht\xAF\n0\n"));
    const std::string log = dir.root() + "/nelu52.log";
    const std::unique_ptr<Started> program = start_nelu52(display, dir, log);
    ASSERT_TRUE(program->started());
    Shown warning;
    std::string seen;
    ASSERT_TRUE(wait_for_window(
        display.x(), *program, [](const Shown& s) { return !s.dialog && s.title == "KOV"; }, &warning, &seen))
        << "windows: " << seen << "\n"
        << kovtest::read_file(log);
    for (const Shown& s : shown_windows(display.x())) EXPECT_FALSE(s.dialog) << s.title;
    EXPECT_TRUE(program->running()) << kovtest::read_file(log);
}
