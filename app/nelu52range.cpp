// The ranges of the step joint's input fields, the reading of a typed value
// against them, and the judgement of a data object's input: outside a range
// (kept, told and computed) or impossible for any joint (not computed).
#include "app/nelu52range.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "app/nelu52checks.h"
#include "app/nelu52data.h"
#include "materials/holzgueten.h"
#include "platform/kovnumtext.h"

namespace {

// The dimensions in whole millimetres; the angle with two decimals as its
// field shows it; the forces as the user types them (the table's decimals
// are a display setting); k_mod above 0 up to 1.10 (EN 1995-1-1 Table 3.1),
// with the three decimals of its column.
const Nelu52FieldRange RANGES[NELU52_FIELD_COUNT] = {
    {"b", "mm", 40, 999, 0},
    {"h_G", "mm", 60, 9999, 0},
    {"h_D", "mm", 20, 9999, 0},
    {"t_v1", "mm", 10, 9999, 0},
    {"t_v2", "mm", 10, 9999, 0},
    {"γ", "°", 5, 80, 2},
    {"l_eff", "mm", 10, 9999, 0},
    {"N_d der Strebe", "kN", -9999, 9999, -1},
    {"N_d der Schwelle", "kN", -9999, 9999, -1},
    {"M_d der Schwelle", "kNm", -9999, 9999, -1},
    {"V_d der Schwelle", "kN", -9999, 9999, -1},
    {"k_mod", "", 0.001, 1.1, 3},
    {"Grafikbreite", "cm", 0, 99.99, 2},
    {"Grafikhöhe", "cm", 0, 99.99, 2},
    {"Nachkommastellen", "", 0, NELU52_DECIMALS_MAX, 0},
};

QString range_text(const Nelu52FieldRange& r, double minimum, double maximum)
{
    const int shown = std::max(r.decimals, 0);
    const QString unit = *r.unit ? QStringLiteral(" ") + QString::fromUtf8(r.unit) : QString();
    return QString::fromUtf8("%1 bis %2%3")
        .arg(Nelu52_Shown_Number(minimum, shown), Nelu52_Shown_Number(maximum, shown), unit);
}

QString name_of(Nelu52Field f) { return QString::fromUtf8(RANGES[f].name); }

// A number as the reader's place shows it: the window writes a decimal
// comma, a run without window keeps the point of its log.
QString number(double v, bool comma)
{
    QString t = Nelu52_Number_Text(v);
    if (comma) t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString mm(double v, bool comma) { return number(v, comma) + QStringLiteral(" mm"); }

// A typed force that a German reader may mean either way: digits, a point
// and exactly three digits, no comma, an integer part other than 0 ("1.500"
// is 1,5 with a decimal point and 1500 with a thousands point). The load
// table takes any number of decimals, so only its force columns could take
// such a text silently as the smaller number: the other decimal fields (the
// angle, k_mod) refuse three decimals or a thousand-fold value already.
bool thousands_ambiguous(Nelu52Field field, const QString& text, double* as_decimal, double* as_thousands)
{
    if (RANGES[field].decimals >= 0) return false;
    static const QRegularExpression grouped(QStringLiteral("^(-?)([0-9]+)\\.([0-9]{3})$"));
    const QRegularExpressionMatch m = grouped.match(text.trimmed());
    if (!m.hasMatch() || m.captured(2).toDouble() == 0.0) return false;
    *as_decimal = text.trimmed().toDouble();
    *as_thousands = (m.captured(1) + m.captured(2) + m.captured(3)).toDouble();
    return true;
}

// The typed text as a number of the field's kind: digits only, as the help
// says: no exponent, no sign but a minus, no group separator; a
// whole-millimetre field takes no separator at all, so that "1.250" is never
// read as 1250 nor "12,5" as 12; a decimal field takes a comma or a point and
// at most its decimals.
bool parse_typed(Nelu52Field field, const QString& text, double* value)
{
    const Nelu52FieldRange& r = RANGES[field];
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^-?([0-9]+([.,]([0-9]*))?|[.,]([0-9]+))$"));
    const QString t = text.trimmed();
    bool ok = false;
    double v = 0.0;
    double as_decimal = 0.0, as_thousands = 0.0;
    if (thousands_ambiguous(field, t, &as_decimal, &as_thousands)) return false;
    if (r.decimals == 0) {
        if (whole.match(t).hasMatch()) v = t.toDouble(&ok);
    } else {
        const QRegularExpressionMatch m = decimal.match(t);
        const int places = std::max(m.captured(3).size(), m.captured(4).size());
        if (m.hasMatch() && (r.decimals < 0 || places <= r.decimals)) {
            QString p = t;
            p.replace(QLatin1Char(','), QLatin1Char('.'));
            v = p.toDouble(&ok);
        }
    }
    if (!ok || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

// The bolt where the joint uses it (as its fixing, or its hole in the net
// section of the sill): a diameter of 0 or less, or a hole with its 1 mm of
// play as wide as the sill, is no joint; another diameter than the offered
// ones is a real bolt, kept and computed.
void check_bolt(const NELU52_DATA& d, QStringList* out, QStringList* no, bool comma)
{
    if (!d.lagesicherung_bolzen && !d.querschnittsschwaechung) return;
    const QString bolt = QString::fromUtf8("Bolzen Ø = ") + mm(d.d_bolzen, comma);
    if (!(d.d_bolzen > 0.0)) {
        *no << bolt + QString::fromUtf8(": ein Bolzen muss dicker als 0 mm sein");
        return;
    }
    if (d.balken_b > 0.0 && d.d_bolzen + 1.0 >= d.balken_b) {
        *no << bolt + QString::fromUtf8(": das Bolzenloch (Ø + 1 mm) ist so breit wie die Schwelle (b = %1) oder "
                                        "breiter")
                          .arg(mm(d.balken_b, comma));
        return;
    }
    for (double offered : NELU52_BOLT_DIAMETERS)
        if (d.d_bolzen == offered) return;
    QStringList offered;
    for (double o : NELU52_BOLT_DIAMETERS) offered << number(o, comma);
    *out << bolt + QString::fromUtf8(" ist keiner der angebotenen Durchmesser (%1 mm); er bleibt so erhalten")
                       .arg(offered.join(QStringLiteral(", ")));
}

// The rule that limits a step depth: the sill's bound of the annex, or the
// strut's depth where that is the smaller one.
QString step_rule(const StepDepthExcess& e)
{
    return e.by_strut ? QString::fromUtf8("h_D · cos γ") : QStringLiteral("NCI NA.12.1");
}

} // namespace

const double NELU52_BOLT_DIAMETERS[NELU52_BOLT_COUNT] = {6.0, 8.0, 10.0, 12.0, 14.0, 16.0, 20.0, 24.0};

namespace {

// The grade table of a timber kind of the joint; NULL and 0 for another kind.
const TimberGrade* grade_table(int kind, int* count)
{
    *count = 0;
    if (kind < 0 || kind >= NELU52_TIMBER_KIND_COUNT) return nullptr;
    return Mat_Annex_Grade_Table(kind, count);
}

} // namespace

QStringList Nelu52_Grade_Names(int kind)
{
    int n = 0;
    const TimberGrade* table = grade_table(kind, &n);
    QStringList names;
    // The material library's texts are code page 850.
    for (int i = 0; table && i < n; ++i) names << qstring_from_cp850(table[i].name);
    return names;
}

int Nelu52_Grade_Count(int kind)
{
    int n = 0;
    grade_table(kind, &n);
    return n;
}

const char NELU52_HEEL_NOT_DEEPER[] = "die Scherfläche des Fersenversatzes läuft durch den Stirnversatz";
const char NELU52_HEEL_ADVICE[] = "empfohlen t_v2 ≥ t_v1 + 10 mm nach der Zimmermannsregel (nicht aus DIN EN "
                                  "1995-1-1 oder ihrem Nationalen Anhang), damit die Scherflächen von Stirn- und "
                                  "Fersenversatz nicht zusammenfallen";

namespace {

// The decimals with which a stored value is written: those of the shortest
// text that gives it back ("22.01": 2).
int stated_decimals(double v)
{
    char text[400];
    const int n = Kov_Format_Round_Trip(v, 'f', 0, text, sizeof text);
    if (n <= 0 || n >= (int)sizeof text) return 0;
    const char* point = std::strchr(text, '.');
    return point ? (int)std::strlen(point + 1) : 0;
}

} // namespace

bool Nelu52_Heel_Below_Rule(const NELU52_DATA& d)
{
    if (d.typ != JOINT_DOPPELTER_VERSATZ || !std::isfinite(d.balken_tv1) || !std::isfinite(d.balken_tv2)) return false;
    // A heel not deeper at all is not verified, and its reason says so
    // (Nelu52_Step_Depth_Excess): advice beside it would read as if 10 mm
    // were only recommended there.
    if (!(d.balken_tv2 > d.balken_tv1)) return false;
    const int decimals = std::max(stated_decimals(d.balken_tv1), stated_decimals(d.balken_tv2));
    return Kov_Round_Decimal(d.balken_tv2 - d.balken_tv1, decimals) < 10.0;
}
const char NELU52_OUTSIDE_TITLE[] = "Werte außerhalb der Eingabebereiche";
const char NELU52_IMPOSSIBLE_TITLE[] = "Eingabe nicht berechenbar";

const Nelu52FieldRange& Nelu52_Field_Range(Nelu52Field field) { return RANGES[field]; }

QString Nelu52_Shown_Number(double value, int decimals)
{
    char text[400];
    Kov_Format_Fixed(value, decimals, text, sizeof text);
    return QString::fromLatin1(text).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString Nelu52_Number_Text(double value)
{
    // A stored value with every digit it holds, so that a message never
    // names another number than the one judged.
    char text[64];
    Kov_Format_Stored(value, text, sizeof text);
    return QString::fromLatin1(text);
}

bool Nelu52_Other_Number(double stored, double typed) { return std::memcmp(&stored, &typed, sizeof stored) != 0; }

QString Nelu52_Field_Label(Nelu52Field field, int typ)
{
    const bool two = typ == JOINT_DOPPELTER_VERSATZ || typ == JOINT_FERSENVERSATZ;
    if (field == NELU52_F_TV1 && !two) return QStringLiteral("t_v");
    if (field == NELU52_F_TV2 && typ == JOINT_FERSENVERSATZ) return QStringLiteral("t_v");
    return name_of(field);
}

// What stands after a refusal: the value before, or, where the field keeps
// the refused text for correction, that text until the user corrects it or
// gives it up.
const char* const VALUE_STAYS = "der bisherige Wert bleibt";
const char* const TEXT_STAYS = "die Eingabe bleibt im Feld stehen, bis sie berichtigt ist oder die Taste Esc den "
                               "bisherigen Wert zurückholt";

QString Nelu52_For_Correction(const QString& refused)
{
    return QString(refused).replace(QString::fromUtf8(VALUE_STAYS), QString::fromUtf8(TEXT_STAYS));
}

QString Nelu52_Refused_Text(Nelu52Field field, const QString& text, double minimum, double maximum,
                            const QString& label)
{
    const Nelu52FieldRange& r = RANGES[field];
    const QString name = label.isEmpty() ? name_of(field) : label;
    double v = 0.0;
    double decimal = 0.0, thousands = 0.0;
    if (thousands_ambiguous(field, text, &decimal, &thousands)) {
        const QString unit = QString::fromUtf8(r.unit);
        const QString as_decimal = number(decimal, true), as_thousands = number(thousands, true);
        return QString::fromUtf8(
                   "Die Eingabe „%1“ für %2 ist mehrdeutig: %3 %4 (Punkt als Dezimalzeichen) oder %5 %4 "
                   "(Punkt als Tausendertrennzeichen). Sie wird nicht übernommen, %6; bitte „%3“ oder „%5“ "
                   "eingeben.")
            .arg(text.trimmed(), name, as_decimal, unit, as_thousands, QString::fromUtf8(VALUE_STAYS));
    }
    // A number that only lies outside the range is named as a value. Typed
    // with a decimal point, it is quoted as typed and named as well in the
    // form the window shows its numbers and the range in, with a comma.
    if (parse_typed(field, text, &v)) {
        QString as_typed = text.trimmed();
        if (as_typed.contains(QLatin1Char('.')))
            as_typed = QString::fromUtf8("„%1“ (= %2)").arg(as_typed, number(v, true));
        QString refused =
            QString::fromUtf8("Der Wert %1 für %2 liegt außerhalb des zulässigen Bereichs von %3 und wird "
                              "nicht übernommen; %4.")
                .arg(as_typed, name, range_text(r, minimum, maximum), QString::fromUtf8(VALUE_STAYS));
        // A step depth's maximum below its field's own is the limit the joint
        // gives it: the message says so.
        if ((field == NELU52_F_TV1 || field == NELU52_F_TV2) && v > maximum && maximum < r.maximum)
            refused += QString::fromUtf8(" %1 ist die größte Einschnitttiefe, die h_G, h_D und γ zulassen "
                                         "(DIN EN 1995-1-1/NA, NCI NA.12.1); ein tieferer Versatz ist nicht "
                                         "nachgewiesen.")
                           .arg(mm(maximum, true));
        return refused;
    }
    QString kind;
    if (r.decimals == 0)
        kind = QString::fromUtf8("keine ganze Zahl");
    else if (r.decimals > 0)
        kind = QString::fromUtf8("keine Zahl mit höchstens %1 Nachkommastellen").arg(r.decimals);
    else
        kind = QString::fromUtf8("keine Zahl");
    return QString::fromUtf8("Die Eingabe „%1“ für %2 ist %3 und wird nicht übernommen; zulässig ist der Bereich "
                             "von %4, %5.")
        .arg(text, name, kind, range_text(r, minimum, maximum), QString::fromUtf8(VALUE_STAYS));
}

int Nelu52_Read_Typed(Nelu52Field field, const QString& text, double minimum, double maximum, double* value,
                      QString* message, const QString& label)
{
    double v = 0.0;
    if (parse_typed(field, text, &v) && v >= minimum && v <= maximum) {
        if (value) *value = v;
        return 1;
    }
    if (message) *message = Nelu52_Refused_Text(field, text, minimum, maximum, label);
    return 0;
}

namespace {

// The lengths the joint uses: none of 0 or less, no step as deep as the
// sill, each within its field's range (a step depth also within the joint's
// limit) and a whole millimetre.
void check_lengths(const NELU52_DATA& d, QStringList* out, QStringList* no, bool comma)
{
    const bool tv1_used = d.typ != JOINT_FERSENVERSATZ;
    const bool tv2_used = d.typ == JOINT_FERSENVERSATZ || d.typ == JOINT_DOPPELTER_VERSATZ;
    const bool leff_used = Nelu52_Check_Wanted(d, NELU52_CHECK_STREBE);
    // The step depths' limit follows from h_G, h_D and gamma only when those
    // describe a joint at all.
    const bool joint = d.gamma > 0.0 && d.gamma < 90.0 && d.balken_hG > 0.0 && d.balken_hD > 0.0;
    const double step_limit =
        joint ? max_step_depth(d.balken_hG, d.balken_hD, d.gamma) : std::numeric_limits<double>::infinity();
    const QVector<StepDepthExcess> excess = Nelu52_Step_Depth_Excess(d);
    const struct {
        Nelu52Field field;
        double stored;
        bool used;
        double maximum;
    } lengths[] = {
        {NELU52_F_B, d.balken_b, true, RANGES[NELU52_F_B].maximum},
        {NELU52_F_HG, d.balken_hG, true, RANGES[NELU52_F_HG].maximum},
        {NELU52_F_HD, d.balken_hD, true, RANGES[NELU52_F_HD].maximum},
        {NELU52_F_TV1, d.balken_tv1, tv1_used, std::min(RANGES[NELU52_F_TV1].maximum, step_limit)},
        {NELU52_F_TV2, d.balken_tv2, tv2_used, std::min(RANGES[NELU52_F_TV2].maximum, step_limit)},
        {NELU52_F_LEFF, d.strebe_leff, leff_used, RANGES[NELU52_F_LEFF].maximum},
    };
    for (const auto& f : lengths) {
        if (!f.used) continue;
        const double minimum = RANGES[f.field].minimum;
        const QString name = Nelu52_Field_Label(f.field, d.typ);
        if (!(f.stored > 0.0)) {
            *no << QString::fromUtf8("%1 = %2: eine Abmessung muss größer als 0 mm sein")
                       .arg(name, mm(f.stored, comma));
            continue;
        }
        if ((f.field == NELU52_F_TV1 || f.field == NELU52_F_TV2) && f.stored >= d.balken_hG) {
            *no << QString::fromUtf8("%1 = %2: der Versatz ist so tief wie die Schwelle (h_G = %3) oder tiefer")
                       .arg(name, mm(f.stored, comma), mm(d.balken_hG, comma));
            continue;
        }
        if (f.stored < minimum || f.stored > f.maximum) {
            QString line = QString::fromUtf8("%1 = %2 liegt außerhalb des Bereichs %3 bis %4")
                               .arg(name, mm(f.stored, comma), number(minimum, comma), mm(f.maximum, comma));
            for (const StepDepthExcess& e : excess)
                if (e.field == f.field && !e.heel_not_deeper)
                    line += QString::fromUtf8("; der Versatz ist damit nicht nachgewiesen (%1)").arg(step_rule(e));
            *out << line;
        }
        if (f.stored != std::trunc(f.stored))
            *out << QString::fromUtf8("%1 = %2 ist kein ganzer Millimeterwert; er bleibt so erhalten")
                        .arg(name, mm(f.stored, comma));
    }
}

// The angle between strut and sill: above 0 and below 90 degrees, within
// its field's range and with no more decimals than the field shows.
void check_angle(const NELU52_DATA& d, QStringList* out, QStringList* no, bool comma)
{
    const Nelu52FieldRange& g = RANGES[NELU52_F_GAMMA];
    if (!(d.gamma > 0.0 && d.gamma < 90.0))
        *no << QString::fromUtf8("γ = %1°: der Winkel zwischen Strebe und Schwelle muss über 0° und unter 90° liegen")
                   .arg(number(d.gamma, comma));
    else if (d.gamma < g.minimum || d.gamma > g.maximum)
        *out << QString::fromUtf8("γ = %1° liegt außerhalb des Bereichs %2 bis %3°")
                    .arg(number(d.gamma, comma), number(g.minimum, comma), number(g.maximum, comma));
    if (std::isfinite(d.gamma) && !Nelu52_Field_Shows(NELU52_F_GAMMA, d.gamma))
        *out << QString::fromUtf8("γ = %1° hat mehr als %2 Nachkommastellen; er bleibt so erhalten")
                    .arg(number(d.gamma, comma))
                    .arg(g.decimals);
}

// The load combinations: a "frei" k_mod the checks cannot take, and each
// force outside its field's range.
void check_loads(const NELU52_DATA& d, QStringList* out, QStringList* no, bool comma)
{
    const Nelu52FieldRange& k = RANGES[NELU52_F_KMOD];
    for (const LoadCase& lc : d.lasten)
        if (lc.kled == KLED_FREI && !Nelu52_Kmod_Allowed(lc.kmod))
            *no << QString::fromUtf8("k_mod = %1 der Lastkombination „%2“ liegt nicht im Bereich %3 bis %4")
                       .arg(number(lc.kmod, comma), lc.name.left(80), number(k.minimum, comma),
                            number(k.maximum, comma));
    for (const LoadCase& lc : d.lasten) {
        const struct {
            Nelu52Field field;
            double v;
        } forces[] = {{NELU52_F_ND_STREBE, lc.nd_strebe},
                      {NELU52_F_ND, lc.nd_schwelle},
                      {NELU52_F_MD, lc.md_schwelle},
                      {NELU52_F_VD, lc.vd_schwelle}};
        for (const auto& f : forces)
            if (f.v < RANGES[f.field].minimum || f.v > RANGES[f.field].maximum)
                *out << QString::fromUtf8(
                            "%1 = %2 %3 der Lastkombination „%4“ liegt außerhalb des Bereichs %5 bis %6 %3")
                            .arg(name_of(f.field), number(f.v, comma), QString::fromUtf8(RANGES[f.field].unit),
                                 lc.name.left(80), number(RANGES[f.field].minimum, comma),
                                 number(RANGES[f.field].maximum, comma));
    }
}

// The size of the list's graphic where the list draws one, as its fields in
// the options can show it.
void check_graphic(const NELU52_DATA& d, QStringList* out, bool comma)
{
    if (!d.grafik) return;
    const struct {
        Nelu52Field field;
        double v;
    } sizes[] = {{NELU52_F_GRAF_B, d.graf_breite}, {NELU52_F_GRAF_H, d.graf_hoehe}};
    for (const auto& s : sizes) {
        const Nelu52FieldRange& r = RANGES[s.field];
        if (s.v < r.minimum || s.v > r.maximum)
            *out << QString::fromUtf8("%1 = %2 cm liegt außerhalb des Bereichs %3 bis %4 cm")
                        .arg(name_of(s.field), number(s.v, comma), number(r.minimum, comma), number(r.maximum, comma));
        else if (!Nelu52_Field_Shows(s.field, s.v))
            *out << QString::fromUtf8("%1 = %2 cm hat mehr als %3 Nachkommastellen; sie bleibt so erhalten")
                        .arg(name_of(s.field), number(s.v, comma))
                        .arg(r.decimals);
    }
}

} // namespace

int Nelu52_Check_Input(const NELU52_DATA& d, QStringList* outside, QStringList* impossible, bool comma)
{
    QStringList out, no;
    check_lengths(d, &out, &no, comma);
    check_bolt(d, &out, &no, comma);
    check_angle(d, &out, &no, comma);
    check_loads(d, &out, &no, comma);
    check_graphic(d, &out, comma);
    if (outside) *outside = out;
    if (impossible) *impossible = no;
    return no.size();
}

bool Nelu52_Field_Shows(Nelu52Field field, double value)
{
    // A field of any decimals (the forces) shows every value.
    return RANGES[field].decimals < 0 || Kov_Round_Decimal(value, RANGES[field].decimals) == value;
}

bool Nelu52_Kmod_Allowed(double kmod)
{
    const Nelu52FieldRange& k = RANGES[NELU52_F_KMOD];
    return kmod >= k.minimum && kmod <= k.maximum;
}

QVector<StepDepthExcess> Nelu52_Step_Depth_Excess(const NELU52_DATA& d)
{
    QVector<StepDepthExcess> excess;
    if (!(d.gamma > 0.0 && d.gamma < 90.0 && d.balken_hG > 0.0 && d.balken_hD > 0.0)) return excess;
    bool by_strut = false;
    const double limit = max_step_depth(d.balken_hG, d.balken_hD, d.gamma, &by_strut);
    const struct {
        Nelu52Field field;
        double depth;
        bool used;
    } steps[] = {{NELU52_F_TV1, d.balken_tv1, d.typ != JOINT_FERSENVERSATZ},
                 {NELU52_F_TV2, d.balken_tv2, d.typ == JOINT_FERSENVERSATZ || d.typ == JOINT_DOPPELTER_VERSATZ}};
    for (const auto& s : steps)
        if (s.used && !(s.depth <= limit)) excess.append(StepDepthExcess{s.field, s.depth, limit, by_strut});
    if (d.typ == JOINT_DOPPELTER_VERSATZ && !(d.balken_tv2 > d.balken_tv1)) {
        StepDepthExcess heel{NELU52_F_TV2, d.balken_tv2, limit, by_strut};
        heel.heel_not_deeper = true;
        heel.front = d.balken_tv1;
        excess.append(heel);
    }
    return excess;
}

// Gives joint the type, angle, heights and step depths of d: what the
// step-depth rules read.
static void copy_joint(const NELU52_DATA& d, NELU52_DATA* joint)
{
    joint->typ = d.typ;
    joint->gamma = d.gamma;
    joint->balken_hG = d.balken_hG;
    joint->balken_hD = d.balken_hD;
    joint->balken_tv1 = d.balken_tv1;
    joint->balken_tv2 = d.balken_tv2;
}

int Nelu52_Deepest_Step(const NELU52_DATA& d, Nelu52Field field, int most, int least)
{
    // Asked of the one judgement on a copy of the joint's dimensions, so that
    // "Max" never offers what the checks refuse.
    NELU52_DATA probe;
    copy_joint(d, &probe);
    double& depth = field == NELU52_F_TV1 ? probe.balken_tv1 : probe.balken_tv2;
    // The deepest that also keeps the heel 10 mm below the front step, where
    // one does: two shear planes a millimetre apart are what that rule is for;
    // else the deepest the checks accept.
    int accepted = most;
    bool any = false;
    for (int t = most; t >= least; --t) {
        depth = t;
        if (!Nelu52_Step_Depth_Excess(probe).isEmpty()) continue;
        if (!Nelu52_Heel_Below_Rule(probe)) return t;
        if (!any) accepted = t;
        any = true;
    }
    return accepted;
}

Nelu52MaxSteps Nelu52_Max_Steps(const NELU52_DATA& d)
{
    Nelu52MaxSteps m;
    if (!(d.gamma > 0.0 && d.gamma < 90.0 && d.balken_hG > 0.0 && d.balken_hD > 0.0)) return m;
    const bool ferse = d.typ == JOINT_FERSENVERSATZ;
    m.tv1 = d.max_tv1 != 0 && !ferse;
    m.tv2 = d.max_tv2 != 0 && (ferse || d.typ == JOINT_DOPPELTER_VERSATZ);
    const int most = int(std::min(max_step_depth(d.balken_hG, d.balken_hD, d.gamma), RANGES[NELU52_F_TV1].maximum));
    NELU52_DATA joint;
    copy_joint(d, &joint);
    // The heel first: with both switches it takes the limit, and the front
    // step the deepest depth beside it.
    if (m.tv2) {
        m.tv2_depth = m.tv1 ? most : Nelu52_Deepest_Step(joint, NELU52_F_TV2, most, int(RANGES[NELU52_F_TV2].minimum));
        joint.balken_tv2 = m.tv2_depth;
    }
    if (m.tv1) m.tv1_depth = Nelu52_Deepest_Step(joint, NELU52_F_TV1, most, int(RANGES[NELU52_F_TV1].minimum));
    return m;
}

QString Nelu52_Step_Depth_Reason(const StepDepthExcess& e, int typ, bool comma)
{
    if (e.heel_not_deeper)
        return QString::fromUtf8("%1 = %2 ≤ %3 = %4: %5")
            .arg(Nelu52_Field_Label(NELU52_F_TV2, typ), mm(e.depth, comma), Nelu52_Field_Label(NELU52_F_TV1, typ),
                 mm(e.front, comma), QString::fromUtf8(NELU52_HEEL_NOT_DEEPER));
    return QString::fromUtf8("%1 = %2 > max. %3 (%4)")
        .arg(Nelu52_Field_Label(Nelu52Field(e.field), typ), mm(e.depth, comma), mm(e.limit, comma), step_rule(e));
}

QString Nelu52_Step_Depth_Reasons(const NELU52_DATA& d, bool comma)
{
    QStringList reasons;
    for (const StepDepthExcess& e : d.tv_zu_tief) reasons << Nelu52_Step_Depth_Reason(e, d.typ, comma);
    return reasons.join(QStringLiteral("; "));
}

QString Nelu52_Outside_Text(const QStringList& outside)
{
    return QString::fromUtf8("Die Eingabedatei enthält Werte außerhalb der Eingabebereiche. Sie bleiben so erhalten "
                             "und werden so gerechnet, bis Sie sie ändern:\n") +
           outside.join(QLatin1Char('\n'));
}

QString Nelu52_Impossible_Text(const char* file, const QStringList& impossible, const QStringList& outside)
{
    QString text = QString::fromUtf8("Die Eingabedatei %1 enthält Werte, die kein Versatz haben kann; es wird nicht "
                                     "gerechnet, bis Sie sie ändern:")
                       .arg(QString::fromLocal8Bit(file ? file : ""));
    for (const QString& l : impossible) text += QStringLiteral("\n") + l;
    if (!outside.isEmpty()) {
        text += QString::fromUtf8("\nAußerhalb der Eingabebereiche liegen außerdem:");
        for (const QString& l : outside) text += QStringLiteral("\n") + l;
    }
    return text;
}
