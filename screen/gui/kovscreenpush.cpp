// Sends the screen's canvas to its X window from another thread than the
// window's own. The window's thread repaints only when it returns to its event
// loop; a caller computing meanwhile would leave the wait box's spinner on one
// frozen frame. A connection of the sending thread's own (xcb, whose errors
// are replies and never end the process) puts the pixels there directly.
#include "screen/gui/kovscreenpush.h"

#include "screen/kovscreenimage.h"

#include <QImage>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// One connection per sending thread, closed when the thread ends.
struct Connection {
    xcb_connection_t* c = nullptr;
    bool tried = false, usable = false;
    unsigned long window = 0;
    xcb_gcontext_t gc = 0;

    void open()
    {
        tried = true;
        c = xcb_connect(nullptr, nullptr);
        if (!c || xcb_connection_has_error(c)) return;
        const xcb_setup_t* setup = xcb_get_setup(c);
        // The canvas holds 32-bit words 0xXXRRGGBB in the machine's order:
        // the server must take depth 24 as such words, least significant
        // byte first.
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return;
        for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
            if (f.data->depth == 24 && f.data->bits_per_pixel == 32) usable = true;
    }
    // A graphics context for the window; false when the window is not one of
    // depth 24 (or is gone).
    bool use(unsigned long w)
    {
        if (w == window && gc) return true;
        if (gc) xcb_free_gc(c, gc);
        gc = 0;
        window = w;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_drawable_t(w)), nullptr);
        const bool deep24 = g && g->depth == 24;
        std::free(g);
        if (!deep24) return false;
        gc = xcb_generate_id(c);
        xcb_create_gc(c, gc, xcb_drawable_t(w), 0, nullptr);
        return true;
    }
    ~Connection()
    {
        if (c) xcb_disconnect(c);
    }
};

thread_local Connection t_connection;

} // namespace

namespace {

// Each pixel a square of f x f pixels, repeated (never blended).
QImage Repeated(const QImage& img, int f)
{
    if (f <= 1) return img;
    QImage big(img.width() * f, img.height() * f, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(img.constScanLine(y / f));
        QRgb* to = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x) to[x] = from[x / f];
    }
    return big;
}

} // namespace

int Kov_Screen_Push_To_Window(unsigned long window, int x, int y, int width, int height, int factor)
{
    if (!window) return 0;
    Connection& k = t_connection;
    if (!k.tried) k.open();
    if (!k.usable || !k.use(window)) return 0;
    // The rows of the part lie one after the other, as the request takes them.
    const QImage img =
        Repeated(Kov_Screen_Image().copy(x, y, width, height).convertToFormat(QImage::Format_RGB32), factor);
    const int w = img.width(), h = img.height();
    if (w <= 0 || h <= 0) return 0;
    // Strips of at most 64 KiB, well below the smallest request the protocol
    // allows.
    const int rows = std::max(1, 65536 / (w * 4));
    for (int y = 0; y < h; y += rows) {
        const int n = std::min(rows, h - y);
        xcb_put_image(k.c, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_drawable_t(window), k.gc, uint16_t(w), uint16_t(n), 0,
                      int16_t(y), 0, 24, uint32_t(n * w * 4), img.constScanLine(y));
    }
    xcb_flush(k.c);
    // Errors of a window gone meanwhile arrive as events: let them go.
    while (xcb_generic_event_t* e = xcb_poll_for_event(k.c)) std::free(e);
    return 1;
}
