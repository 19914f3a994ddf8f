// Plot file writer ("zorv-PlanSchau"): heads with their tables, opening and
// closing, the drawing attributes and the entity grammar.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "base/kovmem.h"
#include "output/geo2d.h"
#include "output/ioliplot.h"
#include "output/iolipriv.h"
#include "platform/kovnumtext.h"

namespace {

const int kGroups = 5; // N: colour groups of every head written here

// Value-initialised, so the unit and all attributes start at zero. Numbering starts at 1, and
// max_filling matches the colour table.
PlotFileState initial_plot()
{
    PlotFileState s{};
    s.stream = nullptr;
    s.colour_groups = kGroups;
    s.next_point = 1;
    s.next_entity = 1;
    s.max_filling = 3 * kGroups + 2;
    return s;
}

// One module state, so one plot file is open at a time.
PlotFileState p = initial_plot();

// Last filling of the grey head's table ("-fillings N+3") and of the colour
// head's ("-fillings 3N+3").
const int kGreyMaxFilling = kGroups + 2;
// With five groups, the grey table has entries 0 to 7 and the colour table has entries 0 to 17.
const int kColourMaxFilling = 3 * kGroups + 2;

const char* const kFontHeights[5] = {"0.18", "0.20", "0.35", "0.50", "0.70"};
// Row heights as numbers, each ten times the text in kFontHeights at the same index.
const double kFontValues[5] = {1.8, 2.0, 3.5, 5.0, 7.0};

// Writes seven pens per group for groups 0 to N, numbered 7g to 7g+6, with the group last on each
// line; with five groups, pens 0 to 41.
void write_pens(FILE* f)
{
    for (int g = 0; g <= kGroups; ++g) {
        int b = 7 * g;
        File_Printf(f,
                    " %d  0.180000 %d\n %d  0.200000 %d\n %d  0.350000 %d\n %d  0.500000 %d\n"
                    " %d  0.750000 %d\n %d  1.000000 %d\n %d  0.020000 %d\n",
                    b, g, b + 1, g, b + 2, g, b + 3, g, b + 4, g, b + 5, g, b + 6, g);
    }
}

// Rows 0 to 9 of the font table; lead is the text before the row number, gap
// the blanks before the height value.
void write_fonts_0_to_9(FILE* f, const char* lead, const char* gap)
{
    // Second value of the upright and italic rows of each size.
    static const int second[5] = {0, 0, 1, 0, 1};
    for (int k = 0; k < 5; ++k) {
        // Size k gives an upright row 2k and an italic row 2k+1 with slant 15.
        File_Printf(f, "%s%d \xAE %s  normal  \xAF 0 %d%s%f 0.700000 3.000000 0.000000 1\n", lead, 2 * k,
                    kFontHeights[k], second[k], gap, kFontValues[k]);
        File_Printf(f, "%s%d \xAE %s  kursiv  \xAF 0 %d%s%f 0.700000 3.000000 15.000000 1\n", lead, 2 * k + 1,
                    kFontHeights[k], second[k], gap, kFontValues[k]);
    }
}

// A unit that would put inf or nan into the head counts as 1.
double usable_unit(double unit) { return (std::isfinite(unit) && unit != 0.0) ? unit : 1.0; }

void write_coordinates_and_layers(FILE* f, double origin_x, double origin_y)
{
    // 100 / unit gives the scale; unit 0.5 writes "1:200" and 200, and the origin is multiplied by
    // the unit.
    double unit = usable_unit(p.unit);
    File_Printf(f, "-coordinates 1\n");
    File_Printf(f,
                " 0 \xAE"
                "1:%.0lf\xAF %.0lf 0 %lf %lf 0 0.0 0.0 0 0.0 0.0\n",
                oli_fin(100.0 / unit), oli_fin(100.0 / unit), oli_fin(origin_x * unit), oli_fin(origin_y * unit));
    // Layers 0 to 4, the range Plot_Set_Layer clamps to.
    File_Printf(f, "-layers 5\n");
    File_Printf(f, " 0 \xAE"
                   "Folie 1\xAF 1 1 \xAE"
                   "Schnitt\xAF\n");
    File_Printf(f, " 1 \xAE"
                   "Folie 2\xAF 1 1 \xAE"
                   "Bewehrung\xAF\n");
    // "Vermaßung" (ß = 0xE1)
    File_Printf(f, " 2 \xAE"
                   "Folie 3\xAF 1 1 \xAE"
                   "Verma\xE1ung\xAF\n");
    File_Printf(f, " 3 \xAE"
                   "Folie 4\xAF 1 1 \xAE"
                   "Schraffur\xAF\n");
    File_Printf(f, " 4 \xAE"
                   "Folie 5\xAF 1 1 \xAE"
                   "Texte\xAF\n");
    File_Printf(f, "*EOT\n\n");
}

void write_intro(FILE* f, const char* title, double width, double height)
{
    // A null title writes an empty line.
    File_Printf(f, "zorv-PlanSchau (1.0)A\n%s\n%lf %lf\n0\n\n", title ? title : "", oli_fin(width), oli_fin(height));
    File_Printf(f, "*TABLES\n");
}

// The common part of the three open operations; head == nullptr selects the
// custom writer.
void open_plot(FILE* f, double x1, double y1, double x2, double y2, double unit, double rotation, int kind,
               const char* title, int arg, PlotHeadWriter custom)
{
    // A plot file still open is finished and closed first, unless the caller
    // hands the same stream again (it would then be closed under its hands).
    if (p.stream && p.stream != f) Plot_Close();
    // The stream and unit are taken even for a null f; a null f leaves no plot open, so entity
    // calls write nothing.
    p.stream = f;
    p.unit = usable_unit(unit);
    if (!f) return;

    // The rectangle's four corners are rotated (a non-finite rotation counts as 0) and their
    // bounding box is taken. The origin shifts the lowest corner to 0. For example, (0,0)-(10,5)
    // at rotation 0 and unit 2 gives origin 0,0, width 20 and height 10.
    double cx[4] = {x1, x2, x1, x2};
    double cy[4] = {y1, y1, y2, y2};
    Geo_To_Local(cx, cy, 4, 0.0, 0.0, std::isfinite(rotation) ? rotation : 0.0, 1.0);
    double lo_x = *std::min_element(cx, cx + 4), hi_x = *std::max_element(cx, cx + 4);
    double lo_y = *std::min_element(cy, cy + 4), hi_y = *std::max_element(cy, cy + 4);
    double origin_x = -lo_x + 0.0; // + 0.0: no "-0.000000" for a corner at 0
    double origin_y = -lo_y + 0.0;
    double width = p.unit * (hi_x - lo_x);
    double height = p.unit * (hi_y - lo_y);

    // Kind 0 writes the grey head, kind 1 the colour head. Any other kind leaves the head to the
    // custom writer, and a null writer means no head before *ENTITIES.
    if (kind == 0) {
        Plot_Write_Header_Grey(f, title, origin_x, origin_y, width, height);
        p.max_filling = kGreyMaxFilling;
    } else if (kind == 1) {
        Plot_Write_Header_Colour(f, title, origin_x, origin_y, width, height);
        p.max_filling = kColourMaxFilling;
    } else {
        if (custom) custom(f, arg, origin_x, origin_y, width, height);
        // The grey and colour heads reset the numbering themselves; for a custom head it is done
        // here.
        p.next_point = 1;
        p.next_entity = 1;
        p.max_filling = kColourMaxFilling;
    }
    File_Printf(f, "*ENTITIES\n");
    File_Printf(f, "-setcoorsys 0\n");
    File_Printf(f, "-setlayer %d\n", 0);
    // Attributes start at 0 in every new file.
    p.line_type = 0;
    p.font = 0;
    p.pen = 0;
    p.filling = 0;
}

} // namespace

PlotFileState* Plot_State_Mut(void) { return &p; }
const PlotFileState* Plot_Get_State(void) { return &p; }
// Restores the initial state without closing or writing to any open stream.
void Plot_Reset_State(void) { p = initial_plot(); }

// ---- heads ------------------------------------------------------------------------------------

void Plot_Write_Header_Grey(FILE* f, const char* title, double origin_x, double origin_y, double width, double height)
{
    // colour_groups sets the upper bound used by Plot_Set_Pen.
    p.colour_groups = kGroups;
    write_intro(f, title, width, height);
    File_Printf(f, "-colors 5\n");
    File_Printf(f, " 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n 4  198 198 198\n"
                   " 5  230 230 230\n");
    // 7N+8 pens: those of write_pens plus pen 7(N+1) with width 0.0001.
    File_Printf(f, "-pens %d\n", 7 * kGroups + 8);
    write_pens(f);
    File_Printf(f, " %d  0.0001 %d\n\n", 7 * (kGroups + 1), 5);
    File_Printf(f, "-linetypes 5\n");
    File_Printf(f, "0 0 1\n1 1 0 2.0 1.0\n2 2 0 3.0 1.0 0.5 1.0\n3 1 0 1.0 2.0\n4 1 0 0.1 20.0\n");
    File_Printf(f, "-fonts 12\n");
    write_fonts_0_to_9(f, "  ", "  ");
    File_Printf(f, " 10 \xAE 1.0   normal  \xAF 0 1 10.000000 0.700000 3.000000 0.000000 1\n");
    File_Printf(f, " 11 \xAE 1.00  kursiv  \xAF 0 1 10.000000 0.700000 3.000000 15.000000 1\n");
    File_Printf(f, "-fillings %d\n", kGroups + 3);
    // Fillings 0 to N use pen 7j+2 of their group; fillings N+1 and N+2 follow.
    for (int j = 0; j <= kGroups; ++j) File_Printf(f, " %d 00.0 1 0 0.20000 %d 0\n", j, 7 * j + 2);
    File_Printf(f, " %d 0.000000 1   0 1.000000 1 0\n", kGroups + 1);
    File_Printf(f, " %d 0.000000 1   0 10000.000000 1 4\n", kGroups + 2);
    write_coordinates_and_layers(f, origin_x, origin_y);
    p.next_point = 1;
    p.next_entity = 1;
}

void Plot_Write_Header_Colour(FILE* f, const char* title, double origin_x, double origin_y, double width, double height)
{
    p.colour_groups = kGroups;
    write_intro(f, title, width, height);
    File_Printf(f, "-colors %d\n", kGroups);
    File_Printf(f, " 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n 5  255 255 0\n");
    // 7N+7 pens, exactly those of write_pens.
    File_Printf(f, "-pens %d\n", 7 * kGroups + 7);
    write_pens(f);
    File_Printf(f, "-linetypes 4\n");
    File_Printf(f, " 0 0 1\n 1 1 0 2.0 1.0\n 2 2 0 3.0 1.0 1.0 1.0\n 3 1 0 1.0 2.0\n");
    File_Printf(f, "-fonts 12\n");
    write_fonts_0_to_9(f, " ", " ");
    File_Printf(f, " 10 \xAE 1.0   normal  \xAF 0 1 10.000000 0.700000 3.000000 0.000000 1\n");
    File_Printf(f, " 11 \xAE 1.0   kursiv  \xAF 0 1 10.000000 0.700000 3.000000 15.000000 1\n");
    File_Printf(f, "-fillings %d\n", 3 * kGroups + 3);
    // Three fillings per group: 3i at -45 with pen 7i+6, 3i+1 crossed, and 3i+2 with pen 7i. Group
    // 2 gives fillings 6 to 8 with pens 20 and 14.
    for (int i = 0; i <= kGroups; ++i) {
        File_Printf(f, " %d -45.000000 1   0 1.000000 %d 0\n", 3 * i, 7 * i + 6);
        File_Printf(f, " %d 45.000000 2   0 1.000000 %d 0    1 1.000000 %d 1 \n", 3 * i + 1, 7 * i + 6, 7 * i + 6);
        File_Printf(f, " %d 0.000000 1   0 0.010000 %d 0\n", 3 * i + 2, 7 * i);
    }
    write_coordinates_and_layers(f, origin_x, origin_y);
    p.next_point = 1;
    p.next_entity = 1;
}

// ---- open and close ---------------------------------------------------------------------------

void Plot_Open_Grey(FILE* f, double x1, double y1, double x2, double y2, double unit, double rotation,
                    const char* title_format, ...)
{
    // The title is formatted into 255 bytes; a null format gives an empty title.
    char title[255] = "";
    if (title_format) {
        va_list ap;
        va_start(ap, title_format);
        Kov_Vsnprintf(title, sizeof title, title_format, ap);
        va_end(ap);
    }
    open_plot(f, x1, y1, x2, y2, unit, rotation, 0, title, 0, nullptr);
}

void Plot_Open_Colour(FILE* f, double x1, double y1, double x2, double y2, double unit, double rotation,
                      const char* title_format, ...)
{
    char title[255] = "";
    if (title_format) {
        va_list ap;
        va_start(ap, title_format);
        Kov_Vsnprintf(title, sizeof title, title_format, ap);
        va_end(ap);
    }
    open_plot(f, x1, y1, x2, y2, unit, rotation, 1, title, 0, nullptr);
}

void Plot_Open_Custom(FILE* f, double x1, double y1, double x2, double y2, double unit, double rotation, int arg,
                      PlotHeadWriter head)
{
    // Custom heads get no title, only arg.
    open_plot(f, x1, y1, x2, y2, unit, rotation, 2, nullptr, arg, head);
}

// Writes the end marker and closes the stream, which the plot writer owns from open on.
void Plot_Close(void)
{
    if (!p.stream) return;
    File_Printf(p.stream, "*EOI\n\n");
    fclose(p.stream);
    p.stream = nullptr;
}

// ---- attributes ---------------------------------------------------------------------------------

void Plot_Set_Pen(int pen)
{
    // Pens clamp to 0 to 7N+6, that is 41 with five groups.
    int top = 7 * p.colour_groups + 6;
    p.pen = pen < 0 ? 0 : std::min(pen, top);
}

// A negative filling becomes -1, and Plot_Entity_Area_Head then writes nothing. Larger values
// clamp to the last filling of the open head's table.
void Plot_Set_Filling(int filling) { p.filling = filling < 0 ? -1 : std::min(filling, p.max_filling); }

// Line types clamp to 0 to 3.
void Plot_Set_Linetype(int type) { p.line_type = type < 0 ? 0 : std::min(type, 3); }

// Fonts clamp to 0 to 11, the rows of both font tables.
void Plot_Set_Font(int font) { p.font = font < 0 ? 0 : std::min(font, 11); }

void Plot_Set_Layer(int layer)
{
    // The layer is written at once and not kept in the state.
    if (!p.stream) return;
    File_Printf(p.stream, "-setlayer %d\n", std::max(0, std::min(layer, 4)));
}

// ---- entities -----------------------------------------------------------------------------------

int Plot_Is_Open(void) { return p.stream != nullptr; }

// One entity with its start point inline and its end as a separate point record. With next_point
// 5, the start is @5 and the end @6, referenced as #6.
void Plot_Entity_Line(double x1, double y1, double x2, double y2)
{
    if (!p.stream) return;
    int pt = p.next_point;
    File_Printf(p.stream, "-line @%d ( @%d %lf %lf ) #%d %d %d 1 0.0\n", p.next_entity, pt, oli_fin(x1), oli_fin(y1),
                pt + 1, p.pen, p.line_type);
    File_Printf(p.stream, "-point @%d %lf %lf\n", pt + 1, oli_fin(x2), oli_fin(y2));
    p.next_entity += 1;
    p.next_point += 2;
}

// Returns 1 only when written. The count ends without a line feed, so rings or Plot_Entity_Count
// continue the line.
int Plot_Entity_Area_Head(int holes, int count)
{
    if (!p.stream || p.filling < 0) return 0;
    File_Printf(p.stream, "-area / %d %d\n %d", holes, p.filling, count);
    return 1;
}

// One edge entity per vertex, linking to the next point; the last one links back to the first,
// closing the ring. With n 3 from point 10, the links are 11, 12 and 10.
void Plot_Entity_Ring(int n, const double x[], const double y[], int kind)
{
    if (!p.stream || n <= 0) return;
    int first = p.next_point;
    for (int i = 0; i < n; ++i) {
        int next = i < n - 1 ? p.next_point + 1 : first;
        if (kind == 0)
            File_Printf(p.stream, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 1 0.0 )\n", p.next_entity, p.next_point,
                        oli_fin(x[i]), oli_fin(y[i]), next, p.pen);
        else if (kind == 2 && i == n - 1)
            File_Printf(p.stream, " 0 ( @%d ( @%d %.4f %.4f ) #%d %d 0 0 0.0 )\n", p.next_entity, p.next_point,
                        oli_fin(x[i]), oli_fin(y[i]), next, p.pen);
        else
            File_Printf(p.stream, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 0.0 )\n", p.next_entity, p.next_point,
                        oli_fin(x[i]), oli_fin(y[i]), next, p.pen);
        p.next_entity += 1;
        p.next_point += 1;
    }
}

void Plot_Entity_Count(int count)
{
    if (!p.stream) return;
    File_Printf(p.stream, " %d", count);
}

// The circle is two edges between its top and bottom points, each linking to the other with the
// radius; it uses two entities and two points.
void Plot_Entity_Circle(double cx, double cy, double r)
{
    if (!p.stream) return;
    int first = p.next_point;
    File_Printf(p.stream, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", p.next_entity, first, oli_fin(cx),
                oli_fin(cy + r), first + 1, p.pen, oli_fin(r));
    File_Printf(p.stream, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", p.next_entity + 1, first + 1, oli_fin(cx),
                oli_fin(cy - r), first, p.pen, oli_fin(r));
    p.next_entity += 2;
    p.next_point += 2;
}

void Plot_Entity_Text(const char* text, int justification, double x, double y, double angle_deg, int angle_kind)
{
    if (!p.stream) return;
    if (!text) text = "";
    // The length counts the terminating byte; "AB" gives 3.
    int len = static_cast<int>(strlen(text)) + 1;
    // angle_kind 0 writes angle_deg; 2 writes 90; any other kind writes 0.
    if (angle_kind == 0)
        File_Printf(p.stream, "-text / 1 %d %d 2 1 %d %lf %lf %lf 1.2 0. 0.\n", len, p.font, justification, oli_fin(x),
                    oli_fin(y), oli_fin(angle_deg));
    else
        File_Printf(p.stream, "-text / 1 %d %d 2 1 %d %lf %lf %s 1.2 0. 0.\n", len, p.font, justification, oli_fin(x),
                    oli_fin(y), angle_kind == 2 ? "90." : "0.");
    File_Printf(p.stream, "    \xAE%s\xAF\n", text);
}

void Plot_Entity_Group(int open)
{
    if (!p.stream) return;
    // Groups are not counted, so pairing opens with closes is left to the caller.
    File_Printf(p.stream, open ? "-opengroup\n" : "-closegroup\n");
}

// One save slot; a second save overwrites the first.
void Plot_Save_Attributes(void)
{
    p.saved_pen = p.pen;
    p.saved_filling = p.filling;
    p.saved_line_type = p.line_type;
    p.saved_font = p.font;
}

void Plot_Restore_Attributes(void)
{
    p.pen = p.saved_pen;
    p.filling = p.saved_filling;
    p.line_type = p.saved_line_type;
    p.font = p.saved_font;
}
