// The verifications of the step joint against values worked out by hand from
// the formulas of DIN EN 1995-1-1/NA (NCI NA.12.1) and the grade tables (C24:
// f_m 24, f_t,0 14.5, f_c,0 21, f_c,90 2.5, f_v 4.0, E_0,mean 11000, G_mean 690;
// GL24h: f_c,0 24, f_c,90 2.5, f_v 3.5).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/nelu52checks.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app_fixture.h"
#include "test_support/annex/scopedannex.h"
#include "test_support/kovtestutil.h"

namespace {

#define EXPECT_REL(a, b) EXPECT_NEAR((a), (b), 1e-5 * std::fabs(b) + 1e-9)

LoadCase Combination(double n_strebe, double kmod, int kled, double nd = 0.0, double md = 0.0, double vd = 0.0)
{
    LoadCase lc;
    lc.name = QStringLiteral("K");
    lc.nd_strebe = n_strebe;
    lc.nd_schwelle = nd;
    lc.md_schwelle = md;
    lc.vd_schwelle = vd;
    lc.kmod = kmod;
    lc.kled = kled;
    return lc;
}

// C24 sill and strut, service class 1, b 120, h_G 180, h_D 100, t_v 30, 60 degrees.
struct StepJoint : ::testing::Test {
    NELU52_DATA d;
    void SetUp() override
    {
        apptest::Use_German_Ec5();
        d.lasten.clear();
    }
};

// The four joint types, worked out by hand for C24 (f_c,0,k 21, f_c,90,k 2.5,
// f_v,k 4.0, gamma_M 1.3, k_cr = 2.0 / f_v,k = 0.5). A front or breast notch
// fills only the front step's fields, a heel notch only the heel's; the double
// notch gives the front fore-wood its share N S_1R,d / (S_1R,d + S_2R,d) of the
// force and the heel fore-wood all of it. A fore-wood utilisation is the bare
// ratio l_v / (8 t_v), not raised to 1; u is the largest of u_se, u_lv1 and
// u_lv2. Half the force gives half of every length and utilisation, and the
// joint's result is that of the larger force.
TEST_F(StepJoint, EachJointTypeComputesItsStepsAndForeWoods)
{
    const struct {
        const char* what;
        int typ;
        double gamma, b, tv1, tv2, n, kmod;
        int kled;
        double fc_alpha1, fc_alpha2, s1r, s2r, lv1, lv2, u_lv1, u_lv2, u_se, u;
    } cases[] = {
        {"front notch of the worked example: 60 degrees, b 120, t_v1 30, N 30", 0, 60.0, 120.0, 30.0, 30.0, 30.0, 0.9,
         3, 8.454606, 0.0, 40.582108, 0.0, 90.277778, 0.0, 0.376157, 0.0, 0.739242, 0.739242},
        {"breast notch: 40 degrees, b 100, t_v1 20, N 25, k_mod 0.8", 1, 40.0, 100.0, 20.0, 30.0, 25.0, 0.8, 2,
         9.817092, 0.0, 22.23521, 0.0, 155.602778, 0.0, 0.972517, 0.0, 1.124343, 1.124343},
        // f_c,45,d of the sill against f_c,0,d of the strut.
        {"heel notch: 45 degrees, b 120, t_v2 30, N 40", 2, 45.0, 120.0, 30.0, 30.0, 40.0, 0.9, 3, 0.0, 5.754634, 0.0,
         29.297814, 0.0, 170.22941, 0.0, 0.709289, 1.36529, 1.36529},
        // This and the 30-degree double notch come from the independent
        // recomputation described below: S_2R,d = f_c,60,d t_v2 b / cos 60.
        {"heel notch: 60 degrees, b 140, t_v2 40, N 50, k_mod 0.8", 2, 60.0, 140.0, 30.0, 40.0, 50.0, 0.8, 2, 0.0,
         3.848303, 0.0, 43.100997, 0.0, 145.089286, 0.0, 0.453404, 1.160066, 1.160066},
        {"double notch: 50 degrees, b 140, t_v1 25, t_v2 35, N 60", 3, 50.0, 140.0, 25.0, 35.0, 60.0, 0.9, 3, 9.695965,
         5.167329, 41.31499, 39.390788, 101.850832, 198.95807, 0.509254, 0.710565, 0.743441, 0.743441},
        // The heel fore-wood governs over the contact pressure.
        {"double notch: 30 degrees, b 160, t_v1 20, t_v2 30, N 45", 3, 30.0, 160.0, 20.0, 30.0, 45.0, 0.9, 3, 12.374469,
         8.454606, 42.441330, 46.860182, 83.603447, 175.911410, 0.522522, 0.732964, 0.503911, 0.732964},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NELU52_DATA j;
        j.typ = c.typ;
        j.gamma = c.gamma;
        // A sill of 240 mm holds every step within its limit (t_v2 40 at 60
        // degrees needs h_G / 6 >= 40); the sill's depth enters none of the
        // values below.
        j.balken_hG = 240.0;
        j.balken_b = c.b;
        j.balken_tv1 = c.tv1;
        j.balken_tv2 = c.tv2;
        j.lasten.clear();
        j.lasten.append(Combination(c.n, c.kmod, c.kled));
        j.lasten.append(Combination(c.n / 2.0, c.kmod, c.kled));
        j.cal_nachweise();

        EXPECT_REL(j.alpha, c.gamma / 2.0 * M_PI / 180.0);
        EXPECT_REL(j.kcr_sw, 0.5);
        ASSERT_EQ(j.erg_versatz.size(), 2);
        const ErgVersatz& e = j.erg_versatz[0];
        EXPECT_EQ(e.nd, c.n);
        EXPECT_REL(e.gamma_m, 1.3);
        EXPECT_REL(e.fc0_d, c.kmod * 21.0 / 1.3);
        EXPECT_REL(e.fc90_d, c.kmod * 2.5 / 1.3);
        EXPECT_REL(e.fv_d, c.kmod * 4.0 / 1.3);
        EXPECT_REL(e.fc_alpha1_d, c.fc_alpha1);
        EXPECT_REL(e.fc_alpha2_d, c.fc_alpha2);
        EXPECT_REL(e.s1r_d, c.s1r);
        EXPECT_REL(e.s2r_d, c.s2r);
        EXPECT_REL(e.lv1, c.lv1);
        EXPECT_REL(e.lv2, c.lv2);
        EXPECT_REL(e.u_lv1, c.u_lv1);
        EXPECT_REL(e.u_lv2, c.u_lv2);
        EXPECT_REL(e.u_se, c.u_se);
        EXPECT_REL(e.u, c.u);

        const ErgVersatz& half = j.erg_versatz[1];
        EXPECT_REL(half.lv1, c.lv1 / 2.0);
        EXPECT_REL(half.lv2, c.lv2 / 2.0);
        EXPECT_REL(half.u_lv1, c.u_lv1 / 2.0);
        EXPECT_REL(half.u_lv2, c.u_lv2 / 2.0);
        EXPECT_REL(half.u_se, c.u_se / 2.0);
        EXPECT_REL(half.u, c.u / 2.0);

        EXPECT_REL(j.eta_versatz, c.u);
        EXPECT_REL(j.lv_min, std::max(c.lv1, c.lv2));
        EXPECT_REL(j.nachweise[0].ausnutzung, c.u);
    }
}

// A notch as wide as the largest numbers resists in proportion to its width:
// the values worked out by hand above at an ordinary width, scaled by the
// ratio of the widths (app/tests/hand/wide_notch.py), at b = 8e305 mm and at
// the largest double. No resistance of the three joints exceeds the range of
// numbers there; every value is a number and the check is worked out.
TEST_F(StepJoint, ANotchAsWideAsTheLargestNumbersIsWorkedOut)
{
    const struct {
        int typ;
        double gamma, b0, tv1, tv2, n, s1r, s2r, lv1, lv2, u_se;
    } joints[] = {
        {0, 60.0, 120.0, 30.0, 30.0, 30.0, 40.582108, 0.0, 90.277778, 0.0, 0.739242},
        {2, 45.0, 120.0, 30.0, 30.0, 40.0, 0.0, 29.297814, 0.0, 170.22941, 1.36529},
        {3, 50.0, 140.0, 25.0, 35.0, 60.0, 41.31499, 39.390788, 101.850832, 198.95807, 0.743441},
    };
    // Relative, since the values lie far beyond or below any absolute bound.
    auto near = [](double value, double hand) {
        if (hand == 0.0) return value == 0.0;
        return std::isfinite(value) && std::fabs(value / hand - 1.0) < 1e-5;
    };
    for (const double b : {8e305, DBL_MAX}) {
        for (const auto& c : joints) {
            SCOPED_TRACE(std::to_string(c.typ) + " " + std::to_string(b));
            d.typ = c.typ;
            d.gamma = c.gamma;
            d.balken_hG = 240.0;
            d.balken_hD = 240.0;
            d.balken_b = b;
            d.balken_tv1 = c.tv1;
            d.balken_tv2 = c.tv2;
            d.lasten.clear();
            d.lasten.append(Combination(c.n, 0.9, 3));
            d.cal_nachweise();
            const double r = b / c.b0;
            ASSERT_EQ(d.erg_versatz.size(), 1);
            const ErgVersatz& e = d.erg_versatz[0];
            EXPECT_TRUE(near(e.s1r_d, c.s1r * r)) << e.s1r_d;
            EXPECT_TRUE(near(e.s2r_d, c.s2r * r)) << e.s2r_d;
            EXPECT_TRUE(near(e.lv1, c.lv1 / r)) << e.lv1;
            EXPECT_TRUE(near(e.lv2, c.lv2 / r)) << e.lv2;
            EXPECT_TRUE(near(e.u_se, c.u_se / r)) << e.u_se;
            EXPECT_TRUE(near(e.u, std::max({c.u_se / r, c.lv1 / r / (8.0 * c.tv1), c.lv2 / r / (8.0 * c.tv2)}))) << e.u;
            EXPECT_TRUE(near(d.lv_min, std::max(c.lv1, c.lv2) / r)) << d.lv_min;
            EXPECT_TRUE(d.versatz_nicht_berechenbar.isEmpty());
            EXPECT_TRUE(Nelu52_Not_Computable(d, NELU52_CHECK_VERSATZ).isEmpty());
            EXPECT_TRUE(nelu52_passes(d.eta_versatz));
        }
    }
}

// A front step of 100 mm at 60 degrees resists 1.13 kN per mm of width
// (40.582108 kN / 120 mm / 30 mm * 100 mm, wide_notch.py): at the largest
// width S_1R,d exceeds every number. That is no capacity to judge by: the
// check is not worked out and says why, with the step and the width.
TEST_F(StepJoint, AContactResistanceBeyondTheRangeOfNumbersSaysWhy)
{
    d.typ = JOINT_STIRNVERSATZ;
    d.gamma = 60.0;
    d.balken_hG = 600.0;
    d.balken_hD = 240.0;
    d.balken_b = DBL_MAX;
    d.balken_tv1 = 100.0;
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.lasten.append(Combination(10.0, 0.9, 3));
    d.cal_nachweise();
    EXPECT_TRUE(d.tv_zu_tief.isEmpty());
    EXPECT_EQ(Nelu52_Not_Computable(d, NELU52_CHECK_VERSATZ).toStdString(),
              "nicht berechenbar: S_1R,d mit b = 1.7976931348623157e+308 mm, t_v = 100 mm größer als der "
              "Zahlenbereich der Rechnung");
    EXPECT_TRUE(std::isinf(d.eta_versatz));
    for (const ErgVersatz& e : d.erg_versatz) EXPECT_TRUE(std::isinf(e.u));
    // Back to a width the resistance holds: worked out again, without a reason.
    d.balken_b = 120.0;
    d.cal_nachweise();
    EXPECT_TRUE(d.versatz_nicht_berechenbar.isEmpty());
    EXPECT_TRUE(std::isfinite(d.eta_versatz));
}

TEST_F(StepJoint, AccidentalCombinationsTakeGammaMOfOne)
{
    d.typ = 0;
    d.lasten.append(Combination(30.0, 1.1, 6));
    d.lasten.append(Combination(30.0, 1.1, 7));
    d.lasten.append(Combination(30.0, 1.1, 4));
    d.cal_nachweise();
    for (int i = 0; i < 2; ++i) {
        const ErgVersatz& e = d.erg_versatz[i];
        EXPECT_REL(e.gamma_m, 1.0);
        EXPECT_REL(e.fc0_d, 23.1);
        EXPECT_REL(e.fc_alpha1_d, 13.433429);
        EXPECT_REL(e.s1r_d, 64.48046);
        EXPECT_REL(e.lv1, 56.818182);
        EXPECT_REL(e.u, 0.465257);
        EXPECT_REL(d.erg_biegung[i].gamma_m, 1.0);
        EXPECT_REL(d.erg_schub[i].gamma_m, 1.0);
        EXPECT_REL(d.erg_strebe[i].gamma_m, 1.0);
    }
    EXPECT_REL(d.erg_versatz[2].gamma_m, 1.3);
}

TEST_F(StepJoint, WeakerMemberGovernsTheContactStrength)
{
    // GL24h sill, C24 strut: f_c,30,d of the sill 8.1011 is below the strut's 8.4546.
    d.st_wie_sw = 0;
    d.holzart_sw = 2;
    d.holzguete_sw = 2;
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.cal_nachweise();
    const ErgVersatz& e = d.erg_versatz[0];
    EXPECT_REL(d.kcr_sw, 2.5 / 3.5);
    EXPECT_REL(d.kcr_st, 0.5);
    EXPECT_REL(e.fc_alpha1_d, 8.1011326);
    EXPECT_REL(e.s1r_d, 38.885436);
    EXPECT_REL(e.lv1, 72.222222);
    EXPECT_REL(e.u, 0.771497);
    EXPECT_EQ(d.holzart_st, 0);

    // The strut is C24 but is computed with the sill's glulam when it follows
    // the sill (k_cr of glulam, 2.5 / 3.5); its own C24, which the switch
    // hides, stays as stored.
    d.st_wie_sw = 1;
    d.cal_nachweise();
    EXPECT_REL(d.kcr_st, 2.5 / 3.5);
    EXPECT_EQ(d.holzart_st, 0);
    EXPECT_EQ(d.holzguete_st, 5);
    EXPECT_EQ(d.mit_kh_st, 1);
}

TEST_F(StepJoint, TensionInTheStrutIsNotVerifiedAndNoForceIsZero)
{
    // A step joint carries compression only: tension in the strut leaves the
    // joint not verified (infinite utilisation); no force gives 0.
    d.lasten.append(Combination(-10.0, 0.9, 3));
    d.lasten.append(Combination(0.0, 0.9, 3));
    d.cal_Versatz();
    ASSERT_EQ(d.erg_versatz.size(), 2);
    const ErgVersatz& e = d.erg_versatz[0];
    EXPECT_EQ(e.nd, -10.0);
    EXPECT_REL(e.fc0_d, 14.538462);
    EXPECT_REL(e.gamma_m, 1.3);
    EXPECT_EQ(e.s1r_d, 0.0);
    EXPECT_EQ(e.lv1, 0.0);
    EXPECT_TRUE(std::isinf(e.u) && e.u > 0.0);
    EXPECT_EQ(d.erg_versatz[1].u, 0.0);
    EXPECT_TRUE(std::isinf(d.eta_versatz));
    EXPECT_EQ(d.lv_min, 0.0);

    d.lasten.removeFirst();
    d.cal_Versatz();
    EXPECT_EQ(d.eta_versatz, 0.0);
}

TEST_F(StepJoint, OneTensileCombinationFailsTheWholeJoint)
{
    // Stirnversatz of the worked example with +30 kN (u = 0.739242) and -10 kN.
    d.typ = 0;
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.cal_nachweise();
    EXPECT_REL(d.eta_versatz, 0.739242);
    d.lasten.append(Combination(-10.0, 0.9, 3));
    d.cal_nachweise();
    EXPECT_REL(d.erg_versatz[0].u, 0.739242);
    EXPECT_TRUE(std::isinf(d.eta_versatz));
    EXPECT_TRUE(std::isinf(d.nachweise[0].ausnutzung));
    EXPECT_TRUE(std::isinf(d.eta_gesamt));
}

TEST_F(StepJoint, EmptyLoadTable)
{
    d.cal_nachweise();
    EXPECT_TRUE(d.erg_versatz.isEmpty());
    EXPECT_TRUE(d.erg_biegung.isEmpty());
    EXPECT_TRUE(d.erg_schub.isEmpty());
    EXPECT_TRUE(d.erg_strebe.isEmpty());
    ASSERT_EQ(d.nachweise.size(), 4);
    for (const NachweisEintrag& n : d.nachweise) EXPECT_EQ(n.ausnutzung, 0.0);
    EXPECT_EQ(d.eta_gesamt, 0.0);
    EXPECT_EQ(d.anzahl_nachweise, 4);
    // The section values are there without combinations.
    EXPECT_EQ(d.bn_biegung, 120.0 - 12.0 - 1.0);
    EXPECT_EQ(d.hn_biegung, 150.0);
}

TEST_F(StepJoint, DefaultObjectHasOneRecordWithoutUtilisation)
{
    NELU52_DATA fresh;
    fresh.cal_nachweise();
    ASSERT_EQ(fresh.erg_versatz.size(), 1);
    EXPECT_EQ(fresh.erg_versatz[0].u, 0.0);
    EXPECT_EQ(fresh.eta_versatz, 0.0);
}

TEST_F(StepJoint, SwitchedOffChecksKeepTheirEntries)
{
    d.nw_biegung = d.nw_schub = d.nw_strebe = 0;
    d.lasten.append(Combination(30.0, 0.9, 3, -20.0, 3.0, 10.0));
    d.cal_nachweise();
    ASSERT_EQ(d.nachweise.size(), 4);
    EXPECT_EQ(d.nachweise[0].name, QStringLiteral("Versatz"));
    EXPECT_EQ(d.nachweise[1].name, QStringLiteral("Biegung und Normalkraft der Schwelle"));
    EXPECT_EQ(d.nachweise[2].name, QStringLiteral("Querkraft der Schwelle"));
    EXPECT_EQ(d.nachweise[3].name, QString::fromUtf8("Stabilitätsnachweis der Strebe"));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(d.nachweise[i].ausnutzung, 0.0);
    for (const NachweisEintrag& n : d.nachweise) EXPECT_EQ(n.flag, 0);
    // Their 0 is no utilisation: the entries say that they were not made.
    EXPECT_TRUE(d.nachweise[0].gefuehrt);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(d.nachweise[i].gefuehrt) << i;
    EXPECT_REL(d.eta_gesamt, 0.739242);
    EXPECT_EQ(d.eta_gesamt, d.eta_versatz);
    EXPECT_EQ(d.anzahl_nachweise, 1);

    d.nw_schub = 1;
    d.cal_nachweise();
    EXPECT_EQ(d.anzahl_nachweise, 2);
}

// Sill of 120 x 180 with a 12 mm bolt hole, front notch 30 mm: b_n 107, h_n 150.
// Strut force 30 kN at 60 degrees; N_d -20 kN, M_d 3 kNm, V_d 10 kN at the cut
// face given.
TEST_F(StepJoint, SillChecksWithTheForcesAtTheLeftCutFace)
{
    d.linkes_schnittufer = 1;
    d.lasten.append(Combination(30.0, 0.9, 3, -20.0, 3.0, 10.0));
    d.cal_nachweise();
    EXPECT_EQ(d.bn_biegung, 107.0);
    EXPECT_EQ(d.hn_biegung, 150.0);
    EXPECT_EQ(d.an_biegung, 16050.0);
    EXPECT_REL(d.wn_biegung, 401250.0);
    EXPECT_EQ(d.ez_schwelle, 15.0);
    EXPECT_EQ(d.an_schub, 16050.0);
    EXPECT_REL(d.fmk_sw, 24.0);
    EXPECT_REL(d.fvk_sw, 4.0);

    const ErgBiegung& b = d.erg_biegung[0];
    EXPECT_REL(b.nd_links, -20.0);
    EXPECT_REL(b.md_links, 3.0);
    EXPECT_REL(b.nd_rechts, -5.0);  // + H = 15 kN
    EXPECT_REL(b.md_rechts, 2.775); // - 15 kN * 15 mm
    EXPECT_REL(b.fm_d, 16.615385);
    EXPECT_REL(b.ft_d, 10.038462);
    EXPECT_REL(b.fc_d, 14.538462);
    EXPECT_REL(b.sigma_n_links, -1.246106);
    EXPECT_REL(b.sigma_m_links, 7.476636);
    EXPECT_REL(b.sigma_n_rechts, -0.311526);
    EXPECT_REL(b.sigma_m_rechts, 6.915888);
    EXPECT_REL(b.u_links, 0.457329);
    EXPECT_REL(b.u_rechts, 0.416693);
    EXPECT_REL(b.u, 0.457329);
    EXPECT_REL(d.eta_biegung, 0.457329);

    const ErgSchub& s = d.erg_schub[0];
    EXPECT_REL(s.vd_links, 10.0);
    EXPECT_REL(s.vd_rechts, -15.980762); // - 30 sin 60
    EXPECT_REL(s.tau_links, 0.934579);
    EXPECT_REL(s.tau_rechts, 1.493529);
    // tau / (k_cr f_v,d) with k_cr 0.5
    EXPECT_REL(s.u_links, 0.674974);
    EXPECT_REL(s.u_rechts, 1.07866);
    EXPECT_REL(s.u, 1.07866);
    EXPECT_REL(d.eta_schub, 1.07866);
    EXPECT_REL(d.eta_gesamt, 1.07866);
}

TEST_F(StepJoint, SillChecksWithTheForcesAtTheRightCutFace)
{
    d.linkes_schnittufer = 0;
    d.lasten.append(Combination(30.0, 0.9, 3, -20.0, 3.0, 10.0));
    d.cal_nachweise();
    const ErgBiegung& b = d.erg_biegung[0];
    EXPECT_REL(b.nd_links, -35.0);
    EXPECT_REL(b.md_links, 3.225);
    EXPECT_REL(b.nd_rechts, -20.0);
    EXPECT_REL(b.md_rechts, 3.0);
    EXPECT_REL(b.u_links, 0.50623);
    EXPECT_REL(b.u_rechts, 0.457329);
    EXPECT_REL(b.u, 0.50623);
    const ErgSchub& s = d.erg_schub[0];
    EXPECT_REL(s.vd_links, 35.980762);
    EXPECT_REL(s.vd_rechts, 10.0);
    EXPECT_REL(s.tau_links, 3.362688);
    EXPECT_REL(s.u, 2.428608);
}

// A heel notch that still holds the front step depth of the front notch it
// was before (t_v1 20, t_v2 30, h_G 200): its sill is cut by the heel step
// alone, h_n = 200 - 30 = 170 for bending and shear, e_z = t_v2 / 2, and the
// strut's eccentricity (h_D - t_v2 / cos 60) / 2 = 20. Worked out
// independently by app/tests/hand/heel_net_section.py (N_strut 30, N_d -20,
// M_d 3, V_d 10 at the left cut face, k_mod 0.9).
TEST_F(StepJoint, HeelNotchWeakensTheSillByItsOwnStep)
{
    d.linkes_schnittufer = 1;
    d.balken_hG = 200.0;
    d.balken_tv1 = 20.0;
    d.lasten.append(Combination(30.0, 0.9, 3, -20.0, 3.0, 10.0));
    d.cal_nachweise(); // the front notch: t_v1
    EXPECT_EQ(d.hn_biegung, 180.0);
    d.typ = 2;
    d.balken_tv2 = 30.0;
    d.cal_nachweise();
    EXPECT_TRUE(d.tv_zu_tief.isEmpty()); // 30 <= 200 / 6
    EXPECT_EQ(d.bn_biegung, 107.0);
    EXPECT_EQ(d.hn_biegung, 170.0);
    EXPECT_EQ(d.an_biegung, 18190.0);
    EXPECT_REL(d.wn_biegung, 515383.333333);
    EXPECT_EQ(d.ez_schwelle, 15.0);
    EXPECT_EQ(d.hn_schub, 170.0);
    EXPECT_EQ(d.an_schub, 18190.0);
    EXPECT_REL(d.ez_strebe, 20.0);

    const ErgBiegung& b = d.erg_biegung[0];
    EXPECT_REL(b.md_rechts, 2.775);
    EXPECT_REL(b.sigma_n_links, -1.099505);
    EXPECT_REL(b.sigma_m_links, 5.820910);
    EXPECT_REL(b.sigma_n_rechts, -0.274876);
    EXPECT_REL(b.sigma_m_rechts, 5.384342);
    EXPECT_REL(b.u_links, 0.356052);
    EXPECT_REL(b.u_rechts, 0.324415);
    EXPECT_REL(d.eta_biegung, 0.356052);
    const ErgSchub& s = d.erg_schub[0];
    EXPECT_REL(s.tau_links, 0.824629);
    EXPECT_REL(s.tau_rechts, 1.317820);
    EXPECT_REL(s.u_links, 0.595565);
    EXPECT_REL(s.u_rechts, 0.951759);
    EXPECT_REL(d.eta_schub, 0.951759);
}

TEST_F(StepJoint, TensionInTheSillUsesTheTensileStrength)
{
    // Without the bolt hole: A_n 120 * 150, W_n 120 * 150^2 / 6.
    d.querschnittsschwaechung = 0;
    d.linkes_schnittufer = 1;
    d.lasten.append(Combination(0.0, 0.9, 3, 36.0, 0.0, 0.0));
    d.cal_Biegung_schwelle();
    const ErgBiegung& b = d.erg_biegung[0];
    EXPECT_REL(b.sigma_n_links, 2.0);
    EXPECT_REL(b.u_links, 2.0 / (0.9 * 14.5 / 1.3));
    EXPECT_EQ(d.anzahl_nachweise, 1);
}

// Strut 120 x 100 of C24 (k_h = (150/120)^0.2 = 1.04564 on f_m), l_eff 2000, N 30 kN.
// Dimensions stored far beyond their fields' ranges (kept and computed as
// stored): a check whose section value no double holds is not worked out
// and says why, with the formula and the sizes, never a stress of 0 from a
// force over infinity. By app/tests/hand/section_overflow.py: b 140, t_v 30
// and h_G = h_D = 1e300 give A_n = 1.4e302 (a number) but W_n = W_y = inf;
// at 1e150, W_n = 2.33e301 is still a number, and every check is made.
TEST_F(StepJoint, ACheckWhoseSectionExceedsTheRangeOfNumbersSaysWhy)
{
    const char* const beyond = " mit b_n = 140 mm, h_n = 1e+300 mm größer als der Zahlenbereich der Rechnung";
    const struct {
        double h;
        std::string biegung, schub, strebe;
    } cases[] = {
        {1e10, "", "", ""},
        {1e150, "", "", ""},
        {1e300, std::string("nicht berechenbar: W_n = b_n × h_n² / 6") + beyond, "",
         "nicht berechenbar: W_y = b × h_D² / 6 mit b = 140 mm, h_D = 1e+300 mm größer als der Zahlenbereich der "
         "Rechnung"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        d.typ = JOINT_STIRNVERSATZ;
        d.gamma = 45.0;
        d.balken_b = 140.0;
        d.balken_hG = c.h;
        d.balken_hD = c.h;
        d.balken_tv1 = 30.0;
        d.querschnittsschwaechung = 0;
        d.nw_biegung = d.nw_schub = d.nw_strebe = 1;
        d.lasten.clear();
        d.lasten.append(Combination(30.0, 0.9, 3, -20.0, 5.0, 10.0));
        d.cal_nachweise();
        EXPECT_EQ(d.biegung_nicht_berechenbar.toStdString(), c.biegung);
        EXPECT_EQ(d.schub_nicht_berechenbar.toStdString(), c.schub);
        EXPECT_EQ(d.strebe_nicht_berechenbar.toStdString(), c.strebe);
        for (int check = 0; check < NELU52_CHECK_COUNT; ++check)
            EXPECT_EQ(Nelu52_Not_Computable(d, check).isEmpty(), check == NELU52_CHECK_BIEGUNG  ? c.biegung.empty()
                                                                 : check == NELU52_CHECK_SCHUB  ? c.schub.empty()
                                                                 : check == NELU52_CHECK_STREBE ? c.strebe.empty()
                                                                                                : true);
        ASSERT_EQ(d.erg_biegung.size(), 1);
        EXPECT_EQ(std::isinf(d.eta_biegung), !c.biegung.empty());
        EXPECT_EQ(std::isinf(d.eta_strebe), !c.strebe.empty());
        EXPECT_TRUE(std::isfinite(d.eta_schub));
        // The bending stress has no number where W_n has none.
        EXPECT_EQ(std::isnan(d.erg_biegung[0].sigma_m_links), !c.biegung.empty());
        EXPECT_EQ(std::isnan(d.erg_strebe[0].sigma_m_d), !c.strebe.empty());
    }
    // Switched off, the check was not made and has no reason.
    d.nw_biegung = 0;
    d.cal_nachweise();
    EXPECT_TRUE(Nelu52_Not_Computable(d, NELU52_CHECK_BIEGUNG).isEmpty());
    EXPECT_TRUE(d.biegung_nicht_berechenbar.isEmpty());
}

// Loads stored far beyond their fields' ranges (kept and computed as stored)
// on the example position, one combination at k_mod 0.9 with M_d 2.8 kNm and
// V_d 14 kN (values by app/tests/hand/huge_loads.py, in decimals wider than a
// double): 1e305 and 1e306 kN of the strut are 1e308 and 1e309 N, yet every
// length, stress and utilisation of them is a number and is worked out. Only
// the strut's u at its ends, (sigma_c / f_c,d)² = 1.2e605 and 1.2e607, is no
// number: that check says so, naming u_σ and the load.
TEST_F(StepJoint, LoadsFarBeyondTheirRangesAreWorkedOutWhereTheResultIsANumber)
{
    const struct {
        double n, v;
        double l_v, u_lv, u_se;          // step
        double s_n, s_m, u_bend, m_d;    // sill, right edge
        double tau_l, tau_r, u_shear;    // shear
        double s_c, m_y, s_m_strut, u_y; // strut
        const char* strut;               // why the strut check is not worked out; nullptr: it is
    } cases[] = {
        {1e305, 14.0, 3.647773078e+305, 1.519905449e+303, 1.961090026e+303, 3.275158783e+303, -1.733907591e+303,
         4.306165776e+302, -1.060660172e+303, 9.726725336e-1, 4.912738174e+303, 3.548088681e+303, 5.102040816e+303,
         5.5e+303, 1.202623907e+304, 4.726661725e+302,
         "nicht berechenbar: u_σ mit N_d der Strebe = 1e+305 kN größer als der Zahlenbereich der Rechnung"},
        {1e306, 14.0, 3.647773078e+306, 1.519905449e+304, 1.961090026e+304, 3.275158783e+304, -1.733907591e+304,
         4.306165776e+303, -1.060660172e+304, 9.726725336e-1, 4.912738174e+304, 3.548088681e+304, 5.102040816e+304,
         5.5e+304, 1.202623907e+305, 4.726661725e+303,
         "nicht berechenbar: u_σ mit N_d der Strebe = 1e+306 kN größer als der Zahlenbereich der Rechnung"},
        {42.0, 1e306, 153.2064693, 0.6383602886, 0.8236578108, 1.375566689, 3.849041323, 0.3686848966, 2.354522728,
         6.947660954e+304, 6.947660954e+304, 5.017755134e+304, 2.142857143, 2.31, 5.051020408, 0.1985197925, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.v));
        apptest::Example_File_Joint(d);
        d.nw_biegung = d.nw_schub = d.nw_strebe = 1;
        d.lasten.clear();
        d.lasten.append(Combination(c.n, 0.9, 3, 0.0, 2.8, c.v));
        d.cal_nachweise();
        const ErgVersatz& v = d.erg_versatz[0];
        EXPECT_REL(v.lv1, c.l_v);
        EXPECT_REL(d.lv_min, c.l_v);
        EXPECT_REL(v.u_lv1, c.u_lv);
        EXPECT_REL(v.u_se, c.u_se);
        EXPECT_REL(d.eta_versatz, std::max(c.u_lv, c.u_se));
        const ErgBiegung& b = d.erg_biegung[0];
        EXPECT_REL(b.sigma_n_rechts, c.s_n);
        EXPECT_REL(b.sigma_m_rechts, c.s_m);
        EXPECT_REL(b.md_rechts, c.m_d);
        EXPECT_REL(b.u_rechts, c.u_bend);
        const ErgSchub& s = d.erg_schub[0];
        EXPECT_REL(s.tau_links, c.tau_l);
        EXPECT_REL(s.tau_rechts, c.tau_r);
        EXPECT_REL(d.eta_schub, c.u_shear);
        const ErgStrebe& t = d.erg_strebe[0];
        EXPECT_REL(t.sigma_c_d, c.s_c);
        EXPECT_REL(t.my_d, c.m_y);
        EXPECT_REL(t.sigma_m_d, c.s_m_strut);
        EXPECT_REL(t.u_y, c.u_y);
        // The first three checks have their utilisation and no reason.
        for (const int check : {NELU52_CHECK_VERSATZ, NELU52_CHECK_BIEGUNG, NELU52_CHECK_SCHUB})
            EXPECT_EQ(Nelu52_Not_Computable(d, check).toStdString(), "") << check;
        for (const double eta : {d.eta_versatz, d.eta_biegung, d.eta_schub}) EXPECT_TRUE(std::isfinite(eta));
        EXPECT_EQ(Nelu52_Not_Computable(d, NELU52_CHECK_STREBE).toStdString(), c.strut ? c.strut : "");
        EXPECT_EQ(std::isinf(d.eta_strebe), c.strut != nullptr);
    }
}

// A result that no double holds is not worked out, and the check names it with
// the load it comes from: the largest double of kN in the strut of the example
// position gives l_v = 6.56e308 mm (app/tests/hand/huge_loads.py scaled by
// DBL_MAX / 1e306), beyond the range, while u_SE = 3.5e306 is a number; a
// shear force of the largest double gives tau_d = 1.25e307 N/mm² and u_τ =
// 9.0e306, both numbers.
TEST_F(StepJoint, AResultNoDoubleHoldsNamesItselfAndItsLoad)
{
    apptest::Example_File_Joint(d);
    d.nw_biegung = d.nw_schub = d.nw_strebe = 1;
    d.lasten.append(Combination(DBL_MAX, 0.9, 3, 0.0, 2.8, 14.0));
    d.cal_nachweise();
    EXPECT_EQ(Nelu52_Not_Computable(d, NELU52_CHECK_VERSATZ).toStdString(),
              "nicht berechenbar: l_v mit N_d der Strebe = 1.7976931348623157e+308 kN größer als der Zahlenbereich "
              "der Rechnung");
    EXPECT_TRUE(std::isinf(d.eta_versatz));
    EXPECT_REL(d.erg_versatz[0].u_se, 1.961090026e+304 * (DBL_MAX / 1e306));
    d.lasten[0] = Combination(42.0, 0.9, 3, 0.0, 2.8, DBL_MAX);
    d.cal_nachweise();
    EXPECT_EQ(Nelu52_Not_Computable(d, NELU52_CHECK_SCHUB).toStdString(), "");
    EXPECT_REL(d.eta_schub, 5.017755134e+304 * (DBL_MAX / 1e306));
}

// One combination whose results exceed the range of numbers leaves only its own
// record without a utilisation: the others keep theirs, and where none of
// them fails, the check's largest utilisation is left open (infinite, not
// verified). The example position with LK 1 at 42 kN, M_d 2.8 kNm, V_d 14 kN
// (app/tests/hand/huge_loads.py, its case of 42 kN: u_SE 0.8236578108, the
// sill's u_σ 0.3686848966, the strut's u at its ends 0.3215551741) beside
// LK 2 far beyond, and LK 3 as LK 1 after it: N_d of the strut at the largest
// double leaves the step's l_v and the strut's u at its ends beyond the range;
// M_d of the sill at the largest double its σ_m,d. The sill's shear is worked
// out in both.
TEST_F(StepJoint, OneCombinationBeyondComputationLeavesOnlyItsOwnRecordWithoutAUtilisation)
{
    const struct {
        double n, md;
        bool versatz, biegung, strebe; // LK 2 not worked out
    } cases[] = {
        {DBL_MAX, 2.8, true, false, true},
        {42.0, DBL_MAX, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.md));
        apptest::Example_File_Joint(d);
        d.nw_biegung = d.nw_schub = d.nw_strebe = 1;
        d.lasten.clear();
        d.lasten.append(Combination(42.0, 0.9, 3, 0.0, 2.8, 14.0));
        d.lasten.append(Combination(c.n, 0.9, 3, 0.0, c.md, 14.0));
        // LK 3 as LK 1, after the one beyond: each row is judged by itself.
        d.lasten.append(Combination(42.0, 0.9, 3, 0.0, 2.8, 14.0));
        d.cal_nachweise();
        for (const int i : {0, 2}) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(d.erg_versatz[i].nicht_berechenbar);
            EXPECT_FALSE(d.erg_biegung[i].nicht_berechenbar);
            EXPECT_FALSE(d.erg_schub[i].nicht_berechenbar);
            EXPECT_FALSE(d.erg_strebe[i].nicht_berechenbar);
            EXPECT_REL(d.erg_versatz[i].u, 0.8236578108);
            EXPECT_REL(d.erg_biegung[i].u, 0.3686848966);
            EXPECT_REL(d.erg_strebe[i].u, 0.3215551741);
        }
        EXPECT_EQ(d.erg_versatz[1].nicht_berechenbar, c.versatz);
        EXPECT_EQ(d.erg_biegung[1].nicht_berechenbar, c.biegung);
        EXPECT_FALSE(d.erg_schub[1].nicht_berechenbar);
        EXPECT_EQ(d.erg_strebe[1].nicht_berechenbar, c.strebe);
        const struct {
            int check;
            bool beyond;
            double eta, u2;
        } checks[] = {{NELU52_CHECK_VERSATZ, c.versatz, d.eta_versatz, d.erg_versatz[1].u},
                      {NELU52_CHECK_BIEGUNG, c.biegung, d.eta_biegung, d.erg_biegung[1].u},
                      {NELU52_CHECK_STREBE, c.strebe, d.eta_strebe, d.erg_strebe[1].u}};
        for (const auto& k : checks) {
            SCOPED_TRACE(k.check);
            EXPECT_EQ(Nelu52_Not_Computable(d, k.check).isEmpty(), !k.beyond);
            EXPECT_EQ(Nelu52_Largest_Open(d, k.check), k.beyond);
            if (!k.beyond) continue;
            EXPECT_TRUE(std::isinf(k.u2) && k.u2 > 0.0);
            EXPECT_TRUE(std::isinf(k.eta) && k.eta > 0.0);
        }
        EXPECT_FALSE(Nelu52_Largest_Open(d, NELU52_CHECK_SCHUB));
    }
}

// A heel step stored far beyond its range at an angle near 90° puts the strut's
// force at an eccentricity beyond the range of numbers: t_v2 / cos γ = 1e302 mm /
// sin(1e-7°) = 1e302 / 1.745e-9 = 5.7e310 mm. The strut check is not worked out
// and names e_z with the sizes it comes from, also for a combination without a
// strut force, whose moment 0 · ∞ is no number: that is not beyond the range,
// and no reason of its own.
TEST_F(StepJoint, AnEccentricityBeyondTheRangeIsTheStrutChecksOwnReason)
{
    apptest::Example_File_Joint(d);
    d.typ = JOINT_FERSENVERSATZ;
    d.balken_hG = 1e303;
    d.balken_tv2 = 1e302;
    d.gamma = 89.9999999;
    d.nw_strebe = 1;
    for (const double n : {0.0, 42.0}) {
        SCOPED_TRACE(n);
        d.lasten.clear();
        d.lasten.append(Combination(n, 0.9, 3, 0.0, 2.8, 14.0));
        d.cal_nachweise();
        EXPECT_EQ(Nelu52_Not_Computable(d, NELU52_CHECK_STREBE).toStdString(),
                  "nicht berechenbar: e_z mit h_D = 140 mm, t_v = 1e+302 mm, γ = 89.9999999 ° größer als der "
                  "Zahlenbereich der Rechnung");
        EXPECT_TRUE(d.erg_strebe[0].nicht_berechenbar);
        EXPECT_TRUE(Nelu52_Largest_Open(d, NELU52_CHECK_STREBE));
        EXPECT_TRUE(std::isinf(d.eta_strebe));
    }
}

// The sill's shear check judges each combination by itself: LK 2 with V_d at the largest double
// and the strut's N_d at its negative, whose right edge's V_d = V_d - sin γ · N_d exceeds the
// range of numbers, is not worked out; LK 1 and LK 3 (42 kN, V_d 14 kN) before and after it keep
// their utilisation, the same for both, and a number below 1.
TEST_F(StepJoint, AShearCombinationBeyondComputationLeavesTheOnesAfterItTheirUtilisation)
{
    apptest::Example_File_Joint(d);
    d.nw_schub = 1;
    d.lasten.clear();
    d.lasten.append(Combination(42.0, 0.9, 3, 0.0, 2.8, 14.0));
    d.lasten.append(Combination(-DBL_MAX, 0.9, 3, 0.0, 2.8, DBL_MAX));
    d.lasten.append(Combination(42.0, 0.9, 3, 0.0, 2.8, 14.0));
    d.cal_nachweise();
    ASSERT_EQ(d.erg_schub.size(), 3);
    EXPECT_TRUE(d.erg_schub[1].nicht_berechenbar);
    for (const int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(d.erg_schub[i].nicht_berechenbar);
        EXPECT_TRUE(std::isfinite(d.erg_schub[i].u));
        EXPECT_GT(d.erg_schub[i].u, 0.0);
        EXPECT_LT(d.erg_schub[i].u, 1.0);
    }
    EXPECT_EQ(d.erg_schub[2].u, d.erg_schub[0].u);
    EXPECT_NE(Nelu52_Not_Computable(d, NELU52_CHECK_SCHUB).toStdString().find("V_d"), std::string::npos)
        << Nelu52_Not_Computable(d, NELU52_CHECK_SCHUB).toStdString();
}

// A result that is no number (a load given to the calculation as no number, which no file and no
// field lets through) is no result beyond the range of numbers: no check names it so, and its
// combination has no utilisation.
TEST_F(StepJoint, AResultThatIsNoNumberIsNotNamedAsBeyondTheRange)
{
    apptest::Example_File_Joint(d);
    d.nw_biegung = d.nw_schub = d.nw_strebe = 1;
    d.lasten.clear();
    d.lasten.append(Combination(std::nan(""), 0.9, 3, 0.0, 2.8, 14.0));
    d.cal_nachweise();
    for (int c = 0; c < NELU52_CHECK_COUNT; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Nelu52_Not_Computable(d, c).toStdString().find("Zahlenbereich"), std::string::npos)
            << Nelu52_Not_Computable(d, c).toStdString();
    }
    EXPECT_FALSE(d.erg_biegung[0].nicht_berechenbar);
    EXPECT_TRUE(std::isinf(d.erg_biegung[0].u) && d.erg_biegung[0].u > 0.0);
}

// The example position as a heel step whose eccentricity is a number, but one so large that a
// load within its range takes a result of it beyond the range: line 3 "140 1e303 2200 1 30
// 1.5e299 89.9999999" (h_D 1 mm, t_v 1.5e299 mm at γ = 89.9999999°, kept as stored) gives e_z =
// (h_D - t_v / cos γ) / 2 = (1 - 1.5e299 / 1.745329252e-9) / 2 = -4.297183463e307 mm (t_v /
// sin(1e-7°) / 2), and LK 1 with 42 kN of the strut σ_m,d = 42000 · 4.297e307 / (140 · 1² / 6) =
// 7.7e310 N/mm². The reason names e_z and the sizes it comes from, never the 42 kN within their
// range. (Before: "σ_m,d, u_σ mit N_d der Strebe = 42 kN größer als der Zahlenbereich".)
TEST(HeelStepBeyond, AFiniteEccentricityThatOverflowsWithALoadInRangeIsNamedAsTheCause)
{
    apptest::Workdir dir;
    std::string input = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    input.replace(input.find("0 5 1 0\n"), 8, "0 5 1 2\n");
    input.replace(input.find("140 200 2200 140 30 30 45\n"), 26, "140 1e303 2200 1 30 1.5e299 89.9999999\n");
    input.replace(input.find("18.5 0 1.2 6.5"), 4, "42");
    ASSERT_TRUE(kovtest::write_file("HEEL_01.inp", input));
    NELU52_DATA d;
    d.read_file("HEEL_01.inp", nullptr);
    ASSERT_EQ(d.typ, JOINT_FERSENVERSATZ);
    ASSERT_EQ(d.lasten[0].nd_strebe, 42.0);
    d.cal_nachweise();
    ASSERT_TRUE(std::isfinite(d.ez_strebe));
    EXPECT_REL(d.ez_strebe, -4.297183463e307);
    int named = 0;
    for (int c = 0; c < NELU52_CHECK_COUNT; ++c) {
        const std::string reason = Nelu52_Not_Computable(d, c).toStdString();
        SCOPED_TRACE(reason);
        EXPECT_EQ(reason.find("N_d der Strebe = 42 kN"), std::string::npos);
        const size_t e = reason.find(" mit e_z = ");
        if (e == std::string::npos) continue;
        ++named;
        EXPECT_REL(std::strtod(reason.c_str() + e + 11, nullptr), -4.297183463e307);
        EXPECT_NE(reason.find("h_D = 1 mm"), std::string::npos);
        EXPECT_NE(reason.find("t_v = 1.5e+299 mm"), std::string::npos);
        EXPECT_NE(reason.find("γ = 89.9999999 °"), std::string::npos);
    }
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(d.erg_strebe[0].nicht_berechenbar);
}

// A bending moment of the largest double either way is the cause a bending
// check names, and it alone: on the example's net section W_n = 127 · 170² / 6
// = 611716.7 mm³, |M_d| = 1.797e308 kNm = 1.797e314 Nmm gives |σ_m,d| = 2.94e308
// N/mm², beyond the range, while the strut's 42 kN, within its range, is no
// cause. A hugely negative load is as far out of range as a hugely positive one.
TEST_F(StepJoint, ABendingMomentBeyondTheRangeEitherWayIsNamedAsTheCause)
{
    const struct {
        double md;
        const char* reason;
    } cases[] = {
        {DBL_MAX, "nicht berechenbar: σ_m,d mit M_d der Schwelle = 1.7976931348623157e+308 kNm größer als der "
                  "Zahlenbereich der Rechnung"},
        {-DBL_MAX, "nicht berechenbar: σ_m,d mit M_d der Schwelle = -1.7976931348623157e+308 kNm größer als der "
                   "Zahlenbereich der Rechnung"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.md);
        apptest::Example_File_Joint(d);
        d.nw_biegung = 1;
        d.lasten.clear();
        d.lasten.append(Combination(42.0, 0.9, 3, 0.0, c.md, 14.0));
        d.cal_nachweise();
        EXPECT_EQ(Nelu52_Not_Computable(d, NELU52_CHECK_BIEGUNG).toStdString(), c.reason);
        EXPECT_TRUE(std::isinf(d.eta_biegung));
    }
}

// A square strut of b = h_D = 2e77 mm: I_z = b^4 / 12 = 1.33e308 is still a
// number, I_t = 0.1407 b^4 is not (app/tests/hand/section_overflow.py). The
// infinite I_t would make sigma_m,krit infinite and k_crit 1, a verdict from a
// value no double holds: the check is not worked out and names I_t alone.
TEST_F(StepJoint, AStrutWhoseTorsionConstantAloneExceedsTheRangeOfNumbersSaysWhy)
{
    d.balken_b = 2e77;
    d.balken_hD = 2e77;
    d.nw_strebe = 1;
    for (const int same_side : {0, 1}) {
        SCOPED_TRACE(same_side);
        d.stirn_gleich = same_side;
        d.lasten.clear();
        d.lasten.append(Combination(30.0, 0.9, 3));
        d.cal_nachweise();
        EXPECT_TRUE(std::isfinite(d.iz_st));
        EXPECT_TRUE(std::isinf(d.it_st));
        EXPECT_EQ(Nelu52_Not_Computable(d, NELU52_CHECK_STREBE).toStdString(),
                  "nicht berechenbar: I_t mit b = 2e+77 mm, h_D = 2e+77 mm größer als der Zahlenbereich der Rechnung");
        EXPECT_TRUE(std::isinf(d.eta_strebe));
        ASSERT_EQ(d.erg_strebe.size(), 1);
        EXPECT_TRUE(std::isinf(d.erg_strebe[0].u));
    }
}

// A strut stored far more slender than its field allows: k_y² and k_z² of
// k_c = 1 / (k + sqrt(k² - λ_rel²)) exceed the range of numbers from
// l_eff = 1e150 mm on, λ_rel,m² of k_crit at the largest double
// (app/tests/hand/strut_slender.py). k_c would come out as 0 or as no number:
// the check is not worked out and says why, with the sizes, and k_c shows no
// number; k_crit is named only where the moment acts over the length. A
// strut in tension does not buckle and is worked out at any length.
TEST_F(StepJoint, AStrutTooSlenderForTheRangeOfNumbersSaysWhy)
{
    const struct {
        double l;
        const char* text;
    } lengths[] = {{1e150, "1e+150"}, {1e300, "1e+300"}, {DBL_MAX, "1.7976931348623157e+308"}};
    d.nw_strebe = 1;
    for (const auto& l : lengths) {
        for (const int same_side : {0, 1}) {
            SCOPED_TRACE(std::string(l.text) + (same_side ? " same side" : " opposite sides"));
            d.strebe_leff = l.l;
            d.stirn_gleich = same_side;
            d.lasten.clear();
            d.lasten.append(Combination(30.0, 0.9, 3));
            d.cal_nachweise();
            const std::string m = same_side && l.l == DBL_MAX ? ", λ_rel,m²" : "";
            EXPECT_EQ(Nelu52_Not_Computable(d, NELU52_CHECK_STREBE).toStdString(),
                      "nicht berechenbar: k_y², k_z²" + m + " mit l_eff = " + l.text +
                          " mm, b = 120 mm, h_D = 100 mm größer als der Zahlenbereich der Rechnung");
            EXPECT_TRUE(std::isnan(d.kc_y));
            EXPECT_TRUE(std::isnan(d.kc_z));
            EXPECT_EQ(std::isnan(d.k_crit), !m.empty());
            EXPECT_TRUE(std::isinf(d.eta_strebe));
            ASSERT_EQ(d.erg_strebe.size(), 1);
            EXPECT_TRUE(std::isinf(d.erg_strebe[0].u));

            d.lasten[0].nd_strebe = -30.0;
            d.cal_nachweise();
            EXPECT_TRUE(d.strebe_nicht_berechenbar.isEmpty());
            EXPECT_TRUE(std::isfinite(d.eta_strebe));
        }
    }
    d.strebe_leff = 2000.0;
    d.lasten[0].nd_strebe = 30.0;
    d.cal_nachweise();
    EXPECT_TRUE(d.strebe_nicht_berechenbar.isEmpty());
    EXPECT_TRUE(std::isfinite(d.kc_y));
}

TEST_F(StepJoint, StrutWithTheMomentAtItsEnds)
{
    d.strebe_leff = 2000.0;
    d.stirn_gleich = 0;
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.cal_nachweise();
    EXPECT_REL(d.kh_st, 1.04564);
    EXPECT_REL(d.fmk_st, 24.0 * 1.04564);
    EXPECT_REL(d.e05_st, 11000.0 * 2.0 / 3.0);
    EXPECT_REL(d.g05_st, 460.0);
    EXPECT_EQ(d.ez_strebe, 35.0);
    EXPECT_EQ(d.a_st, 12000.0);
    EXPECT_REL(d.wy_st, 200000.0);
    EXPECT_REL(d.iz_st, 14400000.0);
    EXPECT_REL(d.it_st, 19835905.35);
    EXPECT_REL(d.sigma_m_crit, 243.796109);
    EXPECT_REL(d.lambda_rel_m, 0.320836);
    EXPECT_EQ(d.k_crit, 1.0);
    EXPECT_REL(d.beta_c, 0.2);
    EXPECT_REL(d.lambda_rel_y, 1.18013);
    EXPECT_REL(d.lambda_rel_z, 0.983441);
    EXPECT_REL(d.kc_y, 0.558282);
    EXPECT_REL(d.kc_z, 0.701624);
    const ErgStrebe& s = d.erg_strebe[0];
    EXPECT_EQ(s.kraft_fc_d, 30000.0);
    EXPECT_REL(s.sigma_c_d, 2.5);
    EXPECT_REL(s.my_d, 1.05); // 30 kN x 35 mm in kNm
    EXPECT_REL(s.sigma_m_d, 5.25);
    EXPECT_REL(s.u_y, 0.308012);
    EXPECT_REL(s.u_z, 0.245085);
    EXPECT_REL(s.u_enden, 0.33175);
    EXPECT_REL(s.u, 0.33175);
    EXPECT_REL(d.eta_strebe, 0.33175);
}

TEST_F(StepJoint, StrutWithTheMomentOverItsLength)
{
    d.strebe_leff = 2000.0;
    d.stirn_gleich = 1;
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.cal_Strebe();
    const ErgStrebe& s = d.erg_strebe[0];
    // sigma_c 2.5, sigma_m 5.25, f_c,d 14.5385, f_m,d 17.3725 (k_h 1.04564), k_c,y
    // 0.558282, k_c,z 0.701624, k_crit 1: u_y = 0.308012 + 0.302201; about z the
    // buckling check with k_m 0.7 (0.245085 + 0.7 * 0.302201 = 0.456612) governs
    // over the lateral buckling check (0.245085 + 0.302201^2 = 0.336398).
    EXPECT_REL(s.u_y, 0.610193);
    EXPECT_REL(s.u_z, 0.456612);
    EXPECT_EQ(s.u_enden, 0.0);
    EXPECT_REL(d.eta_strebe, 0.610193);
}

// A slender strut with a small moment: the buckling check about z with k_m
// (6.24) governs the whole strut, not only u_z.
TEST_F(StepJoint, StrutBucklingAboutZWithTheMomentGoverns)
{
    d.balken_b = 100.0;
    d.balken_hD = 200.0;
    d.strebe_leff = 3000.0;
    d.stirn_gleich = 1;
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.cal_Strebe();
    const ErgStrebe& s = d.erg_strebe[0];
    EXPECT_REL(s.u_z, 0.526718);
    EXPECT_REL(d.eta_strebe, std::max(s.u_y, 0.526718));
}

TEST_F(StepJoint, StrutOfADoubleNotch)
{
    d.typ = 3;
    d.gamma = 50.0;
    d.balken_b = 140.0;
    d.balken_hD = 160.0;
    d.balken_tv1 = 25.0;
    d.balken_tv2 = 35.0;
    d.strebe_leff = 2500.0;
    d.lasten.append(Combination(60.0, 0.9, 3));
    d.cal_nachweise();
    EXPECT_REL(d.ez_strebe, 14.725167);
    EXPECT_REL(d.it_st, 69576317.34375);
    EXPECT_REL(d.erg_strebe[0].u_y, 0.246909);
    EXPECT_REL(d.erg_strebe[0].u_z, 0.283747);
    EXPECT_REL(d.erg_strebe[0].u_enden, 0.122964);
    // The sill is weakened by the deeper step.
    EXPECT_EQ(d.hn_biegung, 180.0 - 35.0);
    EXPECT_EQ(d.ez_schwelle, 17.5);
}

// A heel step deeper than h_D / cos(gamma) puts the strut force on the other
// side of the axis (e < 0); the bending stress counts by its magnitude, so
// e = +20 mm and e = -20 mm give the same utilisations and both more than
// e = 0. Worked out by an independent script from EN 1995-1-1 and EN 338 C24
// (strut 120 x 100 without k_h, l_ef 2000, N_d 30 kN, k_mod 0.9, gamma_M 1.3):
//   f_m,d = 0.9 * 24 / 1.3 = 16.615385, f_c,0,d = 0.9 * 21 / 1.3 = 14.538462;
//   E_0,05 = 2/3 * 11000, G_05 = 2/3 * 690; lambda_rel = l_ef / i / pi *
//   sqrt(f_c,0,k / E_0,05), k = 0.5 (1 + 0.2 (lambda_rel - 0.3) + lambda_rel^2),
//   k_c = 1 / (k + sqrt(k^2 - lambda_rel^2)): k_c,y 0.558282, k_c,z 0.701624;
//   lambda_rel,m 0.313756, so k_crit 1.
//   e = (100 - t_v2 / cos 60) / 2: t_v2 30 gives +20, 50 gives 0, 70 gives -20;
//   sigma_c = 30000 / 12000 = 2.5, |sigma_m| = 30000 * 20 / 200000 = 3.0.
//   Moment at the ends: u_y = 2.5 / (0.558282 f_c,0,d) = 0.30801210, u_z =
//   0.24508516, u_ends = 3 / f_m,d + (2.5 / f_c,0,d)^2 = 0.21012500 (0.02956944
//   at e = 0). Moment over the length: u_y = 0.30801210 + 3 / f_m,d = 0.48856765,
//   u_z = max(0.24508516 + 0.180556^2, 0.24508516 + 0.7 * 0.180556) = 0.37147404.
TEST_F(StepJoint, StrutEccentricityCountsByItsMagnitudeOnEitherSide)
{
    const struct {
        double tv2, e;
        int same_side;
        double u_y, u_z, u_ends;
    } cases[] = {
        {30.0, 20.0, 0, 0.30801210, 0.24508516, 0.21012500}, {70.0, -20.0, 0, 0.30801210, 0.24508516, 0.21012500},
        {50.0, 0.0, 0, 0.30801210, 0.24508516, 0.02956944},  {30.0, 20.0, 1, 0.48856765, 0.37147404, 0.0},
        {70.0, -20.0, 1, 0.48856765, 0.37147404, 0.0},       {50.0, 0.0, 1, 0.30801210, 0.24508516, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t_v2 " << c.tv2 << ", same side " << c.same_side);
        d.typ = 2;
        d.balken_tv2 = c.tv2;
        d.strebe_leff = 2000.0;
        d.mit_kh_st = 0;
        d.stirn_gleich = c.same_side;
        d.lasten.clear();
        d.lasten.append(Combination(30.0, 0.9, 3));
        d.cal_Strebe();
        EXPECT_NEAR(d.ez_strebe, c.e, 1e-9);
        ASSERT_EQ(d.erg_strebe.size(), 1);
        const ErgStrebe& s = d.erg_strebe[0];
        EXPECT_NEAR(s.sigma_m_d, 30000.0 * c.e / 200000.0, 1e-9); // the list keeps the sign
        EXPECT_REL(s.u_y, c.u_y);
        EXPECT_REL(s.u_z, c.u_z);
        EXPECT_REL(s.u_enden, c.u_ends);
        EXPECT_REL(d.eta_strebe, std::max({c.u_y, c.u_z, c.u_ends}));
    }
}

// The example position as a heel notch with the steps on the same side
// (line 2 "0 5 1 2", bolt line "1 1 12 1") and t_v2 = T on line 3
// "140 200 2200 140 30 T 45": e = (140 - T / cos 45) / 2 is +14.85 mm at
// T = 78, 0 at T = 99 and -14.85 mm at T = 120. Worked out by an independent
// script like the case above (C24 strut 140 x 140 with k_h = (150/140)^0.2,
// l_ef 2200, the three combinations of the example, the largest of
// u_y = sigma_c / (k_c,y f_c,0,d) + |sigma_m| / (k_crit f_m,d) and u_z):
// 0.279450, 0.198539 and 0.279489; the deep step no longer gives 0.2051.
TEST_F(StepJoint, DeepHeelStepOfTheExampleDoesNotLowerTheStrutCheck)
{
    const std::string example = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    ASSERT_FALSE(example.empty());
    apptest::Workdir dir;
    for (const auto& c : {std::make_pair(78, 0.279450), std::make_pair(99, 0.198539), std::make_pair(120, 0.279489)}) {
        SCOPED_TRACE(c.first);
        std::string bytes = example;
        auto replace = [&bytes](const std::string& from, const std::string& to) {
            const size_t at = bytes.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            bytes.replace(at, from.size(), to);
        };
        replace("\n0 5 1 0\n", "\n0 5 1 2\n");
        replace("\n140 200 2200 140 30 30 45\n", "\n140 200 2200 140 30 " + std::to_string(c.first) + " 45\n");
        replace("\n1 1 12 0\n", "\n1 1 12 1\n");
        ASSERT_TRUE(kovtest::write_file("heel.inp", bytes));
        NELU52_DATA heel;
        ASSERT_EQ(heel.read_file("heel.inp", nullptr), 0) << heel.read_problems.join('\n').toStdString();
        apptest::Use_German_Ec5();
        ASSERT_EQ(heel.typ, 2);
        ASSERT_EQ(heel.stirn_gleich, 1);
        heel.cal_nachweise();
        EXPECT_NEAR(heel.eta_strebe, c.second, 1e-6);
    }
}

TEST_F(StepJoint, SquareStrutTorsionConstant)
{
    d.balken_b = 100.0;
    d.balken_hD = 100.0;
    d.lasten.append(Combination(10.0, 0.9, 3));
    d.cal_Strebe();
    EXPECT_REL(d.it_st, (1.0 - 0.63 + 0.052) / 3.0 * 1e8);
}

TEST_F(StepJoint, BreastNotchHasNoEccentricity)
{
    d.typ = 1;
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.cal_nachweise();
    EXPECT_EQ(d.ez_schwelle, 0.0);
    EXPECT_EQ(d.ez_strebe, 0.0);
    EXPECT_EQ(d.erg_strebe[0].my_d, 0.0);
}

TEST_F(StepJoint, WithoutAnnexTheDinFactorsApply)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.lasten.append(Combination(30.0, 0.9, 6));
    d.cal_Versatz();
    EXPECT_EQ(d.kcr_sw, 1.0);
    EXPECT_REL(d.erg_versatz[0].gamma_m, 1.3);
    EXPECT_REL(d.erg_versatz[1].gamma_m, 1.0);
}

// ---- values from an independent recomputation ----------------------------------------------
// The expected numbers below come from a separate script that works the
// formulas of DIN EN 1995-1-1/NA (NCI NA.12.1, 6.1.7, 6.2.3, 6.2.4, 6.3.2,
// 6.3.3) with the table values of EN 338:2016 (C14, C24, D70) and EN 14080
// (GL24h), gamma_M 1.3, k_cr 2.0 / f_v,k (softwood), 0.67 (hardwood) and
// 2.5 / f_v,k (glulam); they were not taken from the program.

TEST_F(StepJoint, HeelNotchTakesTheSmallerOfSillAndStrut)
{
    // C24 sill, GL24h strut, 30 degrees: f_c,30,d of the sill 8.454606 is below
    // the strut's f_c,0,d 16.615385.
    d.typ = 2;
    d.gamma = 30.0;
    d.st_wie_sw = 0;
    d.holzart_st = 2;
    d.holzguete_st = 2;
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.cal_nachweise();
    EXPECT_REL(d.erg_versatz[0].fc0_d_st, 16.615385);
    EXPECT_REL(d.erg_versatz[0].fc_alpha2_d, 8.454606);
    EXPECT_REL(d.erg_versatz[0].s2r_d, 35.145136);
    EXPECT_REL(d.erg_versatz[0].lv2, 156.365698);
    EXPECT_REL(d.erg_versatz[0].u, 0.853603);

    // D70 sill (hardwood grade 7, k_cr 0.67), C14 strut, 20 degrees: the sill's
    // f_c,20,d 17.000534 is above the strut's f_c,0,d 11.076923, which governs.
    d.holzart_sw = 1;
    d.holzguete_sw = 7;
    d.holzart_st = 0;
    d.holzguete_st = 0;
    d.gamma = 20.0;
    d.lasten[0] = Combination(40.0, 0.9, 3);
    d.cal_Versatz();
    EXPECT_REL(d.kcr_sw, 0.67);
    const ErgVersatz& e = d.erg_versatz[0];
    EXPECT_REL(e.fc_alpha2_d, 11.076923);
    EXPECT_REL(e.s2r_d, 42.436135);
    EXPECT_REL(e.lv2, 135.058088);
    EXPECT_REL(e.u_lv2, 0.562742);
    EXPECT_REL(e.u_se, 0.942593);
}

// The example position: C24 sill 140 x 200 and strut 140 x 140, Stirnversatz
// t_v1 30 at 45 degrees, 12 mm bolt hole, forces at the left cut face, l_eff
// 2200, moment at the strut's ends, k_h asked for on both members.
// Worked out by the independent script app/tests/hand/example_position.py
// (EN 1995-1-1 and DIN EN 1995-1-1/NA, EN 338 C24, gamma_M 1.3, k_cr 0.5):
//   strut: k_h = (150/140)^0.2 = 1.013894 on f_m only; i = 140/sqrt(12),
//   E_0,05 = 2/3 * 11000, lambda_rel = 0.927245, k_c,y = k_c,z = 0.742456;
//   I_z = 32013333, I_tor = (1 - 0.63 + 0.052)/3 * 140^4 = 54038507,
//   G_05 = 2/3 * 690, W = 457333: sigma_m,crit = pi sqrt(E_0,05 I_z G_05 I_tor)
//   / (2200 W) = 238.528942, lambda_rel,m = sqrt(24 / 238.53) = 0.3172, so
//   k_crit 1; e = (140 - 30)/2 = 55; LK 2 (k_mod 0.9): sigma_c = 2.142857,
//   sigma_m = 5.051020, u_y = sigma_c / (k_c,y f_c,0,d 14.538462) = 0.198520,
//   u_ends = sigma_m / f_m,d 16.846242 + (sigma_c / f_c,0,d)^2 = 0.321555.
//   step: alpha 22.5, f_c,alpha,d = 10.362961 (LK 2), S_1R,d = f_c,alpha,d
//   t_v b / cos^2 alpha = 50.992050 kN, u_se = 42 / 50.99 = 0.823658; l_v =
//   N cos 45 / (b k_cr f_v,d 2.769231) = 153.206469.
//   sill: b_n 127, h_n 170, A_n 21590, W_n 611717; the right face takes
//   N = +H = N_d cos 45 (29.698485 kN in LK 2) in tension and M_d - H t_v/2:
//   u = 0.275485 left, 0.368685 right; shear tau = 1.5 V / A_n with
//   V_right = V_d - N_d sin 45 = -15.698485: u = 0.702486 and 0.787712.
//   LK 1 (k_mod 0.6) and LK 3 (1.1) likewise.
TEST_F(StepJoint, ExamplePosition)
{
    apptest::Example_File_Joint(d);
    d.lasten.append(Combination(18.5, 0.6, 0, 0.0, 1.2, 6.5));
    d.lasten.append(Combination(42.0, 0.9, 3, 0.0, 2.8, 14.0));
    d.lasten.append(Combination(35.4, 1.1, 4, 0.0, 2.3, 12.5));
    d.cal_nachweise();

    const double versatz[3] = {0.544202, 0.823658, 0.568003};
    const double lv[3] = {101.225703, 153.206469, 105.652773};
    const double biegung[3][2] = {{0.177097, 0.238676}, {0.275485, 0.368685}, {0.185147, 0.249419}};
    const double schub[3][2] = {{0.489231, 0.495363}, {0.702486, 0.787712}, {0.51318, 0.514476}};
    const double strebe[3][2] = {{0.131165, 0.207586}, {0.19852, 0.321555}, {0.136901, 0.217098}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_REL(d.erg_versatz[i].u_se, versatz[i]);
        EXPECT_REL(d.erg_versatz[i].lv1, lv[i]);
        EXPECT_REL(d.erg_biegung[i].u_links, biegung[i][0]);
        EXPECT_REL(d.erg_biegung[i].u_rechts, biegung[i][1]);
        EXPECT_REL(d.erg_schub[i].u_links, schub[i][0]);
        EXPECT_REL(d.erg_schub[i].u_rechts, schub[i][1]);
        EXPECT_REL(d.erg_strebe[i].u_y, strebe[i][0]);
        EXPECT_REL(d.erg_strebe[i].u_z, strebe[i][0]);
        EXPECT_REL(d.erg_strebe[i].u_enden, strebe[i][1]);
    }
    EXPECT_REL(d.kh_st, 1.013894);
    EXPECT_EQ(d.ez_strebe, 55.0);
    EXPECT_REL(d.kc_y, 0.742456);
    EXPECT_REL(d.sigma_m_crit, 238.528942);
    EXPECT_EQ(d.k_crit, 1.0);
    EXPECT_REL(d.eta_versatz, 0.823658);
    EXPECT_REL(d.eta_biegung, 0.368685);
    EXPECT_REL(d.eta_schub, 0.787712);
    EXPECT_REL(d.eta_strebe, 0.321555);
    EXPECT_REL(d.eta_gesamt, 0.823658);
}

// ---- checks that cannot be worked out are not verified ---------------------------------------
// A material without values, a partial factor of 0 or a section that is not
// there must never show as 0 % (which every verdict passes): the utilisation
// is infinite.

TEST_F(StepJoint, StrutWithoutValuesLeavesTheNotchUnverified)
{
    // The sill is C24, the strut a grade that the table does not hold: its
    // contact strength is 0, so the step cannot carry the strut.
    d.st_wie_sw = 0;
    d.holzguete_st = 20;
    d.lasten.append(Combination(30.0, 0.9, 3, -20.0, 3.0, 10.0));
    d.cal_nachweise();
    const ErgVersatz& e = d.erg_versatz[0];
    EXPECT_EQ(e.s1r_d, 0.0);
    EXPECT_TRUE(std::isinf(e.u_se));
    EXPECT_REL(e.u_lv1, 0.376157); // the sill's fore-wood is still worked out
    EXPECT_TRUE(std::isinf(d.eta_versatz));
    EXPECT_TRUE(std::isinf(d.eta_strebe));
    EXPECT_TRUE(std::isinf(d.nachweise[3].ausnutzung));
    // The sill's own checks do not depend on the strut's material.
    EXPECT_REL(d.eta_biegung, 0.50623);
    EXPECT_REL(d.eta_schub, 2.428608);
    EXPECT_TRUE(std::isinf(d.eta_gesamt));
}

TEST_F(StepJoint, SillWithoutValuesIsNotVerifiedOnEitherSide)
{
    // An undefined sill grade (the strut follows it): a side without forces has
    // nothing to divide, and must not hide the check.
    d.holzguete_sw = 20;
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.cal_nachweise();
    EXPECT_TRUE(std::isinf(d.erg_biegung[0].u_links));
    EXPECT_TRUE(std::isinf(d.erg_biegung[0].u_rechts));
    for (const NachweisEintrag& n : d.nachweise) EXPECT_TRUE(std::isinf(n.ausnutzung)) << n.name.toStdString();
}

TEST_F(StepJoint, MaterialWithoutPartialFactorIsNotVerified)
{
    // Kind 13 (stored in a damaged input file) has table values but no partial
    // factor under the annex: gamma_M 0 would make every design strength
    // infinite and every utilisation 0.
    d.holzart_sw = 13;
    d.lasten.append(Combination(30.0, 0.9, 3, -20.0, 3.0, 10.0));
    d.cal_nachweise();
    EXPECT_EQ(d.erg_versatz[0].gamma_m, 0.0);
    ASSERT_EQ(d.nachweise.size(), 4);
    for (const NachweisEintrag& n : d.nachweise) EXPECT_TRUE(std::isinf(n.ausnutzung)) << n.name.toStdString();
    EXPECT_TRUE(std::isinf(d.eta_gesamt));
}

TEST_F(StepJoint, SillWithoutNetSectionIsNotVerified)
{
    // A notch as deep as the sill, then a bolt hole wider than the sill: the net
    // section is 0 or negative, which turned the shear into a negative value.
    d.lasten.append(Combination(30.0, 0.9, 3, -20.0, 3.0, 10.0));
    d.balken_tv1 = 200.0;
    d.cal_nachweise();
    EXPECT_TRUE(std::isinf(d.eta_biegung));
    EXPECT_TRUE(std::isinf(d.eta_schub));

    d.balken_tv1 = 30.0;
    d.d_bolzen = 130.0;
    d.cal_nachweise();
    EXPECT_LT(d.bn_schub, 0.0);
    EXPECT_TRUE(std::isinf(d.eta_biegung));
    EXPECT_TRUE(std::isinf(d.eta_schub));
    EXPECT_REL(d.eta_versatz, 0.739242);
}

// A strut in tension does not buckle: it is checked for tension and bending,
// EN 1995-1-1 (6.17) u = sigma_t,0,d / f_t,0,d + |sigma_m,d| / f_m,d, with k_h
// on f_t,0,k as on f_m,k (3.2 (3)); the buckling utilisations are 0, never
// negative, and the joint stays not verified from its step. Worked out by hand
// and with an independent script from the formulas (C24 f_m,k 24, f_t,0,k 14.5,
// gamma_M 1.3, k_mod 0.9, N_d = -10 kN, e = (h_D - t_v) / 2):
//   b 120, h_D 100, t_v 30: k_h = (150/120)^0.2 = 1.045640, e = 35 mm,
//     sigma_t = 10000/12000 = 0.833333, sigma_m = 10000 * 35 / 200000 = 1.75,
//     f_t,0,d = 0.9 * 14.5 * 1.045640 / 1.3 = 10.496615,
//     f_m,d = 0.9 * 24 * 1.045640 / 1.3 = 17.373703,
//     u = 0.079390 + 0.100727 = 0.180118;
//   b 140, h_D 140 (the example's strut), t_v 30, 45 degrees: k_h = (150/140)^0.2
//     = 1.013894, e = 55 mm, sigma_t = 10000/19600 = 0.510204, sigma_m =
//     550000/457333.3 = 1.202624, f_t,0,d = 10.177929, f_m,d = 16.846213,
//     u = 0.050129 + 0.071388 = 0.121517 (12.15 %).
TEST_F(StepJoint, StrutInTensionIsCheckedForTensionAndBending)
{
    struct Case {
        double b, hD, gamma;
        int stirn_gleich;
        double u;
    } const cases[] = {
        {120.0, 100.0, 60.0, 0, 0.180118},
        {120.0, 100.0, 60.0, 1, 0.180118}, // the moment over the length: the same largest stress
        {140.0, 140.0, 45.0, 0, 0.121517},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hD);
        d.typ = 0;
        d.balken_b = c.b;
        d.balken_hD = c.hD;
        d.balken_tv1 = 30.0;
        d.gamma = c.gamma;
        d.stirn_gleich = c.stirn_gleich;
        d.lasten.clear();
        d.lasten.append(Combination(-10.0, 0.9, 3));
        d.lasten.append(Combination(5.0, 0.9, 3));
        d.cal_nachweise();
        const ErgStrebe& s = d.erg_strebe[0];
        EXPECT_TRUE(s.zug);
        EXPECT_FALSE(d.erg_strebe[1].zug);
        EXPECT_EQ(s.u_y, 0.0);
        EXPECT_EQ(s.u_z, 0.0);
        EXPECT_NEAR(s.u_enden, c.u, 1e-6);
        EXPECT_NEAR(s.u, c.u, 1e-6);
        EXPECT_NEAR(d.eta_strebe, c.u, 1e-6);
        EXPECT_TRUE(std::isinf(d.eta_versatz));
        EXPECT_TRUE(std::isinf(d.eta_gesamt));
        for (const NachweisEintrag& e : d.nachweise) EXPECT_GE(e.ausnutzung, 0.0) << e.name.toStdString();
    }
    // A strut without a tensile strength is not verified in tension.
    d.holzguete_st = 20; // a grade the table does not hold
    d.st_wie_sw = 0;
    d.cal_Strebe();
    EXPECT_TRUE(std::isinf(d.erg_strebe[0].u));
}

// A strut force of exactly 0 is no tension: it is not checked by the tension
// formula and the list names no tensile force; its utilisation is 0, beside a
// compressed combination, with the moment at the ends or over the length.
TEST_F(StepJoint, AStrutForceOfZeroIsNotTension)
{
    for (int stirn_gleich : {0, 1}) {
        SCOPED_TRACE(stirn_gleich);
        d.stirn_gleich = stirn_gleich;
        d.lasten.clear();
        d.lasten.append(Combination(0.0, 0.9, 3));
        d.lasten.append(Combination(5.0, 0.9, 3));
        d.cal_Strebe();
        ASSERT_EQ(d.erg_strebe.size(), 2);
        const ErgStrebe& s = d.erg_strebe[0];
        EXPECT_FALSE(s.zug);
        EXPECT_EQ(s.u, 0.0);
        EXPECT_FALSE(d.erg_strebe[1].zug);
        EXPECT_GT(d.eta_strebe, 0.0);
        EXPECT_TRUE(std::isfinite(d.eta_strebe));
    }
}

// k_crit of EN 1995-1-1 (6.34) on both sides of each border of lambda_rel,m
// (0.75 and 1.4) and between them: l_ef chosen for the relative slenderness of
// each case, C24 strut b 60, h_D 600 (app/tests/hand/strut_kcrit.py).
TEST_F(StepJoint, KcritOnBothSidesOfEachBorder)
{
    const struct {
        double lambda, l_ef, k_crit;
    } cases[] = {
        {0.700, 684.203838, 1.0},   {0.745, 775.000480, 1.0},      {0.755, 795.945496, 0.99375},
        {1.000, 1396.334364, 0.81}, {1.395, 2717.301581, 0.51375}, {1.405, 2756.398943, 0.506579},
        {2.000, 5585.337456, 0.25},
    };
    d.balken_b = 60.0;
    d.balken_hD = 600.0;
    d.stirn_gleich = 1;
    d.lasten.append(Combination(10.0, 0.9, 3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lambda);
        d.strebe_leff = c.l_ef;
        d.cal_Strebe();
        EXPECT_NEAR(d.lambda_rel_m, c.lambda, 1e-6);
        EXPECT_NEAR(d.k_crit, c.k_crit, 1e-6);
    }
}

// The verdict that k_crit decides: the strut above at lambda_rel,m 1.0 (k_crit
// 0.81) with N_d 125 kN and the moment over its length fails about z, u_z =
// 1.082658 (u_y 0.974117); with k_crit taken as 1 it would pass (u_z 0.958918).
// app/tests/hand/strut_kcrit.py.
TEST_F(StepJoint, TheStrutVerdictFollowsKcrit)
{
    d.balken_b = 60.0;
    d.balken_hD = 600.0;
    d.stirn_gleich = 1;
    d.strebe_leff = 1396.334364;
    d.lasten.append(Combination(125.0, 0.9, 3));
    d.cal_Strebe();
    const ErgStrebe& s = d.erg_strebe[0];
    EXPECT_NEAR(d.k_crit, 0.81, 1e-6);
    EXPECT_NEAR(s.u_y, 0.974117, 1e-6);
    EXPECT_NEAR(s.u_z, 1.082658, 1e-6);
    EXPECT_GT(d.eta_strebe, 1.0);
}

TEST_F(StepJoint, SizeFactorOfADeepSillIsNotKeptFromAnEarlierRun)
{
    // GL24h sill 120 x 400: k_h = (600 / 400)^0.1 = 1.041380 on f_m,k. At a
    // depth of 700 mm there is no size factor; the member must not keep the
    // factor of the earlier depth, which the output list prints.
    d.holzart_sw = 2;
    d.holzguete_sw = 2;
    d.balken_hG = 400.0;
    d.lasten.append(Combination(30.0, 0.9, 3));
    d.cal_nachweise();
    EXPECT_REL(d.kh_sw, 1.041380);
    EXPECT_REL(d.fmk_sw, 24.0 * 1.041380);
    d.balken_hG = 700.0;
    d.cal_nachweise();
    EXPECT_EQ(d.kh_sw, 1.0);
    EXPECT_REL(d.fmk_sw, 24.0);
}

} // namespace

TEST(StepDepth, LimitsFromTheSillAndTheStrut)
{
    // h/4 up to 50 degrees, h/6 from 60 degrees, linear between; h_D cos(gamma).
    const struct {
        double hG, hD, g;
        int max;
    } cases[] = {
        {180, 100, 60, 30},   // a = 30, b = 50
        {180, 100, 45, 45},   // a = 45, b = 70.71
        {180, 100, 55, 37},   // a = 45 - 15 * 0.5 = 37.5
        {180, 100, 55.5, 36}, // a = 45 - 15 * 0.55 = 36.75
        {180, 100, 52, 42},   // a = 45 - 15 * 0.2 = 42 exactly
        {180, 100, 50.5, 44}, // a = 45 - 15 * 0.05 = 44.25
        {180, 100, 59.5, 30}, // a = 45 - 15 * 0.95 = 30.75
        {600, 60, 80, 10},    // b = 60 cos 80 = 10.42
        {190, 100, 40, 47},   // a = 47.5
    };
    for (const auto& c : cases) EXPECT_EQ(max_step_depth(c.hG, c.hD, c.g), c.max) << c.hG << " " << c.hD << " " << c.g;

    // A stored beam far beyond its range (kept and computed as stored) has
    // the limit of the rule in the dimensions' own type, never one an int
    // could hold, and never a negative one (app/tests/hand/step_depth_limits.py).
    const struct {
        double hG, hD, g;
        double max;
    } beyond[] = {
        {3e9, 3e9, 45, 750000000},
        {1e10, 1e10, 45, 2500000000.0},
        {1.2e10, 1.2e10, 45, 3000000000.0},
        {1e300, 1e300, 45, 2.5e299},
        {1e300, 1e300, 70, 1.6666666666666668e+299},
        {-1e300, 100, 45, 0},
    };
    for (const auto& c : beyond) EXPECT_EQ(max_step_depth(c.hG, c.hD, c.g), c.max) << c.hG << " " << c.hD << " " << c.g;
}

// Between 50 and 60 degrees the sill's bound h_G (3000 - 100 (gamma - 50)) /
// 12000 is often a whole millimetre that the doubles give a hair below it
// (h_G 100 at 51.2 degrees: 23.999999999999996); that millimetre is the
// limit. A bound that is no whole millimetre lies at least 1/12000 mm below
// the next one and is cut (h_G 119 at 54.79 degrees: 24.9999167). Found by
// app/tests/hand/step_depth_limits.py over h_G 60 to 1000 and 50.00 to 60.00
// degrees (111 such sills); h_D = h_G keeps the strut's bound away.
TEST(StepDepth, ABoundAHairBelowAWholeMillimetreIsThatMillimetre)
{
    const struct {
        double hG, g;
        int max;
    } cases[] = {
        {75, 59.2, 13},    {100, 51.2, 24},    {125, 50.24, 31}, {300, 57.2, 57},
        {1000, 59.6, 170}, {1000, 59.84, 168}, {119, 54.79, 24},
    };
    for (const auto& c : cases) EXPECT_EQ(max_step_depth(c.hG, c.hG, c.g), c.max) << c.hG << " " << c.g;

    // The joint at that limit is verified; a millimetre deeper is not.
    apptest::Use_German_Ec5();
    NELU52_DATA d;
    d.balken_hG = 100.0;
    d.balken_hD = 100.0;
    d.gamma = 51.2;
    d.balken_tv1 = 24.0;
    d.lasten.clear();
    d.lasten.append(Combination(10.0, 0.9, 3));
    d.cal_nachweise();
    EXPECT_TRUE(d.tv_zu_tief.isEmpty());
    EXPECT_GT(d.eta_versatz, 0.0);
    d.balken_tv1 = 25.0;
    d.cal_nachweise();
    ASSERT_EQ(d.tv_zu_tief.size(), 1);
    EXPECT_EQ(d.tv_zu_tief[0].limit, 24);
}

// The worked example of docs/engineering.md (section "Step joint"): the
// bundled example position gives the utilisations that the document quotes,
// which were worked out independently of the program.
TEST(EngineeringDoc, StepJointExampleMatchesTheDocument)
{
    const std::string section = kovtest::engineering_section("## Step joint");
    ASSERT_FALSE(section.empty());

    NELU52_DATA d;
    ASSERT_EQ(d.read_file((std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp").c_str(), nullptr), 0);
    apptest::Use_German_Ec5();
    d.follow_kmod();
    d.cal_nachweise();
    ASSERT_EQ(d.nachweise.size(), 4);
    for (const NachweisEintrag& e : d.nachweise) {
        const std::string row = "| " + std::string(e.name.toUtf8().constData()) + " | ";
        const size_t at = section.find(row);
        ASSERT_NE(at, std::string::npos) << row;
        const double quoted = std::stod(section.substr(at + row.size()));
        EXPECT_NEAR(100.0 * e.ausnutzung, quoted, 0.005) << row;
    }
}

// A "frei" k_mod outside the range of its field (0.001 to 1.10; EN 1995-1-1
// Table 3.1 gives none above 1.10) is not verified in any check; the limits
// themselves are. 0.0005 once gave utilisations computed with it, the
// smallest double above 0 infinite ones without a reason.
TEST_F(StepJoint, FreeKmodOutsideItsRangeIsNotVerified)
{
    for (double kmod : {5.0, 1.11, 1.1000001, 0.0, -0.5, 0.0005, 0.00099999, 5e-324, 1.1, 0.001}) {
        d.lasten.clear();
        d.lasten.append(Combination(20.0, kmod, 8, 0.0, 1.0, 3.0));
        d.cal_nachweise();
        ASSERT_EQ(d.nachweise.size(), 4);
        for (const NachweisEintrag& e : d.nachweise)
            EXPECT_EQ(std::isinf(e.ausnutzung), kmod != 1.1 && kmod != 0.001) << kmod << " " << e.name.toStdString();
    }
}

// The heel of a double step joint is sheared along a plane at its depth t_v2,
// which must pass below the front notch through solid wood: with t_v2 <= t_v1
// it runs through the front notch, and the joint is not verified in every
// combination, whatever its stresses (once "30.40 % erfüllt" at t_v1 = 40,
// t_v2 = 30). A heel a hair deeper is verified as usual; the heel notch alone
// (type 2) and the front notches have no such rule. All depths within the
// limit of 50 mm (h_G 200, 45 degrees).
TEST_F(StepJoint, AHeelNotDeeperThanItsFrontStepIsNotVerified)
{
    const struct {
        int typ;
        double tv1, tv2;
        bool broken;
    } cases[] = {
        {3, 40, 30, true},  {3, 40, 40, true},     {3, 40, 39.999, true}, {3, 40, 40.0000001, false},
        {3, 40, 45, false}, {3, 40, 50, false},    {2, 40, 30, false},    {0, 40, 30, false},
        {1, 40, 40, false}, {3, 39.5, 39.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.typ) + " " + std::to_string(c.tv1) + " " + std::to_string(c.tv2));
        d.lasten = {Combination(20.0, 0.9, 3, 5.0, 1.0, 3.0)};
        d.typ = c.typ;
        d.gamma = 45;
        d.balken_b = 140;
        d.balken_hG = 200;
        d.balken_hD = 140;
        d.balken_tv1 = c.tv1;
        d.balken_tv2 = c.tv2;
        d.cal_nachweise();
        ASSERT_EQ(d.tv_zu_tief.size(), c.broken ? 1 : 0);
        ASSERT_EQ(d.erg_versatz.size(), 1);
        EXPECT_EQ(std::isinf(d.erg_versatz[0].u), c.broken);
        EXPECT_EQ(std::isinf(d.eta_gesamt), c.broken);
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(std::isfinite(d.nachweise[i].ausnutzung)) << i;
        if (!c.broken) continue;
        const StepDepthExcess& e = d.tv_zu_tief[0];
        EXPECT_TRUE(e.heel_not_deeper);
        EXPECT_EQ(e.field, NELU52_F_TV2);
        EXPECT_EQ(e.depth, c.tv2);
        EXPECT_EQ(e.front, c.tv1);
        // The reason in the words of the window (comma) and of a run without one.
        EXPECT_EQ(Nelu52_Step_Depth_Reasons(d).toStdString(),
                  "t_v2 = " + Nelu52_Number_Text(c.tv2).toStdString() +
                      " mm ≤ t_v1 = " + Nelu52_Number_Text(c.tv1).toStdString() +
                      " mm: die Scherfläche des Fersenversatzes läuft durch den Stirnversatz");
    }
    d.balken_tv1 = 39.5;
    d.balken_tv2 = 39.5;
    d.typ = 3;
    d.cal_nachweise();
    EXPECT_EQ(Nelu52_Step_Depth_Reasons(d, true),
              QString::fromUtf8("t_v2 = 39,5 mm ≤ t_v1 = 39,5 mm: die Scherfläche des Fersenversatzes läuft durch den "
                                "Stirnversatz"));
}

// A step deeper than the joint allows (limits by hand, app/tests/hand/step_depth_limits.py:
// h_G 200, h_D 140: 50 mm at 45 degrees, 41 mm at 55, 33 mm at 60; h_D 60 at 45 degrees:
// 60 cos 45 = 42.4 -> 42 mm) leaves the step joint not verified in every combination,
// whatever its stresses; its values are still worked out, and the sill's and the strut's
// checks are made as before. At the limit nothing changes.
TEST_F(StepJoint, AStepDeeperThanTheJointAllowsIsNotVerified)
{
    const struct {
        int typ;
        double gamma, hD, tv1, tv2;
        int limit;  // 0: no step too deep
        int fields; // how many step rules are broken (t_v2 = t_v1 of a double step is one as well)
        bool by_strut;
    } cases[] = {
        {0, 45, 140, 50, 30, 0, 0, false},  {0, 45, 140, 51, 30, 50, 1, false}, {1, 55, 140, 41, 30, 0, 0, false},
        {1, 55, 140, 42, 30, 41, 1, false}, {0, 60, 140, 33, 30, 0, 0, false},  {0, 60, 140, 34, 30, 33, 1, false},
        {2, 60, 140, 99, 33, 0, 0, false},  {2, 60, 140, 99, 34, 33, 1, false}, {3, 60, 140, 34, 34, 33, 3, false},
        {0, 45, 60, 42, 30, 0, 0, false},   {0, 45, 60, 43, 30, 42, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.typ) + " " + std::to_string(c.gamma) + " " + std::to_string(c.tv1) + " " +
                     std::to_string(c.tv2));
        d.lasten = {Combination(20.0, 0.9, 3, 5.0, 1.0, 3.0), Combination(-5.0, 0.9, 3), Combination(0.0, 0.9, 3)};
        d.typ = c.typ;
        d.gamma = c.gamma;
        d.balken_b = 140;
        d.balken_hG = 200;
        d.balken_hD = c.hD;
        d.balken_tv1 = c.tv1;
        d.balken_tv2 = c.tv2;
        d.cal_nachweise();
        ASSERT_EQ(d.tv_zu_tief.size(), c.fields);
        for (const StepDepthExcess& e : d.tv_zu_tief) {
            EXPECT_EQ(e.limit, c.limit);
            EXPECT_EQ(e.by_strut, c.by_strut);
            EXPECT_EQ(e.depth, e.field == NELU52_F_TV1 ? c.tv1 : c.tv2);
        }
        // The first combination alone (the second is in tension, the third unloaded).
        d.lasten.resize(1);
        d.cal_nachweise();
        ASSERT_EQ(d.erg_versatz.size(), 1);
        const ErgVersatz& e = d.erg_versatz[0];
        EXPECT_EQ(std::isinf(e.u), c.fields > 0);
        EXPECT_EQ(std::isinf(d.eta_versatz), c.fields > 0);
        EXPECT_EQ(std::isinf(d.eta_gesamt), c.fields > 0);
        // The joint's own values are worked out all the same.
        EXPECT_GT(e.u_se, 0.0);
        EXPECT_TRUE(std::isfinite(e.u_se));
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(std::isfinite(d.nachweise[i].ausnutzung)) << i;
    }
}
