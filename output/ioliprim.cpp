// Graphics primitives: the records of the "#SHOWGRAFIC" block and, while a plot
// file is open, the matching plot entities.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "base/kovmem.h"
#include "base/kovnum.h"
#include "output/geo2d.h"
#include "output/ioliplot.h"
#include "output/iolipriv.h"
#include "platform/kovmath.h"
#include "platform/kovnumtext.h"
#include "platform/kovpalette.h"
#include "platform/olirecords.h"

namespace {

// Only the degree conversions of turned texts and the arc's radian steps use kPi and kDeg.
const double kPi = KOV_PI;
const double kDeg = KOV_RAD_TO_DEG;

// Every function here reaches the one current graphic through G(), and S() reads its stream anew
// on each call. A Oli_Graphic_Redirect or a new block therefore changes where all later records
// go, with no stream held anywhere in this file.
OliGraphicState& G() { return *Oli_Graphic_State_Mut(); }
FILE* S() { return G().stream; }

int clamp255(int v) { return std::max(0, std::min(255, v)); }

// Maps a 0..1 component to 0..255, for example 0.5 gives round(127.5) = 128. Positive infinity
// gives 255, while NaN and negative infinity give 0. The clamp to -1..256 before rounding keeps
// the cast to int in range for huge inputs, and clamp255 then cuts -1 and 256.
int to_byte(double v)
{
    if (!std::isfinite(v)) return v > 0 ? 255 : 0;
    return clamp255(static_cast<int>(std::round(std::max(-1.0, std::min(256.0, v * 255.0)))));
}

// HSL helper: t is the hue shifted by +1/3, 0 or -1/3, wrapped once into 0..1. The result ramps
// linearly between p and q, for example t = 0.1 gives p + (q - p) * 0.6.
double hue_to_rgb(double p, double q, double t)
{
    if (t < 0.0) t += 1.0;
    if (t > 1.0) t -= 1.0;
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

// c is a copy, so the stored base colour stays unshifted and each lightness change applies to the
// base, not to an already shifted colour.
OliRgb shifted(OliRgb c, double percent)
{
    Oli_Colour_Shift_Lightness(&c.r, &c.g, &c.b, percent);
    return c;
}

// A text fit for one record: at most 254 bytes, without the closing delimiter
// 0xAF and without line breaks, which would end the string or the record early.
struct SafeText {
    // 254 text bytes plus the terminator; longer texts are cut, never rejected.
    char buf[255];
    explicit SafeText(const char* text)
    {
        size_t n = 0;
        if (text) {
            for (; text[n] && n < sizeof buf - 1; ++n) {
                unsigned char ch = static_cast<unsigned char>(text[n]);
                // Each forbidden byte becomes a space, so the text keeps its length and the record
                // keeps one line and one string.
                buf[n] = (ch == 0xAF || ch == '\n' || ch == '\r') ? ' ' : text[n];
            }
        }
        buf[n] = 0;
    }
};

// Record alignment code: h 1 adds 4, h 4 adds 2, any other h adds 1; v 0 adds 0x08, v 4 adds 0x10,
// any other v adds 0x20. Example v 4, h 4: 0xC0 + 2 + 0x10 = 210, the code Text_Middle passes
// directly.
int align_code(int v, int h)
{
    int hp = h == 1 ? 4 : (h == 4 ? 2 : 1);
    int vp = v == 0 ? 0x08 : (v == 4 ? 0x10 : 0x20);
    return 0xC0 + hp + vp;
}

// Plot justification laid out like a numeric keypad: v 2, 4 and 0 pick the rows 7, 4 and 1, and h
// 3, 4 and 1 add 0, 1 and 2. Example v 0, h 1 gives 3. Any other v or h gives 5.
int keypad(int v, int h)
{
    int row;
    if (v == 2)
        row = 7;
    else if (v == 4)
        row = 4;
    else if (v == 0)
        row = 1;
    else
        return 5;
    if (h == 3) return row;
    if (h == 4) return row + 1;
    if (h == 1) return row + 2;
    return 5;
}

// Turned texts: opcode 14 and the record at the turned point.
void text_turned(double x, double y, const char* text, int opcode, int code, int just)
{
    OliGraphicState& g = G();
    SafeText t(text);
    double tx = x, ty = y;
    // The block record gets the turned point times the scales, while the plot entity gets the
    // turned, unscaled point.
    Oli_Turn(&tx, &ty);
    double bx = oli_fin(tx * g.scale_x), by = oli_fin(ty * g.scale_y);
    // The angle record comes first and holds text angle minus rotation in degrees, whereas the
    // plot angle below is their sum.
    File_Printf(S(), " %d %lf 0\n", OLI_G_TEXT_ANGLE, oli_fin((g.text_angle - g.rotation) * kDeg));
    // Opcode 3 writes the short record; any other opcode writes the aligned record with the point
    // twice and the alignment code.
    if (opcode == 3)
        File_Printf(S(), " %d %lf %lf \xAE%s\xAF\n", OLI_G_TEXT_TURNED, bx, by, t.buf);
    else
        File_Printf(S(), " %d %lf %lf %lf %lf %d \xAE%s\xAF\n", OLI_G_TEXT_ALIGNED_TURNED, bx, by, bx, by, code, t.buf);
    Plot_Entity_Text(t.buf, just, tx, Oli_Plot_Y(ty), (g.rotation + g.text_angle) * kDeg, 0);
}

// Fixed texts: records 2 and 9 at the unturned point.
void text_fixed(double x, double y, const char* text, int opcode, int code, int just, int angle_kind)
{
    OliGraphicState& g = G();
    SafeText t(text);
    // Fixed texts skip Oli_Turn and the angle record: block and plot both get the unturned point,
    // and the plot also gets angle_kind.
    double bx = oli_fin(x * g.scale_x), by = oli_fin(y * g.scale_y);
    if (opcode == 2)
        File_Printf(S(), " %d %lf %lf \xAE%s\xAF\n", OLI_G_TEXT, bx, by, t.buf);
    else
        File_Printf(S(), " %d %lf %lf %lf %lf %d \xAE%s\xAF\n", OLI_G_TEXT_ALIGNED, bx, by, bx, by, code, t.buf);
    Plot_Entity_Text(t.buf, just, x, Oli_Plot_Y(y), (g.rotation + g.text_angle) * kDeg, angle_kind);
}

// Orders two turned corners by the block's axis directions.
void order_corners(double* x1, double* y1, double* x2, double* y2)
{
    const OliGraphicState& g = G();
    // x_code 1 puts the smaller x first, 3 the larger; y_code 0 puts the smaller y first, 2 the
    // larger. Other codes leave the corners as given.
    if ((g.x_code == 1 && *x1 > *x2) || (g.x_code == 3 && *x1 < *x2)) std::swap(*x1, *x2);
    if ((g.y_code == 0 && *y1 > *y2) || (g.y_code == 2 && *y1 < *y2)) std::swap(*y1, *y2);
}

// Widened, turned, ordered outer rectangle and its opcode-24 record.
void rect_record(double* x1, double* y1, double* x2, double* y2)
{
    OliGraphicState& g = G();
    // Extents grow with the world corners before turning, so they stay in world units.
    Oli_Widen(*x1, *y1);
    Oli_Widen(*x2, *y2);
    Oli_Turn(x1, y1);
    Oli_Turn(x2, y2);
    order_corners(x1, y1, x2, y2);
    // Corners go out as (x1, y2), (x2, y1). The turned, ordered corners also return through the
    // pointers, and the callers' plot rings rely on that.
    File_Printf(S(), " %d  %lf %lf %lf %lf\n", OLI_G_BOX, oli_fin(*x1 * g.scale_x), oli_fin(*y2 * g.scale_y),
                oli_fin(*x2 * g.scale_x), oli_fin(*y1 * g.scale_y));
}

void rect_ring(double x1, double y1, double x2, double y2, int kind)
{
    double py1 = Oli_Plot_Y(y1), py2 = Oli_Plot_Y(y2);
    // Ring order (x1,y1), (x1,y2), (x2,y2), (x2,y1), with only y mirrored for the plot; kind is
    // passed through unchanged.
    double rx[4] = {x1, x1, x2, x2};
    double ry[4] = {py1, py2, py2, py1};
    Plot_Entity_Ring(4, rx, ry, kind);
}

void circle(double cx, double cy, double diameter, bool round)
{
    OliGraphicState& g = G();
    double r = diameter / 2.0;
    // Extents grow by the full diameter around the centre.
    Oli_Widen(cx - diameter, cy - diameter);
    Oli_Widen(cx + diameter, cy + diameter);
    double tx = cx, ty = cy;
    Oli_Turn(&tx, &ty);
    // 32 vertices at k * pi/16, so k 0..31 covers the full turn once without repeating the start
    // point.
    File_Printf(S(), " %d %d", OLI_G_POLYGON, 32);
    for (int k = 0; k < 32; ++k) {
        double a = k * kPi / 16.0;
        double px = (tx + r * std::cos(a)) * g.scale_x;
        // When round is set, the y offset uses scale_x, so the polygon stays a circle on the block
        // when the scales differ. Example scale_x 0.01, scale_y 0.02, r 1: the y offset is 0.01
        // instead of 0.02.
        double py = round ? ty * g.scale_y + r * g.scale_x * std::sin(a) : (ty + r * std::sin(a)) * g.scale_y;
        File_Printf(S(), " %lf %lf", oli_fin(px), oli_fin(py));
    }
    File_Printf(S(), "\n");
    // With filling -1 the plot gets no circle at all. Otherwise the area head and circle sit
    // between group 1 and group 0.
    if (Plot_Is_Open() && Plot_Get_State()->filling >= 0) {
        Plot_Entity_Group(1);
        Plot_Entity_Area_Head(0, 2);
        Plot_Entity_Circle(tx, Oli_Plot_Y(ty), r);
        Plot_Entity_Group(0);
    }
}

} // namespace

// ---- colours ----------------------------------------------------------------------------------

void Oli_Colour_Shift_Lightness(int* r, int* g, int* b, double percent)
{
    // Null outputs leave everything untouched, and a non-finite percent counts as no change.
    if (!r || !g || !b) return;
    if (!std::isfinite(percent)) percent = 0.0;
    double R = clamp255(*r) / 255.0, Gc = clamp255(*g) / 255.0, B = clamp255(*b) / 255.0;
    double mx = std::max(R, std::max(Gc, B)), mn = std::min(R, std::min(Gc, B));
    // RGB to HSL: a grey (max equal to min) keeps hue and saturation 0.
    double h = 0.0, s = 0.0, l = (mx + mn) / 2.0;
    if (mx != mn) {
        double d = mx - mn;
        s = l > 0.5 ? d / (2.0 - mx - mn) : d / (mx + mn);
        if (mx == R)
            h = (Gc - B) / d + (Gc < B ? 6.0 : 0.0);
        else if (mx == Gc)
            h = (B - R) / d + 2.0;
        else
            h = (R - Gc) / d + 4.0;
        h /= 6.0;
    }
    // Lightness is scaled, not offset. Example (255,0,0): l = 0.5, and 20 gives l = 0.6, q = 1.0,
    // p = 0.2, so the result is (255,51,51). A percent of -100 or below gives black.
    l *= 1.0 + percent * 0.01;
    if (l <= 0.0) {
        *r = *g = *b = 0;
        return;
    }
    double rr, gg, bb;
    if (s == 0.0) {
        rr = gg = bb = l;
    } else {
        // l may exceed 1 here after lightening; to_byte clamps the components to 255.
        double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
        double p = 2.0 * l - q;
        rr = hue_to_rgb(p, q, h + 1.0 / 3.0);
        gg = hue_to_rgb(p, q, h);
        bb = hue_to_rgb(p, q, h - 1.0 / 3.0);
    }
    *r = to_byte(rr);
    *g = to_byte(gg);
    *b = to_byte(bb);
}

// Red takes the low byte. Example (1,2,3) packs to 1 + 512 + 196608 = 197121; out-of-range
// components are clamped first.
int Oli_Colour_Pack(int r, int g, int b) { return clamp255(r) + 256 * clamp255(g) + 65536 * clamp255(b); }

void Oli_Colour_Unpack(int packed, int* r, int* g, int* b)
{
    // Bits above the third byte are dropped, so any int unpacks into 0..255 components.
    if (r) *r = packed & 0xFF;
    if (g) *g = (packed >> 8) & 0xFF;
    if (b) *b = (packed >> 16) & 0xFF;
}

namespace {

OliRgb shifted_rgb(int packed, double percent)
{
    OliRgb c;
    Oli_Colour_Unpack(packed, &c.r, &c.g, &c.b);
    Oli_Colour_Shift_Lightness(&c.r, &c.g, &c.b, percent);
    return c;
}

} // namespace

OliRgb Oli_Colour_Lighter_Rgb(int packed, double percent) { return shifted_rgb(packed, percent); }

// Darker by 20 is lighter by -20, that is lightness times 0.8.
OliRgb Oli_Colour_Darker_Rgb(int packed, double percent) { return shifted_rgb(packed, -percent); }

int Oli_Colour_Lighter_Index(int packed, double percent)
{
    const OliRgb c = shifted_rgb(packed, percent);
    // The shifted colour is mapped to the host's nearest index, not to the list palette that
    // Oli_Graphic_Set_Colour_Index writes.
    return Nearest_RGB_Color(c.r, c.g, c.b);
}

int Oli_Colour_Darker_Index(int packed, double percent)
{
    const OliRgb c = shifted_rgb(packed, -percent);
    return Nearest_RGB_Color(c.r, c.g, c.b);
}

void Oli_Graphic_Set_Colour_Index(int index)
{
    // With colour output off every colour record carries 0, whatever index is asked for.
    if (G().colour_output)
        File_Printf(S(), " %d  %d\n", OLI_G_COLOUR, index);
    else
        File_Printf(S(), " %d  0\n", OLI_G_COLOUR);
}

void Oli_Graphic_Set_Colour_Zero(void) { Oli_Graphic_Set_Colour_Index(0); }

void Oli_Graphic_Set_Line_Rgb(OliRgb colour)
{
    OliGraphicState& g = G();
    // The base colour is stored even outside extended mode, so a later lightness call shifts it;
    // the record written is always base plus current lightness.
    g.line_colour = colour;
    if (!g.extended) return;
    OliRgb c = shifted(colour, g.line_lightness);
    File_Printf(S(), "%d %d %d %d\n", OLI_G_LINE_RGB, c.r, c.g, c.b);
}

void Oli_Graphic_Set_Line_Colour_Packed(int packed)
{
    OliRgb c;
    Oli_Colour_Unpack(packed, &c.r, &c.g, &c.b);
    Oli_Graphic_Set_Line_Rgb(c);
}

void Oli_Graphic_Set_Line_Lightness(double percent)
{
    OliGraphicState& g = G();
    // Only the percent is kept; the record is rebuilt from the stored base colour each time.
    g.line_lightness = percent;
    if (!g.extended) return;
    OliRgb c = shifted(g.line_colour, percent);
    File_Printf(S(), "%d %d %d %d\n", OLI_G_LINE_RGB, c.r, c.g, c.b);
}

void Oli_Graphic_Set_Fill_Rgb(OliRgb colour)
{
    OliGraphicState& g = G();
    g.fill_colour = colour;
    if (!g.extended) return;
    OliRgb c = shifted(colour, g.fill_lightness);
    File_Printf(S(), "%d %d %d %d\n", OLI_G_FILL_RGB, c.r, c.g, c.b);
}

void Oli_Graphic_Set_Fill_Colour_Packed(int packed)
{
    OliRgb c;
    Oli_Colour_Unpack(packed, &c.r, &c.g, &c.b);
    Oli_Graphic_Set_Fill_Rgb(c);
}

void Oli_Graphic_Set_Fill_Lightness(double percent)
{
    OliGraphicState& g = G();
    g.fill_lightness = percent;
    if (!g.extended) return;
    OliRgb c = shifted(g.fill_colour, percent);
    File_Printf(S(), "%d %d %d %d\n", OLI_G_FILL_RGB, c.r, c.g, c.b);
}

// ---- pattern, dash, push and pop ----------------------------------------------------------------

void Oli_Graphic_Set_Pattern(int pattern, int colour)
{
    OliGraphicState& g = G();
    // Outside extended mode nothing is written and the pattern number is not stored.
    if (!g.extended) return;
    g.pattern = pattern;
    // With colour output off the pattern number is stored, yet only a colour-0 record is written.
    if (!g.colour_output) {
        File_Printf(S(), "%d 0\n", OLI_G_COLOUR);
        return;
    }
    File_Printf(S(), "%d\n", OLI_G_PATTERN_AREA);
    File_Printf(S(), "%d %d\n", OLI_G_PATTERN, pattern);
    File_Printf(S(), "%d\n", OLI_G_PATTERN_BEGIN);
    File_Printf(S(), " %d  %d\n", OLI_G_COLOUR, colour);
    File_Printf(S(), "%d\n", OLI_G_PATTERN_END);
}

void Oli_Graphic_Pattern_Start(void)
{
    if (G().extended) File_Printf(S(), "%d\n", OLI_G_PATTERN_AREA);
}

void Oli_Graphic_Pattern_Colour_Start(void)
{
    if (G().extended) File_Printf(S(), "%d\n", OLI_G_PATTERN_BEGIN);
}

void Oli_Graphic_Pattern_Colour_End(void)
{
    if (G().extended) File_Printf(S(), "%d\n", OLI_G_PATTERN_END);
}

void Oli_Graphic_Set_Dash(int kind)
{
    switch (kind) {
        // Kinds 1..4 write fixed value lists with their counts; any other kind writes a count of
        // 0.
        case 1: File_Printf(S(), " %d %d %s %d\n", OLI_G_DASHES, 2, "0.1 0.1", 0); break;
        case 2: File_Printf(S(), " %d %d %s %d\n", OLI_G_DASHES, 2, "0.03 0.05", 0); break;
        case 3: File_Printf(S(), " %d %d %s %d\n", OLI_G_DASHES, 4, "0.28 0.05 0.04 0.05", 0); break;
        case 4: File_Printf(S(), " %d %d %s %d\n", OLI_G_DASHES, 2, "0.01 0.28", 0); break;
        default: File_Printf(S(), " %d %d %s %d\n", OLI_G_DASHES, 0, " ", 0); break;
    }
}

void Oli_Graphic_Push_State(void)
{
    OliGraphicState& g = G();
    File_Printf(S(), " %d\n", OLI_G_PUSH);
    if (g.extended) File_Printf(S(), " %d\n", OLI_G_PUSH_EXTENDED);
    // One save level: a second push overwrites the saved rotation and text angle, and each pop
    // restores the last values saved.
    g.saved_rotation = g.rotation;
    g.saved_text_angle = g.text_angle;
    // Plot attributes are saved only while a plot file is open, and pop restores them under the
    // same condition.
    if (Plot_Is_Open()) Plot_Save_Attributes();
}

void Oli_Graphic_Pop_State(void)
{
    OliGraphicState& g = G();
    File_Printf(S(), " %d\n", OLI_G_POP);
    if (g.extended) File_Printf(S(), " %d\n", OLI_G_POP_EXTENDED);
    g.rotation = g.saved_rotation;
    g.text_angle = g.saved_text_angle;
    if (Plot_Is_Open()) Plot_Restore_Attributes();
}

// ---- lines and areas ------------------------------------------------------------------------------

void Oli_Graphic_Line(double x1, double y1, double x2, double y2)
{
    OliGraphicState& g = G();
    // Extents take the world points; block and plot then get the turned points, only the block
    // scaled and only the plot mirrored.
    Oli_Widen(x1, y1);
    Oli_Widen(x2, y2);
    Oli_Turn(&x1, &y1);
    Oli_Turn(&x2, &y2);
    File_Printf(S(), " %d  %lf %lf %lf %lf\n", OLI_G_LINE, oli_fin(x1 * g.scale_x), oli_fin(y1 * g.scale_y),
                oli_fin(x2 * g.scale_x), oli_fin(y2 * g.scale_y));
    Plot_Entity_Line(x1, Oli_Plot_Y(y1), x2, Oli_Plot_Y(y2));
}

void Oli_Graphic_Polyline(int n, const double x[], const double y[])
{
    if (!x || !y) return;
    if (n > 1) {
        // A closed outline of n points draws n - 1 segments plus the closing segment from the
        // first to the last point. Example n 4: 0-1, 1-2, 2-3, 0-3.
        for (int i = 0; i + 1 < n; ++i) Oli_Graphic_Line(x[i], y[i], x[i + 1], y[i + 1]);
        Oli_Graphic_Line(x[0], y[0], x[n - 1], y[n - 1]);
    } else if (n < -1) {
        // Negating through long long keeps n = INT_MIN from overflowing. n from -1 to 1 draws
        // nothing.
        long long m = -static_cast<long long>(n);
        for (long long i = 0; i + 1 < m; ++i) Oli_Graphic_Line(x[i], y[i], x[i + 1], y[i + 1]);
    }
}

void Oli_Graphic_Rect_Frame(double x1, double y1, double x2, double y2)
{
    Oli_Graphic_Line(x1, y1, x1, y2);
    Oli_Graphic_Line(x1, y2, x2, y2);
    Oli_Graphic_Line(x2, y2, x2, y1);
    Oli_Graphic_Line(x2, y1, x1, y1);
}

void Oli_Graphic_Rect_Frame_Centred(double cx, double cy, double width, double height)
{
    double x1 = cx - width / 2.0, y1 = cy - height / 2.0;
    Oli_Graphic_Rect_Frame(x1, y1, x1 + width, y1 + height);
}

int Oli_Graphic_Polygon(int n, const double x[], const double y[])
{
    // With n below 1 or a missing array, nothing is written and n is returned unchanged.
    if (n < 1 || !x || !y) return n;
    OliGraphicState& g = G();
    // Work on copies: the caller's arrays stay exactly as they were.
    std::vector<double> tx(x, x + n), ty(y, y + n);
    // Extents grow by the bounding box of the world points, not point by point.
    Oli_Widen(*std::min_element(tx.begin(), tx.end()), *std::min_element(ty.begin(), ty.end()));
    Oli_Widen(*std::max_element(tx.begin(), tx.end()), *std::max_element(ty.begin(), ty.end()));
    // The copies are turned by the block rotation about the world origin, without scaling, for
    // both outputs.
    Geo_To_Local(tx.data(), ty.data(), n, 0.0, 0.0, g.rotation, 1.0);
    File_Printf(S(), " %d %d", OLI_G_POLYGON, n);
    for (int i = 0; i < n; ++i) File_Printf(S(), " %lf %lf", oli_fin(tx[i] * g.scale_x), oli_fin(ty[i] * g.scale_y));
    File_Printf(S(), " \n");
    // The ring follows only when the plot takes the area; its y values are mirrored in place on
    // the copies.
    if (Plot_Entity_Area_Head(0, n)) {
        for (int i = 0; i < n; ++i) ty[i] = Oli_Plot_Y(ty[i]);
        Plot_Entity_Ring(n, tx.data(), ty.data(), 0);
    }
    return n;
}

int Oli_Graphic_Fill_Polygon(int n, const double x[], const double y[])
{
    // With colour output off nothing is drawn, yet n is still returned.
    if (G().colour_output) Oli_Graphic_Polygon(n, x, y);
    return n;
}

int Oli_Graphic_Triangle(const double x[3], const double y[3])
{
    Oli_Graphic_Polygon(3, x, y);
    return 3;
}

void Oli_Graphic_Fill_Rect(double x1, double y1, double x2, double y2)
{
    rect_record(&x1, &y1, &x2, &y2);
    // The corners here are already turned and ordered by rect_record.
    if (Plot_Entity_Area_Head(0, 4)) rect_ring(x1, y1, x2, y2, 2);
}

void Oli_Graphic_Fill_Rect_Centred(double cx, double cy, double width, double height)
{
    Oli_Graphic_Fill_Rect(cx - width / 2.0, cy - height / 2.0, cx + width / 2.0, cy + height / 2.0);
}

void Oli_Graphic_Fill_Rect_Frame(double ox1, double oy1, double ox2, double oy2, double ix1, double iy1, double ix2,
                                 double iy2)
{
    OliGraphicState& g = G();
    // The outer box is written first, then a colour-0 record, then the inner box when there is a
    // hole.
    rect_record(&ox1, &oy1, &ox2, &oy2);
    Oli_Graphic_Set_Colour_Zero();
    Oli_Turn(&ix1, &iy1);
    Oli_Turn(&ix2, &iy2);
    // Inner corners are turned but not widened, and are sorted ascending whatever the axis codes.
    if (ix1 > ix2) std::swap(ix1, ix2);
    if (iy1 > iy2) std::swap(iy1, iy2);
    double lo_x = std::min(ox1, ox2), hi_x = std::max(ox1, ox2);
    double lo_y = std::min(oy1, oy2), hi_y = std::max(oy1, oy2);
    // A hole needs every inner edge strictly inside the outer box. Example: outer 0..10, inner
    // 2..8 is a hole, while inner 0..8 touches the edge and is dropped.
    bool hole =
        lo_x < ix1 && ix1 < hi_x && lo_x < ix2 && ix2 < hi_x && lo_y < iy1 && iy1 < hi_y && lo_y < iy2 && iy2 < hi_y;
    if (hole)
        File_Printf(S(), " %d  %lf %lf %lf %lf\n", OLI_G_BOX, oli_fin(ix1 * g.scale_x), oli_fin(iy2 * g.scale_y),
                    oli_fin(ix2 * g.scale_x), oli_fin(iy1 * g.scale_y));
    // With a hole, the plot area holds the outer ring of kind 2, a count of 4, and the inner ring
    // of kind 1.
    if (Plot_Entity_Area_Head(hole ? 1 : 0, 4)) {
        rect_ring(ox1, oy1, ox2, oy2, 2);
        if (hole) {
            Plot_Entity_Count(4);
            rect_ring(ix1, iy1, ix2, iy2, 1);
        }
    }
}

void Oli_Graphic_Thick_Line(double x1, double y1, double x2, double y2, double width, int outline)
{
    double a = Geo_Line_Angle_2Pi(x1, y1, x2, y2);
    double px[2] = {x1, x2}, py[2] = {y1, y2};
    // The endpoints go into a frame at (x1, y1) along the line's angle, so the half width can be
    // added across the line before mapping the corners back.
    Geo_To_Local(px, py, 2, x1, y1, a, 1.0);
    double h = width / 2.0;
    double cx[4] = {px[0], px[1], px[1], px[0]};
    double cy[4] = {py[0] - h, py[1] - h, py[1] + h, py[0] + h};
    Geo_To_World(cx, cy, 4, x1, y1, a, 1.0);
    // The filled polygon needs colour output; the closed outline is drawn independently when
    // outline is set.
    if (G().colour_output) Oli_Graphic_Polygon(4, cx, cy);
    if (outline) Oli_Graphic_Polyline(4, cx, cy);
}

void Oli_Graphic_Fill_Circle(double cx, double cy, double diameter) { circle(cx, cy, diameter, false); }

void Oli_Graphic_Fill_Circle_Round(double cx, double cy, double diameter) { circle(cx, cy, diameter, true); }

void Oli_Graphic_Arc(double cx, double cy, double diameter, double start, double sweep)
{
    // A non-finite start or sweep draws nothing and opens no plot group.
    if (!std::isfinite(start) || !std::isfinite(sweep)) return;
    const double two_pi = 2.0 * kPi;
    double r = diameter / 2.0;
    double s = start * kPi / 180.0;
    double e = s + sweep * kPi / 180.0;
    // Sweeps over 180 degrees use coarser steps of pi/16 instead of pi/32.
    double step = sweep <= 180.0 ? kPi / 32.0 : kPi / 16.0;
    Plot_Entity_Group(1);
    if (s < 0.0) {
        // Raise into [0, 2 pi) by whole turns; the end follows below.
        double turns = std::ceil(-s / two_pi);
        s += turns * two_pi;
        if (s >= two_pi) s -= two_pi;
    }
    // The end is raised by whole turns until it is not below the start.
    if (e < s) e += std::ceil((s - e) / two_pi) * two_pi;
    double px = cx + r * std::cos(s), py = cy + r * std::sin(s);
    // Vertices are the multiples of step lying strictly after s and up to e, scanned from 0.
    // Example start 0, sweep 90: k 1..16 draw; at k 16 a equals e and the loop stops.
    for (int k = 0;; ++k) {
        double a = k * step;
        if (a >= 4.0 * kPi) break;
        if (s < a && a <= e) {
            double nx = cx + r * std::cos(a), ny = cy + r * std::sin(a);
            Oli_Graphic_Line(px, py, nx, ny);
            px = nx;
            py = ny;
        }
        // Rounding to five decimals lets a step that lands on e within floating noise end the
        // loop.
        if (Round_To_Decimals(a - e, 5) >= 0.0) break;
    }
    // The last segment always ends exactly at e, however the steps fell; it may have zero length.
    Oli_Graphic_Line(px, py, cx + r * std::cos(e), cy + r * std::sin(e));
    Plot_Entity_Group(0);
}

// ---- texts ------------------------------------------------------------------------------------------

void Oli_Graphic_Text_At(double x, double y, const char* text) { text_turned(x, y, text, 3, 0, 7); }

// 210 is middle and centre by align_code's scheme, and keypad 5 is the matching centre.
void Oli_Graphic_Text_Centred(double x, double y, const char* text) { text_turned(x, y, text, 10, 210, 5); }

void Oli_Graphic_Text_Aligned(double x, double y, int v, int h, const char* format, ...)
{
    char buf[255] = "";
    if (format) {
        va_list ap;
        va_start(ap, format);
        Kov_Vsnprintf(buf, sizeof buf, format, ap);
        va_end(ap);
    }
    // The formatted text is cut to 254 bytes; a null format yields an empty text.
    text_turned(x, y, buf, 10, align_code(v, h), keypad(v, h));
}

// Record 2 is the unaligned fixed text, with plot justification 7.
void Oli_Graphic_Text_Plain(double x, double y, const char* text) { text_fixed(x, y, text, 2, 0, 7, 1); }

void Oli_Graphic_Text_Right(double x, double y, const char* text) { text_fixed(x, y, text, 9, 212, 6, 1); }

void Oli_Graphic_Text_Middle(double x, double y, const char* text) { text_fixed(x, y, text, 9, 210, 5, 1); }

// 466 is 210 plus 256, and this is the only text with angle kind 2.
void Oli_Graphic_Text_Upright(double x, double y, const char* text) { text_fixed(x, y, text, 9, 466, 5, 2); }

void Oli_Graphic_Text_Top(double x, double y, const char* text) { text_fixed(x, y, text, 9, 226, 8, 1); }

void Oli_Graphic_Text_Bottom(double x, double y, const char* text) { text_fixed(x, y, text, 9, 202, 2, 1); }

void Oli_Graphic_Text_Aligned_Fixed(double x, double y, int v, int h, const char* format, ...)
{
    char buf[255] = "";
    if (format) {
        va_list ap;
        va_start(ap, format);
        Kov_Vsnprintf(buf, sizeof buf, format, ap);
        va_end(ap);
    }
    // Angle kind 0 here, while the named fixed texts pass 1 or 2.
    text_fixed(x, y, buf, 9, align_code(v, h), keypad(v, h), 0);
}

// ---- comparators --------------------------------------------------------------------------------------

namespace {
// NaN compares equal to everything, so a sort leaves such points where the sort puts them.
int cmp(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }
const Point2D* P(const void* v) { return static_cast<const Point2D*>(v); }
} // namespace

// Descending order only negates the ascending result.
int Oli_Compare_Point_X_Desc(const void* a, const void* b) { return -cmp(P(a)->x, P(b)->x); }
int Oli_Compare_Point_X_Asc(const void* a, const void* b) { return cmp(P(a)->x, P(b)->x); }
int Oli_Compare_Point_Y_Desc(const void* a, const void* b) { return -cmp(P(a)->y, P(b)->y); }
int Oli_Compare_Point_Y_Asc(const void* a, const void* b) { return cmp(P(a)->y, P(b)->y); }
