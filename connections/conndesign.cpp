// Entries of the connection design.
#include "connections/conndesign.h"

#include <cmath>

#include "connections/axial.h"
#include "connections/connfields.h"
#include "connections/connmsg.h"
#include "connections/embedment.h"
#include "connections/johansen.h"
#include "connections/plates.h"
#include "connections/simplified.h"
#include "connections/withdrawal.h"
#include "materials/alguete.h"
#include "materials/connformulas.h"
#include "materials/fastcap.h"
#include "materials/fastcat.h"
#include "materials/fastspace.h"
#include "materials/matfactors.h"
#include "materials/matkind.h"
#include "materials/matvalues.h"
#include "materials/stguete.h"
#include "nad/nadec5.h"
#include "nad/nadec69.h"

namespace {

// Multiplier that turns the input's degree angles (axis_angle, alpha1, alpha2, the crown angles)
// into radians for std::sin and the rule functions below.
const double kRad = 0.017453292519944444;

// Reads the characteristic density through Mat_Rho_k into a zeroed local, so 0 comes back when
// nothing is written; Member_Values refuses a timber member whose density is not positive.
double Density(int kind, int grade, double t, const UserMaterial* user)
{
    double rho = 0.0;
    Mat_Rho_k(kind, grade, t, &rho, user);
    return rho;
}

// For these grades the member's values come from in.user_material instead of the material tables
// (see Member_Fc90 and Design_Fc90).
bool User_Grade(int grade) { return grade == -999 || grade == 14; }

// Load direction of Mat_Strengths whose compression value is f_c,90,k.
int Fc90_Direction(int kind)
{
    // Timber kinds from MK_SOFTWOOD to MK_GLULAM_DIN, plus beech glulam, take the
    // perpendicular-to-grain direction.
    if ((kind >= MK_SOFTWOOD && kind <= MK_GLULAM_DIN) || kind == MK_BEECH_GL75) return SD_GRAIN_PERPENDICULAR;
    // Panel products listed here take the direction perpendicular to the plate.
    if (kind == MK_OSB || kind == MK_GYPSUM_BOARD || kind == MK_PLYWOOD || kind == MK_KERTO_S || kind == MK_KERTO_Q ||
        kind == MK_BEECH_PANEL || kind == MK_STEICO_LVL || kind == MK_STEICO_GLVL)
        return SD_PLATE_PERPENDICULAR;
    // Boards without a grain direction take the plain plate direction.
    if (kind == MK_PARTICLEBOARD || kind == MK_FIBREBOARD || kind == MK_FERMACELL) return SD_PLATE;
    // Any kind not listed above, metals included, falls back to the direction parallel to the
    // plate.
    return SD_PLATE_PARALLEL;
}

// f_c,90,k of one member [kN/m2].
double Member_Fc90(const ConnectionInput& in, int kind, int grade, int service_class, double t)
{
    // A user grade skips the tables; f_c_90_k is scaled by 1000 into the kN/m2 that the table path
    // returns.
    if (User_Grade(grade)) return 1000.0 * in.user_material.f_c_90_k;
    double f_c = 0.0;
    // Only the compression output is asked for, so the other strength pointers are null; t is
    // passed as both thickness arguments.
    Mat_Strengths(kind, grade, service_class, Fc90_Direction(kind), t, t, nullptr, nullptr, &f_c, nullptr, nullptr,
                  nullptr);
    return f_c;
}

// The fastener's length within the members it really reaches, and the
// thicknesses it works in.
void Effective_Length(ConnectionInput* in, double penetration, double* t1e_out, double* t2e_out)
{
    const int type = in->type;
    double L = in->length;
    double t1e = in->t1, t2e = in->t2;
    const double s = std::sin(in->axis_angle * kRad);
    const bool special = Fastener_Is_Special_Nail(type);
    // In single shear the second member only counts as deep as the fastener reaches: for example,
    // t2 = 60 with penetration 45 gives t2e = 45.
    if (in->shear_planes == 1) t2e = std::fmin(in->t2, penetration);
    // A special nail shorter than t2e works over its own length; the shear-plane trimming below is
    // then skipped.
    if (special && t2e > L) {
        t2e = L;
    } else if (in->shear_planes == 1) {
        // For an inclined fastener (s = sin of the axis angle), the part beyond both members is
        // dropped: L = 100, t1 = 40, t2e = 50, s = 1 gives L = 90. An axis angle of 0 gives s = 0,
        // so nothing is trimmed.
        if (s > 0.0 && L * s > in->t1 + t2e) L = (in->t1 + t2e) / s;
    } else if (in->shear_planes == 2) {
        // In double shear, when the path through the first member (t1/s) exceeds the penetration,
        // the length and t1e shrink: L = 120, t1 = 40, s = 1, penetration 30 gives L = 110 and t1e
        // = 30.
        if (s > 0.0 && in->t1 / s > penetration) {
            L = L + penetration - in->t1 / s;
            t1e = penetration;
        }
    }
    // The trimmed length is written back into *in, so the later calls see it; the thread can never
    // be longer than the fastener.
    in->length = L;
    in->thread_length = std::fmin(in->thread_length, L);
    if (t1e_out) *t1e_out = t1e;
    if (t2e_out) *t2e_out = t2e;
}

} // namespace

namespace {

// Stores the name of the offending field when the caller asked for it and returns the code, so
// each check fits in one return statement.
int Refuse_Input(int code, const char* name, const char** field)
{
    if (field) *field = name;
    return code;
}

// Every number of the input, the user material's k_mod table included.
int Check_Finite(const ConnectionInput& in, const char** field)
{
    int count = 0;
    const ConnField* fields = Conn_Fields(&count);
    for (int i = 0; i < count; ++i) {
        // Only double fields can be non-finite; int fields are skipped here and range-checked in
        // Check_Ranges.
        if (fields[i].kind != CONN_FIELD_DOUBLE) continue;
        const double v = *static_cast<const double*>(Conn_Field_Address(&in, fields[i]));
        // Conn_Field_Address points into the input by the field's description; the first NaN or
        // infinity stops the walk and names that field.
        if (!std::isfinite(v)) return Refuse_Input(CONN_INPUT_NOT_FINITE, fields[i].name, field);
    }
    // The user k_mod table is not in the field list, so it is walked separately and reported as
    // "user.k_mod".
    for (const auto& row : in.user_material.k_mod)
        for (double v : row)
            if (!std::isfinite(v)) return Refuse_Input(CONN_INPUT_NOT_FINITE, "user.k_mod", field);
    return 0;
}

// Every value within its field's physical range, as the description gave it.
int Check_Ranges(const ConnectionInput& in, const char** field)
{
    int count = 0;
    const ConnField* fields = Conn_Fields(&count);
    for (int i = 0; i < count; ++i) {
        const void* at = Conn_Field_Address(&in, fields[i]);
        // Int fields are widened to double, so one range test in Conn_Field_In_Range serves both
        // kinds of field.
        const double v = fields[i].kind == CONN_FIELD_DOUBLE ? *static_cast<const double*>(at)
                                                             : double(*static_cast<const int*>(at));
        if (!Conn_Field_In_Range(fields[i], v)) return Refuse_Input(CONN_INPUT_RANGE, fields[i].name, field);
    }
    return 0;
}

// A connector is designed with the data of its catalogue product.
int Check_Connector_Product(const ConnectionInput& in, const char** field)
{
    const ConnectorCatalogueTable* table = Connector_Catalogue_Table(in.type);
    // An unknown connector type (no table) or a product index outside [0, count) is refused before
    // the table is indexed.
    if (!table || in.product < 0 || in.product >= table->count)
        return Refuse_Input(CONN_INPUT_PRODUCT, "product", field);
    // The input diameter must match the catalogue dc within 0.01: dc = 65.0 accepts d = 65.005 but
    // refuses d = 65.02.
    if (std::fabs(table->products[in.product].dc - in.d) > 0.01)
        return Refuse_Input(CONN_INPUT_PRODUCT_DIAMETER, "d", field);
    return 0;
}

} // namespace

int Conn_Fastener_Range(int type, double* d_min, double* d_max, double* length_max)
{
    double lo = 0.0, hi = 0.0, l_max = 0.0;
    // Returns 0 for types outside FT_NAIL..FT_SIMPSON_CSA and leaves the outputs untouched;
    // Conn_Check_Input turns that into CONN_INPUT_TYPE.
    if (type < FT_NAIL || type > FT_SIMPSON_CSA) return 0;
    // Dowels and bolts are tested before the connector families, and they keep l_max = 0.
    if (type == FT_DOWEL || type == FT_BOLT) {
        // EN 1995-1-1, 10.4.3 and 10.4.4 / DIN 1052: dowels and bolts 6 to 30 mm
        lo = 6.0;
        hi = 30.0;
    } else if (Fastener_Is_Connector(type)) {
        // Every other family from 1 mm: below the 1.53 mm wire of the thinnest
        // staple of the supplied catalogues.
        lo = 1.0;
        // Connectors also keep l_max = 0, so Conn_Check_Input does not check their length.
        hi = 400.0;
    } else if (Fastener_Is_Wood_Screw(type) || Conn_Is_Screw_Product(type)) {
        // Wood screws and screw products share the 1 to 24 mm diameter limits and a 3000 length
        // cap.
        lo = 1.0;
        hi = 24.0;
        l_max = 3000.0;
    } else {
        // nails, staples, special nails
        lo = 1.0;
        // This branch catches every remaining type in range.
        hi = 12.0;
        l_max = 1000.0;
    }
    // Each output pointer is optional.
    if (d_min) *d_min = lo;
    if (d_max) *d_max = hi;
    if (length_max) *length_max = l_max;
    return 1;
}

int Conn_Check_Input(const ConnectionInput& input, const char** field)
{
    // The field name is reset first, so a caller reading it after a return of 0 finds null.
    if (field) *field = nullptr;
    // The user-screw data is applied to a copy, so the diameter and length checks see the values
    // the design will use; the caller's input stays unchanged.
    ConnectionInput in = input;
    User_Screw_Apply_Assy(&in);
    User_Screw_Apply_Spax(&in);
    const int type = in.type;
    // For user screws, failures of d and length are reported under the user-screw block names
    // instead of the plain field names.
    const bool user_screw = type == FT_ASSY_USER || type == FT_SPAX_USER;
    const char* d_name = type == FT_ASSY_USER ? "p43.d" : (type == FT_SPAX_USER ? "p44.d" : "d");
    const char* length_name = type == FT_ASSY_USER ? "p43.length" : (type == FT_SPAX_USER ? "p44.length" : "length");
    // The finiteness and range checks read the caller's untouched input, not the copy with
    // user-screw data applied.
    if (const int code = Check_Finite(input, field)) return code;
    double d_min = 0.0, d_max = 0.0, length_max = 0.0;
    // The type is checked before anything that relies on the family limits d_min, d_max and
    // length_max.
    if (!Conn_Fastener_Range(type, &d_min, &d_max, &length_max)) return Refuse_Input(CONN_INPUT_TYPE, "type", field);
    // Checks run in a fixed order, and the first failure returns its code with the field name.
    if (in.shear_planes != 1 && in.shear_planes != 2)
        return Refuse_Input(CONN_INPUT_SHEAR_PLANES, "shear_planes", field);
    if (in.method < 0 || in.method > 2) return Refuse_Input(CONN_INPUT_METHOD, "method", field);
    if (!(in.t1 > 0.0)) return Refuse_Input(CONN_INPUT_THICKNESS_1, "t1", field);
    if (!(in.t2 > 0.0)) return Refuse_Input(CONN_INPUT_THICKNESS_2, "t2", field);
    // A non-positive diameter has its own code, which comes before the range code: d = 0 reports
    // CONN_MSG_DIAMETER_NOT_POSITIVE, not CONN_INPUT_DIAMETER.
    if (!(in.d > 0.0)) return Refuse_Input(CONN_MSG_DIAMETER_NOT_POSITIVE, d_name, field);
    if (in.d < d_min || in.d > d_max) return Refuse_Input(CONN_INPUT_DIAMETER, d_name, field);
    // A length_max of 0 means the family has no length limit.
    if (length_max > 0.0) {
        if (!(in.length > 0.0)) return Refuse_Input(CONN_MSG_TOO_SHORT, length_name, field);
        if (in.length > length_max) return Refuse_Input(CONN_INPUT_LENGTH, length_name, field);
    }
    // The bolt of a bolted connector must lie in 6 to 30; a non-positive value gets the
    // diameter-not-positive code instead of the range code.
    if (Conn_Is_Bolted_Connector(type) && (in.d_bolt < 6.0 || in.d_bolt > 30.0))
        return Refuse_Input(in.d_bolt > 0.0 ? int(CONN_INPUT_BOLT_DIAMETER) : int(CONN_MSG_DIAMETER_NOT_POSITIVE),
                            "d_bolt", field);
    // A non-negative steel grade whose record equals the fallback for its upper bits (grade >> 16)
    // counts as unknown.
    if (in.steel_grade >= 0 && Steel_Guete_Record(in.steel_grade) == Steel_Guete_Fallback(in.steel_grade >> 16))
        return Refuse_Input(CONN_INPUT_STEEL_GRADE, "steel_grade", field);
    // The families for which the input fu is read; unless a steel grade supplies f_u, fu must then
    // be positive.
    const bool fu_read = !Conn_Is_Screw_Product(type) && type != FT_RING_A1 && type != FT_PLATE_B1 &&
                         type != FT_SIMPSON_CNA && type != FT_SIMPSON_CSA;
    if (fu_read && in.steel_grade < 0 && !(in.fu > 0.0)) return Refuse_Input(CONN_INPUT_FU, "fu", field);
    // The axial design value divides by the larger of the members' factors.
    const char* gammas[] = {"gamma_m1", "gamma_m2", "gamma_m_fastener"};
    const double values[] = {in.gamma_m1, in.gamma_m2, in.gamma_m_fastener};
    // A zero factor is accepted here as not given; any other value below 1 is refused.
    for (int i = 0; i < 3; ++i)
        if (values[i] != 0.0 && values[i] < 1.0) return Refuse_Input(CONN_INPUT_GAMMA_M, gammas[i], field);
    // Design values (method 2) for non-user screws need all three factors; gamma_m1 is also needed
    // when gamma_m2 is below 1 and for connectors, and gamma_m2 is also needed for bolted
    // connectors.
    const bool design_values = in.method == 2 && !user_screw;
    if (in.gamma_m1 < 1.0 && (in.gamma_m2 < 1.0 || design_values || Fastener_Is_Connector(type)))
        return Refuse_Input(CONN_INPUT_GAMMA_M, "gamma_m1", field);
    if (in.gamma_m2 < 1.0 && (design_values || Conn_Is_Bolted_Connector(type)))
        return Refuse_Input(CONN_INPUT_GAMMA_M, "gamma_m2", field);
    if (in.gamma_m_fastener < 1.0 && design_values) return Refuse_Input(CONN_INPUT_GAMMA_M, "gamma_m_fastener", field);
    // A k_mod given explicitly (1e-7 or more, not from materials) may not exceed 1.1.
    if (!in.kmod_from_materials && in.kmod_given >= 1e-7 && in.kmod_given > 1.1)
        return Refuse_Input(CONN_INPUT_KMOD, "kmod_given", field);
    // Same condition as in Conn_Kmod: a given k_mod below 1e-7 counts as absent, so the materials
    // must be able to supply one.
    if (in.kmod_from_materials || in.kmod_given < 1e-7) {
        // k_mod from the materials: a service class 1 to 3 of each timber
        // member and a load-duration class with a k_mod (not "frei").
        if (!Conn_Is_Metal(in.kind1) && (in.service_class1 < 1 || in.service_class1 > 3))
            return Refuse_Input(CONN_INPUT_KMOD, "service_class1", field);
        if (!Conn_Is_Metal(in.kind2) && (in.service_class2 < 1 || in.service_class2 > 3))
            return Refuse_Input(CONN_INPUT_KMOD, "service_class2", field);
        // The load-duration class must lie in 0 to 7.
        if (in.duration < 0 || in.duration > 7) return Refuse_Input(CONN_INPUT_KMOD, "duration", field);
    }
    // Ranges are checked after the specific tests, so a more precise code wins when both apply.
    if (const int code = Check_Ranges(input, field)) return code;
    // The catalogue check comes last and only for connectors; its result is the final verdict.
    if (Fastener_Is_Connector(type)) return Check_Connector_Product(in, field);
    return 0;
}

void Conn_Kmod(const ConnectionInput& in, ConnectionResult* r)
{
    // The materials path: member 2 is computed first and then member 1.
    if (in.kmod_from_materials || in.kmod_given < 1e-7) {
        const bool metal1 = Conn_Is_Metal(in.kind1), metal2 = Conn_Is_Metal(in.kind2);
        // Metal members are skipped because Mat_Kmod is not asked for them.
        if (!metal2) Mat_Kmod(in.kind2, in.grade2, in.service_class2, in.duration, &r->kmod2, &in.user_material);
        if (!metal1) Mat_Kmod(in.kind1, in.grade1, in.service_class1, in.duration, &r->kmod1, &in.user_material);
        // A metal member takes the other member's k_mod; when both are metal neither is computed,
        // and the values already in r are left for Member_Values to test.
        if (metal1) r->kmod1 = r->kmod2;
        if (metal2) r->kmod2 = r->kmod1;
    } else {
        // A given k_mod applies to both members alike.
        r->kmod1 = r->kmod2 = in.kmod_given;
    }
}

namespace {

// Densities and k_mod of both members; 0 or the code of the first value the
// materials cannot give.
int Member_Values(const ConnectionInput& in, ConnectionResult* r)
{
    // Densities are read for every member, but only timber members must have a positive density.
    r->rho1 = Density(in.kind1, in.grade1, in.t1, &in.user_material);
    r->rho2 = Density(in.kind2, in.grade2, in.t2, &in.user_material);
    if (!Conn_Is_Metal(in.kind1) && !(r->rho1 > 0.0)) return CONN_INPUT_DENSITY_1;
    if (!Conn_Is_Metal(in.kind2) && !(r->rho2 > 0.0)) return CONN_INPUT_DENSITY_2;
    Conn_Kmod(in, r);
    // Both k_mod values must lie in (0, 1.1]; a zero left by the materials path is refused here.
    if (!(r->kmod1 > 0.0 && r->kmod1 <= 1.1 && r->kmod2 > 0.0 && r->kmod2 <= 1.1)) return CONN_INPUT_KMOD;
    return 0;
}

// A refusal leaves nothing of the run behind.
int Refused(int code, ConnectionResult* r)
{
    Conn_Clear(r);
    return code;
}

} // namespace

int Conn_Axial_Design(ConnectionInput in, ConnectionResult* r)
{
    // With no result object there is nothing to fill, and 0 is returned.
    if (!r) return 0;
    Conn_Clear(r);
    // Validation uses the caller's values; the user-screw data is applied only afterwards, to this
    // by-value copy.
    if (const int code = Conn_Check_Input(in, nullptr)) return code;
    User_Screw_Apply_Assy(&in);
    User_Screw_Apply_Spax(&in);
    const int type = in.type;
    // A refusal clears r again, so no density or k_mod from this run is left in it.
    if (const int code = Member_Values(in, r)) return Refused(code, r);
    r->gamma_m = r->gamma_m_connector = 1.0;
    // Only screws in FT_SCREW_1A..FT_ASSY_VG_COUNTERSUNK and the two user screws keep their axis
    // angle; every other fastener is treated as set at 90 degrees.
    if (!((type >= FT_SCREW_1A && type <= FT_ASSY_VG_COUNTERSUNK) || type == FT_ASSY_USER || type == FT_SPAX_USER))
        in.axis_angle = 90.0;
    const UserEmbedmentLaw* law = &in.embedment_law;

    // For pins, the first penetration call fills the penetration, the effective planes and the
    // required thicknesses in r.
    if (Fastener_Is_Pin(type)) {
        Nail_Penetration_Reduction(type, in.fu, in.shear_planes, in.d, in.length, in.axis_angle, in.predrilled,
                                   in.variant, 0, 0, in.t1, in.t2, r->rho1, r->rho2, in.kind1, in.kind2, in.grade1,
                                   in.grade2, law, nullptr, &r->penetration, &r->effective_planes, nullptr, &r->t_req,
                                   &r->t_req_2);
        // d_work and a head at least as wide as the shank are set before Effective_Length trims
        // the length and thread.
        in.d_work = in.d;
        in.d_head = std::fmax(in.d_head, in.d);
        Effective_Length(&in, r->penetration, nullptr, nullptr);
        // No lateral check runs in this path, so the total just takes whatever fvk already holds.
        r->fvk_total = r->fvk;
    }

    // Compression perpendicular to the grain under the head or washer.
    const bool metal1 = Conn_Is_Metal(in.kind1);
    double f;
    if (metal1) {
        // With a metal first member, the compression under the head is taken in the timber second
        // member.
        f = Member_Fc90(in, in.kind2, in.grade2, in.service_class2, in.t2);
    } else {
        f = Member_Fc90(in, in.kind1, in.grade1, in.service_class1, in.t1);
        // In single shear the weaker of the two timber members governs.
        if (in.shear_planes == 1) f = std::fmin(f, Member_Fc90(in, in.kind2, in.grade2, in.service_class2, in.t2));
    }
    // Converts kN/m2 to N/mm2: 2500 kN/m2 becomes 2.5.
    const double fc = 0.001 * f;

    // Non-pin fasteners use the full second-member thickness as the anchoring depth.
    double p = in.t2;
    if (Fastener_Is_Pin(type)) {
        p = 0.0;
        // This second call, unlike the first, passes predrilled as 0 and thread_in_shear_plane,
        // and returns only the axial anchoring depth p.
        Nail_Penetration_Reduction(type, in.fu, in.shear_planes, in.d, in.length, in.axis_angle, 0, in.variant,
                                   in.thread_in_shear_plane, 0, in.t1, in.t2, r->rho1, r->rho2, in.kind1, in.kind2,
                                   in.grade1, in.grade2, law, nullptr, &p, nullptr, nullptr, nullptr, nullptr);
    }
    // With an EC5 national annex active, the eta-based screw rule is used; otherwise the nail and
    // screw rule is.
    r->faxk = ActiveNadEc5 ? Axial_Capacity_Screw_Eta(in, p, fc, r) : Axial_Capacity_Nail_Screw(in, p, fc, r);
    // Forces are in N; only faxk and faxd are scaled, the other fields keep their units.
    if (in.result_in_kN) {
        r->faxk *= 0.001;
        r->faxd *= 0.001;
    }
    return 0;
}

namespace {

bool Is_Staple(int type) { return type == FT_STAPLE; }
bool Is_Wood_Screw(int type) { return type >= FT_SCREW_1A && type <= FT_SCREW_3C; }

// gamma_M2 of aluminium joints; the recommended 1.25 when no EC9 block is published.
double Alu_Gamma_M2() { return ActiveNadEc9 ? ActiveNadEc9->gamma_m2 : 1.25; }

// Minimum spacings in a metal plate from the hole diameter d0.
void Plate_Spacings(double d0, double* a)
{
    // Fills six slots: the first two with 2.4*d0 and the other four with 1.2*d0; d0 = 13 gives
    // 31.2 and 15.6.
    a[0] = a[1] = 2.4 * d0;
    a[2] = a[3] = a[4] = a[5] = 1.2 * d0;
}

int Spacing_Rule(const ConnectionInput& in, int kind, double rho, double d_prime, double alpha_rad, double crown_deg,
                 double* a)
{
    // The load angle is passed already in radians, while the crown angle is converted here; the
    // six minima go into a[0..5] and the rule's status is returned.
    return Fastener_Min_Spacings(in.type, in.predrilled, in.no_clearance, in.douglas_fir, in.wide_edge_distances, kind,
                                 rho, in.d, d_prime, alpha_rad, crown_deg * kRad, in.t1, in.t2, &a[0], &a[1], &a[2],
                                 &a[3], &a[4], &a[5]);
}

bool Cut_Tip_Rule(const ConnectionInput& in, int kind)
{
    // Applies only to a user SPAX screw that is not predrilled, in softwood-type kinds, and with
    // product class 1 or 2.
    const int c = in.spax_product.product_class;
    return in.type == FT_SPAX_USER && !in.predrilled &&
           (kind == MK_BEECH_GL75 || kind == MK_UNLISTED_SOFTWOOD || (kind >= MK_SOFTWOOD && kind <= MK_GLULAM_DIN)) &&
           (c == 1 || c == 2);
}

void Spacings(const ConnectionInput& in, ConnectionResult* r)
{
    // Metal members get plate spacings from the hole diameter; timber members use the fastener
    // rules, whose status goes into spacing_result.
    const bool metal1 = Conn_Is_Metal(in.kind1), metal2 = Conn_Is_Metal(in.kind2);
    const double a1r = in.alpha1 * kRad, a2r = in.alpha2 * kRad;
    // Connectors are spaced by their bolt (d_bolt as d_prime), and then the function returns.
    if (Fastener_Is_Connector(in.type)) {
        if (metal1) {
            // The plate hole for FT_PLATE_B1 comes from the catalogue dc; for other connectors it
            // is the bolt diameter, plus 1 unless no_clearance is set.
            double d0 = in.type == FT_PLATE_B1 ? Connector_Value_By_Key(31, in.product, "dc") : in.d_bolt;
            if (!in.no_clearance) d0 += 1.0;
            Plate_Spacings(d0, r->spacing1);
        } else {
            r->spacing_result1 = Spacing_Rule(in, in.kind1, r->rho1, in.d_bolt, a1r, in.crown_angle1, r->spacing1);
        }
        // When member 1 is metal, the second member's rule is run with the steel-plate kind.
        r->spacing_result2 =
            Spacing_Rule(in, metal1 ? MK_STEEL_PLATE : in.kind2, r->rho2, in.d_bolt, a2r, in.crown_angle2, r->spacing2);
        return;
    }
    // The hole is 1 wider than d unless clearance is suppressed; a bolt with bolt_hole_clearance
    // always gets it. d = 12 gives d0 = 13, so plate spacings of 31.2 and 15.6.
    const double d0 = ((in.type == FT_BOLT && in.bolt_hole_clearance) || !in.no_clearance) ? in.d + 1.0 : in.d;
    double* s1 = r->spacing1;
    double* s2 = r->spacing2;
    // Only timber members set spacing_result; a metal member leaves it as it was.
    if (metal1)
        Plate_Spacings(d0, s1);
    else if (Cut_Tip_Rule(in, in.kind1))
        r->spacing_result1 = Fastener_Min_Spacings_Cut_Tip(in.spax_product, 0, in.kind1, a1r, &s1[0], &s1[1], &s1[2],
                                                           &s1[3], &s1[4], &s1[5]);
    else
        r->spacing_result1 = Spacing_Rule(in, in.kind1, r->rho1, in.d, a1r, in.crown_angle1, s1);
    // Member 2 follows the same order of choices; when member 1 is metal, the steel-plate kind is
    // used in the rule.
    if (metal2)
        Plate_Spacings(d0, s2);
    else if (Cut_Tip_Rule(in, in.kind2))
        r->spacing_result2 = Fastener_Min_Spacings_Cut_Tip(in.spax_product, 0, in.kind2, a2r, &s2[0], &s2[1], &s2[2],
                                                           &s2[3], &s2[4], &s2[5]);
    else
        r->spacing_result2 =
            Spacing_Rule(in, metal1 ? MK_STEEL_PLATE : in.kind2, r->rho2, in.d, a2r, in.crown_angle2, s2);
}

// f_c,90,k under the head or washer [N/mm2].
double Design_Fc90(const ConnectionInput& in)
{
    const bool metal1 = Conn_Is_Metal(in.kind1), metal2 = Conn_Is_Metal(in.kind2);
    // A metal first member contributes 0, and a user grade uses user_material.f_c_90_k scaled like
    // the table values.
    const double fc1 = metal1 ? 0.0
                              : (User_Grade(in.grade1) ? 1000.0 * in.user_material.f_c_90_k
                                                       : Mat_Fc90k(in.kind1, in.grade1, in.service_class1, 1));
    // The second member's value always comes from Mat_Fc90k.
    const double fc2 = Mat_Fc90k(in.kind2, in.grade2, in.service_class2, 1);
    double f;
    // Only a single-shear bolt takes the smaller value of two timber members; otherwise member 1
    // governs, or member 2 when member 1 is metal.
    if (in.type == FT_BOLT && in.shear_planes == 1)
        f = metal1 ? fc2 : (metal2 ? fc1 : std::fmin(fc1, fc2));
    else
        f = metal1 ? fc2 : fc1;
    // Converts kN/m2 to N/mm2, the unit the axial rules receive.
    return 0.001 * f;
}

double Penetration_Value(const ConnectionInput& in, const ConnectionResult* r)
{
    // Non-pin fasteners anchor over the full second-member thickness.
    if (!Fastener_Is_Pin(in.type)) return in.t2;
    double p = 0.0;
    // Uses the same call as Conn_Axial_Design; only the axial depth p is read back.
    Nail_Penetration_Reduction(in.type, in.fu, in.shear_planes, in.d, in.length, in.axis_angle, 0, in.variant,
                               in.thread_in_shear_plane, 0, in.t1, in.t2, r->rho1, r->rho2, in.kind1, in.kind2,
                               in.grade1, in.grade2, &in.embedment_law, nullptr, &p, nullptr, nullptr, nullptr,
                               nullptr);
    return p;
}

double Axial(const ConnectionInput& in, double p, double fc, ConnectionResult* r)
{
    // Same rule choice as in Conn_Axial_Design.
    return ActiveNadEc5 ? Axial_Capacity_Screw_Eta(in, p, fc, r) : Axial_Capacity_Nail_Screw(in, p, fc, r);
}

double Rope(const ConnectionInput& in, double f_ref, double p, double fc, ConnectionResult* r)
{
    // The rope share is 0 unless rope_effect is exactly 1 and axial load is admitted for this type
    // and these members.
    if (in.rope_effect != 1 ||
        !Axial_Load_Allowed(in.type, in.resin_coated, in.predrilled, in.no_clearance, in.kind1, in.kind2))
        return 0.0;
    return Rope_Effect_Share(in, f_ref, p, fc, r);
}

// Procedure G: the partial factor of a check that does not set its own.
void Governing_Gamma(const ConnectionInput& in, ConnectionResult* r)
{
    // Aluminium bearing (mode 30, set by Aluminium_Check) is tested first; then method 0 uses 1.1,
    // no EC5 annex uses 1.3, and otherwise the annex value applies.
    if (r->governing_mode == 30)
        r->gamma_m = Alu_Gamma_M2();
    else if (in.method == 0)
        r->gamma_m = 1.1;
    else if (!ActiveNadEc5)
        r->gamma_m = 1.3;
    else
        r->gamma_m = ActiveNadEc5->gamma_m_connections;
}

// Procedure A: bearing of the fastener in an aluminium plate of thickness t.
void Aluminium_Check(const ConnectionInput& in, double d, double t, int grade, ConnectionResult* r)
{
    // Reads the aluminium f_u for the plate grade and the bearing value per d*t from
    // Plate_Bearing_Resistance, which also fills k1 and alpha_b.
    r->gamma_m2_alu = Alu_Gamma_M2();
    r->fu_alu = Alu_Guete_Fu(static_cast<unsigned>(grade));
    const double v = Plate_Bearing_Resistance(d, in.no_clearance, r->fu_alu, &r->k1_alu, &r->alpha_b_alu);
    // For example, d = 6, t = 5 and v = 100 give fbk = 3000; a zero factor gives a design value of
    // 0 instead of a division.
    r->fbk_alu = d * t * v;
    r->fbd_alu = r->gamma_m2_alu > 0.0 ? r->fbk_alu / r->gamma_m2_alu : 0.0;
    // Bearing replaces the characteristic value only when it is lower, and it then also sets mode
    // 30 and its own gamma.
    if (r->fbk_alu < r->fvk) {
        r->fvk = r->fbk_alu;
        r->governing_mode = 30;
        r->gamma_m = r->gamma_m2_alu;
    }
    // The design side is compared on its own, so bearing may govern in design but not
    // characteristically, or the other way round.
    if (r->fbd_alu < r->fvd) {
        r->fvd = r->fbd_alu;
        r->governing_design_mode = 30;
    }
}

double Steel_Fu(const ConnectionInput& in)
{
    // A steel grade (non-negative) supplies f_u from its record; otherwise the input fu is used,
    // which Conn_Check_Input required to be positive.
    return in.steel_grade >= 0 ? Steel_Guete_Record(in.steel_grade)->f_u : in.fu;
}

// Timber to timber (or panel) by the Johansen modes, characteristic and design.
void Johansen_Pair(const ConnectionInput& in, int type, double d, double L, int predrilled, int thread, double t1,
                   double t2, double f_u, ConnectionResult* r)
{
    const double a1r = in.alpha1 * kRad, a2r = in.alpha2 * kRad;
    const UserEmbedmentLaw* law = &in.embedment_law;
    // The characteristic Johansen modes go into r first; the design call then adds design values
    // with both members' gammas and k_mods.
    Johansen_Timber(in.method, in.shear_planes, d, L, in.axis_angle, predrilled, in.variant, in.no_clearance, thread,
                    type, a1r, a2r, t1, t2, r->rho1, r->rho2, in.kind1, in.kind2, in.grade1, in.grade2, f_u, law,
                    nullptr, r);
    // Both calls get the same geometry, so the characteristic and design values stay consistent.
    Johansen_Timber_Design(in.gamma_m1, in.gamma_m2, in.gamma_m_fastener, r->kmod1, r->kmod2, in.shear_planes, d, L,
                           in.axis_angle, predrilled, in.variant, in.no_clearance, thread, type, a1r, a2r, t1, t2,
                           r->rho1, r->rho2, in.kind1, in.kind2, in.grade1, in.grade2, f_u, law, nullptr, r);
}

void Plate_Second_Pair(const ConnectionInput& in, int type, double d, double f_u, ConnectionResult* r)
{
    const double a1r = in.alpha1 * kRad;
    // Only member 1's values go in, since member 2 is the plate.
    Johansen_Plate_Second(in.method, d, type, in.predrilled, in.variant, in.thread_in_shear_plane, in.no_clearance, a1r,
                          in.t1, r->rho1, in.kind1, in.grade1, f_u, r);
    // The two zero arguments stand where Johansen_Timber_Design takes gamma_m2 and kmod2.
    Johansen_Plate_Second_Design(in.gamma_m1, 0, 0, in.gamma_m_fastener, r->kmod1, d, type, in.predrilled, in.variant,
                                 in.thread_in_shear_plane, in.no_clearance, a1r, in.t1, r->rho1, in.kind1, in.grade1,
                                 f_u, r);
}

// Nails, staples, screws and screw products; 0 or the code of a fastener
// that is too short.
int Lateral_Pin(ConnectionInput& in, ConnectionResult* r)
{
    const int type = in.type;
    // A staple is worked with at least 800 for fu.
    if (Is_Staple(type)) in.fu = std::fmax(in.fu, 800.0);
    const UserEmbedmentLaw* law = &in.embedment_law;
    // The return value tells whether the fastener reaches far enough; the penetration, effective
    // planes and required thicknesses land in r.
    const int reach = Nail_Penetration_Reduction(
        type, in.fu, in.shear_planes, in.d, in.length, in.axis_angle, in.predrilled, in.variant, 0, 0, in.t1, in.t2,
        r->rho1, r->rho2, in.kind1, in.kind2, in.grade1, in.grade2, law, nullptr, &r->penetration, &r->effective_planes,
        nullptr, &r->t_req, &r->t_req_2);
    in.d_work = in.d;
    const double d = in.d;
    // In single shear, with no effective plane and a penetration below 4d, the fastener is
    // refused: d = 4 with penetration 14 < 16.
    if (in.shear_planes == 1 && r->effective_planes == 0 && r->penetration < 4.0 * d)
        return CONN_MSG_PENETRATION_BELOW_4D;
    // In double shear, one effective plane means too short (with the 4d test first), and zero
    // planes means too short for double shear.
    if (in.shear_planes == 2) {
        if (r->effective_planes == 1)
            return r->penetration < 4.0 * d ? CONN_MSG_PENETRATION_BELOW_4D : CONN_MSG_TOO_SHORT_DOUBLE_SHEAR;
        if (r->effective_planes <= 0) return CONN_MSG_TOO_SHORT_DOUBLE_SHEAR;
    }
    // The general too-short code comes only after the more specific codes above.
    if (reach == 0) return CONN_MSG_TOO_SHORT;
    // d_head and the trimmed lengths must be set before the capacity calls; t1e and t2e start at
    // the full thicknesses.
    in.d_head = std::fmax(in.d_head, d);
    double t1e = in.t1, t2e = in.t2;
    // Effective_Length also shortens in.length, and L is read only after it.
    Effective_Length(&in, r->penetration, &t1e, &t2e);
    const double L = in.length;
    const double a1r = in.alpha1 * kRad, a2r = in.alpha2 * kRad;
    const bool metal1 = Conn_Is_Metal(in.kind1), metal2 = Conn_Is_Metal(in.kind2);
    // Methods 1 and 2 use the Johansen modes; any other method falls through to the simplified
    // rules below.
    if (in.method == 1 || in.method == 2) {
        // Each staple leg is worked as a nail with predrilled and thread set to 0; fvk is doubled
        // before the design call and fvd after it.
        if (Is_Staple(type)) {
            // a staple: two legs, each worked as a nail
            Johansen_Timber(in.method, in.shear_planes, d, L, in.axis_angle, 0, in.variant, in.no_clearance, 0, 0, a1r,
                            a2r, t1e, t2e, r->rho1, r->rho2, in.kind1, in.kind2, in.grade1, in.grade2, in.fu, law,
                            nullptr, r);
            r->fvk *= 2.0;
            Johansen_Timber_Design(in.gamma_m1, in.gamma_m2, in.gamma_m_fastener, r->kmod1, r->kmod2, in.shear_planes,
                                   d, L, in.axis_angle, 0, in.variant, in.no_clearance, 0, 0, a1r, a2r, t1e, t2e,
                                   r->rho1, r->rho2, in.kind1, in.kind2, in.grade1, in.grade2, in.fu, law, nullptr, r);
            r->fvd *= 2.0;
        } else if (metal2) {
            // A metal second member uses the plate-second modes with the steel f_u, then the
            // aluminium bearing on the untrimmed t2.
            Plate_Second_Pair(in, type, d, Steel_Fu(in), r);
            if (in.kind2 == MK_ALUMINIUM_PLATE) Aluminium_Check(in, d, in.t2, in.grade2, r);
        } else if (metal1) {
            // A metal first member uses the plate-first modes, which read their inputs from in.
            Johansen_Plate_First(in, r);
            Johansen_Plate_First_Design(in, r);
        } else {
            Johansen_Pair(in, type, d, L, in.predrilled, in.thread_in_shear_plane, t1e, t2e, in.fu, r);
        }
        // This path does not call Governing_Gamma; gamma_m stays as set before, or as
        // Aluminium_Check sets it.
        if (in.kind1 == MK_ALUMINIUM_PLATE && !Is_Staple(type)) Aluminium_Check(in, d, t1e, in.grade1, r);
        return 0;
    }
    // simplified method; the load-to-grain angles in radians
    double R;
    // Branch order matters: the gypsum-fibre board as first member wins over the metal and family
    // tests.
    if (in.kind1 == MK_FERMACELL) {
        R = Is_Staple(type) ? Lateral_Gypsum_Fibre_Staple(d, L, in.fu, 0, t1e, t2e, r->rho1, r->rho2, MK_FERMACELL,
                                                          in.kind2, in.grade1, in.grade2, r)
                            : Lateral_Gypsum_Fibre_Nail(d, L, in.fu, in.predrilled, 0, t1e, t2e, r->rho1, r->rho2,
                                                        MK_FERMACELL, in.kind2, in.grade1, in.grade2, r);
        r->fvk = R;
    } else if (metal1) {
        // The plate-first rule gets the trimmed t2e as the timber thickness and t1e as the plate
        // thickness.
        r->fvk = Lateral_Nail_Plate_First(type, in.shear_planes, d, L, in.axis_angle, t2e, in.predrilled, in.variant,
                                          t1e, a2r, in.fu, in.kind1, in.kind2, in.grade1, in.grade2, r->rho2, r);
        if (in.kind1 == MK_ALUMINIUM_PLATE) Aluminium_Check(in, d, t1e, in.grade1, r);
    } else if (metal2) {
        // The plate-second rule uses the full t1 and the steel f_u, not the input fu.
        r->fvk = Lateral_Dowel_Plate_Second(type, d, in.t1, in.predrilled, in.variant, in.no_clearance,
                                            in.thread_in_shear_plane, a1r, Steel_Fu(in), in.kind1, in.grade1, r->rho1,
                                            law, nullptr, r);
        if (in.kind2 == MK_ALUMINIUM_PLATE) Aluminium_Check(in, d, in.t2, in.grade2, r);
    } else if (Is_Staple(type)) {
        r->fvk = Lateral_Staple(in.shear_planes, d, L, in.fu, 0, t1e, t2e, r->rho1, r->rho2, in.kind1, in.kind2,
                                in.grade1, in.grade2, law, nullptr, r);
    } else if (Is_Wood_Screw(type)) {
        r->fvk = Lateral_Wood_Screw(in.shear_planes, d, L, in.fu, 0, in.variant, 0, t1e, t2e, r->rho1, r->rho2, a1r,
                                    a2r, in.kind1, in.kind2, in.grade1, in.grade2, law, nullptr, r);
    } else if (Conn_Is_Screw_Product(type)) {
        r->fvk = Lateral_Screw_Product(in.shear_planes, type, d, L, in.axis_angle, in.predrilled, in.variant, 0, t1e,
                                       t2e, r->rho1, r->rho2, a1r, a2r, in.kind1, in.kind2, in.grade1, in.grade2, law,
                                       nullptr, r);
    } else if (Conn_Is_Panel(in.kind1) != Conn_Is_Panel(in.kind2)) {
        // A panel rule applies when exactly one member is a panel; two panels or two timbers use
        // the timber rule.
        r->fvk = Lateral_Nail_Panel(in.shear_planes, d, L, in.fu, in.predrilled, in.variant, 0, t1e, t2e, r->rho1,
                                    r->rho2, a1r, a2r, in.kind1, in.kind2, in.grade1, in.grade2, law, nullptr, r);
    } else {
        r->fvk = Lateral_Nail_Timber(in.shear_planes, d, L, in.fu, in.predrilled, 0, t1e, t2e, r->rho1, r->rho2, a1r,
                                     a2r, in.kind1, in.kind2, in.grade1, in.grade2, law, nullptr, r);
    }
    // Simplified results carry no gamma of their own, so the governing factor is set here for
    // Conn_Design.
    Governing_Gamma(in, r);
    return 0;
}

// Dowels and bolts, and the bolt of a toothed-plate connector (type 30 of
// diameter d_bolt).
void Lateral_Dowel_Bolt(ConnectionInput& in, int type, double d, int fitted, ConnectionResult* r)
{
    // f_u comes from the steel grade when one is given.
    const double f_u = Steel_Fu(in);
    const double a1r = in.alpha1 * kRad, a2r = in.alpha2 * kRad;
    const bool metal1 = Conn_Is_Metal(in.kind1), metal2 = Conn_Is_Metal(in.kind2);
    const bool johansen = in.method == 1 || in.method == 2;
    // A metal first member takes precedence; its aluminium bearing is checked on t1 in both
    // methods.
    if (metal1) {
        if (johansen) {
            Johansen_Plate_First(in, r);
            Johansen_Plate_First_Design(in, r);
        } else {
            r->fvk = Lateral_Bolt_Plate(type, in.shear_planes, d, in.d_work, in.t2, in.predrilled, in.variant,
                                        in.no_clearance, in.thread_in_shear_plane, in.t1, a2r, f_u, in.kind1, in.kind2,
                                        in.grade1, in.grade2, r->rho2, r);
            Governing_Gamma(in, r);
        }
        if (in.kind1 == MK_ALUMINIUM_PLATE) Aluminium_Check(in, d, in.t1, in.grade1, r);
    } else if (metal2 && type == in.type) {
        if (johansen) {
            Plate_Second_Pair(in, type, d, f_u, r);
        } else {
            r->fvk = Lateral_Dowel_Plate_Second(type, d, in.t1, in.predrilled, in.variant, in.no_clearance,
                                                in.thread_in_shear_plane, a1r, f_u, in.kind1, in.grade1, r->rho1,
                                                &in.embedment_law, nullptr, r);
            Governing_Gamma(in, r);
        }
        if (in.kind2 == MK_ALUMINIUM_PLATE) Aluminium_Check(in, d, in.t2, in.grade2, r);
    } else if (johansen) {
        Johansen_Pair(in, type, d, in.length, 0, in.thread_in_shear_plane, in.t1, in.t2, f_u, r);
    } else {
        // The bolt rule receives rho2 before rho1, in the order of its own parameters.
        r->fvk = Connector_Bolt_Part(in.shear_planes, d, in.variant, fitted, in.thread_in_shear_plane, in.t1, in.t2,
                                     r->rho2, r->rho1, in.kind1, in.kind2, in.grade1, in.grade2, f_u, a1r, a2r,
                                     &in.embedment_law, nullptr, r);
        Governing_Gamma(in, r);
    }
    // Dowels and bolts count every shear plane, so no reduction for penetration applies here.
    r->effective_planes = in.shear_planes == 2 ? 2 : 1;
}

} // namespace

int Conn_Design(ConnectionInput in, ConnectionResult* r)
{
    // A null result gives 0 with nothing done.
    if (!r) return 0;
    Conn_Clear(r);
    // The check sees the caller's values; the Simpson overrides below come after it, so they are
    // never validated.
    if (const int code = Conn_Check_Input(in, nullptr)) return code;
    User_Screw_Apply_Assy(&in);
    User_Screw_Apply_Spax(&in);
    // Fastener_Min_Dimensions returns a nonzero code to refuse; note that r is not cleared on that
    // path.
    const int admissible = Fastener_Min_Dimensions(in);
    if (admissible) return admissible;
    const int type = in.type;
    // Densities and k_mod must exist before any rule runs.
    if (const int code = Member_Values(in, r)) return Refused(code, r);
    // Both Simpson types are always designed by method 1 with fu = 600, whatever the input says.
    if (type == FT_SIMPSON_CNA || type == FT_SIMPSON_CSA) {
        in.method = 1;
        in.fu = 600.0;
    }
    // Spacings and the slip modulus depend only on the input and densities, so they are computed
    // before the capacities.
    Spacings(in, r);
    r->kser = Fastener_Slip_Modulus(type, in.predrilled, in.d, in.kind1, in.grade1, in.t1, in.kind2, in.grade2, in.t2,
                                    &in.user_material);
    r->gamma_m = r->gamma_m_connector = 1.0;
    // Only wood screws and screw products keep an inclined axis.
    if (!(Is_Wood_Screw(type) || Conn_Is_Screw_Product(type))) in.axis_angle = 90.0;
    // The smaller crown angle decides the staple reduction below.
    const double crown = std::fmin(in.crown_angle1, in.crown_angle2);

    // First pass: a provisional axial capacity and rope share for the plate checks.
    double fc = Design_Fc90(in);
    // The first pass gives the plate and lateral checks an axial capacity; its rope share uses
    // faxk as reference.
    double p = Penetration_Value(in, r);
    r->faxk = Axial(in, p, fc, r);
    r->rope_share = Rope(in, r->faxk, p, fc, r);

    // Lateral capacity.
    if (Fastener_Is_Pin(type)) {
        // A too-short pin returns its code without clearing r, so the spacings, kser and
        // first-pass values stay in it.
        const int too_short = Lateral_Pin(in, r);
        if (too_short) return too_short;
        r->fvk_total = r->fvk;
        // The two 20 % raises count once.
        if ((in.raise_a || in.raise_b) && in.kind1 != MK_FERMACELL) {
            // One 20 % raise applies whether either flag or both are set, and never with a
            // gypsum-fibre first member.
            r->fvk *= 1.2;
            r->fvd *= 1.2;
        }
    } else if (type == FT_RING_A1 || type == FT_PLATE_B1) {
        // Ring and plate connectors read their effective height from the catalogue product.
        const double h_e = Connector_Value_By_Key(type, in.product, "he");
        if (type == FT_RING_A1) {
            // The angle with the smaller factor governs the ring: k2 <= k1 takes alpha2, and ties
            // also go to alpha2.
            const double k1 = Connector_Angle_Factor(in.d, in.alpha1), k2 = Connector_Angle_Factor(in.d, in.alpha2);
            const double alpha = k2 <= k1 ? in.alpha2 : in.alpha1;
            r->fvk_connector =
                Connector_Capacity_Two_Thickness(in.d, h_e, alpha, in.t1, in.t2, std::fmin(r->rho1, r->rho2), r);
        } else {
            r->fvk_connector = Connector_Capacity_One_Thickness(in.d, h_e, in.alpha2, in.t1, in.t2, r->rho2, r);
        }
        // The connector's design value divides by gamma_m1.
        r->gamma_m_connector = in.gamma_m1;
        r->effective_planes = in.shear_planes == 2 ? 2 : 1;
    } else if (type == FT_DOWEL || type == FT_BOLT) {
        in.d_work = in.d;
        // A dowel is always treated as fitted; a bolt is fitted only with no_clearance.
        Lateral_Dowel_Bolt(in, type, in.d, type == FT_DOWEL ? 1 : in.no_clearance, r);
        r->fvk_total = r->fvk;
    } else if (Conn_Is_Bolted_Connector(type)) {
        const double h_e = Connector_Value_By_Key(type, in.product, "he");
        // The bolt sits in the plate: it classes the plate.
        in.d_work = in.d_bolt;
        // The connector's bolt is worked as FT_BOLT of diameter d_bolt, with d_work set to it just
        // before.
        Lateral_Dowel_Bolt(in, FT_BOLT, in.d_bolt, in.no_clearance, r);
        const double d_c = Fastener_Diameter(type, in.product);
        // A metal first member uses the minimum rule on t2 and rho2; otherwise both thicknesses
        // and the lower density are used.
        r->fvk_connector =
            Conn_Is_Metal(in.kind1)
                ? Connector_Special_Capacity_Min(type, d_c, in.d_bolt, h_e, in.t2, r->rho2, r)
                : Connector_Special_Capacity(type, d_c, in.d_bolt, h_e, in.t1, in.t2, std::fmin(r->rho1, r->rho2), r);
        // The bolted connector's design value uses the larger of the two member factors.
        r->gamma_m_connector = std::fmax(in.gamma_m1, in.gamma_m2);
    }

    // Second pass with the values of now.
    fc = Design_Fc90(in);
    // The second pass repeats fc and p with the values of in as the lateral checks left them.
    p = Penetration_Value(in, r);
    // A staple with a crown angle below 30 loses 30 %: fvk = 1000 becomes 700.
    if (Is_Staple(type) && crown < 30.0) {
        r->fvk *= 0.7;
        r->fvd *= 0.7;
    }
    // The rope share is now referenced to the lateral fvk instead of faxk, and it is reduced like
    // the staple capacity.
    r->faxk = Axial(in, p, fc, r);
    r->rope_share = Rope(in, r->fvk, p, fc, r);
    if (Is_Staple(type) && crown < 30.0) r->rope_share *= 0.7;

    // Totals and design values.
    const double k = std::sqrt(r->kmod1 * r->kmod2);
    // The rope share adds to fvk. With k = sqrt(kmod1*kmod2) (0.8 and 0.9 give 0.849), fvk = 2000
    // + 200 = 2200 and gamma 1.3 give fvd = 2200*0.849/1.3 = 1436.
    r->fvk += r->rope_share;
    r->fvk_total = r->fvk + r->fvk_connector;
    // Methods 0 and 1 rebuild fvd from fvk; with a zero gamma, fvd is scaled by k instead. Method
    // 2 keeps the Johansen design value and adds only the design rope share.
    if (in.method == 0 || in.method == 1)
        r->fvd = r->gamma_m > 0.0 ? r->fvk * k / r->gamma_m : r->fvd * k;
    else if (in.method == 2 && r->gamma_m > 0.0)
        r->fvd += r->rope_share * k / r->gamma_m;
    // The connector's part uses the same k; a zero connector gamma gives 0.
    r->fvd_connector = r->gamma_m_connector > 0.0 ? k * r->fvk_connector / r->gamma_m_connector : 0.0;
    r->fvd_total = r->fvd_connector + r->fvd;
    // Forces are in N until here; the nine force fields are scaled to kN, while kser and the
    // spacings keep their units.
    if (in.result_in_kN) {
        double* forces[] = {&r->fvk_connector, &r->fvd_connector, &r->fvk,  &r->fvd,       &r->fvk_total,
                            &r->fvd_total,     &r->faxk,          &r->faxd, &r->rope_share};
        for (double* f : forces) *f *= 0.001;
    }
    return 0;
}
