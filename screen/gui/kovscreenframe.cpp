// Asks an X window manager for the frame it will draw around a window before
// the window is shown: a window manager after the desktop standards (EWMH)
// names itself on the root window and answers the request by setting the
// frame's widths on the window. A connection of its own (xcb, whose errors are
// replies and never end the process) keeps Qt's out of it; it also tells
// where the frame is now, which Qt learns only when the window moves.
#include "screen/gui/kovscreenframe.h"

#include "platform/kovclock.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The first n 32-bit items of a property of the window; false when it has
// fewer or none.
bool items(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint32_t* out, int n)
{
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, uint32_t(n)), nullptr);
    const bool ok = r && r->format == 32 && r->type == type && xcb_get_property_value_length(r) >= 4 * n;
    if (ok) std::memcpy(out, xcb_get_property_value(r), size_t(4 * n));
    std::free(r);
    return ok;
}

// A window manager after the standards runs: the root names a window that
// names itself (a name left behind by an ended window manager names a window
// that is gone).
bool standard_window_manager(xcb_connection_t* c, xcb_window_t root, xcb_atom_t check)
{
    uint32_t w = 0, self = 0;
    return items(c, root, check, XCB_ATOM_WINDOW, &w, 1) && items(c, w, check, XCB_ATOM_WINDOW, &self, 1) && self == w;
}

int ask(xcb_connection_t* c, xcb_window_t window, int timeout_ms, int extents[4])
{
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!g) return -1;
    const xcb_window_t root = g->root;
    std::free(g);
    if (!standard_window_manager(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"))) return 0;
    const xcb_atom_t frame = atom(c, "_NET_FRAME_EXTENTS");
    // An answer to an earlier request must not count as this one's.
    xcb_delete_property(c, window, frame);
    xcb_client_message_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    const int64_t deadline = Kov_Clock_Ms() + timeout_ms;
    for (;;) {
        uint32_t v[4];
        if (items(c, window, frame, XCB_ATOM_CARDINAL, v, 4)) {
            for (int i = 0; i < 4; ++i) extents[i] = int(v[i]);
            return 1;
        }
        if (Kov_Clock_Ms() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The connection of the window's thread, opened at its first use (null
// without an X display) and closed when the thread ends.
struct Connection {
    xcb_connection_t* c = nullptr;
    bool tried = false;
    ~Connection()
    {
        if (c) xcb_disconnect(c);
    }
};

thread_local Connection t_connection;

xcb_connection_t* connection()
{
    Connection& k = t_connection;
    if (!k.tried) {
        k.tried = true;
        k.c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(k.c)) {
            xcb_disconnect(k.c);
            k.c = nullptr;
        }
    }
    return k.c;
}

} // namespace

int Kov_Screen_Frame_Extents(unsigned long window, int timeout_ms, int extents[4])
{
    xcb_connection_t* c = connection();
    return c && window ? ask(c, xcb_window_t(window), timeout_ms, extents) : -1;
}

int Kov_Screen_Frame_Now(unsigned long window, int inner[4], int outer[4])
{
    xcb_connection_t* c = connection();
    if (!c || !window) return 0;
    // The frame: the window's ancestor just below the root.
    xcb_window_t top = xcb_window_t(window), root = 0;
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (!t) return 0;
        root = t->root;
        const xcb_window_t parent = t->parent;
        std::free(t);
        if (parent == root || parent == XCB_WINDOW_NONE) break;
        top = parent;
    }
    xcb_get_geometry_reply_t* w = xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(window)), nullptr);
    xcb_get_geometry_reply_t* f = xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr);
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, xcb_window_t(window), root, 0, 0), nullptr);
    const bool known = w && f && at;
    if (known) {
        inner[0] = at->dst_x;
        inner[1] = at->dst_y;
        inner[2] = w->width;
        inner[3] = w->height;
        // A frame's own border lies around its size.
        outer[0] = f->x;
        outer[1] = f->y;
        outer[2] = f->width + 2 * f->border_width;
        outer[3] = f->height + 2 * f->border_width;
    }
    std::free(w);
    std::free(f);
    std::free(at);
    return known ? 1 : 0;
}

int Kov_Screen_Frame_Event(const void* event, unsigned long window)
{
    if (!event || !window) return 0;
    const auto* e = static_cast<const xcb_generic_event_t*>(event);
    const xcb_window_t w = xcb_window_t(window);
    switch (e->response_type & 0x7F) {
        case XCB_REPARENT_NOTIFY: return reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window == w;
        case XCB_CONFIGURE_NOTIFY: return reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window == w;
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p->window != w) return 0;
            // Atoms are the server's: the one of this thread's connection is
            // the one of Qt's. Other properties (the time of the last input
            // that Qt sets) say nothing of the frame.
            static xcb_atom_t frame = XCB_ATOM_NONE;
            if (frame == XCB_ATOM_NONE)
                if (xcb_connection_t* c = connection()) frame = atom(c, "_NET_FRAME_EXTENTS");
            return p->atom == frame && frame != XCB_ATOM_NONE;
        }
        default: return 0;
    }
}
