// EN 1990 load factors of a national annex: partial and combination factors for buildings and
// bridges, their defaults, comparison, and the "#EC0" section in every layout.
#include "nad/nadec0.h"

#include <cmath>
#include <cstring>

#include "nad/nadscan.h"
#include "nad/nadspool.h"
#include "platform/kovnumtext.h"

namespace {

// Buildings: sup / inf per action (rows) and design situation (columns).
const double kBuildingGamma[7][4][2] = {
    {{1.35, 1}, {1, 1}, {1, 1}, {1, 1}}, // permanent actions
    {{1.5, 0}, {1, 0}, {1, 0}, {1, 0}},  // variable actions
    {{1.35, 0}, {1, 0}, {1, 0}, {1, 0}}, // liquid pressure, machinery
    {{1, 0}, {1, 0}, {1, 0}, {1, 0}},    // restraint
    {{1, 1}, {1, 1}, {1, 1}, {1, 1}},    // prestress
    {{0, 0}, {1, 1}, {0, 0}, {0, 0}},    // accidental actions
    {{0, 0}, {0, 0}, {1, 1}, {0, 0}},    // earthquake
};

// psi0, psi1, psi2, psi2 of the seismic situation.
const double kBuildingPsi[12][4] = {
    {0.7, 0.5, 0.3, 0.3}, // A, B
    {0.7, 0.7, 0.6, 0.6}, // C, D
    {1, 0.9, 0.8, 0.8},   // E
    {0.7, 0.7, 0.6, 0.6}, // F
    {0.7, 0.5, 0.3, 0.3}, // G
    {0, 0, 0, 0},         // H
    {0.5, 0.2, 0, 0.5},   // snow up to 1000 m
    {0.7, 0.5, 0.2, 0.5}, // snow above 1000 m
    {0.6, 0.2, 0, 0},     // wind
    {0.6, 0.5, 0, 0},     // temperature
    {1, 1, 1, 1},         // settlements
    {0.8, 0.7, 0.5, 0.5}, // other actions
};

// Bridges: sup for the persistent/transient situation and inf; the other
// situations carry 1 (or 0 for the accidental and seismic rows) as listed.
const double kBridgeGamma[15][4][2] = {
    {{1.35, 1}, {1, 1}, {1, 1}, {1, 1}}, // permanent
    {{1, 1}, {1, 1}, {1, 1}, {1, 1}},    // prestress linear
    {{1, 1}, {1, 1}, {1, 1}, {1, 1}},    // prestress non-linear
    {{1.2, 1}, {1, 1}, {1, 1}, {1, 1}},  // prestress local
    {{1.2, 0}, {1, 0}, {1, 0}, {1, 0}},  // settlement linear
    {{1.35, 0}, {1, 0}, {1, 0}, {1, 0}}, // settlement non-linear
    {{1.5, 0}, {1, 0}, {1, 0}, {1, 0}},  // road traffic
    {{1.5, 0}, {1, 0}, {1, 0}, {1, 0}},  // pedestrian traffic
    {{1.45, 0}, {1, 0}, {1, 0}, {1, 0}}, // rail traffic groups 11 to 31
    {{1.2, 0}, {1, 0}, {1, 0}, {1, 0}},  // rail groups 16, 17, SW/2
    {{1.5, 0}, {1, 0}, {1, 0}, {1, 0}},  // variable actions
    {{1.5, 0}, {1, 0}, {1, 0}, {1, 0}},  // execution
    {{1.5, 0}, {1, 0}, {1, 0}, {1, 0}},  // temperature
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}},    // accidental actions
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}},    // earthquake
};

// psi0, psi1 and psi2 of road bridges, one row per road-bridge label in NadEc0Rows.
const double kRoadBridgePsi[14][3] = {
    {0.75, 0.75, 0}, {0.4, 0.4, 0}, {0.4, 0.4, 0}, {0, 0.75, 0}, {0, 0, 0},       {0, 0.4, 0}, {0, 0, 0},
    {0, 0, 0},       {0.6, 0.2, 0}, {0.8, 0, 0},   {1, 0, 0},    {0.6, 0.6, 0.5}, {0.8, 0, 0}, {1, 0, 1},
};

// The same three factors for footbridges.
const double kFootbridgePsi[7][3] = {
    {0.4, 0.4, 0}, {0, 0, 0}, {0, 0, 0}, {0.3, 0.2, 0}, {0.6, 0.6, 0.5}, {0.8, 0, 0}, {1, 0, 1},
};

// Rail bridge factors, three per row as above.
const double kRailBridgePsi[31][3] = {
    {0.8, -0.1, 0},  {0.8, -0.1, 0}, {0, 1, 0},     {1, 0, 0},     {1, 1, 0},     {1, 0.8, 0},    {0.8, 0.5, 0},
    {1, 1, 0},       {0.8, -0.2, 0}, {0.8, 0.5, 0}, {0.8, 0.8, 0}, {0.8, 0.8, 0}, {0.8, 0.8, 0},  {0.8, 0.8, 0},
    {0.8, 0.8, 0},   {0.8, 0.8, 0},  {0.8, 0.8, 0}, {0.8, 0.7, 0}, {0.8, 0.7, 0}, {0.8, 0.7, 0},  {0.8, 0.7, 0},
    {0.8, 0.7, 0},   {0.8, 0.7, 0},  {0.8, 0.6, 0}, {0.8, 0.5, 0}, {0.8, 0.5, 0}, {0.75, 0.5, 0}, {1, 0, 0},
    {0.6, 0.6, 0.5}, {0.8, 0, 0},    {1, 0, 1},
};

// Copied into rail_a by Nad_Default_Ec0.
const double kRailA[3] = {0.8, 0.7, 0.6};

// Reads one number; false (value untouched) when none converts.
bool read_value(FILE* f, double* v) { return Nad_Scan(f, "%lf", v) == 1; }

// Stops at the first number that fails; values read before it stay written.
bool read_pair(FILE* f, double* p) { return read_value(f, &p[0]) && read_value(f, &p[1]); }

bool read_triple(FILE* f, double* t) { return read_value(f, &t[0]) && read_value(f, &t[1]) && read_value(f, &t[2]); }

// Visits every one of the 383 values of a record pair in one fixed order.
template <class F> bool all_values(const NadEc0Record* a, const NadEc0Record* b, F f)
{
    // Each array is walked as one flat run of doubles from its first element, so pa, pb and n must
    // list the arrays in the same order with matching sizes: 56 + 48 + 120 + 42 + 21 + 93 + 3 =
    // 383. version is not among them.
    const double* pa[] = {&a->building_gamma[0][0][0],
                          &a->building_psi[0][0],
                          &a->bridge_gamma[0][0][0],
                          &a->road_bridge_psi[0][0],
                          &a->footbridge_psi[0][0],
                          &a->rail_bridge_psi[0][0],
                          a->rail_a};
    const double* pb[] = {&b->building_gamma[0][0][0],
                          &b->building_psi[0][0],
                          &b->bridge_gamma[0][0][0],
                          &b->road_bridge_psi[0][0],
                          &b->footbridge_psi[0][0],
                          &b->rail_bridge_psi[0][0],
                          b->rail_a};
    // building_gamma is situation-major (4 × 7 × 2) while kBuildingGamma is 7 × 4 × 2; the flat
    // count is the same.
    const int n[] = {4 * 7 * 2, 12 * 4, 4 * 15 * 2, 14 * 3, 7 * 3, 31 * 3, 3};
    for (int k = 0; k < 7; ++k)
        for (int i = 0; i < n[k]; ++i)
            if (!f(pa[k][i], pb[k][i])) return false;
    return true;
}

} // namespace

// Zeroes the record and fills it from the tables above, transposing both gamma tables from
// [row][situation] to [situation][row]. For example, r->building_gamma[0][1][0] takes
// kBuildingGamma[1][0][0], which is 1.5. The psi tables already have the record's shape and are
// copied as they stand.
void Nad_Default_Ec0(NadEc0Record* r)
{
    if (!r) return;
    memset(r, 0, sizeof *r);
    r->version = 0;
    for (int s = 0; s < 4; ++s)
        for (int row = 0; row < 7; ++row)
            for (int k = 0; k < 2; ++k) r->building_gamma[s][row][k] = kBuildingGamma[row][s][k];
    memcpy(r->building_psi, kBuildingPsi, sizeof r->building_psi);
    for (int s = 0; s < 4; ++s)
        for (int row = 0; row < 15; ++row)
            for (int k = 0; k < 2; ++k) r->bridge_gamma[s][row][k] = kBridgeGamma[row][s][k];
    memcpy(r->road_bridge_psi, kRoadBridgePsi, sizeof r->road_bridge_psi);
    memcpy(r->footbridge_psi, kFootbridgePsi, sizeof r->footbridge_psi);
    memcpy(r->rail_bridge_psi, kRailBridgePsi, sizeof r->rail_bridge_psi);
    memcpy(r->rail_a, kRailA, sizeof r->rail_a);
}

// Writes the fields in the order Nad_Read_Ec0 reads them, with NAD_EC0_LAYOUT in the place the
// reader takes as the version. The fourth psi column comes last, on one line, where the reader
// looks for it only at version 5 or above.
void Nad_Write_Ec0(FILE* f, const NadEc0Record* r)
{
    if (!f || !r) return;
    for (int s = 0; s < 4; ++s)
        for (int row = 0; row < 7; ++row)
            Kov_Fprintf_Round_Trip(f, " %.2f %.2f\n", r->building_gamma[s][row][0], r->building_gamma[s][row][1]);
    for (int row = 0; row < 12; ++row)
        Kov_Fprintf_Round_Trip(f, " %.2f %.2f %.2f\n", r->building_psi[row][0], r->building_psi[row][1],
                               r->building_psi[row][2]);
    Kov_Fprintf(f, " %d\n", (int)NAD_EC0_LAYOUT);
    for (int s = 0; s < 4; ++s)
        for (int row = 0; row < 15; ++row)
            Kov_Fprintf_Round_Trip(f, " %.2f %.2f\n", r->bridge_gamma[s][row][0], r->bridge_gamma[s][row][1]);
    for (const auto& t : r->road_bridge_psi) Kov_Fprintf_Round_Trip(f, " %.2f %.2f %.2f\n", t[0], t[1], t[2]);
    for (const auto& t : r->footbridge_psi) Kov_Fprintf_Round_Trip(f, " %.2f %.2f %.2f\n", t[0], t[1], t[2]);
    for (const auto& t : r->rail_bridge_psi) Kov_Fprintf_Round_Trip(f, " %.2f %.2f %.2f\n", t[0], t[1], t[2]);
    Kov_Fprintf_Round_Trip(f, " %.2f %.2f %.2f\n", r->rail_a[0], r->rail_a[1], r->rail_a[2]);
    for (int row = 0; row < 12; ++row) Kov_Fprintf_Round_Trip(f, " %.2f", r->building_psi[row][3]);
}

// Reads into an existing record and stops at the first number that does not convert. Fields after
// that point keep what the record held before, such as values from Nad_Default_Ec0.
void Nad_Read_Ec0(FILE* f, NadEc0Record* r, int positioned)
{
    if (!f || !r) return;

    // old_block starts at 1 so that a positioned read takes all four situations.
    int old_block = 1;
    // With positioned 0 the reader first spools to " Lastfaktoren" under "#NAD" and gives up when
    // it is not found; otherwise the file must already stand at the first number.
    if (positioned == 0 && Nad_Spool(f, " Lastfaktoren", "#NAD", &old_block) != 1) return;

    for (int row = 0; row < 7; ++row)
        if (!read_pair(f, r->building_gamma[NAD_EC0_PERSISTENT][row])) return;
    // When Nad_Spool reports old_block 0, the file holds only the persistent situation's seven
    // building pairs, and the other three situations keep their values.
    if (old_block > 0)
        for (int s = 1; s < 4; ++s)
            for (int row = 0; row < 7; ++row)
                if (!read_pair(f, r->building_gamma[s][row])) return;
    for (int row = 0; row < 12; ++row)
        if (!read_triple(f, r->building_psi[row])) return;

    // version is set to 2 before the layout number is scanned, so a file that ends after the
    // building factors leaves version at 2.
    r->version = 2;
    if (Nad_Scan(f, "%d", &r->version) != 1) return;

    // Layouts above 3 hold 15 pairs per situation; layout 3 and below hold 14, which are read into
    // rows 0 to 6 and 8 to 14.
    if (r->version > 3) {
        for (int s = 0; s < 4; ++s)
            for (int row = 0; row < 15; ++row)
                if (!read_pair(f, r->bridge_gamma[s][row])) return;
    } else {
        // up to layout 3 there was no pedestrian-traffic row: it takes the
        // factors of road traffic
        for (int s = 0; s < 4; ++s) {
            for (int row = 0; row < 15; ++row) {
                if (row == 7) continue;
                if (!read_pair(f, r->bridge_gamma[s][row])) return;
            }
            // A file with road traffic at (1.5, 0) therefore also gives row 7 the values (1.5, 0).
            r->bridge_gamma[s][7][0] = r->bridge_gamma[s][6][0];
            r->bridge_gamma[s][7][1] = r->bridge_gamma[s][6][1];
        }
    }
    for (auto& t : r->road_bridge_psi)
        if (!read_triple(f, t)) return;
    for (auto& t : r->footbridge_psi)
        if (!read_triple(f, t)) return;
    for (auto& t : r->rail_bridge_psi)
        if (!read_triple(f, t)) return;
    if (!read_triple(f, r->rail_a)) return;

    // Before layout 5 the seismic psi2 column is not in the file, so it keeps the record's earlier
    // value.
    if (r->version >= 5)
        for (int row = 0; row < 12; ++row)
            if (!read_value(f, &r->building_psi[row][3])) return;
}

// Two null records count as equal and a single null counts as different. Otherwise any of the 383
// values apart by more than 0.0001 makes the result 1, and version is ignored.
int Nad_Differs_Ec0(const NadEc0Record* a, const NadEc0Record* b)
{
    if (!a || !b) return a != b;
    const bool same = all_values(a, b, [](double x, double y) { return std::fabs(x - y) <= 0.0001; });
    return same ? 0 : 1;
}

// Copies every value but keeps the layout number dst already had. Self-copy and null pointers do
// nothing.
void Nad_Copy_Ec0(NadEc0Record* dst, const NadEc0Record* src)
{
    if (!dst || !src || dst == src) return;
    const int version = dst->version;
    *dst = *src;
    dst->version = version;
}

int Nad_Ec0_Zero() { return 0; }

// Display labels in the order of the tables: seven building actions, twelve psi rows, and a
// category label per psi row (empty for the last six). These are followed by fifteen bridge
// actions, fourteen road-bridge rows, the footbridge and rail labels, five more labels, and two
// single texts.
const NadEc0RowNames NadEc0Rows = {
    {"ständige Lasten", "veränderliche Lasten", "Flüssigkeitsdruck/Maschinenlasten", "Zwang", "Vorspannung",
     "außergewöhnliche Einwirkungen", "Erdbeben"},
    {"Wohn-, Büroräume", "Versammlungs-, Verkaufsräume", "Lagerräume", "Fahrzeuge bis 30 kN", "Fahrzeuge bis 160 kN",
     "Dächer", "Schnee/Eis bis 1000 m ü.NN", "Schnee/Eis über 1000 m ü.NN", "Wind", "Temperatur", "Baugrundsetzungen",
     "sonstige Einwirkungen"},
    {"A, B", "C, D", "  E ", "  F ", "  G ", "  H ", "", "", "", "", "", ""},
    {"ständige Lasten", "Vorspannung linear", "Vorspannung nichtlinear", "Vorspannung lokal", "Setzung linear",
     "Setzung nichtlinear", "Straßenverkehr", "Fußgängerverkehr", "Schienenverkehr Lastgruppe 11 bis 31",
     "Schienenverkehr Lastgr. 16, 17, SW/2", "veränderliche Lasten", "Bauausführung", "Temperatur",
     "außergwöhnliche Einwirkungen", "Erdbeben"},
    {"gr1a Doppelachse", "gr1a Gleichmäßig verteilte Last", "gr1a Geh- und Radwegbelastung", "gr1b (Einzelachse)",
     "gr2 (Horizontalkräfte", "gr3 (Gehwegbelastung)", "gr4 (LM4 - Menschengedränge)", "gr5 (LM5 - Spezialfahrzeuge)",
     "Wind ständige Bemessungssituation", "Temperatur", "Baugrundsetzungen", "Temperaturlasten",
     "Schneelasten (Bauzeit)", "Lasten aus Bauausführung"},
    // gr1, Q_fwk, gr2, F_wk, T_k, Q_Sn,k, Q_c
    {"gr1\xCE\\ \xCEr",
     "Q\xCE\\"
     "fwk\xCEr",
     "gr2\xCE\\ \xCEr", "F\xCE\\wk\xCEr", "T\xCE\\k\xCEr", "Q\xCE\\Sn,k\xCEr",
     "Q\xCE\\"
     "c\xCEr"},
    {"LM 71",
     "SW/0",
     "SW/2",
     "Unbeladener Zug",
     "HSLM",
     "Seitenstoä",
     "Lasten auf Dienstwege",
     "Betriebslastenzug",
     "Horizontaler Erddruck infolge",
     "Aerodynamische Einwirkungen",
     "gr11 (LM 71 + SW/0)",
     "gr12 (LM 71 + SW/0)",
     "gr13 (Bremsen/Anfahren)",
     "gr14 (Zentrifugalkraft/Seitenstoß)",
     "gr15 (unbeladener Zug)",
     "gr16 (SW/2)",
     "gr17 (SW/2)",
     "gr21 (LM 71 +SW/0)",
     "gr22 (LM 71 +SW/0)",
     "gr23 (Bremsen/Anfahren)",
     "gr24 (Zentrifugalkraft/Seitenstoß)",
     "gr26 (SW/2)",
     "gr27 (SW/2)",
     "gr31 (LM 71 +SW/0)",
     "Aerodynamische Einwirkungen",
     "Allgemeine Lasten aus"},
    // F_wk, F_W** (superscript), T_k, Q_Sn,k (Bauausführung), Q_c
    {"F\xCE\\wk\xCEr   ", "F\xCE\\W\xCE/**   \xCEr", "T\xCE\\k\xCEr   ", "Q\xCE\\Sn,k\xCEr (Bauausf\x81hrung)   ",
     "Q\xCE\\"
     "c\xCEr   "},
    "Überschreitung der Verkehrslasten",
    "Instandhaltung für Dienstgehwege",
};
