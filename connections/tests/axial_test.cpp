// Axial capacities worked by hand (connections/tests/hand/axial.py) from
// EN 1995-1-1 (8.23)-(8.26), (8.38)-(8.40), DIN 1052 and the approvals'
// rules; C24: rho_k 350, C30: rho_k 380.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "connections/axial.h"
#include "connections/connmsg.h"
#include "materials/matkind.h"
#include "materials/stguete.h"
#include "test_support/annex/scopedannex.h"

namespace {

ConnectionInput Blank()
{
    ConnectionInput in;
    std::memset(&in, 0, sizeof in);
    in.steel_grade = -1;
    in.shear_planes = 1;
    in.kind1 = in.kind2 = MK_SOFTWOOD;
    in.grade1 = in.grade2 = 5; // C24
    in.axis_angle = 90;
    in.gamma_m1 = in.gamma_m2 = 1.3;
    in.gamma_m_fastener = 1.1;
    return in;
}

ConnectionResult Fresh(double rho1 = 350, double rho2 = 350)
{
    ConnectionResult r;
    Conn_Clear(&r);
    r.rho1 = rho1;
    r.rho2 = rho2;
    r.kmod1 = r.kmod2 = 0.8;
    return r;
}

ConnectionInput Wood_Screw_5()
{
    ConnectionInput in = Blank();
    in.type = FT_SCREW_2A;
    in.d = 8;
    in.d_inner = 5.2;
    in.length = 120;
    in.thread_length = 70;
    in.d_head = 14;
    in.t1 = 40;
    in.t2 = 100;
    return in;
}

} // namespace

// connections/tests/hand/axial.py: d 8, rho_k 350, the 70 mm thread wholly in
// member 2, so l_ef 70; f_ax,k = 0.52 8^-0.5 70^-0.1 350^0.8 = 13.03776 (8.39),
// k_d = min(8/8, 1) = 1, withdrawal 13.03776 * 8 * 70 = 7301.146 at 90
// degrees, / (1.2 cos^2 60 + sin^2 60) = / 1.05 = 6953.472 at 60; head class 1
// 60e-6 * 350^2 = 7.35, * 14^2 = 1440.6 governs (class 3: 12.25 * 196 = 2401);
// F_ax,Rd = 0.8 * 1440.6 / 1.3 = 886.523; four screws n^0.9 / n = 0.8705506.
TEST(AxialEta, WoodScrew)
{
    ScopedAnnex annex(1);
    ConnectionInput in = Wood_Screw_5();
    ConnectionResult r = Fresh();
    const double F = Axial_Capacity_Screw_Eta(in, 80, 2.5, &r);
    EXPECT_NEAR(r.f_ax_used, 13.03776, 1e-5);
    EXPECT_NEAR(r.fax_withdrawal, 7301.146, 1e-3);
    EXPECT_EQ(r.k_diameter, 1.0);
    EXPECT_NEAR(r.ax_head_param, 7.35, 1e-12);
    EXPECT_NEAR(r.fax_head, 1440.6, 1e-9);
    EXPECT_NEAR(F, 1440.6, 1e-9);
    EXPECT_NEAR(r.faxk, 1440.6, 1e-9);
    EXPECT_NEAR(r.faxd, 886.523, 1e-3);
    EXPECT_EQ(r.rho1, 350.0);
    EXPECT_EQ(r.ax_one, 1.0);
    in.type = FT_SCREW_2C;
    r = Fresh();
    EXPECT_NEAR(Axial_Capacity_Screw_Eta(in, 80, 2.5, &r), 2401.0, 1e-9);
    in.type = FT_SCREW_2A;
    in.axis_angle = 60;
    r = Fresh();
    Axial_Capacity_Screw_Eta(in, 80, 2.5, &r);
    EXPECT_NEAR(r.fax_withdrawal, 6953.472, 1e-3);
    // k_d = 0.75 for d 6, d_i 4.2
    in = Wood_Screw_5();
    in.d = 6;
    in.d_inner = 4.2;
    in.thread_length = 50;
    r = Fresh();
    Axial_Capacity_Screw_Eta(in, 60, 2.5, &r);
    EXPECT_NEAR(r.k_diameter, 0.75, 1e-12);
    EXPECT_NEAR(r.fax_withdrawal,
                0.52 * std::pow(6.0, -0.5) * std::pow(50.0, -0.1) * std::pow(350.0, 0.8) * 6 * 50 * 0.75, 1e-9);
    // group of four screws: 4^-0.1
    in = Wood_Screw_5();
    in.group_effect = 1;
    in.n_fasteners = 4;
    r = Fresh();
    EXPECT_NEAR(Axial_Capacity_Screw_Eta(in, 80, 2.5, &r), 1440.6 * 0.8705506, 1e-3);
    EXPECT_NEAR(r.group_factor, 0.8705506, 1e-7);
}

// connections/tests/hand/axial.py: smooth nail d 3.4, p 36 between 8 d (27.2)
// and 12 d (40.8): factor 36 / (4 * 3.4) - 2 = 0.647059 (8.26); withdrawal
// 20e-6 * 380^2 * 3.4 * 36 * 0.647059 = 228.7296, head 70e-6 * 350^2 * 8^2 *
// 0.647059 = 355.1059. Predrilled d 4, p 40 = 10 d: factor 0.5, 20e-6 * 420^2
// * 4 * 40 * 0.5 = 282.24 against the head's 428.75.
TEST(AxialEta, NailsAndRefusals)
{
    ScopedAnnex annex(1);
    ConnectionInput in = Blank();
    in.type = FT_NAIL;
    in.d = 3.4;
    in.d_head = 8;
    ConnectionResult r = Fresh(350, 380);
    // p between 8 d and 12 d: both parts times p / (4 d) - 2
    EXPECT_NEAR(Axial_Capacity_Screw_Eta(in, 36, 0, &r), 228.7296, 1e-4);
    EXPECT_NEAR(r.fax_head, 355.1059, 1e-4);
    r = Fresh(350, 380);
    EXPECT_EQ(Axial_Capacity_Screw_Eta(in, 26, 0, &r), 0.0);
    EXPECT_EQ(r.message_code, CONN_MSG_SMOOTH_NAIL_PENETRATION_8D);
    EXPECT_EQ(r.faxk, 0.0);
    // predrilled smooth nail: refused with an annex of its own, computed under annex number 0
    in.d = 4;
    in.d_head = 10;
    in.predrilled = 1;
    r = Fresh(350, 420);
    EXPECT_EQ(Axial_Capacity_Screw_Eta(in, 40, 0, &r), 0.0);
    EXPECT_EQ(r.message_code, CONN_MSG_PREDRILLED_NAIL_NO_WITHDRAWAL);
    annex.record.na_de = 0;
    r = Fresh(350, 420);
    EXPECT_NEAR(Axial_Capacity_Screw_Eta(in, 40, 0, &r), 282.24, 1e-9);
    annex.record.na_de = 1;
    // screw products: angle and thickness refusals
    const struct {
        int type;
        double angle, t1, t2;
        int code;
    } refusals[] = {{FT_ASSY_VG_CYLINDER, 20, 80, 80, CONN_MSG_ASSY_ANGLE_BELOW_30},
                    {FT_SPAX_CSK_PARTIAL, 20, 80, 80, CONN_MSG_SPAX_ANGLE_BELOW_30},
                    {FT_SPAX_CSK_PARTIAL, 10, 80, 80, CONN_MSG_SPAX_ANGLE_BELOW_15},
                    {FT_ASSY_VG_CYLINDER, 60, 8, 80, CONN_MSG_MEMBER_1_BELOW_1_2D},
                    {FT_SPAX_WASHER_PARTIAL, 60, 80, 8, CONN_MSG_MEMBER_2_BELOW_1_2D},
                    {FT_SCREW_2A, 90, 80, 80, CONN_MSG_SCREW_PENETRATION_6D}};
    for (const auto& c : refusals) {
        ConnectionInput s = Blank();
        s.type = c.type;
        s.d = 8;
        s.d_inner = 5.4;
        s.d_head = 15;
        s.thread_length = 80;
        s.length = 160;
        s.axis_angle = c.angle;
        s.t1 = c.t1;
        s.t2 = c.t2;
        r = Fresh();
        EXPECT_EQ(Axial_Capacity_Screw_Eta(s, c.code == CONN_MSG_SCREW_PENETRATION_6D ? 40 : 80, 0, &r), 0.0) << c.type;
        EXPECT_EQ(r.message_code, c.code) << c.type;
    }
}

// connections/tests/hand/axial.py: the washer of an M12 bolt bears
// 3 f_c,90,k on pi/4 (44^2 - 13^2) = 1387.80 mm^2 (hole d + 1): 3 * 2.5 *
// 1387.80 = 10408.489; the bolt's tension 0.9 * 400 * 84.3 = 30348 does not
// govern.
TEST(AxialEta, BoltAndConnectorScrews)
{
    ScopedAnnex annex(1);
    ConnectionInput in = Blank();
    in.type = FT_BOLT;
    in.d = 12;
    in.washer_diameter = 44;
    in.fu = 400;
    in.t1 = 50;
    in.t2 = 90;
    ConnectionResult r = Fresh();
    EXPECT_NEAR(Axial_Capacity_Screw_Eta(in, 0, 2.5, &r), 10408.489, 1e-3);
    // connector screws carry nothing unless member 1 is a metal plate
    in = Blank();
    in.type = FT_SIMPSON_CSA;
    in.d = 5;
    in.thread_length = 40;
    in.t2 = 80;
    r = Fresh();
    EXPECT_EQ(Axial_Capacity_Screw_Eta(in, 50, 0, &r), 0.0);
    in.kind1 = MK_STEEL_PLATE;
    in.grade1 = 0;
    r = Fresh();
    EXPECT_NEAR(Axial_Capacity_Screw_Eta(in, 50, 0, &r), 15 * 5 * 40, 1e-9);
}

// connections/tests/hand/axial.py: c_h = (0.19 + 0.012 * 8) * 380 * 150/180 =
// 90.5667; I_s = pi 5.4^4 / 64 = 41.7393, N_ki,k = sqrt(90.5667 * 210000 *
// 41.7393) = 28175.15; N_pl,k = pi 5.4^2 / 4 * 1000 = 22902.21, lambda_k
// 0.901583, kappa_c 0.598858, kappa_c N_pl,k = 13715.18; withdrawal (8.40a)
// 11 * 8 * (100 / sin 60) * (380/350)^0.8 / 1.05 = 10335.588 governs,
// R_ax,d = 0.9 * 10335.588 / 1.3 = 7155.407; k_ax at 30 degrees 0.3 + 0.7 *
// 30/45 = 0.7666667.
TEST(AxialEta, BucklingOfAProductScrew)
{
    ScopedAnnex annex(1);
    ConnectionInput in = Blank();
    in.type = FT_ASSY_VG_CYLINDER;
    in.d = 8;
    in.d_inner = 5.4;
    in.d_head = 14;
    in.thread_length = 200;
    in.length = 300;
    in.axis_angle = 60;
    in.grade1 = in.grade2 = 7; // C30
    in.t1 = 100;
    in.t2 = 200;
    ConnectionResult r = Fresh(380, 380);
    r.kmod1 = r.kmod2 = 0.9;
    Axial_Capacity_Screw_Eta(in, 100, 0, &r);
    EXPECT_NEAR(r.buckling.c_h, 90.5667, 1e-4);
    EXPECT_NEAR(r.buckling.N_ki_k, 28175.15, 0.01);
    EXPECT_NEAR(r.buckling.kappa_c, 0.598858, 1e-6);
    EXPECT_NEAR(r.buckling.R_ax_k, 10335.588, 1e-3);
    EXPECT_NEAR(r.buckling.R_ax_d, 7155.407, 1e-3);
    EXPECT_EQ(r.buckling.f_ax_k, 11.0);
    EXPECT_EQ(r.buckling.buckling_governs_k, 0);
    // k_ax at 30 degrees
    in.axis_angle = 30;
    r = Fresh(380, 380);
    Axial_Capacity_Screw_Eta(in, 100, 0, &r);
    EXPECT_NEAR(r.fax_withdrawal / (11 * 8 * 200 * std::pow(380 / 350.0, 0.8)), 0.7666667, 1e-6);
    // no thread: 0 and every field finite
    in.axis_angle = 60;
    in.thread_length = 0;
    r = Fresh(380, 380);
    EXPECT_EQ(Axial_Capacity_Screw_Eta(in, 100, 0, &r), 0.0);
    EXPECT_TRUE(std::isfinite(r.buckling.R_c_k) && std::isfinite(r.buckling.kappa_c) && std::isfinite(r.faxd));
}

// connections/tests/hand/axial.py: DIN 1052 smooth nail f_1,k = 18e-6 * 350^2
// = 2.205, * 4 * 60 = 529.2 against the head's 60e-6 * 350^2 * 10^2 = 735;
// R_d = sqrt(0.8 * 0.8) * 529.2 / 1.3. The staple, the DIN washer area and
// Penetration_Factor are not recomputed there.
TEST(AxialDin, NailsStaplesAndBolts)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    ConnectionInput in = Blank();
    in.type = FT_NAIL;
    in.d = 4;
    in.d_head = 10;
    in.predrilled = 1;
    ConnectionResult r = Fresh();
    EXPECT_EQ(Axial_Capacity_Nail_Screw(in, 60, 0, &r), 0.0);
    EXPECT_EQ(r.message_code, CONN_MSG_PREDRILLED_NAIL_NO_WITHDRAWAL_HINT);
    in.predrilled = 0;
    r = Fresh();
    EXPECT_EQ(Axial_Capacity_Nail_Screw(in, 40, 0, &r), 0.0);
    EXPECT_EQ(r.message_code, CONN_MSG_NAIL_PENETRATION_12D);
    // p 60 = 15 d: 18e-6 * 350^2 * 4 * 60 against 60e-6 * 350^2 * 100
    r = Fresh();
    EXPECT_NEAR(Axial_Capacity_Nail_Screw(in, 60, 0, &r), 2.205 * 4 * 60, 1e-9);
    EXPECT_NEAR(r.faxd, std::sqrt(0.64) * 529.2 / 1.3, 1e-9);
    // staples
    in.type = FT_STAPLE;
    in.d = 1.5;
    in.d_head = 11;
    r = Fresh();
    EXPECT_EQ(Axial_Capacity_Nail_Screw(in, 30, 0, &r), 0.0);
    EXPECT_EQ(r.message_code, CONN_MSG_STAPLE_NOT_RESIN_COATED);
    in.resin_coated = 1;
    in.thread_length = 40; // the coated length
    in.crown_angle1 = in.crown_angle2 = 45;
    r = Fresh();
    const double F = Axial_Capacity_Nail_Screw(in, 37.5, 0, &r); // 25 d: computed with 20 d
    EXPECT_EQ(r.message_code, CONN_MSG_PENETRATION_CUT_TO_20D);
    EXPECT_NEAR(F, std::fmin(2 * 2.205 * 1.5 * 30, 60e-6 * 122500 * 11 * 1.5), 1e-9);
    // bolt M12 with a 44 mm washer, fc 2.5, steel grade: A 1550 (band), F_w 3875
    in = Blank();
    in.type = FT_BOLT;
    in.d = 12;
    in.washer_diameter = 44;
    in.steel_grade = 0;
    r = Fresh();
    EXPECT_NEAR(Axial_Capacity_Nail_Screw(in, 0, 2.5, &r), 3875.0, 1e-9);
    // product 14 at 20 degrees
    in = Blank();
    in.type = FT_ASSY_VG_CYLINDER;
    in.d = 8;
    in.thread_length = 80;
    in.axis_angle = 20;
    in.t1 = in.t2 = 80;
    r = Fresh();
    EXPECT_EQ(Axial_Capacity_Nail_Screw(in, 80, 0, &r), 0.0);
    EXPECT_EQ(r.message_code, CONN_MSG_ASSY_ANGLE_BELOW_30);
    EXPECT_NEAR(Penetration_Factor(4, 50, 0), 0.94375, 1e-12);
    EXPECT_NEAR(Penetration_Factor(4, 20, 1), 0.5 + 0.2 * 4 / 12, 1e-12);
    EXPECT_NEAR(Penetration_Factor(4, 20, 0), 0.7 * 20 / 28, 1e-12);
    EXPECT_EQ(Penetration_Factor(4, 57, 0), 1.0);
}

TEST(RopeEffect, ShareByTypeAndRules)
{
    // a nail: 0.15 of F_ref under an annex (0.5 without), at most F_ax / 4
    ConnectionInput in = Blank();
    in.type = FT_NAIL;
    in.d = 4;
    in.d_head = 10;
    {
        ScopedAnnex annex(1);
        ConnectionResult r = Fresh(350, 350);
        const double F_ax = Axial_Capacity_Screw_Eta(in, 60, 0, &r);
        r = Fresh(350, 350);
        EXPECT_NEAR(Rope_Effect_Share(in, 2000, 60, 0, &r), std::fmin(300, F_ax / 4), 1e-9);
        EXPECT_NEAR(r.rope_share, std::fmin(300, F_ax / 4), 1e-9);
        // screws: the full F_ref, at most F_ax / 4
        ConnectionInput s = Wood_Screw_5();
        r = Fresh();
        EXPECT_NEAR(Rope_Effect_Share(s, 2000, 80, 2.5, &r), 1440.6 / 4, 1e-9);
        r = Fresh();
        EXPECT_NEAR(Rope_Effect_Share(s, 200, 80, 2.5, &r), 200, 1e-9);
        // type 45 on a steel plate: 0.6 F_ax whatever F_ref
        ConnectionInput c = Blank();
        c.type = FT_SIMPSON_CNA;
        c.d = 4;
        c.thread_length = 40;
        c.kind1 = MK_STEEL_PLATE;
        c.grade1 = 0;
        r = Fresh();
        const double F45 = Axial_Capacity_Screw_Eta(c, 50, 0, &r);
        r = Fresh();
        EXPECT_NEAR(Rope_Effect_Share(c, 1, 50, 0, &r), 0.6 * F45, 1e-9);
        // closed gate: gypsum board as member 1 keeps the earlier share
        ConnectionInput g = Wood_Screw_5();
        g.kind1 = MK_GYPSUM_BOARD;
        r = Fresh();
        r.rope_share = 123;
        EXPECT_EQ(Rope_Effect_Share(g, 2000, 80, 2.5, &r), 0.0);
        EXPECT_EQ(r.rope_share, 123);
    }
    ScopedAnnex din(ScopedAnnex::kNone);
    // DIN: a nail in timber may carry no axial load (the gate is closed)
    ConnectionResult r = Fresh();
    r.rope_share = 7;
    EXPECT_EQ(Rope_Effect_Share(in, 2000, 60, 0, &r), 0.0);
    EXPECT_EQ(r.rope_share, 7);
    in.kind1 = MK_FERMACELL; // gypsum fibre board opens the gate for nails
    in.t1 = 15;
    r = Fresh();
    const double F_ax = Axial_Capacity_Nail_Screw(in, 60, 0, &r);
    r = Fresh();
    EXPECT_NEAR(Rope_Effect_Share(in, 2000, 60, 0, &r), std::fmin(1000, F_ax / 4), 1e-9);
}

namespace {

ConnectionInput Round_Nail_4()
{
    ConnectionInput in = Blank();
    in.type = FT_NAIL;
    in.d = 4;
    in.d_head = 10;
    return in;
}

ConnectionInput Bolt_M12_Washer_44()
{
    ConnectionInput in = Blank();
    in.type = FT_BOLT;
    in.d = 12;
    in.washer_diameter = 44;
    in.fu = 400;
    in.t1 = 50;
    in.t2 = 90;
    return in;
}

ConnectionInput Csa_On_Steel()
{
    ConnectionInput in = Blank();
    in.type = FT_SIMPSON_CSA;
    in.d = 5;
    in.thread_length = 40;
    in.t2 = 80;
    in.kind1 = MK_STEEL_PLATE;
    in.grade1 = 0;
    return in;
}

ConnectionInput Special_Nail_1A()
{
    ConnectionInput in = Round_Nail_4();
    in.type = FT_SPECIAL_NAIL_1A;
    in.fu = 600;
    in.thread_length = 60; // the profiled length
    return in;
}

ConnectionInput Resin_Staple()
{
    ConnectionInput in = Blank();
    in.type = FT_STAPLE;
    in.d = 1.5;
    in.d_head = 11;
    in.resin_coated = 1;
    in.thread_length = 40;
    in.crown_angle1 = in.crown_angle2 = 45;
    in.fu = 800;
    return in;
}

ConnectionInput Dowel_12()
{
    ConnectionInput in = Blank();
    in.type = FT_DOWEL;
    in.d = 12;
    in.fu = 360;
    in.t1 = 50;
    in.t2 = 90;
    return in;
}

} // namespace

// EN 1995-1-1 8.2.2(2): the rope effect adds min(p F_ref, F_ax,Rk / 4), p by the
// fastener kind. Each kind on both sides of the border p F_ref = F_ax,Rk / 4,
// so that the limit p governs on one side (a wrong p is seen there, where
// F_ax/4 would hide it): connections/tests/hand/axial.py, F_ax,Rk of the round
// nail 588 (border F_ref 980), the wood screw 1440.6 (360.15), the M12 bolt's
// washer 10408.489 (10408.489), the CSA nail on steel 3000 (1875). The
// profiled special nails take 50 % and resin-coated staples 15 % (F_ref 100, far
// below their F_ax/4); a dowel carries no axial load and gets nothing.
TEST(RopeEffect, TheLimitOfEachFastenerKindGovernsBelowItsBorder)
{
    ScopedAnnex annex(1);
    const struct {
        const char* what;
        ConnectionInput in;
        double p, fc, f_ref, share;
    } cases[] = {
        {"round nail 15 %", Round_Nail_4(), 60, 0, 970, 145.5},
        {"round nail F_ax/4", Round_Nail_4(), 60, 0, 990, 147.0},
        {"wood screw 100 %", Wood_Screw_5(), 80, 2.5, 350, 350.0},
        {"wood screw F_ax/4", Wood_Screw_5(), 80, 2.5, 370, 360.15},
        {"bolt 25 %", Bolt_M12_Washer_44(), 0, 2.5, 10000, 2500.0},
        {"bolt F_ax/4", Bolt_M12_Washer_44(), 0, 2.5, 10800, 2602.12225},
        {"CSA nail 40 %", Csa_On_Steel(), 50, 0, 1800, 720.0},
        {"CSA nail F_ax/4", Csa_On_Steel(), 50, 0, 1900, 750.0},
        {"special nail 50 %", Special_Nail_1A(), 60, 0, 100, 50.0},
        {"resin-coated staple 15 %", Resin_Staple(), 30, 0, 100, 15.0},
        {"dowel 0 %", Dowel_12(), 0, 2.5, 100, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionResult r = Fresh();
        EXPECT_NEAR(Rope_Effect_Share(c.in, c.f_ref, c.p, c.fc, &r), c.share, 1e-3);
        if (c.share > 0.0) {
            EXPECT_NEAR(r.rope_share, c.share, 1e-3);
        }
    }
}

// DIN 1052 keeps its own limits: 50 % for nails (here in gypsum fibre board,
// where a nail may carry an axial load), 25 % for bolts, 100 % for screws.
TEST(RopeEffect, DinLimitsGovernBelowTheirBorder)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    ConnectionInput nail = Round_Nail_4();
    nail.kind1 = MK_FERMACELL;
    nail.t1 = 15;
    const struct {
        const char* what;
        ConnectionInput in;
        double p, fc, share;
    } cases[] = {
        {"nail 50 %", nail, 60, 0, 50.0},
        {"bolt 25 %", Bolt_M12_Washer_44(), 0, 2.5, 25.0},
        {"wood screw 100 %", Wood_Screw_5(), 80, 2.5, 100.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionResult r = Fresh();
        EXPECT_NEAR(Rope_Effect_Share(c.in, 100, c.p, c.fc, &r), c.share, 1e-9);
    }
}

// connections/tests/hand/capacity_borders.py: a resin-coated staple d 1.5
// with an 11 mm crown in C24 carries an axial load only from a penetration of
// 12 d = 18 mm on: below it nothing, with the 12 d message; at 18 mm its legs
// 2 * 2.205 * 1.5 * 18 = 119.07 govern against the crown's 60e-6 * 350^2 *
// 11 * 1.5 = 121.275, which governs at 24 mm.
TEST(AxialDin, AStapleCarriesNothingBelow12d)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    const struct {
        double p, F;
        int code;
    } cases[] = {
        {15.0, 0.0, CONN_MSG_NAIL_PENETRATION_12D},
        {17.9, 0.0, CONN_MSG_NAIL_PENETRATION_12D},
        {18.0, 119.07, 0},
        {24.0, 121.275, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        ConnectionResult r = Fresh();
        EXPECT_NEAR(Axial_Capacity_Nail_Screw(Resin_Staple(), c.p, 0, &r), c.F, 1e-9);
        EXPECT_EQ(r.message_code, c.code);
    }
}

// connections/tests/hand/capacity_borders.py: an M12 bolt of property class
// 4.6 (f_u,b,k 400) holds 0.8 * 400 * pi/4 * 12^2 = 36191.147 in tension;
// its 44 mm washer bears f_c * 1550 without the annex (the border at f_c
// 23.349) and 3 f_c,90,k pi/4 (44^2 - 13^2) with it (the border at 8.6927).
// On each side of the border the smaller governs.
TEST(AxialBolt, TensionOfTheSteelAgainstTheWashersBearing)
{
    ConnectionInput in = Bolt_M12_Washer_44();
    in.steel_grade = (STEEL_TABLE_EN << 16) | 23; // FK 4.6
    in.fu = 0;
    const double tension = 36191.147369;
    {
        ScopedAnnex din(ScopedAnnex::kNone);
        ConnectionResult r = Fresh();
        EXPECT_NEAR(Axial_Capacity_Nail_Screw(in, 0, 23.3, &r), 36115.0, 1e-6);
        r = Fresh();
        EXPECT_NEAR(Axial_Capacity_Nail_Screw(in, 0, 23.4, &r), tension, 1e-5);
    }
    ScopedAnnex annex(1);
    ConnectionResult r = Fresh();
    EXPECT_NEAR(Axial_Capacity_Screw_Eta(in, 0, 8.6, &r), 35805.202712, 1e-5);
    r = Fresh();
    EXPECT_NEAR(Axial_Capacity_Screw_Eta(in, 0, 8.8, &r), tension, 1e-5);
}
