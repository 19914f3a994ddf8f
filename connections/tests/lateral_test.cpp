// Lateral capacities worked by hand (python3 beside the formulas) from
// EN 1995-1-1 (8.6), (8.7), (8.9), (8.10), DIN 1052 and the simplified
// method's R = k c sqrt(2 M_y f_h d). C24: rho_k 350, C30: rho_k 380.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "connections/connmsg.h"
#include "connections/johansen.h"
#include "connections/plates.h"
#include "connections/simplified.h"
#include "materials/matkind.h"
#include "test_support/annex/scopedannex.h"

namespace {
const double kDeg = 0.017453292519944444;

ConnectionResult Fresh()
{
    ConnectionResult r;
    Conn_Clear(&r);
    return r;
}

void Expect_Finite(const ConnectionResult& r)
{
    const double fields[] = {r.fvk,  r.fvd,   r.gamma_m, r.check_factor, r.check_factor_2, r.my_rk, r.fh1, r.fh2,
                             r.my_d, r.fh1_d, r.fh2_d,   r.t_req,        r.t_req_2,        r.k90,   r.fh0};
    for (double f : fields) EXPECT_TRUE(std::isfinite(f));
}

// Bolt d 16, C24/C24, t1 60, t2 100, alpha 0 / 90 deg, f_u 400, single shear.
void Bolt_Example(int no_clearance, ConnectionResult* r)
{
    Johansen_Timber(1, 1, 16, 0, 90, 0, 0, no_clearance, 0, 30, 0, 90 * kDeg, 60, 100, 350, 350, 0, 0, 5, 5, 400,
                    nullptr, nullptr, r);
}
} // namespace

TEST(JohansenTimber, BoltInBothRuleSets)
{
    {
        ScopedAnnex annex(1);
        ConnectionResult r = Fresh();
        Bolt_Example(1, &r);
        EXPECT_NEAR(r.fh1, 24.108, 1e-9);
        EXPECT_NEAR(r.fh2, 15.16226, 1e-5);
        EXPECT_NEAR(r.check_factor_2, 0.628931, 1e-6);
        EXPECT_NEAR(r.my_rk, 162141.13, 0.01);
        EXPECT_EQ(r.governing_mode, 4);
        EXPECT_NEAR(r.fvk, 9712.416, 1e-3);
        EXPECT_NEAR(r.gamma_m, 1.3, 1e-12);
        EXPECT_EQ(r.message_code, 0);
        r = Fresh();
        Bolt_Example(0, &r); // bears on 17 mm
        EXPECT_NEAR(r.fvk, 9600.528, 1e-3);

        r = Fresh();
        Johansen_Timber_Design(1.3, 1.3, 1.1, 0.8, 0.8, 1, 16, 0, 90, 0, 0, 1, 0, 30, 0, 90 * kDeg, 60, 100, 350, 350,
                               0, 0, 5, 5, 400, nullptr, nullptr, &r);
        EXPECT_EQ(r.governing_design_mode, 3);
        EXPECT_NEAR(r.fvd, 6076.661, 1e-3);
    }
    ScopedAnnex din(ScopedAnnex::kNone);
    ConnectionResult r = Fresh();
    Bolt_Example(1, &r);
    // mode 3 (9874.57 / 1.3 = 7595.83) wins over mode 4 (9249.92 / 1.2 = 7708.27)
    EXPECT_EQ(r.governing_mode, 3);
    EXPECT_NEAR(r.fvk, 9874.574, 1e-3);
    EXPECT_NEAR(r.gamma_m, 1.3, 1e-12);
    // switch 2: no partial factors, the smallest characteristic value (mode 4)
    r = Fresh();
    Johansen_Timber(2, 1, 16, 0, 90, 0, 0, 1, 0, 30, 0, 90 * kDeg, 60, 100, 350, 350, 0, 0, 5, 5, 400, nullptr, nullptr,
                    &r);
    EXPECT_EQ(r.governing_mode, 4);
    EXPECT_NEAR(r.fvk, 9249.920, 1e-3);
    EXPECT_EQ(r.gamma_m, 1.0);
}

TEST(JohansenTimber, NailsWithTheirPenetration)
{
    {
        ScopedAnnex annex(1);
        ConnectionResult r = Fresh();
        Johansen_Timber(1, 1, 3.1, 70, 90, 0, 0, 0, 0, 0, 0, 0, 24, 60, 350, 350, 0, 0, 5, 5, 600, nullptr, nullptr,
                        &r);
        EXPECT_EQ(r.governing_mode, 4);
        EXPECT_NEAR(r.fvk, 672.250, 1e-3);
        // double shear, but the nail reaches only one plane: the single-shear modes with t2' = 30
        r = Fresh();
        Johansen_Timber(1, 2, 4, 70, 90, 0, 0, 0, 0, 0, 0, 0, 40, 40, 350, 350, 0, 0, 5, 5, 600, nullptr, nullptr, &r);
        EXPECT_EQ(r.governing_mode, 5);
        EXPECT_NEAR(r.fvk, 1012.069, 1e-3);
    }
    ScopedAnnex din(ScopedAnnex::kNone);
    ConnectionResult r = Fresh();
    Johansen_Timber(1, 1, 3.1, 70, 90, 0, 0, 0, 0, 0, 0, 0, 24, 60, 350, 350, 0, 0, 5, 5, 600, nullptr, nullptr, &r);
    EXPECT_EQ(r.governing_mode, 4);
    EXPECT_NEAR(r.fvk, 640.238, 1e-3);
}

TEST(JohansenTimber, MissingEmbedmentGivesZeroAndTheCode)
{
    ScopedAnnex annex(1);
    ConnectionResult r = Fresh();
    // gypsum board as member 1 under a bolt has no embedment strength
    Johansen_Timber(1, 1, 12, 0, 90, 0, 0, 1, 0, 30, 0, 0, 12.5, 100, 680, 350, 5, 0, 0, 5, 400, nullptr, nullptr, &r);
    EXPECT_EQ(r.message_code, CONN_MSG_NO_EMBEDMENT_MEMBER_1);
    EXPECT_EQ(r.fvk, 0.0);
    Expect_Finite(r);
    r = Fresh();
    Johansen_Timber_Design(1.3, 1.3, 1.1, 0.8, 0.8, 1, 12, 0, 90, 0, 0, 1, 0, 30, 0, 0, 12.5, 100, 680, 350, 5, 0, 0, 5,
                           400, nullptr, nullptr, &r);
    EXPECT_EQ(r.fvd, 0.0);
    Expect_Finite(r);
    r = Fresh();
    EXPECT_EQ(Connector_Bolt_Part(1, 12, 0, 1, 0, 12.5, 100, 350, 680, 5, 0, 0, 5, 400, 0, 0, nullptr, nullptr, &r),
              0.0);
    EXPECT_EQ(r.message_code, CONN_MSG_NO_EMBEDMENT_MEMBER_1);
    Expect_Finite(r);
}

// A bolt d 16 (f_u 400, no clearance) through C24 where the thin member's own
// embedment governs: member 1 100 mm thick along the grain (f_h,1 24.108),
// member 2 loaded across it (f_h,2 15.162264, beta 0.628931). Single shear
// with t_2 12: mode 2, f_h,2 t_2 d; double shear with a middle member of 20:
// mode 8, 0.5 f_h,2 t_2 d. Both carry no rope effect and are lowered by the
// rope share that the design adds afterwards. Worked out independently by
// connections/tests/hand/johansen.py; the next mode is far above (mode 5
// 7745.58 in single shear, mode 10 11302.26 in double shear). Under DIN 1052
// both modes have gamma_M 1.3 and still govern.
TEST(JohansenTimber, ThinMemberModesGovern)
{
    const struct {
        bool annex;
        int configuration;
        double t2, rope;
        int mode;
        double fvk;
    } cases[] = {
        {true, 1, 12, 0, 2, 2911.154717},   {true, 2, 20, 0, 8, 2425.962264},  {true, 1, 12, 500, 2, 2411.154717},
        {true, 2, 20, 500, 8, 1925.962264}, {false, 1, 12, 0, 2, 2911.154717}, {false, 2, 20, 0, 8, 2425.962264},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.configuration) + " shear planes, annex " + std::to_string(c.annex) + ", rope " +
                     std::to_string(c.rope));
        ScopedAnnex annex(c.annex ? 1 : ScopedAnnex::kNone);
        ConnectionResult r = Fresh();
        r.rope_share = c.rope;
        Johansen_Timber(1, c.configuration, 16, 0, 90, 0, 0, 1, 0, 30, 0, 90 * kDeg, 100, c.t2, 350, 350, 0, 0, 5, 5,
                        400, nullptr, nullptr, &r);
        EXPECT_NEAR(r.fh1, 24.108, 1e-9);
        EXPECT_NEAR(r.fh2, 15.162264, 1e-6);
        EXPECT_EQ(r.governing_mode, c.mode);
        EXPECT_NEAR(r.fvk, c.fvk, 1e-6);
        EXPECT_NEAR(r.gamma_m, 1.3, 1e-12);
    }
    // The design values: f_h,d = 0.8 / 1.3 f_h, M_y,d = M_y / 1.1, no rope share.
    ScopedAnnex annex(1);
    const struct {
        int configuration;
        double t2;
        int mode;
        double fvd;
    } design[] = {{1, 12, 2, 1791.479826}, {2, 20, 8, 1492.899855}};
    for (const auto& c : design) {
        SCOPED_TRACE(std::to_string(c.configuration) + " shear planes, design values");
        ConnectionResult r = Fresh();
        Johansen_Timber_Design(1.3, 1.3, 1.1, 0.8, 0.8, c.configuration, 16, 0, 90, 0, 0, 1, 0, 30, 0, 90 * kDeg, 100,
                               c.t2, 350, 350, 0, 0, 5, 5, 400, nullptr, nullptr, &r);
        EXPECT_EQ(r.governing_design_mode, c.mode);
        EXPECT_NEAR(r.fvd, c.fvd, 1e-6);
    }
}

TEST(ConnectionGammaM, ModeFactors)
{
    {
        ScopedAnnex din(ScopedAnnex::kNone);
        const double din_factors[] = {1.3, 1.3, 1.3, 1.2, 1.2, 1.1, 1.3, 1.3, 1.2, 1.1, 1.3, 1.1, 1.3, 1.2, 1.1,
                                      1.3, 1.2, 1.1, 1.3, 1.1, 1.3, 1.1, 1.3, 1.1, 1.3, 1.1, 1.3, 1.2, 1.1};
        for (int m = 1; m <= 29; ++m) EXPECT_EQ(Connection_Gamma_M(m, 0), din_factors[m - 1]) << m;
        EXPECT_EQ(Connection_Gamma_M(30, 0), -1.0);
        EXPECT_EQ(Connection_Gamma_M(0, 1), -1.0);
        EXPECT_EQ(Connection_Gamma_M(6, 2), 1.0);
        // a mode-1 value of 1100 governs over a mode-6 value of 1000 (846 < 909)
        EXPECT_LT(1100 / Connection_Gamma_M(1, 0), 1000 / Connection_Gamma_M(6, 0));
    }
    ScopedAnnex annex(1);
    annex.record.gamma_m_connections = 1.25;
    EXPECT_EQ(Connection_Gamma_M(6, 0), 1.25);
    EXPECT_EQ(Connection_Gamma_M(30, 1), 1.25);
}

TEST(JohansenPlateSecond, TimberOnASteelPlate)
{
    ScopedAnnex annex(1);
    // bolt d 12 without clearance, C24 t 40 at 0 deg, f_u 400:
    // f = 25.256; 16: 12122.9; 17: 12122.9 (sqrt(2 + 4 M / (f d t^2)) - 1); 18: 1.15 * 2 sqrt(M f d)
    const double f = 25.256, t = 40, d = 12, my = 0.3 * 400 * std::pow(12.0, 2.6);
    const double m16 = f * t * d, m17 = m16 * (std::sqrt(2 + 4 * my / (f * d * t * t)) - 1);
    const double m18 = 1.15 * 2 * std::sqrt(my * f * d);
    ConnectionResult r = Fresh();
    Johansen_Plate_Second(1, 12, 30, 0, 0, 0, 1, 0, 40, 350, 0, 5, 400, &r);
    EXPECT_NEAR(r.fh1, f, 1e-9);
    const double smallest = std::fmin(m16, std::fmin(m17, m18));
    EXPECT_NEAR(r.fvk, smallest, 1e-6);
    EXPECT_EQ(r.governing_mode, smallest == m17 ? 17 : (smallest == m18 ? 18 : 16));
    EXPECT_NEAR(r.fvd, smallest / 1.3, 1e-6);
    r = Fresh();
    Johansen_Plate_Second_Design(1.3, 0, 0, 1.1, 0.9, 12, 30, 0, 0, 0, 1, 0, 40, 350, 0, 5, 400, &r);
    const double fd = 0.9 / 1.3 * f, md = my / 1.1;
    const double d16 = fd * t * d, d17 = d16 * (std::sqrt(2 + 4 * md / (fd * d * t * t)) - 1),
                 d18 = 2 * std::sqrt(md * fd * d);
    EXPECT_NEAR(r.fvd, std::fmin(d16, std::fmin(d17, d18)), 1e-6);
    // wood screws keep a moment in the design values
    r = Fresh();
    Johansen_Plate_Second_Design(1.3, 0, 0, 1.1, 0.9, 6, 3, 0, 0, 0, 1, 0, 40, 350, 0, 5, 400, &r);
    EXPECT_GT(r.fvd, 0.0);
}

namespace {
ConnectionInput Plate_Bolt(double t1)
{
    ConnectionInput in;
    std::memset(&in, 0, sizeof in);
    in.type = FT_BOLT;
    in.no_clearance = 1;
    in.steel_grade = -1;
    in.d = in.d_work = 10;
    in.shear_planes = 1;
    in.method = 1;
    in.kind1 = MK_STEEL_PLATE;
    in.kind2 = MK_SOFTWOOD;
    in.grade2 = 7;
    in.t1 = t1;
    in.t2 = 70;
    in.fu = 400;
    in.gamma_m2 = 1.3;
    in.gamma_m_fastener = 1.1;
    return in;
}
} // namespace

TEST(JohansenPlateFirst, ThinBetweenAndThickPlates)
{
    const struct {
        int annex;
        double t1;
        int state, mode;
        double fvk;
    } cases[] = {
        {1, 5, 0, 12, 5952.829},  // thin: 1.15 sqrt(2 M f d) below 0.4 f t d
        {1, 7, 1, 29, 6939.127},  // between, x 0.4: 0.6 thin + 0.4 thick, the thick choice reported
        {1, 10, 2, 15, 8418.572}, // thick: 2.3 sqrt(M f d)
        {0, 10, 2, 15, 7320.498}, // DIN: 2 sqrt(M f d), quotient 6655 below 7567 and 15101
    };
    for (const auto& c : cases) {
        ScopedAnnex din(ScopedAnnex::kNone);
        ScopedAnnex annex(c.annex ? 1 : ScopedAnnex::kNone);
        ConnectionResult r = Fresh();
        r.rho2 = 380;
        Johansen_Plate_First(Plate_Bolt(c.t1), &r);
        EXPECT_EQ(r.plate_state, c.state) << c.t1;
        EXPECT_EQ(r.governing_mode, c.mode) << c.t1;
        EXPECT_NEAR(r.fvk, c.fvk, 1e-3) << c.t1;
        EXPECT_NEAR(r.fh2, 28.044, 1e-9);
        EXPECT_NEAR(r.gamma_m, c.annex ? 1.3 : 1.1, 1e-12);
        EXPECT_NEAR(r.fvd, r.fvk / r.gamma_m, 1e-6);
    }
}

// Each mode of a steel plate as member 1 made to govern by t1 and t2 (bolt d 10
// without clearance, rho_k 380, along the grain): EN 1995-1-1 (8.9), (8.10),
// (8.12), (8.13) and the interpolation between t1 = 0.5 d and d, under the
// EC's recommendation and the German annex alike, and DIN 1052's rules without
// an annex (the thin plate's (sqrt 2 - 1) f t d, no 1.15, gamma_M per mode).
// Values from connections/tests/hand/steel_plates.py.
TEST(JohansenPlateFirst, EachModeGovernsItsCase)
{
    const struct {
        const char* what;
        int rules; // 0, 1: the annex's na_de; -1: DIN 1052
        double t1, t2;
        int planes, state, mode;
        double fvk, gamma_m;
    } cases[] = {
        {"thin, 0.4 f t d", 0, 5, 8, 1, 0, 11, 897.4080, 1.3},
        {"thin, 1.15 sqrt(2 M f d)", 0, 5, 70, 1, 0, 12, 5952.8295, 1.3},
        {"thick, f t d", 0, 10, 15, 1, 2, 13, 4206.6000, 1.3},
        {"thick, mixed mode", 0, 10, 35, 1, 2, 14, 5877.7144, 1.3},
        {"thick, 2.3 sqrt(M f d)", 0, 10, 70, 1, 2, 15, 8418.5721, 1.3},
        {"between, f t d", 0, 7.5, 15, 1, 1, 27, 2944.6200, 1.3},
        {"between, mixed mode", 0, 7.5, 35, 1, 1, 28, 4901.9372, 1.3},
        {"just above the thin border", 0, 5.01, 70, 1, 1, 29, 5957.7609, 1.3},
        {"just below the thick border", 0, 9.99, 70, 1, 1, 29, 8413.6407, 1.3},
        {"double, thin, 0.5 f t d", 0, 5, 30, 2, 0, 19, 4206.6000, 1.3},
        {"double, thin, 1.15 sqrt(2 M f d)", 0, 5, 70, 2, 0, 20, 5952.8295, 1.3},
        {"double, thick, 0.5 f t d", 0, 10, 30, 2, 2, 21, 4206.6000, 1.3},
        {"double, between, 0.5 f t d", 0, 7.5, 30, 2, 1, 23, 4206.6000, 1.3},
        {"double, between, 2.3 sqrt(M f d)", 0, 7.5, 70, 2, 1, 24, 7185.7008, 1.3},
        {"German annex: thin, 0.4 f t d", 1, 5, 8, 1, 0, 11, 897.4080, 1.3},
        {"German annex: thick, mixed mode", 1, 10, 35, 1, 2, 14, 5877.7144, 1.3},
        {"German annex: double, thin, 1.15 sqrt", 1, 5, 70, 2, 0, 20, 5952.8295, 1.3},
        {"DIN: thin, (sqrt 2 - 1) f t d", -1, 5, 8, 1, 0, 11, 929.2964, 1.3},
        {"DIN: thin, sqrt(2 M f d)", -1, 5, 70, 1, 0, 12, 5176.3734, 1.1},
        {"DIN: thick, f t d", -1, 10, 15, 1, 2, 13, 4206.6000, 1.3},
        {"DIN: thick, mixed mode", -1, 10, 35, 1, 2, 14, 5877.7144, 1.2},
        {"DIN: double, thin, sqrt(2 M f d)", -1, 5, 70, 2, 0, 20, 5176.3734, 1.1},
        {"DIN: double, thick, 0.5 f t d", -1, 10, 30, 2, 2, 21, 4206.6000, 1.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedAnnex annex(c.rules < 0 ? int(ScopedAnnex::kNone) : c.rules);
        ConnectionInput in = Plate_Bolt(c.t1);
        in.t2 = c.t2;
        in.shear_planes = c.planes;
        ConnectionResult r = Fresh();
        r.rho2 = 380;
        Johansen_Plate_First(in, &r);
        EXPECT_EQ(r.plate_state, c.state);
        EXPECT_EQ(r.governing_mode, c.mode);
        EXPECT_NEAR(r.fvk, c.fvk, 1e-3);
        EXPECT_NEAR(r.gamma_m, c.gamma_m, 1e-12);
        if (c.state != 1) {
            EXPECT_NEAR(r.fvd, c.fvk / c.gamma_m, 1e-3);
        }
    }
}

TEST(JohansenPlateFirst, ShearPlanesAndDesignValues)
{
    ScopedAnnex annex(1);
    ConnectionInput in = Plate_Bolt(10);
    in.shear_planes = 3;
    ConnectionResult r = Fresh();
    r.rho2 = 380;
    Johansen_Plate_First(in, &r);
    EXPECT_EQ(r.fvk, 0.0);
    EXPECT_EQ(r.governing_mode, 19);

    // design values of the thick plate: 2 sqrt(M_d f_d d) with f_d = 0.8 / 1.3 f, M_d = M / 1.1
    in = Plate_Bolt(10);
    r = Fresh();
    r.rho2 = 380;
    r.kmod2 = 0.8;
    Johansen_Plate_First_Design(in, &r);
    const double fd = 0.8 / 1.3 * 28.044, md = 0.3 * 400 * std::pow(10.0, 2.6) / 1.1;
    EXPECT_EQ(r.governing_design_mode, 15);
    EXPECT_NEAR(r.fvd, 2 * std::sqrt(md * fd * 10), 1e-6);

    // double shear, thick plates: min(0.5 f t2 d, 2.3 sqrt(M f d))
    in = Plate_Bolt(10);
    in.shear_planes = 2;
    r = Fresh();
    r.rho2 = 380;
    Johansen_Plate_First(in, &r);
    EXPECT_EQ(r.governing_mode, 22);
    EXPECT_NEAR(r.fvk, 8418.572, 1e-3);

    // a special nail of type 22 in a 2 mm steel plate counts as thick
    in = Plate_Bolt(2);
    in.type = FT_SPECIAL_NAIL_3A;
    in.d = in.d_work = 6;
    in.fu = 600;
    r = Fresh();
    r.rho2 = 380;
    r.penetration = 50;
    Johansen_Plate_First(in, &r);
    EXPECT_EQ(r.plate_state, 2);
}

TEST(SimplifiedMethod, NailsInTimber)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    // does not reach member 2
    Conn_Clear(nullptr);
    ConnectionResult r = Fresh();
    EXPECT_EQ(Lateral_Nail_Timber(1, 4, 20, 600, 0, 0, 24, 60, 350, 350, 0, 0, 0, 0, 5, 5, nullptr, nullptr, &r), 0.0);
    EXPECT_EQ(r.message_code, CONN_MSG_TOO_SHORT);
    EXPECT_EQ(ConnMessageListB.count, 2); // the required values and the analysis both push it
    EXPECT_EQ(ConnMessageListB.codes[0], CONN_MSG_NAIL_SHORT_OF_MEMBER_2);
    // passes member 2 in single shear: k 1, the fastener is too long
    r = Fresh();
    const double R =
        Lateral_Nail_Timber(1, 4, 120, 600, 0, 0, 24, 60, 350, 350, 0, 0, 0, 0, 5, 5, nullptr, nullptr, &r);
    EXPECT_EQ(r.check_factor, 1.0);
    EXPECT_EQ(r.message_code, CONN_MSG_TOO_LONG);
    const double f = 0.082 * 350 * std::pow(4.0, -0.3), my = 180 * std::pow(4.0, 2.6);
    EXPECT_NEAR(R, std::sqrt(2 * f * my * 4), 1e-9);
    EXPECT_NEAR(r.fvk, R, 1e-12);
}

TEST(SimplifiedMethod, TheCheckVariants)
{
    ScopedAnnex annex(1);
    ConnectionResult r = Fresh();
    // gypsum fibre board t1 10 over C24, nail d 3 L 60: k (10/21) * (10/21) * (2.5/3)
    double R = Lateral_Gypsum_Fibre_Nail(3, 60, 600, 0, 0, 10, 60, 1150, 350, 9, 0, 0, 5, &r);
    EXPECT_NEAR(r.check_factor, 0.188964, 1e-6);
    EXPECT_NEAR(R, 92.0459, 1e-4);
    // staples: both legs in C24
    r = Fresh();
    R = Lateral_Staple(1, 1.53, 50, 800, 0, 24, 60, 350, 350, 0, 0, 5, 5, nullptr, nullptr, &r);
    EXPECT_NEAR(R, 473.5136, 1e-4);
    EXPECT_EQ(r.check_factor, 1.0);
    EXPECT_EQ(Lateral_Staple(1, 1.53, 50, 800, 0, 2, 60, 7850, 350, 12, 0, 0, 5, nullptr, nullptr, nullptr), 0.0);
    // wood screw d 6 L 80, t1 30 below its 31.14 mm: k 0.96328
    r = Fresh();
    R = Lateral_Wood_Screw(1, 6, 80, 400, 0, 0, 0, 30, 60, 350, 350, 0, 0, 0, 0, 5, 5, nullptr, nullptr, &r);
    EXPECT_NEAR(r.check_factor, 0.963284, 1e-6);
    EXPECT_NEAR(R, 1087.0149, 1e-4);
    EXPECT_NEAR(r.my_rk, 60 * std::pow(6.0, 2.6), 1e-9);
    // nail d 3.1 L 70 from OSB 15 into C24: panel minimum 7 d, factor 0.8
    r = Fresh();
    R = Lateral_Nail_Panel(1, 3.1, 70, 600, 0, 0, 0, 15, 60, 600, 350, 0, 0, 4, 0, 0, 5, nullptr, nullptr, &r);
    EXPECT_NEAR(r.check_factor, 15 / 21.7, 1e-9);
    EXPECT_EQ(r.panel_factor, 0.8);
    EXPECT_NEAR(R, 499.5839, 1e-4);
    EXPECT_EQ(Board_Density_Value(1.1, 5), 950.0);
    EXPECT_EQ(Board_Density_Value(1.5, 5), 680.0);
    EXPECT_EQ(Board_Density_Value(2, 5), 0.0);
    EXPECT_EQ(Board_Density_Value(2, 4), 800.0);
}

// A wood screw's penetration into member 2 against its required value
// t2,req = 1.15 * 4 / sqrt(1 + beta) * sqrt(M_y / (f_h,2 d)) (DIN 1052:2008,
// 12.2.2, the middle member's form that the screws take whatever the case):
// d 6 from C24 t1 40 into C24 t2 60, f_u 400, beta = 1 (the same timber
// both sides), f_h = 0.082 rho_k d^-0.3 = 16.766 (EN 1995-1-1 (8.15), the
// nail rule of screws up to 6 mm), M_y = 0.3 f_u d^2.6: t2,req = 4.6 / sqrt(2)
// * 11.2174 = 36.487 mm (t1 40 over its 31.14 mm). k = min(1, p / t2,req), R =
// k sqrt(2 f_h 0.15 f_u d^2.6 d) (python3 beside the formulas). Penetrations
// of 24 and 32 mm lie between 2.3 and 3.25 sqrt(M_y / (f_h d)).
TEST(SimplifiedMethod, AWoodScrewsPenetrationAgainstItsRequiredValue)
{
    ScopedAnnex annex(1);
    const struct {
        double L, k, R;
    } cases[] = {
        {64, 0.6577715, 742.26021},
        {72, 0.8770287, 989.68028},
        {80, 1.0, 1128.44692},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.L);
        ConnectionResult r = Fresh();
        const double R =
            Lateral_Wood_Screw(1, 6, c.L, 400, 0, 0, 0, 40, 60, 350, 350, 0, 0, 0, 0, 5, 5, nullptr, nullptr, &r);
        EXPECT_NEAR(r.check_factor, c.k, 1e-7);
        EXPECT_NEAR(r.check_factor_2, 1.0, 1e-12);
        EXPECT_NEAR(R, c.R, 1e-4);
    }
}

TEST(SimplifiedMethod, PenetrationReduction)
{
    ScopedAnnex annex(1);
    double p = -1, k = -1, t1_min = -1, t2_req = -1;
    int planes = -1;
    EXPECT_EQ(Nail_Penetration_Reduction(30, 400, 1, 12, 100, 90, 0, 0, 0, 0, 40, 60, 350, 350, 0, 0, 5, 5, nullptr,
                                         nullptr, &p, &planes, &k, &t1_min, &t2_req),
              0);
    EXPECT_EQ(p, -1);
    EXPECT_EQ(k, -1);
    // nails d 4 through steel plates of 2, 3, 4 mm: n = 9, 9.5, 10
    const double plates[][2] = {{2, 36}, {3, 38}, {4, 40}};
    for (const auto& pl : plates) {
        EXPECT_EQ(Nail_Penetration_Reduction(0, 600, 1, 4, 60, 90, 0, 0, 0, 0, pl[0], 80, 0, 350, 12, 0, 0, 5, nullptr,
                                             nullptr, &p, &planes, &k, &t1_min, &t2_req),
                  1);
        EXPECT_NEAR(t2_req, pl[1], 1e-9);
        EXPECT_EQ(k, 1.0);
    }
}

TEST(PlateChecks, NailsThroughASteelPlate)
{
    const struct {
        double t1, R, c, t_req_2;
        int state;
    } cases[] = {{2, 1001.132, 1.0, 36, 0}, {3, 1201.358, 1.2, 38, 1}, {4, 1401.584, 1.4, 40, 2}};
    for (int annex_on : {0, 1}) {
        ScopedAnnex din(ScopedAnnex::kNone);
        ScopedAnnex annex(annex_on ? 1 : ScopedAnnex::kNone);
        for (const auto& c : cases) {
            ConnectionResult r = Fresh();
            const double R = Lateral_Nail_Plate_First(0, 1, 4, 60, 90, 80, 0, 0, c.t1, 0, 600, 12, 0, 0, 5, 350, &r);
            EXPECT_NEAR(R, c.R, 1e-3) << c.t1;
            EXPECT_NEAR(r.plate_factor, c.c, 1e-12);
            EXPECT_NEAR(r.t_req_2, c.t_req_2, 1e-9);
            EXPECT_EQ(r.plate_state, c.state);
        }
    }
    ScopedAnnex annex(1);
    ConnectionResult r = Fresh();
    Lateral_Nail_Plate_First(22, 1, 6, 60, 90, 80, 0, 0, 2, 0, 600, 12, 0, 0, 5, 350, &r);
    EXPECT_EQ(r.plate_state, 2);
    EXPECT_NEAR(r.t_req_2, 60, 1e-9);
    r = Fresh();
    Lateral_Nail_Plate_First(22, 1, 6, 60, 90, 80, 0, 0, 2.5, 0, 600, 16, 0, 0, 5, 350, &r);
    EXPECT_EQ(r.plate_state, 0);
    r = Fresh();
    Lateral_Nail_Plate_First(22, 1, 6, 60, 90, 80, 0, 0, 2.8844991406148166, 0, 600, 16, 0, 0, 5, 350, &r);
    EXPECT_EQ(r.plate_state, 2);
}

TEST(PlateChecks, DowelsAndBoltsNextToPlates)
{
    ScopedAnnex annex(1);
    ConnectionResult r = Fresh();
    Lateral_Dowel_Plate_Second(29, 8, 100, 0, 0, 1, 0, 90 * kDeg, 400, 0, 5, 350, nullptr, nullptr, &r);
    EXPECT_EQ(r.k90, 1.0);
    r = Fresh();
    Lateral_Dowel_Plate_Second(30, 8, 100, 0, 0, 1, 0, 90 * kDeg, 400, 0, 5, 350, nullptr, nullptr, &r);
    EXPECT_NEAR(r.k90, 1.47, 1e-12);
    // bolt d 12 on C24 t2 200 at 0 deg: thin plate sqrt(2 M d f), thick plate sqrt(2) times that
    r = Fresh();
    const double thin = Lateral_Bolt_Plate(30, 1, 12, 12, 200, 0, 0, 1, 0, 2, 0, 400, 12, 0, 0, 5, 350, &r);
    EXPECT_NEAR(thin, 6820.4676, 1e-4);
    EXPECT_EQ(r.plate_state, 0);
    EXPECT_NEAR(r.t_req, 62.4801, 1e-4);
    r = Fresh();
    const double thick = Lateral_Bolt_Plate(30, 1, 12, 12, 200, 0, 0, 1, 0, 12, 0, 400, 12, 0, 0, 5, 350, &r);
    EXPECT_NEAR(thick, 9645.5977, 1e-4);
    EXPECT_NEAR(r.t_req, 73.2000, 1e-4);
    r = Fresh();
    const double between = Lateral_Bolt_Plate(30, 1, 12, 12, 200, 0, 0, 1, 0, 9, 0, 400, 12, 0, 0, 5, 350, &r);
    EXPECT_NEAR(r.plate_interpolation, 0.5, 1e-12);
    EXPECT_NEAR(between, 0.5 * (thin + thick), 1e-9);
    EXPECT_EQ(r.plate_state, 1);
}

// A plate between thin (t <= d/2) and thick (t >= d) weighs the two values
// linearly by x = 2 t / d - 1: R = (1 - x) R_thin + x R_thick (EN 1995-1-1, 8.2.3).
// Bolt d 12 on C24 t2 200 at 0 deg, f_u 400: M_y = 0.3 f_u d^2.6 = 76 982.9,
// f_h,0 = 0.082 (1 - 0.01 d) rho_k = 25.256, R_thin = sqrt(2 M_y d f_h) =
// 6820.4676, R_thick = sqrt(2) R_thin = 9645.5977 (python3 beside the
// formulas). At x 0.5 either weighting gives the mean; 0.2 and 0.8 tell
// them apart.
TEST(PlateChecks, APlateBetweenThinAndThickWeighsByItsThickness)
{
    ScopedAnnex annex(1);
    const struct {
        double t1, x, R;
    } cases[] = {
        {7.2, 0.2, 7385.4936},
        {10.8, 0.8, 9080.5717},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t1);
        ConnectionResult r = Fresh();
        const double R = Lateral_Bolt_Plate(30, 1, 12, 12, 200, 0, 0, 1, 0, c.t1, 0, 400, 12, 0, 0, 5, 350, &r);
        EXPECT_EQ(r.plate_state, 1);
        EXPECT_NEAR(r.plate_interpolation, c.x, 1e-12);
        EXPECT_NEAR(R, c.R, 1e-4);
        EXPECT_NEAR(r.fvk, c.R, 1e-4);
    }
}

TEST(PlateChecks, DowelBetweenTwoMembers)
{
    for (int annex_on : {0, 1}) {
        ScopedAnnex din(ScopedAnnex::kNone);
        ScopedAnnex annex(annex_on ? 1 : ScopedAnnex::kNone);
        ConnectionResult r = Fresh();
        const double R =
            Connector_Bolt_Part(1, 16, 0, 1, 0, 60, 100, 380, 380, 0, 0, 7, 7, 400, 0, 90 * kDeg, nullptr, nullptr, &r);
        EXPECT_NEAR(r.t_req, 73.3767, 1e-4);
        // member 2: 2.3 (sqrt(1/(1+beta)) + 1) sqrt(M_y/(f_h2 d)), beta = f_h,90/f_h,0 = 1/1.59
        EXPECT_NEAR(r.t_req_2, 101.77755, 1e-4);
        EXPECT_NEAR(r.check_factor, 0.817698, 1e-6);
        EXPECT_NEAR(R, 8373.715, 1e-3);
        EXPECT_NEAR(r.fvk, R, 1e-12);
    }
}

TEST(PlateChecks, SpecialConnectors)
{
    ConnectionResult r = Fresh();
    {
        ScopedAnnex din(ScopedAnnex::kNone);
        EXPECT_NEAR(Connector_Special_Capacity(26, 50, 12, 6, 100, 100, 700, &r), 12727.922, 1e-3);
        EXPECT_NEAR(r.k_density, 2.0, 1e-12);
        EXPECT_EQ(r.end_distance_connector, 0.0);
        EXPECT_EQ(r.k_4, 1.0);
        EXPECT_EQ(r.t_req, 24.0);
        EXPECT_EQ(r.t_req_2, 30.0);
    }
    ScopedAnnex annex(1);
    r = Fresh();
    EXPECT_NEAR(Connector_Special_Capacity(26, 50, 12, 6, 100, 100, 700, &r), 9545.942, 1e-3);
    EXPECT_NEAR(r.end_distance_connector, 84, 1e-12); // max(7 * 12, 80, 1.1 * 50)
    EXPECT_EQ(r.k_4, 1.0);
    // type 28: 25 d_c^1.5, thickness factor min(1, 20/24, 100/30)
    r = Fresh();
    EXPECT_NEAR(Connector_Special_Capacity(28, 50, 12, 6, 20, 100, 350, &r), 25 * std::pow(50.0, 1.5) * 20 / 24, 1e-9);
    EXPECT_NEAR(r.k_thickness, 20.0 / 24, 1e-12);
    EXPECT_EQ(Connector_Special_Capacity(29, 50, 12, 6, 100, 100, 350, &r), 0.0);
    EXPECT_EQ(Connector_Special_Capacity(31, 50, 12, 6, 100, 100, 350, nullptr), 0.0);
    r = Fresh();
    EXPECT_NEAR(Connector_Special_Capacity_Min(33, 50, 12, 6, 15, 350, &r), 25 * std::pow(50.0, 1.5) * 0.5, 1e-9);
    EXPECT_EQ(r.t_req_2, 30.0);
    EXPECT_EQ(Connector_Special_Capacity_Min(29, 50, 12, 6, 15, 350, &r), 0.0);
}

// The end distance of a toothed-plate connector and its factor for a loaded
// end, reported beside the capacity (EN 1995-1-1, 8.10): types C10 and C11
// a3,t = max(1.5 d_c; 7 d; 80 mm), k = min(1; a3,t / (2 d_c)); types C1 to C9
// a3,t = max(1.1 d_c; 7 d; 80 mm), k = min(1; a3,t / (1.5 d_c)). d_c 95 with
// a bolt 12 (7 d = 84): C10 and C11 142.5 mm and 0.75, C1 104.5 mm and 0.7333;
// both forms of the capacity report the same.
TEST(PlateChecks, EndDistanceOfToothedPlatesByTheirType)
{
    ScopedAnnex annex(1);
    const struct {
        int type;
        double a3, k_a3;
    } cases[] = {
        {28, 142.5, 0.75},
        {33, 142.5, 0.75},
        {26, 104.5, 104.5 / 142.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ConnectionResult r = Fresh();
        Connector_Special_Capacity(c.type, 95, 12, 6, 100, 100, 350, &r);
        EXPECT_NEAR(r.end_distance_connector, c.a3, 1e-9);
        EXPECT_NEAR(r.k_4, c.k_a3, 1e-12);
        r = Fresh();
        Connector_Special_Capacity_Min(c.type, 95, 12, 6, 100, 350, &r);
        EXPECT_NEAR(r.end_distance_connector, c.a3, 1e-9);
        EXPECT_NEAR(r.k_4, c.k_a3, 1e-12);
    }
}
