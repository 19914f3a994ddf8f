// The screen of the host's user-interface library as a pixel canvas: drawing
// state, colours, primitives, saved rectangles and the hooks of its window.
#include "screen/kovscreen.h"

#include "platform/kovcp.h"
#include "platform/kovhost.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen_p.h"
#include "screen/kovscreenimage.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const int kDefaultWidth = 1024, kDefaultHeight = 768;

// The environment colours of the header, index -1 first.
const uint32_t kEnvironment[] = {
    0xF0F0F0, // -1 sheet background
    0x3A6EA5, // -2 desktop
    0xFFFFFF, // -3 light 3-D edge
    0xA0A0A0, // -4 3-D shadow
    0x696969, // -5 dark 3-D shadow
    0x0040A0, // -6 label, read-only highlighted
    0x005493, // -7 title bar
    0xFFFFFF, // -8 title text
    0x000000, // -9 label
    0x808080, // -10 grey text
};
// Ten environment colours. rgb_of maps -1 to -kEnvironmentCount into the table and gives black for
// any more negative index.
const int kEnvironmentCount = int(sizeof kEnvironment / sizeof kEnvironment[0]);

// Starts from 1024x768 and overrides both values only when KOV_SCREEN splits at its first 'x' into
// two valid whole numbers. For example, "1280x800" splits into "1280" and "800". Any failure keeps
// the default and prints a notice to stderr.
void size_from_env(int* w, int* h)
{
    *w = kDefaultWidth;
    *h = kDefaultHeight;
    const char* v = std::getenv("KOV_SCREEN");
    if (!v || !*v) return;
    // Width and height as whole numbers, read by the one reader of numbers
    // from outside: "0x400x768" or "1280x800x" is no size.
    const std::string text = v;
    const size_t x = text.find('x');
    long a = 0, b = 0;
    // The width must lie in 320..8192 and the height in 200..8192. The height is read only after
    // the width passes, and the size changes only when both pass, so a half-valid value never
    // applies.
    if (x != std::string::npos && Kov_Read_Whole_In(text.substr(0, x).c_str(), 320, 8192, &a) == KOV_NUMBER_OK &&
        Kov_Read_Whole_In(text.substr(x + 1).c_str(), 200, 8192, &b) == KOV_NUMBER_OK) {
        *w = int(a);
        *h = int(b);
        return;
    }
    // The notice echoes the raw value, converted for the console, then gives the accepted form and
    // ranges and the default in force.
    Kov_Fprintf(stderr, "KOV_SCREEN=\"%s\"%s", Kov_Utf8_To_Console(v).c_str(),
                Kov_Utf8_To_Console(": zulässig ist BreitexHöhe in ganzen Pixeln, 320 bis 8192 breit und 200 bis "
                                    "8192 hoch (1280x800); es gilt 1024x768.\n")
                    .c_str());
}

// The screen size is known before the first drawing: callers place boxes by it.
struct SizeAtStart {
    // Runs at static initialisation through g_size_at_start, so NPIXEL_X and NPIXEL_Y hold the
    // configured size before the first lock creates the image.
    SizeAtStart() { size_from_env(&NPIXEL_X, &NPIXEL_Y); }
};

// Returns a 32-bit on/off mask read from the high bit down, one bit per drawn pixel. Style 4 takes
// the user mask from pxSULn; style 0 and any unknown style draw solid. Dotted 0xCCCCCCCC, for
// example, draws two pixels and skips two.
unsigned style_pattern(int style, unsigned user)
{
    switch (style) {
        case 1: return 0xFFFFF000u; // dashed
        case 2: return 0xCCCCCCCCu; // dotted
        case 3: return 0xFFF03C00u; // dash-dot
        case 4: return user;
        default: return 0xFFFFFFFFu;
    }
}

// Rebuilds everything under the caller's lock. It rereads the size, makes a fresh image in the
// desktop colour (index -2) and resets the drawing state with the view spanning the image. It also
// drops fonts, saved rectangles, pictures and the message panel, so older Save_Screen_Rectangle
// handles are no longer found.
void reset_locked(kovscreen::State& s)
{
    size_from_env(&NPIXEL_X, &NPIXEL_Y);
    // With RGB32, every pixel is one uint32_t with 0xFF on top, which lets put, pxCls and the row
    // memcpy calls address rows as uint32_t arrays.
    s.screen = QImage(NPIXEL_X, NPIXEL_Y, QImage::Format_RGB32);
    s.screen.fill(0xFF000000u | kEnvironment[1]);
    // Assigning through the DrawState base resets only the drawing fields. The image, lock and
    // hooks of State stay untouched.
    static_cast<kovscreen::DrawState&>(s) = kovscreen::DrawState{};
    s.view[2] = NPIXEL_X - 1;
    s.view[3] = NPIXEL_Y - 1;
    s.buffer = 0;
    s.font_stack.clear();
    RFONT_HEIGHT = 13;
    RFONT_WIDTH = 7;
    RFONT_SPACE = 1;
    s.gt_height = 13.0;
    s.gt_expansion = 8.0 / 13.0;
    s.gt_spacing = 0.0;
    s.gt_angle = kovscreen::kUprightAngle;
    s.saved.clear();
    s.pictures.clear();
    s.missing_reported.clear();
    s.tree_images.clear();
    s.cursor = 0;
    s.last_text = kovscreen::State::LastText{};
    s.panel = kovscreen::MessagePanel{};
}

} // namespace

int NPIXEL_X = kDefaultWidth;
int NPIXEL_Y = kDefaultHeight;

static SizeAtStart g_size_at_start;

namespace kovscreen {

// Allocated once and never deleted, so the screen state stays usable from destructors of other
// statics at exit.
State& state()
{
    static State* s = new State; // lives for the run, also while other statics end
    return *s;
}

// Creates the screen lazily at its first use. The caller must hold s.lock.
void ensure_screen(State& s)
{
    if (s.screen.isNull()) reset_locked(s);
}

// Non-negative indices are direct 0xRRGGBB values with the upper byte dropped. Negative ones index
// the environment table: -1 gives kEnvironment[0] and -3 gives kEnvironment[2] (0xFFFFFF).
uint32_t rgb_of(int index)
{
    if (index >= 0) return uint32_t(index) & 0xFFFFFFu;
    if (index >= -kEnvironmentCount) return kEnvironment[-index - 1];
    return 0;
}

// Orders the view's corners and cuts them to the image. For example, a view (900,-5)-(100,2000) on
// 1024x768 gives x 100..900 and y 0..767. A view wholly outside yields an inverted range, which
// callers test with empty().
Clip clip_of(const State& s)
{
    Clip c;
    c.x1 = std::max(0, std::min(s.view[0], s.view[2]));
    c.y1 = std::max(0, std::min(s.view[1], s.view[3]));
    c.x2 = std::min(s.screen.width() - 1, std::max(s.view[0], s.view[2]));
    c.y2 = std::min(s.screen.height() - 1, std::max(s.view[1], s.view[3]));
    return c;
}

// Applies the raster mode: 3 inverts the old pixel and ignores rgb, 1 ORs, 2 ANDs, and any other
// mode replaces. Alpha is forced to 0xFF each time. There is no bounds check, so callers must pass
// a point inside the image.
void put(State& s, int x, int y, uint32_t rgb)
{
    uint32_t* p = reinterpret_cast<uint32_t*>(s.screen.scanLine(y)) + x;
    switch (s.mode) {
        case 3: *p = 0xFF000000u | ((*p ^ 0xFFFFFFu) & 0xFFFFFFu); break;
        case 1: *p = 0xFF000000u | ((*p | rgb) & 0xFFFFFFu); break;
        case 2: *p = 0xFF000000u | ((*p & rgb) & 0xFFFFFFu); break;
        default: *p = 0xFF000000u | rgb; break;
    }
}

void put_fill(State& s, int x, int y, uint32_t rgb)
{
    // The 16x16 fill pattern tiles the screen. Row y&15 of fill_rows is tested at bit 15-(x&15).
    // For example, x=3, y=17 tests bit 12 of fill_rows[1]. A clear bit leaves the pixel unchanged.
    if (s.fill_pattern && !((unsigned(s.fill_rows[y & 15]) >> (15 - (x & 15))) & 1u)) return;
    put(s, x, y, rgb);
}

// The box is the shape's bounding box cut to the clip, clamped in 64 bits before narrowing to int.
// An empty result becomes (0,0)-(-1,-1) with no bits, so set and apply do nothing.
Coverage::Coverage(const Clip& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    box.x1 = int(std::max<int64_t>(clip.x1, std::min(x1, x2)));
    box.y1 = int(std::max<int64_t>(clip.y1, std::min(y1, y2)));
    box.x2 = int(std::min<int64_t>(clip.x2, std::max(x1, x2)));
    box.y2 = int(std::min<int64_t>(clip.y2, std::max(y1, y2)));
    if (clip.empty() || box.empty()) {
        box = Clip{0, 0, -1, -1};
        return;
    }
    // One byte per box pixel. Inside and outline mark the same map, so each pixel is painted once,
    // which keeps XOR mode from inverting overlaps twice.
    bits.assign(size_t(box.x2 - box.x1 + 1) * size_t(box.y2 - box.y1 + 1), 0);
}

void Coverage::set(int64_t x, int64_t y)
{
    // Points outside the box are ignored. The index is row-major: with box x 10..19 (width 10),
    // the point (12, y1+3) maps to 3*10+2 = 32.
    if (!box.has(x, y)) return;
    bits[size_t(y - box.y1) * size_t(box.x2 - box.x1 + 1) + size_t(x - box.x1)] = 1;
}

// Paints every marked pixel once. fill chooses put_fill, which honours the fill pattern; otherwise
// the pattern is bypassed.
void Coverage::apply(State& s, uint32_t rgb, bool fill)
{
    if (box.empty()) return;
    const size_t w = size_t(box.x2 - box.x1 + 1);
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x)
            if (bits[size_t(y - box.y1) * w + size_t(x - box.x1)]) {
                if (fill)
                    put_fill(s, x, y, rgb);
                else
                    put(s, x, y, rgb);
            }
}

// Saves the drawing state and switches to a plain one: full-image view, replace mode, solid lines
// from phase 0 and no fill pattern. Colours stay as they were. The returned copy must go back
// through pop_state.
DrawState push_plain_state()
{
    State& s = state();
    std::lock_guard<kovscreen::ScreenMutex> g(s.lock);
    ensure_screen(s);
    const DrawState d = s;
    s.view[0] = 0;
    s.view[1] = 0;
    s.view[2] = s.screen.width() - 1;
    s.view[3] = s.screen.height() - 1;
    s.mode = 0;
    s.line_pattern = 0xFFFFFFFFu;
    s.line_phase = 0;
    s.fill_pattern = false;
    return d;
}

void pop_state(const DrawState& d)
{
    State& s = state();
    std::lock_guard<kovscreen::ScreenMutex> g(s.lock);
    // Only the DrawState part is restored, so the pixels drawn in between remain.
    static_cast<DrawState&>(s) = d;
}

QImage copy_region(int x, int y, int w, int h)
{
    State& s = state();
    std::lock_guard<kovscreen::ScreenMutex> g(s.lock);
    ensure_screen(s);
    // A non-positive width or height returns an empty image.
    if (w <= 0 || h <= 0) return QImage();
    return s.screen.copy(x, y, w, h);
}

// Converts the image to RGB32 so its rows copy as raw uint32_t, then cuts it to the screen. For
// example, a 100-wide image at x = -30 copies source columns 30..99 to screen 0..69. The view and
// raster mode are ignored.
void paste_region(const QImage& img, int x, int y)
{
    State& s = state();
    std::lock_guard<kovscreen::ScreenMutex> g(s.lock);
    ensure_screen(s);
    if (img.isNull()) return;
    const QImage src = img.format() == QImage::Format_RGB32 ? img : img.convertToFormat(QImage::Format_RGB32);
    const int x0 = std::max(0, x), x1 = std::min(s.screen.width(), x + src.width());
    const int y0 = std::max(0, y), y1 = std::min(s.screen.height(), y + src.height());
    for (int yy = y0; yy < y1; ++yy)
        std::memcpy(reinterpret_cast<uint32_t*>(s.screen.scanLine(yy)) + x0,
                    reinterpret_cast<const uint32_t*>(src.constScanLine(yy - y)) + (x0 - x),
                    size_t(std::max(0, x1 - x0)) * 4);
}

// A null text gives an empty string. A negative len reads up to the NUL; otherwise at most len
// bytes are taken, stopping earlier at a NUL.
std::string text_of(const char* text, int len)
{
    if (!text) return std::string();
    if (len < 0) return std::string(text);
    return std::string(text, ::strnlen(text, size_t(len)));
}

} // namespace kovscreen

using namespace kovscreen;

namespace {

// Draws the polygon's inside (pixel centres on integer points, rows half-open)
// and its outline into the coverage.
void cover_polygon(Coverage& cov, const Clip& clip, int n, const int64_t* xs, const int64_t* ys)
{
    if (cov.box.empty()) return;
    std::vector<double> cross;
    for (int y = cov.box.y1; y <= cov.box.y2; ++y) {
        cross.clear();
        for (int i = 0; i < n; ++i) {
            const int j = (i + 1) % n;
            const int64_t ya = ys[i], yb = ys[j];
            if (ya == yb) continue;
            // An edge counts for row y only when y lies in [lower end, upper end). A vertex shared
            // by two edges is therefore counted once, and horizontal edges never count. For
            // example, with edges (0,0)-(0,10) and (0,10)-(5,20), row 10 counts only the second.
            const bool in = (ya <= y && y < yb) || (yb <= y && y < ya);
            if (!in) continue;
            cross.push_back(double(xs[i]) + double(y - ya) * double(xs[j] - xs[i]) / double(yb - ya));
        }
        std::sort(cross.begin(), cross.end());
        // Sorted crossings pair up by the even-odd rule. Each span covers the pixel centres from
        // ceil(left) to floor(right), so crossings 2.3 and 7.8 fill x 3..7.
        for (size_t k = 0; k + 1 < cross.size(); k += 2) {
            const double a = std::max(std::ceil(cross[k]), double(cov.box.x1));
            const double b = std::min(std::floor(cross[k + 1]), double(cov.box.x2));
            for (int64_t x = int64_t(a); x <= int64_t(b); ++x) cov.set(x, y);
        }
    }
    // The outline is then traced with the line rasteriser, so thin polygons whose inside holds no
    // pixel centre still show their edges.
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        raster_line(clip, xs[i], ys[i], xs[j], ys[j], [&](int x, int y, int64_t) { cov.set(x, y); });
    }
}

// Reads xs[0], so n must be at least 1; the callers pass 3 or more. Builds the bounding box, marks
// the coverage, then paints with fg and the fill pattern.
void fill_polygon(State& s, int n, const int64_t* xs, const int64_t* ys)
{
    const Clip clip = clip_of(s);
    int64_t x1 = xs[0], x2 = xs[0], y1 = ys[0], y2 = ys[0];
    for (int i = 1; i < n; ++i) {
        x1 = std::min(x1, xs[i]);
        x2 = std::max(x2, xs[i]);
        y1 = std::min(y1, ys[i]);
        y2 = std::max(y2, ys[i]);
    }
    Coverage cov(clip, x1, y1, x2, y2);
    cover_polygon(cov, clip, n, xs, ys);
    cov.apply(s, rgb_of(s.fg), true);
}

// Pixel k, the step index raster_line passes, uses bit 31-((phase+k)&31) of the pattern.
// Afterwards the phase advances by the unclipped pixel count, max(|dx|,|dy|)+1, so consecutive
// lines continue their dashes. For example, phase 30 with 5 pixels uses bits 1, 0, 31, 30, 29, and
// the next line starts at phase 35.
void line_locked(State& s, int x1, int y1, int x2, int y2)
{
    const uint32_t rgb = rgb_of(s.fg);
    const unsigned pattern = s.line_pattern;
    const uint64_t phase = s.line_phase;
    int64_t steps = 0;
    raster_line(clip_of(s), x1, y1, x2, y2, [&](int x, int y, int64_t k) {
        if ((pattern >> (31 - ((phase + uint64_t(k)) & 31))) & 1u) put(s, x, y, rgb);
    });
    const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy) + 1;
    s.line_phase = phase + uint64_t(steps);
}

// Takes the screen lock, making the screen at the first use.
struct Locked {
    State& s;
    std::lock_guard<kovscreen::ScreenMutex> g;
    // Members initialise in declaration order, so the lock is held before ensure_screen runs. It
    // is released when the object leaves scope.
    Locked() : s(state()), g(state().lock) { ensure_screen(s); }
};

// Copies the hooks under the lock so callers can invoke them after releasing it.
KovScreenHooks hooks_now()
{
    State& s = state();
    std::lock_guard<kovscreen::ScreenMutex> g(s.lock);
    return s.hooks;
}

} // namespace

extern "C" {

// Non-negative indices return unchanged; negative ones return their 0xRRGGBB, so -2 gives
// 0x3A6EA5.
int GetKOVColor(int index) { return index >= 0 ? index : int(rgb_of(index)); }

// Splits the resolved colour into 0..255 channels. Each output pointer may be null.
void pxQCR(int index, int* r, int* g, int* b)
{
    const uint32_t c = rgb_of(index);
    if (r) *r = int((c >> 16) & 0xFF);
    if (g) *g = int((c >> 8) & 0xFF);
    if (b) *b = int(c & 0xFF);
}

void pxFgc(int color)
{
    Kov_Script_Log("pxFgc %d", color);
    Locked l;
    // The index is stored as given and resolved by rgb_of only when drawing.
    l.s.fg = color;
}

int pxQFgc(void)
{
    Locked l;
    return l.s.fg;
}

void pxBgc(int color)
{
    Kov_Script_Log("pxBgc %d", color);
    Locked l;
    l.s.bg = color;
}

// The corners are stored unordered and unclipped. clip_of orders and cuts them on each drawing
// call, and pxQVwp returns them as stored.
void pxView(int x1, int y1, int x2, int y2)
{
    Kov_Script_Log("pxView %d %d %d %d", x1, y1, x2, y2);
    Locked l;
    l.s.view[0] = x1;
    l.s.view[1] = y1;
    l.s.view[2] = x2;
    l.s.view[3] = y2;
}

void pxQVwp(int* x1, int* y1, int* x2, int* y2)
{
    Locked l;
    if (x1) *x1 = l.s.view[0];
    if (y1) *y1 = l.s.view[1];
    if (x2) *x2 = l.s.view[2];
    if (y2) *y2 = l.s.view[3];
}

void pxSBop(int mode)
{
    Kov_Script_Log("pxSBop %d", mode);
    Locked l;
    l.s.mode = mode;
}

void pxSLn(int style)
{
    Kov_Script_Log("pxSLn %d", style);
    Locked l;
    l.s.line_style = style;
    l.s.line_pattern = style_pattern(style, l.s.user_line);
    // A new style restarts the dash phase.
    l.s.line_phase = 0;
}

// The pattern applies at once as style 4 and is also kept, so a later pxSLn(4) selects it again.
void pxSULn(unsigned int pattern)
{
    Kov_Script_Log("pxSULn 0x%08X", pattern);
    Locked l;
    l.s.user_line = pattern;
    l.s.line_style = 4;
    l.s.line_pattern = pattern;
    l.s.line_phase = 0;
}

void pxSUFA(const int rows[16])
{
    Kov_Script_Log("pxSUFA");
    Locked l;
    // A null array leaves the pattern unchanged. Otherwise 16 row masks are copied, of which
    // put_fill reads the low 16 bits.
    if (!rows) return;
    std::memcpy(l.s.fill_rows, rows, sizeof l.s.fill_rows);
    l.s.fill_pattern = true;
}

void pxSFA(int mode)
{
    Kov_Script_Log("pxSFA %d", mode);
    Locked l;
    // Switches the stored rows on or off without changing them.
    l.s.fill_pattern = mode != 0;
}

// Returns the previous state so a caller can restore it.
int pxBuff(int state)
{
    Kov_Script_Log("pxBuff %d", state);
    Locked l;
    const int old = l.s.buffer;
    l.s.buffer = state;
    return old;
}

void pxFlsh(void)
{
    Kov_Script_Log("pxFlsh");
    // The changed hook runs outside the lock; without a hook, nothing happens.
    const KovScreenHooks h = hooks_now();
    if (h.changed) h.changed();
}

// Locks the screen until the matching Kov_Screen_End_Own_Drawing. Every call locks once and every
// End unlocks once, so the calls must pair. Only the outermost call saves the caller's drawing
// state and buffer value, then starts from defaults with a full-image view. Nested calls just
// raise the depth and share that state.
void Kov_Screen_Begin_Own_Drawing(void)
{
    State& s = state();
    s.lock.lock();
    ensure_screen(s);
    if (s.own.depth++ > 0) return;
    s.own.kept = s;
    s.own.kept_buffer = s.buffer;
    static_cast<DrawState&>(s) = DrawState{};
    s.view[2] = s.screen.width() - 1;
    s.view[3] = s.screen.height() - 1;
    s.buffer = 0;
}

// At depth 0, returns without unlocking. The outermost End puts back the saved drawing state and
// buffer value before releasing the lock.
void Kov_Screen_End_Own_Drawing(void)
{
    State& s = state();
    if (s.own.depth <= 0) return; // no drawing of this thread began
    if (--s.own.depth == 0) {
        static_cast<DrawState&>(s) = s.own.kept;
        s.buffer = s.own.kept_buffer;
    }
    s.lock.unlock();
}

void pxCls(void)
{
    Kov_Script_Log("pxCls");
    Locked l;
    const Clip c = clip_of(l.s);
    if (c.empty()) return;
    // Fills the clipped view with the background colour directly, ignoring the raster mode and the
    // fill pattern.
    const uint32_t rgb = 0xFF000000u | rgb_of(l.s.bg);
    for (int y = c.y1; y <= c.y2; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(l.s.screen.scanLine(y));
        std::fill(row + c.x1, row + c.x2 + 1, rgb);
    }
}

void pxLine(int x1, int y1, int x2, int y2)
{
    Kov_Script_Log("pxLine %d %d %d %d", x1, y1, x2, y2);
    Locked l;
    line_locked(l.s, x1, y1, x2, y2);
}

void pxTkLn(int x1, int y1, int x2, int y2, int thickness)
{
    Kov_Script_Log("pxTkLn %d %d %d %d %d", x1, y1, x2, y2, thickness);
    Locked l;
    // Thin lines are drawn solid whatever the current pattern, and the pattern is then restored;
    // the phase still advances.
    if (thickness <= 1) {
        const unsigned keep = l.s.line_pattern;
        l.s.line_pattern = 0xFFFFFFFFu;
        line_locked(l.s, x1, y1, x2, y2);
        l.s.line_pattern = keep;
        return;
    }
    // Thick lines become a quadrilateral offset by half the thickness along the unit normal
    // (-dy,dx)/len. For example, (0,0)-(10,0) at thickness 4 gives the corners (0,2), (10,2),
    // (10,-2) and (0,-2).
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double half = std::min(double(thickness), 1e6) / 2.0;
    // Square ends when the line has no length.
    const double nx = len > 0 ? -dy / len * half : 0, ny = len > 0 ? dx / len * half : half;
    const double ex = len > 0 ? 0 : half;
    const int64_t xs[4] = {int64_t(std::lround(x1 + nx - ex)), int64_t(std::lround(x2 + nx + ex)),
                           int64_t(std::lround(x2 - nx + ex)), int64_t(std::lround(x1 - nx - ex))};
    const int64_t ys[4] = {int64_t(std::lround(y1 + ny)), int64_t(std::lround(y2 + ny)), int64_t(std::lround(y2 - ny)),
                           int64_t(std::lround(y1 - ny))};
    // The fill pattern is suspended, so thick lines come out solid.
    const bool keep = l.s.fill_pattern;
    l.s.fill_pattern = false;
    fill_polygon(l.s, 4, xs, ys);
    l.s.fill_pattern = keep;
}

void pxDot(int x, int y)
{
    Kov_Script_Log("pxDot %d %d", x, y);
    Locked l;
    // One pixel in the fg colour through the raster mode, drawn only inside the clipped view.
    if (clip_of(l.s).has(x, y)) put(l.s, x, y, rgb_of(l.s.fg));
}

// Fills the rectangle, corners inclusive in either order, clipped to the view, using the fill
// pattern and the raster mode.
void pxRect(int x1, int y1, int x2, int y2)
{
    Kov_Script_Log("pxRect %d %d %d %d", x1, y1, x2, y2);
    Locked l;
    const Clip c = clip_of(l.s);
    const int ax = std::max(c.x1, std::min(x1, x2)), bx = std::min(c.x2, std::max(x1, x2));
    const int ay = std::max(c.y1, std::min(y1, y2)), by = std::min(c.y2, std::max(y1, y2));
    const uint32_t rgb = rgb_of(l.s.fg);
    for (int y = ay; y <= by; ++y)
        for (int x = ax; x <= bx; ++x) put_fill(l.s, x, y, rgb);
}

void pxFill(int n, const int* xs, const int* ys)
{
    Kov_Script_Log("pxFill %d", n);
    // Fewer than three points or a null array draws nothing. Points are widened to 64 bits before
    // locking.
    if (n < 3 || !xs || !ys) return;
    std::vector<int64_t> px(xs, xs + n), py(ys, ys + n);
    Locked l;
    fill_polygon(l.s, n, px.data(), py.data());
}

// Sets fg pixels where mask bits are 1, reading each byte from its high bit, with rows
// bytes_per_row apart. Clear bits leave pixels unchanged, and the width is capped at
// bytes_per_row*8. For example, column 10 of row r reads byte r*bytes_per_row+1 with mask 0x20.
void pxMask(int x1, int y1, int x2, int y2, const void* bits, int bytes_per_row)
{
    Kov_Script_Log("pxMask %d %d %d %d %d", x1, y1, x2, y2, bytes_per_row);
    if (!bits || bytes_per_row <= 0) return;
    const unsigned char* b = static_cast<const unsigned char*>(bits);
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const int64_t w = std::min<int64_t>(int64_t(std::max(x1, x2)) - left + 1, int64_t(bytes_per_row) * 8);
    const int64_t h = int64_t(std::max(y1, y2)) - top + 1;
    Locked l;
    const Clip c = clip_of(l.s);
    if (c.empty()) return;
    const uint32_t rgb = rgb_of(l.s.fg);
    // Only the rows and columns of the mask inside the view are visited, counted from the mask's
    // corner.
    const int64_t r0 = std::max<int64_t>(0, c.y1 - top), r1 = std::min<int64_t>(h - 1, c.y2 - top);
    const int64_t c0 = std::max<int64_t>(0, c.x1 - left), c1 = std::min<int64_t>(w - 1, c.x2 - left);
    for (int64_t r = r0; r <= r1; ++r)
        for (int64_t k = c0; k <= c1; ++k)
            if (b[size_t(r) * size_t(bytes_per_row) + size_t(k / 8)] & (0x80u >> (k % 8)))
                put(l.s, int(left + k), int(top + r), rgb);
}

// Stores a copy of the rectangle, cut to the image but not to the view, under the next counter
// value. A rectangle wholly outside stores an empty image, which restores nothing.
intptr_t Save_Screen_Rectangle(int x1, int y1, int x2, int y2)
{
    Locked l;
    const intptr_t h = l.s.next_saved++;
    const int ax = std::max(0, std::min(x1, x2)), bx = std::min(l.s.screen.width() - 1, std::max(x1, x2));
    const int ay = std::max(0, std::min(y1, y2)), by = std::min(l.s.screen.height() - 1, std::max(y1, y2));
    Saved sv;
    sv.x = ax;
    sv.y = ay;
    if (ax <= bx && ay <= by) sv.pixels = l.s.screen.copy(ax, ay, bx - ax + 1, by - ay + 1);
    l.s.saved[h] = sv;
    Kov_Script_Log("Save_Screen_Rectangle %d %d %d %d", x1, y1, x2, y2);
    return h;
}

// Each handle restores once because the entry is erased afterwards. Unknown or used handles do
// nothing. Pixels return at the saved corner, cut to the current image size.
void Restore_Screen_Rectangle(intptr_t handle)
{
    Locked l;
    auto it = l.s.saved.find(handle);
    Kov_Script_Log("Restore_Screen_Rectangle %s", it != l.s.saved.end() ? "ok" : "none");
    if (it == l.s.saved.end()) return;
    const Saved& sv = it->second;
    const int w = std::min(sv.pixels.width(), l.s.screen.width() - sv.x);
    const int hgt = std::min(sv.pixels.height(), l.s.screen.height() - sv.y);
    for (int y = 0; y < hgt; ++y)
        std::memcpy(reinterpret_cast<uint32_t*>(l.s.screen.scanLine(sv.y + y)) + sv.x, sv.pixels.constScanLine(y),
                    size_t(std::max(w, 0)) * 4);
    l.s.saved.erase(it);
}

} // extern "C"

namespace {

// Header of a caller's save buffer; the pixels (0xRRGGBB, row by row) follow.
struct SaveHeader {
    uint32_t magic;
    int32_t size; // bytes of the whole buffer as saved
    // The clipped corner and size of the saved rectangle, in pixels.
    int32_t x, y, w, h;
};
const uint32_t kSaveMagic = 0x4B535652u; // "KSVR"

// Orders the corners and cuts them to the image (not to the view). When nothing remains, the width
// or height is 0. The caller holds the lock.
bool clipped_rect(int x1, int y1, int x2, int y2, int* x, int* y, int* w, int* h)
{
    State& s = state();
    const int ax = std::max(0, std::min(x1, x2)), bx = std::min(s.screen.width() - 1, std::max(x1, x2));
    const int ay = std::max(0, std::min(y1, y2)), by = std::min(s.screen.height() - 1, std::max(y1, y2));
    *x = ax;
    *y = ay;
    *w = ax <= bx ? bx - ax + 1 : 0;
    *h = ay <= by ? by - ay + 1 : 0;
    return true;
}

} // namespace

extern "C" {

// Returns the bytes pxSvRc needs: the header plus 4 per pixel. For example, (0,0)-(9,4) needs 24 +
// 10*5*4 = 224 bytes.
int pxQSvR(int x1, int y1, int x2, int y2)
{
    Locked l;
    int x, y, w, h;
    clipped_rect(x1, y1, x2, y2, &x, &y, &w, &h);
    return int(sizeof(SaveHeader)) + w * h * 4;
}

int pxSvRc(int x1, int y1, int x2, int y2, void* buffer, int size)
{
    Kov_Script_Log("pxSvRc %d %d %d %d", x1, y1, x2, y2);
    Locked l;
    int x, y, w, h;
    clipped_rect(x1, y1, x2, y2, &x, &y, &w, &h);
    const int need = int(sizeof(SaveHeader)) + w * h * 4;
    // A null or too small buffer returns 0 with nothing written.
    if (!buffer || size < need) return 0;
    SaveHeader hd{kSaveMagic, need, x, y, w, h};
    std::memcpy(buffer, &hd, sizeof hd);
    unsigned char* out = static_cast<unsigned char*>(buffer) + sizeof hd;
    for (int r = 0; r < h; ++r)
        std::memcpy(out + size_t(r) * size_t(w) * 4,
                    reinterpret_cast<const uint32_t*>(l.s.screen.constScanLine(y + r)) + x, size_t(w) * 4);
    return 1;
}

int pxStRc(const void* buffer, int size)
{
    Kov_Script_Log("pxStRc");
    if (!buffer || size < int(sizeof(SaveHeader))) return 0;
    SaveHeader hd;
    std::memcpy(&hd, buffer, sizeof hd);
    // The header is checked before the screen is touched, and every mismatch returns 0.
    if (hd.magic != kSaveMagic || hd.w < 0 || hd.h < 0 || hd.w > 8192 || hd.h > 8192 || hd.x < 0 || hd.y < 0) return 0;
    const int64_t need = int64_t(sizeof(SaveHeader)) + int64_t(hd.w) * hd.h * 4;
    // The stored size must equal the header plus pixels exactly and must fit within the buffer.
    if (need != hd.size || need > size) return 0;
    Locked l;
    const unsigned char* in = static_cast<const unsigned char*>(buffer) + sizeof hd;
    // Rows go back at the stored corner, cut at the screen's right and bottom edges. The source
    // still steps by the full saved width.
    const int w = std::min(hd.w, l.s.screen.width() - hd.x), h = std::min(hd.h, l.s.screen.height() - hd.y);
    for (int r = 0; r < h; ++r)
        std::memcpy(reinterpret_cast<uint32_t*>(l.s.screen.scanLine(hd.y + r)) + hd.x,
                    in + size_t(r) * size_t(hd.w) * 4, size_t(std::max(w, 0)) * 4);
    return 1;
}

void setMouseCursor(int shape)
{
    Kov_Script_Log("setMouseCursor %d", shape);
    {
        Locked l;
        // The state is set under the lock; the hook runs after the lock is released.
        l.s.cursor = shape;
    }
    const KovScreenHooks h = hooks_now();
    if (h.cursor) h.cursor(shape);
}

int currentMouseCursor(void)
{
    Locked l;
    return l.s.cursor;
}

int ShowKOVProcessWindow(int pid, int how)
{
    Kov_Script_Log("ShowKOVProcessWindow %d %d", pid, how);
    // Returns 0 when CheckKOVProcess reports the pid. Otherwise it returns 1 whether or not
    // raising worked.
    if (CheckKOVProcess(pid)) return 0;
    const KovScreenHooks h = hooks_now();
    char title[512];
    // Raising is tried only in interactive mode with a known title. A missing or failing hook
    // prints a notice once per run, and the atomic flag keeps that true across threads.
    if (Kov_Ui_Mode() != KOV_UI_INTERACTIVE || !KOVWindowTitleOfProcess(pid, title, sizeof title)) return 1;
    if (!h.raise || !h.raise(title)) {
        static std::atomic<bool> said{false};
        if (!said.exchange(true))
            std::fputs("Hinweis: Fenster anderer Programme können auf dieser Oberfläche nicht nach vorn geholt "
                       "werden.\n",
                       stderr);
    }
    return 1;
}

int Kov_Ui_Pixel(int x, int y)
{
    Locked l;
    // Reads the image, not the view: it returns 0xRRGGBB, or -1 outside.
    if (x < 0 || y < 0 || x >= l.s.screen.width() || y >= l.s.screen.height()) return -1;
    return int(reinterpret_cast<const uint32_t*>(l.s.screen.constScanLine(y))[x] & 0xFFFFFFu);
}

// Encodes the PNG in memory under the lock, then writes the file outside it through
// Kov_Replace_File. It returns 1 only when both steps succeed.
int Kov_Ui_Save_Png(const char* path)
{
    if (!path || !*path) return 0;
    QByteArray bytes;
    {
        Locked l;
        QBuffer buf(&bytes);
        if (!buf.open(QIODevice::WriteOnly) || !l.s.screen.save(&buf, "PNG")) return 0;
    }
    const int rc = Kov_Replace_File(path, [&bytes](FILE* f) {
        return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) == size_t(bytes.size());
    });
    return rc == KOV_REPLACE_OK ? 1 : 0;
}

// The screen is rebuilt and its lock released before the event and sheet resets. Sheets are then
// dropped without restoring pixels onto the new image.
void Kov_Ui_Reset(void)
{
    {
        State& s = state();
        std::lock_guard<kovscreen::ScreenMutex> g(s.lock);
        reset_locked(s);
    }
    Kov_Ui_Events_Reset();
    Kov_Ui_Sheets_Reset();
}

void Kov_Screen_Set_Hooks(const KovScreenHooks* hooks)
{
    State& s = state();
    std::lock_guard<kovscreen::ScreenMutex> g(s.lock);
    // A null pointer clears all four hooks.
    s.hooks = hooks ? *hooks : KovScreenHooks{nullptr, nullptr, nullptr, nullptr};
}

void Kov_Screen_Show(int visible)
{
    Kov_Script_Log("Kov_Screen_Show %d", visible);
    // The hook runs without the screen lock.
    const KovScreenHooks h = hooks_now();
    if (h.show) h.show(visible);
}

} // extern "C"

QImage Kov_Screen_Image()
{
    Locked l;
    // A deep copy taken under the lock, so the caller holds a snapshot.
    return l.s.screen.copy();
}

qint64 Kov_Screen_Image_Key()
{
    // Every write to the image's pixels detaches it, which renews its key.
    Locked l;
    // Callers can compare keys to tell whether a fresh Kov_Screen_Image is needed.
    return l.s.screen.cacheKey();
}
