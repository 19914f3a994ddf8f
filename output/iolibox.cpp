// Text boxes, message lists, framed boxes and the rule and frame groups of
// text lines.
#include "output/ioliins.h"
#include "output/olilocale.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/kovmem.h"
#include "base/kovmsg.h"
#include "output/ioliplot.h"
#include "platform/kovnumtext.h"
#include "platform/kovoli.h"

namespace {

// Fixed pool of text boxes addressed by box number. Each box keeps up to OLI_BOX_LINES lines, the
// count in use and the widest line's length, and that state lasts from one call to the next until
// a clear.
OliTextBox g_boxes[OLI_TEXT_BOXES];

// Head of a message block. Every mode except 4 writes it before the lines and closes them with
// #END_OF_TEXT.
const char* const kMessageBlockHead = "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n";

bool valid_box(int box) { return box >= 0 && box < OLI_TEXT_BOXES; }

double clamp01(double v) { return v < 0.0 ? 0.0 : v > 1.0 ? 1.0 : v; }

// An empty string also counts as blank, so an empty line is written as a single space.
bool all_blank(const char* s)
{
    for (; *s; ++s)
        if (*s != ' ') return false;
    return true;
}

// Kinds above 64 fall back to 0, and shading adds 3840. For example, shaded kind 5 gives 3845, and
// unshaded kind 70 gives 0.
int frame_kind(int shaded, int kind)
{
    if (kind > 64) kind = 0;
    return shaded ? kind + 3840 : kind;
}

// Once the box is full, a line is dropped silently. A null text is stored as empty, and a long one
// is cut to OLI_BOX_LINE_SIZE. widest is measured on the stored, possibly cut, line.
void add_line(int box, const char* text)
{
    if (!valid_box(box)) return;
    OliTextBox& b = g_boxes[box];
    if (b.count >= OLI_BOX_LINES) return;
    char* line = b.lines[b.count];
    Kov_Snprintf(line, OLI_BOX_LINE_SIZE, "%s", text ? text : "");
    b.count++;
    const int w = MT_String_Length(line);
    if (w > b.widest) b.widest = w;
}

// The size is computed before the null-stream check, so no stream means nothing is written. A
// negative width comes from the widest line at 0.18 per unit: a widest of 40 gives 7.2.
void print_box(FILE* f, int box, double width, bool small)
{
    double h, reserved;
    Oli_Text_Box_Size(box, small ? 1 : 0, &h, &reserved);
    if (width < 0.0) width = (valid_box(box) ? g_boxes[box].widest : 0) * 0.18;
    if (!f) return;
    // The frame's records too carry a decimal point.
    OliCLocaleScope numeric_c;

    OLI_reserveSpaceCM(f, (float)reserved);
    // Saves the y position before the frame is drawn, so the text can be placed back at the
    // frame's top.
    const int slot = Oli_Store_Y_Position(f);
    Oli_Graphic_Begin(f, 0.0, 0.0, width, h, 1.0, 1.0);
    Oli_Graphic_Rect_Frame(0.0, 0.0, width, h);
    File_Printf(f, " -1\n");
    // The text starts at the frame's top.
    if (slot >= 0) Oli_Restore_Y_Position(f, slot);

    OLI_setYPositionCM(f, 1, 0.19f);
    const float left = Oli_Get_Left_Margin();
    const float right = Oli_Get_Right_Margin();
    // Indents the text 0.3 inside the frame. The margins are put back afterwards so later output
    // is not indented.
    OLI_setMarginsCM(f, 1, left + 0.3f, right);
    if (valid_box(box)) Oli_Message_List(box, small ? 4 : 0, f);
    OLI_setMarginsCM(f, 1, left, right);
}

} // namespace

// Returns the box number even when it is out of range, and then changes nothing.
int Oli_Text_Box_Clear(int box)
{
    if (valid_box(box)) {
        g_boxes[box].count = 0;
        g_boxes[box].widest = 0;
    }
    return box;
}

// Checks for a full box before formatting so no work is wasted. A formatting failure stores an
// empty line rather than a partial one.
void Oli_Text_Box_Add(int box, const char* fmt, ...)
{
    if (!valid_box(box) || g_boxes[box].count >= OLI_BOX_LINES) return;
    OliCLocaleScope numeric_c;
    char line[OLI_BOX_LINE_SIZE];
    line[0] = '\0';
    if (fmt) {
        va_list ap;
        va_start(ap, fmt);
        if (Kov_Vsnprintf(line, sizeof line, fmt, ap) < 0) line[0] = '\0';
        va_end(ap);
    }
    add_line(box, line);
}

const char* Oli_Text_Box_Line(int box, int index)
{
    if (!valid_box(box)) return "?????";
    if (index < 0 || index >= g_boxes[box].count) return "";
    return g_boxes[box].lines[index];
}

int Oli_Text_Box_Count(int box) { return valid_box(box) ? g_boxes[box].count : 0; }
int Oli_Text_Box_Widest(int box) { return valid_box(box) ? g_boxes[box].widest : 0; }

void Oli_Text_Box_Write(int box, int mode, FILE* f)
{
    if (valid_box(box) && f) Oli_Message_List(box, mode, f);
}

// A leading '+' marks a continuation line, and the '+' is stripped. In mode 2 the number is the
// line's index, so continuations use up numbers too. Mode 4 writes only the first line of each
// group as text blocks and drops continuations. Blank lines are written raw in every mode, mode 4
// included.
void Oli_Message_List(int box, int mode, FILE* f)
{
    if (!valid_box(box) || !f) return;
    const OliTextBox& b = g_boxes[box];
    if (mode != 4) File_Printf(f, "%s", kMessageBlockHead);
    for (int i = 0; i < b.count; ++i) {
        const char* line = b.lines[i];
        if (all_blank(line)) {
            File_Printf(f, " \n");
            continue;
        }
        const bool continued = line[0] == '+';
        const char* text = continued ? line + 1 : line;
        switch (mode) {
            case 1:
                if (continued)
                    File_Printf(f, "   %s\n", text);
                else
                    File_Printf(f,
                                " \xCE/o\xCE"
                                "r %s\n",
                                text);
                break;
            case 2:
                if (continued)
                    File_Printf(f, "    %s\n", text);
                else
                    File_Printf(f, " %2d %s\n", i, text);
                break;
            case 3:
                if (continued)
                    File_Printf(f, "     %s !\n", text);
                else
                    File_Printf(f, " >>> %s !\n", text);
                break;
            case 4:
                if (!continued) Oli_Text_Block(f, "%s", text);
                break;
            default: File_Printf(f, " %s\n", text); break;
        }
    }
    if (mode != 4) File_Printf(f, "#END_OF_TEXT\n");
}

void Oli_Text_Box_Size(int box, int small, double* height, double* reserved)
{
    const double line = small ? 0.286 : 0.38;
    const double lines = valid_box(box) ? g_boxes[box].count : 0;
    const double h = (lines + 0.8) * line;
    if (height) *height = h;
    if (reserved) *reserved = h + 0.5;
}

void Oli_Text_Box_Print(FILE* f, int box, double width) { print_box(f, box, width, false); }
void Oli_Text_Box_Print_Small(FILE* f, int box, double width) { print_box(f, box, width, true); }

// Always fills box 4 and replaces what it held before. Empty stored lines are skipped, a trailing
// newline is dropped, and anything past the box's line size is cut off.
void Msg_List_To_Text_Box(FILE* list)
{
    Oli_Text_Box_Clear(4);
    const int current = Msg_Collector()->current;
    const int n = Msg_List_Count(current);
    for (int i = 0; i < n; ++i) {
        const char* stored = Msg_List_Line(current, i);
        if (!stored) continue;
        // The caret codes are the console's; the whole line is bold here.
        const char* text = Msg_Skip_Codes(stored);
        size_t len = std::strlen(text);
        if (len > 0 && text[len - 1] == '\n') len--;
        char line[OLI_BOX_LINE_SIZE];
        Kov_Snprintf(line, sizeof line,
                     "\xCE"
                     "b%.*s",
                     (int)len, text);
        add_line(4, line);
    }
    // A width of -1 makes the frame as wide as the widest message.
    Oli_Text_Box_Print(list, 4, -1.0);
}

void Oli_Reset_Text_Boxes(void)
{
    for (int i = 0; i < OLI_TEXT_BOXES; ++i) Oli_Text_Box_Clear(i);
}

// ---- rule and frame groups -----------------------------------------------------------------

void Oli_Rule(FILE* f, double from, double to, double a, double b)
{
    // Only a and b are clamped to 0..1; from and to are written as given.
    OliCLocaleScope numeric_c;
    File_Printf(f,
                " \xCE{\xCE"
                "L 0 %f %f %f %f } ",
                from, to, clamp01(a), clamp01(b));
}

void Oli_Rule_Full(FILE* f, double h)
{
    OliCLocaleScope numeric_c;
    h = clamp01(h);
    File_Printf(f,
                " \xCE{\xCE"
                "L 0 -1 -1 %f %f }",
                h, h);
}

void Oli_Rule_Double(FILE* f, double h)
{
    OliCLocaleScope numeric_c;
    h = clamp01(h);
    File_Printf(f,
                " \xCE{\xCE"
                "L 0 -1 -1 %f %f } ",
                h - 0.1, h - 0.1);
    File_Printf(f,
                " \xCE{\xCE"
                "L 0 -1 -1 %f %f } ",
                h + 0.1, h + 0.1);
}

void Oli_Frame(FILE* f, int shaded, int kind, double from, double to, double a, double b)
{
    OliCLocaleScope numeric_c;
    a = clamp01(a);
    b = clamp01(b);
    // After clamping, the pair is put in order, so a 0.9 and b 0.2 are written as 0.2 0.9.
    File_Printf(f,
                " \xCE{\xCE"
                "R %d %f %f %f %f } ",
                frame_kind(shaded, kind), from, to, a < b ? a : b, a < b ? b : a);
}

// Prints only an integer and literal -1s, so it needs no C numeric locale.
void Oli_Frame_Full(FILE* f, int shaded, int kind)
{
    File_Printf(f,
                " \xCE{\xCE"
                "R %d -1 -1 -1 -1} ",
                frame_kind(shaded, kind));
}
