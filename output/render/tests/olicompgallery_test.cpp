// The gallery of the drawing composites: one output list with a graphics block
// per group of composites (y axis up and down, colour output on and off) and one
// plot file, kept in the build folder for review (render them with
// tools/olirender). Both must match their golden files byte for byte and be read
// by the viewer without a warning.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "output/iolicomp.h"
#include "output/iolidiag.h"
#include "output/ioliplot.h"
#include "output/ioliwrt.h"
#include "output/tests/oliwrt_fixture.h"
#include "platform/gui/olirender.h"
#include "platform/kovcp.h"
#include "test_support/kovtestutil.h"

namespace {

// Creates test-artefacts and then gallery inside it, one level at a time. The results of mkdir are
// ignored, so folders that already exist are fine.
std::string gallery_dir()
{
    std::string d = std::string(KOV_BINARY_DIR) + "/test-artefacts";
    ::mkdir(d.c_str(), 0755);
    d += "/gallery";
    ::mkdir(d.c_str(), 0755);
    return d;
}

// Each block: 320 x 100 world units (millimetres) at scale 0.05, that is 16 x 5
// on paper, at its own place in the world so that the plot file shows them one
// above the other. y_down blocks give their corners with the y axis downward.
struct Block {
    // The output list that the block titles and graphics blocks go to.
    FILE* f;
    // World y of the current block's lower edge. end() raises it by 120, which is 100 of block
    // height plus a gap of 20. Over the 15 blocks written it runs from 0 to 1680, so the top block
    // ends at 1780, within the plot's height of 2300.
    double y0;
    void begin(const char* title, bool y_down, bool colour)
    {
        Oli_Text(f, "%s", title);
        Oli_Graphic_Set_Colour_Output(colour ? 1 : 0);
        // The y-down form passes the same corners with the top edge first: from (0, y0 + 100) to
        // (320, y0).
        if (y_down)
            Oli_Graphic_Begin(f, 0, y0 + 100, 320, y0, 0.05, 0.05);
        else
            Oli_Graphic_Begin(f, 0, y0, 320, y0 + 100, 0.05, 0.05);
    }
    void end()
    {
        // The " -1" written to the graphics stream closes the block. Colour output then goes back
        // to on, so whatever is drawn after the last block, such as the charts, has colour on.
        std::fprintf(Oli_Graphic_Stream(), " -1\n");
        Oli_Graphic_Set_Colour_Output(1);
        y0 += 120;
    }
};

// Every position is taken relative to b.y0, so each variant shows the same layout at its own place
// in the world.
void symbols(Block& b, bool y_down, bool colour)
{
    double y = b.y0;
    Oli_Graphic_Axes_Symbol(20, y + 20, "x", "y", 1.0, 0);
    Oli_Graphic_Axes_Symbol(60, y + 20, "u", "v", 0.8, 0.5);
    Oli_Graphic_Arrow_Label(100, y + 30, 1.0, 0.0, "N");
    // The second label's angle is π/2; the first's is 0.
    Oli_Graphic_Arrow_Label(100, y + 40, 1.0, 1.5707963267948966, "V 50 %");
    Oli_Graphic_Level_Line(150, y + 60, 3.0, "+0.00", "OK Decke", 11, 1.0);
    Oli_Graphic_Level_Mark(240, y + 60, "+2.75", 1, 1.0);
    Oli_Graphic_Level_Mark(280, y + 60, "-0.40", 0, 1.0);
    Oli_Graphic_Ground_Level_Mark(240, y + 20, "GOK", 1.0);
    Oli_Graphic_Support_Symbol(150, y + 20, 0, 11, 1, 1, 3.0);
    Oli_Graphic_Support_Symbol(190, y + 20, 90, 19, 0, 1, 3.0);
    Oli_Graphic_Clamp_Hatch(290, y + 20, 0, 3.0);
    Oli_Graphic_Double_Arrow(20, y + 80, 120, y + 80, "l = 1.00 m", "Feld 1");
    Oli_Graphic_Double_Arrow(20, y + 95, 120, y + 95, "", "a");
    // The offset's sign follows the axis direction: -0.3 when y runs down, 0.3 when it runs up.
    Oli_Graphic_Section_Line(200, y + 85, 310, y + 85, y_down ? -0.3 : 0.3, "A", "A");
    // The text differs with the colour setting, so each block can be told apart on the page.
    Oli_Graphic_Bold_Text(10, y + 5, colour ? "Fett" : "Fett ohne Farbe");
}

void arrows(Block& b)
{
    double y = b.y0;
    // These three arrows differ only in their last argument: 0, 1 and 2.
    Oli_Graphic_Arrow(30, y + 20, 0, 20, 4, 3, 0);
    Oli_Graphic_Arrow(30, y + 40, 0, 20, 4, 3, 1);
    Oli_Graphic_Arrow(30, y + 60, 0, 20, 4, 3, 2);
    // Four arrow texts start from the same point (70, y + 50) at angles of 0, π/2, π and -π/2, so
    // their texts fan out around it.
    Oli_Graphic_Arrow_Text(70, y + 50, 0.0, 20, 4, 3, 2, 0.2, "F 50 %");
    Oli_Graphic_Arrow_Text(70, y + 50, 1.5707963267948966, 20, 4, 3, 2, 0.2, "oben");
    Oli_Graphic_Arrow_Text(70, y + 50, 3.141592653589793, 20, 4, 3, 2, 0.2, "links");
    Oli_Graphic_Arrow_Text(70, y + 50, -1.5707963267948966, 20, 4, 3, 2, 0.2, "unten");
    Oli_Graphic_Arrow_Between(120, y + 20, 150, y + 50, 4, 3, 1);
    // An arc arrow from 0 to 4.0 radians around (190, y + 50).
    Oli_Graphic_Arc_Arrow(190, y + 50, 20, 0.0, 4.0, 4, 3, 2, 0.2, "M");
    Oli_Graphic_Arrow_Vertical_Text(240, y + 20, 30, "P");
    Oli_Graphic_Arrow_Horizontal_Text(260, y + 70, 30, "H");
}

void arrow_rows(Block& b)
{
    double y = b.y0;
    Oli_Graphic_Arrow_Row(10, y + 10, 100, y + 10, 20, 0.2, "q = 2.5 kN/m");
    Oli_Graphic_Arrow_Row_Linear(120, y + 10, 210, y + 10, 10, 30, 0.2, "q1 ... q2");
    // The inclined row takes its y axis downward.
    Oli_Graphic_Arrow_Row_Inclined(230, -(y + 20), 310, -(y + 40), 30, 15);
    // A second inclined row, also given with negated y values like the one above.
    Oli_Graphic_Arrow_Row_Inclined(10, -(y + 60), 300, -(y + 70), 15, 25);
}

void fasteners(Block& b)
{
    double y = b.y0;
    // The second argument runs from 0 to 8 over nine symbols. Only kinds 4 and 5 pass 60 as the
    // last argument, and they stand one above the other at x = 220.
    Oli_Graphic_Fastener_Symbol(0, 0, 16, 40, y + 30, 0);
    Oli_Graphic_Fastener_Symbol(0, 1, 16, 80, y + 30, 0);
    Oli_Graphic_Fastener_Symbol(0, 2, 16, 140, y + 30, 0);
    Oli_Graphic_Fastener_Symbol(0, 3, 16, 180, y + 30, 0);
    Oli_Graphic_Fastener_Symbol(0, 4, 16, 220, y + 30, 60);
    Oli_Graphic_Fastener_Symbol(0, 5, 16, 220, y + 60, 60);
    Oli_Graphic_Fastener_Symbol(0, 6, 16, 40, y + 75, 0);
    Oli_Graphic_Fastener_Symbol(0, 7, 16, 80, y + 75, 0);
    Oli_Graphic_Fastener_Symbol(0, 8, 16, 120, y + 75, 0);
}

void rebar_and_labels(Block& b)
{
    double y = b.y0;
    Oli_Graphic_Rebar_Label(10, y + 50, 150, y + 50, 0.1, 2, 4, 15, 13.4, 0.035, 2, 3);
    Oli_Graphic_Rebar_Label(170, y + 20, 300, y + 80, 0.1, 1, 2, 20, 5.65, 0.04, 1, 0);
    // The label's format takes printf arguments: "Schwelle %s" with "C24 " here, and "%d %%" with
    // 80 below, which gives "80 %".
    Oli_Graphic_Leader_Label(30, y + 10, 60, y + 25, 0.25, "Schwelle %s", "C24 ");
    Oli_Graphic_Leader_Label(150, y + 10, 100, y + 25, 0.25, "%d %%", 80);
    // The flag argument is 0 here and 1 in the next call.
    Oli_Graphic_Leader_Label_Flag(200, y + 10, 220, y + 25, 0, 0.25, "Pos. %d", 4);
    Oli_Graphic_Leader_Label_Flag(260, y + 10, 280, y + 25, 1, 0.25, "ohne");
    Oli_Graphic_Hatched_Band(10, y + 90, 150, y + 90, 6, 1);
    Oli_Graphic_Hatched_Band(170, y + 95, 300, y + 95, 6, 0);
}

void curves(Block& b)
{
    double y = b.y0;
    Oli_Graphic_Arc_Round(30, y + 30, 40, 0, 270);
    Oli_Graphic_Fill_Sector(80, y + 30, 40, 10, 120);
    Oli_Graphic_Slot(130, y + 30, 16, 40);
    Oli_Graphic_Fill_Slot(160, y + 30, 16, 40);
    Oli_Graphic_Slot(210, y + 15, 50, 16);
    Oli_Graphic_Fill_Slot(210, y + 45, 50, 16);
    Oli_Graphic_Fill_Ring(280, y + 30, 40, 20);
    // An outline of 4 corners (100 x 35). It has one hole whose 3 points come from hx and hy
    // (counts[0] = 3), plus 2 entries placed at cx and cy with the areas 150 and 60.
    const double px[4] = {10, 110, 110, 10}, py[4] = {y + 60, y + 60, y + 95, y + 95};
    const int counts[1] = {3};
    const double hx[3] = {20, 45, 20}, hy[3] = {y + 65, y + 65, y + 88};
    const double cx[2] = {70, 95}, cy[2] = {y + 78, y + 78}, areas[2] = {150, 60};
    Oli_Graphic_Fill_Polygon_Holes(4, px, py, 1, counts, hx, hy, 2, cx, cy, areas);
    Oli_Graphic_Label_Box(140, y + 80, 0.3, "A");
    Oli_Graphic_Number_Box(170, y + 80, 0.3, 12);
    Oli_Graphic_Label_Box_Scaled(200, y + 80, 0.3, 0.05, "Pos");
    Oli_Graphic_Label_Circle(240, y + 80, 0.3, 0.05, "7");
    Oli_Graphic_Number_Circle(280, y + 80, 0.3, 0.05, 12);
}

void member_diagrams(Block& b)
{
    double y = b.y0;
    OliMemberDiagram d;
    // The diagram is set up for 5 points before its fields are filled, and freed after drawing.
    Oli_Member_Diagram_Init(&d, 5);
    d.x1 = 20;
    d.y1 = y + 50;
    d.x2 = 300;
    d.y2 = y + 50;
    const double v[5] = {0, 12.5, 8, 8, -6};
    for (int i = 0; i < 5; ++i) {
        // Positions 0, 70, 140, 210 and 280 span exactly the member's length from x = 20 to x =
        // 300. The two equal values of 8 give a flat stretch between 140 and 210.
        d.positions[i] = 70.0 * i;
        d.values[i] = v[i];
    }
    d.factor = 2.5;
    d.decimals = 1;
    Oli_Graphic_Member_Diagram(&d);
    Oli_Member_Diagram_Free(&d);
}

// Charts, value diagrams and the pattern sheet open their own blocks.
void charts_and_sheet(FILE* f)
{
    Oli_Text(f, "Diagramm mit Achsen");
    OliChart c;
    Oli_Chart_Init(&c);
    c.width = 10;
    c.height = 5;
    c.x_min = -2;
    c.x_max = 10;
    c.y_min = -20;
    c.y_max = 60;
    c.x_step = 2.5;
    c.y_step = 20;
    c.grid = 1;
    snprintf(c.x_title, sizeof c.x_title, "t [s]");
    // "%%" in the format gives the title "u [%]".
    snprintf(c.y_title, sizeof c.y_title, "u [%%]");
    Oli_Chart_Begin(f, &c);
    const double cx[5] = {0, 2, 4, 6, 8}, cy[5] = {0, 30, 50, 40, -10};
    Oli_Graphic_Polyline(-5, cx, cy);
    Oli_Chart_End();
    Oli_Text(f, "Kurve");
    const double kx[4] = {1, 2, 3, 4}, ky[4] = {1, -1, 2, 0.5};
    Oli_Chart_Curve(f, 4, kx, ky, 1, 0, 6, 3);
    Oli_Text(f, "Werteverteilungen");
    // This graphics block, 16 x 6 at scale 1, is closed by the " -1" written after the value
    // diagrams.
    Oli_Graphic_Begin(f, 0, 0, 16, 6, 1, 1);
    const double st[4] = {0, 1, 2.5, 4};
    double v1[4] = {0, 10, 20, 37};
    double v2[4] = {-3, 5, 2, -1};
    double v3[3] = {-5, -20, -12};
    Oli_Graphic_Value_Diagram(0.5, 0.5, 4.5, 5, st, v1, 4, "Spannung", "oben", 0.3);
    Oli_Graphic_Value_Diagram(6, 0.5, 10, 5, st, v2, 4, "gemischt", "", 0.3);
    // This variant takes no station array. It takes the range 0 to 3 for its 3 values.
    Oli_Graphic_Value_Diagram_Even(11.5, 0.5, 15.5, 5, 0, 3, v3, 3, "negativ", "gleich", 0.3);
    std::fprintf(Oli_Graphic_Stream(), " -1\n");
    Oli_Graphic_Fill_Pattern_Sheet(f);
}

void gallery_write(const std::string& list, const std::string& plot)
{
    // Writer and graphics state are reset first, so the bytes compared with the golden files do
    // not depend on what earlier tests left behind.
    Oli_Reset_Writers();
    Oli_Graphic_Reset();
    FILE* f = std::fopen(list.c_str(), "w");
    ASSERT_NE(f, nullptr);
    FILE* pf = std::fopen(plot.c_str(), "w");
    ASSERT_NE(pf, nullptr);
    Oli_Text(f, "Galerie der Zeichenbausteine");
    // The plot's world spans 320 x 2300, tall enough for all 15 blocks stacked 120 apart.
    Plot_Open_Grey(pf, 0, 0, 320, 2300, 1, 0, "Galerie M 1:%d", 20);
    Block b{f, 0};
    const struct {
        const char* title;
        bool y_down, colour;
    } symbol_blocks[] = {{"Symbole, y nach oben, farbig", false, true},
                         {"Symbole, y nach unten, farbig", true, true},
                         {"Symbole, y nach oben, ohne Farbe", false, false},
                         {"Symbole, y nach unten, ohne Farbe", true, false}};
    // The four symbol variants cover both axis directions, each with colour output on and off.
    for (const auto& sb : symbol_blocks) {
        b.begin(sb.title, sb.y_down, sb.colour);
        symbols(b, sb.y_down, sb.colour);
        b.end();
    }
    b.begin("Pfeile, y nach oben", false, true);
    arrows(b);
    b.end();
    // Extended mode is on only around the second arrows block and is switched off again before the
    // load rows.
    Oli_Graphic_Set_Extended(1);
    b.begin("Pfeile, y nach unten, erweitert", true, true);
    arrows(b);
    b.end();
    Oli_Graphic_Set_Extended(0);
    b.begin("Lastreihen", false, true);
    arrow_rows(b);
    b.end();
    b.begin("Verbindungsmittel, y nach oben", false, true);
    fasteners(b);
    b.end();
    b.begin("Verbindungsmittel, y nach unten, ohne Farbe", true, false);
    fasteners(b);
    b.end();
    // Titles with umlauts go through cp850 before they are written.
    b.begin(cp850("Bewehrung, Hinweise und Schraffurbänder"), false, true);
    rebar_and_labels(b);
    b.end();
    b.begin(cp850("Bewehrung, Hinweise und Schraffurbänder, y nach unten"), true, true);
    rebar_and_labels(b);
    b.end();
    b.begin(cp850("Bögen, Sektoren, Langlöcher, Ringe und Marken"), false, true);
    curves(b);
    b.end();
    b.begin(cp850("Bögen, Sektoren, Langlöcher, Ringe und Marken, y nach unten, ohne Farbe"), true, false);
    curves(b);
    b.end();
    b.begin("Stabdiagramm", false, true);
    member_diagrams(b);
    b.end();
    b.begin("Stabdiagramm, y nach unten", true, true);
    member_diagrams(b);
    b.end();
    // The plot is closed after the last block; the charts and the pattern sheet follow in the list
    // only after this.
    Plot_Close();
    charts_and_sheet(f);
    std::fclose(f);
}

void gallery_check(const std::string& name)
{
    const std::string d = gallery_dir();
    // The plot file's name is the list's name with "01.SPF" appended; the golden files add
    // ".oli.golden" and ".spf.golden".
    const std::string list = d + "/" + name + ".oli", plot = d + "/" + name + "01.SPF";
    gallery_write(list, plot);
    const std::string golden = std::string(KOV_TEST_DIR) + "/" + name;
    const std::string got_list = kovtest::read_file(list), got_plot = kovtest::read_file(plot);
    // Both files are compared before either is loaded, so a mismatch and a load warning are
    // reported separately.
    EXPECT_EQ(kovtest::read_file(golden + ".oli.golden"), got_list) << "compare " << list;
    EXPECT_EQ(kovtest::read_file(golden + ".spf.golden"), got_plot) << "compare " << plot;
    for (const std::string& path : {list, plot}) {
        OliPages pages;
        ASSERT_TRUE(Oli_Load_Pages(path, &pages)) << path;
        // The message after << is built only when the check fails, and the list is then not empty,
        // so front() has an element to read.
        EXPECT_TRUE(pages.warnings.empty()) << path << ": " << pages.warnings.front();
    }
}

} // namespace

TEST(OliGallery, CompositesMatchTheirGoldenFilesAndRender) { gallery_check("gallery_composites"); }
