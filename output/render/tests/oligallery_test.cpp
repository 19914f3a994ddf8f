// The gallery: one output list with every insert of a verification page,
// written into the build folder (test-artefacts/oligallery/gallery.oli),
// compared with its golden file byte for byte and laid out by the viewer
// without a warning. Render it for a look with
//   tools/olirender --dpi 100 <build>/test-artefacts/oligallery/gallery.oli gallery.png
// (KOV_OLI_FONT_DIR=output/tests/gallery shows its pictures).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "base/kovmem.h"
#include "base/kovmsg.h"
#include "output/ioliins.h"
#include "output/ioliplot.h"
#include "output/kovcomment.h"
#include "output/tests/oliwrt_fixture.h"
#include "platform/gui/olirender.h"
#include "platform/kovcp.h"
#include "platform/kovlocale.h"
#include "test_support/kovtestutil.h"

namespace {

// Callback for the combination table: code 1 gives the exceptional situation, and any other code
// gives the persistent/transient text.
const char* situation_of(int code) { return code == 1 ? cp850("außergewöhnlich") : cp850("ständig/vorübergehend"); }

void write_gallery(FILE* f)
{
    // Heading numbering is set up before the first heading is written.
    Oli_Init_Headings(3, 2, 1);
    Oli_Heading(f, 1, "Nachweise");

    // Check lines and comparison texts.
    Oli_Heading(f, 2, "Nachweiszeilen");
    // Utilisations of 0.95 and 1.05 against a limit of 1.0 give one passing line and one failing
    // line, which show the two verdict texts.
    Oli_Check_Line(f, "Druck in Faserrichtung:", 0.95, "<=", 1.0, 2, "", "ok", cp850("nicht erfüllt"));
    Oli_Check_Line(f, "Abscheren des Vorholzes:", 1.05, "<=", 1.0, 2, "", "ok", cp850("nicht erfüllt"));
    Oli_Text(f, "%s %s", cp850("Vorholzlänge:"),
             Oli_Compare_Text(18.5, 20.0, 1, 0.0, 1,
                              "l\xCE\\v,min\xCE"
                              "r",
                              "cm"));
    // Storage handed to Oli_Check_Text for the text it builds.
    char buf[OLI_CHECK_TEXT_SIZE];
    Oli_Text(f, "Einschnitttiefe: %s",
             Oli_Check_Text("t\xCE\\v,max\xCE"
                            "r",
                            4.2, "<=", 4.0, 1, buf));

    // Message lists and text boxes.
    Oli_Heading(f, 2, "Meldungen");
    // Box 1 is cleared before it is filled, so nothing left from an earlier use is printed.
    Oli_Text_Box_Clear(1);
    Oli_Text_Box_Add(1, "Stirnversatz mit Einschnitttiefe %.1f cm", 4.0);
    Oli_Text_Box_Add(1, "%s", cp850("+Fersenversatz nicht gewählt"));
    Oli_Text_Box_Add(1, "Ausnutzung %d %%", 87);
    // The same three messages are printed in each list mode from 0 to 3.
    for (int mode = 0; mode <= 3; ++mode) Oli_Message_List(1, mode, f);
    Oli_Text_Box_Clear(2);
    Oli_Text_Box_Add(2, cp850("Die Nachweise gelten für Nutzungsklasse %d."), 1);
    Oli_Text_Box_Add(2, cp850("Holzfeuchte bei Einbau höchstens %d %%."), 20);
    Oli_Text_Box_Print(f, 2, -1.0);
    Oli_Text_Box_Print_Small(f, 2, 12.0);
    Oli_Move_Cm(f, 0.3);
    // Messages are switched on and a new list is started before collecting, and the warning is
    // added after the plain message; the list then goes out as a text box.
    Msg_On();
    Msg_List_New();
    Msg_Collect("Ausnutzung 105 %%");
    Msg_Warnung(2, "%s", cp850("Vorholz kürzer als 15 cm"));
    Msg_List_To_Text_Box(f);

    // Rules and frames inside the lines of a text block.
    File_Printf(f, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Linie unter der Zeile");
    Oli_Rule_Full(f, 1.0);
    File_Printf(f, "\n Doppellinie unter der Zeile");
    Oli_Rule_Double(f, 1.0);
    File_Printf(f, "\n Linie ab 5 cm");
    Oli_Rule(f, 5.0, -1.0, 0.5, 0.5);
    // A frame opens with its extent and closes with the full-width group.
    File_Printf(f, "\n");
    Oli_Frame(f, 1, 0, 0.0, 8.0, 0.0, 1.0);
    File_Printf(f, "Schattierter Rahmen um zwei Zeilen\n zweite Zeile im Rahmen");
    Oli_Frame_Full(f, 0, 0);
    File_Printf(f, "\n#END_OF_TEXT\n");

    // Value table.
    Oli_Heading(f, 2, "%s", cp850("Schnittgrößen"));
    // Each array holds 4 values, one per column of the table written with 3 rows and 4 columns.
    static double n[4] = {-42.5, -40.1, -38.0, -35.25};
    static double v[4] = {6.2, 3.1, 0.0, -3.1};
    static double m[4] = {0.0, 1.55, 2.1, 1.55};
    // Rows start zeroed; the loop fills in the name, unit, width, decimals, data and factor of
    // each.
    OliValueRow rows[3] = {};
    const char* names[3] = {"N", "V", "M"};
    const char* units[3] = {"kN", "kN", "kNm"};
    double* data[3] = {n, v, m};
    for (int i = 0; i < 3; ++i) {
        std::snprintf(rows[i].name, sizeof rows[i].name, "%s", names[i]);
        std::snprintf(rows[i].kind, sizeof rows[i].kind, "%s", units[i]);
        rows[i].width = 8;
        rows[i].decimals = 2;
        rows[i].data = data[i];
        rows[i].factor = 1.0;
    }
    Oli_Value_Table(f, 3, 4, rows);

    // Pictures.
    Oli_Heading(f, 2, "Bilder");
    Oli_Picture(f, 4.0, 3.0, "Versatz.png");
    Oli_Picture_Framed(f, 4.0, 3.0, "Versatz.png");

    // Load combinations.
    Oli_Heading(f, 2, "Lastkombinationen");
    OliLoadCombinations c;
    // The indices set below stay within the counts given here: load numbers up to [3] and
    // combinations up to [2].
    Oli_Comb_Init(4, 3, &c);
    c.hide_names = 0;
    c.situation_text = situation_of;
    // The fourth load number is set to -1.
    c.load_numbers[3] = -1;
    c.combs[0].name = "Grundkombination";
    c.combs[0].first[0] = 1.35;
    c.combs[0].first[1] = 1.5;
    c.combs[0].first[2] = 1.5;
    c.combs[1].name = "Eigengewicht";
    c.combs[1].first[0] = 1.35;
    c.combs[1].second[1] = 0.0;
    c.combs[1].second[2] = 0.0;
    c.combs[2].name = cp850("Schnee außergew.");
    c.combs[2].situation = 1;
    c.combs[2].first[2] = 2.3;
    Oli_Load_Combination_Table(f, &c);
    // The combinations are freed only after the table has been written.
    Oli_Comb_Free(&c);

    // Legend and literature.
    Oli_Heading(f, 2, "Formelzeichen und Literatur");
    Oli_Legend_Add_Source("f\xCE\\c,0,d", "Bemessungswert der Druckfestigkeit [%d]", "DIN EN 1995-1-1:2010-12");
    Oli_Legend_Add_Source("f\xCE\\v,d", "Bemessungswert der Schubfestigkeit [%d]", "DIN EN 1995-1-1:2010-12");
    // This entry's symbol and text carry %d, filled from the number 1.
    Oli_Legend_Add_Number_Source("k\xCE\\%d", "Beiwert nach NA [%d]", 1, "DIN EN 1995-1-1/NA:2013-08");
    Oli_Legend_Add("t\xCE\\v", "Einschnitttiefe in %s", "cm");
    Oli_Legend_Add("%", "Ausnutzung in Prozent");
    Oli_Legend_Print(f);
    Oli_Legend_Print_Columns(f);
    Oli_Literature_Print(f);

    // The user's comment beside its logo.
    Oli_Heading(f, 2, "Anmerkungen");
    // The "\n\n" leaves an empty line, which Kov_Write_Comment_Lines writes as a line holding one
    // blank.
    Kov_Write_User_Comment(f, cp850("Die Auflagerpressung unter der Schwelle wird in Position 14 "
                                    "nachgewiesen. Der Versatz ist mit einem Bolzen M12 gegen "
                                    "Abheben zu sichern.\n\nHolzfeuchte bei Einbau prüfen."));
    // The bookmarks are closed after the last heading's content.
    Oli_Close_Bookmarks(f);
}

// The artefact folders are created one level at a time; only the list's path is returned.
std::string gallery_path()
{
    std::string d = std::string(KOV_BINARY_DIR) + "/test-artefacts";
    ::mkdir(d.c_str(), 0755);
    d += "/oligallery";
    ::mkdir(d.c_str(), 0755);
    return d + "/gallery.oli";
}

} // namespace

TEST(OliGallery, EveryInsertMatchesItsGoldenFileAndRendersWithoutWarnings)
{
    Oli_Reset_Writers();
    const std::string out = kovtest::written_by(write_gallery);
    const std::string path = gallery_path();
    ASSERT_TRUE(kovtest::write_file(path, out));
    const std::string golden = kovtest::read_file(KOV_TEST_DIR "/oli_gallery.golden");
    // A missing golden file stops the test here instead of failing as a comparison against an
    // empty string.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(golden, out) << "written to " << path;

    // The environment variable points the viewer at the gallery's pictures while the loading below
    // runs.
    kovtest::ScopedEnv pictures("KOV_OLI_FONT_DIR", KOV_TEST_DIR "/gallery");
    ASSERT_TRUE(Oli_Ensure_Gui());
    OliPages pages;
    ASSERT_TRUE(Oli_Load_Pages(path, &pages));
    std::string warnings;
    for (const std::string& w : pages.warnings) warnings += w + "\n";
    EXPECT_EQ("", warnings);
}

TEST(OliGallery, SameBytesUnderAGermanLocale)
{
    // Without a German locale the test is skipped and nothing is changed.
    if (!Kov_Try_German_Locale()) GTEST_SKIP() << "no German locale installed";
    Oli_Reset_Writers();
    const std::string out = kovtest::written_by(write_gallery);
    // The numeric C locale is put back after writing and before comparing, so tests that run later
    // write with it.
    Kov_Numeric_C_Locale();
    EXPECT_EQ(kovtest::read_file(KOV_TEST_DIR "/oli_gallery.golden"), out);
}
