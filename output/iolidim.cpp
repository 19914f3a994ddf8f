// Dimension lines and dimension chains.
#include "output/iolidim.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/kovmem.h"
#include "base/kovnum.h"
#include "base/ptrarr.h"
#include "output/geo2d.h"
#include "output/ioliplot.h"
#include "output/iolipriv.h"
#include "platform/kovmath.h"
#include "platform/kovnumtext.h"

namespace {

const double kPi = KOV_PI;

// Value texts hold at most 19 characters, second texts at most 4.
struct DimTexts {
    char value[20];
    char second[5];
};

double greater_scale() { return Oli_Graphic_Get_State()->max_scale; }

// What a placement code of the formatting operations hands on, given whether
// the text fits and its width.
void placement_for(int code, bool fits, double width, int* placement, double* min_length)
{
    // -2 and 2 put the text inside when it fits, else left (-2) or right (2), with no minimum
    // length, so it is never staggered; -1 and 1 always put it at that end; any other code centres
    // it and passes the width as minimum length, so too short a line staggers the text.
    switch (code) {
        case -2:
            *placement = fits ? 0 : -1;
            *min_length = 0.0;
            break;
        case 2:
            *placement = fits ? 0 : 1;
            *min_length = 0.0;
            break;
        case -1:
            *placement = -1;
            *min_length = width;
            break;
        case 1:
            *placement = 1;
            *min_length = width;
            break;
        default:
            *placement = 0;
            *min_length = width;
            break;
    }
}

// The whole number of a length: the length plus 0.0001, cut towards zero.
double whole_of(double v) { return std::trunc(v + 0.0001); }

// A dimension's number with decimals places where that shows no more than the
// 15 significant digits a double holds for certain; a larger one in exponent
// form with 12, which the value text holds whole: a text is never cut by its
// field, nor shows digits the length does not have.
void value_text(DimTexts& t, double shown, int decimals)
{
    if (Kov_Fixed_Holds(shown, decimals))
        Kov_Snprintf(t.value, sizeof t.value, "%.*f", decimals, shown);
    else
        Kov_Snprintf(t.value, sizeof t.value, "%.12g", shown);
}

double distance(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// The unit picks the text form: "cm" and "mm" their own, null or any other metres. A "cm" factor
// below 1e-5 in size draws nothing and returns 0. The result is the stagger of
// Oli_Graphic_Dimension_Line.
double draw_segment(const char* unit, double x1, double y1, double x2, double y2, double size, double factor,
                    int placement)
{
    if (!unit) return Oli_Graphic_Dimension_M(x1, y1, x2, y2, size);
    if (strcmp(unit, "cm") == 0) {
        if (std::fabs(factor) < 1e-5) return 0.0;
        return Oli_Graphic_Dimension_Cm(x1, y1, x2, y2, size, factor, placement);
    }
    if (strcmp(unit, "mm") == 0) return Oli_Graphic_Dimension_Mm(x1, y1, x2, y2, size, placement);
    return Oli_Graphic_Dimension_M(x1, y1, x2, y2, size);
}

// Frees every point record of the list and empties it.
void free_points(PtrArr* points)
{
    // free matches the malloc of Oli_Chain_Add_Point, so the list may hold only points added that
    // way.
    for (int i = 0; i < points->count; ++i) free(points->items[i]);
    Ptr_Arr_Clear(points);
}

} // namespace

// Returns how far the value text was staggered off the line: 0 beside it, 2.0 or 3.2 when the line
// is shorter than min_length with centred placement. Ends are turned here and the rotation set to
// 0 so the drawing calls below do not turn them again; the pop restores it.
double Oli_Graphic_Dimension_Line(double x1, double y1, double x2, double y2, double size, const char* value_text,
                                  const char* second_text, double min_length, int placement)
{
    OliGraphicState& g = *Oli_Graphic_State_Mut();
    FILE* f = g.stream;
    if (!value_text) value_text = "";
    if (!second_text) second_text = "";
    const double d = size;

    Oli_Graphic_Push_State();
    Oli_Turn(&x1, &y1);
    Oli_Turn(&x2, &y2);
    g.rotation = 0.0;

    // Rounded to two decimals; a NaN length also fails the test below.
    double len = Round_To_Decimals(distance(x1, y1, x2, y2), 2);
    const double sx = g.scale_x, sy = g.scale_y;
    // Without a length, or on an axis without scale (paper lengths would be
    // infinite), there is nothing to draw.
    if (!(len >= 0.01) || !std::isfinite(len) || sx == 0.0 || sy == 0.0) {
        Oli_Graphic_Pop_State();
        return 0.0;
    }

    // Pen 1 and line type 0 go out as records and, with the plot open, to the plot alike.
    File_Printf(f, " 4 %d\n", 1);
    if (Plot_Is_Open()) Plot_Set_Pen(1);
    File_Printf(f, " 38 %d %s %d\n", 0, " ", 0);
    if (Plot_Is_Open()) Plot_Set_Linetype(0);

    double th = Geo_Line_Angle(x1, y1, x2, y2);
    double c = std::cos(th), s = std::sin(th);
    double ux = c / sx, uy = s / sy;  // one paper unit along the line
    double vx = -s / sx, vy = c / sy; // one paper unit to its left
    double wx = -s / sy, wy = c / sy; // text offsets, one scale for both parts
    double uxx = c / sx, uxy = s / sx;

    // The line overshoots each end by size paper units.
    Oli_Graphic_Line(x1 - d * ux, y1 - d * uy, x2 + d * ux, y2 + d * uy);

    int flags = g.dim_flags;
    // Bit 1 of dim_flags drops the extension line at the first end, bit 2 at the second; each
    // extension reaches 4 size to the left of the line and 2 size to its right.
    bool at1 = !(flags & 1), at2 = !(flags & 2);
    if (at1) Oli_Graphic_Line(x1 + 4 * d * vx, y1 + 4 * d * vy, x1 - 2 * d * vx, y1 - 2 * d * vy);
    if (at2) Oli_Graphic_Line(x2 + 4 * d * vx, y2 + 4 * d * vy, x2 - 2 * d * vx, y2 - 2 * d * vy);

    // Bit 8 marks the ends with filled dots 0.075 paper units across; otherwise a slash at 45
    // degrees to the line, its y part flipped in a mirrored drawing.
    if (flags & 8) {
        Oli_Graphic_Set_Colour_Zero();
        double dia = 0.075 / sx;
        if (at1) {
            Oli_Graphic_Fill_Circle(x1, y1, dia);
            Oli_Graphic_Arc(x1, y1, dia, 0.0, 360.0);
        }
        if (at2) {
            Oli_Graphic_Fill_Circle(x2, y2, dia);
            Oli_Graphic_Arc(x2, y2, dia, 0.0, 360.0);
        }
    } else {
        double k = 0.5656854249492381 * 1.5 * d;
        double tx = k * std::cos(th + kPi / 4.0) / sx;
        double ty = k * std::sin(th + kPi / 4.0) / sy;
        if (g.mirrored) ty = -ty;
        if (at1) Oli_Graphic_Line(x1 - tx, y1 - ty, x1 + tx, y1 + ty);
        if (at2) Oli_Graphic_Line(x2 - tx, y2 - ty, x2 + tx, y2 + ty);
    }

    // A half turn is added when mirrored, then the orientation sign applied; the loop only brings
    // angles above 2 pi down.
    double phi = (th + (g.mirrored ? kPi : 0.0)) * g.orientation_sign;
    while (phi > 2.0 * kPi) phi -= 2.0 * kPi;
    g.text_angle = phi;

    if (Plot_Is_Open()) Plot_Set_Font(2);
    double h = 2.1 * d;
    File_Printf(f, " 13 %lf\n", oli_fin(h));
    File_Printf(f, " 8 %d\n", 6);

    double n = static_cast<double>(strlen(value_text));
    double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
    double px, py, result;
    // Too short for centred text: the text moves off the line, alternately 2.8 and 4.0 times 2
    // size, so neighbouring short dimensions of a chain do not overlap; any other placement resets
    // the alternation.
    if (len < min_length && placement == 0) {
        double factor;
        if (g.alternation == 0) {
            factor = 2.8;
            result = 2.0;
            g.alternation = 1;
        } else {
            factor = 4.0;
            result = 3.2;
            g.alternation = 0;
        }
        px = mx + 2 * d * factor * wx;
        py = my + 2 * d * factor * wy;
    } else {
        g.alternation = 0;
        result = 0.0;
        double off = 1.6 * d;
        // At an end the text moves outward along the line by size per character of the value text.
        if (placement == -1) {
            px = x1 + off * wx - n * d * ux;
            py = y1 + off * wy - n * d * uy;
        } else if (placement == 1) {
            px = x2 + off * wx + n * d * ux;
            py = y2 + off * wy + n * d * uy;
        } else {
            px = mx + off * wx;
            py = my + off * wy;
        }
    }
    Oli_Graphic_Text_Centred(px, py, value_text);

    // The second text is 0.75 times as high, raised a quarter height and moved along the line by
    // 0.4 height per value character, so it sits after the value.
    if (second_text[0]) {
        File_Printf(f, " 13 %lf\n", oli_fin(0.75 * h));
        double a = 0.4 * n * h * g.orientation_sign;
        double b = 0.25 * h;
        Oli_Graphic_Text_At(px + a * uxx + b * wx, py + a * uxy + b * wy, second_text);
    }

    Oli_Graphic_Pop_State();
    return result;
}

// ---- formatted lengths -------------------------------------------------------------------------

double Oli_Graphic_Dimension_Mm(double x1, double y1, double x2, double y2, double size, int placement)
{
    // Rounded to one decimal and split into whole and tenth: 123.46 gives "123" with second text
    // "5"; a tenth below 0.05 leaves a blank second text.
    DimTexts t;
    double len = Round_To_Decimals(distance(x1, y1, x2, y2), 1);
    double whole = whole_of(len);
    double frac = len - whole;
    value_text(t, whole, 0);
    if (frac >= 0.05)
        Kov_Snprintf(t.second, sizeof t.second, "%.0lf", frac * 10.0);
    else
        Kov_Snprintf(t.second, sizeof t.second, " ");
    double gs = greater_scale();
    // 2 size per character over the greater scale; the text fits when this width is at most the
    // whole length. A zero scale gives width 0, which always fits.
    double width = gs != 0.0 ? 2.0 * size * static_cast<double>(strlen(t.value)) / gs : 0.0;
    int pl;
    double min_length;
    placement_for(placement, !(width > whole), width, &pl, &min_length);
    return Oli_Graphic_Dimension_Line(x1, y1, x2, y2, size, t.value, t.second, min_length, pl);
}

double Oli_Graphic_Dimension_Mm_Offset(double x1, double y1, double x2, double y2, double offset, double size,
                                       int placement)
{
    // Both ends move by offset square to the line, to its left: a line along +x with offset 1
    // moves 1 up in y.
    double a = std::atan2(y2 - y1, x2 - x1);
    double ox = -std::sin(a) * offset, oy = std::cos(a) * offset;
    return Oli_Graphic_Dimension_Mm(x1 + ox, y1 + oy, x2 + ox, y2 + oy, size, placement);
}

double Oli_Graphic_Dimension_Cm(double x1, double y1, double x2, double y2, double size, double factor, int placement)
{
    // A factor below 1e-5 in size, or NaN, draws nothing.
    if (!(std::fabs(factor) >= 1e-5)) return 0.0;
    DimTexts t;
    double af = std::fabs(factor);
    // The length in units of |factor|, rounded to one decimal.
    double len = Round_To_Decimals(distance(x1, y1, x2, y2) / af, 1);
    double whole = whole_of(len);
    double frac = len - whole;
    double value = whole;
    // A positive factor rounds to halves: factor 1 and length 37.8 give 38, 37.4 gives "37" with
    // second text "5". A negative factor shows the tenth digit as second text and never rounds up.
    if (factor > 0.0 && frac >= 0.74999) value = whole + 1.0;
    // From 100 on the value is shown divided by 100 with two decimals: 250 gives "2.50".
    if (value < 100.0)
        value_text(t, value, 0);
    else
        value_text(t, value * 0.01, 2);
    if (factor > 0.0)
        Kov_Snprintf(t.second, sizeof t.second, "%s", (frac >= 0.25 && frac < 0.74999) ? "5" : "");
    else
        Kov_Snprintf(t.second, sizeof t.second, "%.0lf", frac * 10.0);
    double gs = greater_scale();
    double width = gs != 0.0 ? 2.0 * size * static_cast<double>(strlen(t.value)) / (gs * af) : 0.0;
    int pl;
    double min_length;
    placement_for(placement, !(width > value), width, &pl, &min_length);
    // Except for -2 and 2 the minimum length is the width times |factor|, back in drawing lengths.
    if (placement != -2 && placement != 2) min_length = width * af;
    return Oli_Graphic_Dimension_Line(x1, y1, x2, y2, size, t.value, t.second, min_length, pl);
}

double Oli_Graphic_Dimension_M(double x1, double y1, double x2, double y2, double size)
{
    // Metres rounded to three decimals, shown in centimetres below 1 m and in metres with two
    // decimals from 1 m on, a half centimetre as second text "5".
    double len = Round_To_Decimals(distance(x1, y1, x2, y2), 3);
    if (!(len >= 0.01)) return 0.0;
    DimTexts t;
    double c = len * 100.0;
    double whole = whole_of(c);
    double frac = c - whole;
    double rf = Round_To_Decimals(frac, 2);
    bool half = rf >= 0.25 && rf < 0.74999;
    Kov_Snprintf(t.second, sizeof t.second, "%s", half ? "5" : "");
    // 0.456 m gives "45" with "5"; 0.458 m gives "46", rounded by the format.
    if (len < 1.0) {
        if (half)
            Kov_Snprintf(t.value, sizeof t.value, "%d", static_cast<int>(whole));
        else
            value_text(t, c, 0);
    } else {
        // 2.348 m gives "2.35"; 2.345 m gives "2.34" with "5".
        double w = whole + (rf - 0.75 >= 0.0 ? 1.0 : 0.0);
        value_text(t, w * 0.01, 2);
    }
    double sx = Oli_Graphic_Get_State()->scale_x;
    // 1.68 size per character over the x scale, passed as minimum length with centred placement,
    // so a short line staggers its text.
    double width = sx != 0.0 ? 1.68 * size * static_cast<double>(strlen(t.value)) / sx : 0.0;
    return Oli_Graphic_Dimension_Line(x1, y1, x2, y2, size, t.value, t.second, width, 0);
}

// ---- chains --------------------------------------------------------------------------------------

void Oli_Graphic_Dimension_Chain_Line(int n, const double x[], const double y[], double x1, double y1, double x2,
                                      double y2, double size)
{
    // The caller's arrays are copied, projected onto the line and sorted along y when the line is
    // vertical at five decimals, else along x, the flag taken from whether the second end lies
    // further along; consecutive points are dimensioned in metres.
    if (n < 2 || !x || !y) return;
    std::vector<double> px(x, x + n), py(y, y + n);
    std::vector<int> index(static_cast<size_t>(n));
    Geo_Project_To_Line(n, px.data(), py.data(), x1, y1, x2, y2);
    if (Round_To_Decimals(std::fabs(x2 - x1), 5) == 0.0)
        Sort_Index_By_Doubles(n, py.data(), index.data(), y2 > y1 ? 1 : 0);
    else
        Sort_Index_By_Doubles(n, px.data(), index.data(), x2 > x1 ? 1 : 0);
    for (int k = 0; k + 1 < n; ++k) {
        int a = index[k], b = index[k + 1];
        Oli_Graphic_Dimension_M(px[a], py[a], px[b], py[b], size);
    }
}

int Oli_Chain_Add_Point(PtrArr* points, double x, double y)
{
    // Returns 0 for a null list or a failed allocation or insert; a point that cannot be inserted
    // is freed.
    if (!points) return 0;
    Point2D* p = static_cast<Point2D*>(malloc(sizeof(Point2D)));
    if (!p) return 0;
    p->x = x;
    p->y = y;
    if (!Ptr_Arr_Insert(points, points->count, p)) {
        free(p);
        return 0;
    }
    return 1;
}

double Oli_Graphic_Dimension_Chain(PtrArr* points, const char* unit, int direction, double position, double size,
                                   double factor, int placement)
{
    // Fewer than two points or an invalid direction return 0 with the list left as it is;
    // otherwise the list is emptied and its points freed at the end.
    if (!points || points->count < 2) return 0.0;
    // Directions 0 to 3 sort by x descending, y descending, x ascending and y ascending.
    static int (*const cmp[4])(const void*, const void*) = {Oli_Compare_Point_X_Desc, Oli_Compare_Point_Y_Desc,
                                                            Oli_Compare_Point_X_Asc, Oli_Compare_Point_Y_Asc};
    if (direction < 0 || direction > 3) return 0.0;
    Ptr_Arr_Sort(points, cmp[direction]);

    // Along y the dimensions stand at x = position, along x at y = position; gaps below 1e-5 are
    // skipped, so duplicate points add nothing.
    bool along_y = direction == 1 || direction == 3;
    double result = 0.0;
    const Point2D* p = nullptr;
    for (int i = 0; i < points->count; ++i) {
        const Point2D* q = static_cast<const Point2D*>(points->items[i]);
        if (!q) continue;
        if (p) {
            double r = 0.0;
            if (along_y) {
                if (std::fabs(q->y - p->y) >= 1e-5)
                    r = draw_segment(unit, position, p->y, position, q->y, size, factor, placement);
            } else {
                if (std::fabs(q->x - p->x) >= 1e-5)
                    r = draw_segment(unit, p->x, position, q->x, position, size, factor, placement);
            }
            // The largest stagger of all segments is returned.
            if (r > result) result = r;
        }
        p = q;
    }
    free_points(points);
    return result;
}

double Oli_Graphic_Dimension_Chain_Along(PtrArr* points, const char* unit, double x0, double y0, double angle,
                                         double size, double factor, int placement)
{
    if (!points || points->count < 2) return 0.0;
    double lx = x0, ly = y0;
    // The base point and each point go into the frame turned by angle; each point takes the base
    // point's local y and goes back, so the points are moved in place onto the line.
    Geo_To_Local(&lx, &ly, 1, 0.0, 0.0, angle, 1.0);
    for (int i = 0; i < points->count; ++i) {
        Point2D* q = static_cast<Point2D*>(points->items[i]);
        if (!q) continue;
        Geo_To_Local(&q->x, &q->y, 1, 0.0, 0.0, angle, 1.0);
        q->y = ly;
        Geo_To_World(&q->x, &q->y, 1, 0.0, 0.0, angle, 1.0);
    }
    // Sorted by world x ascending; a zero-length segment still reaches Oli_Graphic_Dimension_Line,
    // which draws nothing for it.
    Ptr_Arr_Sort(points, Oli_Compare_Point_X_Asc);
    double result = 0.0;
    const Point2D* p = nullptr;
    for (int i = 0; i < points->count; ++i) {
        const Point2D* q = static_cast<const Point2D*>(points->items[i]);
        if (!q) continue;
        if (p) {
            double r = draw_segment(unit, p->x, p->y, q->x, q->y, size, factor, placement);
            if (r > result) result = r;
        }
        p = q;
    }
    free_points(points);
    return result;
}
