// The data object with its defaults, the texts of the load-duration classes and
// the conversions between Qt strings and the 8-bit texts of the host.
#include "app/nelu52data.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "materials/matfactors.h"
#include "platform/kovcp.h"
#include "platform/kovtextrule.h"

NELU52_DATA nelu52_data;

LoadCase::LoadCase() : nd_strebe(0.0), nd_schwelle(0.0), vd_schwelle(0.0), md_schwelle(0.0), kmod(0.9), kled(KLED_KURZ)
{}

NELU52_DATA::NELU52_DATA() : QObject(nullptr) { set_defaults(); }

NELU52_DATA::~NELU52_DATA() = default;

void NELU52_DATA::clear_results()
{
    anzahl_nachweise = 0;
    nachweise.clear();
    alpha = kcr_sw = kcr_st = eta_versatz = lv_min = 0.0;
    erg_versatz.clear();
    tv_zu_tief.clear();
    versatz_nicht_berechenbar.clear();
    biegung_nicht_berechenbar.clear();
    schub_nicht_berechenbar.clear();
    strebe_nicht_berechenbar.clear();
    versatz_offen = biegung_offen = schub_offen = strebe_offen = gesamt_offen = false;
    bn_biegung = hn_biegung = an_biegung = wn_biegung = ez_schwelle = 0.0;
    fmk_sw = ftk_sw = fck_sw = eta_biegung = 0.0;
    erg_biegung.clear();
    bn_schub = hn_schub = an_schub = fvk_sw = eta_schub = 0.0;
    erg_schub.clear();
    fmk_st = ftk_st = fck_st = e05_st = g05_st = 0.0;
    lambda_y = lambda_rel_y = lambda_z = lambda_rel_z = kc_y = kc_z = beta_c = k_y = k_z = 0.0;
    a_st = it_st = i_y = i_z = ez_strebe = wy_st = iz_st = 0.0;
    sigma_m_crit = lambda_rel_m = k_crit = eta_strebe = 0.0;
    erg_strebe.clear();
    eta_gesamt = 0.0;
}

void NELU52_DATA::set_defaults()
{
    clear_results();
    typ = JOINT_STIRNVERSATZ;
    strebe_leff = 1000.0;
    balken_hG = 180.0;
    balken_b = 120.0;
    balken_hD = 100.0;
    balken_tv1 = 30.0;
    balken_tv2 = 30.0;
    gamma = 60.0;
    nw_biegung = 1;
    nw_schub = 1;
    nw_strebe = 1;
    cal_auto = 0;
    max_tv1 = 0;
    max_tv2 = 0;
    import_zov = 1;
    import_mat = 1;
    import_geo = 1;
    linkes_schnittufer = 0;
    kh_sw = 1.0;
    kh_st = 1.0;
    holzart_sw = 0;
    holzart_st = 0;
    mit_kh_sw = 1;
    mit_kh_st = 1;
    st_wie_sw = 1;
    holzguete_sw = 5;
    holzguete_st = 5;
    nkl = 1;
    lagesicherung_bolzen = 1;
    querschnittsschwaechung = 1;
    stirn_gleich = 0;
    lagesicherung_text.clear();
    d_bolzen = 12.0;
    graf_breite = 17.0;
    graf_hoehe = 12.0;
    masstab_optimal = 1;
    ausfuehrlich = 1;
    grafik = 1;
    nk_zov = 2;

    lasten.clear();
    LoadCase a;
    a.name = QString::fromUtf8("A ständig");
    a.kmod = 0.6;
    a.kled = KLED_STAENDIG;
    lasten.append(a);
}

bool NELU52_DATA::has_loads() const
{
    for (const LoadCase& lc : lasten)
        if (lc.nd_strebe != 0.0 || lc.nd_schwelle != 0.0 || lc.md_schwelle != 0.0 || lc.vd_schwelle != 0.0) return true;
    return false;
}

const char NELU52_NO_LOADS[] = "keine Lastkombination";
const char NELU52_NOT_MADE[] = "nicht geführt";

const char NELU52_TENSION_TEXT[] = "Fehlerhafte Lasten (Zugkräfte) !!!";

QString nelu52_no_loads_text()
{
    return QString::fromUtf8("Die Position hat keine Lastkombination mit einer Schnittgröße ungleich 0 (N_d der "
                             "Strebe, N_d, M_d oder V_d der Schwelle); es wurde kein Nachweis geführt.");
}

// ---- load-duration classes ----------------------------------------------------

namespace {

const char* const kKledTexts[] = {
    "ständig", "lang", "mittel", "kurz", "sehr kurz", "kurz/sehr kurz", "außergewöhnlich", "Erdbeben", "frei",
};
static_assert(sizeof kKledTexts / sizeof kKledTexts[0] == KLED_COUNT, "one text per load-duration class");
const char kKledNone[] = "--------------";

} // namespace

int NELU52_DATA::kled_index(const QString& text)
{
    for (int i = 0; i < KLED_COUNT; ++i) {
        if (text.compare(QString::fromUtf8(kKledTexts[i]), Qt::CaseInsensitive) == 0) return i;
        if (i == KLED_KURZ_SEHR_KURZ && text.compare(QLatin1String(kKledNone), Qt::CaseInsensitive) == 0)
            return KLED_KURZ_SEHR_KURZ;
    }
    return KLED_STAENDIG;
}

QString NELU52_DATA::kled_text(int klasse, int mit_kurz_sehr_kurz)
{
    if (klasse < KLED_STAENDIG || klasse >= KLED_COUNT) return QString();
    if (klasse == KLED_KURZ_SEHR_KURZ && !mit_kurz_sehr_kurz) return QLatin1String(kKledNone);
    return QString::fromUtf8(kKledTexts[klasse]);
}

double NELU52_DATA::kmod_for_class(int kled) const
{
    double kmod = 0.0;
    Mat_Kmod(holzart_sw, holzguete_sw, nkl, kled, &kmod, nullptr);
    return kmod;
}

void NELU52_DATA::follow_kmod()
{
    for (LoadCase& lc : lasten)
        if (lc.kled != KLED_FREI) lc.kmod = kmod_for_class(lc.kled);
}

// ---- 8-bit texts -----------------------------------------------------------------------

QString qstring_from_system8(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned char b = (unsigned char)c;
        out.append(b < 0x80 ? QChar(b) : QChar((ushort)Kov_Cp_Code_Point(KOV_CP1252, b)));
    }
    return out;
}

QByteArray qstring_to_system8(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        const int b = QChar::isSurrogate(u) ? -1 : Kov_Cp_Byte_Of(KOV_CP1252, u);
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

QString qstring_from_cp850(const char* text)
{
    if (!text) return QString();
    return QString::fromStdString(Kov_Cp_To_Utf8(KOV_CP850, text));
}

char* qstring_to_cp850(const QString& text)
{
    const std::string bytes = Kov_Utf8_To_Cp(KOV_CP850, text.toStdString());
    char* out = (char*)std::malloc(bytes.size() + 1);
    if (!out) return nullptr;
    std::memcpy(out, bytes.c_str(), bytes.size() + 1);
    return out;
}

bool nelu52_list_misprints(uint u) { return Kov_Text_Char_Misprinted(u); }

std::string nelu52_list_misprinted(const QString& text)
{
    std::vector<uint> seen;
    std::string names;
    const QVector<uint> points = text.toUcs4();
    for (uint u : points) {
        if (!nelu52_list_misprints(u) || std::find(seen.begin(), seen.end(), u) != seen.end()) continue;
        seen.push_back(u);
        if (!names.empty()) names += ", ";
        names += Kov_Text_Char_Named_Cp850(u);
    }
    return names;
}

QString nelu52_list_printable(const QString& text)
{
    QVector<uint> points = text.toUcs4();
    for (uint& u : points)
        if (nelu52_list_misprints(u)) u = '?';
    return QString::fromUcs4(points.constData(), points.size());
}

namespace {

// The seven German letters, each with its byte in code page 850 and its code
// in Latin-1 (the system's code page holds the same letters at the same codes).
struct GermanLetter {
    unsigned char cp850;
    unsigned char latin1;
};
const GermanLetter kGermanLetters[] = {{0x84, 0xE4}, {0x8E, 0xC4}, {0x94, 0xF6}, {0x99, 0xD6},
                                       {0x9A, 0xDC}, {0x81, 0xFC}, {0xE1, 0xDF}};

// The letter that byte b stands for in either code page; 0 for any other byte.
unsigned german_letter_of(unsigned char b)
{
    for (const GermanLetter& l : kGermanLetters)
        if (b == l.cp850 || b == l.latin1) return l.latin1;
    return 0;
}

// Whether the signs of a line read through the system's code page (the bytes
// as read) that are no German letter were written in code page 850. Its
// bytes above 0x7F vote: a byte of 0x80 to 0x9F (punctuation or nothing in
// the system's code page, letters in code page 850) and the German letters of
// code page 850 for code page 850; the German letters of the system's code
// page and a byte that code page 850 would draw as a box or block for the
// system's. The host writes code page 850, so a line without votes, or with
// as many of each, is taken as that.
bool written_in_cp850(const QByteArray& bytes)
{
    int cp850 = 0, system = 0;
    for (char c : bytes) {
        const unsigned char b = (unsigned char)c;
        if (b < 0x80) continue;
        const unsigned as_cp850 = Kov_Cp_Code_Point(KOV_CP850, b);
        const unsigned letter = german_letter_of(b);
        if (b <= 0x9F || (letter && b != letter))
            ++cp850;
        else if (letter || (as_cp850 >= 0x2500 && as_cp850 <= 0x25FF))
            ++system;
    }
    return system <= cp850;
}

} // namespace

QString qstring_recode_cp850(const QString& text)
{
    // Letter by letter: each German letter comes back whichever of the two
    // code pages wrote it, so that a line that holds both ("M\x94nch
    // \xE4hnlich") reads "Mönch ähnlich". Byte 0xE1 is ß of code page 850 (á in
    // Latin-1), as the host writes it. The other signs above 0x7F stand for
    // different characters in the two code pages (0xF8: ° or ø); they follow
    // the vote of the whole line.
    const bool cp850 = written_in_cp850(qstring_to_system8(text));
    QString out = text;
    for (QChar& c : out) {
        // A character the system's code page lacks was not read through it:
        // it stays.
        const int b = c.unicode() < 0x80 ? -1 : Kov_Cp_Byte_Of(KOV_CP1252, c.unicode());
        if (b < 0) continue;
        if (const unsigned letter = german_letter_of((unsigned char)b))
            c = QChar((ushort)letter);
        else if (cp850)
            c = QChar((ushort)Kov_Cp_Code_Point(KOV_CP850, (unsigned char)b));
    }
    return out;
}

QString nelu52_text_refusal(const QString& text, const QString& field) { return Kov_Text_Refusal(text, field); }

QString nelu52_text_limit_message(const QString& field)
{
    return QString::fromUtf8("Die Eingabedatei der Position speichert %1 höchstens %2 Zeichen; was darüber "
                             "hinausgeht, wird nicht übernommen.")
        .arg(field)
        .arg(int(NELU52_TEXT_MAX_BYTES));
}

QString nelu52_storable_text(const QString& text) { return Kov_Text_Kept(text); }
