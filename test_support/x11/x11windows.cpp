// The windows on an X display as a test sees them, with the errors of windows
// that vanish meanwhile counted instead of ending the process.
#include "test_support/x11/x11windows.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>

#include <X11/Xatom.h>

extern char** environ;

namespace kovtest {

namespace {

std::atomic<unsigned long> x_errors{0};

int Count_Error(Display*, XErrorEvent*)
{
    ++x_errors;
    return 0;
}

// A property of 8-bit items as text ("" when missing or gone).
std::string Text_Property(Display* d, Window w, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(d, w, property, 0, 1024, False, AnyPropertyType, &type, &format, &n, &left, &data) ==
            Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), n);
    if (data) XFree(data);
    return text;
}

// The 32-bit items of a property (empty when missing or gone).
std::vector<unsigned long> Long_Property(Display* d, Window w, Atom property, Atom type_wanted)
{
    Atom type = None;
    int format = 0;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(d, w, property, 0, 64, False, type_wanted, &type, &format, &n, &left, &data) == Success &&
        data && format == 32)
        items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + n);
    if (data) XFree(data);
    return items;
}

bool Has_Property(Display* d, Window w, Atom property)
{
    int n = 0;
    Atom* atoms = XListProperties(d, w, &n);
    bool has = false;
    for (int i = 0; i < n && !has; ++i) has = atoms[i] == property;
    if (atoms) XFree(atoms);
    return has;
}

// The client window in a frame: the frame itself or the first window below it
// (two levels deep) that a window manager marked with WM_STATE.
Window Client_Of(Display* d, Window frame, Atom wm_state)
{
    if (Has_Property(d, frame, wm_state)) return frame;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(d, frame, &root, &parent, &children, &n))
        for (unsigned int i = 0; i < n && !found; ++i) {
            if (Has_Property(d, children[i], wm_state)) {
                found = children[i];
                break;
            }
            Window r2 = 0, p2 = 0, *grand = nullptr;
            unsigned int m = 0;
            if (XQueryTree(d, children[i], &r2, &p2, &grand, &m))
                for (unsigned int j = 0; j < m && !found; ++j)
                    if (Has_Property(d, grand[j], wm_state)) found = grand[j];
            if (grand) XFree(grand);
        }
    if (children) XFree(children);
    return found ? found : frame;
}

} // namespace

XErrorsCounted::XErrorsCounted(Display* d)
    : display_(d), before_(XSetErrorHandler(Count_Error)), start_(x_errors.load())
{}

XErrorsCounted::~XErrorsCounted()
{
    // Errors of requests still on their way arrive here, under this handler.
    if (display_) XSync(display_, False);
    XSetErrorHandler(before_);
}

unsigned long XErrorsCounted::errors() const
{
    if (display_) XSync(display_, False);
    return x_errors.load() - start_;
}

std::vector<XShownWindow> X_Shown_Windows(Display* d)
{
    std::vector<XShownWindow> shown;
    if (!d) return shown;
    XErrorsCounted guard(d);
    const Atom wm_state = XInternAtom(d, "WM_STATE", False);
    const Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom net_type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    const Atom type_dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const Atom net_pid = XInternAtom(d, "_NET_WM_PID", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return shown;
    for (unsigned int i = 0; i < n; ++i) {
        const unsigned long errors_before = guard.errors();
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        XShownWindow w;
        w.frame = children[i];
        w.id = Client_Of(d, children[i], wm_state);
        w.title = Text_Property(d, w.id, net_name);
        for (unsigned long t : Long_Property(d, w.id, net_type, XA_ATOM)) w.dialog = w.dialog || t == type_dialog;
        const std::vector<unsigned long> pid = Long_Property(d, w.id, net_pid, XA_CARDINAL);
        w.pid = pid.size() == 1 ? pid_t(pid[0]) : 0;
        // A window that vanished while it was asked about is absent, not half known.
        if (guard.errors() == errors_before) shown.push_back(w);
    }
    if (children) XFree(children);
    return shown;
}

void X_Ask_To_Close(Display* d, Window w)
{
    if (!d) return;
    XErrorsCounted guard(d);
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

VirtualDisplay::VirtualDisplay(const std::string& screen)
{
    using Clock = std::chrono::steady_clock;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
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

VirtualDisplay::~VirtualDisplay()
{
    if (display_) XCloseDisplay(display_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

} // namespace kovtest
