// The verifications of the step joint after DIN EN 1995-1-1 with the German
// national annex, NCI NA.12.1: contact pressure and fore-wood shear in the
// notch, bending with axial force and shear of the sill, stability of the strut.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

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

// A section value of a check and the formula it comes from, as the reason
// names it.
struct SectionValue {
    const char* formula; // UTF-8
    double value;
};

// Why a check cannot be worked out: its section values that exceed the range
// of numbers (stored sizes far beyond their fields' ranges, kept and computed
// as stored), named with their formulas and the sizes they come from; empty
// when every one is a number.
QString Beyond_Numbers(std::initializer_list<SectionValue> values,
                       std::initializer_list<std::pair<const char*, double>> sizes)
{
    QStringList over, of;
    for (const SectionValue& v : values)
        if (!std::isfinite(v.value)) over << QString::fromUtf8(v.formula);
    if (over.isEmpty()) return QString();
    for (const auto& size : sizes)
        of << QString::fromUtf8(size.first) + QStringLiteral(" = ") + Nelu52_Number_Text(size.second) +
                  QStringLiteral(" mm");
    return QString::fromUtf8("nicht berechenbar: %1 mit %2 größer als der Zahlenbereich der Rechnung")
        .arg(over.join(QStringLiteral(", ")), of.join(QStringLiteral(", ")));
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
    versatz_nicht_berechenbar.clear();
    // The largest resistance of each step over the combinations.
    double widest_s1 = 0.0, widest_s2 = 0.0;
    // A step deeper than the joint allows is a rule of the verification
    // itself: no utilisation of such a joint is a pass.
    tv_zu_tief = Nelu52_Step_Depth_Excess(*this);
    if (lasten.isEmpty()) return 0;

    const double b = balken_b;
    const double cos_a = std::cos(alpha);
    const double cos_g = std::cos(gamma * KOV_DEG_TO_RAD);

    for (const LoadCase& lc : lasten) {
        ErgVersatz e{};
        const double gm = Mat_Gamma_M(holzart_sw, holzguete_sw, nelu52_accidental(lc.kled));
        e.gamma_m = gm;
        const double f = lc.kmod / gm;
        e.fv_d = f * sw.f_v;
        e.fc0_d = f * sw.f_c;
        e.fc90_d = f * sw.f_c90;
        e.fv_d_st = f * st.f_v;
        e.fc0_d_st = f * st.f_c;
        e.fc90_d_st = f * st.f_c90;
        const double N = lc.nd_strebe;
        e.nd = N;

        if (N > 0.0 && nelu52_joint_known(typ)) {
            // Fore-wood shear: the force component along the sill over the
            // effective shear area b * k_cr * l_v. The width divides last and
            // multiplies last below, so that a notch as wide as the largest
            // number still has its length and its resistance.
            const double shear_strength = kcr_sw * e.fv_d; // [N/mm2]
            auto front = [&]() {
                const double f_sw = Ec5_Fc_Alpha(alpha, e.fc0_d, e.fc90_d, e.fv_d);
                const double f_st = Ec5_Fc_Alpha(alpha, e.fc0_d_st, e.fc90_d_st, e.fv_d_st);
                e.fc_alpha1_d = f_st < f_sw ? f_st : f_sw;
                e.s1r_d = e.fc_alpha1_d * balken_tv1 / (1000.0 * cos_a * cos_a) * b;
            };
            auto heel = [&]() {
                const double f_sw = Ec5_Fc_Alpha(2.0 * alpha, e.fc0_d, e.fc90_d, e.fv_d);
                e.fc_alpha2_d = e.fc0_d_st < f_sw ? e.fc0_d_st : f_sw;
                e.s2r_d = e.fc_alpha2_d * balken_tv2 / (1000.0 * std::cos(2.0 * alpha)) * b;
            };
            // Without a usable shear strength no fore-wood length suffices.
            auto fore_wood = [&](double force) {
                return Usable(shear_strength) && Usable(b) ? 1000.0 * force * cos_g / shear_strength / b : kNotVerified;
            };
            bool resists = true;
            switch (typ) {
                case JOINT_STIRNVERSATZ:
                case JOINT_BRUSTVERSATZ:
                    front();
                    resists = Usable(e.s1r_d);
                    e.lv1 = fore_wood(N);
                    e.u_lv1 = e.lv1 / (8.0 * balken_tv1);
                    break;
                case JOINT_FERSENVERSATZ:
                    heel();
                    resists = Usable(e.s2r_d);
                    e.lv2 = fore_wood(N);
                    e.u_lv2 = e.lv2 / (8.0 * balken_tv2);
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
                    e.u_lv1 = e.lv1 / (8.0 * balken_tv1);
                    e.u_lv2 = e.lv2 / (8.0 * balken_tv2);
                    break;
                }
            }
            widest_s1 = std::max(widest_s1, e.s1r_d);
            widest_s2 = std::max(widest_s2, e.s2r_d);
            // A step without contact resistance (no strength values, no depth)
            // cannot carry the compressed strut.
            e.u_se = resists ? 0.5 * N / (0.5 * e.s1r_d + 0.5 * e.s2r_d) : kNotVerified;
            e.u = Checked(std::max({e.u_se, e.u_lv1, e.u_lv2}));
            lv_min = std::max({lv_min, e.lv1, e.lv2});
        } else if (N < 0.0) {
            // A step joint carries compression only: a strut in tension is
            // not held by it, so the combination is not verified.
            e.u = kNotVerified;
        }
        if (!Nelu52_Kmod_Allowed(lc.kmod) || !tv_zu_tief.isEmpty()) e.u = kNotVerified;
        erg_versatz.append(e);
    }
    // A resistance beyond the range of numbers (a step of stored sizes far
    // beyond their ranges) leaves the check not worked out: the infinite
    // resistance is no capacity that a utilisation could be judged by.
    if (typ == JOINT_DOPPELTER_VERSATZ)
        versatz_nicht_berechenbar = Beyond_Numbers({{"S_1R,d", widest_s1}, {"S_2R,d", widest_s2}},
                                                   {{"b", b}, {"t_v1", balken_tv1}, {"t_v2", balken_tv2}});
    else if (typ == JOINT_FERSENVERSATZ)
        versatz_nicht_berechenbar = Beyond_Numbers({{"S_2R,d", widest_s2}}, {{"b", b}, {"t_v", balken_tv2}});
    else
        versatz_nicht_berechenbar = Beyond_Numbers({{"S_1R,d", widest_s1}}, {{"b", b}, {"t_v", balken_tv1}});
    for (ErgVersatz& e : erg_versatz) {
        if (!versatz_nicht_berechenbar.isEmpty()) e.u = kNotVerified;
        if (e.u > eta_versatz) eta_versatz = e.u;
    }
    return 0;
}

// ---- sill: bending with axial force ------------------------------------------------

int NELU52_DATA::cal_Biegung_schwelle()
{
    eta_biegung = 0.0;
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
    for (const LoadCase& lc : lasten) {
        ErgBiegung e{};
        e.gamma_m = Mat_Gamma_M(holzart_sw, holzguete_sw, nelu52_accidental(lc.kled));
        const double f = lc.kmod / e.gamma_m;
        e.fm_d = f * sw.f_m;
        e.ft_d = f * sw.f_t;
        e.fc_d = f * sw.f_c;
        const double H = cos_g * lc.nd_strebe;
        const double dM = H * ez_schwelle * 0.001;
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
        // never the 0 of a force over infinity.
        auto side = [&](double N, double M, double* sn, double* sm) {
            *sn = std::isfinite(an_biegung) ? 1000.0 * N / an_biegung : kNoNumber;
            *sm = std::isfinite(wn_biegung) ? 1000000.0 * M / wn_biegung : kNoNumber;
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
        }
        e.u_links = Checked(e.u_links);
        e.u_rechts = Checked(e.u_rechts);
        e.u = std::max(e.u_links, e.u_rechts);
        erg_biegung.append(e);
        if (e.u > eta_biegung) eta_biegung = e.u;
    }
}

// ---- sill: shear ------------------------------------------------------------------

int NELU52_DATA::cal_Querkraft_schwelle()
{
    eta_schub = 0.0;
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
    for (const LoadCase& lc : lasten) {
        ErgSchub e{};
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
        e.tau_links = std::isfinite(an_schub) ? 1500.0 * std::fabs(e.vd_links) / an_schub : kNoNumber;
        e.tau_rechts = std::isfinite(an_schub) ? 1500.0 * std::fabs(e.vd_rechts) / an_schub : kNoNumber;
        const double r = k_cr * e.fv_d;
        if (Usable(an_schub) && Usable(r) && Nelu52_Kmod_Allowed(lc.kmod)) {
            e.u_links = Checked(e.tau_links / r);
            e.u_rechts = Checked(e.tau_rechts / r);
        } else {
            e.u_links = kNotVerified;
            e.u_rechts = kNotVerified;
        }
        e.u = std::max(e.u_links, e.u_rechts);
        erg_schub.append(e);
        if (e.u > eta_schub) eta_schub = e.u;
    }
}

// ---- strut: buckling and lateral torsional buckling ----------------------------------------------

int NELU52_DATA::cal_Strebe()
{
    eta_strebe = 0.0;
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

    const double b = balken_b;
    const double hD = balken_hD;
    const double cos_g = std::cos(gamma * KOV_DEG_TO_RAD);
    switch (typ) {
        case JOINT_STIRNVERSATZ: ez_strebe = (hD - balken_tv1) / 2.0; break;
        case JOINT_BRUSTVERSATZ: ez_strebe = 0.0; break;
        case JOINT_FERSENVERSATZ: ez_strebe = (hD - balken_tv2 / cos_g) / 2.0; break;
        case JOINT_DOPPELTER_VERSATZ: ez_strebe = std::fabs((hD - balken_tv2 / cos_g) - (hD - balken_tv1)) / 2.0; break;
        default: ez_strebe = 0.0; break;
    }

    a_st = b * hD;
    wy_st = b * hD * (hD * 0.16666666666666666);
    beta_c = Ec5_Beta_c(holzart_st);
    // b³ first and h_D / 12 last: a product of b² and b h_D could exceed the
    // range of numbers where I_z itself does not.
    iz_st = b * b * b * (hD * 0.08333333333333333);

    if (b <= 0.0 || hD < 0.0) {
        it_st = 0.0;
    } else {
        const double l = std::max(b, hD);
        const double s = std::min(b, hD);
        const double r = l / s;
        const double k = r <= 4.0 ? (1.0 - 0.63 / r + 0.052 / std::pow(r, 5.0)) / 3.0 : (1.0 - 0.63 / r) / 3.0;
        it_st = k * l * s * s * s;
    }

    strebe_nicht_berechenbar = Beyond_Numbers(
        {{"A = b × h_D", a_st}, {"W_y = b × h_D² / 6", wy_st}, {"I_z = b³ × h_D / 12", iz_st}, {"I_t", it_st}},
        {{"b", b}, {"h_D", hD}});

    sigma_m_crit = KOV_PI * std::sqrt(e05_st * iz_st * g05_st * it_st) / (strebe_leff * wy_st);
    lambda_rel_m = std::sqrt(fmk_st / sigma_m_crit);
    const double lm2 = lambda_rel_m * lambda_rel_m;
    if (lm2 <= 0.5625)
        k_crit = 1.0;
    else if (lm2 <= 1.4 * 1.4)
        k_crit = 1.56 - 0.75 * lambda_rel_m;
    else
        k_crit = 1.0 / lm2;

    i_y = hD * 0.28867513;
    lambda_y = strebe_leff / i_y;
    lambda_rel_y = Ec5_Lambda_Rel(lambda_y, fck_st, e05_st);
    k_y = Ec5_Buckling_k(beta_c, lambda_rel_y);
    kc_y = Ec5_Buckling_kc(k_y, lambda_rel_y);
    i_z = b * 0.28867513;
    lambda_z = strebe_leff / i_z;
    lambda_rel_z = Ec5_Lambda_Rel(lambda_z, fck_st, e05_st);
    k_z = Ec5_Buckling_k(beta_c, lambda_rel_z);
    kc_z = Ec5_Buckling_kc(k_z, lambda_rel_z);
    strut_beyond_numbers(lm2);

    for (const LoadCase& lc : lasten) {
        ErgStrebe e{};
        // gamma_M of the sill's material also for the strut.
        e.gamma_m = Mat_Gamma_M(holzart_sw, holzguete_sw, nelu52_accidental(lc.kled));
        const double f = lc.kmod / e.gamma_m;
        const double F = 1000.0 * lc.nd_strebe;
        e.kraft_fc_d = F;
        e.fm_d = f * st.f_m;
        e.fc_d = f * st.f_c;
        e.ft_d = f * st.f_t;
        e.sigma_c_d = std::isfinite(a_st) ? F / a_st : kNoNumber;
        e.my_d = F * ez_strebe;
        e.sigma_m_d = std::isfinite(wy_st) ? e.my_d / wy_st : kNoNumber;
        // The step may put the force on either side of the strut's axis (a heel
        // step deeper than h_D / cos(gamma) gives e < 0): M_y and sigma_m keep
        // their sign for the list, but the bending stress adds to the
        // compression by its magnitude (EN 1995-1-1 (6.19), (6.23), (6.24));
        // a negative one must not lower the utilisation.
        const double s_m = std::fabs(e.sigma_m_d);
        e.zug = F < 0.0;
        if (e.zug) {
            // A strut in tension does not buckle: the eccentric tension is
            // checked with EN 1995-1-1 (6.17), f_t,0,d raised by k_h like f_m,d
            // (3.2 (3), 3.3 (3)). The moment of the step's eccentricity acts at
            // the ends or over the length; either way its largest stress counts.
            e.u_y = 0.0;
            e.u_z = 0.0;
            e.u_enden = -e.sigma_c_d / e.ft_d + s_m / e.fm_d;
        } else if (stirn_gleich) {
            // Steps on the same side at both ends: the eccentricity acts over the
            // whole length.
            const double m = s_m / (k_crit * e.fm_d);
            e.u_y = e.sigma_c_d / (kc_y * e.fc_d) + m;
            // About z both the lateral buckling check and buckling with the
            // moment (k_m = 0.7 for a rectangular section, EN 1995-1-1 (6.24))
            // must hold; the squared term alone understates a small moment.
            const double c_z = e.sigma_c_d / (kc_z * e.fc_d);
            e.u_z = std::max(c_z + m * m, c_z + 0.7 * s_m / e.fm_d);
            e.u_enden = 0.0;
        } else {
            const double c = e.sigma_c_d / e.fc_d;
            e.u_y = e.sigma_c_d / (kc_y * e.fc_d);
            e.u_z = e.sigma_c_d / (kc_z * e.fc_d);
            e.u_enden = s_m / e.fm_d + c * c;
        }
        // A strut without strength values or buckling factors is not verified.
        const bool usable =
            strebe_nicht_berechenbar.isEmpty() && Usable(a_st) && Usable(wy_st) && Usable(e.fm_d) &&
            Nelu52_Kmod_Allowed(lc.kmod) &&
            (e.zug ? Usable(e.ft_d)
                   : Usable(e.fc_d) && Usable(kc_y) && Usable(kc_z) && (!stirn_gleich || Usable(k_crit)));
        if (!usable) {
            e.u_y = kNotVerified;
            e.u_z = kNotVerified;
            if (!stirn_gleich || e.zug) e.u_enden = kNotVerified;
        }
        e.u_y = Checked(e.u_y);
        e.u_z = Checked(e.u_z);
        e.u_enden = Checked(e.u_enden);
        e.u = std::max({e.u_y, e.u_z, e.u_enden});
        erg_strebe.append(e);
        if (e.u > eta_strebe) eta_strebe = e.u;
    }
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
    for (int c = 0; c < NELU52_CHECK_COUNT; ++c) {
        const Nelu52CheckInfo& check = NELU52_CHECKS[c];
        (this->*check.run)();
        const double eta = this->*check.eta;
        nachweise.append(NachweisEintrag{names[c], eta, 0, Nelu52_Check_Wanted(*this, check)});
        if (eta > eta_gesamt) eta_gesamt = eta;
    }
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
