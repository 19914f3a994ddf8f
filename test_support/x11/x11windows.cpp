// The windows on an X display as a test sees them, with the errors of windows
// that vanish meanwhile counted instead of ending the process.
#include "test_support/x11/x11windows.h"

#include <atomic>

#include <X11/Xatom.h>

namespace kovtest {

namespace {

// Shared by every guard on every display; each guard reads the difference from its own starting
// value, so a guard made inside another leaves the outer one's count intact.
std::atomic<unsigned long> x_errors{0};

// Returning, instead of Xlib's default of ending the process, lets the request that failed return
// its failure to its caller.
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
    // Asks for up to 1024 four-byte units from offset 0, that is up to 4096 bytes of text; what
    // `left` reports beyond that is not fetched.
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
    // A window that carries WM_STATE itself is its own client, as when no window manager has
    // reparented it.
    if (Has_Property(d, frame, wm_state)) return frame;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    // Each child is searched before the next child: with children A (unmarked, its child G marked)
    // and B (marked), i=0 checks A, then finds G, and B is never reached.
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
    // With no marked window within two levels, the frame stands for the client.
    return found ? found : frame;
}

} // namespace

// The previous handler is kept for the destructor, and the count is read only after Count_Error is
// installed.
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
    // XSync makes the errors of requests already sent arrive now, so the count covers everything
    // sent before this call.
    if (display_) XSync(display_, False);
    // Unsigned subtraction gives the right difference even after the counter wraps.
    return x_errors.load() - start_;
}

std::vector<XShownWindow> X_Shown_Windows(Display* d)
{
    std::vector<XShownWindow> shown;
    if (!d) return shown;
    // One guard covers the whole listing; each window is judged by whether the count grew while it
    // was asked about.
    XErrorsCounted guard(d);
    const Atom wm_state = XInternAtom(d, "WM_STATE", False);
    const Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom net_type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    const Atom type_dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const Atom net_pid = XInternAtom(d, "_NET_WM_PID", False);
    const Atom net_extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    // XQueryTree lists the root's children in stacking order, bottom first, which the result
    // keeps.
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return shown;
    for (unsigned int i = 0; i < n; ++i) {
        const unsigned long errors_before = guard.errors();
        XWindowAttributes a;
        // A failed call on a vanished window, or a window not viewable (unmapped itself or under
        // an unmapped parent), is skipped.
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        XShownWindow w;
        w.frame = children[i];
        w.id = Client_Of(d, children[i], wm_state);
        w.title = Text_Property(d, w.id, net_name);
        for (unsigned long t : Long_Property(d, w.id, net_type, XA_ATOM)) w.dialog = w.dialog || t == type_dialog;
        const std::vector<unsigned long> pid = Long_Property(d, w.id, net_pid, XA_CARDINAL);
        // The pid is taken only when the property holds exactly one item; otherwise it stays 0.
        w.pid = pid.size() == 1 ? pid_t(pid[0]) : 0;
        const std::vector<unsigned long> extents = Long_Property(d, w.id, net_extents, XA_CARDINAL);
        // Only exactly four numbers count as reported; otherwise reported stays all zero.
        w.frame_reported = extents.size() == 4;
        for (size_t k = 0; k < 4 && w.frame_reported; ++k) w.reported[k] = int(extents[k]);
        // A window that vanished while it was asked about is absent, not half known.
        if (guard.errors() == errors_before) shown.push_back(w);
    }
    if (children) XFree(children);
    return shown;
}

bool X_Place_Of(Display* d, Window w, XPlace* p)
{
    XErrorsCounted guard(d);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || guard.errors() != 0) return false;
    Window child = 0;
    int x = 0, y = 0;
    if (!XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child) || guard.errors() != 0) return false;
    *p = {x - a.border_width, y - a.border_width, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
    return true;
}

bool X_Framed_As_Reported(Display* d, const XShownWindow& s, XPlace* frame, XPlace* client)
{
    // A window with no reported extents, or one that is its own frame, has no frame to compare.
    if (!s.frame_reported || s.frame == s.id) return false;
    if (!X_Place_Of(d, s.frame, frame) || !X_Place_Of(d, s.id, client)) return false;
    // With frame {0,0,210,130} and client {5,25,200,100}: left 5, right 210-5-200=5, top 25,
    // bottom 130-25-100=5, matching reported {5,5,25,5}.
    return client->x - frame->x == s.reported[0] &&
           frame->x + frame->width - client->x - client->width == s.reported[1] &&
           client->y - frame->y == s.reported[2] &&
           frame->y + frame->height - client->y - client->height == s.reported[3];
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
    // With an empty event mask the event goes only to the client that created w.
    XSendEvent(d, w, False, NoEventMask, &e);
    // The flush sends the request out; the guard's destructor then syncs, so a BadWindow for a
    // vanished w is counted instead of ending the process.
    XFlush(d);
}

VirtualDisplay::VirtualDisplay(const std::string& screen) : server_(screen)
{
    // A connection is tried only when the server reports a name; otherwise display_ stays null.
    if (!server_.name().empty()) display_ = XOpenDisplay(server_.name().c_str());
}

VirtualDisplay::~VirtualDisplay()
{
    if (display_) XCloseDisplay(display_);
}

} // namespace kovtest
