// conndesign: designs one timber connection from a description file and
// prints what the design found.
//
//   conndesign [--rules din|ec|de] [--axial] [--oli FILE] DESCRIPTION
//   conndesign --help
//
// din publishes no annex (DIN 1052 rules); ec and de read the supplied
// annexes Standard.NAD and Deutschland.NAD (from $DATA/NAD, else the
// installation data) and publish their EC5, EC3 and EC9 blocks. The fastener
// catalogue comes from $KOV_CUROB_PRIVAT_DATAPATH, else the supplied
// data/fasteners. --oli FILE also writes the input and the results as an
// output list. Every number must lie in its field's physical range
// (Conn_Field_Range). Exit 0 after a full run, 2 when the design refuses the
// input or stops with a code (the reason on standard output as "stopped = ..."
// and in German on standard error), 1 for a bad call, description, catalogue
// or output list. What goes to the terminal is in its character set.
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/kovmem.h"
#include "connections/conndesc.h"
#include "connections/conndesign.h"
#include "connections/connfields.h"
#include "connections/connmsg.h"
#include "connections/embedment.h"
#include "materials/fastcat.h"
#include "materials/matkind.h"
#include "materials/matnames.h"
#include "materials/stguete.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "output/ioliwrt.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovlocale.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

#ifndef KOV_DATA_DIR
#define KOV_DATA_DIR "data"
#endif

namespace {

NadRecord annex;

std::string Utf8(const char* cp850_text) { return cp850_text ? Kov_Cp_To_Utf8(KOV_CP850, cp850_text) : ""; }

// Prints a UTF-8 text in the terminal's character set.
void Say(FILE* out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Say(FILE* out, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    va_copy(again, ap);
    const int n = Kov_Vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) Kov_Vsnprintf(&text[0], text.size() + 1, fmt, again);
    va_end(again);
    std::fputs(Kov_Utf8_To_Console(text).c_str(), out);
}

// The text padded with blanks to width characters (not bytes: ä and ² are
// two bytes in UTF-8 but one column on the screen).
std::string Padded(const std::string& utf8, size_t width)
{
    size_t chars = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++chars;
    return chars >= width ? utf8 : utf8 + std::string(width - chars, ' ');
}

std::string Trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The material kinds a description may name.
const int kKinds[] = {
    MK_SOFTWOOD,     MK_HARDWOOD,        MK_GLULAM_EC,         MK_GLULAM_DIN,  MK_BEECH_GL75,  MK_OSB,
    MK_GYPSUM_BOARD, MK_PLYWOOD,         MK_PARTICLEBOARD,     MK_FIBREBOARD,  MK_FERMACELL,   MK_KERTO_S,
    MK_KERTO_Q,      MK_BEECH_PANEL,     MK_STEICO_LVL,        MK_STEICO_GLVL, MK_STEICO_WALL, MK_STEICO_JOIST,
    MK_STEEL_PLATE,  MK_ALUMINIUM_PLATE, MK_UNLISTED_SOFTWOOD, MK_USER_DEFINED};

std::string Kind_Name(int kind)
{
    if (kind == MK_USER_DEFINED) return "benutzerdefiniert (Werte aus user.rho_k, user.f_c_90_k)";
    if (kind == MK_UNLISTED_SOFTWOOD) return "Nadelholz, nicht gelistet";
    return Trimmed(Utf8(Mat_Name(kind, -1)));
}

void Help(FILE* out)
{
    Say(out, "Aufruf: conndesign [--rules din|ec|de] [--axial] [--oli DATEI] BESCHREIBUNG\n"
             "        conndesign --help\n\n"
             "Bemisst eine Holzverbindung mit stiftförmigen Verbindungsmitteln oder Dübeln besonderer\n"
             "Bauart je Verbindungsmittel und gibt die Ergebnisse aus.\n\n"
             "  --rules din  DIN 1052:2008 (Vorgabe)\n"
             "  --rules ec   DIN EN 1995-1-1 mit den empfohlenen Werten (NAD/Standard.NAD)\n"
             "  --rules de   DIN EN 1995-1-1 mit deutschem Nationalen Anhang (NAD/Deutschland.NAD)\n"
             "  --axial      nur die axiale Tragfähigkeit\n"
             "  --oli DATEI  zusätzlich eine Ausgabeliste (Eingabe, Ergebnisse, Meldungen) schreiben\n\n"
             "Die Nationalen Anhänge werden aus $DATA/NAD gelesen, sonst aus den mitgelieferten Daten;\n"
             "der Katalog der Verbindungsmittel aus $KOV_CUROB_PRIVAT_DATAPATH, sonst aus den\n"
             "mitgelieferten Daten (data/fasteners).\n\n"
             "Jede Option darf nur einmal angegeben werden; die Ausgabeliste ersetzt nie die Beschreibung.\n"
             "governing_mode ist der maßgebende Versagensmodus von F_v,Rk, governing_design_mode der von\n"
             "F_v,Rd: mit Verfahren 2 der der Bemessungswerte, sonst derselbe (F_v,Rd = k_mod F_v,Rk / γ_M;\n"
             "0: das vereinfachte Verfahren nennt keinen Modus).\n\n"
             "Exit-Codes: 0 Bemessung vollständig; 1 Aufruf, Beschreibung, Katalog oder Ausgabeliste\n"
             "fehlerhaft; 2 die Bemessung weist die Eingabe zurück oder bricht mit einer Meldung ab.\n\n"
             "Beschreibung: eine Zeile je Feld in der Form  Feld = Wert ; '#' leitet einen Kommentar ein;\n"
             "eine UTF-8-Byte-Order-Mark am Dateianfang wird übergangen. Zahlen sind Dezimalzahlen mit\n"
             "Dezimalpunkt oder Dezimalkomma (16,5), außer bei ganzen Zahlen auch mit Exponent (1e-3); eine\n"
             "Hexadezimalzahl (0x32), inf oder nan wird mit Zeile, Feld und Bereich zurückgewiesen.\n"
             "Pflichtfelder: type, shear_planes, kind1, grade1, t1, kind2, grade2, t2, d (Typ 43/44: p43.d\n"
             "bzw. p44.d), gamma_m1, und je nach Eingabe length, product, d_bolt, fu (ohne steel_grade),\n"
             "kmod_given oder service_class1, service_class2, duration (mit kmod_from_materials = 1),\n"
             "method (ohne --axial), gamma_m2 und gamma_m_fastener (method = 2). Jeder Wert muss in dem\n"
             "Bereich liegen, den die Liste nennt; sonst wird die Beschreibung mit Feld, Wert und Bereich\n"
             "zurückgewiesen.\n\n"
             "Felder:\n");
    int count = 0;
    const ConnField* fields = Conn_Fields(&count);
    for (int i = 0; i < count; ++i) {
        const ConnField& f = fields[i];
        std::string name = f.name;
        if (*f.unit) name += std::string(" [") + f.unit + "]";
        char range[96];
        Conn_Field_Range_Text(f, range, sizeof range);
        Say(out, "  %s %s%s%s%s\n", Padded(name, 28).c_str(), f.kind == CONN_FIELD_INT ? "ganze Zahl: " : "", f.meaning,
            *range ? "; zulässig " : "", range);
    }
    Say(out, "\nTypen der Verbindungsmittel (type):\n");
    for (int type = FT_NAIL; type <= FT_SIMPSON_CSA; ++type) {
        double d_min = 0.0, d_max = 0.0, l_max = 0.0;
        Conn_Fastener_Range(type, &d_min, &d_max, &l_max);
        std::string range =
            d_min > 0.0 ? "d " + std::to_string(static_cast<int>(d_min)) + " bis " : std::string("d > 0 bis ");
        range += std::to_string(static_cast<int>(d_max)) + " mm";
        double l_min = 0.0;
        const ConnField* length = Conn_Field_Find("length");
        if (length) Conn_Field_Range(*length, &l_min, nullptr, nullptr);
        if (l_max > 0.0)
            range += ", Länge " + std::to_string(static_cast<int>(l_min)) + " bis " +
                     std::to_string(static_cast<int>(l_max)) + " mm";
        Say(out, "  %2d  %s %s\n", type, Padded(Utf8(Fastener_Type_Name(type, 1)), 44).c_str(), range.c_str());
    }
    Say(out, "\nMaterialarten (kind1, kind2):\n");
    for (int kind : kKinds) Say(out, "  %4d  %s\n", kind, Kind_Name(kind).c_str());
    Say(out, "\nGüten (grade1, grade2) der Holzarten:\n");
    for (int kind : {MK_SOFTWOOD, MK_HARDWOOD, MK_GLULAM_EC, MK_GLULAM_DIN, MK_BEECH_GL75}) {
        std::string line = "  " + Kind_Name(kind) + ":";
        for (int grade = 0; grade < 60; ++grade) {
            const std::string name = Trimmed(Utf8(Mat_Grade_Name(kind, grade)));
            if (name.empty()) continue;
            line += " " + std::to_string(grade) + " " + name + ",";
        }
        if (line.back() == ',') line.pop_back();
        Say(out, "%s\n", line.c_str());
    }
    Say(out, "  Stahlblech: Stahlgüte 0 bis %d; Plattenwerkstoffe: Güte nach der Liste der Materialart\n",
        STEEL_GRADE_COUNT - 1);
}

// A wrong call: the one thing that is wrong and where the help is.
int Usage(const std::string& why)
{
    Say(stderr, "conndesign: %s (Aufruf und Felder: conndesign --help)\n", why.c_str());
    return 1;
}

bool Publish_Annex(const char* file)
{
    const char* data = std::getenv("DATA");
    const std::string dir = (data && *data) ? std::string(data) : std::string(KOV_DATA_DIR);
    const std::string path = dir + "/NAD/" + file;
    FILE* f = Kov_Fopen_Within(path.c_str(), NAD_FILE_MAX);
    if (!f) {
        const std::string reason = Kov_Unreadable_Reason(path.c_str(), errno);
        Say(stderr, "conndesign: Nationaler Anhang %s nicht lesbar: %s\n", path.c_str(), reason.c_str());
        return false;
    }
    std::string damage;
    const int ok = Nad_Read_File(f, &annex, &damage);
    std::fclose(f);
    if (!ok) {
        Say(stderr, "conndesign: %s ist keine Datei eines Nationalen Anhangs\n", path.c_str());
        return false;
    }
    if (!damage.empty()) {
        Say(stderr, "conndesign: Nationaler Anhang %s nicht verwendbar: %s\n", path.c_str(), damage.c_str());
        return false;
    }
    Nad_Publish_Blocks(&annex);
    return true;
}

// The catalogue of the type's family: its reader and file name; null for
// dowels and bolts (built in).
struct Family {
    int (*read)(void);
    const char* file;
};

Family Catalogue_Family(int type)
{
    switch (type) {
        case FT_NAIL: return {Catalogue_Read_Nagel, "ec5_nagel.dat"};
        case FT_STAPLE: return {Catalogue_Read_Klammer, "ec5_klammer.dat"};
        case FT_RING_A1: return {Catalogue_Read_Ringduebel_A1, "ec5_ringduebel_a1.dat"};
        case FT_PLATE_C1: return {Catalogue_Read_Schduebel_C1, "ec5_schduebel_c1.dat"};
        case FT_PLATE_C5: return {Catalogue_Read_Schduebel_C5, "ec5_schduebel_c5.dat"};
        case FT_PLATE_C10: return {Catalogue_Read_Schduebel_C10, "ec5_schduebel_c10.dat"};
        case FT_PLATE_B1: return {Catalogue_Read_Schduebel_B1, "ec5_schduebel_B1.dat"};
        case FT_PLATE_C2: return {Catalogue_Read_Schduebel_C2, "ec5_schduebel_c2.dat"};
        case FT_PLATE_C11: return {Catalogue_Read_Schduebel_C11, "ec5_schduebel_c11.dat"};
        case FT_SPAX_CSK_PARTIAL:
        case FT_SPAX_WASHER_PARTIAL: return {Catalogue_Read_Spax_S_Tg, "ec5_spax_s_tg.dat"};
        case FT_SPAX_CSK_FULL: return {Catalogue_Read_Spax_S_Vg, "ec5_spax_s_vg.dat"};
        case FT_ASSY_VG_CYLINDER: return {Catalogue_Read_Assy_Vg_Z, "ec5_assy_plus_vg_z.dat"};
        case FT_ASSY_VG_COUNTERSUNK: return {Catalogue_Read_Assy_Vg_S, "ec5_assy_plus_vg_s.dat"};
        case FT_SIMPSON_CNA: return {Catalogue_Read_Simpson_Cna, "ec5_simpson_cna.dat"};
        case FT_SIMPSON_CSA: return {Catalogue_Read_Simpson_Csa, "ec5_simpson_csa.dat"};
        default: break;
    }
    if (Fastener_Is_Wood_Screw(type)) return {Catalogue_Read_Schraube, "ec5_schraube.dat"};
    if (Fastener_Is_Special_Nail(type)) return {Catalogue_Read_Sondernagel, "ec5_sondernagel.dat"};
    return {nullptr, nullptr};
}

bool Is_Connector(int type) { return Fastener_Is_Connector(type) != 0; }

// Reads the family's catalogue; false (with the message printed) when a
// connector's catalogue cannot be read: a connector is designed from it.
bool Read_Catalogue(int type)
{
    const char* given = std::getenv("KOV_CUROB_PRIVAT_DATAPATH");
    if (!given || !*given) setenv("KOV_CUROB_PRIVAT_DATAPATH", KOV_DATA_DIR "/fasteners", 1);
    const Family family = Catalogue_Family(type);
    if (!family.read || family.read()) return true;
    if (!Is_Connector(type)) return true;
    Say(stderr, "conndesign: Katalog %s im Ordner %s nicht lesbar: Dübel besonderer Bauart %d nicht bemessbar\n",
        family.file, std::getenv("KOV_CUROB_PRIVAT_DATAPATH"), type);
    return false;
}

// A code's wording: the first set, or the second where the first has none.
std::string Wording(int code)
{
    const char* a = Conn_Message_Text(code);
    if (a && std::strcmp(a, " ") != 0) return Utf8(a);
    return Utf8(Conn_Message_Text_2(code));
}

// A value the description gave, as a message names it: the number that was
// judged, digit for digit (15 digits name what a user types; a stored value
// with more keeps them).
std::string Stored(double v)
{
    char text[64];
    Kov_Format_Round_Trip(v, 'g', 15, text, sizeof text);
    return text;
}

// The wording of a refused input with its field and, for a diameter or
// length, the range the type allows.
std::string Refusal(int code, const ConnectionInput& in, const char* field)
{
    std::string text = Wording(code);
    double d_min = 0.0, d_max = 0.0, l_max = 0.0;
    char range[192] = "";
    if (code == CONN_INPUT_DIAMETER && Conn_Fastener_Range(in.type, &d_min, &d_max, &l_max))
        Kov_Snprintf(range, sizeof range, " (zulässig %s%g bis %g mm)", d_min > 0.0 ? "" : "> ", d_min, d_max);
    const ConnField* length = Conn_Field_Find("length");
    double l_min = 0.0;
    if (code == CONN_INPUT_LENGTH && length && Conn_Field_Range(*length, &l_min, nullptr, nullptr) &&
        Conn_Fastener_Range(in.type, &d_min, &d_max, &l_max))
        Kov_Snprintf(range, sizeof range, " (zulässig %g bis %g mm)", l_min, l_max);
    const ConnField* f = field ? Conn_Field_Find(field) : nullptr;
    const bool kmod_given = f && !std::strcmp(field, "kmod_given");
    if ((code == CONN_INPUT_KMOD || code == CONN_INPUT_RANGE) && kmod_given) {
        // Given k_mod itself, the user has no "not given" to choose.
        double low = 0.0, high = 0.0;
        Conn_Field_Range(*f, &low, &high, nullptr);
        char allowed[64];
        Kov_Snprintf(allowed, sizeof allowed, "%.1f bis %.1f", low, high);
        for (char& c : allowed)
            if (c == '.') c = ',';
        Kov_Snprintf(range, sizeof range, " (kmod_given = %s; zulässig %s)", Stored(in.kmod_given).c_str(), allowed);
    }
    if (code == CONN_INPUT_RANGE && f && !kmod_given) {
        const void* at = Conn_Field_Address(&in, *f);
        char allowed[96];
        Conn_Field_Range_Text(*f, allowed, sizeof allowed);
        if (f->kind == CONN_FIELD_DOUBLE)
            Kov_Snprintf(range, sizeof range, " (%s = %s; zulässig %s)", field,
                         Stored(*static_cast<const double*>(at)).c_str(), allowed);
        else
            Kov_Snprintf(range, sizeof range, " (%s = %d; zulässig %s)", field, *static_cast<const int*>(at), allowed);
    }
    return (field ? std::string(field) + ": " : std::string()) + text + range;
}

// One line of a table: symbol, value as text, unit, meaning (UTF-8).
struct Row {
    std::string symbol, value, unit, meaning;
};

// A printed value with its decimals, rounded by the one rule of every
// printed number (24.0005 -> "24.001").
std::string Number(double v, int decimals = 3)
{
    char buf[64];
    Kov_Format_Fixed(v, decimals, buf, sizeof buf);
    return buf;
}

// A factor or size the check computes with, echoed with its digits: the
// decimals where they give it back, else every digit it holds ("1.300" for
// 1.3, "1.30000000000001" for a γ_M a description gave so).
std::string Input(double v, int decimals = 3)
{
    char buf[64];
    Kov_Format_Input(v, decimals, buf, sizeof buf);
    return buf;
}

// What the run found: the printed lines and the tables of the output list.
struct Report {
    std::vector<std::string> lines;
    std::vector<Row> results;
    std::vector<std::string> messages;

    void Add(const char* fmt, ...) __attribute__((format(printf, 2, 3)))
    {
        char buf[1024];
        va_list ap;
        va_start(ap, fmt);
        Kov_Vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        lines.push_back(buf);
    }
    // A printed line "name = value unit" and a result row with its symbol.
    void Value(const char* name, double value, const char* unit, const char* symbol, const char* meaning)
    {
        Add("%s = %.3f%s%s", name, value, *unit ? " " : "", unit);
        if (symbol) results.push_back({symbol, Number(value), std::strcmp(unit, "kg/m3") ? unit : "kg/m\xFA", meaning});
    }
    // The same for a value the check computes with as given (Input).
    void Given(const char* name, double value, const char* unit, const char* symbol, const char* meaning)
    {
        const std::string text = Input(value);
        Add("%s = %s%s%s", name, text.c_str(), *unit ? " " : "", unit);
        if (symbol) results.push_back({symbol, text, std::strcmp(unit, "kg/m3") ? unit : "kg/m\xFA", meaning});
    }
};

void Collect_List(Report& rep, const char* name, const ConnMessageList& list)
{
    std::string codes = std::string("list ") + name + ":";
    for (int i = 0; i < list.count; ++i) codes += " " + std::to_string(list.codes[i]);
    rep.lines.push_back(codes);
    for (int i = 0; i < list.count; ++i) {
        const std::string text = Wording(list.codes[i]);
        if (text != " ") {
            rep.Add("  %d %s", list.codes[i], text.c_str());
            rep.messages.push_back(std::to_string(list.codes[i]) + ": " + text);
        }
    }
}

std::string Mode_Name(int mode)
{
    if (mode == 30) return "Lochleibung im Aluminiumblech";
    return mode > 0 ? "Versagensmodus " + std::to_string(mode) : "-";
}

// Whether the design-value method ran: its embedment strengths and yield
// moment divided by their own factors (not for the Simpson connectors).
bool Design_Values(const ConnectionInput& in)
{
    return in.method == 2 && in.type != FT_SIMPSON_CNA && in.type != FT_SIMPSON_CSA;
}

// The failure mode F_v,Rd comes from. The design-value method finds its own.
// The simplified and the exact method (and the Simpson connectors, which are
// always designed by the exact one) divide F_v,Rk by gamma_M: F_v,Rd has the
// mode of F_v,Rk. The modes the design-value check also evaluates in an exact
// run use gamma_M,2 and gamma_M,VM, which only method 2 asks for: without them
// they are zero and say nothing about F_v,Rd.
int Design_Mode(const ConnectionInput& in, const ConnectionResult& r)
{
    return Design_Values(in) ? r.governing_design_mode : r.governing_mode;
}

// The yield moment each result was computed with. The characteristic modes
// and the design-value method of a wood screw take different forms (see
// docs/engineering.md), so the design-value method prints its own M_y,Rk
// beside the one of F_v,Rk, and the M_y,d it divided it into.
void Collect_Yield_Moments(Report& rep, const ConnectionInput& in, const ConnectionResult& r)
{
    if (!(r.my_rk > 0.0)) return;
    const bool design_values = Design_Values(in) && r.my_d > 0.0;
    rep.Add("my_rk = %.1f Nmm", r.my_rk);
    rep.results.push_back(
        {"M\xCE\\y,Rk\xCEr", Number(r.my_rk, 1), "Nmm", design_values ? "Fließmoment für F_v,Rk" : "Fließmoment"});
    if (!design_values) return;
    const double my_design = r.my_d * in.gamma_m_fastener;
    rep.Add("my_rk_design = %.1f Nmm", my_design);
    rep.Add("my_d = %.1f Nmm", r.my_d);
    rep.results.push_back(
        {"M\xCE\\y,Rk\xCEr", Number(my_design, 1), "Nmm", "Fließmoment der Bemessungswerte (F_v,Rd, Verfahren 2)"});
    rep.results.push_back({"M\xCE\\y,d\xCEr", Number(r.my_d, 1), "Nmm", "M_y,Rk / γ_M,VM"});
}

void Collect_Result(Report& rep, const ConnectionInput& in, const ConnectionResult& r, bool axial)
{
    const char* force = in.result_in_kN ? "kN" : "N";
    const bool connector = Is_Connector(in.type);
    // A metal plate bears by its own rules, without a density: none is printed.
    if (Conn_Is_Metal(in.kind1))
        rep.Add("rho1 = -");
    else
        rep.Given("rho1", r.rho1, "kg/m3", "\xCB\xCE\\1,k\xCEr", "Rohdichte Bauteil 1");
    if (Conn_Is_Metal(in.kind2))
        rep.Add("rho2 = -");
    else
        rep.Given("rho2", r.rho2, "kg/m3", "\xCB\xCE\\2,k\xCEr", "Rohdichte Bauteil 2");
    rep.Given("kmod1", r.kmod1, "", "k\xCE\\mod,1\xCEr", "Modifikationsbeiwert Bauteil 1");
    rep.Given("kmod2", r.kmod2, "", "k\xCE\\mod,2\xCEr", "Modifikationsbeiwert Bauteil 2");
    if (!axial) {
        if (r.fh1 > 0.0 || r.fh2 > 0.0) {
            rep.results.push_back({"f\xCE\\h,1,k\xCEr", Number(r.fh1), "N/mm\xFD", "Lochleibungsfestigkeit Bauteil 1"});
            rep.results.push_back({"f\xCE\\h,2,k\xCEr", Number(r.fh2), "N/mm\xFD", "Lochleibungsfestigkeit Bauteil 2"});
            if (r.check_factor_2 > 0.0)
                rep.results.push_back({"\xBB", Number(r.check_factor_2), "", "Verhältnis f_h,2,k / f_h,1,k"});
        }
        Collect_Yield_Moments(rep, in, r);
    }
    rep.Value("t_req", r.t_req, "mm", "t\xCE\\1,req\xCEr", "erforderliche Dicke Bauteil 1");
    rep.Value("t_req_2", r.t_req_2, "mm", "t\xCE\\2,req\xCEr", "erforderliche Dicke bzw. Eindringtiefe Bauteil 2");
    rep.Value("penetration", r.penetration, "mm", "t\xCE\\pen\xCEr", "Eindringtiefe");
    rep.Add("effective_planes = %d", r.effective_planes);
    if (!axial) {
        rep.Value("fvk", r.fvk, force, "F\xCE\\v,Rk\xCEr", "charakteristischer Wert je Scherfuge");
        // The design-value method divides the embedment strengths and the
        // yield moment by their own factors, and the check reports a factor
        // of 1: the list names the factors the design values came from.
        const bool design_values = Design_Values(in);
        rep.Given("gamma_m", r.gamma_m, "", design_values ? nullptr : "\xC0\xCE\\M\xCEr", "Teilsicherheitsbeiwert");
        if (design_values) {
            rep.results.push_back(
                {"\xC0\xCE\\M,1\xCEr", Input(in.gamma_m1), "", "Teilsicherheitsbeiwert Lochleibung 1"});
            rep.results.push_back(
                {"\xC0\xCE\\M,2\xCEr", Input(in.gamma_m2), "", "Teilsicherheitsbeiwert Lochleibung 2"});
            rep.results.push_back(
                {"\xC0\xCE\\M,VM\xCEr", Input(in.gamma_m_fastener), "", "Teilsicherheitsbeiwert Fließmoment"});
        }
        rep.Value("fvd", r.fvd, force, "F\xCE\\v,Rd\xCEr",
                  design_values ? "Bemessungswert je Scherfuge, Verfahren 2" : "Bemessungswert je Scherfuge");
        rep.Add("governing_mode = %d", r.governing_mode);
        rep.Add("governing_design_mode = %d", Design_Mode(in, r));
        if (r.governing_mode > 0)
            rep.results.push_back({"Modus", Mode_Name(r.governing_mode), "", "maßgebend (charakteristisch)"});
        if (connector) {
            rep.Value("fvk_connector", r.fvk_connector, force, "F\xCE\\v,Rk,D\xCEr", "Tragfähigkeit des Dübels");
            rep.results.push_back(
                {"\xC0\xCE\\M,D\xCEr", Input(r.gamma_m_connector), "", "Teilsicherheitsbeiwert des Dübels"});
            rep.Value("fvd_connector", r.fvd_connector, force, "F\xCE\\v,Rd,D\xCEr", "Bemessungswert des Dübels");
        } else {
            rep.Value("fvk_connector", r.fvk_connector, force, nullptr, nullptr);
            rep.Value("fvd_connector", r.fvd_connector, force, nullptr, nullptr);
        }
        rep.Value("fvk_total", r.fvk_total, force, "F\xCE\\v,Rk,ges\xCEr", "charakteristisch, gesamt");
        rep.Value("fvd_total", r.fvd_total, force, "F\xCE\\v,Rd,ges\xCEr", "Bemessungswert, gesamt");
        rep.Value("rope_share", r.rope_share, force,
                  "\xA3"
                  "F\xCE\\v,Rk\xCEr",
                  "Anteil des Einhängeeffekts");
    }
    rep.Value("faxk", r.faxk, force, "F\xCE\\ax,Rk\xCEr", "axiale Tragfähigkeit");
    rep.Value("faxd", r.faxd, force, "F\xCE\\ax,Rd\xCEr", "Bemessungswert, axial");
    if (!axial) {
        static const char* const names[6] = {"a1", "a2", "a3t", "a3c", "a4t", "a4c"};
        for (int m = 0; m < 2; ++m) {
            const double* row = m == 0 ? r.spacing1 : r.spacing2;
            std::string line = "spacing" + std::to_string(m + 1) + " =";
            char cell[64];
            for (int i = 0; i < 6; ++i) {
                Kov_Snprintf(cell, sizeof cell, " %s %.3f", names[i], row[i]);
                line += cell;
            }
            Kov_Snprintf(cell, sizeof cell, " mm, rule %d", m == 0 ? r.spacing_result1 : r.spacing_result2);
            rep.lines.push_back(line + cell);
        }
        rep.Value("kser", r.kser, "N/mm", "K\xCE\\ser\xCEr", "Verschiebungsmodul je Scherfuge");
        rep.Add("plate_state = %d", r.plate_state);
    }
    if (r.message_code) {
        const std::string text = Wording(r.message_code);
        rep.Add("message_code = %d %s", r.message_code, text.c_str());
        if (text != " ") rep.messages.push_back(std::to_string(r.message_code) + ": " + text);
    } else {
        rep.Add("message_code = 0");
    }
    Collect_List(rep, "A", ConnMessageListA);
    Collect_List(rep, "B", ConnMessageListB);
}

// The input as the output list shows it.
std::vector<Row> Input_Rows(const ConnectionInput& in, bool axial)
{
    std::vector<Row> rows;
    const bool connector = Is_Connector(in.type);
    rows.push_back({"Typ", std::to_string(in.type), "", Utf8(Fastener_Type_Name(in.type, 1))});
    if (connector) rows.push_back({"Produkt", std::to_string(in.product), "", "Index im Katalog"});
    rows.push_back({connector ? "d\xCE\\c\xCEr" : "d", Number(in.d, 2), "mm", "Durchmesser"});
    if (in.d_bolt > 0.0) rows.push_back({"d\xCE\\b\xCEr", Number(in.d_bolt, 2), "mm", "Bolzendurchmesser"});
    if (in.length > 0.0) rows.push_back({"l", Number(in.length, 1), "mm", "Länge"});
    if (in.steel_grade >= 0)
        rows.push_back({"Stahl", Utf8(Steel_Guete_Name(in.steel_grade)), "", "Stahlgüte des Verbindungsmittels"});
    else if (in.fu > 0.0)
        rows.push_back({"f\xCE\\u,k\xCEr", Number(in.fu, 1), "N/mm\xFD", "Zugfestigkeit"});
    rows.push_back({"n\xCE\\s\xCEr", std::to_string(in.shear_planes), "",
                    in.shear_planes == 2 ? "zweischnittig" : "einschnittig"});
    for (int m = 1; m <= 2; ++m) {
        const int kind = m == 1 ? in.kind1 : in.kind2, grade = m == 1 ? in.grade1 : in.grade2;
        const char* name = Mat_User_Name(kind, grade, &in.user_material);
        const std::string n = std::to_string(m);
        rows.push_back({"Bauteil " + n, std::to_string(kind) + " / " + std::to_string(grade), "",
                        name ? Trimmed(Utf8(name)) : std::string("unbekannt")});
        rows.push_back({"t\xCE\\" + n + "\xCEr", Number(m == 1 ? in.t1 : in.t2, 1), "mm", "Dicke Bauteil " + n});
        rows.push_back(
            {"\xE0\xCE\\" + n + "\xCEr", Number(m == 1 ? in.alpha1 : in.alpha2, 1), "Grad", "Winkel Kraft - Faser"});
    }
    if (!axial) {
        static const char* const methods[] = {"vereinfachtes Verfahren", "genaues Verfahren (Johansen)",
                                              "mit Bemessungswerten"};
        rows.push_back(
            {"Verfahren", std::to_string(in.method), "", methods[in.method >= 0 && in.method <= 2 ? in.method : 0]});
    }
    if (in.kmod_from_materials)
        rows.push_back({"NKL / KLED",
                        std::to_string(in.service_class1) + "/" + std::to_string(in.service_class2) + " / " +
                            std::to_string(in.duration),
                        "", "Nutzungsklassen, Lasteinwirkungsdauer"});
    else
        rows.push_back({"k\xCE\\mod\xCEr", Number(in.kmod_given), "", "vorgegeben"});
    return rows;
}

// Writes a table of rows: symbol, value, unit, meaning.
bool Write_Table(FILE* f, const std::vector<Row>& rows)
{
    const int n = static_cast<int>(rows.size());
    if (n == 0) return true;
    enum { kSymbol = 24, kValue = 48, kUnit = 12, kMeaning = 72 };
    std::vector<char> symbol(static_cast<size_t>(n) * kSymbol, '\0'), value(static_cast<size_t>(n) * kValue, '\0'),
        unit(static_cast<size_t>(n) * kUnit, '\0'), meaning(static_cast<size_t>(n) * kMeaning, '\0');
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        // The symbols carry the list's own bytes; the other texts are UTF-8.
        Kov_Snprintf(&symbol[k * kSymbol], kSymbol, "%s", rows[k].symbol.c_str());
        Kov_Snprintf(&value[k * kValue], kValue, "%s", Kov_Utf8_To_Cp(KOV_CP850, rows[k].value).c_str());
        Kov_Snprintf(&unit[k * kUnit], kUnit, "%s", rows[k].unit.c_str());
        Kov_Snprintf(&meaning[k * kMeaning], kMeaning, "%s", Kov_Utf8_To_Cp(KOV_CP850, rows[k].meaning).c_str());
    }
    OliColumn* cols = nullptr;
    Oli_Alloc_Columns(4, &cols);
    if (!cols) return false;
    auto set = [](OliColumn& c, const char* title, int width, int size, void* data) {
        Kov_Snprintf(c.title, sizeof c.title, "%s", title);
        Kov_Snprintf(c.kind, sizeof c.kind, "TXT");
        c.width = width, c.decimals = size, c.data = data;
    };
    set(cols[0],
        "-Gr\x94\xE1"
        "e",
        16, kSymbol, symbol.data()); // "Größe"
    set(cols[1], "+Wert", 18, kValue, value.data());
    set(cols[2], "-Einheit", 7, kUnit, unit.data());
    set(cols[3], "-Bedeutung", 40, kMeaning, meaning.data());
    OliTabelle(f, 4, n, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    void* p = cols;
    Mem_Free_Null(&p);
    return true;
}

bool Write_Spacings(FILE* f, const ConnectionResult& r)
{
    double a[6][2];
    for (int i = 0; i < 6; ++i) {
        a[i][0] = r.spacing1[i];
        a[i][1] = r.spacing2[i];
    }
    static const char* const titles[6] = {"a\xCE\\1\xCEr",   "a\xCE\\2\xCEr",   "a\xCE\\3,t\xCEr",
                                          "a\xCE\\3,c\xCEr", "a\xCE\\4,t\xCEr", "a\xCE\\4,c\xCEr"};
    std::vector<double> columns[6];
    for (int i = 0; i < 6; ++i) columns[i] = {a[i][0], a[i][1]};
    char members[2][12] = {"Bauteil 1", "Bauteil 2"};
    OliColumn* cols = nullptr;
    Oli_Alloc_Columns(7, &cols);
    if (!cols) return false;
    Kov_Snprintf(cols[0].title, sizeof cols[0].title, "-Bauteil");
    Kov_Snprintf(cols[0].kind, sizeof cols[0].kind, "TXT");
    cols[0].width = 10, cols[0].decimals = 12, cols[0].data = members;
    for (int i = 0; i < 6; ++i) {
        Kov_Snprintf(cols[i + 1].title, sizeof cols[i + 1].title, "%s", titles[i]);
        Kov_Snprintf(cols[i + 1].kind, sizeof cols[i + 1].kind, "mm");
        cols[i + 1].width = 7, cols[i + 1].decimals = 1, cols[i + 1].data = columns[i].data();
    }
    OliTabelle(f, 7, 2, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    void* p = cols;
    Mem_Free_Null(&p);
    return true;
}

std::string Rules_Name(const char* rules)
{
    if (std::strcmp(rules, "de") == 0) return "DIN EN 1995-1-1 mit deutschem Nationalen Anhang";
    if (std::strcmp(rules, "ec") == 0) return "DIN EN 1995-1-1 mit den empfohlenen Werten";
    return "DIN 1052:2008";
}

// Heading, input, results, minimum spacings and messages as an output list
// (code page 850).
bool Write_List(FILE* f, const char* file, const char* rules, const ConnectionInput& in, const ConnectionResult& r,
                const Report& rep, bool axial)
{
    auto text = [&](const std::string& utf8) { Oli_Text(f, "%s", Kov_Utf8_To_Cp(KOV_CP850, utf8).c_str()); };
    Oli_Init_Headings(OLI_LIST_HEADING_LEVELS, OLI_HEADING_STYLE_WIDE, OLI_HEADING_INLINE_NUMBERS);
    const char* title = axial ? "Verbindung: axiale Tragfähigkeit je Verbindungsmittel"
                              : (Is_Connector(in.type) ? "Verbindung mit Dübeln besonderer Bauart"
                                                       : "Verbindung mit stiftförmigen Verbindungsmitteln");
    Oli_Heading(f, 1, "%s", cp850(title));
    text("Beschreibung: " + std::string(file));
    text("Regeln: " + Rules_Name(rules));
    Oli_Move_Lines(f, 1);
    Oli_Heading(f, 2, "%s", cp850("Eingabe"));
    if (!Write_Table(f, Input_Rows(in, axial))) return false;
    Oli_Move_Lines(f, 1);
    Oli_Heading(f, 2, "%s", cp850("Ergebnisse je Verbindungsmittel"));
    if (!Write_Table(f, rep.results)) return false;
    if (!axial) {
        Oli_Move_Lines(f, 1);
        Oli_Heading(f, 2, "%s", cp850("Mindestabstände"));
        if (!Write_Spacings(f, r)) return false;
    }
    Oli_Move_Lines(f, 1);
    Oli_Heading(f, 2, "%s", cp850("Meldungen"));
    if (rep.messages.empty()) text("keine");
    for (const std::string& m : rep.messages) text(m);
    Oli_Close_Bookmarks(f);
    return !std::ferror(f);
}

// No printed value may be other than a finite number.
bool Finite_Result(const ConnectionResult& r)
{
    const double values[] = {r.fvk,   r.fvd,   r.fvk_total,  r.fvd_total,     r.fvk_connector, r.fvd_connector,
                             r.faxk,  r.faxd,  r.rope_share, r.kser,          r.rho1,          r.rho2,
                             r.kmod1, r.kmod2, r.t_req,      r.t_req_2,       r.penetration,   r.gamma_m,
                             r.fh1,   r.fh2,   r.my_rk,      r.check_factor_2};
    for (double v : values)
        if (!std::isfinite(v)) return false;
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(r.spacing1[i]) || !std::isfinite(r.spacing2[i])) return false;
    return r.fvk >= 0.0 && r.fvd >= 0.0 && r.faxk >= 0.0 && r.faxd >= 0.0 && r.fvk_connector >= 0.0;
}

// The description file's text; false with the reason printed.
bool Read_File(const char* file, std::string* text)
{
    // Opened only as a regular file and without waiting, in one step: a
    // FIFO, a folder or a device under the name (also one put there after a
    // look) is refused with what stands there.
    const size_t limit = 1 << 20;
    FILE* f = Kov_Fopen_Within(file, limit);
    if (!f) {
        const int err = errno;
        const std::string kind = Kov_Not_Regular_Kind(file);
        if (!kind.empty())
            Say(stderr, "conndesign: Beschreibung %s ist keine Datei, sondern %s\n", file, kind.c_str());
        else if (err == EFBIG)
            Say(stderr, "conndesign: Beschreibung %s ist länger als 1 MiB\n", file);
        else
            Say(stderr, "conndesign: Beschreibung %s nicht lesbar: %s\n", file, Kov_System_Error_Text(err).c_str());
        return false;
    }
    text->assign(limit + 1, '\0');
    const size_t got = std::fread(&(*text)[0], 1, text->size(), f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        Say(stderr, "conndesign: Beschreibung %s nicht lesbar\n", file);
        return false;
    }
    if (got > limit) {
        Say(stderr, "conndesign: Beschreibung %s ist länger als 1 MiB\n", file);
        return false;
    }
    text->resize(got);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const char* rules = "din";
    const char* file = nullptr;
    const char* oli = nullptr;
    bool axial = false;
    Kov_Numeric_C_Locale();
    std::string seen = " ";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Help(stdout);
            return 0;
        }
        // An option given twice is refused: which of the two was meant?
        if (a == "--rules" || a == "--oli" || a == "--axial") {
            if (seen.find(" " + a + " ") != std::string::npos) return Usage("Option " + a + " ist zweimal angegeben");
            seen += a + " ";
        }
        // The value of an option; null when the call ends or another option follows.
        const char* value = i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0 ? argv[i + 1] : nullptr;
        if (a == "--rules") {
            if (!value) return Usage("Option --rules braucht einen Wert: din, ec oder de");
            rules = argv[++i];
        } else if (a == "--oli") {
            if (!value || !*value) return Usage("Option --oli braucht einen Dateinamen: --oli DATEI");
            oli = argv[++i];
        } else if (a == "--axial") {
            axial = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage("unbekannte Option " + a);
        } else if (file) {
            return Usage("nur eine Beschreibung je Aufruf");
        } else {
            file = argv[i];
        }
    }
    if (!file) return Usage("keine Beschreibung angegeben");
    if (oli && Kov_Same_File(oli, file))
        return Usage(std::string("Ausgabeliste ") + oli + " und Beschreibung " + file +
                     " sind dieselbe Datei; die Beschreibung wird nicht überschrieben");

    Nad_Publish_Blocks(nullptr);
    if (std::strcmp(rules, "ec") == 0) {
        if (!Publish_Annex("Standard.NAD")) return 1;
    } else if (std::strcmp(rules, "de") == 0) {
        if (!Publish_Annex("Deutschland.NAD")) return 1;
    } else if (std::strcmp(rules, "din") != 0) {
        return Usage(std::string("unbekannte Regeln ") + rules + " (din, ec oder de)");
    }

    std::string text;
    if (!Read_File(file, &text)) return 1;
    ConnectionInput input;
    int bad_line = 0;
    char message[320];
    if (Conn_Read_Description_Complete(text.data(), text.size(), axial, &input, &bad_line, message, sizeof message)) {
        Say(stderr, "%s: %s\n", file, message);
        return 1;
    }
    if (!Read_Catalogue(input.type)) return 1;

    Say(stdout, "rules = %s\n", rules);
    const char* field = nullptr;
    // With kmod_from_materials 0 the description gives k_mod itself: a 0 there
    // is a k_mod of 0, not a wish to take it from the materials.
    int refused = 0;
    if (!input.kmod_from_materials && input.kmod_given == 0.0) {
        refused = CONN_INPUT_KMOD;
        field = "kmod_given";
    } else {
        refused = Conn_Check_Input(input, &field);
    }
    if (refused) {
        const std::string why = Refusal(refused, input, field);
        Say(stdout, "stopped = %d %s\n", refused, why.c_str());
        Say(stderr, "%s: %s\n", file, why.c_str());
        return 2;
    }
    ConnectionResult result;
    const int code = axial ? Conn_Axial_Design(input, &result) : Conn_Design(input, &result);
    if (code) {
        const std::string why = Refusal(code, input, nullptr);
        Say(stdout, "stopped = %d %s\n", code, why.c_str());
        Say(stderr, "%s: Bemessung abgebrochen: %s\n", file, why.c_str());
        return 2;
    }
    if (!Finite_Result(result)) {
        const char* why = "Ergebnis ist keine endliche, nicht negative Zahl";
        Say(stdout, "stopped = %s\n", why);
        Say(stderr, "%s: Bemessung abgebrochen: %s\n", file, why);
        return 2;
    }
    Report rep;
    Collect_Result(rep, input, result, axial);
    for (const std::string& line : rep.lines) Say(stdout, "%s\n", line.c_str());
    if (oli) {
        const std::string failure = Kov_Replace_File_Failure(
            oli, [&](FILE* f) { return Write_List(f, file, rules, input, result, rep, axial); });
        if (!failure.empty()) {
            Say(stderr, "conndesign: Ausgabeliste nicht geschrieben: %s\n", failure.c_str());
            return 1;
        }
    }
    return 0;
}
