// sheetdemo: a mask with two registers that a person can edit, and that
// prints the values it was confirmed with.
//
//   sheetdemo [--script FILE] [--shot PICTURE]
//
// The register "Werte" holds a length shown in mm and kept in m, a count, an
// angle held within 0 .. 90, a choice of the kind of timber, two check boxes,
// two radio buttons and a remark; the register "Querschnitte" a table of
// cross-sections that rows can be added to, duplicated in and deleted from.
//
// The user-interface mode (KOV_UI_MODE) decides who edits:
//   interactive  a person, in the screen's window (needs a display)
//   batch        nobody: the mask is cancelled at once
//   scripted     the steps of the script file, one each time the mask waits
//                with nothing queued:
//                  click ID   clicks the middle of the button, register
//                             (1000 + page) or page area (2000 + page) with the id
//                  in X Y     clicks at X, Y of the page shown (its area's pixels)
//                  type TEXT  types the text (code page 850 bytes)
//                  key N      presses the key with the code N (13 Enter, 27 Esc)
//                  shot FILE  writes the screen as a PNG and goes on at once
//                (and the other steps of "tools/sheetdemoscript.h"); once
//                the steps are used up the mask waits as on Escape.
// With --shot (interactive) the window's picture is written once it shows, and
// the mask is then left as on Escape.
//
// Output on standard output: "confirmed" and one "name=value" line per value,
// or "cancelled". Exit code 0 confirmed, 1 cancelled, 2 on a usage error (also
// a script that cannot be read or a picture that cannot be written, named
// with what stands under its name).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/kovguipart.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovnumtext.h"
#include "platform/kovscript.h"
#include "screen/gui/kovscreenwindow.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "sheets/mask.h"
#include "sheets/maskelem.h"
#include "sheets/maskstate.h"
#include "sheets/rowtable.h"
#include "sheets/viewarea.h"
#include "tools/sheetscriptrun.h"
#include "tools/toolargs.h"
#include "tools/toolpicture.h"

namespace {

struct Section {
    double b;
    double h;
};

struct Values {
    double length = 2.5; // m, shown in mm
    int count = 4;
    double angle = 30.0; // degrees, 0 .. 90
    int wood = 0;
    int dry = 1;
    int covered = 0;
    int service_class = 1;
    char remark[21] = "Versatz";
    std::vector<Section> sections;
};

Values g_v;
const int kWoods = 3;
const int kStride = 24;
char g_wood_names[kWoods][kStride];

// ---- the pages ------------------------------------------------------------------------

void draw_values(int, int)
{
    int y = 24;
    Mask_Add_Label(10, y, cp850("Länge l [mm]"), nullptr);
    Mask_Add_Float(160, y, &g_v.length, 1000.0, 8, 1, nullptr);
    y += 28;
    Mask_Add_Label(10, y, "Anzahl n", nullptr);
    Mask_Add_Int(160, y, &g_v.count, 4, nullptr);
    y += 28;
    Mask_Add_Label(10, y, cp850("Winkel [°]"), nullptr);
    Mask_Add_Float_Limited(160, y, &g_v.angle, 1.0, 6, 1, 0.0, 90.0, "Der Winkel", nullptr);
    y += 28;
    Mask_Add_Label(10, y, "Holzart", nullptr);
    Mask_Add_Choice(160, y, g_wood_names[0], nullptr, kStride, kWoods, &g_v.wood, nullptr);
    y += 30;
    Mask_Add_Check_Box(10, y, "trocken eingebaut", &g_v.dry, nullptr);
    y += 24;
    Mask_Add_Check_Box(10, y, cp850("überdacht"), &g_v.covered, nullptr);
    y += 28;
    Mask_Add_Label(10, y, "Nutzungsklasse", nullptr);
    Mask_Add_Radio_Button(160, y, "1", 1, &g_v.service_class, nullptr);
    Mask_Add_Radio_Button(220, y, "2", 2, &g_v.service_class, nullptr);
    y += 28;
    Mask_Add_Label(10, y, "Bemerkung", nullptr);
    Mask_Add_Text_Field_Limited(160, y, g_v.remark, 20, 20, nullptr);
}

void draw_section_row(int, int, int x, int y, void* row)
{
    Section* s = static_cast<Section*>(row);
    Mask_Add_Float_Plain(x, y + 14, &s->b, 6, 1, nullptr);
    Mask_Add_Float_Plain(x + 80, y + 14, &s->h, 6, 1, nullptr);
}

void draw_sections(int, int)
{
    Mask_Add_Label(37, 20, "b [mm]", nullptr);
    Mask_Add_Label(117, 20, "h [mm]", nullptr);
}

void init_sections(int table)
{
    if (table < 0) return;
    Row_Table_Set_Button(table, ROW_BUTTON_DELETE, 170, 2);
    Row_Table_Set_Button(table, ROW_BUTTON_DUPLICATE, 190, 2);
    Row_Table_Set_Button(table, ROW_BUTTON_APPEND, 0, 2);
    Row_Table_Set_Button(table, ROW_BUTTON_NUMBERS, -4, 14);
    const Section model = {100.0, 200.0};
    Row_Table_Set_Template(table, &model);
    for (const Section& s : g_v.sections) Row_Table_Append(table, &s);
}

// The rows live in the table, which the mask frees on leaving: they are
// taken over when the mask is confirmed.
int take_sections(int table)
{
    g_v.sections.clear();
    for (void* r = Row_Table_First(table); r; r = Row_Table_Next(table))
        g_v.sections.push_back(*static_cast<Section*>(r));
    return 0;
}

// ---- the scripted user -------------------------------------------------------------------

DemoScript g_script;

void next_step(const char*) { Demo_Run_Steps(g_script); }

// The script's steps, from a regular file of at most 1 MiB: a FIFO, a folder
// or a device under its name is refused at once with what stands there.
bool read_script(const char* file)
{
    std::string text;
    const std::string why = Kov_Read_File_Within(file, size_t(1) << 20, &text);
    if (!why.empty()) {
        Kov_Fprintf(stderr, "sheetdemo: das Skript \"%s\"%s", Kov_Utf8_To_Console(file).c_str(),
                    Kov_Utf8_To_Console(" ist nicht lesbar: " + why + ".\n").c_str());
        return false;
    }
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        g_script.steps.push_back(line);
        start = end + 1;
    }
    return true;
}

std::string g_shot;
bool g_shot_written = false;

// Once the window shows (a busy display may take a while: tried for 20 s)
// its picture is written; then the mask is left as on Escape.
void take_shot()
{
    static int tries = 0;
    QWidget* w = KovScreenWindow::instance();
    if (!w->isVisible() && ++tries < 100) {
        QTimer::singleShot(200, take_shot);
        return;
    }
    if (w->isVisible()) g_shot_written = Tool_Save_Picture(w->grab().toImage(), g_shot, "PNG", "sheetdemo");
    Kov_Ui_Push_Key(27);
}

void print_values()
{
    Kov_Fprintf(stdout, "confirmed\n");
    Kov_Fprintf(stdout, "length_m=%.4f\n", g_v.length);
    Kov_Fprintf(stdout, "count=%d\n", g_v.count);
    Kov_Fprintf(stdout, "angle=%.1f\n", g_v.angle);
    Kov_Fprintf(stdout, "wood=%d %s\n", g_v.wood, Kov_Cp_To_Utf8(KOV_CP850, g_wood_names[g_v.wood]).c_str());
    Kov_Fprintf(stdout, "dry=%d\n", g_v.dry);
    Kov_Fprintf(stdout, "covered=%d\n", g_v.covered);
    Kov_Fprintf(stdout, "service_class=%d\n", g_v.service_class);
    std::string remark = g_v.remark;
    remark.erase(remark.find_last_not_of(' ') + 1);
    Kov_Fprintf(stdout, "remark=%s\n", Kov_Cp850_To_Console(remark).c_str());
    Kov_Fprintf(stdout, "sections=%d\n", int(g_v.sections.size()));
    for (size_t i = 0; i < g_v.sections.size(); ++i)
        Kov_Fprintf(stdout, "section %d: b=%.1f h=%.1f\n", int(i + 1), g_v.sections[i].b, g_v.sections[i].h);
}

} // namespace

int main(int argc, char** argv)
{
    Kov_Install_Gui_Part();
    Kov_Screen_Window_Install();
    const char* script = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            script = argv[++i];
        } else if (std::strcmp(argv[i], "--shot") == 0 && i + 1 < argc) {
            g_shot = argv[++i];
        } else {
            Kov_Fprintf(stderr, "usage: sheetdemo [--script FILE] [--shot PICTURE]\n");
            return 2;
        }
    }
    if (script && !read_script(script)) return 2;
    // A picture that could not be written is known before the window opens.
    const std::string shot_refused = g_shot.empty() ? std::string() : Tool_Output_Refusal(g_shot.c_str());
    if (!shot_refused.empty()) {
        Kov_Fprintf(stderr, "sheetdemo: --shot: %s\n", Kov_Utf8_To_Console(shot_refused).c_str());
        return 2;
    }
    const std::unique_ptr<QApplication> app = Tool_Application(argc, argv);
    if (Kov_Ui_Mode() == KOV_UI_SCRIPTED) Kov_Ui_Set_Idle_Hook(next_step);
    if (!g_shot.empty()) {
        if (!app || Kov_Ui_Mode() != KOV_UI_INTERACTIVE) {
            Kov_Fprintf(stderr, "sheetdemo: no display for --shot\n");
            return 2;
        }
        QTimer::singleShot(700, app.get(), take_shot);
    }

    Kov_Snprintf(g_wood_names[0], kStride, "%s", "Nadelholz");
    Kov_Snprintf(g_wood_names[1], kStride, "%s", "Laubholz");
    Kov_Snprintf(g_wood_names[2], kStride, "%s", "Brettschichtholz");
    g_v.sections = {{100.0, 200.0}, {120.0, 240.0}};

    MaskRecord mask;
    Mask_Init(&mask);
    Kov_Snprintf(mask.title, sizeof mask.title, "%s", "Versatz - Beispielmaske");
    mask.width = 380; // the remark field of 20 characters from x 160, with room to spare
    mask.height = 260;
    MaskPage pages[2];
    Mask_Init_Pages(2, pages);
    Kov_Snprintf(pages[0].label, sizeof pages[0].label, "%s", "Werte");
    pages[0].draw = draw_values;
    Kov_Snprintf(pages[1].label, sizeof pages[1].label, "%s", "Querschnitte");
    pages[1].draw = draw_sections;
    pages[1].vslider = 1;
    pages[1].row_table_y = 30;
    pages[1].row_table_size = int(sizeof(Section));
    pages[1].row_draw = draw_section_row;
    pages[1].init_hook = init_sections;
    pages[1].check = take_sections;

    const int confirmed = Mask_Edit_Registers(&mask, 2, pages);
    if (confirmed)
        print_values();
    else
        Kov_Fprintf(stdout, "cancelled\n");
    std::fflush(stdout);
    if (!g_shot.empty() && !g_shot_written) Kov_Fprintf(stderr, "sheetdemo: no picture written\n");
    return confirmed ? 0 : 1;
}
