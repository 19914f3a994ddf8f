// Lateral capacity by the Johansen failure modes.
#include "connections/johansen.h"

#include <cmath>

#include "connections/connmsg.h"
#include "connections/embedment.h"
#include "connections/thickness.h"
#include "connections/yieldmoment.h"
#include "materials/matkind.h"
#include "materials/stguete.h"
#include "nad/nadec5.h"

namespace {

// Factor by which an aluminium plate's reference diameter d_work is enlarged in the plate
// classification of Plate_First_Setup.
const double kAluScale = 1.4422495703074083;

// d^2.6 of the yield moments, 0 for non-positive d. Wood screw d = 6, f_u = 400: 6^2.6 = 105.5, so
// 0.15 * 400 * 105.5 = 6330 Nmm.
double Pow26(double d) { return d > 0.0 ? std::pow(d, 2.6) : 0.0; }

double Sqrt0(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }

bool Wood_Screw(int type) { return type >= FT_SCREW_1A && type <= FT_SCREW_3C; }

// Only these types get member 2's thickness from Nail_Penetration_Case; bolts, dowels and the rest
// keep t2 as given.
bool Runs_Penetration(int type) { return Fastener_Is_Nail(type) || type == FT_STAPLE || Wood_Screw(type); }

// The yield moment of the plate checks: the fastener rule, with the threaded
// part (0.15 f_u d^2.6) of wood screws and 0.3 f_u d^2.6 for every type
// outside the rule's own groups.
double Plate_Moment(int type, double d, double f_u, int variant, int thread)
{
    // Checked before the ring-to-C10 range and the general rule, so wood screws never reach
    // Fastener_Yield_Moment here.
    if (Wood_Screw(type)) return 0.15 * f_u * Pow26(d);
    if (type >= FT_RING_A1 && type <= FT_PLATE_C10) return 0.3 * f_u * Pow26(d);
    return Fastener_Yield_Moment(type, d, f_u, variant, thread);
}

// Picks the smallest quotient; on a tie the lower mode number.
struct Pick {
    int mode = 0;
    double value = 0.0, quotient = 0.0, gamma = 1.0;
    bool set = false;
    // Keeps value and gamma next to the quotient so the caller can restore the characteristic
    // value as quotient * gamma.
    void Offer(int m, double v, double g)
    {
        const double q = v / g;
        // Strict less-than: with modes offered in ascending order a tie keeps the earlier. Mode 1
        // with 1000 / 1.3 = 769 loses to mode 4 with 900 / 1.2 = 750.
        if (!set || q < quotient) {
            mode = m;
            value = v;
            quotient = q;
            gamma = g;
            set = true;
        }
    }
};

// The timber modes 1 to 10 with the given embedment strengths and moment.
// factors: the 1.05 and 1.15 of EC5; rope: the share that the driver adds.
void Timber_Modes(bool single, double fh1, double fh2, double t1, double t2p, double d, double my, double f105,
                  double f115, double rope, double v[11])
{
    // b = 0 when fh1 is not positive, which also makes modes 6 and 10 zero.
    const double b = fh1 > 0.0 ? fh2 / fh1 : 0.0;
    // Unused slots, index 0 and the modes of the other shear type, stay 0.
    for (int i = 0; i < 11; ++i) v[i] = 0.0;
    // Computed once: single-shear modes 4 and 6 are reused as double-shear modes 9 and 10.
    const double m6 = f115 * std::sqrt(2.0 * b / (1.0 + b)) * Sqrt0(2.0 * my * fh1 * d);
    const double m4 = t1 > 0.0
                          ? f105 * fh1 * t1 * d / (2.0 + b) *
                                (std::sqrt(2.0 * b * (1.0 + b) + 4.0 * b * (2.0 + b) * my / (fh1 * d * t1 * t1)) - b)
                          : 0.0;
    if (single) {
        // The rope share is subtracted from the pure embedment modes 1, 2, 7 and 8 only.
        v[1] = fh1 * t1 * d - rope;
        v[2] = fh2 * t2p * d - rope;
        // Mode 3 needs both thicknesses positive and otherwise stays 0.
        if (t1 > 0.0 && t2p > 0.0) {
            // With b = 1 and r = 1 the root term is sqrt(8) - 2 = 0.828, so mode 3 is 0.414 fh1 t1
            // d.
            const double r = t2p / t1;
            v[3] = fh1 * t1 * d / (1.0 + b) *
                   (std::sqrt(b + 2.0 * b * b * (1.0 + r + r * r) + b * b * b * r * r) - b * (1.0 + r));
        }
        v[4] = m4;
        if (t2p > 0.0)
            v[5] = f105 * fh1 * t2p * d / (1.0 + 2.0 * b) *
                   (std::sqrt(2.0 * b * b * (1.0 + b) + 4.0 * b * (1.0 + 2.0 * b) * my / (fh1 * d * t2p * t2p)) - b);
        v[6] = m6;
    } else {
        v[7] = fh1 * t1 * d - rope;
        // Mode 8 takes half of member 2's bearing.
        v[8] = 0.5 * fh2 * t2p * d - rope;
        v[9] = m4;
        v[10] = m6;
    }
}

// Only the two no-embedment codes stop a check: they zero fvk and fvd and store the code; the k90
// note passes through.
bool Embedment_Failed(int code, ConnectionResult* result)
{
    if (code != CONN_MSG_NO_EMBEDMENT_MEMBER_1 && code != CONN_MSG_NO_EMBEDMENT_MEMBER_2) return false;
    result->fvk = 0.0;
    result->fvd = 0.0;
    result->message_code = code;
    return true;
}

// Penetration of nails and screws: single shear, or double shear with the
// thickness of member 2 that the fastener really reaches.
void Shear_Geometry(int configuration, double d, double L, double angle, double t1, double t2, int type, bool* single,
                    double* t2p)
{
    *single = configuration != 2;
    *t2p = t2;
    if (!Runs_Penetration(type)) return;
    double p = 0.0;
    int planes = 0;
    Nail_Penetration_Case(configuration, d, L, angle, t1, t2, &p, &planes);
    // Single shear always takes the reached penetration p. Double shear reaching only one plane
    // turns into single shear with p; reaching none keeps double shear with t2p = p; reaching both
    // keeps t2.
    if (*single) {
        *t2p = p;
    } else if (planes == 1) {
        *single = true;
        *t2p = p;
    } else if (planes == 0) {
        *t2p = p;
    }
}

} // namespace

double Connection_Gamma_M(int mode, int sw)
{
    static const double kDin[30] = {0,   1.3, 1.3, 1.3, 1.2, 1.2, 1.1, 1.3, 1.3, 1.2, 1.1, 1.3, 1.1, 1.3, 1.2,
                                    1.1, 1.3, 1.2, 1.1, 1.3, 1.1, 1.3, 1.1, 1.3, 1.1, 1.3, 1.1, 1.3, 1.2, 1.1};
    // Order: method 2 means no partial factors; otherwise an annex gives its one factor for every
    // mode, even an out-of-range one.
    if (sw == 2) return 1.0;
    if (ActiveNadEc5) return ActiveNadEc5->gamma_m_connections;
    // DIN 1052 table by mode, e.g. 1.2 for mode 4 and 1.3 for mode 16; -1 outside 1 to 29.
    if (mode < 1 || mode > 29) return -1.0;
    return kDin[mode];
}

int Johansen_Timber(int sw, int configuration, double d, double L, double angle, int predrilled, int variant,
                    int no_clearance, int thread, int type, double alpha1, double alpha2, double t1, double t2,
                    double rho1, double rho2, int kind1, int kind2, int grade1, int grade2, double f_u,
                    const UserEmbedmentLaw* law1, const UserEmbedmentLaw* law2, ConnectionResult* result)
{
    if (!result) return 0;
    // A bolt with clearance bears on d + 1, but the moment and the penetration below keep d.
    const double d_h = Conn_Embedment_Diameter(type, d, no_clearance);
    double fh1 = 0.0, fh2 = 0.0;
    const int code = Embedment_Pair(&fh1, &fh2, type, d_h, predrilled, alpha1, alpha2, t1, t2, rho1, rho2, kind1, kind2,
                                    grade1, grade2, law1, law2);
    // Stored even when 0, so a message from an earlier check is overwritten.
    result->message_code = code;
    if (Embedment_Failed(code, result)) return 0;
    const double beta = fh2 / fh1;
    const double my = Wood_Screw(type) ? 0.15 * f_u * Pow26(d) : Fastener_Yield_Moment(type, d, f_u, variant, thread);
    bool single = true;
    double t2p = t2;
    Shear_Geometry(configuration, d, L, angle, t1, t2, type, &single, &t2p);
    // The 1.05 and 1.15 factors apply only under an annex and not for method 2.
    const bool factors = ActiveNadEc5 && sw != 2;
    double v[11];
    Timber_Modes(single, fh1, fh2, t1, t2p, d, my, factors ? 1.05 : 1.0, factors ? 1.15 : 1.0, result->rope_share, v);
    Pick pick;
    // Modes 1 to 6 for single shear, 7 to 10 for double shear, in ascending order.
    for (int m = single ? 1 : 7; m <= (single ? 6 : 10); ++m) pick.Offer(m, v[m], Connection_Gamma_M(m, sw));
    // quotient * gamma is the picked mode's own value.
    double R = pick.quotient * pick.gamma;
    // Staples in Fermacell above 1.5 mm are scaled by 1.5 / d: d = 1.8 gives 0.833.
    if (type == FT_STAPLE && kind1 == MK_FERMACELL && d > 1.5) R *= 1.5 / d;
    result->gamma_m = pick.gamma;
    result->governing_mode = pick.mode;
    result->check_factor = 1.0;
    result->my_rk = my;
    result->fu_used = f_u;
    result->fh1 = fh1;
    result->fh2 = fh2;
    result->check_factor_2 = beta;
    result->fvk = R;
    return 0;
}

int Johansen_Timber_Design(double gamma_m1, double gamma_m2, double gamma_m_fastener, double kmod1, double kmod2,
                           int configuration, double d, double L, double angle, int predrilled, int variant,
                           int no_clearance, int thread, int type, double alpha1, double alpha2, double t1, double t2,
                           double rho1, double rho2, int kind1, int kind2, int grade1, int grade2, double f_u,
                           const UserEmbedmentLaw* law1, const UserEmbedmentLaw* law2, ConnectionResult* result)
{
    if (!result) return 0;
    const double d_h = Conn_Embedment_Diameter(type, d, no_clearance);
    double fh1 = 0.0, fh2 = 0.0;
    const int code = Embedment_Pair(&fh1, &fh2, type, d_h, predrilled, alpha1, alpha2, t1, t2, rho1, rho2, kind1, kind2,
                                    grade1, grade2, law1, law2);
    if (Embedment_Failed(code, result)) return 0;
    // Wood screws take 60 d^2.6, the moment at f_u = 400, whatever f_u is passed; f_u is still
    // recorded.
    const double my = Wood_Screw(type) ? 60.0 * Pow26(d) : Fastener_Yield_Moment(type, d, f_u, variant, thread);
    // Design strengths k_mod / gamma_M * f_h, 0 when the factor is not positive.
    const double fh1_d = gamma_m1 > 0.0 ? kmod1 / gamma_m1 * fh1 : 0.0;
    const double fh2_d = gamma_m2 > 0.0 ? kmod2 / gamma_m2 * fh2 : 0.0;
    const double my_d = gamma_m_fastener > 0.0 ? my / gamma_m_fastener : 0.0;
    result->my_d = my_d;
    result->fu_used = f_u;
    result->fh1_d = fh1_d;
    result->fh2_d = fh2_d;
    // Below 0.00001 the design value is 0 and the record's design mode and check factors stay as
    // they were.
    if (fh1_d < 0.00001) {
        result->fvd = 0.0;
        return 0;
    }
    bool single = true;
    double t2p = t2;
    Shear_Geometry(configuration, d, L, angle, t1, t2, type, &single, &t2p);
    double v[11];
    // Design values: no 1.05 or 1.15 and no rope share.
    Timber_Modes(single, fh1_d, fh2_d, t1, t2p, d, my_d, 1.0, 1.0, 0.0, v);
    Pick pick;
    // With every gamma 1 the smallest value wins, and R is that value.
    for (int m = single ? 1 : 7; m <= (single ? 6 : 10); ++m) pick.Offer(m, v[m], 1.0);
    double R = pick.value;
    if (type == FT_STAPLE && kind1 == MK_FERMACELL && d > 1.5) R *= 1.5 / d;
    result->governing_design_mode = pick.mode;
    result->check_factor = 1.0;
    result->check_factor_2 = fh2_d / fh1_d;
    result->fvd = R;
    return 0;
}

namespace {

// Modes 16 to 18 of a timber member 1 on a metal plate.
void Plate_Second_Modes(double f, double t, double d, double my, double f115, double rope, double m[3])
{
    // A is the pure bearing of the timber member. Mode 16 subtracts the rope share, mode 18
    // carries the 1.15 factor, mode 17 neither.
    const double A = f * t * d;
    m[0] = A - rope;
    m[1] = t > 0.0 && f > 0.0 && d > 0.0 ? A * (std::sqrt(2.0 + 4.0 * my / (f * d * t * t)) - 1.0) : 0.0;
    m[2] = f115 * 2.0 * Sqrt0(my * f * d);
}

double Plate_Second_Embedment(int type, double d, int predrilled, int no_clearance, double alpha, double t, double rho,
                              int kind, int grade, int* code)
{
    const double d_h = Conn_Embedment_Diameter(type, d, no_clearance);
    // The partner is declared a steel plate, so only member 1's value is computed and no member-2
    // message comes back.
    double f = 0.0;
    *code = Embedment_Pair(&f, nullptr, type, d_h, predrilled, alpha, 0.0, t, 0.0, rho, 0.0, kind, MK_STEEL_PLATE,
                           grade, -1, nullptr, nullptr);
    return f;
}

} // namespace

int Johansen_Plate_Second(int sw, double d, int type, int predrilled, int variant, int thread, int no_clearance,
                          double alpha, double t, double rho, int kind, int grade, double f_u, ConnectionResult* result)
{
    if (!result) return 0;
    int code = 0;
    const double f = Plate_Second_Embedment(type, d, predrilled, no_clearance, alpha, t, rho, kind, grade, &code);
    result->message_code = code;
    if (Embedment_Failed(code, result)) return 0;
    // Plate_Moment gives wood screws and ring-to-C10 connectors their own moments.
    const double my = Plate_Moment(type, d, f_u, variant, thread);
    double m[3];
    Plate_Second_Modes(f, t, d, my, (ActiveNadEc5 && sw != 2) ? 1.15 : 1.0, result->rope_share, m);
    double q[3], g[3];
    for (int i = 0; i < 3; ++i) {
        g[i] = Connection_Gamma_M(16 + i, sw);
        q[i] = m[i] / g[i];
    }
    int i;
    // Smallest quotient, ties to the lower mode: q = {800, 750, 750} picks mode 17.
    if (q[0] > q[1])
        i = q[1] > q[2] ? 2 : 1;
    else
        i = q[0] > q[2] ? 2 : 0;
    result->gamma_m = g[i];
    result->governing_mode = 16 + i;
    // fvk is the chosen mode's characteristic value, fvd that value divided by its gamma.
    result->fvk = q[i] * g[i];
    result->fvd = q[i];
    result->my_rk = my;
    result->fu_used = f_u;
    result->fh1 = f;
    return 0;
}

// The two unnamed int parameters are not used.
int Johansen_Plate_Second_Design(double gamma_m, int, int, double gamma_m_fastener, double kmod, double d, int type,
                                 int predrilled, int variant, int thread, int no_clearance, double alpha, double t,
                                 double rho, int kind, int grade, double f_u, ConnectionResult* result)
{
    if (!result) return 0;
    int code = 0;
    const double f = Plate_Second_Embedment(type, d, predrilled, no_clearance, alpha, t, rho, kind, grade, &code);
    if (Embedment_Failed(code, result)) return 0;
    // Wood screws take the moment of f_u = 400 here, as in the other design-value checks.
    const double my = Wood_Screw(type) ? 60.0 * Pow26(d) : Plate_Moment(type, d, f_u, variant, thread);
    const double f_d = gamma_m > 0.0 ? kmod / gamma_m * f : 0.0;
    const double my_d = gamma_m_fastener > 0.0 ? my / gamma_m_fastener : 0.0;
    double m[3];
    Plate_Second_Modes(f_d, t, d, my_d, 1.0, 0.0, m);
    int mode;
    // Mode 18 only when strictly below both others; between 16 and 17 a tie goes to 16, so {900,
    // 900, 950} gives 16.
    if (m[2] < m[0] && m[2] < m[1])
        mode = 18;
    else if (m[0] > m[1])
        mode = 17;
    else
        mode = 16;
    // fvd is the minimum itself, apart from the tie rules of the mode.
    result->fvd = std::fmin(m[0], std::fmin(m[1], m[2]));
    result->governing_design_mode = mode;
    result->my_d = my_d;
    result->fu_used = f_u;
    result->fh1_d = f_d;
    return 0;
}

namespace {

// state 0 takes the thin-plate choice, 2 the thick one, 1 a mix; x is the thick choice's weight,
// from 0 to 1.
struct PlateFirst {
    int type;
    double d, x, f_u, my, my_s, fh2;
    int state, code;
};

// Steps shared by both methods: the fastener, the plate class, f_u, the
// moments and member 2's embedment strength.
PlateFirst Plate_First_Setup(const ConnectionInput& in, const ConnectionResult* result, bool design)
{
    PlateFirst s = {};
    s.type = in.type;
    s.d = in.d;
    const int t = in.type;
    // A connector held by a bolt is computed as a bolt of d_bolt; t keeps the original type for
    // the connector test of f_u below.
    if (Conn_Is_Bolted_Connector(t)) {
        s.type = FT_BOLT;
        s.d = in.d_bolt;
    }
    const bool alu = in.kind1 == MK_ALUMINIUM_PLATE;
    const double dp = alu ? kAluScale * in.d_work : in.d_work;
    const double thick_nail = alu ? 2.8844991406148166 : 2.0;
    // State 2 (x = 1): the listed special nails on a plate at least thick_nail thick, the two
    // Simpson types always, or t1 at least the reference diameter within 0.0005.
    if ((s.type >= FT_SPECIAL_NAIL_3A && s.type <= FT_SPECIAL_NAIL_3C && in.t1 >= thick_nail) ||
        s.type == FT_SIMPSON_CNA || s.type == FT_SIMPSON_CSA || in.t1 + 0.0005 >= dp) {
        s.state = 2;
        s.x = 1.0;
    } else if (in.t1 - 0.0005 <= dp / 2.0) {
        s.state = 0;
        s.x = 0.0;
    } else {
        s.state = 1;
        s.x = 2.0 * in.t1 / dp - 1.0;
    }
    const bool connector = Fastener_Is_Connector(t) != 0;
    // Dowels, and bolts or connectors with a steel grade code of 0 or more, take f_u from the
    // steel grade record; the rest take in.fu.
    if (s.type == FT_DOWEL || ((s.type == FT_BOLT || connector) && in.steel_grade >= 0))
        s.f_u = Steel_Guete_Record(in.steel_grade)->f_u;
    else
        s.f_u = in.fu;
    // For wood screws my_s is twice my; design values use f_u = 400, that is 60 and 120 times
    // d^2.6.
    if (Wood_Screw(s.type)) {
        s.my = design ? 60.0 * Pow26(s.d) : 0.15 * s.f_u * Pow26(s.d);
        s.my_s = design ? 120.0 * Pow26(s.d) : 0.3 * s.f_u * Pow26(s.d);
    } else {
        s.my = s.my_s = Plate_Moment(s.type, s.d, s.f_u, in.variant, in.thread_in_shear_plane);
    }
    const double d_h = Conn_Embedment_Diameter(s.type, s.d, in.no_clearance);
    // Member 1 is a steel plate with a null output, so only member 2's strength comes back. alpha2
    // is turned from degrees into radians, and rho2 comes from the result record, which the caller
    // must fill first.
    s.code = Embedment_Pair(nullptr, &s.fh2, s.type, d_h, in.predrilled, 0.0, in.alpha2 * 0.017453292519944444, 0.0,
                            in.t2, 0.0, result->rho2, MK_STEEL_PLATE, in.kind2, -1, in.grade2, nullptr, nullptr);
    return s;
}

struct PlateChoice {
    int mode;
    double value, quotient;
};

// Modes 11 to 15, 19 to 24 and 27 to 29 and the choice among them.
// method_factor: the 1.15 of EC5; sw: 2 without partial factors.
PlateChoice Plate_First_Modes(const ConnectionInput& in, const ConnectionResult* result, const PlateFirst& s, double f,
                              double my, double my_s, double rope, double f115, int sw)
{
    const double d = s.d;
    // Each mode's quotient uses its own factor.
    auto gamma = [&](int mode) { return Connection_Gamma_M(mode, sw); };
    auto choose = [&](int a, double va, int b, double vb) {
        // b when its quotient is not above a's
        const double qa = va / gamma(a), qb = vb / gamma(b);
        // On equal quotients b wins.
        return qb <= qa ? PlateChoice{b, vb, qb} : PlateChoice{a, va, qa};
    };
    PlateChoice thin = {19, 0.0, 0.0}, thick = {19, 0.0, 0.0};
    // Double shear: the thin choice from modes 19 and 20, the thick one from 21 and 22, or 23 and
    // 24 in state 1.
    if (in.shear_planes == 2) {
        const double half = 0.5 * f * in.t2 * d - rope;
        const double m20 = f115 * Sqrt0(2.0 * my * f * d);
        // Mode 22 is sqrt(2) times mode 20.
        const double m22 = std::sqrt(2.0) * m20;
        thin = choose(19, half, 20, m20);
        thick = choose(s.state == 1 ? 23 : 21, half, s.state == 1 ? 24 : 22, m22);
    } else if (in.shear_planes == 1) {
        double tp = in.t2;
        const bool pin = (s.type >= FT_NAIL && s.type <= FT_SPECIAL_NAIL_3C) ||
                         (s.type >= FT_SPECIAL_NAIL_1D && s.type <= FT_SIMPSON_CSA);
        // For nail types member 2's thickness is capped at the record's penetration, which must be
        // set before.
        if (pin && in.t2 > result->penetration) tp = result->penetration;
        const double A = f * tp * d;
        // Thin plate, single shear: 0.4 f_h t d after EN 1995-1-1 (8.9 a) under an annex.
        const double m11 = (ActiveNadEc5 ? 0.4 : std::sqrt(2.0) - 1.0) * A - rope;
        const double m12 = f115 * Sqrt0(2.0 * my * f * d);
        const double m13 = A - rope;
        const double m14 =
            (tp > 0.0 && f > 0.0 && d > 0.0) ? A * (std::sqrt(2.0 + 4.0 * my_s / (f * d * tp * tp)) - 1.0) : 0.0;
        double m15 = 2.0 * Sqrt0(my * f * d);
        if (Wood_Screw(s.type)) {
            // The smooth shank in the timber carries its own, larger moment.
            const double l_s = in.length - in.t1 - in.thread_length;
            const double fd = f * d;
            double c = 2.0 * Sqrt0(my_s * fd);
            const double c2 = Sqrt0(2.0 * (my_s + my) * fd);
            // c2 counts only while the smooth shank l_s is no longer than c2 / (f d); the next
            // bound adds the shank's own bearing f d l_s to the threaded-part term.
            if (fd > 0.0 && l_s <= c2 / fd) c = std::fmin(c, c2);
            c = std::fmin(c, 2.0 * Sqrt0(my * fd) + fd * l_s);
            m15 = c;
        }
        // Mode 15 gets the 1.15 here; modes 12 and 20 carry it in their formula, the embedment
        // modes never.
        m15 *= f115;
        thin = choose(11, m11, 12, m12);
        // In state 1 the thick modes are numbered 27 to 29 instead of 13 to 15.
        const int base = s.state == 1 ? 27 : 13;
        thick = choose(base, m13, base + 1, m14);
        const double q15 = m15 / gamma(base + 2);
        // Mode 15 replaces only when strictly lower.
        if (q15 < thick.quotient) thick = {base + 2, m15, q15};
    }
    // State 1 mixes value and quotient linearly by x and keeps the thick mode: x = 0.5, thin 1000,
    // thick 2000 gives 1500. With neither 1 nor 2 shear planes both choices are mode 19 with 0.
    if (s.state == 0) return thin;
    if (s.state == 2) return thick;
    return {thick.mode, (1.0 - s.x) * thin.value + s.x * thick.value,
            (1.0 - s.x) * thin.quotient + s.x * thick.quotient};
}

} // namespace

int Johansen_Plate_First(ConnectionInput input, ConnectionResult* result)
{
    if (!result) return 0;
    const PlateFirst s = Plate_First_Setup(input, result, false);
    // The embedment code, even 0, replaces any earlier message.
    result->message_code = s.code;
    if (Embedment_Failed(s.code, result)) return 0;
    const int sw = input.method;
    const double f115 = (ActiveNadEc5 && sw != 2) ? 1.15 : 1.0;
    const PlateChoice c = Plate_First_Modes(input, result, s, s.fh2, s.my, s.my_s, result->rope_share, f115, sw);
    result->fvk = c.value;
    // fvd takes the possibly mixed quotient directly, not fvk / gamma_m.
    result->fvd = c.quotient;
    result->gamma_m = Connection_Gamma_M(c.mode, sw);
    result->governing_mode = c.mode;
    result->plate_state = s.state;
    result->my_rk = s.my;
    result->fu_used = s.f_u;
    result->fh2 = s.fh2;
    return 0;
}

int Johansen_Plate_First_Design(ConnectionInput input, ConnectionResult* result)
{
    if (!result) return 0;
    const PlateFirst s = Plate_First_Setup(input, result, true);
    if (Embedment_Failed(s.code, result)) return 0;
    const double g = input.gamma_m_fastener;
    const double my_d = g > 0.0 ? s.my / g : 0.0;
    const double my_s_d = g > 0.0 ? s.my_s / g : 0.0;
    // k_mod2 is read from the result record.
    const double fh2_d = input.gamma_m2 > 0.0 ? result->kmod2 / input.gamma_m2 * s.fh2 : 0.0;
    // Method 2 makes every gamma 1, so the choice goes by value, without rope share or 1.15.
    const PlateChoice c = Plate_First_Modes(input, result, s, fh2_d, my_d, my_s_d, 0.0, 1.0, 2);
    result->fvd = c.value;
    result->governing_design_mode = c.mode;
    result->plate_state = s.state;
    result->my_d = my_d;
    result->fu_used = s.f_u;
    result->fh2_d = fh2_d;
    return 0;
}
