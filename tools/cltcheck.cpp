// cltcheck: lists the cross-laminated timber catalogue and checks a catalogue
// product as a plate strip in bending and rolling shear, or in the fire
// situation on its residual section.
//
//   cltcheck list [M]
//   cltcheck check M P (--span L --q Q | --M M --V V) [--dir D] [--width B]
//            [--service S] [--duration K [--kmod K]] [--gamma-m G] [--c C]
//            [--fire T --side S [--tch T --tf T --k2 K --k3 K]] [--oli FILE]
//
// M and P are the manufacturer and product indices of "cltcheck list". Units:
// L in m, Q in kN/m2 (M_d = Q B L^2 / 8, V_d = Q B L / 2), M in kNm, V in kN
// for the strip of width B [mm]; fire times in minutes. Defaults: direction 0,
// width 1000, service class 1, duration class 2, gamma_M 1.3, c 1; duration
// class 8 takes k_mod from --kmod. The classes 0 to 7 take k_mod from the
// grade tables (5 the mean of 3 and 4, 6 and 7 that of 4); the accidental
// classes 6 and 7 take the annex's gamma_M of accidental situations unless
// --gamma-m names one. Every value is range-checked (cltcheckargs.h).
//
// Signs: M_d > 0 sags the strip (a gravity load on a simple span): the top
// layers are in compression, the bottom layers in tension; stresses are
// printed tension positive.
//
// --fire T --side S checks the strip in the fire situation after T minutes:
// the loads given are those of the fire situation, the strengths are
// k_fi k_mod,fi f_k / gamma_M,fi with gamma_M,fi = 1.0, k_mod,fi = 1.0 and
// k_fi = 1.15. Side 0 (top) or 1 (bottom) chars the layers and checks the
// residual layers; sides 2 and 3 char a face across the layers and narrow
// the strip, which still carries the load of the full width B. --tch and
// --tf give the start of charring and the failure time of a cladding, --k2
// and --k3 its charring factors (default 1 and 2).
//
// Needs DATA (the supplied installation data: the annex NAD/Deutschland.NAD
// with the grade tables and k_mod). Every utilisation is printed with its
// verdict by the system's one limit ("erfüllt" up to 1.001, else "nicht
// erfüllt"), with the decimals that verdict needs. Exit code 0 when every
// check is met, 3 when one is not, 1 when no check is possible (the reason in
// German on standard error: no DATA, a product without rolling-shear
// strength, nothing left after the fire, an output list that cannot be
// written), 2 for a wrong command line or a value outside its range. Numbers
// take a decimal point or a decimal comma. --oli FILE writes the same as an
// output list (code page 850), replacing FILE only when it is complete.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/kovmem.h"
#include "base/kovverdict.h"
#include "clt/cltaccess.h"
#include "clt/cltfire.h"
#include "clt/cltplate.h"
#include "clt/cltstiffness.h"
#include "materials/matgamma.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "output/ioliwrt.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovlocale.h"
#include "platform/kovnumtext.h"
#include "platform/kovreplace.h"
#include "tools/cltcheckargs.h"

namespace {

// The fire values of the reduced cross-section method: gamma_M,fi (EN 1995-1-2,
// 2.3 (1), recommended value), k_mod,fi (4.2.2 (5)) and the 20 % fractile
// factor k_fi of EN 1995-1-2:2004, 2.3 (4), Table 2.1 for glued laminated
// timber and wood-based panels, which is what cross-laminated timber is made as.
const double kGammaMFi = 1.0;
const double kKmodFi = 1.0;
const double kKfi = 1.15;

// Exit code of a check whose utilisation exceeds 1: apart from 1 (no check
// possible) and 2 (call refused), so that a script can tell a verdict from a
// refusal.
const int kExitNotMet = 3;

// Prints a UTF-8 text in the terminal's character set.
void Say(FILE* out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Say(FILE* out, const char* fmt, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    Kov_Vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::fputs(Kov_Utf8_To_Console(buf).c_str(), out);
}

// The range text of a numeric option, as its refusal words it.
std::string RangeText(const char* option)
{
    int count = 0;
    const CltcheckRange* ranges = Cltcheck_Ranges(&count);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(ranges[i].name, option) == 0) return ranges[i].text;
    return std::string();
}

// A number with a fixed count of decimals, rounded by the system's one rule
// for printed numbers; a value that rounds to zero prints no minus sign.
std::string Fix(double v, int decimals)
{
    char text[64];
    Kov_Format_Fixed(v, decimals, text, sizeof text);
    return text;
}

// An input echoed with the digits computed with: decimals places where they
// give it back, else every digit it holds ("k_mod = 0.6555", never "0.66").
std::string Input(double v, int decimals)
{
    char text[64];
    Kov_Format_Input(v, decimals, text, sizeof text);
    return text;
}

// The usage with every option, its unit, meaning, range and default.
void Help(FILE* out)
{
    Say(out, "Aufruf: cltcheck list [M]\n"
             "        cltcheck check M P (--span L --q Q | --M M --V V) [Optionen]\n"
             "        cltcheck --help\n\n"
             "Weist einen Streifen einer Brettsperrholzplatte aus dem Katalog auf Biegung und Schub (Rollschub\n"
             "in den Querlagen) nach, auf Wunsch im Brandfall am Restquerschnitt, und gibt jede Lage mit ihren\n"
             "Spannungen (Zug positiv) und jede Ausnutzung mit \"erfüllt\" (bis 1,001) oder \"nicht erfüllt\" aus.\n\n"
             "  list [M]         die Produkte des Katalogs mit Aufbau (M: nur Hersteller M, 0 bis 7)\n"
             "  check M P        Nachweis von Produkt P des Herstellers M (Nummern aus \"cltcheck list\")\n\n"
             "Lasten (Bemessungswerte; entweder --span mit --q oder --M mit --V):\n");
    const struct {
        const char* option;
        const char* argument;
        const char* meaning;
    } options[] = {
        {"--span", "L", "Stützweite des Einfeldträgers [m]"},
        {"--q", "Q", "Flächenlast [kN/m²]; M_d = q B L²/8, V_d = q B L/2"},
        {"--M", "M", "Biegemoment M_d des Streifens [kNm]; M_d > 0: Druck oben, Zug unten"},
        {"--V", "V", "Querkraft V_d des Streifens [kN]"},
        {nullptr, nullptr, "Optionen:"},
        {"--dir", "D", "Spannrichtung: 0 (x, Decklagen tragend) oder 1 (y); Vorgabe 0"},
        {"--width", "B", "Breite des Streifens [mm]; Vorgabe 1000"},
        {"--service", "S", "Nutzungsklasse 1, 2 oder 3; Vorgabe 1"},
        {"--duration", "K",
         "Klasse der Lasteinwirkungsdauer 0 ständig, 1 lang, 2 mittel, 3 kurz, 4 sehr kurz, 5 kurz/sehr kurz, "
         "6 außergewöhnlich, 7 Erdbeben, 8 frei (k_mod aus --kmod); Vorgabe 2"},
        {"--kmod", "K", "k_mod bei --duration 8"},
        {"--gamma-m", "G",
         "Teilsicherheitsbeiwert γ_M; Vorgabe 1,3, bei --duration 6 und 7 der Wert für außergewöhnliche "
         "Bemessungssituationen aus NAD/Deutschland.NAD (1,0)"},
        {"--c", "C", "Faktor auf die Festigkeiten; Vorgabe 1"},
        {"--fire", "T", "Brandfall nach T [min] (mit --side); γ_M,fi = 1,0, k_mod,fi = 1,0, k_fi = 1,15"},
        {"--side", "S", "Brandseite 0 (oben), 1 (unten), 2 oder 3 (Seitenflächen)"},
        {"--tch", "T", "Beginn des Abbrands hinter einer Bekleidung [min]"},
        {"--tf", "T", "Versagenszeit der Bekleidung [min]"},
        {"--k2", "K", "Abbrandfaktor k2, solange die Bekleidung hält; Vorgabe 1"},
        {"--k3", "K", "Abbrandfaktor k3 nach ihrem Versagen; Vorgabe 2"},
        {"--oli", "DATEI", "schreibt das Ergebnis auch als Ausgabeliste (Codepage 850)"},
    };
    for (const auto& o : options) {
        if (!o.option) {
            Say(out, "%s\n", o.meaning);
            continue;
        }
        const std::string range = RangeText(o.option);
        const std::string call = std::string(o.option) + " " + o.argument;
        Say(out, "  %-15s  %s%s%s\n", call.c_str(), o.meaning, range.empty() ? "" : "; zulässig ", range.c_str());
    }
    Say(out,
        "\nk_mod folgt für die Klassen 0 bis 7 aus Nutzungsklasse und Lasteinwirkungsdauer nach den Tabellen der\n"
        "Holzgüten und wird mit ausgegeben: 5 (kurz/sehr kurz) nimmt den Mittelwert aus 3 und 4, wie es\n"
        "NAD/Deutschland.NAD vorgibt; 6 (außergewöhnlich) und 7 (Erdbeben) nehmen den Wert von 4.\n"
        "\nZahlen mit Dezimalpunkt oder Dezimalkomma (5,5). Benötigt DATA, den Ordner der Installationsdaten\n"
        "(gelesen wird $DATA/NAD/Deutschland.NAD mit den Holzgüten und k_mod).\n\n"
        "Exit-Codes: 0 alle Nachweise erfüllt; %d ein Nachweis nicht erfüllt (Ausnutzung über 1,001);\n"
        "1 kein Nachweis möglich (DATA fehlt, keine Rollschubfestigkeit hinterlegt, nach dem Brand bleibt\n"
        "nichts, Ausgabeliste nicht schreibbar); 2 Aufruf fehlerhaft oder ein Wert außerhalb seines Bereichs.\n",
        kExitNotMet);
}

// A refused call: the reason and where the help is, exit code 2.
int Usage(const char* why)
{
    Say(stderr, "cltcheck: %s (Aufruf und Optionen: cltcheck --help)\n", why);
    return 2;
}

// No check possible: the German reason on standard error, exit code 1.
int Refuse(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int Refuse(const char* fmt, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    Kov_Vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Say(stderr, "cltcheck: %s\n", buf);
    return 1;
}

// Publishes the German annex of the installation data ($DATA/NAD) as the
// active EC5 block, from which the catalogue takes its grade tables and the
// check its k_mod. What the annex library says on standard output goes to
// standard error: standard output is the report.
bool PublishAnnex()
{
    const char* data = std::getenv("DATA");
    if (!data || !*data) {
        Refuse("Die Umgebungsvariable DATA ist nicht gesetzt. Sie nennt den Ordner der Installationsdaten, aus "
               "dem cltcheck das Anwendungsdokument NAD/Deutschland.NAD mit den Holzgüten und k_mod liest.");
        return false;
    }
    static NadRecord annex;
    std::fflush(stdout);
    const int saved = ::dup(1);
    if (saved >= 0) ::dup2(2, 1);
    Nad_Default_Blocks(&annex);
    const int loaded = Nad_Load_Supplied("Deutschland", &annex);
    std::fflush(stdout);
    if (saved >= 0) {
        ::dup2(saved, 1);
        ::close(saved);
    }
    if (!loaded) {
        Refuse("Das Anwendungsdokument %s/NAD/Deutschland.NAD kann nicht gelesen werden (Umgebungsvariable DATA).",
               data);
        return false;
    }
    Nad_Publish_Blocks(&annex);
    return true;
}

// The build-up as plain text: thicknesses from the top, cross layers of the
// direction in brackets.
std::string PlainBuildup(const CltSection* s, int dir)
{
    std::string text;
    char cell[64];
    for (int i = 0; i < Clt_Used_Layers(s); ++i) {
        const CltLayer& l = s->layers[i];
        Kov_Snprintf(cell, sizeof cell, l.direction == dir ? "%s%s" : "%s(%s)", i ? " " : "", Fix(l.t, 1).c_str());
        text += cell;
    }
    return text;
}

int List(int argc, char** argv)
{
    unsigned first = 0, last = CLT_MANUFACTURER_COUNT - 1;
    if (argc > 3) return Usage("zu viele Argumente");
    if (argc == 3) {
        int m;
        if (!Cltcheck_Parse_Int(argv[2], 0, CLT_MANUFACTURER_COUNT - 1, &m))
            return Usage(
                (std::string("Hersteller \"") + argv[2] + "\": zulässig ist eine ganze Zahl von 0 bis 7").c_str());
        first = last = static_cast<unsigned>(m);
    }
    if (!PublishAnnex()) return 1;
    int format, count;
    const ChoiceEntry* names = Clt_Manufacturer_List(&format, &count, 0);
    for (unsigned m = first; m <= last; ++m) {
        for (int p = 0; p < Clt_Product_Count(m); ++p) {
            const CltSection* s = Clt_Product(m, p);
            Say(stdout, "%u %d\t%s\t%s\t%s mm\t%d Lagen\t%s\tk %s\tkappa_x %s\n", m, p, names[m].text, s->name,
                Fix(s->thickness, 1).c_str(), s->layer_count, PlainBuildup(s, 0).c_str(),
                Fix(s->product_factor, 3).c_str(), Fix(s->shear_correction_x, 4).c_str());
        }
    }
    return 0;
}

// The report, line by line, as it goes to standard output and the list.
struct Report {
    std::vector<std::string> lines;
    void Add(const char* fmt, ...) __attribute__((format(printf, 2, 3)))
    {
        char buf[512];
        va_list ap;
        va_start(ap, fmt);
        Kov_Vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        lines.push_back(buf);
    }
};

// The verdict of a utilisation by the system's one limit.
const char* Verdict(double eta) { return Kov_Verdict_Met(eta) ? "erfüllt" : "nicht erfüllt"; }

// A utilisation with as many decimals (at least 3) as its verdict needs to
// be read from the number: 1.0012 is "1.0012 ... nicht erfüllt", never
// "1.001 ... nicht erfüllt". The list's table rounds its cells by the same
// rule.
std::string Eta(double eta) { return Fix(eta, Kov_Verdict_Decimals(eta, 3)); }

// A report line for the output list: the Greek letters in the list font's
// bytes, the rest in code page 850.
std::string ListText(std::string utf8)
{
    static const struct {
        const char* utf8;
        const char* font;
    } greek[] = {{"γ", "\x01"}, {"η", "\x02"}, {"σ", "\x03"}, {"τ", "\x04"}};
    static const char* const bytes[] = {"", "\xC0", "\xC1", "\xCC", "\xD6"};
    for (const auto& g : greek)
        for (size_t at = utf8.find(g.utf8); at != std::string::npos; at = utf8.find(g.utf8, at))
            utf8.replace(at, std::strlen(g.utf8), g.font);
    std::string list = Kov_Utf8_To_Cp(KOV_CP850, utf8);
    for (char& c : list)
        if (c >= 1 && c <= 4) c = *bytes[static_cast<int>(c)];
    return list;
}

// The largest of three values.
double Max3(const double v[3]) { return std::fmax(std::fmax(v[0], v[1]), v[2]); }

// Writes the report and the layer table as an output list into f.
bool WriteList(FILE* f, const Report& report, const CltSection* s, const CltPlateCheck& r, bool fire)
{
    Oli_Init_Headings(OLI_LIST_HEADING_LEVELS, OLI_HEADING_STYLE_WIDE, OLI_HEADING_INLINE_NUMBERS);
    Oli_Heading(f, 1, "%s", cp850("Brettsperrholz: Nachweis eines Plattenstreifens"));
    for (const std::string& line : report.lines) Oli_Text(f, "%s", ListText(line).c_str());
    Oli_Move_Lines(f, 1);
    Oli_Text(f, "%s",
             cp850(fire ? "Restquerschnitt nach dem Brand, Lagen von oben; Spannungen: Zug positiv, Druck negativ"
                        : "Lagen von oben; Spannungen: Zug positiv, Druck negativ"));

    const int n = r.layer_count;
    int eta_decimals = 3;
    enum { kCell = 12 };
    enum { kVerdict = 16 };
    static char dirs[CLT_MAX_LAYERS][kCell], verdicts[CLT_MAX_LAYERS][kVerdict];
    static double t[CLT_MAX_LAYERS], sig_t[CLT_MAX_LAYERS], sig_b[CLT_MAX_LAYERS], tau[CLT_MAX_LAYERS],
        eta[CLT_MAX_LAYERS];
    for (int i = 0; i < n; ++i) {
        Kov_Snprintf(dirs[i], kCell, "%s", s->layers[i].direction == r.direction ? "tragend" : "quer");
        t[i] = s->layers[i].t;
        sig_t[i] = r.layers[i].sigma[2];
        sig_b[i] = r.layers[i].sigma[0];
        tau[i] = Max3(r.layers[i].tau);
        const double e = Max3(r.layers[i].eta);
        eta[i] = std::isfinite(e) ? e : OLI_INFINITY;
        eta_decimals = std::max(eta_decimals, Kov_Verdict_Decimals(e, 3));
        Kov_Snprintf(verdicts[i], kVerdict, "%s", cp850(Verdict(e)));
    }
    OliColumn* cols = nullptr;
    Oli_Alloc_Columns(8, &cols);
    if (!cols) return false;
    auto set = [](OliColumn& c, const char* title, const char* kind, int width, int decimals, void* data) {
        Kov_Snprintf(c.title, sizeof c.title, "%s", title);
        Kov_Snprintf(c.kind, sizeof c.kind, "%s", kind);
        c.width = width, c.decimals = decimals, c.data = data;
    };
    set(cols[0], "Lage", "ZZ", 4, 0, nullptr);
    set(cols[1], "t", "mm", 6, 1, t);
    set(cols[2], "-Richtung", "TXT", 9, kCell, dirs);
    // The list font's sigma (0xCC), tau (0xD6) and eta (0xC1); 0xFD is the
    // superscript 2 of mm2.
    set(cols[3], "\xCC oben", "N/mm\xFD", 8, 3, sig_t);
    set(cols[4], "\xCC unten", "N/mm\xFD", 8, 3, sig_b);
    set(cols[5], "\xD6 max", "N/mm\xFD", 8, 3, tau);
    set(cols[6], "\xC1", "-", std::max(6, eta_decimals + 3), eta_decimals, eta);
    set(cols[7], "-Nachweis", "TXT", 14, kVerdict, verdicts);
    OliTabelle(f, 8, n, cols, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, nullptr);
    void* p = cols;
    Mem_Free_Null(&p);
    Oli_Close_Bookmarks(f);
    return !std::ferror(f);
}

// The level text of a layer index, counted from 1 at the top.
std::string LayerText(int layer) { return layer < 0 ? std::string("-") : std::to_string(layer + 1); }

// The layers of the checked section with their stresses, design strengths
// and utilisations, from the top.
void AddLayers(Report& rep, const CltSection* s, const CltPlateCheck& r, bool fire)
{
    rep.Add("%s (von oben; Spannungen Zug positiv, Druck negativ; M_d > 0 biegt den Streifen durch: "
            "Druck oben, Zug unten):",
            fire ? "Restlagen" : "Lagen");
    rep.Add("Lage  t [mm]  Richtung  σ_oben  σ_unten  f_m,d  τ_max  f_v,d [N/mm²]  η  Nachweis");
    for (int i = 0; i < r.layer_count; ++i) {
        const CltPlateLayer& b = r.layers[i];
        const bool carrying = s->layers[i].direction == r.direction;
        const std::string f_md = carrying ? Fix(b.f_md, 3) : std::string("-");
        rep.Add("%d  %s  %s  %s  %s  %s  %s  %s  %s  %s", i + 1, Fix(s->layers[i].t, 1).c_str(),
                carrying ? "tragend" : "quer", Fix(b.sigma[2], 3).c_str(), Fix(b.sigma[0], 3).c_str(), f_md.c_str(),
                Fix(Max3(b.tau), 3).c_str(), Fix(b.f_vd, 3).c_str(), Eta(Max3(b.eta)).c_str(), Verdict(Max3(b.eta)));
    }
}

// Why the library found no check possible, in German.
const char* NoCheckReason(const CltPlateCheck& r)
{
    if (r.layer_count == 0) return "Der Querschnitt hat keine Lagen.";
    if (r.E_mean < 0.0) return "Keine Lage des Querschnitts verläuft in Spannrichtung.";
    return "Der Querschnitt hat keine Biegesteifigkeit (eine Lage aus nicht definiertem Material).";
}

// Whether a layer that the check reads has no design strength to check
// against: a cross layer of a product without rolling-shear strength.
bool MissingStrength(const CltSection* s, const CltPlateCheck& r)
{
    for (int i = 0; i < r.layer_count; ++i)
        if (s->layers[i].t > 0.001 && !(r.layers[i].f_vd > 0.0)) return true;
    return false;
}

// The section and the width that the fire leaves, with the report lines of
// the fire situation; 0, or the exit code of a refusal.
int FireSection(const CltcheckOptions& o, const CltSection& s, CltSection* checked, double* width, Report& rep)
{
    const double d_ef =
        Clt_Effective_Char_Depth(&s, static_cast<unsigned>(o.side), o.t_fire, o.t_f, o.t_ch, o.k2, o.k3);
    if (d_ef < 0.0)
        return Refuse("Keine gültige Abbrandtiefe: Abbrandrate des Produkts, Branddauer oder k2/k3 passen nicht.");
    if (o.side <= 1)
        Clt_Residual_Section(checked, &s, o.dir, o.side == 1 ? d_ef : 0.0, o.side == 0 ? d_ef : 0.0);
    else
        *width = o.width - d_ef;
    if (!(*width > 0.0) || Clt_Used_Layers(checked) == 0)
        return Refuse("Nach %s min Brand (d_ef %s mm) bleibt vom Querschnitt nichts: kein Nachweis möglich.",
                      Input(o.t_fire, 1).c_str(), Fix(d_ef, 2).c_str());
    static const char* const sides[] = {"oben", "unten", "Seitenfläche", "Seitenfläche"};
    rep.Add("Brandfall (EN 1995-1-2): die angegebenen Lasten sind die Bemessungslasten im Brandfall");
    rep.Add("Brand: t = %s min, Seite %d (%s), d_ef = %s mm (wirksame Abbrandtiefe)", Input(o.t_fire, 1).c_str(),
            o.side, sides[o.side], Fix(d_ef, 2).c_str());
    if (o.t_ch > 0.01)
        rep.Add("Bekleidung: t_ch = %s min, t_f = %s min, k2 = %s, k3 = %s", Input(o.t_ch, 1).c_str(),
                Input(o.t_f, 1).c_str(), Input(o.k2, 2).c_str(), Input(o.k3, 2).c_str());
    rep.Add("Restquerschnitt: %s mm, Breite %s mm", PlainBuildup(checked, o.dir).c_str(), Fix(*width, 1).c_str());
    rep.Add("γ_M,fi = %s, k_mod,fi = %s, k_fi = %s", Fix(kGammaMFi, 2).c_str(), Fix(kKmodFi, 2).c_str(),
            Fix(kKfi, 2).c_str());
    rep.Add("k_fi nach EN 1995-1-2:2004, 2.3 (4), Tabelle 2.1 (Brettschichtholz)");
    rep.Add("f_d,fi = k_fi k_mod,fi f_k / γ_M,fi");
    return 0;
}

// The stiffness, loads, stresses, layers and utilisations of a finished check.
void AddResults(Report& rep, const CltcheckOptions& o, const CltSection* checked, double width, const CltPlateCheck& r,
                double M, double V)
{
    rep.Add("EI = %s kNm² (Biegesteifigkeit des Streifens)", Fix(r.EI, 1).c_str());
    rep.Add("S = %s kN (Schubsteifigkeit des Streifens)", Fix(r.S, 1).c_str());
    if (o.span_given) {
        const double EI_ef = Clt_Effective_Bending_Stiffness(checked, o.dir, o.span);
        if (EI_ef > 0.0)
            rep.Add("EI_ef = %s kNm² (wirksame Biegesteifigkeit bei der Stützweite %s m)",
                    Fix(width / 1000.0 * EI_ef, 1).c_str(), Input(o.span, 3).c_str());
    }
    rep.Add("M_d = %s kNm, V_d = %s kN (Bemessungswerte)", Fix(M, 3).c_str(), Fix(V, 3).c_str());
    rep.Add("σ_min = %s N/mm², σ_max = %s N/mm² (Biegespannungen, Zug positiv)", Fix(r.sigma_min, 3).c_str(),
            Fix(r.sigma_max, 3).c_str());
    rep.Add("τ_max = %s N/mm² (Schubspannung)", Fix(r.tau_max, 3).c_str());
    AddLayers(rep, checked, r, o.fire);
    rep.Add("η_m = %s in Lage %s (Biegung): %s", Eta(r.eta_m_max).c_str(), LayerText(r.layer_m).c_str(),
            Verdict(r.eta_m_max));
    rep.Add("η_v = %s in Lage %s (Schub, in Querlagen Rollschub): %s", Eta(r.eta_v_max).c_str(),
            LayerText(r.layer_v).c_str(), Verdict(r.eta_v_max));
    rep.Add("η = %s (größte Ausnutzung): %s", Eta(r.eta_max).c_str(), Verdict(r.eta_max));
}

// The load-duration classes by their German names, index = class.
const char* const kDurationNames[] = {"ständig",   "lang",           "mittel",          "kurz",
                                      "sehr kurz", "kurz/sehr kurz", "außergewöhnlich", "Erdbeben"};

// Whether the load-duration class is that of an accidental design situation:
// 6 accidental, 7 earthquake.
bool Accidental(const CltcheckOptions& o) { return !o.fire && (o.duration == 6 || o.duration == 7); }

// The k_mod of the checked layers from the material tables: one value, or the
// smallest and the largest where the layers' materials differ.
std::string KmodText(const CltPlateCheck& r)
{
    double low = r.layers[0].k_mod, high = low;
    for (int i = 1; i < r.layer_count; ++i) {
        low = std::fmin(low, r.layers[i].k_mod);
        high = std::fmax(high, r.layers[i].k_mod);
    }
    const std::string text = "k_mod = " + Input(low, 2);
    return high == low ? text : text + " bis " + Input(high, 2);
}

// The line of the strip, its classes and factors.
void AddSettings(Report& rep, const CltcheckOptions& o, double width, const CltPlateCheck& r, double gamma_m)
{
    const std::string b = Input(width, 1), c = Input(o.c, 2), g = Input(gamma_m, 2);
    if (o.fire)
        rep.Add("Breite %s mm (Last auf %s mm), Spannrichtung %d, Nutzungsklasse %d", b.c_str(),
                Input(o.width, 1).c_str(), o.dir, o.service);
    else if (o.duration == 8)
        rep.Add("Breite %s mm, Spannrichtung %d, Nutzungsklasse %d, Lasteinwirkungsdauer 8 (k_mod = %s), "
                "γ_M = %s, c = %s",
                b.c_str(), o.dir, o.service, Input(o.kmod, 2).c_str(), g.c_str(), c.c_str());
    else
        rep.Add("Breite %s mm, Spannrichtung %d, Nutzungsklasse %d, Lasteinwirkungsdauer %d (%s), %s, γ_M = %s%s, "
                "c = %s",
                b.c_str(), o.dir, o.service, o.duration, kDurationNames[o.duration], KmodText(r).c_str(), g.c_str(),
                Accidental(o) && !o.gamma_m_given ? " (außergewöhnliche Bemessungssituation)" : "", c.c_str());
}

int Check(int argc, char** argv)
{
    CltcheckOptions o;
    const std::string why = Cltcheck_Read_Options(argc, argv, &o);
    if (!why.empty()) return Usage(why.c_str());
    if (!PublishAnnex()) return 1;
    const CltSection* product = Clt_Product(static_cast<unsigned>(o.m), o.p);
    if (!product) {
        char text[160];
        Kov_Snprintf(text, sizeof text,
                     "Produkt \"%d\": der Hersteller %d hat die Produkte 0 bis %d (cltcheck list %d)", o.p, o.m,
                     Clt_Product_Count(static_cast<unsigned>(o.m)) - 1, o.m);
        return Usage(text);
    }

    // A copy: the catalogue stays as it is.
    CltSection s = *product;
    if (o.dir == 1) {
        Clt_Centroids_Dir(&s, 1);
        Clt_Static_Moments(&s, 1);
    }

    Report rep;
    int format, count;
    const ChoiceEntry* names = Clt_Manufacturer_List(&format, &count, 0);
    rep.Add("Produkt: %s %s (Hersteller %d, Produkt %d)", names[o.m].text, s.name, o.m, o.p);
    rep.Add("Aufbau: %s mm (Lagen von oben, Querlagen in Klammern)", PlainBuildup(&s, o.dir).c_str());

    // The loads act on the strip of the width given, also when a fire from the
    // side narrows its section.
    const double b_load = o.width / 1000.0;
    double M = o.M, V = o.V;
    if (o.span_given) {
        M = o.q * b_load * o.span * o.span / 8.0;
        V = o.q * b_load * o.span / 2.0;
    }

    double width = o.width;
    CltSection checked = s;
    int duration = o.duration;
    double kmod = o.kmod, gamma_m = o.gamma_m, c = o.c;
    if (o.fire) {
        if (const int code = FireSection(o, s, &checked, &width, rep)) return code;
        duration = 8, kmod = kKmodFi, gamma_m = kGammaMFi, c = kKfi;
    }

    if (Accidental(o) && !o.gamma_m_given) {
        gamma_m = Mat_Gamma_M(static_cast<MaterialKind>(s.layers[0].kind), s.layers[0].grade, 1);
        if (!(gamma_m >= 1.0 && gamma_m <= 2.0))
            return Refuse("Das Anwendungsdokument NAD/Deutschland.NAD nennt für außergewöhnliche Bemessungssituationen "
                          "γ_M = %s; zulässig ist 1,0 ≤ γ_M ≤ 2,0.",
                          Input(gamma_m, 2).c_str());
    }

    // The library's stresses are positive at the top for a positive moment;
    // a sagging moment enters with its sign turned.
    CltPlateCheck r;
    const int done = Clt_Plate_Check(&checked, width, o.dir, o.service, duration, c, kmod, gamma_m, -M, 0.0, V, &r);
    if (!done) return Refuse("Kein Nachweis möglich: %s", NoCheckReason(r));
    AddSettings(rep, o, width, r, gamma_m);
    if (MissingStrength(&checked, r))
        return Refuse("Für das Produkt %s %s ist keine Rollschubfestigkeit hinterlegt; der Nachweis kann nicht "
                      "geführt werden.",
                      names[o.m].text, s.name);
    if (!std::isfinite(r.eta_max)) return Refuse("Kein Nachweis möglich: eine Ausnutzung ist nicht endlich.");

    AddResults(rep, o, &checked, width, r, M, V);
    for (const std::string& line : rep.lines) Say(stdout, "%s\n", line.c_str());
    if (!o.oli.empty()) {
        const std::string failure =
            Kov_Replace_File_Failure(o.oli.c_str(), [&](FILE* f) { return WriteList(f, rep, &checked, r, o.fire); });
        if (!failure.empty()) return Refuse("Die Ausgabeliste kann nicht geschrieben werden. %s", failure.c_str());
    }
    return Kov_Verdict_Met(r.eta_max) ? 0 : kExitNotMet;
}

} // namespace

int main(int argc, char** argv)
{
    Kov_Numeric_C_Locale();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Help(stdout);
            return 0;
        }
    }
    if (argc < 2) {
        Help(stderr);
        return 2;
    }
    const std::string cmd = argv[1];
    if (cmd == "list") return List(argc, argv);
    if (cmd == "check") return Check(argc, argv);
    return Usage((std::string("unbekannter Befehl ") + cmd + " (list oder check)").c_str());
}
