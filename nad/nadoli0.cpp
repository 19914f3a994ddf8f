// The load-factor pages of the active annex: buildings and bridges.
#include <cstdio>

#include "nad/nadec0.h"
#include "nad/nadlist.h"
#include "nad/nadoli.h"
#include "nad/nadolipriv.h"
#include "nad/nadprog.h"
#include "platform/kovnumtext.h"
#include "platform/kovoli.h"

namespace {

// Indexed by the situation passed to gamma_table: 0 persistent and transient, 1 accidental, 2
// seismic, 3 serviceability and fatigue. Callers pass gamma[s] with the same index, so this order
// must match the order of the four slices in building_gamma and bridge_gamma.
const char* const kSituationTitles[4] = {
    "  der ständigen und vorübergehenden Bemessungssituation\n",
    "  der außergewöhnlichen Bemessungssituation\n",
    "  der Erdbebenbemessungssituation\n",
    "  der Gebrauchstauglichkeits- und Ermüdungsnachweise\n",
};

// Opens a table block holding the given UTF-8 title and the active annex's name, then closes it;
// both pages start with it before any factor table.
void title_block(FILE* f, const char* utf8_title)
{
    Nad_Show_Table(f, "1 1 0");
    Nad_Put(f, utf8_title);
    Kov_Fprintf(f, " %s\n0 0 -1 -1\n", Nad_Get_Active_Name());
    Nad_End_Of_Text(f);
}

// One partial-factor table: width is the label column (33 buildings, 37
// bridges), rows the rows of the situation to print, -1 ended.
void gamma_table(FILE* f, int situation, int width, const double (*gamma)[2], const char* const* names, const int* rows)
{
    Nad_Show_Table(f, "0 1 1");
    Nad_Raw(f, " \xCE"
               "H"); // heading style
    Nad_Put(f, "Teilsicherheitsfaktoren für Einwirkungen\n");
    Nad_Put(f, kSituationTitles[situation]);
    // The two column stops sit one and seven places past the label width, matching a row made of a
    // blank, the padded label and two six-character factor fields; width 33 gives stops 34 and 40.
    Kov_Fprintf(f, "1 0 -1 -1 2\n %d %d\n", width + 1, width + 7);
    // gamma_F,sup and gamma_F,inf
    Kov_Fprintf(f, " %-*s  \xC0\xCE\\Fsup\xCEr \xC0\xCE\\Finf\xCEr\n", width, "Einwirkungsart");
    // Each entry indexes both names and gamma, so both must share one row order; a list whose
    // first entry is negative prints the head only.
    for (const int* row = rows; *row >= 0; ++row)
        Kov_Fprintf(f, " %-*s %5.2lf %5.2lf\n", width, cp850(names[*row]), gamma[*row][0], gamma[*row][1]);
    Nad_End_Of_Text(f);
}

void buildings(FILE* f, const NadEc0Record* r)
{
    const NadEc0RowNames& n = NadEc0Rows;
    OLI_setFlags(f, OLI_FLAGS_NORMAL);
    OLI_reserveSpaceCM(f, 6.0f);
    title_block(f, " Lastfaktoren (Hochbau) des nationalen Anhangs\n");
    OLI_setYPositionCM(f, 1, -0.5f);
    // Slot 4 keeps the height where the first pair of tables starts, so the right-hand table can
    // go back to it.
    OLI_storeYPosition(f, 4);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);

    // The accidental and seismic tables add row 5 or row 6 to rows 0 to 4; the serviceability
    // table reuses the persistent list.
    static const int persistent[] = {0, 1, 2, 3, 4, -1};
    static const int accidental[] = {0, 1, 2, 3, 4, 5, -1};
    static const int seismic[] = {0, 1, 2, 3, 4, 6, -1};
    const int* rows[4] = {persistent, accidental, seismic, persistent};
    // The four tables form two side-by-side pairs: after tables 0 and 2 the position returns to
    // slot 4 and the margin moves 9.5 cm right; after table 1 the margin returns left, 5 cm are
    // reserved and slot 4 is stored again as the top of the second pair.
    for (int s = 0; s < 4; ++s) {
        gamma_table(f, s, 33, r->building_gamma[s], n.building_actions, rows[s]);
        if (s == 0 || s == 2) {
            OLI_restoreYPosition(f, 4);
            OLI_setMarginsCM(f, 0x10001, 9.5f, 0.0f);
        } else if (s == 1) {
            OLI_setYPositionCM(f, 4, 0.0f);
            OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
            OLI_reserveSpaceCM(f, 5.0f);
            OLI_storeYPosition(f, 4);
        }
    }
    OLI_setYPositionCM(f, 4, 0.0f);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    OLI_reserveSpaceCM(f, 8.0f);

    Nad_Show_Table(f, "0 1 1");
    Nad_Raw(f, " \xCEHKombinationsbeiwerte\n");
    // psi_2E, psi_2
    Nad_Raw(f, " Die Werte in der \xB8\xCE\\2E\xCEr-Spalte sind die \xB8\xCE\\2\xCEr-Werte ");
    Nad_Put(f, "für die Erdbebenbemessungssituation\n");
    Nad_Raw(f, "1 0 -1 -1 4\n 30 41 47 53\n");
    Kov_Fprintf(f, " %-30s %-10s  \xB8\xCE\\0\xCEr    \xB8\xCE\\1\xCEr    \xB8\xCE\\2\xCEr    \xB8\xCE\\2E\xCEr \n",
                "Einwirkung", "Kategorie");
    // Twelve category rows, each with building_psi[k][0] to [3] in column order; the category
    // label goes through cp850, the letter is written as it stands.
    for (int k = 0; k < 12; ++k)
        Kov_Fprintf(f, " %-30s   %-5s   %5.2lf %5.2lf %5.2lf %5.2lf\n", cp850(n.building_categories[k]),
                    n.building_letters[k], r->building_psi[k][0], r->building_psi[k][1], r->building_psi[k][2],
                    r->building_psi[k][3]);
    Nad_End_Of_Text(f);

    Nad_Raw(f, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n \xCEHAnmerkung:\xCEr ");
    Nad_Put(f, "Flüssigkeitsdruck/Maschinenlasten, Zwang sowie Baugrundsetzungen, sonstige Einwirkungen\n");
    Nad_Raw(f, "            sind nicht Teil der EN 1990 (Eurocode).\n");
    Nad_End_Of_Text(f);
    OLI_resetMaxMargin(f);
}

// A combination-factor table of the bridges: title, columns and head.
void psi_head(FILE* f, const char* utf8_title, int width)
{
    Nad_Show_Table(f, "0 1 0");
    Nad_Raw(f, " \xCE"
               "H");
    Nad_Put(f, utf8_title);
    Kov_Fprintf(f, "1 0 -1 -1 3\n %d %d %d\n", width + 1, width + 7, width + 13);
    // psi_0, psi_1, psi_2
    Kov_Fprintf(f, " %-*s   \xB8\xCE\\0\xCEr    \xB8\xCE\\1\xCEr    \xB8\xCE\\2\xCEr \n", width, "Einwirkung");
}

void psi_row(FILE* f, int width, const char* label, const double* psi)
{
    Kov_Fprintf(f, " %-*s %5.2lf %5.2lf %5.2lf\n", width, label, psi[0], psi[1], psi[2]);
}

void bridges(FILE* f, const NadEc0Record* r)
{
    const NadEc0RowNames& n = NadEc0Rows;
    OLI_setFlags(f, OLI_FLAGS_NORMAL);
    OLI_reserveSpaceCM(f, 6.0f);
    // Only with NadShowAllRules at 0 does the bridge page get its own heading block above the
    // title block.
    if (NadShowAllRules == 0) {
        Nad_Show_Table(f, "1 0 0");
        Nad_Put(f, " Nationale Anhänge zu den Eurocodes\n");
        Nad_Raw(f, "0 0 -1 -1\n");
        Nad_End_Of_Text(f);
    }
    title_block(f, " Lastfaktoren (Brückenbau) des nationalen Anhangs\n");
    OLI_setYPositionCM(f, 1, -0.5f);
    OLI_storeYPosition(f, 4);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);

    // Rows 11 (construction), 13 and 14 are not printed.
    static const int rows[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, -1};
    // Same two-pair layout as for buildings, but the right column starts 9.0 cm in, labels are 37
    // wide and all situations share one row list.
    for (int s = 0; s < 4; ++s) {
        gamma_table(f, s, 37, r->bridge_gamma[s], n.bridge_actions, rows);
        if (s == 0 || s == 2) {
            OLI_restoreYPosition(f, 4);
            OLI_setMarginsCM(f, 0x10001, 9.0f, 0.0f);
        } else if (s == 1) {
            OLI_setYPositionCM(f, 4, 0.0f);
            OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
            OLI_reserveSpaceCM(f, 5.0f);
            OLI_storeYPosition(f, 4);
        }
    }
    OLI_setYPositionCM(f, 4, 0.0f);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    // Reserve first: a position stored before a page break could not be
    // gone back to for the railway table beside the road-bridge tables.
    OLI_reserveSpaceCM(f, 11.0f);
    OLI_storeYPosition(f, 4);

    // Road and footbridge tables stack on the left from the position stored in slot 4; the railway
    // table then restores that slot and prints on the right at the same height.
    psi_head(f, "Kombinationsbeiwerte Straßenbrücken\n", 33);
    for (int k = 0; k < 14; ++k) psi_row(f, 33, cp850(n.road_bridge_actions[k]), r->road_bridge_psi[k]);
    Nad_End_Of_Text(f);
    psi_head(f, "Kombinationsbeiwerte Fußgängerbrücken\n", 33);
    for (int k = 0; k < 7; ++k) psi_row(f, 37, n.footbridge_labels[k], r->footbridge_psi[k]);
    Nad_End_Of_Text(f);

    OLI_restoreYPosition(f, 4);
    OLI_setMarginsCM(f, 0x10001, 9.0f, 0.0f);
    OLI_reserveSpaceCM(f, 12.0f);
    psi_head(f, "Kombinationsbeiwerte Eisenbahnbrücken\n", 34);
    for (int k = 0; k < 26; ++k) {
        const char* label = cp850(n.rail_bridge_actions[k]);
        const double* psi = r->rail_bridge_psi[k];
        if (k == 0 || k == 1 || k == 8) // psi_1 is the factor a below the table
            Kov_Fprintf(f, " %-34s %5.2lf   a   %5.2lf\n", label, psi[0], psi[2]);
        else
            psi_row(f, 34, label, psi);
        if (k == 8) Kov_Fprintf(f, " %-34s\n", cp850(n.rail_earth_pressure_2));
        if (k == 25) Kov_Fprintf(f, " %-34s\n", cp850(n.rail_maintenance_2));
    }
    // Rows 26 to 30 take labels 0 to 4 of rail_bridge_labels; row 27 is padded to 40 columns, the
    // others to 38.
    for (int k = 26; k < 31; ++k) psi_row(f, k == 27 ? 40 : 38, n.rail_bridge_labels[k - 26], r->rail_bridge_psi[k]);
    Nad_End_Of_Text(f);

    Nad_Raw(f, "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
    // rail_a holds a for one, two, and three or more loaded tracks, in that order.
    Kov_Fprintf(f, " \xCEHa \xCEr %4.2lf wenn nur 1 Gleis belastet wird\n", r->rail_a[0]);
    Kov_Fprintf(f, "    %4.2lf wenn 2 Gleise gleichzeitg belastet werden\n", r->rail_a[1]);
    Kov_Fprintf(f, "    %4.2lf wenn 3 oder mehrere Gleise gleichzeitig\n", r->rail_a[2]);
    Nad_Raw(f, "    belastet werden\n");
    Nad_End_Of_Text(f);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    OLI_resetMaxMargin(f);
}

} // namespace

// Returns at once without a stream or an EC0 record. After Nad_Scan_Programs, rules (0, 0) and (0,
// 1) choose the building and bridge pages independently, so either, both or neither may be
// written.
void Nad_Oli_Ec0(FILE* f)
{
    if (!f) return;
    const NadEc0Record* r = Nad_Get_Ec0();
    if (!r) return;
    Nad_Scan_Programs();
    if (Nad_Rule_Visible(0, 0)) buildings(f, r);
    if (Nad_Rule_Visible(0, 1)) bridges(f, r);
}
