// Fastener descriptors: ASSY and SPAX variants, head diameters, pictures and
// the fastener positions of the choice list.
#include "materials/fastener.h"

#include <cmath>

#include "platform/kovcp.h"
#include "platform/kovpalette.h"

namespace {

// Nominal diameters as choice texts, shared by both families: SPAX lists all twelve, while ASSY
// starts at index 2, so its ten entries run from "3.0" to "12.0".
const char* const kDiameters[SPAX_DIAMETER_COUNT] = {"2.0", "2.5", "3.0", "3.5", "4.0",  "4.5",
                                                     "5.0", "6.0", "7.0", "8.0", "10.0", "12.0"};

struct Family {
    const char* const* heads;
    int n_heads;
    const char* const* threads;
    int n_threads;
    const char* const* tips;
    int n_tips;
};

// The table is built on the first call, when cp850 converts the two names with umlauts, and every
// later call returns the same array. Its order is the head index used by Assy_Head_Name, the head
// list and the d_k table of Assy_Head_Diameter.
const char* const* Assy_Heads()
{
    static const char* const heads[ASSY_HEAD_COUNT] = {"Senkkopf",
                                                       cp850("Senkfrästaschenkopf"),
                                                       cp850("Senkfräsrippenkopf"),
                                                       "Linsenkopf",
                                                       "Scheibenkopf",
                                                       "Scheibenkopf II",
                                                       "Zylinderkopf",
                                                       "Panhead Kopf",
                                                       "Kombi-/Sechskantkopf",
                                                       "Balkenschuhschraubenkopf",
                                                       "Top Head Kopf"};
    return heads;
}

const char* const kAssyThreads[ASSY_THREAD_COUNT] = {"Teilgewinde", "Unterkopfgewinde", "Vollgewinde", "Doppelgewinde"};
const char* const kAssyTips[ASSY_TIP_COUNT] = {"Spitzengewinde", "Ring- / Gegengewinde",
                                               "Plus Bohrspitze Pyramidenform", "Plus Bohrspitze Spitzenform"};

// Built on the first call like Assy_Heads, with one name converted by cp850; the array order is
// the SPAX head index.
const char* const* Spax_Heads()
{
    static const char* const heads[SPAX_HEAD_COUNT] = {"Tellerkopf", "Zylinderkopf",        "Senkkopf", "Halbrundkopf",
                                                       "Linsenkopf", cp850("Rückwandkopf"), "Zierkopf"};
    return heads;
}

const char* const kSpaxThreads[SPAX_THREAD_COUNT] = {"Teilgewinde", "Doppelgewinde", "Vollgewinde"};
const char* const kSpaxTips[SPAX_TIP_COUNT] = {"Normalspitze", "CUT-Spitze", "4CUT-Spitze"};

// Bounds-checked lookup: a negative index or one at or past n gives nullptr, so Pick(kSpaxTips,
// SPAX_TIP_COUNT, 3) returns nullptr instead of reading past the table.
const char* Pick(const char* const* table, int n, int i) { return (i >= 0 && i < n) ? table[i] : nullptr; }

// Inclusive at both ends: In(3, 0, 3) is true.
inline bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Each array is sized for the larger family: ASSY for heads, threads and tips, SPAX for diameters.
// The smaller family leaves its tail entries zero-initialised, and built turns true once all four
// arrays are filled.
struct Lists {
    ChoiceEntry heads[ASSY_HEAD_COUNT];
    ChoiceEntry threads[ASSY_THREAD_COUNT];
    ChoiceEntry tips[ASSY_TIP_COUNT];
    ChoiceEntry diameters[SPAX_DIAMETER_COUNT];
    bool built;
};

Lists g_assy = {};
Lists g_spax = {};

// texts must hold at least n entries, and every entry gets the same colour.
void Fill(ChoiceEntry* list, const char* const* texts, int n, int colour)
{
    for (int i = 0; i < n; ++i) list[i] = ChoiceEntry{colour, texts[i]};
}

// The first call of any ASSY list accessor fills all four ASSY lists; later calls only return the
// same object. The descriptor lists use colour 0 and the diameter list BLACK_CI.
Lists& Assy()
{
    if (!g_assy.built) {
        Fill(g_assy.heads, Assy_Heads(), ASSY_HEAD_COUNT, 0);
        Fill(g_assy.threads, kAssyThreads, ASSY_THREAD_COUNT, 0);
        Fill(g_assy.tips, kAssyTips, ASSY_TIP_COUNT, 0);
        // ASSY screws start at 3.0 mm.
        Fill(g_assy.diameters, kDiameters + 2, ASSY_DIAMETER_COUNT, BLACK_CI);
        g_assy.built = true;
    }
    return g_assy;
}

Lists& Spax()
{
    if (!g_spax.built) {
        Fill(g_spax.heads, Spax_Heads(), SPAX_HEAD_COUNT, 0);
        Fill(g_spax.threads, kSpaxThreads, SPAX_THREAD_COUNT, 0);
        Fill(g_spax.tips, kSpaxTips, SPAX_TIP_COUNT, 0);
        Fill(g_spax.diameters, kDiameters, SPAX_DIAMETER_COUNT, BLACK_CI);
        g_spax.built = true;
    }
    return g_spax;
}

} // namespace

// Each name accessor indexes its family table through Pick, so an index outside the table yields
// nullptr rather than a read past its end.
const char* Assy_Head_Name(int head) { return Pick(Assy_Heads(), ASSY_HEAD_COUNT, head); }

const char* Assy_Thread_Name(int thread) { return Pick(kAssyThreads, ASSY_THREAD_COUNT, thread); }

const char* Assy_Tip_Name(int tip) { return Pick(kAssyTips, ASSY_TIP_COUNT, tip); }

const char* Spax_Head_Name(int head) { return Pick(Spax_Heads(), SPAX_HEAD_COUNT, head); }

const char* Spax_Thread_Name(int thread) { return Pick(kSpaxThreads, SPAX_THREAD_COUNT, thread); }

const char* Spax_Tip_Name(int tip) { return Pick(kSpaxTips, SPAX_TIP_COUNT, tip); }

// The list accessors return the first entry of a static array that lives as long as the program;
// its valid length is the family's count from the header.
ChoiceEntry* Assy_Head_List(void) { return Assy().heads; }

ChoiceEntry* Assy_Thread_List(void) { return Assy().threads; }

ChoiceEntry* Assy_Tip_List(void) { return Assy().tips; }

ChoiceEntry* Assy_Diameter_List(void) { return Assy().diameters; }

ChoiceEntry* Spax_Head_List(void) { return Spax().heads; }

ChoiceEntry* Spax_Thread_List(void) { return Spax().threads; }

ChoiceEntry* Spax_Tip_List(void) { return Spax().tips; }

ChoiceEntry* Spax_Diameter_List(void) { return Spax().diameters; }

// The diameter is tested before the head, and d matches when it lies within 0.1 mm of 3.0 or 3.5.
// So 3.45 counts as 3.5, and 4.0 gives -20 whatever the head. With a match, head 4 (Scheibenkopf)
// gives 7.8 and head 5 gives -1. Because head is unsigned, a negative index wraps to a large value
// and gets -10.
double Assy_Head_Diameter(unsigned head, double d)
{
    // One d_k per head, in the order of Assy_Heads; -1 marks a head with no value.
    static const double d_k[ASSY_HEAD_COUNT] = {5.9, 5.9, 5.9, 4.9, 7.8, -1, -1, 5.8, -1, -1, 5.25};
    if (std::fabs(d - 3.0) < 0.1 || std::fabs(d - 3.5) < 0.1) {
        if (head > 10) return -10.0;
        return d_k[head];
    }
    return -20.0;
}

// The tests run in order: the nail first, then every wood screw class and every special nail class
// through their predicates, then single types. Three types share SPAX_Voll.bmp, and a type matched
// nowhere gets nullptr.
const char* Fastener_Bitmap_File(int type)
{
    if (type == FT_NAIL) return "Nagel.bmp";
    if (Fastener_Is_Wood_Screw(type)) return "Schraube.bmp";
    if (Fastener_Is_Special_Nail(type)) return "SonderNagel.bmp";
    switch (type) {
        case FT_SPAX_CSK_PARTIAL: return "SPAX_Teil_Senk.bmp";
        case FT_SPAX_WASHER_PARTIAL: return "SPAX_Teil_Teller.bmp";
        case FT_SPAX_CSK_FULL:
        case FT_ASSY_VG_CYLINDER:
        case FT_ASSY_VG_COUNTERSUNK: return "SPAX_Voll.bmp";
        case FT_RING_A1: return "Ringduebel_A1.bmp";
        case FT_PLATE_C1: return "Scheibenduebel_C1.bmp";
        case FT_PLATE_C5: return "Scheibenduebel_C5.bmp";
        case FT_PLATE_C10: return "Scheibenduebel_C10.bmp";
        case FT_DOWEL: return "Stabduebel_G10.bmp";
        case FT_BOLT: return "Bolzen.bmp";
        case FT_PLATE_B1: return "Scheibenduebel_B1.bmp";
        case FT_PLATE_C2: return "Scheibenduebel_C2.bmp";
        case FT_PLATE_C11: return "Scheibenduebel_C11.bmp";
        default: return nullptr;
    }
}

// positions maps a choice-list index to a FastenerPosition; only a null table or a negative index
// is rejected here. Screws form a 3 x 3 grid read row by row, so row 1, column 2 gives FT_SCREW_1A
// + 5.
FastenerType Fastener_Type_From_Position(int index, int row, int column, const int* positions)
{
    if (!positions || index < 0) return -1;
    const int position = positions[index];
    switch (position) {
        case FP_NO_COMPOSITE: return FT_NO_COMPOSITE;
        case FP_GLUED: return FT_GLUED;
        case FP_NAIL: return FT_NAIL;
        case FP_STAPLE: return FT_STAPLE;
        case FP_SCREW:
            if (In(row, 0, 2) && In(column, 0, 2)) return FT_SCREW_1A + 3 * row + column;
            return -1;
        case FP_SPECIAL_NAIL:
            // Special nails use two blocks. Rows 0..2 by columns 0..2 give 1A..3C, and rows 1..3
            // by columns 3..5 give 1D..3F. Row 2, column 4 gives FT_SPECIAL_NAIL_1D + 4, while row
            // 0, column 3 gives -1.
            if (In(row, 0, 2) && In(column, 0, 2)) return FT_SPECIAL_NAIL_1A + 3 * row + column;
            if (In(row, 1, 3) && In(column, 3, 5)) return FT_SPECIAL_NAIL_1D + 3 * (row - 1) + (column - 3);
            return -1;
        case FP_DOWEL: return FT_DOWEL;
        case FP_BOLT: return FT_BOLT;
        default: break;
    }
    // The remaining positions map by offset into runs of FastenerType, so FP_SPAX_CSK_FULL gives
    // FT_SPAX_CSK_PARTIAL + 2. Each run of types must follow the order of its positions.
    if (In(position, FP_SPAX_CSK_PARTIAL, FP_ASSY_VG_COUNTERSUNK))
        return FT_SPAX_CSK_PARTIAL + (position - FP_SPAX_CSK_PARTIAL);
    if (In(position, FP_RING_A1, FP_PLATE_C10)) return FT_RING_A1 + (position - FP_RING_A1);
    if (In(position, FP_PLATE_B1, FP_PLATE_C11)) return FT_PLATE_B1 + (position - FP_PLATE_B1);
    return -1;
}

// Works as the inverse of Fastener_Type_From_Position, and the wood screw test comes before the
// SPAX range. For FT_SPECIAL_NAIL_1D + 4, the offset 4 gives row 1 + 4 / 3 = 2 and column 3 + 4 %
// 3 = 4, the cell the forward mapping reads.
int Fastener_Position_From_Type(int type, int* row, int* column)
{
    int r = -1, c = -1, position;
    if (In(type, FT_NO_COMPOSITE, FT_STAPLE))
        position = FP_NO_COMPOSITE + (type - FT_NO_COMPOSITE);
    else if (Fastener_Is_Wood_Screw(type))
        position = FP_SCREW, r = (type - FT_SCREW_1A) / 3, c = (type - FT_SCREW_1A) % 3;
    else if (In(type, FT_SPAX_CSK_PARTIAL, FT_ASSY_VG_COUNTERSUNK))
        position = FP_SPAX_CSK_PARTIAL + (type - FT_SPAX_CSK_PARTIAL);
    else if (In(type, FT_SPECIAL_NAIL_1A, FT_SPECIAL_NAIL_3C))
        position = FP_SPECIAL_NAIL, r = (type - FT_SPECIAL_NAIL_1A) / 3, c = (type - FT_SPECIAL_NAIL_1A) % 3;
    else if (In(type, FT_SPECIAL_NAIL_1D, FT_SPECIAL_NAIL_3F))
        position = FP_SPECIAL_NAIL, r = 1 + (type - FT_SPECIAL_NAIL_1D) / 3, c = 3 + (type - FT_SPECIAL_NAIL_1D) % 3;
    else if (In(type, FT_RING_A1, FT_PLATE_C10))
        position = FP_RING_A1 + (type - FT_RING_A1);
    else if (type == FT_DOWEL)
        position = FP_DOWEL;
    else if (type == FT_BOLT)
        position = FP_BOLT;
    else if (In(type, FT_PLATE_B1, FT_PLATE_C11))
        position = FP_PLATE_B1 + (type - FT_PLATE_B1);
    else
        return -1;
    // r stays -1 for unclassed types, so row and column then keep what the caller put there;
    // either pointer may be null.
    if (r >= 0) {
        if (row) *row = r;
        if (column) *column = c;
    }
    return position;
}

// Maps a connector of the first list to its partner type, and Connector_From_Partner maps the
// partner back.
int Connector_To_Partner(int type)
{
    switch (type) {
        case FT_RING_A1: return FT_PLATE_B1;
        case FT_PLATE_C1: return FT_PLATE_C2;
        case FT_PLATE_C10: return FT_PLATE_C11;
        default: return type;
    }
}

int Connector_From_Partner(int type)
{
    switch (type) {
        case FT_PLATE_B1: return FT_RING_A1;
        case FT_PLATE_C2: return FT_PLATE_C1;
        case FT_PLATE_C11: return FT_PLATE_C10;
        default: return type;
    }
}

// A null pointer gives 0 without writing anything. Indexes 0 and 1 stay as they are, while 2
// becomes 3 and is stored back.
int Choice_Index_Shift(int* index)
{
    if (!index) return 0;
    if (*index > 1) ++*index;
    return *index;
}
