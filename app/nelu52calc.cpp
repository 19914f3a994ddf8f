// The verifications of the step joint after DIN EN 1995-1-1 with the German
// national annex, NCI NA.12.1: contact pressure and fore-wood shear in the
// notch, bending with axial force and shear of the sill, stability of the strut.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include <QStringList>

#include "app/nelu52checks.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "materials/ec5formulas.h"
#include "materials/matfactors.h"
#include "materials/matgamma.h"
#include "materials/matvalues.h"
#include "platform/kovmath.h"

namespace {

// Characteristic strengths of a member in N/mm2.
struct Strengths {
    double f_m = 0.0, f_t = 0.0, f_c = 0.0, f_v = 0.0, f_c90 = 0.0;
};

Strengths Member_Strengths(int kind, int grade, double b, double depth, double* k_h)
{
    Strengths s;
    // The lookup leaves the slot alone where no size factor applies (solid
    // timber deeper than 150 mm, glulam from 600 mm on); the member then has
    // none, not the factor of an earlier depth.
    if (k_h) *k_h = 1.0;
    Mat_Strengths(kind, grade, 1, 6, b, depth, &s.f_m, &s.f_t, &s.f_c, &s.f_v, &s.f_c90, k_h);
    s.f_m *= 0.001;
    s.f_t *= 0.001;
    s.f_c *= 0.001;
    s.f_v *= 0.001;
    s.f_c90 *= 0.001;
    return s;
}

// A utilisation that cannot be worked out (a material without values, a partial
// factor of 0, a section that the notch or the bolt hole leaves empty) is not
// verified: it shows as infinite, never as 0, so that no verdict can pass it.
const double kNotVerified = std::numeric_limits<double>::infinity();

// A stress or moment that cannot be worked out (its section value is no
// number): the list shows no value for it.
const double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// A resistance, strength or section value that a check can divide by.
bool Usable(double x) { return std::isfinite(x) && x > 0.0; }

// A utilisation that came out as "not a number" is not verified either; it
// would otherwise slip past every comparison with the largest utilisation.
double Checked(double u) { return std::isnan(u) ? kNotVerified : u; }

// The largest utilisation of combinations, or of checks, of which some may
// have none (could not be worked out): the largest of those that have one
// where that fails already; where it passes, one without a utilisation leaves
// the largest open, and it is infinite (not verified).
class Largest {
public:
    void take(double u, bool has_one)
    {
        if (!has_one)
            open_ = true;
        else if (u > max_)
            max_ = u;
    }
    bool open() const { return open_ && nelu52_passes(max_); }
    double value() const { return open() ? kNotVerified : max_; }

private:
    double max_ = 0.0;
    bool open_ = false;
};

// A check's largest utilisation from its records, judged by those that have
// one; a record that could not be worked out has an infinite u (not
// verified) and no utilisation.
template <class Row> void Judge_Rows(QVector<Row>& rows, double* eta, bool* open)
{
    Largest largest;
    for (Row& e : rows) {
        if (e.nicht_berechenbar) e.u = kNotVerified;
        largest.take(e.u, !e.nicht_berechenbar);
    }
    *eta = largest.value();
    *open = largest.open();
}

// A section value of a check and the formula it comes from, as the reason
// names it.
struct SectionValue {
    const char* formula; // UTF-8
    double value;
};

// A size or load that a reason names, with its unit.
struct NamedValue {
    const char* name; // UTF-8
    double value;
    const char* unit = "mm";
};

// Why a check cannot be worked out: its section values that exceed the range
// of numbers (stored sizes far beyond their fields' ranges, kept and computed
// as stored), named with their formulas and the sizes they come from; empty
// when every one is a number.
QString Beyond_Numbers(const std::vector<SectionValue>& values, const std::vector<NamedValue>& sizes)
{
    QStringList over, of;
    for (const SectionValue& v : values)
        if (!std::isfinite(v.value) && !over.contains(QString::fromUtf8(v.formula)))
            over << QString::fromUtf8(v.formula);
    if (over.isEmpty()) return QString();
    for (const NamedValue& size : sizes)
        of << QString::fromUtf8(size.name) + QStringLiteral(" = ") + Nelu52_Number_Text(size.value) +
                  (*size.unit ? QStringLiteral(" ") + QString::fromUtf8(size.unit) : QString());
    of.removeDuplicates();
    return QString::fromUtf8("nicht berechenbar: %1 mit %2 größer als der Zahlenbereich der Rechnung")
        .arg(over.join(QStringLiteral(", ")), of.join(QStringLiteral(", ")));
}

// x_1 · x_2 · … / y_1 / y_2 / … in this order, with the scale of each factor
// kept apart from its digits, so that no product on the way exceeds the range
// of numbers where the result does not (a load of 1e306 kN is 1e309 N, its
// stress a number again). Scaling by powers of two is exact: wherever the
// plain product stays within the range on its way, the result is the same
// double, bit for bit. A result beyond the range is infinite, as the plain
// one would be.
double Ranged(std::initializer_list<double> times, std::initializer_list<double> over = {})
{
    double m = 1.0;
    long scale = 0;
    auto take = [&](double x, bool divide) {
        int k = 0;
        const double f = std::frexp(x, &k);
        m = divide ? m / f : m * f;
        scale += divide ? -k : k;
        int j = 0;
        m = std::frexp(m, &j);
        scale += j;
    };
    for (double x : times) take(x, false);
    for (double y : over) take(y, true);
    // Far beyond the range either way: ldexp takes an int.
    return std::ldexp(m, (int)std::max(-4096L, std::min(scale, 4096L)));
}

// The results of a check that exceed the range of numbers through the loads
// of a combination (stored far beyond their fields' ranges, kept and
// computed as stored), with the loads they come from.
class LoadsBeyond {
public:
    // sizes: the stored sizes the check's results are computed from (an
    // eccentricity with the sizes it comes from, a section's sides), named
    // as the cause where a result exceeds the range with every load within
    // its range.
    explicit LoadsBeyond(std::vector<NamedValue> sizes = {}) : sizes_(std::move(sizes)) {}
    // quantity (UTF-8) came out beyond the range in the combination lc, from
    // the loads of it that the check takes.
    void note(const char* quantity, double value, const LoadCase& lc, std::initializer_list<Nelu52Field> loads)
    {
        // A result that is no number is not beyond the range. No check notes
        // one: a check notes its results only where its section values,
        // eccentricities and strengths are usable numbers and its loads
        // finite, and there each result is a finite or infinite quotient or
        // sum of non-negative parts (the strut's eccentricity beyond the range
        // is its check's own reason, never 0 · ∞ of a combination).
        if (std::isfinite(value) || std::isnan(value)) return;
        quantities_.push_back({quantity, value});
        std::vector<NamedValue> named;
        for (const Nelu52Field f : loads) {
            const double v = Load_Of(lc, f);
            const Nelu52FieldRange& r = Nelu52_Field_Range(f);
            if (v < r.minimum || v > r.maximum) named.push_back({r.name, v, r.unit});
        }
        // Loads within their ranges: the stored sizes overflow with them (an
        // eccentricity beyond the range of numbers times a load of 42 kN),
        // and they are the cause; a check without such sizes names each load
        // it takes that is not 0.
        if (named.empty()) named = sizes_;
        if (named.empty())
            for (const Nelu52Field f : loads) {
                const Nelu52FieldRange& r = Nelu52_Field_Range(f);
                if (Load_Of(lc, f) != 0.0) named.push_back({r.name, Load_Of(lc, f), r.unit});
            }
        loads_.insert(loads_.end(), named.begin(), named.end());
    }
    QString reason() const { return Beyond_Numbers(quantities_, loads_); }
    // How many results were noted so far: one more after a combination
    // whose results exceed the range.
    size_t count() const { return quantities_.size(); }

private:
    static double Load_Of(const LoadCase& lc, Nelu52Field f)
    {
        switch (f) {
            case NELU52_F_ND_STREBE: return lc.nd_strebe;
            case NELU52_F_ND: return lc.nd_schwelle;
            case NELU52_F_MD: return lc.md_schwelle;
            case NELU52_F_VD: return lc.vd_schwelle;
            default: return 0.0;
        }
    }
    std::vector<NamedValue> sizes_;
    std::vector<SectionValue> quantities_;
    std::vector<NamedValue> loads_;
};

// sizes with the step depths the joint type d.typ has, as the lists name them.
std::vector<NamedValue> Step_Sizes(const NELU52_DATA& d, std::vector<NamedValue> sizes)
{
    if (d.typ == JOINT_DOPPELTER_VERSATZ) {
        sizes.push_back({"t_v1", d.balken_tv1});
        sizes.push_back({"t_v2", d.balken_tv2});
    } else if (d.typ == JOINT_FERSENVERSATZ) {
        sizes.push_back({"t_v", d.balken_tv2});
    } else {
        sizes.push_back({"t_v", d.balken_tv1});
    }
    return sizes;
}

} // namespace

double NELU52_DATA::net_width() const { return querschnittsschwaechung ? balken_b - d_bolzen - 1.0 : balken_b; }

double NELU52_DATA::net_depth() const
{
    switch (typ) {
        case JOINT_STIRNVERSATZ:
        case JOINT_BRUSTVERSATZ: return balken_hG - balken_tv1;
        case JOINT_FERSENVERSATZ: return balken_hG - balken_tv2;
        case JOINT_DOPPELTER_VERSATZ: return balken_hG - std::max(balken_tv1, balken_tv2);
        default: return balken_hG;
    }
}

// ---- contact pressure and fore-wood of the notch ---------------------------------------------

namespace {

// The design strengths of a combination, k_mod / gamma_M times the
// characteristic ones of sill and strut, into its record of the step check.
void Step_Strengths(const NELU52_DATA& d, const LoadCase& lc, const Strengths& sw, const Strengths& st, ErgVersatz& e)
{
    const double gm = Mat_Gamma_M(d.holzart_sw, d.holzguete_sw, nelu52_accidental(lc.kled));
    e.gamma_m = gm;
    const double f = lc.kmod / gm;
    e.fv_d = f * sw.f_v;
    e.fc0_d = f * sw.f_c;
    e.fc90_d = f * sw.f_c90;
    e.fv_d_st = f * st.f_v;
    e.fc0_d_st = f * st.f_c;
    e.fc90_d_st = f * st.f_c90;
}

// The contact resistances, fore-wood lengths and utilisations of a
// combination whose strut is compressed (N > 0), for a known joint type. A
// result that exceeds the range of numbers through the strut's load is noted.
void Step_Contact(const NELU52_DATA& d, const LoadCase& lc, ErgVersatz& e, LoadsBeyond& beyond)
{
    const double b = d.balken_b;
    const double cos_a = std::cos(d.alpha);
    const double cos_g = std::cos(d.gamma * KOV_DEG_TO_RAD);
    const double N = lc.nd_strebe;
    // Fore-wood shear: the force component along the sill over the
    // effective shear area b * k_cr * l_v. The width divides last and
    // multiplies last below, so that a notch as wide as the largest
    // number still has its length and its resistance.
    const double shear_strength = d.kcr_sw * e.fv_d; // [N/mm2]
    auto front = [&]() {
        const double f_sw = Ec5_Fc_Alpha(d.alpha, e.fc0_d, e.fc90_d, e.fv_d);
        const double f_st = Ec5_Fc_Alpha(d.alpha, e.fc0_d_st, e.fc90_d_st, e.fv_d_st);
        e.fc_alpha1_d = f_st < f_sw ? f_st : f_sw;
        e.s1r_d = e.fc_alpha1_d * d.balken_tv1 / (1000.0 * cos_a * cos_a) * b;
    };
    auto heel = [&]() {
        const double f_sw = Ec5_Fc_Alpha(2.0 * d.alpha, e.fc0_d, e.fc90_d, e.fv_d);
        e.fc_alpha2_d = e.fc0_d_st < f_sw ? e.fc0_d_st : f_sw;
        e.s2r_d = e.fc_alpha2_d * d.balken_tv2 / (1000.0 * std::cos(2.0 * d.alpha)) * b;
    };
    // Without a usable shear strength no fore-wood length suffices. The
    // strut's load in newtons may exceed the range where the length does not.
    const bool shear = Usable(shear_strength) && Usable(b);
    auto fore_wood = [&](double force) {
        return shear ? Ranged({1000.0, force, cos_g}, {shear_strength, b}) : kNotVerified;
    };
    bool resists = true;
    switch (d.typ) {
        case JOINT_STIRNVERSATZ:
        case JOINT_BRUSTVERSATZ:
            front();
            resists = Usable(e.s1r_d);
            e.lv1 = fore_wood(N);
            e.u_lv1 = e.lv1 / (8.0 * d.balken_tv1);
            break;
        case JOINT_FERSENVERSATZ:
            heel();
            resists = Usable(e.s2r_d);
            e.lv2 = fore_wood(N);
            e.u_lv2 = e.lv2 / (8.0 * d.balken_tv2);
            break;
        case JOINT_DOPPELTER_VERSATZ: {
            front();
            heel();
            resists = Usable(e.s1r_d) && Usable(e.s2r_d);
            // Each step carries its share of the strut force in proportion to
            // its resistance; the front fore-wood takes the front step's share.
            // Halved, the sum of two resistances stays a number.
            const double half_sum = 0.5 * e.s1r_d + 0.5 * e.s2r_d;
            const double n1 = half_sum > 0.0 ? N * (0.5 * e.s1r_d / half_sum) : N;
            e.lv1 = fore_wood(n1);
            e.lv2 = fore_wood(N);
            e.u_lv1 = e.lv1 / (8.0 * d.balken_tv1);
            e.u_lv2 = e.lv2 / (8.0 * d.balken_tv2);
            break;
        }
    }
    // A step without contact resistance (no strength values, no depth)
    // cannot carry the compressed strut.
    e.u_se = resists ? 0.5 * N / (0.5 * e.s1r_d + 0.5 * e.s2r_d) : kNotVerified;
    e.u = Checked(std::max({e.u_se, e.u_lv1, e.u_lv2}));
    const bool two = d.typ == JOINT_DOPPELTER_VERSATZ;
    if (shear) {
        beyond.note(two ? "l_v1" : "l_v", e.lv1, lc, {NELU52_F_ND_STREBE});
        beyond.note(two ? "l_v2" : "l_v", e.lv2, lc, {NELU52_F_ND_STREBE});
        if (std::isfinite(e.lv1)) beyond.note("u_lv", e.u_lv1, lc, {NELU52_F_ND_STREBE});
        if (std::isfinite(e.lv2)) beyond.note("u_lv", e.u_lv2, lc, {NELU52_F_ND_STREBE});
    }
    if (resists) beyond.note("u_SE,d1", e.u_se, lc, {NELU52_F_ND_STREBE});
}

} // namespace

int NELU52_DATA::cal_Versatz()
{
    ++anzahl_nachweise;
    erg_versatz.clear();

    const Strengths sw = Member_Strengths(holzart_sw, holzguete_sw, balken_b, balken_hG, mit_kh_sw ? &kh_sw : nullptr);
    const Strengths st = Member_Strengths(holzart_st, holzguete_st, balken_b, balken_hD, mit_kh_st ? &kh_st : nullptr);

    alpha = gamma * 0.008726646259972222;
    kcr_sw = Mat_Kcr(holzart_sw, holzguete_sw, balken_b, balken_hG);
    kcr_st = Mat_Kcr(holzart_st, holzguete_st, balken_b, balken_hD);

    lv_min = 0.0;
    eta_versatz = 0.0;
    versatz_offen = false;
    versatz_nicht_berechenbar.clear();
    // The largest resistance of each step over the combinations.
    double widest_s1 = 0.0, widest_s2 = 0.0;
    // A step deeper than the joint allows is a rule of the verification
    // itself: no utilisation of such a joint is a pass.
    tv_zu_tief = Nelu52_Step_Depth_Excess(*this);
    if (lasten.isEmpty()) return 0;

    LoadsBeyond beyond(Step_Sizes(*this, {{"b", balken_b}, {"γ", gamma, "°"}}));
    for (const LoadCase& lc : lasten) {
        ErgVersatz e{};
        const size_t noted = beyond.count();
        Step_Strengths(*this, lc, sw, st, e);
        const double N = lc.nd_strebe;
        e.nd = N;
        if (N > 0.0 && nelu52_joint_known(typ)) {
            Step_Contact(*this, lc, e, beyond);
            widest_s1 = std::max(widest_s1, e.s1r_d);
            widest_s2 = std::max(widest_s2, e.s2r_d);
            lv_min = std::max({lv_min, e.lv1, e.lv2});
        } else if (N < 0.0) {
            // A step joint carries compression only: a strut in tension is
            // not held by it, so the combination is not verified.
            e.u = kNotVerified;
        }
        if (!Nelu52_Kmod_Allowed(lc.kmod) || !tv_zu_tief.isEmpty()) e.u = kNotVerified;
        e.nicht_berechenbar = beyond.count() > noted;
        erg_versatz.append(e);
    }
    // A resistance beyond the range of numbers (a step of stored sizes far
    // beyond their ranges) leaves the check not worked out: the infinite
    // resistance is no capacity that a utilisation could be judged by. A
    // length or utilisation beyond it (a load far beyond its range) leaves
    // only its combination so.
    const double b = balken_b;
    if (typ == JOINT_DOPPELTER_VERSATZ)
        versatz_nicht_berechenbar = Beyond_Numbers({{"S_1R,d", widest_s1}, {"S_2R,d", widest_s2}},
                                                   {{"b", b}, {"t_v1", balken_tv1}, {"t_v2", balken_tv2}});
    else if (typ == JOINT_FERSENVERSATZ)
        versatz_nicht_berechenbar = Beyond_Numbers({{"S_2R,d", widest_s2}}, {{"b", b}, {"t_v", balken_tv2}});
    else
        versatz_nicht_berechenbar = Beyond_Numbers({{"S_1R,d", widest_s1}}, {{"b", b}, {"t_v", balken_tv1}});
    const bool none = !versatz_nicht_berechenbar.isEmpty();
    if (!none) versatz_nicht_berechenbar = beyond.reason();
    for (ErgVersatz& e : erg_versatz) e.nicht_berechenbar = e.nicht_berechenbar || none;
    Judge_Rows(erg_versatz, &eta_versatz, &versatz_offen);
    return 0;
}

// ---- sill: bending with axial force ------------------------------------------------

namespace {

// The bending check's results of a combination that exceed the range of
// numbers through its loads: the forces at the edges, their stresses, and
// a utilisation whose squared compression no double holds.
void bending_beyond(const ErgBiegung& e, const LoadCase& lc, LoadsBeyond& beyond)
{
    const std::initializer_list<Nelu52Field> loads = {NELU52_F_ND_STREBE, NELU52_F_ND, NELU52_F_MD};
    for (const double v : {e.nd_links, e.nd_rechts}) beyond.note("N_d", v, lc, loads);
    for (const double v : {e.md_links, e.md_rechts}) beyond.note("M_d", v, lc, loads);
    for (const double v : {e.sigma_n_links, e.sigma_n_rechts}) beyond.note("σ_N,d", v, lc, loads);
    for (const double v : {e.sigma_m_links, e.sigma_m_rechts}) beyond.note("σ_m,d", v, lc, loads);
    if (std::isfinite(e.sigma_n_links) && std::isfinite(e.sigma_m_links)) beyond.note("u_σ", e.u_links, lc, loads);
    if (std::isfinite(e.sigma_n_rechts) && std::isfinite(e.sigma_m_rechts)) beyond.note("u_σ", e.u_rechts, lc, loads);
}

} // namespace

int NELU52_DATA::cal_Biegung_schwelle()
{
    eta_biegung = 0.0;
    biegung_offen = false;
    biegung_nicht_berechenbar.clear();
    if (Nelu52_Check_Wanted(*this, NELU52_CHECK_BIEGUNG)) biegung_schwelle();
    return 0;
}

void NELU52_DATA::biegung_schwelle()
{
    ++anzahl_nachweise;
    erg_biegung.clear();

    const Strengths sw = Member_Strengths(holzart_sw, holzguete_sw, balken_b, balken_hG, mit_kh_sw ? &kh_sw : nullptr);
    fmk_sw = sw.f_m;
    ftk_sw = sw.f_t;
    fck_sw = sw.f_c;

    switch (typ) {
        case JOINT_STIRNVERSATZ: ez_schwelle = balken_tv1 / 2.0; break;
        case JOINT_BRUSTVERSATZ: ez_schwelle = 0.0; break;
        case JOINT_FERSENVERSATZ: ez_schwelle = balken_tv2 / 2.0; break;
        case JOINT_DOPPELTER_VERSATZ: ez_schwelle = std::max(balken_tv1 / 2.0, balken_tv2 / 2.0); break;
        default: ez_schwelle = 0.0; break;
    }
    bn_biegung = net_width();
    hn_biegung = net_depth();
    an_biegung = bn_biegung * hn_biegung;
    wn_biegung = bn_biegung * hn_biegung * (hn_biegung * 0.16666666666666666);
    biegung_nicht_berechenbar = Beyond_Numbers({{"A_n = b_n × h_n", an_biegung}, {"W_n = b_n × h_n² / 6", wn_biegung}},
                                               {{"b_n", bn_biegung}, {"h_n", hn_biegung}});
    if (lasten.isEmpty()) return;

    // The net section that the notch and the bolt hole leave.
    const bool section = Usable(an_biegung) && Usable(wn_biegung);
    const double cos_g = std::cos(gamma * KOV_DEG_TO_RAD);
    LoadsBeyond beyond(Step_Sizes(*this, {{"b_n", bn_biegung}, {"h_n", hn_biegung}, {"γ", gamma, "°"}}));
    for (const LoadCase& lc : lasten) {
        ErgBiegung e{};
        const size_t noted = beyond.count();
        e.gamma_m = Mat_Gamma_M(holzart_sw, holzguete_sw, nelu52_accidental(lc.kled));
        const double f = lc.kmod / e.gamma_m;
        e.fm_d = f * sw.f_m;
        e.ft_d = f * sw.f_t;
        e.fc_d = f * sw.f_c;
        const double H = cos_g * lc.nd_strebe;
        const double dM = Ranged({H, ez_schwelle, 0.001});
        if (linkes_schnittufer) {
            e.nd_links = lc.nd_schwelle;
            e.md_links = lc.md_schwelle;
            e.nd_rechts = lc.nd_schwelle + H;
            e.md_rechts = lc.md_schwelle - dM;
        } else {
            e.nd_links = lc.nd_schwelle - H;
            e.md_links = lc.md_schwelle + dM;
            e.nd_rechts = lc.nd_schwelle;
            e.md_rechts = lc.md_schwelle;
        }
        // A stress from a section value that is no number is none either:
        // never the 0 of a force over infinity. A load far beyond its range
        // is a number in newtons no more where its stress still is one.
        auto side = [&](double N, double M, double* sn, double* sm) {
            *sn = std::isfinite(an_biegung) ? Ranged({1000.0, N}, {an_biegung}) : kNoNumber;
            *sm = std::isfinite(wn_biegung) ? Ranged({1000000.0, M}, {wn_biegung}) : kNoNumber;
            if (*sn < 0.0) {
                const double r = *sn / e.fc_d;
                return std::fabs(*sm) / e.fm_d + r * r;
            }
            return std::fabs(*sm) / e.fm_d + *sn / e.ft_d;
        };
        e.u_links = side(e.nd_links, e.md_links, &e.sigma_n_links, &e.sigma_m_links);
        e.u_rechts = side(e.nd_rechts, e.md_rechts, &e.sigma_n_rechts, &e.sigma_m_rechts);
        if (!section || !Usable(e.fm_d) || !Usable(e.ft_d) || !Usable(e.fc_d) || !Nelu52_Kmod_Allowed(lc.kmod)) {
            e.u_links = kNotVerified;
            e.u_rechts = kNotVerified;
        } else {
            bending_beyond(e, lc, beyond);
        }
        e.u_links = Checked(e.u_links);
        e.u_rechts = Checked(e.u_rechts);
        e.u = std::max(e.u_links, e.u_rechts);
        // A section value beyond the range leaves every combination without
        // a utilisation, a load beyond it only its own.
        e.nicht_berechenbar = !biegung_nicht_berechenbar.isEmpty() || beyond.count() > noted;
        erg_biegung.append(e);
    }
    Judge_Rows(erg_biegung, &eta_biegung, &biegung_offen);
    if (biegung_nicht_berechenbar.isEmpty()) biegung_nicht_berechenbar = beyond.reason();
}

// ---- sill: shear ------------------------------------------------------------------

int NELU52_DATA::cal_Querkraft_schwelle()
{
    eta_schub = 0.0;
    schub_offen = false;
    schub_nicht_berechenbar.clear();
    if (Nelu52_Check_Wanted(*this, NELU52_CHECK_SCHUB)) querkraft_schwelle();
    return 0;
}

void NELU52_DATA::querkraft_schwelle()
{
    ++anzahl_nachweise;
    erg_schub.clear();

    const Strengths sw = Member_Strengths(holzart_sw, holzguete_sw, balken_b, balken_hG, mit_kh_sw ? &kh_sw : nullptr);
    fvk_sw = sw.f_v;
    // The shear strength acts on the crack-reduced width k_cr * b.
    const double k_cr = Mat_Kcr(holzart_sw, holzguete_sw, balken_b, balken_hG);
    kcr_sw = k_cr; // the shear page prints it beside f_v,d
    bn_schub = net_width();
    hn_schub = net_depth();
    an_schub = bn_schub * hn_schub;
    schub_nicht_berechenbar = Beyond_Numbers({{"A_n = b_n × h_n", an_schub}}, {{"b_n", bn_schub}, {"h_n", hn_schub}});

    const double sin_g = std::sin(gamma * KOV_DEG_TO_RAD);
    LoadsBeyond beyond({{"b_n", bn_schub}, {"h_n", hn_schub}, {"γ", gamma, "°"}});
    for (const LoadCase& lc : lasten) {
        ErgSchub e{};
        const size_t noted = beyond.count();
        e.gamma_m = Mat_Gamma_M(holzart_sw, holzguete_sw, nelu52_accidental(lc.kled));
        e.fv_d = lc.kmod * sw.f_v / e.gamma_m;
        const double V = sin_g * lc.nd_strebe;
        if (linkes_schnittufer) {
            e.vd_links = lc.vd_schwelle;
            e.vd_rechts = lc.vd_schwelle - V;
        } else {
            e.vd_links = lc.vd_schwelle + V;
            e.vd_rechts = lc.vd_schwelle;
        }
        // A shear force far beyond its range is a number in newtons no more
        // where its stress still is one.
        e.tau_links = std::isfinite(an_schub) ? Ranged({1500.0, std::fabs(e.vd_links)}, {an_schub}) : kNoNumber;
        e.tau_rechts = std::isfinite(an_schub) ? Ranged({1500.0, std::fabs(e.vd_rechts)}, {an_schub}) : kNoNumber;
        const double r = k_cr * e.fv_d;
        if (Usable(an_schub) && Usable(r) && Nelu52_Kmod_Allowed(lc.kmod)) {
            // The quotients as computed are noted: one that is no number is
            // not beyond the range, and only then stands as not verified.
            e.u_links = e.tau_links / r;
            e.u_rechts = e.tau_rechts / r;
            for (const double v : {e.vd_links, e.vd_rechts})
                beyond.note("V_d", v, lc, {NELU52_F_ND_STREBE, NELU52_F_VD});
            for (const double v : {e.tau_links, e.tau_rechts})
                beyond.note("τ_d", v, lc, {NELU52_F_ND_STREBE, NELU52_F_VD});
            for (const double v : {e.u_links, e.u_rechts}) beyond.note("u_τ", v, lc, {NELU52_F_ND_STREBE, NELU52_F_VD});
            e.u_links = Checked(e.u_links);
            e.u_rechts = Checked(e.u_rechts);
        } else {
            e.u_links = kNotVerified;
            e.u_rechts = kNotVerified;
        }
        e.u = std::max(e.u_links, e.u_rechts);
        e.nicht_berechenbar = !schub_nicht_berechenbar.isEmpty() || beyond.count() > noted;
        erg_schub.append(e);
    }
    Judge_Rows(erg_schub, &eta_schub, &schub_offen);
    if (schub_nicht_berechenbar.isEmpty()) schub_nicht_berechenbar = beyond.reason();
}

// ---- strut: buckling and lateral torsional buckling ----------------------------------------------

int NELU52_DATA::cal_Strebe()
{
    eta_strebe = 0.0;
    strebe_offen = false;
    strebe_nicht_berechenbar.clear();
    if (Nelu52_Check_Wanted(*this, NELU52_CHECK_STREBE)) stabilitaet_strebe();
    return 0;
}

// A strut so slender (l_eff stored far beyond its range) that k_y² or k_z²
// of k_c = 1 / (k + sqrt(k² - λ_rel²)), or λ_rel,m² of k_crit where the
// moment acts over the length, exceeds the range of numbers: k_c would come
// out as 0 or as no number, and a verdict from it would judge a value the
// calculation never had. The check is not worked out and says why; k_c and
// k_crit show none. A section value beyond the range says so first.
void NELU52_DATA::strut_beyond_numbers(double lm2)
{
    bool compressed = false;
    for (const LoadCase& lc : lasten) compressed = compressed || !(lc.nd_strebe < 0.0);
    if (!strebe_nicht_berechenbar.isEmpty() || !compressed) return;
    const double ky2 = k_y * k_y, kz2 = k_z * k_z, m2 = stirn_gleich ? lm2 : 0.0;
    strebe_nicht_berechenbar = Beyond_Numbers({{"k_y²", ky2}, {"k_z²", kz2}, {"λ_rel,m²", m2}},
                                              {{"l_eff", strebe_leff}, {"b", balken_b}, {"h_D", balken_hD}});
    if (!std::isfinite(ky2)) kc_y = kNoNumber;
    if (!std::isfinite(kz2)) kc_z = kNoNumber;
    if (!std::isfinite(m2)) k_crit = kNoNumber;
}

namespace {

// The eccentricity of the strut's force at its step.
double Strut_Eccentricity(const NELU52_DATA& d)
{
    const double hD = d.balken_hD;
    const double cos_g = std::cos(d.gamma * KOV_DEG_TO_RAD);
    switch (d.typ) {
        case JOINT_STIRNVERSATZ: return (hD - d.balken_tv1) / 2.0;
        case JOINT_BRUSTVERSATZ: return 0.0;
        case JOINT_FERSENVERSATZ: return (hD - d.balken_tv2 / cos_g) / 2.0;
        case JOINT_DOPPELTER_VERSATZ: return std::fabs((hD - d.balken_tv2 / cos_g) - (hD - d.balken_tv1)) / 2.0;
        default: return 0.0;
    }
}

// The strut's section values, and why the check cannot be worked out where
// one of them exceeds the range of numbers.
void Strut_Section(NELU52_DATA& d)
{
    const double b = d.balken_b;
    const double hD = d.balken_hD;
    d.a_st = b * hD;
    d.wy_st = b * hD * (hD * 0.16666666666666666);
    d.beta_c = Ec5_Beta_c(d.holzart_st);
    // b³ first and h_D / 12 last: a product of b² and b h_D could exceed the
    // range of numbers where I_z itself does not.
    d.iz_st = b * b * b * (hD * 0.08333333333333333);

    if (b <= 0.0 || hD < 0.0) {
        d.it_st = 0.0;
    } else {
        const double l = std::max(b, hD);
        const double s = std::min(b, hD);
        const double r = l / s;
        const double k = r <= 4.0 ? (1.0 - 0.63 / r + 0.052 / std::pow(r, 5.0)) / 3.0 : (1.0 - 0.63 / r) / 3.0;
        d.it_st = k * l * s * s * s;
    }

    d.strebe_nicht_berechenbar = Beyond_Numbers(
        {{"A = b × h_D", d.a_st}, {"W_y = b × h_D² / 6", d.wy_st}, {"I_z = b³ × h_D / 12", d.iz_st}, {"I_t", d.it_st}},
        {{"b", b}, {"h_D", hD}});
    // A heel step stored far beyond its range at an angle near 90° puts the
    // force at an eccentricity t_v2 / cos γ beyond the range of numbers: no
    // moment of the strut is a number then (a combination without a strut
    // force would have 0 · ∞, no number at all).
    if (!d.strebe_nicht_berechenbar.isEmpty()) return;
    const NamedValue angle{"γ", d.gamma, "°"};
    if (d.typ == JOINT_FERSENVERSATZ)
        d.strebe_nicht_berechenbar =
            Beyond_Numbers({{"e_z", d.ez_strebe}}, {{"h_D", hD}, {"t_v", d.balken_tv2}, angle});
    else
        d.strebe_nicht_berechenbar = Beyond_Numbers(
            {{"e_z", d.ez_strebe}}, {{"h_D", hD}, {"t_v1", d.balken_tv1}, {"t_v2", d.balken_tv2}, angle});
}

// Lateral torsional buckling (sigma_m,crit, k_crit) and buckling about both
// axes (k_c,y, k_c,z); returns lambda_rel,m².
double Strut_Buckling(NELU52_DATA& d)
{
    d.sigma_m_crit = KOV_PI * std::sqrt(d.e05_st * d.iz_st * d.g05_st * d.it_st) / (d.strebe_leff * d.wy_st);
    d.lambda_rel_m = std::sqrt(d.fmk_st / d.sigma_m_crit);
    const double lm2 = d.lambda_rel_m * d.lambda_rel_m;
    if (lm2 <= 0.5625)
        d.k_crit = 1.0;
    else if (lm2 <= 1.4 * 1.4)
        d.k_crit = 1.56 - 0.75 * d.lambda_rel_m;
    else
        d.k_crit = 1.0 / lm2;

    d.i_y = d.balken_hD * 0.28867513;
    d.lambda_y = d.strebe_leff / d.i_y;
    d.lambda_rel_y = Ec5_Lambda_Rel(d.lambda_y, d.fck_st, d.e05_st);
    d.k_y = Ec5_Buckling_k(d.beta_c, d.lambda_rel_y);
    d.kc_y = Ec5_Buckling_kc(d.k_y, d.lambda_rel_y);
    d.i_z = d.balken_b * 0.28867513;
    d.lambda_z = d.strebe_leff / d.i_z;
    d.lambda_rel_z = Ec5_Lambda_Rel(d.lambda_z, d.fck_st, d.e05_st);
    d.k_z = Ec5_Buckling_k(d.beta_c, d.lambda_rel_z);
    d.kc_z = Ec5_Buckling_kc(d.k_z, d.lambda_rel_z);
    return lm2;
}

// The utilisations of one combination of the strut, from its stresses.
void Strut_Utilisations(const NELU52_DATA& d, ErgStrebe& e)
{
    // The step may put the force on either side of the strut's axis (a heel
    // step deeper than h_D / cos(gamma) gives e < 0): M_y and sigma_m keep
    // their sign for the list, but the bending stress adds to the
    // compression by its magnitude (EN 1995-1-1 (6.19), (6.23), (6.24));
    // a negative one must not lower the utilisation.
    const double s_m = std::fabs(e.sigma_m_d);
    if (e.zug) {
        // A strut in tension does not buckle: the eccentric tension is
        // checked with EN 1995-1-1 (6.17), f_t,0,d raised by k_h like f_m,d
        // (3.2 (3), 3.3 (3)). The moment of the step's eccentricity acts at
        // the ends or over the length; either way its largest stress counts.
        e.u_y = 0.0;
        e.u_z = 0.0;
        e.u_enden = -e.sigma_c_d / e.ft_d + s_m / e.fm_d;
    } else if (d.stirn_gleich) {
        // Steps on the same side at both ends: the eccentricity acts over the
        // whole length.
        const double m = s_m / (d.k_crit * e.fm_d);
        e.u_y = e.sigma_c_d / (d.kc_y * e.fc_d) + m;
        // About z both the lateral buckling check and buckling with the
        // moment (k_m = 0.7 for a rectangular section, EN 1995-1-1 (6.24))
        // must hold; the squared term alone understates a small moment.
        const double c_z = e.sigma_c_d / (d.kc_z * e.fc_d);
        e.u_z = std::max(c_z + m * m, c_z + 0.7 * s_m / e.fm_d);
        e.u_enden = 0.0;
    } else {
        const double c = e.sigma_c_d / e.fc_d;
        e.u_y = e.sigma_c_d / (d.kc_y * e.fc_d);
        e.u_z = e.sigma_c_d / (d.kc_z * e.fc_d);
        e.u_enden = s_m / e.fm_d + c * c;
    }
}

// One combination of the strut check. A result that exceeds the range of
// numbers through the strut's load is noted.
ErgStrebe Strut_Combination(const NELU52_DATA& d, const Strengths& st, const LoadCase& lc, LoadsBeyond& beyond)
{
    ErgStrebe e{};
    // gamma_M of the sill's material also for the strut.
    e.gamma_m = Mat_Gamma_M(d.holzart_sw, d.holzguete_sw, nelu52_accidental(lc.kled));
    const double f = lc.kmod / e.gamma_m;
    // The load in newtons may exceed the range of numbers where its stresses
    // and its moment in kNm do not.
    const double N = lc.nd_strebe;
    const double F = Ranged({1000.0, N});
    e.kraft_fc_d = F;
    e.fm_d = f * st.f_m;
    e.fc_d = f * st.f_c;
    e.ft_d = f * st.f_t;
    e.sigma_c_d = std::isfinite(d.a_st) ? Ranged({1000.0, N}, {d.a_st}) : kNoNumber;
    e.my_d = Ranged({1000.0, N, d.ez_strebe, 1e-6});
    e.sigma_m_d = std::isfinite(d.wy_st) ? Ranged({1000.0, N, d.ez_strebe}, {d.wy_st}) : kNoNumber;
    e.zug = F < 0.0;
    Strut_Utilisations(d, e);
    // A strut without strength values or buckling factors is not verified.
    const bool usable =
        d.strebe_nicht_berechenbar.isEmpty() && Usable(d.a_st) && Usable(d.wy_st) && Usable(e.fm_d) &&
        Nelu52_Kmod_Allowed(lc.kmod) &&
        (e.zug ? Usable(e.ft_d)
               : Usable(e.fc_d) && Usable(d.kc_y) && Usable(d.kc_z) && (!d.stirn_gleich || Usable(d.k_crit)));
    if (!usable) {
        e.u_y = kNotVerified;
        e.u_z = kNotVerified;
        if (!d.stirn_gleich || e.zug) e.u_enden = kNotVerified;
    } else {
        beyond.note("σ_c,d", e.sigma_c_d, lc, {NELU52_F_ND_STREBE});
        beyond.note("M_y,d", e.my_d, lc, {NELU52_F_ND_STREBE});
        beyond.note("σ_m,d", e.sigma_m_d, lc, {NELU52_F_ND_STREBE});
        if (std::isfinite(e.sigma_c_d) && std::isfinite(e.sigma_m_d)) {
            if (e.zug || !d.stirn_gleich) beyond.note("u_σ", e.u_enden, lc, {NELU52_F_ND_STREBE});
            beyond.note("u_σy", e.u_y, lc, {NELU52_F_ND_STREBE});
            beyond.note("u_σz", e.u_z, lc, {NELU52_F_ND_STREBE});
        }
    }
    e.u_y = Checked(e.u_y);
    e.u_z = Checked(e.u_z);
    e.u_enden = Checked(e.u_enden);
    e.u = std::max({e.u_y, e.u_z, e.u_enden});
    return e;
}

} // namespace

void NELU52_DATA::stabilitaet_strebe()
{
    ++anzahl_nachweise;
    erg_strebe.clear();

    const Strengths st = Member_Strengths(holzart_st, holzguete_st, balken_b, balken_hD, mit_kh_st ? &kh_st : nullptr);
    fmk_st = st.f_m;
    ftk_st = st.f_t;
    fck_st = st.f_c;
    double e05 = 0.0, g05 = 0.0;
    Mat_Moduli(holzart_st, holzguete_st, 0, 0.0, nullptr, nullptr, &e05, &g05);
    e05_st = e05 * 0.001;
    g05_st = g05 * 0.001;

    ez_strebe = Strut_Eccentricity(*this);
    Strut_Section(*this);
    strut_beyond_numbers(Strut_Buckling(*this));

    // The strut's moments come from its eccentricity, its stresses from its section.
    LoadsBeyond beyond(Step_Sizes(*this, {{"e_z", ez_strebe}, {"b", balken_b}, {"h_D", balken_hD}, {"γ", gamma, "°"}}));
    for (const LoadCase& lc : lasten) {
        const size_t noted = beyond.count();
        ErgStrebe e = Strut_Combination(*this, st, lc, beyond);
        e.nicht_berechenbar = !strebe_nicht_berechenbar.isEmpty() || beyond.count() > noted;
        erg_strebe.append(e);
    }
    Judge_Rows(erg_strebe, &eta_strebe, &strebe_offen);
    if (strebe_nicht_berechenbar.isEmpty()) strebe_nicht_berechenbar = beyond.reason();
}

// ---- the calculation run ------------------------------------------------------------------

namespace {

// With "Strebe wie Schwelle" the checks compute the strut with the sill's
// timber (kind, grade, k_h switch) for as long as the object lives. The
// strut's own timber, which the switch only hides, comes back afterwards:
// it is input as stored, which a save writes back and which the window shows
// again when the switch is undone.
class StrutAsSill {
public:
    explicit StrutAsSill(NELU52_DATA& d)
        : d_(d), on_(d.st_wie_sw != 0), kind_(d.holzart_st), grade_(d.holzguete_st), kh_(d.mit_kh_st)
    {
        if (!on_) return;
        d.holzart_st = d.holzart_sw;
        d.holzguete_st = d.holzguete_sw;
        d.mit_kh_st = d.mit_kh_sw;
    }
    ~StrutAsSill()
    {
        if (!on_) return;
        d_.holzart_st = kind_;
        d_.holzguete_st = grade_;
        d_.mit_kh_st = kh_;
    }
    StrutAsSill(const StrutAsSill&) = delete;
    StrutAsSill& operator=(const StrutAsSill&) = delete;

private:
    NELU52_DATA& d_;
    const bool on_;
    const int kind_, grade_, kh_;
};

} // namespace

int NELU52_DATA::cal_nachweise()
{
    const StrutAsSill strut(*this);
    nachweise.clear();
    anzahl_nachweise = 0;
    eta_gesamt = 0.0;

    // The names are made once: a calculation then shares them instead of
    // decoding and allocating four strings each time (most of the cost of a
    // calculation with one load combination).
    static const std::array<QString, NELU52_CHECK_COUNT> names = [] {
        std::array<QString, NELU52_CHECK_COUNT> n;
        for (int c = 0; c < NELU52_CHECK_COUNT; ++c) n[c] = QString::fromUtf8(NELU52_CHECKS[c].name);
        return n;
    }();
    // The total is judged as each check's largest utilisation is: by the
    // checks that have one.
    Largest total;
    for (int c = 0; c < NELU52_CHECK_COUNT; ++c) {
        const Nelu52CheckInfo& check = NELU52_CHECKS[c];
        (this->*check.run)();
        const double eta = this->*check.eta;
        nachweise.append(NachweisEintrag{names[c], eta, 0, Nelu52_Check_Wanted(*this, check)});
        total.take(eta, !Nelu52_Largest_Open(*this, c));
    }
    eta_gesamt = total.value();
    gesamt_offen = total.open();
    return 0;
}

double max_step_depth(double hG, double hD, double gammaDeg, bool* by_strut)
{
    const double b = hD * std::cos(gammaDeg * KOV_DEG_TO_RAD);
    double a;
    if (gammaDeg >= 60.0)
        a = hG / 6.0;
    else if (gammaDeg <= 50.0)
        a = hG / 4.0;
    else
        a = hG / 4.0 + (hG / 6.0 - hG / 4.0) * ((gammaDeg - 50.0) / 10.0);
    // A limit that is a whole millimetre must not fall to the one below it
    // through rounding (h_G 100 at 51.2° comes out as 23.999999999999996).
    const double m = std::min(a, b) + 1e-6;
    if (by_strut) *by_strut = b < a;
    // In the dimensions' own type: a stored beam far beyond its range (kept
    // and computed as stored) has the limit its size gives, h_G 1e10 mm at
    // 45 degrees 2.5e9 mm, never one that an int could hold. A beam that
    // gives no positive bound never turns it negative.
    if (!(m > 0.0)) return 0.0;
    return std::trunc(m);
}
