// The programs as a user starts them on a desktop: nelu52 and NAD-Pflege on a
// virtual X display of the test's own show their windows, answer a closed
// window as a person's, and end. A program that left out the installation of
// its window part (messages, viewer, the screen's window, the annex pages)
// stops at its first window instead, and fails here.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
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

#include <QString>
#include <QWidget>

#include "app/gui/settingsfile.h"
#include "app/tests/app_fixture.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

// Last: Xlib defines names (Bool, CursorShape, ...) that Qt's headers use.
#include "test_support/x11/x11windows.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A program started on the display and left running; its standard output and
// error go to a file. Killed at the end of the test if it still runs.
class Started {
public:
    // ordinary_user: where the test runs as root (who writes everywhere), the
    // program runs as the user "nobody", so that a write-protected folder is
    // one for it.
    Started(const std::vector<std::string>& args, const std::vector<std::string>& set,
            const std::vector<std::string>& unset, const std::string& log, bool ordinary_user = false)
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
        if (ordinary_user && ::geteuid() == 0) {
            // Between fork and exec only calls that are safe in the child of a
            // process with threads.
            pid_ = ::fork();
            if (pid_ == 0) {
                const int in = ::open("/dev/null", O_RDONLY);
                const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) _exit(126);
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(126);
                ::execve(argv[0], argv.data(), envp.data());
                _exit(127);
            }
            return;
        }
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
    pid_t pid() const { return pid_; }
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

using kovtest::VirtualDisplay;
using Shown = kovtest::XShownWindow;

// Waits for a window that the test wants while the program runs; false when
// the program ended or the time was up first (the windows then seen in *seen).
bool wait_for_window(Display* d, Started& program, const std::function<bool(const Shown&)>& wanted, Shown* found,
                     std::string* seen)
{
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < until) {
        seen->clear();
        for (const Shown& s : kovtest::X_Shown_Windows(d)) {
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
    kovtest::X_Ask_To_Close(display.x(), message.id);
    ASSERT_TRUE(wait_for_window(
        display.x(), program, [](const Shown& s) { return !s.dialog && s.title == "KOV"; }, &sheet, &seen))
        << "windows: " << seen << "\n"
        << kovtest::read_file(log);
    kovtest::X_Ask_To_Close(display.x(), sheet.id);
    EXPECT_EQ(program.end_within(std::chrono::seconds(30)), 1) << kovtest::read_file(log);
}

namespace {

// nelu52 started by the host for the position in dir on the display.
std::unique_ptr<Started> start_nelu52(const VirtualDisplay& display, const apptest::Workdir& dir,
                                      const std::string& log, bool ordinary_user = false)
{
    return std::make_unique<Started>(
        std::vector<std::string>{std::string(KOV_BINARY_DIR) + "/app/nelu52", "VERSATZ", "0", "1", "1"},
        std::vector<std::string>{"DISPLAY=" + display.name(), "ASAN_OPTIONS=detect_leaks=0", "_KOV_CWD_=" + dir.pos(),
                                 "KOV_CUROB_PRIVAT_DATAPATH=" + dir.pos()},
        std::vector<std::string>{"QT_QPA_PLATFORM", "KOV_UI_MODE", "XAUTHORITY", "WAYLAND_DISPLAY"}, log,
        ordinary_user);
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
    kovtest::X_Ask_To_Close(display.x(), main.id);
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
    for (const Shown& s : kovtest::X_Shown_Windows(display.x())) EXPECT_FALSE(s.dialog) << s.title;
    EXPECT_TRUE(program->running()) << kovtest::read_file(log);
}

namespace {

// Where a window stands on the screen (root coordinates, border included).
using Placed = kovtest::XPlace;

std::string Text_Of(const Placed& p)
{
    return std::to_string(p.width) + "x" + std::to_string(p.height) + " at " + std::to_string(p.x) + "," +
           std::to_string(p.y);
}

// The main window of the program with that process id, once the window
// manager has framed it with the frame it says it drew: its frame and the
// window itself. false when the program ended or the time was up first.
bool Framed_Main_Window(Display* d, Started& program, pid_t pid, Placed* frame, Placed* client, std::string* seen)
{
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < until && program.running()) {
        seen->clear();
        for (const Shown& s : kovtest::X_Shown_Windows(d)) {
            *seen += "\"" + s.title + "\" ";
            if (s.pid != pid || s.dialog || s.frame == s.id || s.title.rfind("Q8-WPSL", 0) != 0) continue;
            if (kovtest::X_Framed_As_Reported(d, s, frame, client)) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// A window geometry as a session may have stored it: the window at the top
// of a 1366 x 768 screen, as large as the screen, its title bar above it.
std::string Stored_Geometry_Above_The_Screen()
{
    QWidget w;
    w.setGeometry(65, 0, 1279, 768);
    return QString::fromLatin1("[General]\nmainwindowGeometry=%1\n")
        .arg(Settings_Bytes_Value(w.saveGeometry()))
        .toStdString();
}

// Every folder under root (and root) open to everyone, every file readable
// by everyone: what the test made there is the ordinary user's to read.
void Open_To_Everyone(const std::string& root)
{
    std::error_code ec;
    ::chmod(root.c_str(), 0777);
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string path = it->path().string();
        if (it->is_symlink(ec)) continue;
        if (it->is_directory(ec))
            ::chmod(path.c_str(), 0777);
        else if (it->is_regular_file(ec))
            ::chmod(path.c_str(), 0644);
    }
}

} // namespace

// Started again and again on a 1366 x 768 screen with a window manager, at 10
// and 12 points, in a write-protected position folder, fresh or with a stored
// geometry whose title bar lay above the screen: the window's frame with its
// title bar is always whole on the screen (before, the window sometimes stood
// at the top of the screen with its title bar above it, out of reach, when the
// window manager framed it after the program had fitted it).
TEST(ProgramWindows, Nelu52KeepsItsTitleBarOnTheScreen)
{
    ASSERT_TRUE(has_display_tools()) << "Xvfb missing (scripts/setup.sh installs it)";
    ASSERT_FALSE(kovtest::Find_On_Path("openbox").empty()) << "openbox missing (scripts/setup.sh installs it)";
    VirtualDisplay display("1366x768x24");
    ASSERT_NE(display.x(), nullptr) << "no virtual display";
    const kovtest::WindowManager wm(display.name());
    ASSERT_TRUE(wm.running()) << "openbox does not manage the display";
    const std::string stored = Stored_Geometry_Above_The_Screen();
    for (int start = 0; start < 20; ++start) {
        const int size = start % 2 ? 12 : 10;
        const bool with_stored = start % 4 >= 2;
        SCOPED_TRACE("start " + std::to_string(start + 1) + ", " + std::to_string(size) + " pt" +
                     (with_stored ? ", stored geometry" : ", fresh"));
        apptest::Workdir dir;
        copy_example(dir, {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"});
        const std::string font = "\"Arial," + std::to_string(size) + ",-1,5,50,0,0,0,0,0\"";
        ASSERT_TRUE(kovtest::write_file(dir.root() + "/dram/nelu52_fonts",
                                        "[General]\nFont=" + font + "\nFontTable=" + font + "\n"));
        if (with_stored) {
            ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.ini"), stored));
        }
        // The program, as an ordinary user, reaches its folders and reads its
        // files whatever the umask of the test and the modes of the source tree
        // (under a umask of 077 the fonts file was the test's alone, and the
        // program said "Datei nicht lesbar" instead of showing its window),
        // but writes nothing into the position's folder.
        Open_To_Everyone(dir.root());
        ::chmod(dir.pos().c_str(), 0555);
        const std::string log = dir.root() + "/nelu52.log";
        const std::unique_ptr<Started> program = start_nelu52(display, dir, log, true);
        ASSERT_TRUE(program->started());
        Placed frame, client;
        std::string seen;
        ASSERT_TRUE(Framed_Main_Window(display.x(), *program, program->pid(), &frame, &client, &seen))
            << "windows: " << seen << "\n"
            << kovtest::read_file(log);
        // The program fits the window to the frame once it sees it, and a busy
        // window manager may move the frame a pixel after the program fitted
        // it, which the program brings back as long as it watches its frame;
        // on a loaded machine either can take any time. So a frame outside is
        // looked at again until it stands on the screen, for 20 s at most;
        // every place it took is named.
        const auto on_screen = [](const Placed& f) {
            return f.x >= 0 && f.y >= 0 && f.x + f.width <= 1366 && f.y + f.height <= 768;
        };
        std::string places = Text_Of(frame);
        Placed last = frame;
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (!on_screen(frame) && Clock::now() < until &&
               Framed_Main_Window(display.x(), *program, program->pid(), &frame, &client, &seen)) {
            if (!(frame == last)) places += ", then " + Text_Of(frame);
            last = frame;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The frame holds the window, with the title bar above it.
        EXPECT_GT(client.y, frame.y) << places << ", window " << Text_Of(client);
        EXPECT_GE(frame.y, 0) << places;
        EXPECT_GE(frame.x, 0) << places;
        EXPECT_LE(frame.x + frame.width, 1366) << places;
        EXPECT_LE(frame.y + frame.height, 768) << places;
    }
}
