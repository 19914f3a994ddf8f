// Metal plates, dowels, bolts and connectors.
#include "connections/plates.h"

#include <cmath>

#include "connections/connmsg.h"
#include "connections/embedment.h"
#include "connections/simplified.h"
#include "connections/thickness.h"
#include "connections/yieldmoment.h"
#include "materials/matkind.h"
#include "nad/nadec5.h"

namespace {

// Scales the diameter for aluminium plates in Plate_Class, so an aluminium plate reaches the thick
// or thin class only at a larger thickness than a steel plate with the same d.
const double kAluScale = 1.4422495703074083;

// Returns d to the power 2.6, the shape the yield moments below are built from; zero or negative d
// gives 0 rather than the NaN std::pow returns for a negative base.
double Pow26(double d) { return d > 0.0 ? std::pow(d, 2.6) : 0.0; }

// Non-positive input gives 0, so the capacities built from this square root stay finite when a
// factor is zero or negative.
double Sqrt0(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }

// Relies on the wood-screw types lying in one contiguous range of the type enumeration.
bool Wood_Screw(int type) { return type >= FT_SCREW_1A && type <= FT_SCREW_3C; }

void Raise(double* field, double value)
{
    // Keeps the larger value, so several checks writing to the same result field leave the
    // greatest required thickness there.
    if (*field < value) *field = value;
}

// Plate class by the diameter d' (scaled for aluminium): 2 thick, 0 thin,
// 1 between with the weight x of the thick value.
int Plate_Class(int type, int kind1, double t1, double d, double* x)
{
    const bool alu = kind1 == MK_ALUMINIUM_PLATE;
    const double dp = alu ? kAluScale * d : d;
    // Special nails 3A to 3C count as thick on any plate at least 2.0 thick (the larger limit for
    // aluminium), whatever their diameter.
    if (type >= FT_SPECIAL_NAIL_3A && type <= FT_SPECIAL_NAIL_3C && t1 >= (alu ? 2.8844991406148166 : 2.0)) {
        *x = 1.0;
        return 2;
    }
    // Simpson CNA and CSA are always class 2 with x = -1; Lateral_Nail_Plate_First tests these
    // types itself, and Lateral_Bolt_Plate uses x only for class 1.
    if (type == FT_SIMPSON_CNA || type == FT_SIMPSON_CSA) {
        *x = -1.0;
        return 2;
    }
    // The 0.0005 tolerance puts a plate that equals d' up to rounding into the thick class.
    if (t1 + 0.0005 >= dp) {
        *x = 1.0;
        return 2;
    }
    // At most half of d' is thin; the same tolerance applies at this lower border.
    if (t1 - 0.0005 <= dp / 2.0) {
        *x = 0.0;
        return 0;
    }
    *x = 2.0 * t1 / dp - 1.0;
    // Between the borders x rises linearly from 0 at d'/2 to 1 at d'; a steel plate with t1 3 and
    // d 4 gives x = 6/4 - 1 = 0.5.
    return 1;
}

// The capacity moment of the plate checks: the fastener rule with the
// threaded part of wood screws.
double Capacity_Moment(int type, double d, double f_u, int variant, int thread)
{
    // Wood screws use 0.15 f_u d^2.6 and ignore variant and thread; the required-thickness
    // formulas below use 0.3 f_u d^2.6, twice this moment.
    return Wood_Screw(type) ? 0.15 * f_u * Pow26(d) : Fastener_Yield_Moment(type, d, f_u, variant, thread);
}

// Embedment at the angle of the timber next to a plate.
struct Angled {
    // k90 from Plate_K90, the embedment strength along the grain, and the value at the angle
    // alpha.
    double k90, fh0, fh_alpha;
};

// alpha is in radians (std::sin). With d 12 and rho 350, fh0 = 0.082 * 0.88 * 350 = 25.256; for
// softwood at 90 degrees this is divided by k90 = 1.53, giving 16.507.
Angled Angled_Embedment(int type, double d, int kind, double rho, double alpha)
{
    Angled a;
    a.k90 = Plate_K90(type, d, kind);
    a.fh0 = 0.082 * (1.0 - 0.01 * d) * rho;
    const double s = std::sin(alpha), c = std::cos(alpha);
    const double div = a.k90 * s * s + c * c;
    // Plate_K90 returns 0 for kinds it does not list, so at 90 degrees div is 0 and fh_alpha
    // becomes 0 instead of infinite.
    a.fh_alpha = div > 1e-12 ? a.fh0 / div : 0.0;
    return a;
}

// Member 2's embedment strength with both members of the timber's kind.
double Timber_Pair_Value(int type, double d, int predrilled, int no_clearance, double alpha, double t, double rho,
                         int kind, int grade1, int grade2, const UserEmbedmentLaw* law1, const UserEmbedmentLaw* law2)
{
    const double d_h = Conn_Embedment_Diameter(type, d, no_clearance);
    double f = 0.0;
    // Both members get the same kind, angle, thickness and density; only member 2's value is
    // requested, and the return code is not checked.
    Embedment_Pair(nullptr, &f, type, d_h, predrilled, alpha, alpha, t, t, rho, rho, kind, kind, grade1, grade2, law1,
                   law2);
    return f;
}

double Special_K3(double rho_k)
{
    // k3 grows linearly with rho_k; the cap of 1.5 applies only while the national annex is
    // active.
    const double k3 = 0.002857142857142857 * rho_k;
    return ActiveNadEc5 ? std::fmin(k3, 1.5) : k3;
}

// Required end distance of a toothed plate (reported, not applied).
void Special_End_Distance(int type, double d_c, double d_b, double* a3, double* k_a3)
{
    // Without the annex, or without a connector diameter, no end distance is required and the
    // factor stays 1.
    if (!ActiveNadEc5 || d_c <= 0.0) {
        *a3 = 0.0;
        *k_a3 = 1.0;
        return;
    }
    // Example C10 with d_b 12 and d_c 65: a3t = max(84, 80) = 84, a3 = max(84, 97.5) = 97.5, k_a3
    // = min(1, 0.5 * 97.5 / 65) = 0.75; other types get a3 84 and k_a3 0.8615.
    const double a3t = std::fmax(7.0 * d_b, 80.0);
    if (type == FT_PLATE_C10 || type == FT_PLATE_C11) {
        *a3 = std::fmax(a3t, 1.5 * d_c);
        *k_a3 = std::fmin(1.0, 0.5 * *a3 / d_c);
    } else {
        *a3 = std::fmax(a3t, 1.1 * d_c);
        *k_a3 = std::fmin(1.0, 2.0 / 3.0 * *a3 / d_c);
    }
}

double Special_Base(int type, double d_c)
{
    // d_c to the power 1.5; for d_c 65 this is 524.05, so a C10 gets 25 * 524.05 = 13101.
    const double root = d_c > 0.0 ? d_c * std::sqrt(d_c) : 0.0;
    if (type == FT_PLATE_C10 || type == FT_PLATE_C11) return 25.0 * root;
    if (type == FT_PLATE_C1 || type == FT_PLATE_C5 || type == FT_PLATE_C2) return 18.0 * root;
    // Types outside both lists have no base value, so their capacity is 0.
    return 0.0;
}

} // namespace

double Plate_K90(int type, double d, int kind)
{
    // Without the annex, and for dowels under it, diameters up to 8 take k90 = 1; otherwise the
    // value depends on the timber kind.
    if ((!ActiveNadEc5 || type == FT_DOWEL) && d <= 8.0) return 1.0;
    if (kind == MK_SOFTWOOD || kind == MK_GLULAM_EC || kind == MK_GLULAM_DIN || kind == MK_UNLISTED_SOFTWOOD)
        return 1.35 + 0.015 * d;
    if (kind == MK_HARDWOOD || kind == MK_BEECH_GL75) return 0.90 + 0.015 * d;
    if (kind == MK_KERTO_S || kind == MK_KERTO_Q || kind == MK_LVL || kind == MK_BEECH_PANEL || kind == MK_STEICO_LVL ||
        (kind >= MK_STEICO_JOIST && kind <= MK_STEICO_GLVL))
        return 1.30 + 0.015 * d;
    // Kinds not listed get 0, which leaves Angled_Embedment with no embedment at 90 degrees.
    return 0.0;
}

double Lateral_Nail_Plate_First(int type, int configuration, double d, double L, double angle, double t2,
                                int predrilled, int variant, double t1, double alpha2, double f_u, int kind1, int kind2,
                                int grade1, int grade2, double rho2, ConnectionResult* result)
{
    // Default n and c are those of a thick plate (class 2).
    double x = 0.0, n = 10.0, c = 1.4;
    const int state = Plate_Class(type, kind1, t1, d, &x);
    if (type == FT_SIMPSON_CNA || type == FT_SIMPSON_CSA) {
        n = 8.0;
        c = 0.6;
    } else if (state == 0) {
        n = 9.0;
        c = 1.0;
    } else if (state == 1) {
        // Class 1 interpolates both values; x 0.5 gives n = 9.5 and c = 1.2.
        n = 9.0 * (1.0 - x) + 10.0 * x;
        c = (1.0 - x) + 1.4 * x;
    }
    const double my = Capacity_Moment(type, d, f_u, variant, 0);
    double k = 1.0;
    // Only the reduction factor k is read back; member 1 is treated as a steel plate here.
    Nail_Penetration_Reduction(type, 600.0, configuration, d, L, angle, predrilled, variant, 0, 0, t1, t2, 0.0, rho2,
                               MK_STEEL_PLATE, kind2, grade1, grade2, nullptr, nullptr, nullptr, nullptr, &k, nullptr,
                               nullptr);
    double f = 0.0;
    // Member 1 gets kind and grade -1 and zero thickness and density, because only the timber's
    // embedment strength f is needed.
    const int code = Embedment_Pair(nullptr, &f, type, d, predrilled, 0.0, alpha2, 0.0, t2, 0.0, rho2, -1, kind2, -1,
                                    grade2, nullptr, nullptr);
    const double R = code == CONN_MSG_NO_EMBEDMENT_MEMBER_2 ? 0.0 : k * c * Sqrt0(2.0 * f * my * d);
    // message_code and fvd are overwritten only when member 2 has no embedment strength; otherwise
    // earlier messages stay.
    if (result) {
        if (code == CONN_MSG_NO_EMBEDMENT_MEMBER_2) {
            result->message_code = code;
            result->fvd = 0.0;
        }
        result->plate_state = state;
        result->fu_used = f_u;
        result->my_rk = my;
        result->check_factor = k;
        result->plate_factor = c;
        result->fh2 = f;
        result->fvk = R;
        result->plate_interpolation = x;
        // The required timber thickness is n * d, for example 9 * 4 = 36 for a thin plate with d
        // 4.
        result->t_req_2 = n * d;
    }
    return R;
}

double Lateral_Dowel_Plate_Second(int type, double d, double t, int predrilled, int variant, int no_clearance,
                                  int thread, double alpha, double f_u, int kind, int grade, double rho,
                                  const UserEmbedmentLaw* law1, const UserEmbedmentLaw* law2, ConnectionResult* result)
{
    const double my = Capacity_Moment(type, d, f_u, variant, thread);
    double t_req = 24.0;
    // Ring and plate connectors take a fixed required thickness of 24.
    if (!(type >= FT_RING_A1 && type <= FT_PLATE_C10)) {
        const double m = Wood_Screw(type) ? 0.3 * f_u * Pow26(d) : my;
        const double f =
            Timber_Pair_Value(type, d, predrilled, no_clearance, alpha, t, rho, kind, -1, grade, law1, law2);
        // A missing embedment strength or diameter gives t_req 0, so k stays 1.
        t_req = (f > 0.001 && d > 0.0) ? 4.6 * Sqrt0(m / (d * f)) : 0.0;
    }
    const Angled a = Angled_Embedment(type, d, kind, rho, alpha);
    const double k = t_req > t ? t / t_req : 1.0;
    // sqrt(2) * sqrt(2 my fh d) equals 2 k sqrt(my fh d), a factor sqrt(2) above the thin-plate
    // value in Lateral_Bolt_Plate.
    const double R = k * std::sqrt(2.0) * Sqrt0(2.0 * my * a.fh_alpha * d);
    if (result) {
        result->fu_used = f_u;
        result->my_rk = my;
        result->check_factor = k;
        result->k90 = a.k90;
        result->fh0 = a.fh0;
        // Both members get the angled timber value.
        result->fh1 = result->fh2 = a.fh_alpha;
        Raise(&result->t_req, t_req);
        Raise(&result->t_req_2, t_req);
    }
    return R;
}

double Lateral_Bolt_Plate(int type, int configuration, double d, double d_work, double t2, int predrilled, int variant,
                          int no_clearance, int thread, double t1, double alpha2, double f_u, int kind1, int kind2, int,
                          int grade2, double rho2, ConnectionResult* result)
{
    double x = 0.0;
    // The plate class comes from d_work, while the capacities use d.
    const int state = Plate_Class(type, kind1, t1, d_work, &x);
    double R = 0.0;
    // The thin-plate value is needed for class 0 and, for blending, for class 1.
    if (state != 2) {
        double t_req;
        const double my = Capacity_Moment(type, d, f_u, variant, thread);
        if (configuration == 2) {
            t_req = Required_Thickness_Plate_A(d, type, predrilled, variant, no_clearance, thread, alpha2, 0.0, f_u, t2,
                                               rho2, kind2, grade2, nullptr, nullptr);
        } else if (type >= FT_RING_A1 && type <= FT_PLATE_C10) {
            t_req = 24.0;
        } else {
            const double m = Wood_Screw(type) ? 0.3 * f_u * Pow26(d) : my;
            const double f = Timber_Pair_Value(type, d, predrilled, no_clearance, alpha2, t2, rho2, kind2, grade2,
                                               grade2, nullptr, nullptr);
            t_req = (f > 0.001 && d > 0.0) ? 3.926345596729059 * Sqrt0(m / (d * f)) : 0.0;
        }
        const Angled a = Angled_Embedment(type, d, kind2, rho2, alpha2);
        const double k = t_req > t2 ? t2 / t_req : 1.0;
        R = k * Sqrt0(2.0 * my * d * a.fh_alpha);
        if (result) {
            result->fu_used = f_u;
            result->my_rk = my;
            result->check_factor = k;
            result->k90 = a.k90;
            result->fh0 = a.fh0;
            result->fh2 = a.fh_alpha;
            Raise(&result->t_req, t_req);
            Raise(&result->t_req_2, t_req);
        }
    }
    if (state != 0) {
        // The thick-plate call writes into the same result, overwriting fu_used, my_rk,
        // check_factor, k90, fh0 and the embedment fields; Raise keeps the larger t_req of both
        // parts.
        const double thick = Lateral_Dowel_Plate_Second(type, d, t2, predrilled, variant, no_clearance, thread, alpha2,
                                                        f_u, kind2, grade2, rho2, nullptr, nullptr, result);
        // Class 1 blends linearly; with x 0.5, a thin value of 2000 and a thick value of 3000 give
        // 2500.
        R = state == 2 ? thick : (1.0 - x) * R + x * thick;
    }
    // fvk and the class are written last, so they describe the final value rather than either
    // partial call.
    if (result) {
        result->fvk = R;
        result->plate_state = state;
        result->plate_interpolation = x;
    }
    return R;
}

double Connector_Bolt_Part(int configuration, double d, int variant, int fitted, int thread, double t1, double t2,
                           double rho2, double rho1, int kind1, int kind2, int grade1, int grade2, double f_u,
                           double alpha1, double alpha2, const UserEmbedmentLaw* law1, const UserEmbedmentLaw* law2,
                           ConnectionResult* result)
{
    // A metal member 1 needs only a nominal thickness of 0.1.
    const double t1_req = Conn_Is_Metal(kind1) ? 0.1
                                               : Required_Thickness_Side(FT_DOWEL, 0, variant, d, fitted, thread,
                                                                         alpha1, alpha2, 0.0, f_u, t1, t2, rho1, rho2,
                                                                         kind1, kind2, grade1, grade2, law1, law2);
    double t2_req;
    if (configuration == 1) {
        t2_req = Required_Thickness_Second(d, FT_DOWEL, 0, variant, fitted, thread, alpha1, alpha2, 0.0, f_u, t1, t2,
                                           rho1, rho2, kind1, kind2, grade1, grade2, law1, law2);
    } else {
        double f1 = 0.0, f2 = 0.0;
        Embedment_Pair(&f1, &f2, FT_DOWEL, d, 0, alpha1, alpha2, t1, t2, rho1, rho2, kind1, kind2, grade1, grade2, law1,
                       law2);
        // b0 is the ratio of the members' embedment strengths; it is 0 if member 1 has none.
        const double b0 = f1 > 0.001 ? f2 / f1 : 0.0;
        t2_req =
            (f2 > 0.001 && d > 0.0) ? 1.15 * 4.0 / std::sqrt(1.0 + b0) * Sqrt0(0.3 * f_u * Pow26(d) / (f2 * d)) : 0.0;
    }
    // A threaded bolt uses the moment at Bolt_Effective_Diameter(d).
    const double my = thread ? 0.3 * f_u * Pow26(Bolt_Effective_Diameter(d)) : 0.3 * f_u * Pow26(d);
    double fh1 = 0.0, fh2 = 0.0;
    // The embedment uses d for fitted bolts and d + 1 otherwise, always as predrilled.
    const int code = Embedment_Pair(&fh1, &fh2, FT_DOWEL, fitted ? d : d + 1.0, 1, alpha1, alpha2, t1, t2, rho1, rho2,
                                    kind1, kind2, grade1, grade2, law1, law2);
    double R = 0.0, k = 1.0, beta = 0.0;
    if (code != CONN_MSG_NO_EMBEDMENT_MEMBER_1 && code != CONN_MSG_NO_EMBEDMENT_MEMBER_2) {
        beta = fh2 / fh1;
        // When either member is too thin, k is the smaller ratio; t1 40 with t1_req 50 and t2 100
        // with t2_req 80 give min(0.8, 1.25) = 0.8.
        if ((t1_req > 0.0 && t1 < t1_req) || (t2_req > 0.0 && t2 < t2_req)) {
            const double k1 = t1_req > 0.0 ? t1 / t1_req : 1.0;
            const double k2 = t2_req > 0.0 ? t2 / t2_req : 1.0;
            k = std::fmin(k1, k2);
        }
        // Equal embedment strengths (beta 1) make the last factor 1.
        R = k * Sqrt0(2.0 * fh1 * my * d) * std::sqrt(2.0 * beta / (1.0 + beta));
    }
    if (result) {
        // message_code is always written, even when embedment succeeds.
        result->message_code = code;
        if (code == CONN_MSG_NO_EMBEDMENT_MEMBER_1 || code == CONN_MSG_NO_EMBEDMENT_MEMBER_2) result->fvd = 0.0;
        Raise(&result->t_req, t1_req);
        Raise(&result->t_req_2, t2_req);
        result->fu_used = f_u;
        result->my_rk = my;
        result->fh1 = fh1;
        result->fh2 = fh2;
        result->check_factor_2 = beta;
        result->fvk = R;
        result->check_factor = k;
    }
    return R;
}

double Connector_Special_Capacity(int type, double d_c, double d_b, double h_e, double t1, double t2, double rho_k,
                                  ConnectionResult* result)
{
    // Types outside C1 to C11 return 0 before result is touched.
    if (type < FT_PLATE_C1 || type > FT_PLATE_C11) return 0.0;
    const double k3 = Special_K3(rho_k);
    double a3 = 0.0, k_a3 = 1.0;
    Special_End_Distance(type, d_c, d_b, &a3, &k_a3);
    const double t_a = Connector_Min_Side_Thickness(h_e), t_b = Connector_Min_Middle_Thickness(h_e);
    // The factor applies only when a member is short; t1 30 against t_a 40, with member 2 long
    // enough, gives 0.75.
    const double k1 = (t1 < t_a || t2 < t_b) ? std::fmin(1.0, std::fmin(t1 / t_a, t2 / t_b)) : 1.0;
    // The end distance and k_a3 are stored in result but do not reduce R.
    const double R = Special_Base(type, d_c) * k3 * k1;
    if (result) {
        result->k_density = k3;
        result->k_thickness = k1;
        result->end_distance_connector = a3;
        result->k_4 = k_a3;
        Raise(&result->t_req, t_a);
        Raise(&result->t_req_2, t_b);
    }
    return R;
}

double Connector_Special_Capacity_Min(int type, double d_c, double d_b, double h_e, double t, double rho_k,
                                      ConnectionResult* result)
{
    const double k3 = Special_K3(rho_k);
    double a3 = 0.0, k_a3 = 1.0;
    Special_End_Distance(type, d_c, d_b, &a3, &k_a3);
    const double t_b = Connector_Min_Middle_Thickness(h_e);
    // This variant checks only the middle thickness; k1 is always capped at 1, and types without a
    // base value return 0.
    const double k1 = std::fmin(1.0, t / t_b);
    const double R = Special_Base(type, d_c) * k3 * k1;
    if (result) {
        result->k_density = k3;
        result->k_thickness = k1;
        result->end_distance_connector = a3;
        result->k_4 = k_a3;
        Raise(&result->t_req_2, t_b);
    }
    return R;
}
