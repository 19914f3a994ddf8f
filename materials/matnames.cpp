// Material and fastener names and the choice lists of the material library.
#include "materials/matnames.h"

#include <cstdio>
#include <cstring>

#include "base/kovmem.h"
#include "base/ttool.h"
#include "materials/alguete.h"
#include "materials/fastener.h"
#include "materials/holzgueten.h"
#include "materials/matlvl.h"
#include "materials/stguete.h"
#include "nad/nadactive.h"
#include "platform/kovcp.h"
#include "platform/kovnumtext.h"

namespace {

// Returned by Mat_Name for a kind outside its switch, and by Mat_Grade_Name for a kind without a
// grade text, including -12 and -13.
const char kUndefinedMaterial[] = "nicht definiertes Material";
// Both Fastener_Type_Name variants return this text unconverted when the type lies outside -2..46.
const char kUndefinedFastener[] = "nicht definiert";

// ---- fastener type names --------------------------------------------------------

struct FastenerNames {
    const char* short_form;
    const char* long_form; // NULL: same as the short form
};

// Texts in UTF-8, by type + 2 (types -2 .. 46).
const FastenerNames kFastenerNames[] = {
    {"ohne Verbund", nullptr},
    {"Klebeverbindung", nullptr},
    {"Nagel", nullptr},
    {"Klammer", nullptr},
    {"Schraube 1A", "Holzschraube"},
    {"Schraube 1B", "Holzschraube"},
    {"Schraube 1C", "Holzschraube"},
    {"Schraube 2A", "Holzschraube"},
    {"Schraube 2B", "Holzschraube"},
    {"Schraube 2C", "Holzschraube"},
    {"Schraube 3A", "Holzschraube"},
    {"Schraube 3B", "Holzschraube"},
    {"Schraube 3C", "Holzschraube"},
    {"SPAX Senkkopf Teilgewinde", nullptr},
    {"SPAX Tellerkopf Teilgewinde", nullptr},
    {"SPAX Senkkopf Vollgewinde", nullptr},
    {"ASSY-plus VG Zylinderkopf", nullptr},
    {"ASSY-plus VG Senkfräst.kopf", nullptr},
    {"Sondernagel 1A", "Sondernagel"},
    {"Sondernagel 1B", "Sondernagel"},
    {"Sondernagel 1C", "Sondernagel"},
    {"Sondernagel 2A", "Sondernagel"},
    {"Sondernagel 2B", "Sondernagel"},
    {"Sondernagel 2C", "Sondernagel"},
    {"Sondernagel 3A", "Sondernagel"},
    {"Sondernagel 3B", "Sondernagel"},
    {"Sondernagel 3C", "Sondernagel"},
    {"Ringdübel A1", "Ringdübel A1/B1"},
    {"Scheibendübel C1", "Scheibendübel C1/C2"},
    {"Scheibendübel C5", nullptr},
    {"Scheibendübel C10", "Scheibendübel C10/C11"},
    {"Stabdübel", nullptr},
    {"Bolzen", nullptr},
    {"Scheibendübel B1", "Scheibendübel B1/A1"},
    {"Scheibendübel C2", "Scheibendübel C2/C1"},
    {"Scheibendübel C11", "Scheibendübel C11/C10"},
    {"Sondernagel 1D", "Sondernagel"},
    {"Sondernagel 1E", "Sondernagel"},
    {"Sondernagel 1F", "Sondernagel"},
    {"Sondernagel 2D", "Sondernagel"},
    {"Sondernagel 2E", "Sondernagel"},
    {"Sondernagel 2F", "Sondernagel"},
    {"Sondernagel 3D", "Sondernagel"},
    {"Sondernagel 3E", "Sondernagel"},
    {"Sondernagel 3F", "Sondernagel"},
    {"ASSY benutzerdefiniert", nullptr},
    {"SPAX benutzerdefiniert", nullptr},
    {"Simpson CNA", nullptr},
    {"Simpson CSA", nullptr},
};

// Looks up the UTF-8 text of a fastener type at index type + 2. Type 2 gives "Schraube 1A", or
// "Holzschraube" when long_form is nonzero; type 0 has no long form and gives "Nagel" either way.
// NULL tells the callers to fall back to the undefined text.
const char* Fastener_Name_Utf8(int type, int long_form)
{
    const int n = (int)(sizeof kFastenerNames / sizeof kFastenerNames[0]);
    // With 49 rows n is 49, so type 46 (index 48) is the last one accepted, and type 47 or -3
    // gives NULL.
    if (type < -2 || type + 2 >= n) return nullptr;
    const FastenerNames& f = kFastenerNames[type + 2];
    return (long_form != 0 && f.long_form) ? f.long_form : f.short_form;
}

// ---- static lists -----------------------------------------------------------------

const char* const kKindNames[20] = {
    "Nadelholz",  "Laubholz",       "Brettschicht EC", "Brettschicht DIN",   "OSB",
    "Gipskarton", "Sperrholz",      "Spanplatte",      "Faserplatte",        "Fermacell",
    "Kerto-S",    "Kerto-Q",        "Stahlblech",      "Furnierschichtholz", "Frei",
    "Ohne",       "Aluminiumblech", "Baubuche GL75",   "Baubuche Platte",    "Steico LVL",
};
// The service class texts carry a leading blank.
const char* const kServiceClasses[3] = {" 1", " 2", " 3"};
const char* const kPanelUse[4] = {"Platte parallel", "Platte senkrecht", "Scheibe parallel", "Scheibe senkrecht"};
const char* const kOsb[3] = {"OSB 2", "OSB 3", "OSB 4"};
const char* const kGypsum[3] = {"GKB", "GKF", "GKBi"};
const char* const kPlywood[6] = {"F20/10", "F20/15", "F25/10", "F40/30", "F50/25", "F60/10"};
const char* const kParticleboard[4] = {"Typ P4", "Typ P5", "Typ P6", "Typ P7"};
const char* const kFibreboard[2] = {"Hart", "Mittelhart"};
const char* const kFermacell[5] = {"10 mm", "12,5 mm", "15 mm", "18 mm", "25 mm"};
const char* const kKertoS[1] = {"21-75 mm"};
const char* const kKertoQ[2] = {"21-24 mm", "27-69 mm"};
const char* const kBeechPanel[3] = {"S 40 mm", "S 60 mm", "Q 40 mm"};
// "X t<=24" and "X t>=27" with the signs as the bytes 0xF3 and 0xF2.
const char* const kLvl[3] = {"R",
                             "X t\xF3"
                             "24",
                             "X t\xF2"
                             "27"};

// A list pointer with its entry count, as Grade_List hands it out; entries NULL means the kind has
// no grade list.
struct List {
    ChoiceEntry* entries;
    int count;
};

// Static entries that Build_Lists fills once; later builder calls only rewrite their colours, and
// the texts stay.
ChoiceEntry g_kinds[20];
ChoiceEntry g_service[3];
ChoiceEntry g_panel_use[4];
ChoiceEntry g_no_grade[1];
ChoiceEntry g_softwood_ec[SOFTWOOD_GRADE_COUNT];
ChoiceEntry g_softwood_din[SOFTWOOD_GRADE_COUNT];
ChoiceEntry g_hardwood_ec[HARDWOOD_GRADE_COUNT_EC];
ChoiceEntry g_hardwood_din[HARDWOOD_GRADE_COUNT_DIN];
ChoiceEntry g_glulam_ec[GLULAM_GRADE_COUNT_EC];
ChoiceEntry g_glulam_din[GLULAM_GRADE_COUNT_DIN];
ChoiceEntry g_osb[3];
ChoiceEntry g_gypsum[3];
ChoiceEntry g_plywood[6];
ChoiceEntry g_particleboard[4];
ChoiceEntry g_fibreboard[2];
ChoiceEntry g_fermacell[5];
ChoiceEntry g_kerto_s[1];
ChoiceEntry g_kerto_q[2];
ChoiceEntry g_steel[2];
ChoiceEntry g_aluminium[ALU_GRADE_COUNT];
ChoiceEntry g_beech_gl75[BEECH_LVL_GRADE_COUNT];
ChoiceEntry g_beech_panel[3];
ChoiceEntry g_lvl[3];
ChoiceEntry g_lvl_studs[LVL_WALL_SECTIONS];
ChoiceEntry g_joists[LVL_JOIST_SECTIONS];

// Own copies of the LVL section names, 63 characters at most, so the stud and joist entries point
// into these buffers and not into the product tables.
char g_stud_names[LVL_WALL_SECTIONS][64];
char g_joist_names[LVL_JOIST_SECTIONS][64];

// The fastener choice list and the catalogue's pools, each entry with a text
// buffer of its own.
ChoiceEntry g_fasteners[FASTENER_POSITION_COUNT];
// Writable text buffers; each entry of g_fasteners and g_pools points at its own buffer, so
// writing a buffer changes that entry's text in place.
char g_fastener_texts[FASTENER_POSITION_COUNT][MAT_CHOICE_TEXT_SIZE];
// The long names of the fastener type behind each position, filled from kPositionTypes when the
// lists are built.
const char* g_position_names[FASTENER_POSITION_COUNT];
ChoiceEntry g_pools[3][MAT_CHOICE_POOL_SIZE];
char g_pool_texts[3][MAT_CHOICE_POOL_SIZE][MAT_CHOICE_TEXT_SIZE];

// Panel kind entries that carry their kind number beside the text: 7 kinds in the first list, 10
// in the second.
KindChoiceEntry g_panel_kinds[7];
KindChoiceEntry g_panel_or_none[10];
// Heap copies handed out by Panel_Or_None_Choice_List; each one is freed by the next call that
// replaces it.
char* g_panel_or_none_copies[10];

// Set after the first Build_Lists, so the static lists are filled only once per run.
bool g_built = false;

// Entries start with colour 0 and point at the given texts, which are not copied and must outlive
// the list.
void Fill_Texts(ChoiceEntry* list, const char* const* texts, int n)
{
    for (int i = 0; i < n; ++i) list[i] = ChoiceEntry{0, texts[i]};
}

void Fill_Grades(ChoiceEntry* list, const TimberGrade* rows, int n)
{
    for (int i = 0; i < n; ++i) list[i] = ChoiceEntry{0, rows[i].name};
}

// Copies src into dst of size bytes, cut to fit.
void Copy_Bounded(char* dst, size_t size, const char* src)
{
    // Copies at most size - 1 bytes and always terminates, so size must be at least 1; a
    // 70-character name copied into a 64-byte buffer keeps its first 63 characters.
    const size_t n = strnlen(src, size - 1);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

void Fill_Sections(ChoiceEntry* list, char (*names)[64], int n, const LvlProduct* p)
{
    for (int i = 0; i < n; ++i) {
        // A missing product, a table not built yet or an index past the product's count gives an
        // empty name instead of a read from the table.
        const char* src = (p && p->sections && i < p->count) ? p->sections[i].name : "";
        Copy_Bounded(names[i], sizeof names[i], src);
        list[i] = ChoiceEntry{0, names[i]};
    }
}

// The fastener type whose long name stands for a fastener position.
const int kPositionTypes[FASTENER_POSITION_COUNT] = {-2, -1, 0,  1,  2,  11, 12, 13, 14, 15,
                                                     16, 25, 26, 27, 28, 29, 30, 31, 32, 33};

// Fills every static list from the fixed texts, the grade tables, the steel and aluminium grade
// names and the LVL tables; Mat_Choice_Lists_Init calls it once.
void Build_Lists()
{
    Fill_Texts(g_service, kServiceClasses, 3);
    Fill_Texts(g_kinds, kKindNames, 20);
    // The three pools start with empty texts, and each entry points at its own buffer for the
    // catalogue to write later.
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < MAT_CHOICE_POOL_SIZE; ++i) {
            g_pool_texts[p][i][0] = '\0';
            g_pools[p][i] = ChoiceEntry{0, g_pool_texts[p][i]};
        }
    // The fastener texts start empty; Fastener_Choice_List copies the position names into them on
    // each call.
    for (int i = 0; i < FASTENER_POSITION_COUNT; ++i) {
        g_fastener_texts[i][0] = '\0';
        g_fasteners[i] = ChoiceEntry{0, g_fastener_texts[i]};
        // Position 2 maps to type 0 and so to "Nagel", and position 4 maps to type 2 and so to its
        // long form "Holzschraube". Position 5 maps to type 11, "SPAX Senkkopf Teilgewinde".
        g_position_names[i] = Fastener_Type_Name(kPositionTypes[i], 1);
    }
    Fill_Texts(g_panel_use, kPanelUse, 4);
    Fill_Grades(g_softwood_ec, SoftwoodGradesEc, SOFTWOOD_GRADE_COUNT);
    Fill_Grades(g_softwood_din, SoftwoodGradesDin, SOFTWOOD_GRADE_COUNT);
    Fill_Grades(g_hardwood_ec, HardwoodGradesEc, HARDWOOD_GRADE_COUNT_EC);
    Fill_Grades(g_hardwood_din, HardwoodGradesDin, HARDWOOD_GRADE_COUNT_DIN);
    Fill_Grades(g_glulam_ec, GlulamGradesEc, GLULAM_GRADE_COUNT_EC);
    Fill_Grades(g_glulam_din, GlulamGradesDin, GLULAM_GRADE_COUNT_DIN);
    Fill_Grades(g_beech_gl75, BeechLvlGrades, BEECH_LVL_GRADE_COUNT);
    Fill_Texts(g_osb, kOsb, 3);
    Fill_Texts(g_gypsum, kGypsum, 3);
    Fill_Texts(g_plywood, kPlywood, 6);
    Fill_Texts(g_particleboard, kParticleboard, 4);
    Fill_Texts(g_fibreboard, kFibreboard, 2);
    Fill_Texts(g_fermacell, kFermacell, 5);
    Fill_Texts(g_kerto_s, kKertoS, 1);
    Fill_Texts(g_kerto_q, kKertoQ, 2);
    Fill_Texts(g_beech_panel, kBeechPanel, 3);
    Fill_Texts(g_lvl, kLvl, 3);
    // The section names are only present if the LVL tables were built first; Mat_Choice_Lists_Init
    // ensures them before this call, and without them every name would be empty.
    Fill_Sections(g_lvl_studs, g_stud_names, LVL_WALL_SECTIONS, Lvl_Wall_Product());
    Fill_Sections(g_joists, g_joist_names, LVL_JOIST_SECTIONS, Lvl_Joist_Product());
    // Only the steel grades 5 and 7 are offered; Mat_Name maps the grades 0..3 onto these two.
    g_steel[0] = ChoiceEntry{0, Steel_Guete_Name(5)};
    g_steel[1] = ChoiceEntry{0, Steel_Guete_Name(7)};
    for (int i = 0; i < ALU_GRADE_COUNT; ++i) g_aluminium[i] = ChoiceEntry{0, Alu_Guete_Name((unsigned)i)};
    g_no_grade[0] = ChoiceEntry{0, "-----"};

    // These are indices into kKindNames: OSB to Fermacell (4..9) and Steico LVL (19).
    static const int panel_kinds[7] = {4, 5, 6, 7, 8, 9, 19};
    for (int i = 0; i < 7; ++i) g_panel_kinds[i] = KindChoiceEntry{0, kKindNames[panel_kinds[i]], panel_kinds[i]};
    // The panel kinds 4..9, plus Kerto-S, Kerto-Q, Frei and Ohne.
    static const int panel_or_none[10] = {4, 5, 6, 7, 8, 9, 10, 11, 14, 15};
    for (int i = 0; i < 10; ++i)
        g_panel_or_none[i] = KindChoiceEntry{0, kKindNames[panel_or_none[i]], panel_or_none[i]};
}

// The grade list of a kind as Mat_Name and Mat_Grade_Name read it (the grade
// tables' names for the timber kinds), {NULL, 0} for a kind without one.
List Grade_List(int kind)
{
    // Whether an EC5 annex is active picks the EC or the DIN list only for softwood and hardwood;
    // the glulam kinds 2 and 3 each have a fixed list.
    const bool annex = ActiveNadEc5 != nullptr;
    switch (kind) {
        case 0: return annex ? List{g_softwood_ec, SOFTWOOD_GRADE_COUNT} : List{g_softwood_din, SOFTWOOD_GRADE_COUNT};
        case 1:
            return annex ? List{g_hardwood_ec, HARDWOOD_GRADE_COUNT_EC}
                         : List{g_hardwood_din, HARDWOOD_GRADE_COUNT_DIN};
        case 2: return {g_glulam_ec, GLULAM_GRADE_COUNT_EC};
        case 3: return {g_glulam_din, GLULAM_GRADE_COUNT_DIN};
        case 4: return {g_osb, 3};
        case 5: return {g_gypsum, 3};
        case 6: return {g_plywood, 6};
        case 7: return {g_particleboard, 4};
        case 8: return {g_fibreboard, 2};
        case 9: return {g_fermacell, 5};
        case 10: return {g_kerto_s, 1};
        case 11: return {g_kerto_q, 2};
        case 17: return {g_beech_gl75, BEECH_LVL_GRADE_COUNT};
        case 18: return {g_beech_panel, 3};
        case 19:
        // Kinds 19 and -11 share the three LVL grade texts.
        case -11: return {g_lvl, 3};
        case -12: return {g_lvl_studs, LVL_WALL_SECTIONS};
        case -13: return {g_joists, LVL_JOIST_SECTIONS};
        default: return {nullptr, 0};
    }
}

// Returns NULL when the kind has no list, or when the grade is negative or past the list's count,
// so callers can fall back to a text of their own.
const char* List_Text(int kind, int grade)
{
    const List l = Grade_List(kind);
    if (!l.entries || grade < 0 || grade >= l.count) return nullptr;
    return l.entries[grade].text;
}

void Set_Colour(ChoiceEntry* list, int n, int colour)
{
    for (int i = 0; i < n; ++i) list[i].colour = colour;
}

// Three separate buffers, so a Mat_Grade_Name call does not overwrite a text that Mat_Name
// returned; each buffer is overwritten by the next call of its own function.
char g_name[256];
char g_user_name[256];
char g_grade_name[256];

} // namespace

// Converts the UTF-8 text to code page 850 for display; the undefined text is returned as it
// stands.
const char* Fastener_Type_Name(int type, int long_form)
{
    const char* utf8 = Fastener_Name_Utf8(type, long_form);
    return utf8 ? cp850(utf8) : kUndefinedFastener;
}

// Uses the same lookup as Fastener_Type_Name, but converts with cp1252.
const char* Fastener_Type_Name_Win(int type, int long_form)
{
    const char* utf8 = Fastener_Name_Utf8(type, long_form);
    return utf8 ? cp1252(utf8) : kUndefinedFastener;
}

// The ASSY and SPAX head lists and the LVL tables are requested on every call, before the built
// check; only the static lists are made once. The LVL tables must exist before Build_Lists runs,
// because it copies their section names.
void Mat_Choice_Lists_Init(void)
{
    Assy_Head_List();
    Spax_Head_List();
    Lvl_Wall_Ensure(1000);
    Lvl_Joist_Ensure(1000);
    if (g_built) return;
    Build_Lists();
    g_built = true;
}

const char* Mat_Name(int kind, int grade)
{
    // Ensures the lists exist, because the grade texts come from them.
    Mat_Choice_Lists_Init();
    const char* prefix;
    bool comma = false; // grade text after ", " (timber), else directly
    switch (kind) {
        // Timber kinds put the grade after ", ": a grade text T of kind 0 gives "Nadelvollholz,
        // T".
        case 0: prefix = "Nadelvollholz", comma = true; break;
        case 1: prefix = "Laubholz", comma = true; break;
        case 2: prefix = "Brettschichtholz EC", comma = true; break;
        case 3: prefix = "Brettschichtholz DIN", comma = true; break;
        case 17: prefix = "Baubuche GL75", comma = true; break;
        case 4: {
            // The grade text ("OSB 3") replaces the prefix.
            const char* t = List_Text(kind, grade);
            // Grade 1 gives "OSB 3"; a grade outside 0..2 leaves just "OSB".
            Kov_Snprintf(g_name, sizeof g_name, "%s", t ? t : "OSB");
            return g_name;
        }
        // The panel prefixes end in a blank and take the grade text directly: kind 6 with grade 2
        // gives "Sperrholz F25/10".
        case 5: prefix = "Gipskarton "; break;
        case 6: prefix = "Sperrholz "; break;
        case 7: prefix = "Spanplatte "; break;
        case 8: prefix = "Faserplatte "; break;
        case 9: prefix = "Fermacell "; break;
        case 10: prefix = "Kerto-S "; break;
        case 11: prefix = "Kerto-Q "; break;
        case 18: prefix = "Baubuche "; break;
        case 19: prefix = "Steico LVL "; break;
        case -11: prefix = "Steico GLVL "; break;
        case -12: prefix = "Steico Wall "; break;
        case -13: prefix = "Steico Joist "; break;
        case 12: {
            const char* t = "";
            // Grade 0 becomes steel grade 5 and grades 1..3 become grade 7; higher grades pass
            // through unchanged. A negative grade leaves "Stahlblech " with nothing after it.
            if (grade >= 0) t = Steel_Guete_Name(grade == 0 ? 5 : grade <= 3 ? 7 : grade);
            Kov_Snprintf(g_name, sizeof g_name, "Stahlblech %s", t);
            return g_name;
        }
        case 16: {
            const char* t = grade >= 0 ? Alu_Guete_Name((unsigned)grade) : "";
            Kov_Snprintf(g_name, sizeof g_name, "Aluminiumblech %s", t);
            return g_name;
        }
        case 14: Kov_Snprintf(g_name, sizeof g_name, "%s", "frei "); return g_name;
        case 15: Kov_Snprintf(g_name, sizeof g_name, "%s", "ohne"); return g_name;
        default: Kov_Snprintf(g_name, sizeof g_name, "%s", kUndefinedMaterial); return g_name;
    }
    const char* t = List_Text(kind, grade);
    // Without a grade text the prefix stands alone; for a panel it keeps its trailing blank, as in
    // "Sperrholz ".
    if (!t)
        Kov_Snprintf(g_name, sizeof g_name, "%s", prefix);
    else
        Kov_Snprintf(g_name, sizeof g_name, comma ? "%s, %s" : "%s%s", prefix, t);
    return g_name;
}

const char* Mat_User_Name(int kind, int grade, const UserMaterial* user)
{
    // Only kind -999, kind 14 or grade -999 takes the user's record; every other pair goes through
    // Mat_Name. So kind 14 never reaches Mat_Name's "frei " text from here.
    if (kind != -999 && kind != 14 && grade != -999) return Mat_Name(kind, grade);
    if (!user) return nullptr;
    // The record's name need not be terminated within its field.
    const size_t n = strnlen(user->name, sizeof user->name);
    // One byte longer than the field, so a name that fills the whole field still gets its
    // terminator.
    char own[sizeof user->name + 1];
    std::memcpy(own, user->name, n);
    own[n] = '\0';
    // The blanks that pad the record's name are trimmed first, so the suffix follows the name
    // directly.
    Str_Trim_Trailing_Blanks(own);
    Kov_Snprintf(g_user_name, sizeof g_user_name, "%s (benutzerdefiniert)", own);
    Str_Trim_Trailing_Blanks(g_user_name);
    return g_user_name;
}

const char* Mat_Grade_Name(int kind, int grade)
{
    Mat_Choice_Lists_Init();
    const char* t;
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 17:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 18:
        case 19:
        // List kinds read their grade text; a grade outside the list gives NULL, and so an empty
        // text below.
        case -11: t = List_Text(kind, grade); break;
        // Steel passes the grade straight to Steel_Guete_Name, without the 0..3 mapping that
        // Mat_Name applies.
        case 12: t = Steel_Guete_Name(grade); break;
        case 14: t = "frei "; break;
        case 15: t = "--- "; break;
        // The LVL section kinds -12 and -13 and any unknown kind give the undefined-material text,
        // not a grade.
        default: return kUndefinedMaterial;
    }
    // A grade outside the kind's range has no text (never the previous one).
    Kov_Snprintf(g_grade_name, sizeof g_grade_name, "%s", t ? t : "");
    return g_grade_name;
}

// Copies the position names of the chosen groups into the front of the shared fastener list, in a
// fixed group order; entries past the returned count keep the texts of earlier calls. With groups
// 0x21 the list holds "ohne Verbund" followed by positions 2..10; count is 10 and positions gets
// 0, 2, 3, ..., 10.
ChoiceEntry* Fastener_Choice_List(unsigned groups, int colour, int* count, int* positions)
{
    Mat_Choice_Lists_Init();
    // Every entry takes the colour, including those past this call's count.
    Set_Colour(g_fasteners, FASTENER_POSITION_COUNT, colour);
    // The order of this table, not the bit values, sets the order in the list: dowels and bolts
    // (15, 16) come before the connectors (11..14 and 17..19).
    static const struct {
        unsigned bit;
        int first, last;
    } groups_in_order[] = {{0x20, 0, 0}, {0x10, 1, 1}, {0x01, 2, 10}, {0x02, 15, 16}, {0x04, 11, 14}, {0x08, 17, 19}};
    int n = 0;
    for (const auto& g : groups_in_order) {
        if (!(groups & g.bit)) continue;
        for (int p = g.first; p <= g.last; ++p) {
            Copy_Bounded(g_fastener_texts[n], MAT_CHOICE_TEXT_SIZE, g_position_names[p]);
            if (positions) positions[n] = p;
            ++n;
        }
    }
    if (count) *count = n;
    return g_fasteners;
}

KindChoiceEntry* Panel_Kind_Choice_List(int* width, int* count, int colour)
{
    Mat_Choice_Lists_Init();
    // Width 11 and count 7 are fixed; only the colour changes from call to call.
    for (auto& e : g_panel_kinds) e.colour = colour;
    if (width) *width = 11;
    if (count) *count = 7;
    return g_panel_kinds;
}

KindChoiceEntry* Panel_Or_None_Choice_List(int* width, int* count, int colour)
{
    Mat_Choice_Lists_Init();
    for (int i = 0; i < 10; ++i) {
        KindChoiceEntry& e = g_panel_or_none[i];
        e.colour = colour;
        // A fresh copy of the text on every call; the previous one goes.
        char* copy = Mem_Strdup_Tagged(__FILE__, __LINE__, "matnames", kKindNames[e.kind]);
        if (g_panel_or_none_copies[i]) Mem_Free_Tagged(__FILE__, __LINE__, "matnames", g_panel_or_none_copies[i]);
        g_panel_or_none_copies[i] = copy;
        e.text = copy ? copy : kKindNames[e.kind];
    }
    if (width) *width = 11;
    if (count) *count = 10;
    return g_panel_or_none;
}

ChoiceEntry* Mat_Grade_Choice_List(int kind, int* width, int* count, int colour, int not_offered_colour)
{
    Mat_Choice_Lists_Init();

    // All lists sit in one table, so every call resets the colour of every entry; this undoes the
    // not-offered colour that an earlier -5 call set.
    ChoiceEntry* const lists[] = {g_kinds,       g_service,      g_panel_use,     g_softwood_ec, g_softwood_din,
                                  g_hardwood_ec, g_hardwood_din, g_glulam_ec,     g_glulam_din,  g_osb,
                                  g_gypsum,      g_plywood,      g_particleboard, g_fibreboard,  g_fermacell,
                                  g_kerto_s,     g_kerto_q,      g_steel,         g_aluminium,   g_beech_gl75,
                                  g_beech_panel, g_lvl,          g_lvl_studs,     g_joists};
    const int counts[] = {20,
                          3,
                          4,
                          SOFTWOOD_GRADE_COUNT,
                          SOFTWOOD_GRADE_COUNT,
                          HARDWOOD_GRADE_COUNT_EC,
                          HARDWOOD_GRADE_COUNT_DIN,
                          GLULAM_GRADE_COUNT_EC,
                          GLULAM_GRADE_COUNT_DIN,
                          3,
                          3,
                          6,
                          4,
                          2,
                          5,
                          1,
                          2,
                          2,
                          ALU_GRADE_COUNT,
                          BEECH_LVL_GRADE_COUNT,
                          3,
                          3,
                          LVL_WALL_SECTIONS,
                          LVL_JOIST_SECTIONS};
    // Keeps the two tables the same length when a list is added to one of them.
    static_assert(sizeof lists / sizeof lists[0] == sizeof counts / sizeof counts[0], "one count per list");
    for (size_t i = 0; i < sizeof counts / sizeof counts[0]; ++i) Set_Colour(lists[i], counts[i], colour);
    // The single "-----" entry always shows with colour 0, whatever colour was asked for.
    g_no_grade[0].colour = 0;

    ChoiceEntry* list;
    int w, n;
    switch (kind) {
        // Kind -999 has no list: the result is NULL, but width 4 and count 1 are still written.
        case -999: list = nullptr, w = 4, n = 1; break;
        // Selectors -1 and -5 offer the first four kinds, and -3 the first nine, up to Fermacell.
        case -1: list = g_kinds, w = 14, n = 4; break;
        case -2: list = g_service, w = 2, n = 3; break;
        case -3: list = g_kinds, w = 14, n = 9; break;
        case -4: list = g_panel_use, w = 14, n = 4; break;
        case -5:
            // Only entry 2 differs; the next call restores its colour in the loop above.
            g_kinds[2].colour = not_offered_colour; // "Brettschicht EC"
            list = g_kinds, w = 14, n = 4;
            break;
        case 12: list = g_steel, w = 9, n = 2; break;
        case 14:
        case 15: list = g_no_grade, w = 4, n = 1; break;
        case 16: list = g_aluminium, w = 15, n = ALU_GRADE_COUNT; break;
        default: {
            // Only the kinds in this table have a drop-down. The width comes from the table, and
            // the entries and count from Grade_List, so softwood and hardwood follow the active
            // annex.
            static const struct {
                int kind, width;
            } widths[] = {{0, 7}, {1, 3},  {2, 10}, {3, 10}, {4, 6},   {5, 6},  {6, 6},   {7, 7},    {8, 7},
                          {9, 5}, {10, 7}, {11, 7}, {17, 8}, {18, 11}, {19, 7}, {-11, 7}, {-12, 16}, {-13, 17}};
            list = nullptr, w = 0, n = 0;
            for (const auto& e : widths) {
                if (e.kind != kind) continue;
                const List l = Grade_List(kind);
                list = l.entries, w = e.width, n = l.count;
                break;
            }
            if (!list) return nullptr; // width and count stay as they are
            break;
        }
    }
    if (width) *width = w;
    if (count) *count = n;
    return list;
}

// The annex decides between the two references for types 13 to 15; types 11 and 12 have one
// reference either way, and 45 and 46 have none without an annex.
const char* Fastener_Approval(int type)
{
    const bool annex = ActiveNadEc5 != nullptr;
    switch (type) {
        case 11:
        case 12: return ", ABZ-9.1-449";
        case 13: return annex ? ", ETA-12/0114" : ", ABZ-9.1-519";
        case 14:
        case 15: return annex ? ", ETA-11/0190" : ", Z-9.1-614";
        case 45:
        case 46: return annex ? ", ETA-04/0013" : "";
        default: return "";
    }
}

// The grade indexes the thicknesses of the kFermacell texts: grade 1 gives 12.5 mm, and any grade
// past 4 gives 0.
double Fermacell_Thickness(unsigned grade)
{
    static const double t[5] = {10.0, 12.5, 15.0, 18.0, 25.0};
    return grade <= 4 ? t[grade] : 0.0;
}

// Grades 0 and 2 ("S 40 mm", "Q 40 mm") are 40 mm thick and grade 1 ("S 60 mm") is 60 mm; any
// other grade gives 0.
double Beech_Panel_Thickness(int grade)
{
    if (grade == 0 || grade == 2) return 40.0;
    if (grade == 1) return 60.0;
    return 0.0;
}

ChoiceEntry* Mat_Choice_Pool(int which)
{
    // The range check comes first, so an invalid pool number does not build the lists.
    if (which < 0 || which > 2) return nullptr;
    Mat_Choice_Lists_Init();
    return g_pools[which];
}

char* Mat_Choice_Pool_Text(int which, int index)
{
    // Both indices are checked before the lists are built; the returned buffer holds
    // MAT_CHOICE_TEXT_SIZE bytes, terminator included.
    if (which < 0 || which > 2 || index < 0 || index >= MAT_CHOICE_POOL_SIZE) return nullptr;
    Mat_Choice_Lists_Init();
    return g_pool_texts[which][index];
}
