// Partial factors, size and support factors, stability factors, design
// strengths, fire-design factors and label texts of the timber library.
#include "materials/matgamma.h"

#include <cmath>
#include <cstdio>

#include "materials/matfactors.h"
#include "materials/matvalues.h"
#include "nad/nadactive.h"
#include "platform/kovmath.h"
#include "platform/kovnumtext.h"

namespace {

double Ec9_Default_Gamma_M1()
{
    NadEc9Record r;
    Nad_Default_Ec9(&r);
    return r.gamma_m1;
}

// Design value of a characteristic strength in kN/m2: N/mm2 x k_mod / gamma_M.
double Design_Value(double f_kN_m2, double k_mod, double gamma_m)
{
    // Non-positive or NaN partial factors give 0 rather than a division by zero. The 0.001 turns
    // kN/m2 into N/mm2, so 24000 kN/m2 with k_mod 0.8 and gamma_M 1.3 gives 24 x 0.8 / 1.3 =
    // 14.77.
    if (!(gamma_m > 0.0)) return 0.0;
    return f_kN_m2 * 0.001 * k_mod / gamma_m;
}

} // namespace

// The accidental flag is checked before the kind, so an accidental situation takes the annex's
// accidental factor for every kind, aluminium included. Without an active annex that is 1.0, and
// 1.3 otherwise for every kind. With an annex, fibreboard takes sub 0 as hard board, 1 as medium
// board and any other value as soft board, and kinds not listed return 0.0.
double Mat_Gamma_M(MaterialKind kind, int sub, int accidental)
{
    const NadEc5Record* nad = ActiveNadEc5;
    if (accidental != 0) return nad ? nad->gamma_m_accidental : 1.0;
    if (!nad) return 1.3;
    switch (kind) {
        case MK_SOFTWOOD:
        case MK_HARDWOOD: return nad->gamma_m_solid;
        case MK_GLULAM_EC:
        case MK_GLULAM_DIN:
        case MK_KERTO_S:
        case MK_KERTO_Q:
        case MK_BEECH_GL75:
        case MK_BEECH_PANEL:
        case MK_STEICO_LVL:
        case MK_STEICO_GLVL:
        case MK_STEICO_WALL:
        case MK_STEICO_JOIST: return nad->gamma_m_glulam;
        case MK_OSB:
        case MK_PLYWOOD: return nad->gamma_m_lvl;
        case MK_GYPSUM_BOARD:
        case MK_FERMACELL: return nad->gamma_m_gypsum;
        case MK_PARTICLEBOARD: return nad->gamma_m_particleboard;
        case MK_FIBREBOARD:
            if (sub == 0) return nad->gamma_m_hardboard;
            if (sub == 1) return nad->gamma_m_mediumboard;
            return nad->gamma_m_softboard;
        case MK_STEEL_PLATE: return nad->gamma_m_steel;
        case MK_ALUMINIUM_PLATE:
            // Aluminium plates take gamma_M1 of the EC9 block; without a published
            // block the EC9 default applies.
            return ActiveNadEc9 ? ActiveNadEc9->gamma_m1 : Ec9_Default_Gamma_M1();
        case MK_FIXED_GAMMA: return 1.3;
        default: return 0.0;
    }
}

// Without an annex k_cr is 1.0. In mode 2 the factor comes from the shear strength: softwood with
// f_vk 4.0 gives 2.0 / 4.0 = 0.5, and glulam with f_vk 3.5 gives 2.5 / 3.5 = 0.714. Hardwood is
// fixed at 0.67. In any other mode Mat_Is_Timber chooses between the annex's two stored factors.
double Mat_K_cr(MaterialKind kind, double f_vk)
{
    const NadEc5Record* nad = ActiveNadEc5;
    if (!nad) return 1.0;
    if (nad->k_cr_mode == 2) {
        if (kind == MK_SOFTWOOD) return 2.0 / f_vk;
        if (kind == MK_HARDWOOD) return 0.67;
        if (Mat_Is_Glulam(kind)) return 2.5 / f_vk;
        return 1.0;
    }
    return Mat_Is_Timber(kind) ? nad->k_cr_solid : nad->k_cr_other;
}

// Outside 1 < h <= 600 the factor is 1.0. Inside, the exponent is 0.14 and the result is capped at
// 1.1: h 400 gives 1.5^0.14 = 1.058, and h 300 gives 1.102, capped to 1.1.
double Din_K_h_Glulam(double h)
{
    if (h > 1.0 && h <= 600.0) return std::fmin(std::pow(600.0 / h, 0.14), 1.1);
    return 1.0;
}

// The density is read first because the solid-timber rule only applies up to rho_k 700. Solid
// timber uses base 150 and exponent 0.2: h 100 gives 1.085, and h 30 gives 1.38, capped to 1.3.
// Glulam uses base 600 and exponent 0.1 with a cap of 1.1.
double Mat_K_h(MaterialKind kind, int grade, double h)
{
    double rho_k = 0.0;
    Mat_Rho_k(kind, grade, h, &rho_k, nullptr);
    if (Mat_Is_Solid_Timber(kind) && rho_k <= 700.0 && h > 1.0 && h <= 150.0)
        return std::fmin(std::pow(150.0 / h, 0.2), 1.3);
    if (Mat_Is_Glulam(kind) && h > 1.0 && h <= 600.0) return std::fmin(std::pow(600.0 / h, 0.1), 1.1);
    return 1.0;
}

double Ec5_Kc90(MaterialKind kind, double l1, double h)
{
    // A contact length l1 shorter than 2h always gives 1.0, whatever the kind. Past that length
    // the kind decides the value, and STEICO LVL keeps 1.25 only below h 80.
    if (l1 < 2.0 * h) return 1.0;
    if (kind == MK_SOFTWOOD) return 1.25;
    if (Mat_Is_Glulam(kind)) return 1.5;
    if (kind == MK_STEICO_LVL) return h < 80.0 ? 1.25 : 1.0;
    return 1.0;
}

// Gives the same value as Ec5_Kc90 for every argument.
double Ec5_Kc90_Alt(MaterialKind kind, double l1, double h) { return Ec5_Kc90(kind, l1, h); }

double Ec5_K_crit(int glulam, double a, double b, double f_mk, double l_ef, double E_005, double G_005)
{
    static const double ratio[] = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0, 1000.0};
    static const double eta[] = {0.140, 0.171, 0.196, 0.229, 0.263, 0.281, 0.299, 0.313, 0.333};
    const int n = (int)(sizeof ratio / sizeof ratio[0]);

    // The larger scaled side is taken as the height and the smaller as the width, so the order of
    // a and b does not matter.
    a *= 0.01;
    b *= 0.01;
    const double h = std::fmax(a, b);
    const double w = std::fmin(a, b);
    // A zero, negative or NaN width returns 0 before any division by it.
    if (!(w > 0.0)) return 0.0;

    const double I_z = h * w * w * w / 12.0;
    const double W_y = w * h * h / 6.0;

    // r is at least 1 because h >= w. The torsion coefficient is interpolated linearly between
    // table rows: r 1.75 lies between 1.5 and 2.0, giving 0.196 + 0.033 x 0.5 = 0.2125. At the
    // 1000 cap no ratio exceeds r, so eta stays at the last value, 0.333.
    const double r = std::fmin(h / w, 1000.0);
    double e = eta[n - 1];
    for (int j = 1; j < n; ++j) {
        if (ratio[j] > r) {
            e = eta[j - 1] + (eta[j] - eta[j - 1]) * (r - ratio[j - 1]) / (ratio[j] - ratio[j - 1]);
            break;
        }
    }
    const double I_tor = e * h * w * w * w;

    double EG = E_005 * G_005;
    // For glulam the product E x G is multiplied by the annex's lateral-buckling factor. When no
    // annex is active, defaults are filled into a local record.
    if (glulam != 0) {
        // The factor of the annex in force; without a published block the
        // annex defaults apply.
        NadEc5Record defaults;
        const NadEc5Record* nad = ActiveNadEc5;
        if (!nad) nad = Nad_Default_Ec5(&defaults);
        EG *= nad->ltb_glulam_factor;
    }

    const double sigma_crit = KOV_PI * std::sqrt(EG * I_z * I_tor) / (l_ef * W_y);
    // lambda2 is the squared relative slenderness. The limits 0.5625 and 1.96 are 0.75 and 1.4
    // squared, so the middle branch equals 1.56 - 0.75 lambda_rel.
    const double lambda2 = f_mk / sigma_crit;
    if (lambda2 <= 0.5625) return 1.0;
    if (lambda2 <= 1.96) return 1.56 - 0.75 * std::sqrt(lambda2);
    return 1.0 / lambda2;
}

double Ec5_Kc_Values(double E_005, double f_c0k, double beta_c, double l_ef, double h, double* i, double* lambda,
                     double* lambda_rel, double* k)
{
    // 0.289 h is the radius of gyration of a rectangle (1/sqrt 12), and 0.3183... is 1/pi. For
    // example, l_ef 3000, h 100, f_c0k 21 and E_005 7400 give i 28.9, lambda 103.8, lambda_rel
    // 1.760, k 2.195 and kc 0.285.
    const double ii = 0.289 * h;
    const double lam = l_ef / ii;
    const double lrel = lam * 0.318309886183769708 * std::sqrt(f_c0k / E_005);
    const double kk = 0.5 * ((lrel - 0.3) * beta_c + lrel * lrel + 1.0);
    double kc = 1.0 / (kk + std::sqrt(kk * kk - lrel * lrel));
    if (kc > 1.0) kc = 1.0;
    // Each output is written only when its pointer is non-null.
    if (i) *i = ii;
    if (lambda) *lambda = lam;
    if (lambda_rel) *lambda_rel = lrel;
    if (k) *k = kk;
    return kc;
}

double Mat_Kc(MaterialKind kind, int grade, double l_ef, double h, double t, double* i, double* lambda,
              double* lambda_rel, double* k)
{
    // The kind sets beta_c and the variant and direction codes passed to the value queries. Kinds
    // not listed get variant -1, read no values and end in the zero return below.
    double beta_c;
    int variant, direction;
    switch (kind) {
        case MK_SOFTWOOD:
        case MK_HARDWOOD: beta_c = 0.2, variant = 6, direction = 6; break;
        case MK_GLULAM_EC:
        case MK_GLULAM_DIN:
        case MK_BEECH_GL75: beta_c = 0.1, variant = 6, direction = 6; break;
        case MK_OSB:
        case MK_PLYWOOD:
        case MK_BEECH_PANEL:
        case MK_STEICO_LVL:
        case MK_STEICO_GLVL: beta_c = 0.1, variant = 2, direction = 5; break;
        case MK_GYPSUM_BOARD:
        case MK_PARTICLEBOARD:
        case MK_FIBREBOARD: beta_c = 0.1, variant = 5, direction = 5; break;
        default: variant = direction = -1, beta_c = 1.0; break;
    }

    double E_005 = 0.0, f_c0k = 0.0;
    if (variant >= 0) {
        Mat_Moduli(kind, grade, variant, t, nullptr, nullptr, &E_005, nullptr);
        Mat_Strengths(kind, grade, 2, direction, t, h, nullptr, nullptr, &f_c0k, nullptr, nullptr, nullptr);
        // Scaled by 0.001 into the units Ec5_Kc_Values works in.
        E_005 *= 0.001;
        f_c0k *= 0.001;
    }
    if (!(E_005 > 0.0) || !(f_c0k > 0.0) || !(h > 0.0)) {
        // No values to buckle with: no resistance rather than a NaN.
        if (i) *i = 0.0;
        if (lambda) *lambda = 0.0;
        if (lambda_rel) *lambda_rel = 0.0;
        if (k) *k = 0.0;
        return 0.0;
    }
    return Ec5_Kc_Values(E_005, f_c0k, beta_c, l_ef, h, i, lambda, lambda_rel, k);
}

void Section_Add_Strip(double* I, double* z, double* S, double* A, double a, double b, double c, double n)
{
    // Null pointers are read as 0 and are not written. The strip has area m, whose centroid lies
    // at (a + b) / 2 and whose second moment about the origin is m(a^2 + ab + b^2)/3. I0 is moved
    // back to the origin and then to the new centroid. For an empty section with a 0, b 10, c 5, n
    // 3: m 10, A 10, S 50, z 5, I = 333.3 - 250 = 83.3. When A1 is 0, z is set to 0.
    const double I0 = I ? *I : 0.0;
    const double z0 = z ? *z : 0.0;
    const double S0 = S ? *S : 0.0;
    const double A0 = A ? *A : 0.0;
    const double m = c * (n - 1.0);
    const double A1 = A0 + m;
    const double S1 = S0 + m * (a + b) / 2.0;
    const double z1 = A1 != 0.0 ? S1 / A1 : 0.0;
    const double I1 = I0 + m * (a * a + a * b + b * b) / 3.0 + (A0 * z0 * z0 - A1 * z1 * z1);
    if (I) *I = I1;
    if (z) *z = z1;
    if (S) *S = S1;
    if (A) *A = A1;
}

double Design_F_md(MaterialKind kind, int grade, int direction, double h, double b, double k_mod, double gamma_m,
                   double* k_h)
{
    double f_m = 0.0;
    Mat_Strengths(kind, grade, 2, direction, h, b, &f_m, nullptr, nullptr, nullptr, nullptr, k_h);
    return Design_Value(f_m, k_mod, gamma_m);
}

// The first two arguments are not used.
double Design_F_td(int, int, MaterialKind kind, int grade, int direction, double h, double b, double k_mod,
                   double gamma_m, double* k_h)
{
    double f_t = 0.0;
    Mat_Strengths(kind, grade, 2, direction, h, b, nullptr, &f_t, nullptr, nullptr, nullptr, k_h);
    return Design_Value(f_t, k_mod, gamma_m);
}

double Design_F_vd(MaterialKind kind, int grade, int direction, double h, double k_mod, double gamma_m)
{
    // h is passed for both section dimensions. Under the German annex, softwood and glulam use
    // fixed strengths of 4.0 and 3.5 N/mm2 instead of the grade value: softwood with k_mod 0.8 and
    // gamma_M 1.3 gives 2.46. Under other annexes those two kinds get k_cr 0.67 folded into the
    // scale. All other cases use the plain value.
    if (!(gamma_m > 0.0)) return 0.0;
    double f_v = 0.0;
    Mat_Strengths(kind, grade, 2, direction, h, h, nullptr, nullptr, nullptr, &f_v, nullptr, nullptr);
    const NadEc5Record* nad = ActiveNadEc5;
    if (nad) {
        const bool glulam = Mat_Is_Glulam(kind) != 0;
        if (nad->na_de != 0) {
            if (kind == MK_SOFTWOOD) return 4.0 * k_mod / gamma_m;
            if (glulam) return 3.5 * k_mod / gamma_m;
        } else if (kind == MK_SOFTWOOD || glulam) {
            return f_v * 0.00067 * k_mod / gamma_m; // k_cr 0.67 included
        }
    }
    return f_v * 0.001 * k_mod / gamma_m;
}

// The fourth argument is not used, and the direction is fixed at code 6.
double Design_F_c0d(MaterialKind kind, int grade, int variant, int, double h, double k_mod, double gamma_m)
{
    double f_c = 0.0;
    Mat_Strengths(kind, grade, variant, 6, h, h, nullptr, nullptr, &f_c, nullptr, nullptr, nullptr);
    return Design_Value(f_c, k_mod, gamma_m);
}

// Returns a characteristic value in N/mm2 with no k_mod and no gamma_M. k_t is 1.0 only when an
// annex is active and its use_na816 is 0. Otherwise staples, dowels and flagged nails take 0.4,
// and every other fastener takes 2/3, so 14000 kN/m2 becomes 9.33.
double Mat_Ft0k_Reduced(FastenerType type, int nail_flag, MaterialKind kind, int grade, int direction, double h,
                        double b, double* k_h)
{
    double f_t = 0.0;
    Mat_Strengths(kind, grade, 2, direction, h, b, nullptr, &f_t, nullptr, nullptr, nullptr, k_h);
    double k_t;
    const NadEc5Record* nad = ActiveNadEc5;
    if (nad && nad->use_na816 == 0) {
        k_t = 1.0;
    } else {
        const bool nail = Fastener_Is_Nail(type) != 0;
        if (type == FT_STAPLE || type == FT_DOWEL || (nail && nail_flag != 0))
            k_t = 0.4;
        else
            k_t = 2.0 / 3.0;
    }
    return f_t * 0.001 * k_t;
}

double Design_F_t0d_Reduced(FastenerType type, int nail_flag, MaterialKind kind, int grade, int direction, double h,
                            double b, double k_mod, double gamma_m, double* k_h)
{
    if (!(gamma_m > 0.0)) return 0.0;
    return Mat_Ft0k_Reduced(type, nail_flag, kind, grade, direction, h, b, k_h) * k_mod / gamma_m;
}

double Design_Unit_Factor(void) { return 1.0; }

// The range test covers codes 2 to 11, so the board kinds numbered between glulam and Kerto-Q also
// get 1.15. The STEICO kinds with negative codes are listed one by one.
double Fire_K_fi(MaterialKind kind)
{
    if (kind == MK_SOFTWOOD || kind == MK_HARDWOOD) return 1.25;
    if (kind >= MK_GLULAM_EC && kind <= MK_KERTO_Q) return 1.15;
    if (kind == MK_BEECH_GL75 || kind == MK_BEECH_PANEL || kind == MK_STEICO_LVL || kind == MK_STEICO_GLVL ||
        kind == MK_STEICO_WALL || kind == MK_STEICO_JOIST)
        return 1.1;
    return 1.0;
}

// Rises linearly up to 1: a protected member with t_ch 30 at t 10 gives 0.333. Without protection,
// or with t_ch below 20, the ramp runs to 20, giving 0.5 at t 10.
double Fire_K0(int protected_member, double t, double t_ch)
{
    if (protected_member != 0 && t_ch >= 20.0) return t < t_ch ? t / t_ch : 1.0;
    return t < 20.0 ? t / 20.0 : 1.0;
}

double Fire_K_mod_fi(int exposure, double d_ef, double b, double h)
{
    // The exposure code sets which sides are reduced by d_ef and which of them count toward the
    // heated perimeter p. Unknown codes leave the section whole with p 0, so the factor is 1.0.
    double b_r, h_r, p;
    switch (exposure) {
        case 0: b_r = b - 2.0 * d_ef, h_r = h - 2.0 * d_ef, p = 2.0 * (b_r + h_r); break;
        case 1:
        case 3: b_r = b - 2.0 * d_ef, h_r = h - d_ef, p = b_r + 2.0 * h_r; break;
        case 2:
        case 4: b_r = b - d_ef, h_r = h - 2.0 * d_ef, p = h_r + 2.0 * b_r; break;
        default: b_r = b, h_r = h, p = 0.0; break;
    }
    const double A = b_r * h_r;
    // A section burnt away to no area returns 0.001 instead of dividing by zero.
    if (!(A > 0.0)) return 0.001;
    return 1.0 - p / (225.0 * A);
}

double Fire_D_ef(double beta_n, double t, double t_f, double t_ch, double k2, double k3)
{
    // t_ch <= 0.01 is treated as unprotected: beta_n 0.8 at t 30 gives 7 + 24 = 31, and at t 10
    // gives 3.5 + 8 = 11.5. With protection, k0 scales d0, and the longer formula applies only
    // when t_ch is below t_f.
    const double d0 = 7.0;
    if (t_ch <= 0.01) return (t < 20.0 ? 0.35 * t : d0) + beta_n * t;
    double k0;
    if (t_ch < 20.0)
        k0 = std::fmin(t / 20.0, 1.0);
    else if (t_ch > t)
        k0 = t / t_ch;
    else
        k0 = 1.0;
    if (t_ch < t_f - 0.001)
        return k0 * d0 + beta_n * (((t_ch - t_f) * beta_n * k2 + 25.0) / (beta_n * k3) + (t_f - t_ch));
    return k0 * d0 + 25.0;
}

const char* Fastener_Method_Label(int method, int annex)
{
    // The text is copied into a static buffer that the next call overwrites. Unknown methods give
    // an empty string.
    static char buf[64];
    const char* text;
    switch (method) {
        case 0: text = annex != 0 ? "Vereinfachter Nachweis nach NAD 8.2.1" : "Vereinfachter Nachweis"; break;
        case 1: text = annex != 0 ? "Genauer Nachweis nach DIN EN 1995, 8.2.2" : "Genauer Nachweis"; break;
        case 2: text = "Bemessungswerte-Verfahren"; break;
        default: text = ""; break;
    }
    Kov_Snprintf(buf, sizeof buf, "%s", text);
    return buf;
}

const char* Equation_Label(int n)
{
    static char buf[32];
    // Code 30 keeps its fixed text whether or not an annex is active.
    if (n == 30) {
        Kov_Snprintf(buf, sizeof buf, "%s", "Alu-Lochleibungsspannung");
    } else if (ActiveNadEc5) {
        // Equations are lettered a to h, then j, k (no i), then b, c, ...
        int letter;
        // n 1 to 8 map to a to h, n 9 and 10 to j and k, and from n 11 the letters start again at
        // b. For example, n 12 gives 99, which is "Gl.(c)".
        if (n <= 8)
            letter = 96 + n;
        else if (n <= 10)
            letter = 97 + n;
        else
            letter = 87 + n;
        Kov_Snprintf(buf, sizeof buf, "Gl.(%c)", (char)(unsigned char)letter);
    } else {
        Kov_Snprintf(buf, sizeof buf, "Gl.(%d)", n);
    }
    return buf;
}
