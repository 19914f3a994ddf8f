// Concrete parameters of a national annex: defaults, the "#EC2" body in all its
// layouts, comparison, copy and checks.
#include "nad/nadec2.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "nad/nadscan.h"
#include "nad/nadtitle.h"
#include "platform/kovcp.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"

namespace {

const char* const kExposureNames[12] = {"---", "X0 ", "XC1", "XC2", "XC3", "XC4",
                                        "XD1", "XD2", "XD3", "XS1", "XS2", "XS3"};
const char* const kJointNames[4] = {"verzahnt", "rau", "glatt", "sehr glatt"};
const char* const kSituationNames[4] = {"ständig/veränderlich", "Ermüdung", "Erdbeben", "außergewöhnlich"};

template <size_t N> void copy_text(char (&dst)[N], const char* src)
{
    strncpy(dst, src, N - 1);
    dst[N - 1] = '\0';
}

// Copies a row of values into an array of the record; a row of another
// length than the array's does not compile.
template <size_t N, size_t M> void put_row(double (&array)[N], const double (&row)[M])
{
    static_assert(N == M, "a row holds exactly as many values as its array");
    for (size_t i = 0; i < N; ++i) array[i] = row[i];
}

using Ec2 = NadEc2Record;

// One field of the concrete block and its preset: a factor, a selector or a
// class (held as a double, exact for these small whole numbers), or an array's
// row of values.
struct Ec2Preset {
    void (*put)(Ec2* r, const double* values);
    double values[NAD_EC2_EXPOSURE_CLASSES]; // the longest array of the block
};

template <auto Field> using Ec2FieldType = std::remove_reference_t<decltype(std::declval<Ec2&>().*Field)>;

template <auto Field> void put_field(Ec2* r, const double* values)
{
    using T = Ec2FieldType<Field>;
    if constexpr (std::is_array_v<T>) {
        for (size_t i = 0; i < std::extent_v<T>; ++i) (r->*Field)[i] = values[i];
    } else {
        r->*Field = static_cast<T>(values[0]);
    }
}

// A factor, selector or class.
template <auto Field> constexpr Ec2Preset preset(double value)
{
    static_assert(!std::is_array_v<Ec2FieldType<Field>>, "an array takes a row of values");
    return Ec2Preset{&put_field<Field>, {value}};
}

// An array: exactly as many values as the array holds.
template <auto Field, size_t N> constexpr Ec2Preset preset(const double (&row)[N])
{
    using T = Ec2FieldType<Field>;
    static_assert(std::is_array_v<T> && std::extent_v<T> == N, "a row holds exactly as many values as its array");
    static_assert(N <= NAD_EC2_EXPOSURE_CLASSES, "no array of the block is longer than the exposure classes");
    Ec2Preset p{&put_field<Field>, {}};
    for (size_t i = 0; i < N; ++i) p.values[i] = row[i];
    return p;
}

// Puts every preset of a table into the record.
template <size_t N> void put_presets(Ec2* r, const Ec2Preset (&table)[N])
{
    for (const Ec2Preset& p : table) p.put(r, p.values);
}

// The stress limits of bridges: the EC's recommended values, which the German
// annex keeps.
constexpr double kStressBridge[] = {0.6, 0.45, 0.8, 1.0, 0.65};

// The EC recommended values.
constexpr Ec2Preset kRecommended[] = {
    preset<&Ec2::na_de>(0),
    preset<&Ec2::version>(1),
    preset<&Ec2::c_min_dur>({0, 1, 1.5, 2.5, 2.5, 3, 3.5, 4, 4.5, 3.5, 4, 4.5}),
    preset<&Ec2::delta_c_dur_gamma>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
    preset<&Ec2::gamma_c>({1.5, 1.5, 1.5, 1.2}),
    preset<&Ec2::gamma_s>({1.15, 1.15, 1.15, 1.0}),
    preset<&Ec2::gamma_c_bridge>({1.5, 1.5, 1.5, 1.2}),
    preset<&Ec2::gamma_s_bridge>({1.15, 1.15, 1.15, 1.0}),
    preset<&Ec2::gamma_c_sls>(1.0),
    preset<&Ec2::gamma_s_sls>(1.0),
    preset<&Ec2::delta_c_dev>(1.0),
    preset<&Ec2::delta_c_dur_st>(0),
    preset<&Ec2::delta_c_dur_add>(0),
    preset<&Ec2::alpha_cc>(1.0),
    preset<&Ec2::alpha_ct>(1.0),
    preset<&Ec2::alpha_cc_pl>(0.8),
    preset<&Ec2::alpha_ct_pl>(0.8),
    preset<&Ec2::alpha_lcc>(0.85),
    preset<&Ec2::alpha_lct>(0.85),
    preset<&Ec2::gamma_ce>(1.2),
    preset<&Ec2::as_min_beam>(0.26),
    preset<&Ec2::as_min_column>(0.10),
    preset<&Ec2::as_vmin_wall>(0.002),
    preset<&Ec2::as_min_beam_floor>(0.0013),
    preset<&Ec2::as_min_column_floor>(0.002),
    preset<&Ec2::k1_redist>(0.44),
    preset<&Ec2::k2_redist>(1.25),
    preset<&Ec2::k3_redist>(0.54),
    preset<&Ec2::k4_redist>(1.25),
    preset<&Ec2::k5_redist>(0.7),
    preset<&Ec2::k6_redist>(0.8),
    preset<&Ec2::redist_extra>(0.7),
    preset<&Ec2::c_rd_c>(0.18),
    preset<&Ec2::v_min>(0.0525),
    preset<&Ec2::k1_shear>(0.15),
    preset<&Ec2::nu_shear>(0.6),
    preset<&Ec2::nu_torsion>(0.6),
    preset<&Ec2::c_lrd_c>(0.15),
    preset<&Ec2::v_l_min>(0.042),
    preset<&Ec2::k_l1>(0.15),
    preset<&Ec2::nu_l_shear>(0.5),
    preset<&Ec2::nu_l_torsion>(0.5),
    preset<&Ec2::cot_theta_min>(1.0),
    preset<&Ec2::cot_theta_max>(2.5),
    preset<&Ec2::nu_1>(0.6),
    preset<&Ec2::nu_1l>(0.5),
    preset<&Ec2::alpha_cw>(1.0),
    preset<&Ec2::k_flange>(0.4),
    preset<&Ec2::joint_c>({0.5, 0.4, 0.2, 0.05}),
    preset<&Ec2::joint_mu>({0.9, 0.7, 0.6, 0.5}),
    preset<&Ec2::joint_nu>({0.6, 0.6, 0.6, 0.6}),
    preset<&Ec2::rho_w_min>(0.08),
    preset<&Ec2::cot_theta_f_tension>(1.0),
    preset<&Ec2::cot_theta_f_compression>(1.2),
    preset<&Ec2::k_p>(1.5),
    preset<&Ec2::k3_crack>(3.4),
    preset<&Ec2::k4_crack>(0.425),
    preset<&Ec2::k1_fatigue>(0.85),
    preset<&Ec2::gamma_f_fat>(1.0),
    preset<&Ec2::k_system>({1.0, 1.3, 1.5, 1.2, 0.4}),
    preset<&Ec2::k1_bar_spacing>(1.0),
    preset<&Ec2::beta_1>(0.15),
    preset<&Ec2::beta_2>(0.25),
    preset<&Ec2::theta_0_inv>(200),
    preset<&Ec2::conductivity_factor>(0.5),
    preset<&Ec2::k_hsc_fire>(1.1),
    preset<&Ec2::k_m_hsc_fire>(0.95),
    preset<&Ec2::lambda_lim>(10.78),
    preset<&Ec2::alpha_cc_bridge>(0.85),
    preset<&Ec2::alpha_ct_bridge>(1.0),
    preset<&Ec2::c_rd_c_bridge>(0.18),
    preset<&Ec2::v_min_bridge>(0.0525),
    preset<&Ec2::k1_shear_bridge>(0.15),
    preset<&Ec2::cot_theta_min_bridge>(1.0),
    preset<&Ec2::cot_theta_max_bridge>(2.5),
    preset<&Ec2::alpha_cw_bridge>(1.0),
    preset<&Ec2::nu_1_bridge>(0.6),
    preset<&Ec2::k1_fatigue_bridge>(0.85),
    preset<&Ec2::k_stress_bridge>(kStressBridge),
    preset<&Ec2::as_min_column_bridge>(0.10),
    preset<&Ec2::as_min_column_floor_bridge>(0.002),
    preset<&Ec2::r_sup_pre>(1.05),
    preset<&Ec2::r_sup_post>(1.10),
    preset<&Ec2::r_inf_pre>(0.95),
    preset<&Ec2::r_inf_post>(0.90),
    preset<&Ec2::as_min_beam_mode>(2),
    preset<&Ec2::as_min_column_mode>(2),
    preset<&Ec2::as_vmin_wall_mode>(2),
    preset<&Ec2::k2_redist_mode>(2),
    preset<&Ec2::k4_redist_mode>(2),
    preset<&Ec2::v_min_mode>(2),
    preset<&Ec2::nu_mode>(2),
    preset<&Ec2::v_l_min_mode>(2),
    preset<&Ec2::nu_l_mode>(2),
    preset<&Ec2::nu_1_mode>(2),
    preset<&Ec2::nu_1l_mode>(2),
    preset<&Ec2::rho_w_min_mode>(2),
    preset<&Ec2::conductivity_mode>(1),
    preset<&Ec2::rebar_class_fire>(0),
    preset<&Ec2::hsc_class_fire>(1),
    preset<&Ec2::lambda_lim_mode>(2),
    preset<&Ec2::as_min_column_bridge_mode>(2),
    preset<&Ec2::v_min_bridge_mode>(2),
    preset<&Ec2::nu_1_bridge_mode>(2),
    preset<&Ec2::reserve_a>(0),
    preset<&Ec2::reserve_b>(0),
    preset<&Ec2::reserve_selector>(0),
};

// The values of the German concrete standards, except the joint values.
constexpr Ec2Preset kGermanStandards[] = {
    preset<&Ec2::na_de>(0),
    preset<&Ec2::version>(1),
    preset<&Ec2::c_min_dur>({0, 0, 1, 2, 2, 2.5, 4, 4, 4, 4, 4, 4}),
    preset<&Ec2::delta_c_dur_gamma>({0, 0, 0, 0, 0, 0, 1, 0.5, 0, 1, 0.5, 0}),
    preset<&Ec2::gamma_c>({1.5, 1.5, 1.5, 1.3}),
    preset<&Ec2::gamma_s>({1.15, 1.15, 1.15, 1.0}),
    preset<&Ec2::gamma_c_bridge>({1.5, 1.5, 1.5, 1.3}),
    preset<&Ec2::gamma_s_bridge>({1.15, 1.15, 1.15, 1.0}),
    preset<&Ec2::gamma_c_sls>(1.0),
    preset<&Ec2::gamma_s_sls>(1.0),
    preset<&Ec2::delta_c_dev>(1.5),
    preset<&Ec2::delta_c_dur_st>(0),
    preset<&Ec2::delta_c_dur_add>(0),
    preset<&Ec2::alpha_cc>(0.85),
    preset<&Ec2::alpha_ct>(1.0),
    preset<&Ec2::alpha_cc_pl>(0.85),
    preset<&Ec2::alpha_ct_pl>(1.0),
    preset<&Ec2::alpha_lcc>(0.75),
    preset<&Ec2::alpha_lct>(1.0),
    preset<&Ec2::gamma_ce>(1.5),
    preset<&Ec2::as_min_beam>(1.0),
    preset<&Ec2::as_min_column>(0.15),
    preset<&Ec2::as_vmin_wall>(0.0015),
    preset<&Ec2::as_min_beam_floor>(0),
    preset<&Ec2::as_min_column_floor>(0),
    preset<&Ec2::k1_redist>(0.64),
    preset<&Ec2::k2_redist>(0.8),
    preset<&Ec2::k3_redist>(0.72),
    preset<&Ec2::k4_redist>(0.8),
    preset<&Ec2::k5_redist>(0.7),
    preset<&Ec2::k6_redist>(0.85),
    preset<&Ec2::redist_extra>(0.8),
    preset<&Ec2::c_rd_c>(0.15),
    preset<&Ec2::v_min>(0),
    preset<&Ec2::k1_shear>(0.12),
    preset<&Ec2::nu_shear>(0.75),
    preset<&Ec2::nu_torsion>(0.75),
    preset<&Ec2::c_lrd_c>(0.15),
    preset<&Ec2::v_l_min>(0),
    preset<&Ec2::k_l1>(0.12),
    preset<&Ec2::nu_l_shear>(0.75),
    preset<&Ec2::nu_l_torsion>(0.75),
    preset<&Ec2::cot_theta_min>(0.5773503),
    preset<&Ec2::cot_theta_max>(3.0),
    preset<&Ec2::nu_1>(0.75),
    preset<&Ec2::nu_1l>(0.75),
    preset<&Ec2::alpha_cw>(1.0),
    preset<&Ec2::k_flange>(0),
    preset<&Ec2::rho_w_min>(0.16),
    preset<&Ec2::cot_theta_f_tension>(1.0),
    preset<&Ec2::cot_theta_f_compression>(1.2),
    preset<&Ec2::k_p>(1.0),
    preset<&Ec2::k3_crack>(0),
    preset<&Ec2::k4_crack>(0.2777777777777778),
    preset<&Ec2::k1_fatigue>(1.0),
    preset<&Ec2::gamma_f_fat>(1.0),
    preset<&Ec2::k_system>({1.0, 0.8, 0.6, 0.7, 2.4}),
    preset<&Ec2::k1_bar_spacing>(1.0),
    preset<&Ec2::beta_1>(0.25),
    preset<&Ec2::beta_2>(0.25),
    preset<&Ec2::theta_0_inv>(200),
    preset<&Ec2::conductivity_factor>(0),
    preset<&Ec2::k_hsc_fire>(1.0),
    preset<&Ec2::k_m_hsc_fire>(1.0),
    preset<&Ec2::lambda_lim>(16),
    preset<&Ec2::as_min_beam_mode>(2),
    preset<&Ec2::as_min_column_mode>(2),
    preset<&Ec2::as_vmin_wall_mode>(2),
    preset<&Ec2::k2_redist_mode>(1),
    preset<&Ec2::k4_redist_mode>(1),
    preset<&Ec2::v_min_mode>(2),
    preset<&Ec2::nu_mode>(2),
    preset<&Ec2::v_l_min_mode>(2),
    preset<&Ec2::nu_l_mode>(2),
    preset<&Ec2::nu_1_mode>(2),
    preset<&Ec2::nu_1l_mode>(2),
    preset<&Ec2::rho_w_min_mode>(2),
    preset<&Ec2::conductivity_mode>(1),
    preset<&Ec2::rebar_class_fire>(0),
    preset<&Ec2::hsc_class_fire>(1),
    preset<&Ec2::lambda_lim_mode>(2),
    preset<&Ec2::k1_fatigue_bridge>(1.0),
    preset<&Ec2::reserve_a>(0),
    preset<&Ec2::reserve_b>(0),
    preset<&Ec2::reserve_selector>(0),
};

// The joint values of the German concrete standards: of the norm edition 1
// and of the others.
constexpr Ec2Preset kGermanJointsEdition1[] = {
    preset<&Ec2::joint_c>({2.4, 2.0, 1.4, 0}),
    preset<&Ec2::joint_mu>({1.0, 0.7, 0.6, 0.5}),
    preset<&Ec2::joint_nu>({0.75, 0.75, 0.75, 0.75}),
};
constexpr Ec2Preset kGermanJoints[] = {
    preset<&Ec2::joint_c>({0.5, 0.4, 0.2, 0}),
    preset<&Ec2::joint_mu>({0.9, 0.7, 0.6, 0.5}),
    preset<&Ec2::joint_nu>({0.7, 0.5, 0.2, 0}),
};

// The bridge block of the German annex to EN 1992-2.
constexpr Ec2Preset kGermanBridge[] = {
    preset<&Ec2::alpha_cc_bridge>(0.85),
    preset<&Ec2::alpha_ct_bridge>(1.0),
    preset<&Ec2::c_rd_c_bridge>(0.15),
    preset<&Ec2::v_min_bridge>(0.0525),
    preset<&Ec2::k1_shear_bridge>(0.12),
    preset<&Ec2::cot_theta_min_bridge>(1.0),
    preset<&Ec2::cot_theta_max_bridge>(1.75),
    preset<&Ec2::alpha_cw_bridge>(1.0),
    preset<&Ec2::nu_1_bridge>(0.75),
    preset<&Ec2::k1_fatigue_bridge>(1.0),
    preset<&Ec2::as_min_column_bridge>(0.15),
    preset<&Ec2::as_min_column_floor_bridge>(0.003),
    preset<&Ec2::as_min_column_bridge_mode>(2),
    preset<&Ec2::v_min_bridge_mode>(2),
    preset<&Ec2::nu_1_bridge_mode>(1),
};

void set_names(NadEc2Record* r)
{
    for (int i = 0; i < 12; ++i) copy_text(r->exposure_class_names[i], kExposureNames[i]);
    for (int i = 0; i < 4; ++i) copy_text(r->joint_surface_names[i], kJointNames[i]);
    // The names are shown on annex pages and in output lists: code page 850.
    for (int i = 0; i < 4; ++i) copy_text(r->design_situation_names[i], cp850(kSituationNames[i]));
}

void set_bridge_block_de(NadEc2Record* r) { put_presets(r, kGermanBridge); }

// Number reader over whitespace-separated tokens; the first failure sticks.
struct Tokens {
    FILE* f;
    bool ok = true;

    void i(int* v)
    {
        if (ok && Nad_Scan(f, "%d", v) != 1) ok = false;
    }
    void d(double* v)
    {
        if (ok && Nad_Scan(f, "%lf", v) != 1) ok = false;
    }
    long at = -1; // the offset of the last word
    // One token as a word, bounded; the rest of an overlong word is passed over.
    void word(char* buf, size_t n)
    {
        if (!ok) return;
        int c;
        while ((c = fgetc(f)) != EOF && isspace(c)) {}
        if (c != EOF) ungetc(c, f);
        at = ftell(f);
        char fmt[16];
        Kov_Snprintf(fmt, sizeof fmt, "%%%zus", n - 1);
        if (fscanf(f, fmt, buf) != 1) {
            ok = false;
            return;
        }
        while ((c = fgetc(f)) != EOF && !isspace(c)) {}
        if (c != EOF) ungetc(c, f);
    }
    void skip_word()
    {
        char tmp[512];
        word(tmp, sizeof tmp);
    }
};

} // namespace

void Nad_Default_Ec2(NadEc2Record* r)
{
    if (!r) return;
    memset(r, 0, sizeof *r);
    set_names(r);
    put_presets(r, kRecommended);
}

void Nad_Default_Ec2_For_Norm(int norm, NadEc2Record* r)
{
    if (!r) return;
    if (norm == 4 || norm == 21) {
        Nad_Default_Ec2(r);
        return;
    }
    // Everything but the bridge stress limits and the prestress scatter factors.
    double k_stress[5];
    memcpy(k_stress, r->k_stress_bridge, sizeof k_stress);
    const double r_sup_pre = r->r_sup_pre, r_sup_post = r->r_sup_post;
    const double r_inf_pre = r->r_inf_pre, r_inf_post = r->r_inf_post;
    memset(r, 0, sizeof *r);
    memcpy(r->k_stress_bridge, k_stress, sizeof k_stress);
    r->r_sup_pre = r_sup_pre;
    r->r_sup_post = r_sup_post;
    r->r_inf_pre = r_inf_pre;
    r->r_inf_post = r_inf_post;

    set_names(r);
    put_presets(r, kGermanStandards);
    if (Nad_Get_Norm_Edition() == 1)
        put_presets(r, kGermanJointsEdition1);
    else
        put_presets(r, kGermanJoints);
    // The bridge values follow the building values.
    r->alpha_cc_bridge = r->alpha_cc;
    r->alpha_ct_bridge = r->alpha_ct;
    r->c_rd_c_bridge = r->c_rd_c;
    r->v_min_bridge = r->v_min;
    r->k1_shear_bridge = r->k1_shear;
    r->cot_theta_min_bridge = r->cot_theta_min;
    r->cot_theta_max_bridge = r->cot_theta_max;
    r->alpha_cw_bridge = r->alpha_cw;
    r->nu_1_bridge = r->nu_1;
    r->as_min_column_bridge = r->as_min_column;
    r->as_min_column_floor_bridge = r->as_min_column_floor;
    r->as_min_column_bridge_mode = r->as_min_column_mode;
    r->v_min_bridge_mode = r->v_min_mode;
    r->nu_1_bridge_mode = r->nu_1_mode;
}

void Nad_Ec2_Bridge_Block_De(NadEc2Record* r)
{
    if (r) set_bridge_block_de(r);
}

NadEc2Record* Nad_Set_Ec2_Na_De(NadEc2Record* r, int value)
{
    if (r) r->na_de = value;
    return r;
}

namespace {

// ---- the stored body -----------------------------------------------------------

// One value of the "#EC2" body in its stored order: its kind, the layout from
// which it is stored (the block before the version: every layout), the blanks
// written before it and whether a line ends after it.
enum class Ec2Kind { Int, Double };

// What a value is besides its place.
enum Ec2Role {
    kCompared = 0,    // a difference counts (ints exactly, doubles beyond 0.0001)
    kReserve = 1,     // stored and read, never compared
    kGarbledIn12 = 2, // layout 12 wrote a stray word into its place
};

const int kEveryLayout = 0;

struct Ec2Field {
    Ec2Kind kind;
    int since;
    int roles;
    int* (*int_at)(Ec2& r, int index);
    double* (*double_at)(Ec2& r, int index);
    int index; // the element of an array
    const char* before;
    bool line_end;

    int* i(const Ec2& r) const { return int_at(const_cast<Ec2&>(r), index); }
    double* d(const Ec2& r) const { return double_at(const_cast<Ec2&>(r), index); }
};

template <auto M> int* int_member(Ec2& r, int) { return &(r.*M); }
template <auto M> double* double_member(Ec2& r, int) { return &(r.*M); }
template <auto M> double* double_element(Ec2& r, int k) { return &(r.*M)[k]; }

// Builds the table line by line, layout by layout.
class Ec2Layout {
public:
    std::vector<Ec2Field> fields;

    Ec2Layout& layout(int since)
    {
        since_ = since;
        return *this;
    }
    template <auto M> Ec2Layout& i(int roles = kCompared)
    {
        fields.push_back({Ec2Kind::Int, since_, roles, &int_member<M>, nullptr, 0, " ", false});
        return *this;
    }
    template <auto M> Ec2Layout& d(int roles = kCompared)
    {
        fields.push_back({Ec2Kind::Double, since_, roles, nullptr, &double_member<M>, 0, " ", false});
        return *this;
    }
    // The elements of an array in turn; before[k] the blanks before element k.
    template <auto M> Ec2Layout& row(int n, const char* const* before = nullptr)
    {
        for (int k = 0; k < n; ++k)
            fields.push_back(
                {Ec2Kind::Double, since_, kCompared, nullptr, &double_element<M>, k, before ? before[k] : " ", false});
        return *this;
    }
    // Two arrays of n elements stored alternately: a[0] b[0] a[1] b[1] ...
    template <auto A, auto B> Ec2Layout& pairs(int n)
    {
        for (int k = 0; k < n; ++k) {
            fields.push_back({Ec2Kind::Double, since_, kCompared, nullptr, &double_element<A>, k, " ", false});
            fields.push_back({Ec2Kind::Double, since_, kCompared, nullptr, &double_element<B>, k, " ", false});
        }
        return *this;
    }
    Ec2Layout& line()
    {
        fields.back().line_end = true;
        return *this;
    }

private:
    int since_ = kEveryLayout;
};

const char* const kStressBlanks[5] = {" ", "  ", "  ", "  ", " "};

// The fields of the body in their stored order; the version follows the block
// of every layout.
std::vector<Ec2Field> make_body_fields()
{
    Ec2Layout b;
    b.i<&Ec2::k2_redist_mode>().i<&Ec2::k4_redist_mode>().i<&Ec2::as_min_beam_mode>().i<&Ec2::v_min_mode>();
    b.i<&Ec2::nu_mode>().i<&Ec2::v_l_min_mode>().i<&Ec2::nu_l_mode>().i<&Ec2::nu_1_mode>();
    b.i<&Ec2::rho_w_min_mode>().d<&Ec2::delta_c_dev>().d<&Ec2::delta_c_dur_st>().d<&Ec2::delta_c_dur_add>();
    b.d<&Ec2::gamma_f_fat>().d<&Ec2::alpha_ct>().line();

    b.d<&Ec2::as_min_beam>().d<&Ec2::rho_w_min>().d<&Ec2::cot_theta_f_tension>();
    b.d<&Ec2::cot_theta_f_compression>().d<&Ec2::k1_redist>().d<&Ec2::k2_redist>().d<&Ec2::k3_redist>();
    b.d<&Ec2::k4_redist>().line();

    b.d<&Ec2::k5_redist>().d<&Ec2::k6_redist>().d<&Ec2::nu_torsion>().d<&Ec2::c_rd_c>().d<&Ec2::v_min>();
    b.d<&Ec2::k1_shear>().d<&Ec2::nu_shear>().d<&Ec2::c_lrd_c>().d<&Ec2::v_l_min>().d<&Ec2::k_l1>().line();

    b.d<&Ec2::nu_l_shear>().d<&Ec2::cot_theta_min>().d<&Ec2::cot_theta_max>();
    b.d<&Ec2::reserve_b>(kReserve | kGarbledIn12).d<&Ec2::nu_1>().d<&Ec2::alpha_cw>().d<&Ec2::k_flange>();
    b.d<&Ec2::k1_fatigue>().d<&Ec2::k3_crack>().d<&Ec2::k4_crack>().line();

    b.pairs<&Ec2::joint_c, &Ec2::joint_mu>(4).line();
    b.row<&Ec2::c_min_dur>(12).line();
    b.row<&Ec2::delta_c_dur_gamma>(12).line();

    b.layout(1).i<&Ec2::nu_1l_mode>().d<&Ec2::nu_1l>().d<&Ec2::reserve_a>(kReserve | kGarbledIn12).line();
    b.layout(2).i<&Ec2::as_min_column_mode>().d<&Ec2::as_min_column>();
    b.i<&Ec2::as_vmin_wall_mode>().d<&Ec2::as_vmin_wall>().line();
    b.layout(3).i<&Ec2::conductivity_mode>().d<&Ec2::conductivity_factor>().i<&Ec2::rebar_class_fire>().line();
    b.layout(4).row<&Ec2::k_system>(5).line();
    b.layout(5).d<&Ec2::alpha_cc>().d<&Ec2::alpha_cc_pl>().d<&Ec2::alpha_ct_pl>().line();
    b.layout(6).d<&Ec2::k_p>().line();
    b.layout(7).d<&Ec2::beta_1>().d<&Ec2::nu_l_torsion>().d<&Ec2::k1_bar_spacing>().d<&Ec2::beta_2>();
    b.d<&Ec2::gamma_c_sls>(kGarbledIn12).d<&Ec2::gamma_s_sls>(kGarbledIn12);
    b.d<&Ec2::as_min_column_floor>().d<&Ec2::as_min_beam_floor>().line();
    b.pairs<&Ec2::gamma_c, &Ec2::gamma_s>(4).line();
    b.i<&Ec2::reserve_selector>().i<&Ec2::na_de>().line();
    b.row<&Ec2::joint_nu>(4).line();
    b.d<&Ec2::alpha_lcc>().d<&Ec2::alpha_lct>().line();
    b.layout(8).i<&Ec2::hsc_class_fire>().d<&Ec2::k_hsc_fire>().line();
    b.layout(9).d<&Ec2::gamma_ce>().line();
    b.layout(10).d<&Ec2::k_m_hsc_fire>().line();
    b.layout(11).i<&Ec2::lambda_lim_mode>().d<&Ec2::lambda_lim>().line();
    b.layout(12).d<&Ec2::redist_extra>().line();

    b.layout(15).d<&Ec2::alpha_cc_bridge>().d<&Ec2::alpha_ct_bridge>().d<&Ec2::c_rd_c_bridge>();
    b.d<&Ec2::v_min_bridge>().d<&Ec2::k1_shear_bridge>().d<&Ec2::cot_theta_min_bridge>();
    b.d<&Ec2::cot_theta_max_bridge>().d<&Ec2::alpha_cw_bridge>().d<&Ec2::nu_1_bridge>();
    b.d<&Ec2::k1_fatigue_bridge>().d<&Ec2::as_min_column_bridge>().d<&Ec2::as_min_column_floor_bridge>().line();
    b.i<&Ec2::as_min_column_bridge_mode>().i<&Ec2::v_min_bridge_mode>().i<&Ec2::nu_1_bridge_mode>().line();
    b.layout(16).row<&Ec2::k_stress_bridge>(5, kStressBlanks).line();
    b.layout(17).pairs<&Ec2::gamma_c_bridge, &Ec2::gamma_s_bridge>(4).line();
    b.d<&Ec2::r_sup_pre>().d<&Ec2::r_inf_pre>().d<&Ec2::r_sup_post>().d<&Ec2::r_inf_post>().line();
    b.layout(18).d<&Ec2::theta_0_inv>().line();
    return b.fields;
}

const std::vector<Ec2Field>& body_fields()
{
    static const std::vector<Ec2Field> fields = make_body_fields();
    return fields;
}

} // namespace

void Nad_Write_Ec2(FILE* f, const NadEc2Record* r)
{
    if (!f || !r) return;
    bool version_written = false;
    for (const Ec2Field& e : body_fields()) {
        if (e.since != kEveryLayout && !version_written) {
            Kov_Fprintf(f, " %d\n", (int)NAD_EC2_LAYOUT);
            version_written = true;
        }
        fputs(e.before, f);
        if (e.kind == Ec2Kind::Int)
            Kov_Fprintf(f, "%d", *e.i(*r));
        else
            Kov_Fprintf_Round_Trip(f, "%lf", *e.d(*r));
        if (e.line_end) fputc('\n', f);
    }
}

namespace {

// Reads one value into its field; a field that layout 12 garbled is passed
// over in that layout.
void read_field(Tokens& t, const Ec2Field& e, NadEc2Record* r, bool garbled)
{
    if (garbled && (e.roles & kGarbledIn12)) {
        t.skip_word();
        return;
    }
    if (e.kind == Ec2Kind::Int)
        t.i(e.i(*r));
    else
        t.d(e.d(*r));
}

// Brings the values read from an older layout v up to date.
void bring_up_to_date(NadEc2Record* r, int v)
{
    if (v <= 6) {
        // The minimum shear strength was stored without the factor 1.5 of the
        // present formula; torsion used the shear values.
        r->v_min *= 1.5;
        r->nu_torsion = r->nu_shear;
        r->nu_l_torsion = r->nu_l_shear;
    }
    if (v <= 13) {
        r->gamma_c_sls = 1.0;
        r->gamma_s_sls = 1.0;
    }
    if (v <= 14 && r->na_de) set_bridge_block_de(r);
    if (v <= 15 && r->na_de) put_row(r->k_stress_bridge, kStressBridge);
    if (v <= 16) {
        put_row(r->gamma_c_bridge, {1.5, 1.5, 1.5, r->na_de ? 1.3 : 1.2});
        put_row(r->gamma_s_bridge, {1.15, 1.15, 1.15, 1.0});
        if (r->na_de) {
            r->r_sup_pre = 1.05;
            r->r_sup_post = 1.10;
            r->r_inf_pre = 0.95;
            r->r_inf_post = 0.90;
        } else {
            r->r_sup_pre = r->r_sup_post = r->r_inf_pre = r->r_inf_post = 1.0;
        }
    }
    // Up to layout 17 theta_0_inv was not stored and keeps its preset.
}

} // namespace

int Nad_Read_Ec2(FILE* f, NadEc2Record* r)
{
    if (!f || !r) return 0;
    Nad_Default_Ec2(r);
    r->version = 0;
    // Whatever was read, also of a section damaged halfway, keeps the rules
    // of its annex (the German one fixes the fire factors): else the first
    // save would store values that the next read corrects.
    struct CheckWhatWasRead {
        NadEc2Record* r;
        ~CheckWhatWasRead() { Nad_Check_Ec2(r, 0); }
    } check_at_end{r};

    Tokens t{f};
    // Layout 12 wrote garbage into one place of the block: its word is held
    // back until the version is known.
    char held[512] = "";
    const Ec2Field* held_field = nullptr;
    long held_at = -1;
    const std::vector<Ec2Field>& fields = body_fields();
    size_t k = 0;
    for (; k < fields.size() && fields[k].since == kEveryLayout; ++k) {
        if (fields[k].roles & kGarbledIn12) {
            t.word(held, sizeof held);
            held_at = t.at;
            held_field = &fields[k];
        } else {
            read_field(t, fields[k], r, false);
        }
    }

    int v = 0;
    t.i(&v);
    if (!t.ok) return 0;

    const bool garbled = (v == 12);
    if (!garbled && held_field) {
        // Through the one reader of numbers, as Nad_Scan reads the others.
        double value = 0;
        if (std::strchr(held, ',') || Kov_Read_Number(held, &value) != KOV_NUMBER_OK) {
            Nad_Scan_Note_Refused(held, held_at);
            return 0;
        }
        *held_field->d(*r) = value;
    }
    for (; k < fields.size() && fields[k].since <= v; ++k) read_field(t, fields[k], r, garbled);
    if (!t.ok) return 0;

    bring_up_to_date(r, v);
    if (v != 0) r->version = v;
    return 1;
}

namespace {

bool differs(double a, double b) { return std::fabs(a - b) > 0.0001; }

} // namespace

int Nad_Differs_Ec2(const NadEc2Record* a, const NadEc2Record* b)
{
    if (!a || !b) return 1;
    if (a->version < 1 || b->version < 1) return 0;
    // Selectors, classes and the annex choice exactly; factors, covers and
    // joint values beyond the tolerance.
    for (const Ec2Field& e : body_fields()) {
        if (e.roles & kReserve) continue;
        if (e.kind == Ec2Kind::Int ? *e.i(*a) != *e.i(*b) : differs(*e.d(*a), *e.d(*b))) return 1;
    }
    return 0;
}

void Nad_Copy_Ec2(NadEc2Record* dst, const NadEc2Record* src)
{
    if (!dst || !src || dst == src) return;
    const int version = dst->version;
    const double reserve_a = dst->reserve_a;
    const double reserve_b = dst->reserve_b;
    // Every other field is copied; the name tables as terminated texts.
    *dst = *src;
    for (int i = 0; i < 12; ++i) dst->exposure_class_names[i][4] = '\0';
    for (int i = 0; i < 4; ++i) dst->joint_surface_names[i][10] = '\0';
    for (int i = 0; i < 4; ++i) dst->design_situation_names[i][20] = '\0';
    dst->version = version;
    dst->reserve_a = reserve_a;
    dst->reserve_b = reserve_b;
}

int Nad_Check_Ec2(NadEc2Record* r, int repair)
{
    if (!r) return 0;
    if (r->na_de) {
        r->k_hsc_fire = 1.0;
        r->k_m_hsc_fire = 1.0;
    }
    int count = 0;
    auto check = [&](int* field, int lo, int hi, int fallback) {
        if (*field < lo || *field > hi) {
            ++count;
            if (repair) *field = fallback;
        }
    };
    int* selectors[] = {&r->as_min_beam_mode,  &r->as_min_column_mode,
                        &r->as_vmin_wall_mode, &r->k2_redist_mode,
                        &r->k4_redist_mode,    &r->v_min_mode,
                        &r->nu_mode,           &r->v_l_min_mode,
                        &r->nu_l_mode,         &r->nu_1_mode,
                        &r->nu_1l_mode,        &r->rho_w_min_mode,
                        &r->lambda_lim_mode,   &r->as_min_column_bridge_mode,
                        &r->v_min_bridge_mode, &r->nu_1_bridge_mode};
    for (int* s : selectors) check(s, 1, 2, 2);
    check(&r->rebar_class_fire, 0, 1, 0);
    check(&r->hsc_class_fire, 1, 3, 1);
    check(&r->reserve_selector, 0, 2, 1);
    return count;
}
