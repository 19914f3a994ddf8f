// The fields of a connection description with their German help texts and
// their physical ranges.
#include "connections/connfields.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kovnumtext.h"

namespace {

#define FI(n, unit, text)                                                                                              \
    {                                                                                                                  \
#n, CONN_FIELD_INT, offsetof(ConnectionInput, n), unit, text                                                   \
    }
#define FD(n, unit, text)                                                                                              \
    {                                                                                                                  \
#n, CONN_FIELD_DOUBLE, offsetof(ConnectionInput, n), unit, text                                                \
    }
#define PI(b, n, text)                                                                                                 \
    {                                                                                                                  \
#b "." #n, CONN_FIELD_INT, offsetof(ConnectionInput, b##_product) + offsetof(UserScrewProduct, n), "", text    \
    }
#define PD(b, n, unit, text)                                                                                           \
    {                                                                                                                  \
#b "." #n, CONN_FIELD_DOUBLE, offsetof(ConnectionInput, b##_product) + offsetof(UserScrewProduct, n), unit,    \
            text                                                                                                       \
    }
#define UD(n, unit, text)                                                                                              \
    {                                                                                                                  \
        "user." #n, CONN_FIELD_DOUBLE, offsetof(ConnectionInput, user_material) + offsetof(UserMaterial, n), unit,     \
            text                                                                                                       \
    }
#define LD(n, text)                                                                                                    \
    {                                                                                                                  \
        "law." #n, CONN_FIELD_DOUBLE, offsetof(ConnectionInput, embedment_law) + offsetof(UserEmbedmentLaw, n), "",    \
            text                                                                                                       \
    }

// The field names of the two user screw blocks: p43 for type 43, p44 for 44.
#define p43_product assy_product
#define p44_product spax_product

#define PRODUCT_FIELDS(b)                                                                                              \
    PI(b, sub_type, "Kopfform (bei Typ 44: 1, 2, 4 Senkkopf)"),                                                        \
        PI(b, thread_layout, "Gewinde: 0, 2 nur an der Spitze; 1, 3 zusätzlich unter dem Kopf"),                       \
        PI(b, product_class, "Produktklasse (1, 2: Bohrspitze, eigene Mindestabstände)"),                              \
        PI(b, variant, "Variante der Fließmomentregel (0 C-Stahl, sonst nichtrostend)"),                               \
        PI(b, has_washer, "1 = mit Unterlegscheibe"), PD(b, d, "mm", "Nenndurchmesser"),                               \
        PD(b, d_head, "mm", "Kopfdurchmesser"), PD(b, d_inner, "mm", "Kerndurchmesser des Gewindes"),                  \
        PD(b, length, "mm", "Länge"), PD(b, head_thread_length, "mm", "Gewindelänge unter dem Kopf"),                  \
        PD(b, thread_length, "mm", "Gewindelänge an der Spitze"),                                                      \
        PD(b, washer_diameter, "mm", "Außendurchmesser der Unterlegscheibe"),                                          \
        PD(b, axis_angle, "Grad", "Winkel Schraubenachse - Faser")

const ConnField kFields[] = {
    FI(type, "", "Typ des Verbindungsmittels, 0 bis 46 (Liste unten)"),
    FI(product, "", "Produkt im Katalog des Typs (Index ab 0); für Dübel besonderer Bauart 25 bis 28, 31 bis 33 nötig"),
    FI(predrilled, "", "1 = vorgebohrt, 0 = nicht vorgebohrt"),
    FI(no_clearance, "", "1 = Löcher in Blechen ohne Lochspiel, 0 = Lochdurchmesser d + 1 mm"),
    FI(thread_in_shear_plane, "", "Bolzen: 1 = Gewinde in der Scherfuge (Spannungsquerschnitt)"),
    FI(n_fasteners, "", "Anzahl der axial beanspruchten Verbindungsmittel (mit group_effect)"),
    FI(dimension_check_switch, "", "1 = Fichte, Tanne oder Kiefer (Mindestdicken-Prüfung)"),
    FI(douglas_fir, "", "1 = Douglasie: Abstände in Faserrichtung um 50 % erhöht"),
    FI(wide_edge_distances, "", "1 = Randabstände rechtwinklig zur Faser auf 10 d bzw. 14 d erhöht"),
    FI(steel_grade, "", "Stahlgüte des Verbindungsmittels, 0 bis 43 (z. B. 23 FK 4.6, 27 FK 8.8); -1 = f_u aus fu"),
    FI(service_class1, "", "Nutzungsklasse von Bauteil 1, 1 bis 3 (0: nicht angegeben)"),
    FI(service_class2, "", "Nutzungsklasse von Bauteil 2, 1 bis 3 (0: nicht angegeben)"),
    FI(duration, "", "Klasse der Lasteinwirkungsdauer: 0 ständig, 1 lang, 2 mittel, 3 kurz, 4 sehr kurz"),
    FI(core_hole, "", "Sondernägel in Bohrlöchern nicht größer als der Kerndurchmesser: 1 = Ausziehparameter 70 %"),
    FI(bolt_hole_clearance, "", "Bolzen: 1 = Loch im Blech immer d + 1 mm"),
    FD(d, "mm", "Nenndurchmesser d (Dübel besonderer Bauart: d_c des Produkts); Bereich je Typ"),
    FD(d_inner, "mm", "Kerndurchmesser des Schraubengewindes"),
    FD(d_work, "mm", "Arbeitsdurchmesser (wird bei der Bemessung auf d gesetzt)"),
    FD(d_head, "mm", "Kopfdurchmesser von Nagel oder Schraube (mindestens d)"),
    FD(length, "mm", "Länge des Verbindungsmittels (für Nägel, Klammern, Schrauben nötig)"),
    FD(thread_length, "mm", "Länge des Gewindes bzw. profilierten Schafts"),
    FD(d_bolt, "mm", "Bolzendurchmesser eines Dübels besonderer Bauart 26 bis 28, 32, 33"),
    FI(shear_planes, "", "Scherfugen: 1 = einschnittig, 2 = zweischnittig (Pflichtfeld)"),
    FI(method, "", "Verfahren: 0 vereinfacht, 1 genau (Johansen), 2 mit Bemessungswerten"),
    FI(raise_a, "", "1 = Tragfähigkeit um 20 % erhöht"),
    FI(rope_effect, "", "1 = Einhängeeffekt (Seilwirkung) ansetzen"),
    FI(raise_b, "", "1 = Tragfähigkeit um 20 % erhöht (zählt mit raise_a einmal)"),
    FI(kind1, "", "Materialart von Bauteil 1 (Seitenholz bzw. Blech), Liste unten (Pflichtfeld)"),
    FI(kind2, "", "Materialart von Bauteil 2 (Mittelholz), Liste unten (Pflichtfeld)"),
    FI(grade1, "", "Güte von Bauteil 1 innerhalb der Materialart (z. B. Nadelholz 5 = C24); -999 benutzerdefiniert"),
    FI(grade2, "", "Güte von Bauteil 2 innerhalb der Materialart"),
    FI(resin_coated, "", "Klammern: 1 = beharzt (nur dann axial tragend)"),
    FI(head_rule, "", "1 = abgeminderte Kopfdurchziehregel"),
    FI(variant, "", "Variante der Fließmomentregel"),
    FD(t1, "mm", "Dicke von Bauteil 1 (Pflichtfeld)"),
    FD(t2, "mm", "Dicke von Bauteil 2 (Pflichtfeld)"),
    FD(alpha1, "Grad", "Winkel Kraft - Faser in Bauteil 1"),
    FD(alpha2, "Grad", "Winkel Kraft - Faser in Bauteil 2"),
    FD(crown_angle1, "Grad", "Winkel Verbindungsmittel (Klammerrücken) - Faser in Bauteil 1"),
    FD(crown_angle2, "Grad", "Winkel Verbindungsmittel (Klammerrücken) - Faser in Bauteil 2"),
    FD(axis_angle, "Grad", "Winkel Achse des Verbindungsmittels - Faser (Schrauben; sonst 90)"),
    FD(moisture_at_driving, "%", "Holzfeuchte beim Eintreiben von Klammern"),
    FD(gamma_m1, "",
       "Teilsicherheitsbeiwert Bauteil 1 (Verfahren 2, Dübel besonderer Bauart), >= 1 (0: nicht angegeben)"),
    FD(gamma_m2, "",
       "Teilsicherheitsbeiwert Bauteil 2 (Verfahren 2, Dübel besonderer Bauart), >= 1 (0: nicht angegeben)"),
    FD(gamma_m_fastener, "", "Teilsicherheitsbeiwert des Verbindungsmittels (Verfahren 2), >= 1 (0: nicht angegeben)"),
    FD(washer_diameter, "mm", "Außendurchmesser der Unterlegscheibe; <= 0 keine"),
    FD(fu, "N/mm²", "Zugfestigkeit f_u,k, wenn steel_grade negativ ist"),
    FD(kmod_given, "", "k_mod für beide Bauteile, wenn kmod_from_materials 0 ist"),
    FI(result_in_kN, "", "1 = Kräfte in kN ausgeben"),
    FI(kmod_from_materials, "", "1 = k_mod aus Material, Nutzungsklasse und Lasteinwirkungsdauer"),
    FI(bolt_washer_side, "", "Bolzen am Stahlblech: 1 = Scheibenpressung, 0 = Zugtragfähigkeit des Bolzens"),
    FI(group_effect, "", "Schrauben: 1 = Gruppenwirkung n^0,9"),
    PRODUCT_FIELDS(p43),
    PRODUCT_FIELDS(p44),
    UD(rho_k, "kg/m³", "benutzerdefiniertes Material: charakteristische Rohdichte"),
    UD(f_c_90_k, "N/mm²", "benutzerdefiniertes Material: Druckfestigkeit rechtwinklig zur Faser"),
    LD(c, "Lochleibungsgesetz f_h,k = c d^e_d t^e_t rho_k^e_rho: Beiwert c"),
    LD(e_d, "Lochleibungsgesetz: Exponent von d"),
    LD(e_t, "Lochleibungsgesetz: Exponent von t"),
    LD(e_rho, "Lochleibungsgesetz: Exponent von rho_k"),
    {"law.active", CONN_FIELD_INT, offsetof(ConnectionInput, embedment_law) + offsetof(UserEmbedmentLaw, active), "",
     "1 = Lochleibungsgesetz von Bauteil 1 anwenden"},
};

#undef FI
#undef FD
#undef PI
#undef PD
#undef UD
#undef LD
#undef PRODUCT_FIELDS
#undef p43_product
#undef p44_product

} // namespace

namespace {

// The physical range of each field that has one. Where a standard fixes the
// limit it is named; the other limits are generous bounds of what can be
// built, chosen so that a slip of the keyboard (1e300, 99999999, 1e-300)
// cannot pass as a member or a fastener: every length, diameter, strength and
// density has a lower bound a real member or fastener reaches. Optional
// fields keep 0 for "not given" (none): that one value stands beside the range.
enum FieldNone {
    kNoNone = 0,       // every value must lie in the range
    kNoneAtZero = 1,   // exactly 0: not given
    kNoneAtOrBelow = 2 // 0 or less: none (a washer)
};

struct FieldRange {
    const char* name;
    double low, high;
    int low_open;
    int none;
};

// Diameters: the largest connector the design covers (d_c 400 mm, see
// Conn_Fastener_Range); bolts of a connector 6 to 30 mm (EN 1995-1-1, 8.5).
const double kDiameter = 400.0;
// The thinnest fastener: below the 1.53 mm wire of the thinnest staple of the
// supplied catalogues (data/fasteners/ec5_klammer.dat) and the 2.2 mm of the
// thinnest nail (ec5_nagel.dat); a core or head diameter is no smaller.
const double kDiameterMin = 1.0;
// Lengths of fasteners: the longest self-tapping screws the design covers.
const double kLength = 3000.0;
// The shortest length or thread part of a fastener: a quarter of the 20 mm
// of the shortest fastener of the supplied catalogues (the staples of
// ec5_klammer.dat).
const double kLengthMin = 5.0;
// Member thicknesses: a few metres, the largest glued-laminated sections.
const double kThickness = 3000.0;
// The thinnest member: 1 mm, sheet steel of nailed plates; no timber, board
// or plate a dowel-type fastener passes through is thinner (a chosen bound).
const double kThicknessMin = 1.0;
// Tensile strength of fastener steel: property class 12.9 of EN ISO 898-1 has
// f_u 1200 N/mm2, cold-drawn spring-steel wire of EN 10270-1 (nails, staples)
// reaches about 2000 N/mm2 in thin wires. The lower bound is a third of the
// weakest fastener steel, property class 3.6 of EN ISO 898-1 (nominal f_u
// 300 N/mm2).
const double kFu = 2000.0;
const double kFuMin = 100.0;
// Washers: far above the 4 d of a 30 mm bolt that EN 1995-1-1, 8.5.2 (2)
// counts in bearing; none narrower than the smallest bolt (6 mm) they sit on.
const double kWasher = 500.0;
const double kWasherMin = 6.0;
// Partial factors: the range an annex may set for a material (1 to 5); 0
// stands for a factor not given.
const double kGamma = 5.0;
// k_mod given by the user: the smallest value of EN 1995-1-1, Table 3.1 is
// 0.20 (the material library's rows hold it too), the largest 1.10.
const double kKmodMin = 0.2;
// A user material: about a third of the 290 kg/m3 of the lightest strength
// class of EN 338 (C14), and a quarter of its f_c,90,k of 2.0 N/mm2 (EN
// 338:2009); chosen bounds that no timber or board comes near.
const double kRhoMin = 100.0;
const double kFc90Min = 0.5;

#define FLAG(n)                                                                                                        \
    {                                                                                                                  \
        n, 0.0, 1.0, 0, kNoNone                                                                                        \
    }
#define SCREW_RANGES(b)                                                                                                \
    {b ".d", kDiameterMin, 24.0, 0, kNoneAtZero}, {b ".d_head", kDiameterMin, kDiameter, 0, kNoneAtZero},              \
        {b ".d_inner", kDiameterMin, 24.0, 0, kNoneAtZero}, {b ".length", kLengthMin, kLength, 0, kNoneAtZero},        \
        {b ".head_thread_length", kLengthMin, kLength, 0, kNoneAtZero},                                                \
        {b ".thread_length", kLengthMin, kLength, 0, kNoneAtZero},                                                     \
        {b ".washer_diameter", kWasherMin, kWasher, 0, kNoneAtOrBelow}, {b ".axis_angle", 0.0, 90.0, 0, kNoNone},      \
        {b ".thread_layout", 0.0, 3.0, 0, kNoNone}, FLAG(b ".has_washer")

const FieldRange kRanges[] = {
    FLAG("predrilled"),
    FLAG("no_clearance"),
    FLAG("thread_in_shear_plane"),
    {"n_fasteners", 0.0, 100000.0, 0, kNoNone},
    FLAG("dimension_check_switch"),
    FLAG("douglas_fir"),
    FLAG("wide_edge_distances"),
    {"service_class1", 0.0, 3.0, 0, kNoNone},
    {"service_class2", 0.0, 3.0, 0, kNoNone},
    {"duration", 0.0, 8.0, 0, kNoNone},
    FLAG("core_hole"),
    FLAG("bolt_hole_clearance"),
    {"d", kDiameterMin, kDiameter, 0, kNoNone},
    {"d_inner", kDiameterMin, kDiameter, 0, kNoneAtZero},
    {"d_work", kDiameterMin, kDiameter, 0, kNoneAtZero},
    {"d_head", kDiameterMin, kDiameter, 0, kNoneAtZero},
    {"length", kLengthMin, kLength, 0, kNoneAtZero},
    {"thread_length", kLengthMin, kLength, 0, kNoneAtZero},
    {"d_bolt", 6.0, 30.0, 0, kNoneAtZero},
    FLAG("raise_a"),
    FLAG("rope_effect"),
    FLAG("raise_b"),
    FLAG("resin_coated"),
    FLAG("head_rule"),
    {"t1", kThicknessMin, kThickness, 0, kNoNone},
    {"t2", kThicknessMin, kThickness, 0, kNoNone},
    // The angle between the force and the grain runs round the full circle;
    // the angle between two lines (fastener or crown and grain) is at most 90.
    {"alpha1", 0.0, 360.0, 0, kNoNone},
    {"alpha2", 0.0, 360.0, 0, kNoNone},
    {"crown_angle1", 0.0, 90.0, 0, kNoNone},
    {"crown_angle2", 0.0, 90.0, 0, kNoNone},
    {"axis_angle", 0.0, 90.0, 0, kNoNone},
    // Moisture content (mass of water over dry mass): green softwood holds up
    // to about 200 %.
    {"moisture_at_driving", 0.0, 200.0, 0, kNoNone},
    {"gamma_m1", 1.0, kGamma, 0, kNoneAtZero},
    {"gamma_m2", 1.0, kGamma, 0, kNoneAtZero},
    {"gamma_m_fastener", 1.0, kGamma, 0, kNoneAtZero},
    {"washer_diameter", kWasherMin, kWasher, 0, kNoneAtOrBelow},
    {"fu", kFuMin, kFu, 0, kNoneAtZero},
    {"kmod_given", kKmodMin, 1.1, 0, kNoneAtZero},
    FLAG("result_in_kN"),
    FLAG("kmod_from_materials"),
    FLAG("bolt_washer_side"),
    FLAG("group_effect"),
    SCREW_RANGES("p43"),
    SCREW_RANGES("p44"),
    // The densest timbers stay below the 1500 kg/m3 of the cell-wall
    // substance; f_c,90,k of the strength classes of EN 338 and EN 14080 is
    // below 15 N/mm2.
    {"user.rho_k", kRhoMin, 1500.0, 0, kNoneAtZero},
    {"user.f_c_90_k", kFc90Min, 100.0, 0, kNoneAtZero},
    {"law.c", 0.0, 1000.0, 0, kNoNone},
    {"law.e_d", -5.0, 5.0, 0, kNoNone},
    {"law.e_t", -5.0, 5.0, 0, kNoNone},
    {"law.e_rho", -5.0, 5.0, 0, kNoNone},
    FLAG("law.active"),
};

#undef FLAG
#undef SCREW_RANGES

const FieldRange* Range_Of(const ConnField& field)
{
    for (const FieldRange& r : kRanges)
        if (std::strcmp(r.name, field.name) == 0) return &r;
    return nullptr;
}

// A limit as the help writes it: decimal comma, no trailing zeros.
void Limit_Text(double v, char* text, size_t size)
{
    Kov_Snprintf(text, size, "%g", v);
    for (char* c = text; *c; ++c)
        if (*c == '.') *c = ',';
}

} // namespace

const ConnField* Conn_Fields(int* count)
{
    if (count) *count = static_cast<int>(sizeof kFields / sizeof kFields[0]);
    return kFields;
}

const ConnField* Conn_Field_Find(const char* name)
{
    if (!name) return nullptr;
    for (const ConnField& f : kFields)
        if (std::strcmp(name, f.name) == 0) return &f;
    return nullptr;
}

void* Conn_Field_Address(ConnectionInput* input, const ConnField& field)
{
    return reinterpret_cast<char*>(input) + field.offset;
}

const void* Conn_Field_Address(const ConnectionInput* input, const ConnField& field)
{
    return reinterpret_cast<const char*>(input) + field.offset;
}

int Conn_Field_Range(const ConnField& field, double* low, double* high, int* low_open)
{
    const FieldRange* r = Range_Of(field);
    if (!r) return 0;
    if (low) *low = r->low;
    if (high) *high = r->high;
    if (low_open) *low_open = r->low_open;
    return 1;
}

int Conn_Field_In_Range(const ConnField& field, double value)
{
    const FieldRange* r = Range_Of(field);
    if (!r) return 1;
    if (r->none == kNoneAtZero && value == 0.0) return 1;
    if (r->none == kNoneAtOrBelow && value <= 0.0) return 1;
    if (!(value <= r->high)) return 0;
    return r->low_open ? value > r->low : value >= r->low;
}

void Conn_Field_Range_Text(const ConnField& field, char* text, size_t size)
{
    if (!text || !size) return;
    text[0] = '\0';
    const FieldRange* r = Range_Of(field);
    if (!r) return;
    char low[32], high[32];
    Limit_Text(r->low, low, sizeof low);
    Limit_Text(r->high, high, sizeof high);
    const char* unit = field.unit;
    const char* space = *unit ? " " : "";
    const char* none = r->none == kNoneAtZero ? "0 (nicht angegeben) oder " : "";
    if (r->none == kNoneAtOrBelow) none = "≤ 0 (keine) oder ";
    if (field.kind == CONN_FIELD_INT && r->high - r->low == 1.0)
        Kov_Snprintf(text, size, "%s oder %s", low, high);
    else
        Kov_Snprintf(text, size, "%s%s%s bis %s%s%s", none, r->low_open ? "> " : "", low, high, space, unit);
}
