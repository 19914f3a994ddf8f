// The material record of a concrete member, the partial factors and their output.
#include "materials/concmember.h"

#include <cmath>
#include <cstring>
#include <string>

#include "base/kovdat.h"
#include "base/kovmem.h"
#include "base/kovmsg.h"
#include "base/kovnum.h"
#include "nad/nadlist.h"
#include "nad/nadselect.h"
#include "output/ioliwrt.h"
#include "output/olifont.h"
#include "platform/kovcp.h"
#include "platform/kovnumtext.h"
#include "platform/kovoli.h"

// Design settings shared through the program; Concrete_Design_Defaults_Set fills them with factor
// mode 2, the annex name kGermany and the factors that mode gives.
ConcreteDesignSettings ConcreteDesign;
// Stays 0 until Concrete_Design_Defaults_Set has filled ConcreteDesign, then 1.
int ConcreteDesignIsSet = 0;

namespace {

// The annex that Material_Safety_Factors_Set activates for its factors in modes other than 0 and
// 1, and the default annex name of ConcreteDesign.
const char* const kGermany = "Deutschland";
const int kDinConcreteDefault = 1; // B25
const int kDinSteelDefault = 2;    // BSt 500 S
const int kEcFirst = 5;            // concrete_index of C12/15
const int kEcLast = 19;            // concrete_index of C100/115
const int kSteelEcFirst = 3;       // steel index of the Eurocode steel A
// Together with kSteelEcFirst this bounds the valid steel indices: 0..2 are DIN steels, 3 and 4
// the two Eurocode steels.
const int kSteelEcLast = 4;

// concrete_index 5..11 (C12/15 .. C40/50) to the DIN grade of about the same
// strength.
const int kToDin[] = {0, 0, 1, 1, 2, 3, 3};

// The names in UTF-8; handed out in code page 850.
const char* const kSituationNames[DESIGN_SITUATION_COUNT] = {"ständig und vorübergehend", "außergewöhnlich", "Erdbeben",
                                                             "Ermüdung", "Brand"};
// Same order as kSituationNames; Design_Situation_Short_Name hands these out.
const char* const kSituationShort[DESIGN_SITUATION_COUNT] = {"ständig", "außerg.", "Erdbeb.", "Ermüd.", "Brand"};

// Converts the UTF-8 text to code page 850 before it goes to the output file.
void put(FILE* f, const char* utf8) { std::fputs(cp850(utf8), f); }

// Every block opened here must be closed by end_block before the next block starts.
void begin_block(FILE* f, const char* kind) { Kov_Fprintf(f, "#SHOWTABLE\n%s\n", kind); }

void end_block(FILE* f) { std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", f); }

// Returns a name held in one static grade, so the next call overwrites it. Indices outside
// kEcFirst..kEcLast give "", for example a DIN index such as 2.
const char* ec_name(int concrete_index)
{
    static ConcreteGrade g;
    if (concrete_index < kEcFirst || concrete_index > kEcLast) return "";
    Concrete_Grade_Init_Ec2(&g, concrete_index - kEcFirst, 0, 2200.0);
    return g.name;
}

// The static grade means the returned name is valid only until the next call.
// Concrete_Grade_Init_Din clamps the index, so any int yields some DIN name.
const char* din_concrete_name(int din_index)
{
    static DinConcreteGrade g;
    Concrete_Grade_Init_Din(&g, din_index);
    return g.name;
}

// Indices 0..4 are DIN grades and 5..19 Eurocode grades; MEMBER_FREE_CODE marks a user-defined
// concrete in the file.
bool valid_concrete(int index) { return (index >= 0 && index <= kEcLast) || index == MEMBER_FREE_CODE; }

bool valid_steel(int index) { return (index >= 0 && index <= kSteelEcLast) || index == MEMBER_FREE_CODE; }

// The structure version on top of the data file's version stack; the read helpers below pass it to
// every field they read.
double& top_version() { return Dat_File_State.versions[Dat_File_State.depth]; }

int read_int(int* v) { return Dat_Read_Field(v, 'i', top_version(), 0.0); }

int read_double(double* v) { return Dat_Read_Field(v, 'd', top_version(), 0.0); }

int write_int(int v) { return Dat_Write_Field(&v, 'i'); }

int write_double(double v) { return Dat_Write_Field(&v, 'd'); }

int end_line() { return Dat_Write_Newline() == EOF ? 1 : 0; }

// Writes one steel line. A free steel is stored as MEMBER_FREE_CODE followed by its full record, a
// table steel as its index; in the Eurocode mode a table steel also gets a reserved 0.0, which
// read_steel_ec reads and drops. Returns 1 on the first write error.
int write_steel(int index, const RebarGrade* g, int ec_mode)
{
    if (index == MEMBER_STEEL_FREE) {
        if (write_int(MEMBER_FREE_CODE)) return 1;
        if (ec_mode && Rebar_Grade_Write(g)) return 1;
    } else {
        if (write_int(index)) return 1;
        if (ec_mode && write_double(0.0)) return 1;
    }
    return end_line();
}

// A steel of the Eurocode mode: a free record or a rebuilt table grade.
int read_steel_ec(int* index, RebarGrade* g, int mode)
{
    // The index is checked before any further field is read, so an unknown index fails the record.
    if (read_int(index) || !valid_steel(*index)) return 1;
    if (*index == MEMBER_FREE_CODE) {
        if (Rebar_Grade_Read(g)) return 1;
        *index = MEMBER_STEEL_FREE;
        return 0;
    }
    // Written as 0.0 by write_steel; its value is not used.
    double reserved;
    if (read_double(&reserved)) return 1;
    // Indices 0..2 are DIN steels and become the old grade with the "not standardised" suffix.
    // Otherwise mode 1 gives the BSt 500 names and other modes the B500 names; for example index 4
    // in mode 2 gives B500B.
    if (*index < kSteelEcFirst)
        Rebar_Grade_From_Din(g, *index);
    else if (mode == 1)
        Rebar_Grade_Init(g, *index - kSteelEcFirst);
    else
        Rebar_Grade_Init_B500(g, *index - kSteelEcFirst);
    return 0;
}

// A steel of the DIN mode: a free steel does not exist there and becomes
// BSt 500 S with the console's note; the Eurocode steels A and B too.
int read_steel_din(int* index, DinRebarGrade* din, RebarGrade* g)
{
    // Both the DIN record and the Eurocode record are filled from the same index, so the two views
    // of the steel stay consistent.
    if (read_int(index) || !valid_steel(*index)) return 1;
    if (*index == MEMBER_FREE_CODE) Rebar_Free_Din_Refused(din);
    // Eurocode steel indices 3 and 4 are not DIN rows, so they are replaced by index 2.
    if (*index > kDinSteelDefault) *index = kDinSteelDefault;
    Rebar_Grade_Init_Din(din, *index);
    Rebar_Grade_From_Din(g, *index);
    return 0;
}

// Reads the fields in the order Member_Material_Write writes them; mode 0 matches a record written
// with ec_mode 0, and any other mode matches ec_mode 1. Returns 1 on the first field that fails or
// an index outside the valid ranges; m may then be partly filled.
int read_record(ConcreteMemberMaterial* m, int mode)
{
    // Written as 1.0 by Member_Material_Write; the value read is not checked.
    double marker;
    if (read_double(&marker) || read_int(&m->concrete_index) || !valid_concrete(m->concrete_index)) return 1;
    if (mode != 0) {
        if (m->concrete_index == MEMBER_FREE_CODE) {
            if (Concrete_Grade_Read(&m->concrete)) return 1;
            m->concrete_index = MEMBER_CONCRETE_FREE;
        } else {
            int lightweight;
            double density, reserved;
            // Only a table concrete of the Eurocode mode carries these three fields. Reserved is
            // written as 0.0 and dropped here.
            if (read_int(&lightweight) || read_double(&density) || read_double(&reserved)) return 1;
            // Indices 0..4 are DIN grades, carried over with the "not standardised" suffix.
            if (m->concrete_index >= kEcFirst)
                Concrete_Grade_Init_Ec2(&m->concrete, m->concrete_index - kEcFirst, lightweight, density);
            else
                Concrete_Grade_From_Din(&m->concrete, m->concrete_index);
        }
        if (read_steel_ec(&m->bending_steel_index, &m->bending_steel, mode) ||
            read_steel_ec(&m->shear_steel_index, &m->shear_steel, mode))
            return 1;
    } else {
        // Only the DIN grades exist: a free concrete becomes B25 with the
        // console's note (not the strongest grade), a Eurocode grade the DIN
        // grade of about its strength.
        if (m->concrete_index == MEMBER_FREE_CODE) {
            Concrete_Free_Din_Refused(&m->din_concrete);
            m->concrete_index = kDinConcreteDefault;
        } else if (m->concrete_index >= kEcFirst) {
            // No context is passed, so the conversion writes no message.
            m->concrete_index = Concrete_Grade_To_Din(m->concrete_index, nullptr);
        }
        // The DIN record and the Eurocode record are both rebuilt from the final DIN index, so
        // they describe the same grade.
        Concrete_Grade_Init_Din(&m->din_concrete, m->concrete_index);
        Concrete_Grade_From_Din(&m->concrete, m->concrete_index);
        if (read_steel_din(&m->bending_steel_index, &m->din_bending_steel, &m->bending_steel) ||
            read_steel_din(&m->shear_steel_index, &m->din_shear_steel, &m->shear_steel))
            return 1;
    }
    return 0;
}

// Steels count as the same only when the indices match and the yield strengths agree to 5
// decimals, so two free steels with different f_yk are listed separately.
bool same_steels(const ConcreteMemberMaterial& m)
{
    return m.bending_steel_index == m.shear_steel_index &&
           Round_To_Decimals(m.bending_steel.f_yk, 5) == Round_To_Decimals(m.shear_steel.f_yk, 5);
}

// " Betonfestigkeitsklasse <b>name<r>" with the density of lightweight concrete.
void concrete_line(FILE* f, const ConcreteGrade& c)
{
    // The name is followed by the density only for lightweight concrete; otherwise the line ends
    // right after the name.
    Kov_Fprintf(f,
                " Betonfestigkeitsklasse \xCE"
                "b%s\xCE"
                "r",
                c.name);
    if (c.lightweight)
        Kov_Fprintf(f,
                    " mit %s\xCE\\c\xCE"
                    "r = %.f kg/m\xCE/3\xCE"
                    "r\n",
                    OliFontSymbols.rho, c.density);
    else
        std::fputs("\n", f);
}

// Prints the two partial factors with two decimals, for example 1.50 and 1.15.
void factor_line(FILE* f, double gamma_c, double gamma_s)
{
    Kov_Fprintf(f,
                " Materialsicherheitsbeiwerte %s\xCE\\c\xCE"
                "r = %.2f, %s\xCE\\s\xCE"
                "r = %.2f\n",
                OliFontSymbols.gamma, gamma_c, OliFontSymbols.gamma, gamma_s);
}

// 1 labels the bending steel and 2 the shear steel; any other value, as used when both steels are
// the same, gives no label.
const char* steel_prefix(int use) { return use == 1 ? "(Biegebewehrung) " : use == 2 ? "(Schubbewehrung) " : ""; }

} // namespace

// ---- the record ------------------------------------------------------------------

int Member_Material_Init(ConcreteMemberMaterial* m, int mode)
{
    // Returns 0 even for a null record.
    if (!m) return 0;
    // Zeroing first clears every field that the initialisers below do not set, the reserved ones
    // included.
    std::memset(m, 0, sizeof *m);
    // Mode 0 starts with B25 and BSt 500 S. The other modes start with index 8, which is kEcFirst
    // + 3 and so the same Eurocode row that Init_Ec2 gets below, and with steel index 3, the
    // Eurocode steel A.
    if (mode == 0) {
        m->concrete_index = 1;
        m->bending_steel_index = m->shear_steel_index = 2;
    } else {
        m->concrete_index = 8;
        m->bending_steel_index = m->shear_steel_index = 3;
    }
    // In the Eurocode modes the DIN records get indices 8 and 3, which the initialisers clamp to
    // the last rows, B55 and BSt 500 S.
    Concrete_Grade_Init_Din(&m->din_concrete, m->concrete_index);
    Rebar_Grade_Init_Din(&m->din_bending_steel, m->bending_steel_index);
    Rebar_Grade_Init_Din(&m->din_shear_steel, m->shear_steel_index);
    // Row 3 of the Eurocode table whatever the mode, so in mode 0 the Eurocode record does not
    // match the B25 index.
    Concrete_Grade_Init_Ec2(&m->concrete, 3, 0, 2200.0);
    // Mode 1 names the steels "BSt 500 (A)"; every other mode names them "B500A". Their values are
    // the same.
    if (mode == 1) {
        Rebar_Grade_Init(&m->bending_steel, 0);
        Rebar_Grade_Init(&m->shear_steel, 0);
    } else {
        Rebar_Grade_Init_B500(&m->bending_steel, 0);
        Rebar_Grade_Init_B500(&m->shear_steel, 0);
    }
    return 0;
}

void Member_Material_Copy(ConcreteMemberMaterial* dst, const ConcreteMemberMaterial* src)
{
    // Self-copy and null pointers are ignored. The reserved fields are not copied, so dst keeps
    // its own.
    if (!dst || !src || dst == src) return;
    dst->concrete_index = src->concrete_index;
    dst->bending_steel_index = src->bending_steel_index;
    dst->shear_steel_index = src->shear_steel_index;
    dst->din_concrete = src->din_concrete;
    dst->din_bending_steel = src->din_bending_steel;
    dst->din_shear_steel = src->din_shear_steel;
    dst->concrete = src->concrete;
    dst->bending_steel = src->bending_steel;
    dst->shear_steel = src->shear_steel;
}

int Member_Material_Write(const ConcreteMemberMaterial* m, int ec_mode)
{
    // The leading 1.0 is the marker that read_record reads back. Returns 1 on the first failed
    // write.
    if (!m || write_double(1.0)) return 1;
    if (m->concrete_index == MEMBER_CONCRETE_FREE) {
        if (write_int(MEMBER_FREE_CODE)) return 1;
        // In the Eurocode mode a free concrete is followed by its full grade record; with ec_mode
        // 0 only the code is written.
        if (ec_mode && Concrete_Grade_Write(&m->concrete)) return 1;
    } else {
        if (write_int(m->concrete_index)) return 1;
        // A table concrete of the Eurocode mode stores its lightweight flag, its density and a
        // reserved 0.0; the read side rebuilds the rest of the grade from the index.
        if (ec_mode && (write_int(m->concrete.lightweight) || write_double(m->concrete.density) || write_double(0.0)))
            return 1;
    }
    if (end_line()) return 1;
    // Each steel gets a line of its own after the concrete line.
    if (write_steel(m->bending_steel_index, &m->bending_steel, ec_mode)) return 1;
    return write_steel(m->shear_steel_index, &m->shear_steel, ec_mode);
}

int Member_Material_Read(ConcreteMemberMaterial* m, int mode)
{
    if (!m) return 1;
    // Reading into a copy means a failed read never leaves m partly overwritten.
    ConcreteMemberMaterial r = *m;
    const int depth = Dat_File_State.depth;
    if (read_record(&r, mode)) {
        // Resets the version stack to where it was, in case the failure happened inside a nested
        // grade record.
        Dat_File_State.depth = depth;
        // After a failure m holds the defaults of the mode, not its previous contents.
        Member_Material_Init(m, mode);
        return 1;
    }
    std::memset(r.reserved, 0, sizeof r.reserved);
    *m = r;
    return 0;
}

// DIN indices 0..4 are returned unchanged. Eurocode indices 5..11 go through kToDin, for example 8
// (C25/30) to 1 (B25), and every other index becomes B25. With a non-null context the change is
// reported through Msg_Printf.
int Concrete_Grade_To_Din(int index, const char* context)
{
    if (index >= 0 && index < CONCRETE_DIN_GRADE_COUNT) return index;
    const int first = kEcFirst;
    const int last = kEcFirst + (int)(sizeof kToDin / sizeof kToDin[0]) - 1;
    const int din = index >= first && index <= last ? kToDin[index - first] : kDinConcreteDefault;
    if (context) {
        // Copying the name keeps it in its own string for the message.
        std::string name = ec_name(index);
        Msg_Printf(cp850("Betongüte %s (%s) wird in %s geändert"), name.c_str(), context, din_concrete_name(din));
    }
    return din;
}

// DIN indices 0..2 are returned unchanged and every other index becomes 2 (BSt 500 S), with a
// message when context is not null.
int Rebar_Grade_To_Din(int index, const char* context)
{
    if (index >= 0 && index < REBAR_DIN_GRADE_COUNT) return index;
    if (context) {
        RebarGrade g;
        // Rebar_Grade_Init leaves g untouched for an index outside the Eurocode range, and this
        // keeps the message's name an empty string in that case.
        g.name[0] = '\0';
        Rebar_Grade_Init(&g, index - kSteelEcFirst);
        Msg_Printf(cp850("Stahlgüte %s (%s) wird in %s geändert"), g.name, context, "BSt 500 S");
    }
    return kDinSteelDefault;
}

// The returned buffer is static, so each call overwrites the previous result; names longer than 63
// bytes are cut.
const char* Design_Situation_Name(int situation)
{
    static char name[64];
    const char* s = situation >= 0 && situation < DESIGN_SITUATION_COUNT ? cp850(kSituationNames[situation]) : "???";
    Kov_Snprintf(name, sizeof name, "%s", s);
    return name;
}

const char* Design_Situation_Short_Name(int situation)
{
    // Same as Design_Situation_Name with a 32-byte buffer.
    static char name[32];
    const char* s = situation >= 0 && situation < DESIGN_SITUATION_COUNT ? cp850(kSituationShort[situation]) : "???";
    Kov_Snprintf(name, sizeof name, "%s", s);
    return name;
}

// ---- partial factors ---------------------------------------------------------------

int Material_Safety_Factors_Set(int mode, int /*unused*/, MaterialSafetyFactors* f)
{
    MaterialSafetyFactors r;
    // Every situation starts at 1.0, so in mode 0 all factors stay 1.0, and the fire situation
    // keeps 1.0 in every mode other than 1.
    for (int k = 0; k < DESIGN_SITUATION_COUNT; ++k) r.gamma_c[k] = r.gamma_s[k] = 1.0;
    int result = 0;
    // Mode 1 uses fixed values, for example 1.3 and 1.0 for the accidental situation. The return
    // value is 1 here, 0 for mode 0, and otherwise the result of reselecting the previous annex.
    if (mode == 1) {
        const double c[DESIGN_SITUATION_COUNT] = {1.5, 1.3, 1.5, 1.5, 1.0};
        const double s[DESIGN_SITUATION_COUNT] = {1.15, 1.0, 1.15, 1.15, 1.0};
        for (int k = 0; k < DESIGN_SITUATION_COUNT; ++k) {
            r.gamma_c[k] = c[k];
            r.gamma_s[k] = s[k];
        }
        result = 1;
    } else if (mode != 0) {
        // The activation below replaces the text the active name points to:
        // keep a copy of it to return to.
        const std::string before = Nad_Get_Active_Name();
        Nad_Select_By_Name(kGermany);
        // Only the first four situations are taken from the annex; situation 4 keeps 1.0.
        const NadEc2Record* e = Nad_Get_Ec2();
        // The annex orders persistent/transient, fatigue, earthquake, accidental.
        const int from[4] = {0, 3, 2, 1};
        for (int k = 0; k < 4; ++k) {
            r.gamma_c[k] = e->gamma_c[from[k]];
            r.gamma_s[k] = e->gamma_s[from[k]];
        }
        result = Nad_Select_By_Name(before.c_str());
    }
    // Passing a null f only computes the return value.
    if (f) *f = r;
    return result;
}

void Material_Safety_Factors_Copy(MaterialSafetyFactors* dst, const MaterialSafetyFactors* src)
{
    if (dst && src) *dst = *src;
}

int Material_Safety_Factors_Write(const MaterialSafetyFactors* f)
{
    // Only the first four situations are stored; the fifth is rebuilt by whoever sets the factors,
    // not read from the file.
    if (!f || Dat_Write_Version(SAFETY_FACTORS_VERSION)) return 1;
    for (int k = 0; k < 4; ++k)
        if (write_double(f->gamma_c[k])) return 1;
    for (int k = 0; k < 4; ++k)
        if (write_double(f->gamma_s[k])) return 1;
    return end_line();
}

int Material_Safety_Factors_Read(MaterialSafetyFactors* f)
{
    if (!f) return 1;
    const int depth = Dat_File_State.depth;
    // Reads into a copy, so f is left as it was when any field fails.
    MaterialSafetyFactors r = *f;
    // Once a read fails, the loops stop reading further fields.
    int failed = Dat_Push_Version(SAFETY_FACTORS_VERSION) != 0;
    for (int k = 0; k < 4 && !failed; ++k) failed = read_double(&r.gamma_c[k]);
    for (int k = 0; k < 4 && !failed; ++k) failed = read_double(&r.gamma_s[k]);
    // Resetting the depth drops the version pushed above, on success as well as on failure.
    Dat_File_State.depth = depth;
    if (failed) return 1;
    *f = r;
    return 0;
}

void Concrete_Design_Defaults_Set(void)
{
    ConcreteDesign.factor_mode = 2;
    Kov_Snprintf(ConcreteDesign.annex_name, sizeof ConcreteDesign.annex_name, "%s", kGermany);
    // Mode 2 takes the first four factors from the annex named kGermany.
    Material_Safety_Factors_Set(2, 2, &ConcreteDesign.factors);
    ConcreteDesignIsSet = 1;
}

// ---- output list -------------------------------------------------------------------

void Material_Safety_Factors_Oli_Table(FILE* f, int level, const MaterialSafetyFactors* factors, int ref_mode,
                                       int /*unused*/, const int* shown)
{
    if (!f || !factors) return;
    enum { kRow = 30 };
    Oli_Heading(f, level, "%s", "Materialsicherheitsbeiwerte");
    MaterialSafetyFactors ref;
    // The reference factors decide which values are printed bold: those that differ from the
    // factors of ref_mode.
    Material_Safety_Factors_Set(ref_mode, 0, &ref);

    // The situation names are packed into cells of kRow bytes, one per shown row; "%.29s" below
    // keeps each name within its cell together with the terminating zero.
    char* names = (char*)Mem_Realloc(nullptr, DESIGN_SITUATION_COUNT * kRow, 1);
    double* gc = (double*)Mem_Realloc(nullptr, DESIGN_SITUATION_COUNT * (int)sizeof(double), 1);
    double* gs = (double*)Mem_Realloc(nullptr, DESIGN_SITUATION_COUNT * (int)sizeof(double), 1);
    int* mark_c = (int*)Mem_Realloc(nullptr, DESIGN_SITUATION_COUNT * (int)sizeof(int), 1);
    int* mark_s = (int*)Mem_Realloc(nullptr, DESIGN_SITUATION_COUNT * (int)sizeof(int), 1);
    int rows = 0;
    int width = 0;
    for (int k = 0; k < DESIGN_SITUATION_COUNT; ++k) {
        // A null shown prints every situation; otherwise situation k appears only when shown[k] is
        // not zero, so rows can be fewer than DESIGN_SITUATION_COUNT.
        if (shown && !shown[k]) continue;
        char* cell = names + rows * kRow;
        Kov_Snprintf(cell, kRow, "%.29s", Design_Situation_Name(k));
        const int w = MT_String_Length(cell);
        if (w > width) width = w;
        gc[rows] = factors->gamma_c[k];
        gs[rows] = factors->gamma_s[k];
        // Differences are rounded to two decimals before the check, so 1.5 against 1.50 is not
        // marked, while 1.35 against 1.5 (0.15) is.
        mark_c[rows] = Round_To_Decimals(std::fabs(factors->gamma_c[k] - ref.gamma_c[k]), 2) != 0.0;
        mark_s[rows] = Round_To_Decimals(std::fabs(factors->gamma_s[k] - ref.gamma_s[k]), 2) != 0.0;
        ++rows;
    }

    OliColumn* cols = nullptr;
    Oli_Alloc_Columns(3, &cols);
    Kov_Snprintf(cols[0].title, sizeof cols[0].title, "%s", "Bemessungssit.");
    Kov_Snprintf(cols[0].kind, sizeof cols[0].kind, "%s", "TXT");
    // One character wider than the longest shown name.
    cols[0].width = width + 1;
    // The text column is given the cell size kRow in this field, the stride used to pack the
    // names.
    cols[0].decimals = kRow;
    cols[0].data = names;
    const char* subscripts[2] = {"c", "s"};
    double* values[2] = {gc, gs};
    int* marks[2] = {mark_c, mark_s};
    for (int k = 0; k < 2; ++k) {
        OliColumn& c = cols[k + 1];
        Kov_Snprintf(c.title, sizeof c.title,
                     "%s\xCE\\%s\xCE"
                     "r",
                     OliFontSymbols.gamma, subscripts[k]);
        Kov_Snprintf(c.kind, sizeof c.kind, "%s", "-");
        c.width = 6;
        c.decimals = 2;
        c.data = values[k];
        c.bold_rows = marks[k];
    }
    // The table reads its cells from the arrays above, so they are freed only after this call.
    OliTabelle(f, 3, rows, cols, nullptr, nullptr, 0, 1, nullptr, nullptr, 0, nullptr);

    Mem_Free_Null((void**)&cols);
    Mem_Free_Null((void**)&names);
    Mem_Free_Null((void**)&gc);
    Mem_Free_Null((void**)&gs);
    Mem_Free_Null((void**)&mark_c);
    Mem_Free_Null((void**)&mark_s);
}

void Concrete_Grade_Oli_Table(FILE* f, ConcreteGrade g)
{
    if (!f) return;
    const OliFontSymbolTexts& y = OliFontSymbols;
    // Strengths and moduli are held in kN/m2 and printed in MN/m2 (times 0.001), so 25000 prints
    // as 25.0; strains are held as fractions and printed in per mille, so -0.002 prints as -2.00.
    begin_block(f, "0 1 7");
    Kov_Fprintf(f,
                " Betonfestigkeitsklasse \xCE"
                "b%s\n",
                g.name);
    Kov_Fprintf(f,
                "  charakteristische Zylinderdruckfestigkeit f\xCE\\ck\xCE"
                "r = %.1f MN/m\xCE/2\xCE"
                "r\n",
                g.f_ck * 0.001);
    put(f, "  Abminderungswert zur Berücksichtigung der Langzeitwirkung ");
    Kov_Fprintf(f, "%s = %.3f\n", y.alpha, g.alpha_cc);
    Kov_Fprintf(f,
                "  Dehnung bei Erreichen der Festigkeitsgrenze %s\xCE\\c2\xCE"
                "r = %.2f %s\n",
                y.epsilon, g.eps_c2 * 1000.0, y.per_mille);
    Kov_Fprintf(f,
                "  maximale Dehnung %s\xCE\\c2u\xCE"
                "r = %.2f %s\n",
                y.epsilon, g.eps_cu2 * 1000.0, y.per_mille);
    Kov_Fprintf(f, "  Exponent in Gl.65 (Parabelabschn. des Parabel-Rechteck Diagr.) n = %.2f\n", g.n);
    Kov_Fprintf(f,
                "  Dichte %s\xCE\\c\xCE"
                "r = %.f kg/m\xCE/3\xCE"
                "r\n",
                y.rho, g.density);
    put(f, "  mittlerer Elastizitätsmodul E");
    Kov_Fprintf(f,
                "\xCE\\cm\xCE"
                "r = %.1f MN/m\xCE/2\xCE"
                "r\n",
                g.E_cm * 0.001);
    end_block(f);
    OLI_setYPositionCM(f, 1, -0.8f);
}

// Values are printed in the same units as the concrete table; use picks the label from
// steel_prefix.
void Rebar_Grade_Oli_Table(FILE* f, RebarGrade g, int use)
{
    if (!f) return;
    begin_block(f, "0 1 4");
    Kov_Fprintf(f,
                " Betonstahlsorte %s\xCE"
                "b%s\n",
                steel_prefix(use), g.name);
    Kov_Fprintf(f,
                "  charakteristischer Wert der Streckgrenze f\xCE\\yk\xCE"
                "r = %.1f MN/m\xCE/2\xCE"
                "r\n",
                g.f_yk * 0.001);
    Kov_Fprintf(f,
                "  charakteristischer Wert der Zugfestigkeit f\xCE\\tk\xCE"
                "r = %.1f MN/m\xCE/2\xCE"
                "r\n",
                g.f_tk * 0.001);
    Kov_Fprintf(f,
                "  rechnerische Bruchdehnung %s\xCE\\su\xCE"
                "r = %.2f %s\n",
                OliFontSymbols.epsilon, g.eps_su * 1000.0, OliFontSymbols.per_mille);
    put(f, "  Elastizitätsmodul E");
    Kov_Fprintf(f,
                "\xCE\\s\xCE"
                "r = %.1f MN/m\xCE/2\xCE"
                "r\n",
                g.E_s * 0.001);
    end_block(f);
    OLI_setYPositionCM(f, 1, -0.8f);
}

void Concrete_Materials_Oli_Long(FILE* f, ConcreteGrade c, RebarGrade s, double gamma_c, double gamma_s)
{
    if (!f) return;
    // The vertical position is stored before the concrete table and restored after it, so the
    // steel table starts at the same height with a left margin of 9 cm and the two appear side by
    // side.
    const int slot = Oli_Store_Y_Position(f);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    Concrete_Grade_Oli_Table(f, c);
    Oli_Restore_Y_Position(f, slot);
    OLI_setMarginsCM(f, 1, 9.0f, 0.0f);
    Rebar_Grade_Oli_Table(f, s, 0);
    // The factor line follows in its own block, under the steel table.
    begin_block(f, "0 1 0");
    factor_line(f, gamma_c, gamma_s);
    end_block(f);
}

// The compact form with one line each for the concrete, the steel and the factors.
void Concrete_Materials_Oli_Short(FILE* f, ConcreteGrade c, RebarGrade s, double gamma_c, double gamma_s)
{
    if (!f) return;
    begin_block(f, "0 3 0");
    concrete_line(f, c);
    Kov_Fprintf(f,
                " Betonstahlsorte \xCE"
                "b%s\n",
                s.name);
    factor_line(f, gamma_c, gamma_s);
    end_block(f);
}

void Member_Material_Oli_Page(FILE* f, ConcreteMemberMaterial m, int ec_mode, const char* title)
{
    if (!f) return;
    // A null or empty title prints no heading.
    if (title && title[0]) {
        begin_block(f, "0 1 0");
        Kov_Fprintf(f, " \xCE_%s:\n", title);
        end_block(f);
        OLI_setYPositionCM(f, 1, -0.8f);
    }
    // Mode 0 prints the DIN records; bending and shear steel are listed separately whenever their
    // indices differ.
    if (ec_mode == 0) {
        const bool same = m.bending_steel_index == m.shear_steel_index;
        begin_block(f, same ? "0 2 0" : "0 3 0");
        Kov_Fprintf(f,
                    " Betonfestigkeitsklasse \xCE"
                    "b%s\xCE"
                    "r\n",
                    m.din_concrete.name);
        if (same) {
            Kov_Fprintf(f,
                        " Betonstahlsorte \xCE"
                        "b%s\n",
                        m.din_bending_steel.name);
        } else {
            Kov_Fprintf(f,
                        " Betonstahlsorte (Biegebewehrung) \xCE"
                        "b%s\n",
                        m.din_bending_steel.name);
            Kov_Fprintf(f,
                        " Betonstahlsorte (Schubbewehrung) \xCE"
                        "b%s\n",
                        m.din_shear_steel.name);
        }
        end_block(f);
        return;
    }
    const bool same = same_steels(m);
    // Full tables are printed when any of the three grades is a converted DIN grade or a free one;
    // for pure Eurocode table grades the names alone are enough.
    const bool full = m.concrete_index < kEcFirst || m.concrete_index == MEMBER_CONCRETE_FREE ||
                      m.bending_steel_index < kSteelEcFirst || m.bending_steel_index == MEMBER_STEEL_FREE ||
                      m.shear_steel_index < kSteelEcFirst || m.shear_steel_index == MEMBER_STEEL_FREE;
    if (full) {
        Concrete_Grade_Oli_Table(f, m.concrete);
        if (same) {
            Rebar_Grade_Oli_Table(f, m.bending_steel, 0);
        } else {
            Rebar_Grade_Oli_Table(f, m.bending_steel, 1);
            Rebar_Grade_Oli_Table(f, m.shear_steel, 2);
        }
        return;
    }
    // The short form; the concrete line adds the density of lightweight concrete.
    begin_block(f, same ? "0 2 0" : "0 3 0");
    concrete_line(f, m.concrete);
    if (same) {
        Kov_Fprintf(f,
                    " Betonstahlsorte \xCE"
                    "b%s\n",
                    m.bending_steel.name);
    } else {
        Kov_Fprintf(f,
                    " Betonstahlsorte (Biegebewehrung) \xCE"
                    "b%s\n",
                    m.bending_steel.name);
        Kov_Fprintf(f,
                    " Betonstahlsorte (Schubbewehrung) \xCE"
                    "b%s\n",
                    m.shear_steel.name);
    }
    end_block(f);
}
