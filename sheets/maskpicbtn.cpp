// Picture and import buttons of the mask pages, and the program hints page.
#include "sheets/maskpicbtn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/ttool.h"
#include "hostenv/kovbeamcut.h"
#include "hostenv/screen/kovscreentools.h"
#include "platform/kovcp.h"
#include "platform/kovnumtext.h"
#include "screen/kovscreen.h"
#include "sheets/maskdraw.h"
#include "sheets/maskelem.h"
#include "sheets/maskplacepriv.h"
#include "sheets/maskstate.h"
#include "sheets/viewarea.h"

namespace {

using maskplace::place;
using maskplace::set_last_element;

// The hand shown over every picture button and click area.
const int kHandCursor = 18;

// Handed to the view area as the activity of the import buttons and their
// labels: the area reads them whenever it draws.
int g_component_import_active = 0;
// Each call overwrites the copy, so a later change to the caller's own flag is seen only after the
// button is added again.
int g_file_import_active = 0;

// The hints button: a click stores 1 here; the next drawing acts on it.
int g_hints_result = 0;
// Activity flags for the hints page: every label reads g_hints_on, and the re-activate button gets
// g_hints_off when no hint is off.
int g_hints_on = 1;
int g_hints_off = 0;

// Labels are added only when this holds; the bitmap buttons below are added to the area whether or
// not it does.
bool has_area() { return g_mask_state.output_area >= 0; }

// 12 x 12 picture over an unlabelled radio button or check box.
void add_state_picture(int area, double x, double y, const char* picture, int* active)
{
    // The picture square reaches 12 pixels right of x and from 10 pixels above the baseline y to 2
    // below it; for example x = 100, y = 50 gives 100, 40, 112, 52.
    const int left = int(x), top = int(y - 10), right = int(x + 12), bottom = int(y + 2);
    // With a null picture, only the element's bounds are recorded as the last element.
    if (picture) View_Area_Add_Bitmap(unsigned(area), picture, left, top, right, bottom, WHITE_CI);
    // A null activity pointer is recorded as active (1).
    set_last_element(left, top, right, bottom, active ? *active : 1);
}

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
long nearest(double v) { return std::lround(v); }

// x of a text centred in a page width pixels wide, in font 0x1000.
int centred(const char* text, int width) { return int(nearest((width - Mask_Text_Width(text, 0x1000)) / 2.0)); }

} // namespace

// Returns 1 when a click area was added and 0 for an inactive button.
int Mask_Add_Picture_Button(int area, double x, double y, double w, double h, int valign, int halign,
                            const char* picture, const char* inactive_picture, int key_colour, intptr_t key,
                            intptr_t* result, int active)
{
    int left = 0, top = 0;
    // place turns the position, size and both alignments into the left and top corner.
    place(x, y, w, h, valign, halign, &left, &top);
    // The sum is truncated, not rounded: left 10 and w 20.7 give right 30.
    const int right = int(left + w), bottom = int(top + h);
    // This is recorded before the activity test, so an inactive button also becomes the last
    // element.
    set_last_element(left, top, right, bottom, active);
    const unsigned a = unsigned(area);
    // An inactive button gets only its inactive picture and no click area, so a click on it
    // carries no key.
    if (!active) {
        if (inactive_picture) View_Area_Add_Bitmap(a, inactive_picture, left, top, right, bottom, key_colour);
        return 0;
    }
    if (picture) View_Area_Add_Bitmap(a, picture, left, top, right, bottom, key_colour);
    // The click area carries key and result for the view area to use on a click.
    View_Area_Add_Click_Area(a, left, top, right, bottom, key, result);
    View_Area_Set_Click_Area_Cursor(a, kHandCursor);
    return 1;
}

void Mask_Add_Picture_Radio(int area, double x, double y, int key, int* selection, const char* selected,
                            const char* unselected, const char* selected_inactive, const char* unselected_inactive,
                            int* active)
{
    // The radio button itself has empty text and sits 20 pixels right of x; the picture covers x
    // to x + 12.
    View_Area_Add_Radio_Button(unsigned(area), int(x + 20), int(y), "", 0, WHITE_CI, key, selection, active);
    // A null selection pointer shows the unselected pictures.
    const bool on = selection && *selection == key;
    // With no activity pointer, the button counts as live.
    const bool live = !active || *active;
    // One of four pictures is chosen; for example, selection equal to key with *active == 0 picks
    // selected_inactive.
    const char* picture = live ? (on ? selected : unselected) : (on ? selected_inactive : unselected_inactive);
    add_state_picture(area, x, y, picture, active);
}

void Mask_Add_Picture_Check_Box(int area, double x, double y, int* value, const char* on, const char* off,
                                const char* on_inactive, const char* off_inactive, int* active)
{
    // Works like the radio button: a textless check box sits 20 pixels to the right, and a null
    // value shows the off pictures.
    View_Area_Add_Check_Box(unsigned(area), int(x + 20), int(y), "", 0, WHITE_CI, value, active);
    const bool set = value && *value;
    const bool live = !active || *active;
    const char* picture = live ? (set ? on : off) : (set ? on_inactive : off_inactive);
    add_state_picture(area, x, y, picture, active);
}

int Mask_Add_Delete_All_Button(int x, int y, const char* comment, int key, int* result, int* active)
{
    const int area = g_mask_state.output_area;
    View_Area_Add_Bitmap_Button(unsigned(area), x, y, 51, 36, "ZovGrImportButton.bmp", 36,
                                Nearest_RGB_Color(198, 222, 228), kHandCursor, comment, key, result, active);
    // Without an output area, the negative area id is returned in place of a label result.
    if (!has_area()) return area;
    // The label starts just right of the 51-pixel button and 12 pixels lower; Mask_Add_Label's
    // return is what this file uses elsewhere to advance x past a label.
    return Mask_Add_Label(x + 51, y + 12, cp850(".... alle Lastkollektive löschen"), active);
}

int Mask_Add_Component_Import_Button(int x, int y, const char* label, int key, int* result, int* active)
{
    // This parses as (tool available && active) ? *active : 0, so a missing tool or a null pointer
    // makes every part inactive.
    g_component_import_active = BeamCut_Tool_Available() && active ? *active : 0;
    // The labels, the Q8 text and the button all read this one flag, so they change activity
    // together.
    int* on = &g_component_import_active;
    const char* text = label ? label : cp850("Lagergrößen importieren aus ");
    int x1 = x;
    // Without an output area, x1 stays at x and the following parts start from there.
    if (has_area()) x1 += Mask_Add_Label(x, y, text, on);
    const unsigned area = unsigned(g_mask_state.output_area);
    // When active, a 55 x 14 picture stands for Q8; otherwise the text "Q8-" does, and only when
    // there is an area.
    if (*on)
        View_Area_Add_Bitmap(area, "ZovQ8.bmp", x1, y - 12, x1 + 55, y + 2, WHITE_CI);
    else if (has_area())
        Mask_Add_Label(x1, y, "Q8-", on);
    // The next label starts a fixed 21 pixels past x1, whichever Q8 form was drawn.
    int x2 = x1 + 21;
    if (has_area()) x2 += Mask_Add_Label(x1 + 21, y, "Programmen ...", on);
    View_Area_Add_Bitmap_Button(area, x2 + 3, y - 23, 51, 33, "ZovGrImportButton.bmp", 0, WHITE_CI, kHandCursor,
                                "Werte aus KOV-Bauteil\nimportieren", key, result, on);
    // The width runs from x past the 3-pixel gap and the 51-pixel button; for example, x = 10 with
    // labels 100 and 80 wide gives x1 = 110, x2 = 211, and a result of 255.
    return x2 - x + 54;
}

int Mask_Add_File_Import_Button(int x, int y, const char* label, int key, int* result, int* active)
{
    g_file_import_active = active ? *active : 0;
    int* on = &g_file_import_active;
    // With the default label, the text becomes "Lastkollektive importieren aus Datei ...".
    const std::string text = std::string(label ? label : "Lastkollektive importieren aus") + " Datei ...";
    int x1 = x;
    if (has_area()) x1 += Mask_Add_Label(x, y, text.c_str(), on);
    View_Area_Add_Bitmap_Button(unsigned(g_mask_state.output_area), x1 + 3, y - 16, 51, 36, "ZovGrImportButton.bmp", 76,
                                WHITE_CI, kHandCursor, "Werte aus ASCII-Datei\nimportieren", key, result, on);
    // As for the component button: 3 pixels of gap plus the 51-pixel button past the label.
    return x1 - x + 54;
}

int Mask_Add_Explorer_Button(int x, int y, int key, int* result, int* active)
{
    View_Area_Add_Bitmap_Button(unsigned(g_mask_state.output_area), x, y, 38, 38, "deskbuts.bmp", 250,
                                Nearest_RGB_Color(255, 251, 240), kHandCursor, "Aufruf Eplorer um Datei zu finden", key,
                                result, active);
    // This always returns 0, whatever the button did.
    return 0;
}

namespace {

// The words of text in lines no wider than width pixels in the font (a word
// wider than that stands alone on its line).
std::vector<std::string> words_within(const std::string& text, int width, int font)
{
    std::vector<std::string> lines;
    std::string line;
    // The font selected here is undone by Push_RFont after the loop, so every width is measured in
    // that font.
    Pop_RFont(font);
    for (size_t at = 0; at < text.size();) {
        // find gives npos after the last space, so the last word runs to the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        // This steps over the space; past the end, the loop stops.
        at = end + 1;
        // Runs of spaces give empty words, which are dropped, so the lines hold single spaces
        // only.
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        // A line breaks only when it already holds words, which leaves an over-wide first word
        // alone; with width 100 and "aa bb" measuring 110, the lines are "aa" and "bb".
        if (!line.empty() && Text_Width_Pixels(longer.c_str()) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    Push_RFont();
    // Empty or all-space text gives no lines.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

void Mask_Draw_Hints_Page(int view_area, int* switches, int width)
{
    // This comes first because it resets font and colours and sets the area that has_area checks.
    Mask_Set_Output_Area(view_area);
    const int green = Nearest_Color_Index(0, 95, 0);
    int n = 0;
    // Four flags, where 0 marks a hint that is off; a null array leaves n at 0.
    if (switches) {
        // A click on the re-activate button stored 1; this drawing switches all four on before
        // counting, so n becomes 0.
        if (g_hints_result == 1)
            for (int k = 0; k < 4; ++k) switches[k] = 1;
        for (int k = 0; k < 4; ++k)
            if (switches[k] == 0) ++n;
    }
    // Cleared so that one click acts on one drawing only.
    g_hints_result = 0;

    const unsigned font = 0x1000;
    Mask_Set_Font(font);
    Mask_Set_Text_Color(BLACK_CI);
    // "sind" is used for two or more, "ist" for zero or one.
    const std::string first = std::string("Von insgesamt ") + Number_Word(4) + cp850(" möglichen Programmhinweisen ") +
                              (n >= 2 ? "sind" : "ist");
    Mask_Add_Label(centred(first.c_str(), width), 50, first.c_str(), &g_hints_on);
    Mask_Set_Text_Color(green);
    const char* count = Number_Word(unsigned(n));
    Mask_Add_Framed_Label(centred(count, width), 75, count, &g_hints_on);
    Mask_Set_Text_Color(BLACK_CI);
    Mask_Add_Label(centred("deaktiviert.", width), 100, "deaktiviert.", &g_hints_on);

    char text[64];
    // This is the button's comment text; with n = 3 it reads "3 Hinweise wieder aktivieren".
    Kov_Snprintf(text, sizeof text, "%d %s wieder aktivieren", n, n >= 2 ? "Hinweise" : "Hinweis");
    // The button is 212 wide and centred at y 130; a click stores key 1 in g_hints_result, and it
    // is active only while a hint is off.
    View_Area_Add_Bitmap_Button(unsigned(view_area), int(nearest((width - 212) / 2.0)), 130, 212, 21,
                                "but_hinweise_reaktivieren.bmp", 0, Nearest_RGB_Color(255, 251, 240), kHandCursor, text,
                                1, &g_hints_result, n >= 1 ? &g_hints_on : &g_hints_off);

    // The explanation in a grey frame with its title set into the top edge.
    // Its text is wrapped within the frame in the small font; the frame grows
    // downwards when that takes more than its four lines.
    const std::string explanation = cp850("Programmhinweise machen den Anwender darauf aufmerksam, dass die aktuellen "
                                          "Einstellungen entweder den Anwendungsvoraussetzungen nicht entsprechen oder "
                                          "zu ungültigen bzw. außergewöhnlichen Ergebnissen führen.");
    // The small font is the current font with bit 2 set, so 0x1000 gives 0x1002.
    const int small = int(Mask_Get_Font() | 2);
    // d centres the 365-pixel frame, which runs from d - 3 to d + 362; a width of 600 gives d =
    // 118.
    const int d = int(nearest((width - 365) / 2.0));
    const int text_width = 365 - 3 - 5 - 3; // from d + 5 to 3 pixels before the right edge
    const std::vector<std::string> lines = words_within(explanation, text_width, small);
    const int count_lines = int(lines.size());
    // Lines sit 10 apart from a baseline of 221, and the bottom lies 11 below the last one; four
    // lines give 262, the minimum, and five give 272.
    const int bottom = std::max(262, 221 + 10 * (count_lines - 1) + 11);
    Mask_Set_Back_Color(Nearest_RGB_Color(240, 240, 240));
    Mask_Set_Text_Color(green);
    Mask_Fill_Rectangle(d - 3, 202, d + 362, bottom);
    Mask_Draw_Line(d - 3, 202, d + 362, 202);
    Mask_Draw_Line(d + 362, 202, d + 362, bottom);
    Mask_Draw_Line(d + 362, bottom, d - 3, bottom);
    Mask_Draw_Line(d - 3, bottom, d - 3, 202);
    // The page colour is restored, and the rectangle below blanks the strip of the top edge (193
    // to 210, across y 202) behind the title.
    Mask_Set_Back_Color(Nearest_RGB_Color(255, 251, 240));
    if (has_area()) {
        const int w = Mask_Text_Width("Programmhinweise", int(font));
        Mask_Fill_Rectangle(d + 2, 210, d + 8 + w, 193);
        Mask_Add_Framed_Label(d + 5, 205, "Programmhinweise", &g_hints_on);
    }
    // The text goes straight to the view area in the small font, even when has_area is false.
    for (int k = 0; k < count_lines; ++k)
        View_Area_Add_Text(unsigned(view_area), d + 5, 221 + 10 * k, lines[size_t(k)].c_str(), small, green, 0);
}

// Drops a stored click so the next drawing does not switch the hints back on.
void Mask_Hints_Reset() { g_hints_result = 0; }
