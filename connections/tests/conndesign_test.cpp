// The axial-capacity entry, worked by hand: wood screw type 5, d 8, thread
// 70 mm in C24 under the German annex: f_ax,k = 0.52 d^-0.5 l^-0.1 rho^0.8
// = 13.038, head 60e-6 * 350^2 * 14^2 = 1440.6 N governs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "connections/conndesign.h"
#include "connections/connfields.h"
#include "connections/connmsg.h"
#include "materials/fastcat.h"
#include "materials/matkind.h"
#include "test_support/annex/scopedannex.h"
#include "test_support/kovtestutil.h"

namespace {

ConnectionInput Screw()
{
    ConnectionInput in;
    std::memset(&in, 0, sizeof in);
    in.type = FT_SCREW_2A;
    in.steel_grade = -1;
    in.d = 8;
    in.d_inner = 5.2;
    in.d_head = 14;
    in.length = 120;
    in.thread_length = 70;
    in.shear_planes = 1;
    in.kind1 = in.kind2 = MK_SOFTWOOD;
    in.grade1 = in.grade2 = 5; // C24
    in.t1 = 40;
    in.t2 = 100;
    in.service_class1 = in.service_class2 = 1;
    in.duration = 2;
    in.kmod_from_materials = 1;
    in.gamma_m1 = in.gamma_m2 = 1.3;
    in.gamma_m_fastener = 1.1;
    in.fu = 400;
    in.axis_angle = 90;
    return in;
}

} // namespace

TEST(ConnAxialDesign, WoodScrewUnderTheAnnex)
{
    ScopedAnnex annex(1);
    const ConnectionInput in = Screw();
    ConnectionResult r;
    std::memset(&r, 0x3C, sizeof r);
    EXPECT_EQ(Conn_Axial_Design(in, &r), 0);
    EXPECT_EQ(r.rho1, 350.0);
    EXPECT_EQ(r.rho2, 350.0);
    EXPECT_DOUBLE_EQ(r.kmod1, 0.8);
    EXPECT_DOUBLE_EQ(r.kmod2, 0.8);
    EXPECT_NEAR(r.penetration, 80, 1e-9);
    EXPECT_NEAR(r.faxk, 1440.6, 1e-9);
    EXPECT_NEAR(r.faxd, 886.523, 1e-3);
    EXPECT_EQ(r.gamma_m, 1.0);
    EXPECT_EQ(r.fvk, 0.0);
    EXPECT_EQ(r.message_code, 0);

    ConnectionInput kn = Screw();
    kn.result_in_kN = 1;
    EXPECT_EQ(Conn_Axial_Design(kn, &r), 0);
    EXPECT_NEAR(r.faxk, 1.4406, 1e-12);
    EXPECT_NEAR(r.faxd, 0.886523, 1e-6);
    EXPECT_NEAR(r.penetration, 80, 1e-9);
}

TEST(ConnAxialDesign, EdgeCases)
{
    ScopedAnnex annex(1);
    ConnectionResult r;
    // a nail that does not reach member 2 still gets its capacity and no code is returned
    ConnectionInput nail = Screw();
    nail.type = FT_NAIL;
    nail.d = 4;
    nail.d_head = 10;
    nail.length = 38;     // ends in member 1 (t1 40), 38 >= 8 d
    nail.axis_angle = 60; // worked as 90 for a nail
    EXPECT_EQ(Conn_Axial_Design(nail, &r), 0);
    ASSERT_GT(ConnMessageListB.count, 0); // from every penetration analysis of the run
    for (int i = 0; i < ConnMessageListB.count; ++i)
        EXPECT_EQ(ConnMessageListB.codes[i], CONN_MSG_NAIL_SHORT_OF_MEMBER_2);
    EXPECT_GT(r.faxk, 0.0);
    EXPECT_EQ(nail.axis_angle, 60); // the caller's record is untouched
    // a steel plate as member 1: k_mod of member 2 for both, f_c,90 of member 2 alone
    ConnectionInput bolt = Screw();
    bolt.type = FT_BOLT;
    bolt.d = 12;
    bolt.washer_diameter = 44;
    bolt.kind1 = MK_STEEL_PLATE;
    bolt.grade1 = 0;
    bolt.t1 = 10;
    bolt.shear_planes = 1;
    EXPECT_EQ(Conn_Axial_Design(bolt, &r), 0);
    EXPECT_DOUBLE_EQ(r.kmod1, 0.8);
    // single shear: the washer's pi/4 (44^2 - 13^2) below the plate's pi/4 (min(12 t1, 4 d)^2 - 13^2);
    // fc 2.5 of C24: 3 * 2.5 * 1387.80 = 10 408.49
    EXPECT_NEAR(r.faxk, 10408.489, 1e-3);
    // nothing to design
    ConnectionInput bad = Screw();
    bad.d = 0;
    EXPECT_EQ(Conn_Axial_Design(bad, &r), CONN_MSG_DIAMETER_NOT_POSITIVE);
    bad = Screw();
    bad.length = 0;
    EXPECT_EQ(Conn_Axial_Design(bad, &r), CONN_MSG_TOO_SHORT);
    bad = Screw();
    bad.type = FT_PLATE_C1;
    bad.d_bolt = 0;
    EXPECT_EQ(Conn_Axial_Design(bad, &r), CONN_MSG_DIAMETER_NOT_POSITIVE);
}

TEST(ConnAxialDesign, UserProductTakesItsBlock)
{
    ConnectionInput in = Screw();
    in.type = FT_ASSY_USER;
    in.d = 99; // not read
    in.assy_product.d = 8;
    in.assy_product.d_inner = 5.4;
    in.assy_product.d_head = 14;
    in.assy_product.length = 160;
    in.assy_product.thread_length = 100;
    in.assy_product.axis_angle = 90;
    in.assy_product.has_washer = 0;
    in.assy_product.washer_diameter = 30;
    ScopedAnnex annex(1);
    ConnectionResult r;
    EXPECT_EQ(Conn_Axial_Design(in, &r), 0);
    EXPECT_GT(r.faxk, 0.0);
    EXPECT_TRUE(std::isfinite(r.faxd));
    EXPECT_EQ(in.d, 99);
}

namespace {

ConnectionInput Bolt_M12()
{
    ConnectionInput in = Screw();
    in.type = FT_BOLT;
    in.d = 12;
    in.d_head = 0;
    in.length = 0;
    in.thread_length = 0;
    in.no_clearance = 0;
    in.shear_planes = 2;
    in.t1 = 50;
    in.t2 = 90;
    in.alpha1 = in.alpha2 = 0;
    in.method = 1;
    in.washer_diameter = 44;
    return in;
}

void Expect_Row(const double* row, const double (&expected)[6])
{
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(row[i], expected[i], 1e-9) << i;
}

} // namespace

TEST(ConnDesign, BoltInDoubleShearUnderTheAnnex)
{
    ScopedAnnex annex(1);
    ConnectionResult r;
    ASSERT_EQ(Conn_Design(Bolt_M12(), &r), 0);
    EXPECT_EQ(r.rho1, 350.0);
    EXPECT_DOUBLE_EQ(r.kmod1, 0.8);
    EXPECT_DOUBLE_EQ(r.kmod2, 0.8);
    EXPECT_EQ(r.governing_mode, 9);
    EXPECT_NEAR(r.fvk, 6747.320, 1e-3);
    EXPECT_NEAR(r.fvd, 4152.197, 1e-3);
    EXPECT_NEAR(r.faxk, 10408.489, 1e-3);
    EXPECT_NEAR(r.faxd, 6405.224, 1e-3);
    Expect_Row(r.spacing1, {60, 48, 84, 48, 36, 36});
    Expect_Row(r.spacing2, {60, 48, 84, 48, 36, 36});
    EXPECT_EQ(r.spacing_result1, 4);
    EXPECT_EQ(r.spacing_result2, 4);
    EXPECT_NEAR(r.kser, 4490.838, 1e-3);
    EXPECT_EQ(r.effective_planes, 2);

    ConnectionInput rope = Bolt_M12();
    rope.rope_effect = 1;
    ASSERT_EQ(Conn_Design(rope, &r), 0);
    EXPECT_NEAR(r.rope_share, 1686.830, 1e-3);
    EXPECT_NEAR(r.fvk, 8434.149, 1e-3);
    EXPECT_NEAR(r.fvd, 5190.246, 1e-3);

    rope.result_in_kN = 1;
    ASSERT_EQ(Conn_Design(rope, &r), 0);
    EXPECT_NEAR(r.fvk, 8.434149, 1e-6);
    EXPECT_NEAR(r.faxk, 10.408489, 1e-6);
    EXPECT_NEAR(r.kser, 4490.838, 1e-3); // not a force
}

TEST(ConnDesign, NailBySimplifiedMethodWithoutAnnex)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    ConnectionInput in = Screw();
    in.type = FT_NAIL;
    in.d = 4;
    in.d_head = 10;
    in.length = 100;
    in.thread_length = 0;
    in.t1 = 60;
    in.t2 = 80;
    in.alpha1 = in.alpha2 = 0;
    in.method = 0;
    in.fu = 600;
    in.kmod_from_materials = 0;
    in.kmod_given = 0.8;
    const ConnectionInput copy = in;
    ConnectionResult r;
    ASSERT_EQ(Conn_Design(in, &r), 0);
    EXPECT_NEAR(r.fvk, 1001.132, 1e-3);
    EXPECT_DOUBLE_EQ(r.gamma_m, 1.1);
    EXPECT_NEAR(r.fvd, 728.096, 1e-3);
    Expect_Row(r.spacing1, {40, 20, 48, 28, 20, 20});
    EXPECT_EQ(r.spacing_result1, 10);
    EXPECT_NEAR(r.kser, 793.981, 1e-3);
    EXPECT_EQ(r.message_code, CONN_MSG_NAIL_PENETRATION_12D); // the axial check: 40 < 12 d
    EXPECT_EQ(std::memcmp(&copy, &in, sizeof in), 0);

    in.t1 = 40;
    std::memset(&r, 0x11, sizeof r);
    EXPECT_EQ(Conn_Design(in, &r), CONN_MSG_SIDE_MEMBER_SPLITTING);
    EXPECT_STREQ(Conn_Message_Text(CONN_MSG_SIDE_MEMBER_SPLITTING),
                 "Seitenholz zu d\x81nn, Spaltgefahr gem. Gl. (218)"); // ü
    EXPECT_EQ(r.fvk, 0.0);                                             // nothing of an earlier run is left behind
    EXPECT_EQ(r.rho1, 0.0);

    // too short a nail: CONN_MSG_PENETRATION_BELOW_4D, with densities, k_mod, spacings and K_ser filled
    in.t1 = 60;
    in.length = 70;
    EXPECT_EQ(Conn_Design(in, &r), CONN_MSG_PENETRATION_BELOW_4D);
    EXPECT_EQ(r.rho1, 350.0);
    EXPECT_DOUBLE_EQ(r.kmod1, 0.8);
    EXPECT_NEAR(r.kser, 793.981, 1e-3);
    EXPECT_NEAR(r.spacing1[0], 40, 1e-9);
}

TEST(ConnDesign, WoodScrewAnglesInRadians)
{
    ScopedAnnex annex(1);
    ConnectionInput in = Screw();
    in.t1 = 50;
    in.t2 = 80;
    in.alpha1 = in.alpha2 = 90;
    in.method = 0;
    ConnectionResult r;
    ASSERT_EQ(Conn_Design(in, &r), 0);
    EXPECT_NEAR(r.fvk, 1960.33, 0.01); // f_h 17.962 at 90 degrees in both members
    EXPECT_DOUBLE_EQ(r.gamma_m, 1.1);
}

TEST(ConnDesign, NothingToDesign)
{
    ScopedAnnex annex(1);
    ConnectionResult r;
    ConnectionInput in = Bolt_M12();
    in.d = 0;
    EXPECT_EQ(Conn_Design(in, &r), CONN_MSG_DIAMETER_NOT_POSITIVE);
    in = Screw();
    in.length = 0;
    EXPECT_EQ(Conn_Design(in, &r), CONN_MSG_TOO_SHORT);
}

// A staple whose crown runs within 30 degrees of the grain carries 70 % of
// its lateral capacity and rope share and needs the wider spacing a1 =
// (15 + 5 |cos alpha|) d instead of (10 + 5 |cos alpha|) d.
TEST(ConnDesign, StapleCrownAlongTheGrain)
{
    ScopedAnnex annex(1);
    ConnectionInput in = Screw();
    in.type = FT_STAPLE;
    in.d = 2;
    in.d_inner = 0;
    in.d_head = 12; // crown width
    in.length = 100;
    in.thread_length = 0;
    in.t1 = 40;
    in.t2 = 80;
    in.alpha1 = in.alpha2 = 0;
    in.method = 0;
    in.fu = 800;

    ConnectionResult across, along;
    in.crown_angle1 = in.crown_angle2 = 35;
    ASSERT_EQ(Conn_Design(in, &across), 0);
    in.crown_angle1 = 25;
    ASSERT_EQ(Conn_Design(in, &along), 0);

    ASSERT_GT(across.fvk, 0.0);
    // The lateral part without the rope share.
    EXPECT_NEAR(along.fvk - along.rope_share, 0.7 * (across.fvk - across.rope_share), 1e-9);
    EXPECT_LE(along.rope_share, 0.7 * across.rope_share + 1e-9);
    EXPECT_NEAR(across.spacing1[0], 15 * 2, 1e-9); // (10 + 5) d at alpha 0
    EXPECT_NEAR(along.spacing1[0], 20 * 2, 1e-9);  // (15 + 5) d
}

// Input that no design can use is refused before anything is computed, by
// both entries and under both rule sets, and no value of an earlier call is
// left behind; the refusal names the field.
TEST(ConnDesign, NonsenseIsRefusedAndLeavesNothing)
{
    const double nan = std::nan(""), inf = HUGE_VAL;
    const struct {
        const char* what;
        void (*change)(ConnectionInput&, double, double);
        int code;
        const char* field;
    } cases[] = {
        {"t1 negative", [](ConnectionInput& in, double, double) { in.t1 = -10; }, CONN_INPUT_THICKNESS_1, "t1"},
        {"t1 nan", [](ConnectionInput& in, double n, double) { in.t1 = n; }, CONN_INPUT_NOT_FINITE, "t1"},
        {"steel plate t 0",
         [](ConnectionInput& in, double, double) {
             in.kind1 = MK_STEEL_PLATE;
             in.grade1 = 5;
             in.t1 = 0;
         },
         CONN_INPUT_THICKNESS_1, "t1"},
        {"t2 zero", [](ConnectionInput& in, double, double) { in.t2 = 0; }, CONN_INPUT_THICKNESS_2, "t2"},
        {"d nan", [](ConnectionInput& in, double n, double) { in.d = n; }, CONN_INPUT_NOT_FINITE, "d"},
        {"d inf", [](ConnectionInput& in, double, double i) { in.d = i; }, CONN_INPUT_NOT_FINITE, "d"},
        {"d 4 for a bolt", [](ConnectionInput& in, double, double) { in.d = 4; }, CONN_INPUT_DIAMETER, "d"},
        {"d 0", [](ConnectionInput& in, double, double) { in.d = 0; }, CONN_MSG_DIAMETER_NOT_POSITIVE, "d"},
        {"alpha nan", [](ConnectionInput& in, double n, double) { in.alpha2 = n; }, CONN_INPUT_NOT_FINITE, "alpha2"},
        {"law inf", [](ConnectionInput& in, double, double i) { in.embedment_law.e_d = i; }, CONN_INPUT_NOT_FINITE,
         "law.e_d"},
        {"no shear plane", [](ConnectionInput& in, double, double) { in.shear_planes = 0; }, CONN_INPUT_SHEAR_PLANES,
         "shear_planes"},
        {"three shear planes", [](ConnectionInput& in, double, double) { in.shear_planes = 3; },
         CONN_INPUT_SHEAR_PLANES, "shear_planes"},
        {"type 47", [](ConnectionInput& in, double, double) { in.type = 47; }, CONN_INPUT_TYPE, "type"},
        {"glued", [](ConnectionInput& in, double, double) { in.type = FT_GLUED; }, CONN_INPUT_TYPE, "type"},
        {"method 3", [](ConnectionInput& in, double, double) { in.method = 3; }, CONN_INPUT_METHOD, "method"},
        {"fu 0", [](ConnectionInput& in, double, double) { in.fu = 0; }, CONN_INPUT_FU, "fu"},
        {"steel grade 99", [](ConnectionInput& in, double, double) { in.steel_grade = 99; }, CONN_INPUT_STEEL_GRADE,
         "steel_grade"},
        {"gamma 0.9", [](ConnectionInput& in, double, double) { in.gamma_m2 = 0.9; }, CONN_INPUT_GAMMA_M, "gamma_m2"},
        {"no gamma", [](ConnectionInput& in, double, double) { in.gamma_m1 = in.gamma_m2 = 0; }, CONN_INPUT_GAMMA_M,
         "gamma_m1"},
        {"kmod 1.5",
         [](ConnectionInput& in, double, double) {
             in.kmod_from_materials = 0;
             in.kmod_given = 1.5;
         },
         CONN_INPUT_KMOD, "kmod_given"},
        {"nail 500 mm thick",
         [](ConnectionInput& in, double, double) {
             in.type = FT_NAIL;
             in.d = 14;
             in.length = 300;
         },
         CONN_INPUT_DIAMETER, "d"},
        {"nail 0 long",
         [](ConnectionInput& in, double, double) {
             in.type = FT_NAIL;
             in.d = 4;
             in.length = 0;
         },
         CONN_MSG_TOO_SHORT, "length"},
        {"connector without catalogue",
         [](ConnectionInput& in, double, double) {
             in.type = FT_PLATE_C1;
             in.d = 50;
             in.d_bolt = 12;
         },
         CONN_INPUT_PRODUCT, "product"},

        // values no member or fastener can have
        {"t1 1e300", [](ConnectionInput& in, double, double) { in.t1 = 1e300; }, CONN_INPUT_RANGE, "t1"},
        {"t2 99999999", [](ConnectionInput& in, double, double) { in.t2 = 99999999; }, CONN_INPUT_RANGE, "t2"},
        {"fu 1e30", [](ConnectionInput& in, double, double) { in.fu = 1e30; }, CONN_INPUT_RANGE, "fu"},
        {"alpha1 1e9", [](ConnectionInput& in, double, double) { in.alpha1 = 1e9; }, CONN_INPUT_RANGE, "alpha1"},
        {"washer 1e9", [](ConnectionInput& in, double, double) { in.washer_diameter = 1e9; }, CONN_INPUT_RANGE,
         "washer_diameter"},
        {"flag 2", [](ConnectionInput& in, double, double) { in.rope_effect = 2; }, CONN_INPUT_RANGE, "rope_effect"},
        {"user block", [](ConnectionInput& in, double, double) { in.spax_product.axis_angle = 400; }, CONN_INPUT_RANGE,
         "p44.axis_angle"},
    };
    for (int annex_on : {0, 1}) {
        ScopedAnnex annex(annex_on ? 1 : ScopedAnnex::kNone);
        for (const auto& c : cases) {
            ConnectionInput in = Bolt_M12();
            c.change(in, nan, inf);
            const char* field = nullptr;
            EXPECT_EQ(Conn_Check_Input(in, &field), c.code) << c.what;
            EXPECT_STREQ(field, c.field) << c.what;
            for (int axial : {0, 1}) {
                ConnectionResult r;
                ASSERT_EQ(Conn_Design(Bolt_M12(), &r), 0);
                ASSERT_GT(r.fvk, 0.0);
                Conn_Push_Message(&ConnMessageListA, CONN_MSG_PENETRATION_BELOW_4D);
                EXPECT_EQ(axial ? Conn_Axial_Design(in, &r) : Conn_Design(in, &r), c.code) << c.what << axial;
                EXPECT_EQ(r.fvk, 0.0) << c.what;
                EXPECT_EQ(r.faxk, 0.0) << c.what;
                EXPECT_EQ(r.rho1, 0.0) << c.what;
                EXPECT_EQ(r.kser, 0.0) << c.what;
                EXPECT_EQ(ConnMessageListA.count, 0) << c.what;
            }
        }
    }
}

// Every number of a description has a physical range, and the limits are
// where the help says: the last value inside passes, the first outside not.
TEST(ConnDesign, EveryNumberHasItsRange)
{
    int count = 0;
    const ConnField* fields = Conn_Fields(&count);
    for (int i = 0; i < count; ++i) {
        if (fields[i].kind != CONN_FIELD_DOUBLE) continue;
        double low = 0, high = 0;
        int open = 0;
        EXPECT_EQ(Conn_Field_Range(fields[i], &low, &high, &open), 1) << fields[i].name;
        EXPECT_TRUE(Conn_Field_In_Range(fields[i], high)) << fields[i].name;
        EXPECT_FALSE(Conn_Field_In_Range(fields[i], high * 1.0000001 + 1e-9)) << fields[i].name;
        EXPECT_EQ(Conn_Field_In_Range(fields[i], low), !open) << fields[i].name;
        // Every length, diameter, strength and density has a lower bound a
        // real member or fastener has: 1e-300 is none of them.
        const std::string unit = fields[i].unit;
        if (unit == "mm" || unit == "N/mm²" || unit == "kg/m³") {
            EXPECT_GE(low, 0.5) << fields[i].name;
            EXPECT_FALSE(Conn_Field_In_Range(fields[i], 1e-300)) << fields[i].name;
            EXPECT_FALSE(Conn_Field_In_Range(fields[i], low * 0.999)) << fields[i].name;
        }
    }
    for (const char* flag : {"predrilled",
                             "no_clearance",
                             "thread_in_shear_plane",
                             "dimension_check_switch",
                             "douglas_fir",
                             "wide_edge_distances",
                             "core_hole",
                             "bolt_hole_clearance",
                             "raise_a",
                             "rope_effect",
                             "raise_b",
                             "resin_coated",
                             "head_rule",
                             "result_in_kN",
                             "kmod_from_materials",
                             "bolt_washer_side",
                             "group_effect",
                             "p43.has_washer",
                             "p44.has_washer",
                             "law.active"}) {
        const ConnField* f = Conn_Field_Find(flag);
        ASSERT_NE(f, nullptr) << flag;
        char text[64];
        Conn_Field_Range_Text(*f, text, sizeof text);
        EXPECT_STREQ(text, "0 oder 1") << flag;
    }
    const struct {
        const char* name;
        const char* text;
    } texts[] = {{"t1", "1 bis 3000 mm"},
                 {"alpha2", "0 bis 360 Grad"},
                 {"crown_angle1", "0 bis 90 Grad"},
                 {"fu", "0 (nicht angegeben) oder 100 bis 2000 N/mm²"},
                 {"kmod_given", "0 (nicht angegeben) oder 0,2 bis 1,1"},
                 {"washer_diameter", "≤ 0 (keine) oder 6 bis 500 mm"},
                 {"user.rho_k", "0 (nicht angegeben) oder 100 bis 1500 kg/m³"},
                 {"type", ""}};
    for (const auto& t : texts) {
        char text[64];
        Conn_Field_Range_Text(*Conn_Field_Find(t.name), text, sizeof text);
        EXPECT_STREQ(text, t.text) << t.name;
    }
}

// A member whose density the materials cannot give, or k_mod outside
// (0, 1.1], stops the design with its own code and clears the record.
TEST(ConnDesign, UnknownMaterialIsRefused)
{
    ScopedAnnex annex(1);
    ConnectionResult r;
    ConnectionInput in = Bolt_M12();
    in.grade2 = 99;
    EXPECT_EQ(Conn_Design(in, &r), CONN_INPUT_DENSITY_2);
    EXPECT_EQ(r.rho1, 0.0);
    EXPECT_EQ(Conn_Axial_Design(in, &r), CONN_INPUT_DENSITY_2);
    // k_mod from the materials needs service classes 1 to 3 and a duration class
    for (int which = 0; which < 3; ++which) {
        in = Bolt_M12();
        if (which == 0) in.service_class1 = 0;
        if (which == 1) in.service_class2 = 4;
        if (which == 2) in.duration = 8; // "frei": the caller's own k_mod
        const char* field = nullptr;
        EXPECT_EQ(Conn_Check_Input(in, &field), CONN_INPUT_KMOD) << which;
        EXPECT_STREQ(field, which == 0 ? "service_class1" : which == 1 ? "service_class2" : "duration");
        EXPECT_EQ(Conn_Design(in, &r), CONN_INPUT_KMOD);
        EXPECT_EQ(r.kmod1, 0.0);
    }
    // a steel plate needs no service class of its own
    in = Bolt_M12();
    in.kind1 = MK_STEEL_PLATE;
    in.grade1 = 5;
    in.t1 = 10;
    in.service_class1 = 0;
    EXPECT_EQ(Conn_Check_Input(in, nullptr), 0);
}

namespace {

// The supplied fastener catalogue, read as the host's private data folder.
void Load_Connector_Catalogue()
{
    const kovtest::ScopedEnv data("KOV_CUROB_PRIVAT_DATAPATH", KOV_TEST_DIR "/../../data/fasteners");
    ASSERT_EQ(Catalogue_Read_Ringduebel_A1(), 1);
    ASSERT_EQ(Catalogue_Read_Schduebel_C1(), 1);
    ASSERT_EQ(Catalogue_Read_Schduebel_C5(), 1);
    ASSERT_EQ(Catalogue_Read_Schduebel_C10(), 1);
    ASSERT_EQ(Catalogue_Read_Schduebel_B1(), 1);
    ASSERT_EQ(Catalogue_Read_Schduebel_C2(), 1);
    ASSERT_EQ(Catalogue_Read_Schduebel_C11(), 1);
}

ConnectionInput Connector(int type)
{
    ConnectionInput in = Bolt_M12();
    const ConnectorProduct& p = Connector_Catalogue_Table(type)->products[0];
    in.type = type;
    in.product = 0;
    in.d = p.dc;
    in.d_bolt = p.db_min > 0 ? p.db_min : 12;
    in.washer_diameter = 0;
    in.shear_planes = 1;
    in.t1 = in.t2 = 100;
    in.method = 0;
    return in;
}

} // namespace

// Connectors through the driver with the data of their catalogue product
// (C24, rho_k 350, members thick enough: k1 = k3 = 1, force along the grain):
// split rings 35 d_c^1.5 (EN 1995-1-1, 8.9; DIN 1052 alike), toothed plates
// 18 d_c^1.5 (C1, C2, C5) and 25 d_c^1.5 (C10, C11) (EN 1995-1-1, 8.10), the
// shear-plate B1 at a steel plate 35 d_c^1.5, by 1.1 under an annex.
TEST(ConnDesign, ConnectorsFromTheirProducts)
{
    Load_Connector_Catalogue();
    for (int annex_on : {0, 1}) {
        ScopedAnnex annex(annex_on ? 1 : ScopedAnnex::kNone);
        for (int type : {25, 26, 27, 28, 31, 32, 33}) {
            ConnectionInput in = Connector(type);
            const double dc = in.d;
            double expected = 18.0 * std::pow(dc, 1.5);
            if (type == 28 || type == 33) expected = 25.0 * std::pow(dc, 1.5);
            if (type == 25) expected = 35.0 * std::pow(dc, 1.5);
            if (type == 31) {
                in.kind1 = MK_STEEL_PLATE;
                in.grade1 = 5;
                in.t1 = 10;
                expected = 35.0 * std::pow(dc, 1.5) * (annex_on ? 1.1 : 1.0);
            }
            ConnectionResult r;
            ASSERT_EQ(Conn_Design(in, &r), 0) << type;
            EXPECT_NEAR(r.fvk_connector, expected, 1e-6 * expected) << type << " " << annex_on;
            EXPECT_NEAR(r.fvk_total, r.fvk + r.fvk_connector, 1e-9) << type;
            EXPECT_EQ(r.effective_planes, 1) << type;
            // the design value of the connector part: k_mod 0.8 over gamma_M
            EXPECT_NEAR(r.fvd_connector, 0.8 * expected / 1.3, 1e-6 * expected) << type; // gamma_M1 = gamma_M2 = 1.3
            // a product the catalogue does not hold, or a diameter that is not the product's
            in.product = 30;
            EXPECT_EQ(Conn_Design(in, &r), CONN_INPUT_PRODUCT) << type;
            EXPECT_EQ(r.fvk_connector, 0.0);
            in.product = 0;
            in.d = dc + 5;
            EXPECT_EQ(Conn_Design(in, &r), CONN_INPUT_PRODUCT_DIAMETER) << type;
        }
    }
}

// Connectors in dense timber: DIN 1052 admits them only below rho_k 500 (of
// member 2, and of member 1 unless it is a steel plate), the annex has no such
// border and lets the density raise the capacity, k3 = min(1.75, rho_k / 350)
// (EN 1995-1-1 (8.66)): a split ring (members 100 mm, force along the grain,
// k1 = k2 = 1; d_c 65) carries 35 d_c^1.5 k3 (connections/tests/hand/density_caps.py).
TEST(ConnDesign, ConnectorsAtTheirDensityBorder)
{
    Load_Connector_Catalogue();
    const int kDin = ScopedAnnex::kNone, kAnnex = 1;
    enum Dense { kMember1, kMember2, kBoth, kMember2AtSteel };
    const struct {
        const char* what;
        int annex, type;
        Dense dense;
        double rho;
        int code;
        double fvk; // 0: the capacity is not checked
    } cases[] = {
        {"ring, DIN, just below", kDin, 25, kBoth, 499.9, 0, 26197.097214433896},
        {"ring, DIN, at the border", kDin, 25, kBoth, 500, 44, 0},
        {"ring, DIN, member 1 just below", kDin, 25, kMember1, 499.9, 0, 0},
        {"ring, DIN, member 1 at the border", kDin, 25, kMember1, 500, 44, 0},
        {"toothed plate, DIN, member 2 just below", kDin, 26, kMember2, 499.9, 0, 0},
        {"toothed plate, DIN, member 2 at the border", kDin, 26, kMember2, 500, 44, 0},
        {"shear plate at steel, DIN, just below", kDin, 31, kMember2AtSteel, 499.9, 0, 0},
        {"shear plate at steel, DIN, at the border", kDin, 31, kMember2AtSteel, 500, 44, 0},
        {"ring, annex, just below", kAnnex, 25, kBoth, 499.9, 0, 26197.097214433896},
        {"ring, annex, at the border", kAnnex, 25, kBoth, 500, 0, 26202.33768197029},
        {"ring, annex, above", kAnnex, 25, kBoth, 500.1, 0, 26207.578149506684},
        {"ring, annex, k3 at its cap", kAnnex, 25, kBoth, 700, 0, 32097.863660413605},
        {"ring, annex, member 1 at the border", kAnnex, 25, kMember1, 500, 0, 0},
        {"shear plate at steel, annex, above", kAnnex, 31, kMember2AtSteel, 500.1, 0, 0},
    };
    for (const auto& k : cases) {
        ScopedAnnex annex(k.annex);
        ConnectionInput in = Connector(k.type);
        if (k.type == 25) {
            ASSERT_EQ(in.d, 65.0);
        }
        in.user_material.rho_k = k.rho;
        in.user_material.f_c_90_k = 2.5;
        for (auto& row : in.user_material.k_mod)
            for (double& v : row) v = 0.8;
        if (k.dense != kMember2 && k.dense != kMember2AtSteel) in.grade1 = MK_USER_DEFINED;
        if (k.dense != kMember1) in.grade2 = MK_USER_DEFINED;
        if (k.dense == kMember2AtSteel) {
            in.kind1 = MK_STEEL_PLATE;
            in.grade1 = 5;
            in.t1 = 10;
        }
        ConnectionResult r;
        EXPECT_EQ(Conn_Design(in, &r), k.code) << k.what;
        // refused: no capacity at all; admitted: a capacity, by hand where the table has it
        EXPECT_EQ(r.fvk_connector > 0.0, k.code == 0) << k.what;
        if (k.fvk > 0) {
            EXPECT_NEAR(r.fvk_connector, k.fvk, 1e-9 * k.fvk) << k.what;
        }
    }
}

// Aluminium side plate under a bolt: bearing d t k1 alpha_b f_u (EN 1999-1-1,
// Table 8.5) at the minimum spacings e1 = e2 = 1.2 d0, p1 = 2.2 d0: k1 =
// min(2.8 * 1.2 - 1.7, 2.5) = 1.66, alpha_b = min(2.2/3 - 0.25, 1.2/3) = 0.4;
// 3004 H14 f_u 220: 12 * 2 * 1.66 * 0.4 * 220 = 3505.92 N governs (mode 30)
// with gamma_M2 1.25 (no EC9 block published).
TEST(ConnDesign, AluminiumPlateBearingGoverns)
{
    ScopedAnnex annex(1);
    ConnectionInput in = Bolt_M12();
    in.kind1 = MK_ALUMINIUM_PLATE;
    in.grade1 = 0;
    in.t1 = 2;
    in.shear_planes = 1;
    in.method = 0;
    ConnectionResult r;
    ASSERT_EQ(Conn_Design(in, &r), 0);
    EXPECT_EQ(r.governing_mode, 30);
    EXPECT_NEAR(r.fbk_alu, 3505.92, 1e-6);
    EXPECT_NEAR(r.fvk, 3505.92, 1e-6);
    EXPECT_DOUBLE_EQ(r.gamma_m, 1.25);
    EXPECT_NEAR(r.fvd, 3505.92 * 0.8 / 1.25, 1e-6);
    EXPECT_NEAR(r.k1_alu, 1.66, 1e-12);
    EXPECT_NEAR(r.alpha_b_alu, 0.4, 1e-12);
    EXPECT_EQ(r.fu_alu, 220.0);
}

// The 20 % raises count once and only for nails, staples and screws, and not
// with a gypsum-fibre board as member 1; a nail's axis is always 90 degrees;
// the Simpson nails are designed by the exact method with f_u 600.
TEST(ConnDesign, RaisesAxisAndSimpsonNails)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    ConnectionInput nail = Screw();
    nail.type = FT_NAIL;
    nail.d = 4;
    nail.d_head = 10;
    nail.length = 100;
    nail.thread_length = 0;
    nail.t1 = 60;
    nail.t2 = 80;
    nail.alpha1 = nail.alpha2 = 0;
    nail.method = 0;
    nail.fu = 600;
    nail.kmod_from_materials = 0;
    nail.kmod_given = 0.8;
    ConnectionResult base, raised, both, slanted;
    ASSERT_EQ(Conn_Design(nail, &base), 0);
    EXPECT_NEAR(base.fvk, 1001.132, 1e-3);
    nail.raise_a = 1;
    ASSERT_EQ(Conn_Design(nail, &raised), 0);
    EXPECT_NEAR(raised.fvk, 1.2 * 1001.132, 1.2e-3);
    EXPECT_NEAR(raised.fvd, 1.2 * 728.096, 1.2e-3);
    nail.raise_b = 1;
    ASSERT_EQ(Conn_Design(nail, &both), 0);
    EXPECT_DOUBLE_EQ(both.fvk, raised.fvk);
    nail.raise_a = nail.raise_b = 0;
    nail.axis_angle = 60;
    ASSERT_EQ(Conn_Design(nail, &slanted), 0);
    EXPECT_DOUBLE_EQ(slanted.fvk, base.fvk);
    EXPECT_DOUBLE_EQ(slanted.penetration, base.penetration);

    // a bolt is not raised
    ConnectionInput bolt = Bolt_M12();
    ConnectionResult b0, b1;
    ASSERT_EQ(Conn_Design(bolt, &b0), 0);
    bolt.raise_a = 1;
    ASSERT_EQ(Conn_Design(bolt, &b1), 0);
    EXPECT_DOUBLE_EQ(b1.fvk, b0.fvk);

    // Simpson CNA (45): method and f_u of the input play no part
    ConnectionInput cna = nail;
    cna.type = FT_SIMPSON_CNA;
    cna.fu = 600;
    cna.method = 1;
    ConnectionResult exact, given;
    const int code = Conn_Design(cna, &exact);
    cna.method = 0;
    cna.fu = 100;
    EXPECT_EQ(Conn_Design(cna, &given), code);
    EXPECT_DOUBLE_EQ(given.fvk, exact.fvk);
    EXPECT_DOUBLE_EQ(given.gamma_m, exact.gamma_m);
}

// The connector nail (45) and screw (46) through a steel plate 3 mm thick
// into C24 (rho_k 350), length 50: penetration t = 47 mm, always a thick
// plate, f_u = 600 whatever the input says, method 1. Worked independently:
// f_h = 0.082 rho_k d^-0.3; M_y = 0.3 * 600 * d^2.6 for the nail, 5000 Nmm
// for the screw of d 5; modes f_h t d (13), f_h t d (sqrt(2 + 4 M_y /
// (f_h d t^2)) - 1) (14), 2 sqrt(M_y f_h d) (15), the last by 1.15 under the
// annex. Under the annex every mode has gamma_M 1.3; under DIN 1052 the least
// quotient by 1.3, 1.2, 1.1 governs. k_mod 0.8 for both members.
TEST(ConnDesign, ConnectorNailAndScrewThroughASteelPlate)
{
    const struct {
        int type;
        double d;
        bool annex;
        double fvk, gamma_m, fvd;
    } cases[] = {
        {FT_SIMPSON_CNA, 4, true, 1628.186024, 1.3, 1001.960630},
        {FT_SIMPSON_CNA, 4, false, 1415.813934, 1.1, 1029.682861},
        {FT_SIMPSON_CSA, 5, true, 1530.358881, 1.3, 941.759311},
        {FT_SIMPSON_CSA, 5, false, 1330.746853, 1.1, 967.815893},
    };
    for (const auto& c : cases) {
        ScopedAnnex annex(c.annex ? 1 : ScopedAnnex::kNone);
        ConnectionInput in = Screw();
        in.type = c.type;
        in.d = c.d;
        in.d_head = 0;
        in.length = 50;
        in.thread_length = 40;
        in.kind1 = MK_STEEL_PLATE;
        in.grade1 = 5;
        in.t1 = 3;
        in.t2 = 80;
        in.alpha1 = in.alpha2 = 0;
        in.method = 0; // not read: these are always designed by the exact method
        in.fu = 100;   // not read: f_u 600
        ConnectionResult r;
        ASSERT_EQ(Conn_Design(in, &r), 0) << c.type << " " << c.annex;
        EXPECT_NEAR(r.penetration, 47.0, 1e-9) << c.type;
        EXPECT_EQ(r.plate_state, 2) << c.type;
        EXPECT_EQ(r.governing_mode, 15) << c.type << " " << c.annex;
        EXPECT_EQ(r.fu_used, 600.0) << c.type;
        EXPECT_NEAR(r.fvk, c.fvk, 1e-6) << c.type << " " << c.annex;
        EXPECT_DOUBLE_EQ(r.gamma_m, c.gamma_m) << c.type << " " << c.annex;
        EXPECT_NEAR(r.fvd, c.fvd, 1e-6) << c.type << " " << c.annex;
    }
}

// A bolt M12 (f_u 400) in single shear from C24 (rho_k 350) into a steel
// plate as member 2, by the simplified method; worked independently:
// M_y = 0.3 f_u d^2.6; t_req = 4.6 sqrt(M_y / (d f_h)) with f_h at the hole
// diameter 13 mm (k90 1.545); f_h,alpha = 0.082 (1 - 0.01 d) rho_k / (k90
// sin^2 + cos^2) with k90 1.53; k = t1 / t_req below t_req; R = k sqrt(2)
// sqrt(2 M_y f_h,alpha d); gamma_M 1.1, k_mod 0.8. The same under both rule sets.
TEST(ConnDesign, SteelPlateAsMemberTwo)
{
    const struct {
        double t1, alpha1, t_req, k, fvk;
    } cases[] = {
        {30, 0, 73.619502, 0.407501, 3930.587999},
        {30, 90, 91.507590, 0.327842, 2556.510416},
        {80, 0, 73.619502, 1.0, 9645.597737},
        {80, 90, 91.507590, 0.874244, 6817.361110},
    };
    for (int annex_on : {0, 1}) {
        for (const auto& c : cases) {
            ScopedAnnex annex(annex_on ? 1 : ScopedAnnex::kNone);
            ConnectionInput in = Bolt_M12();
            in.shear_planes = 1;
            in.method = 0;
            in.kind2 = MK_STEEL_PLATE;
            in.grade2 = 5;
            in.t2 = 10;
            in.t1 = c.t1;
            in.alpha1 = c.alpha1;
            ConnectionResult r;
            ASSERT_EQ(Conn_Design(in, &r), 0) << c.t1 << " " << c.alpha1 << " " << annex_on;
            EXPECT_NEAR(r.t_req, c.t_req, 1e-6) << c.t1 << " " << c.alpha1;
            EXPECT_NEAR(r.check_factor, c.k, 1e-6) << c.t1 << " " << c.alpha1;
            EXPECT_NEAR(r.fvk, c.fvk, 1e-6) << c.t1 << " " << c.alpha1 << " " << annex_on;
            EXPECT_DOUBLE_EQ(r.gamma_m, 1.1);
            EXPECT_NEAR(r.fvd, c.fvk * 0.8 / 1.1, 1e-6) << c.t1 << " " << c.alpha1;
            EXPECT_DOUBLE_EQ(r.kmod2, r.kmod1); // the plate takes the timber's k_mod
            EXPECT_EQ(r.effective_planes, 1);
        }
    }
}

// A steel plate's spacings are those of steel: multiples of the hole d_0
// (EN 1993-1-8, Table 3.3: end and edge distances e_1, e_2 1.2 d_0; spacings
// p_1 2.2 d_0 and p_2 2.4 d_0, of which the larger is taken for both), not
// the timber's rule.
// d_0 is the fastener's d, 1 mm more where it has clearance (a bolt with
// its hole clearance asked for as well); a connector's hole is that of its
// bolt. M12 bolts, dowels and a toothed plate with C24 on the other side.
TEST(ConnDesign, SteelPlateSpacingsFromTheHole)
{
    Load_Connector_Catalogue();
    ScopedAnnex annex(1);
    const struct {
        const char* what;
        int type;
        int steel_member; // 1 or 2
        int no_clearance, bolt_hole_clearance;
        double d0;
    } cases[] = {
        {"bolt with clearance, plate outside", FT_BOLT, 1, 0, 0, 13},
        {"bolt with clearance, plate as member 2", FT_BOLT, 2, 0, 0, 13},
        {"fitted bolt", FT_BOLT, 1, 1, 0, 12},
        {"fitted bolt in a hole with clearance", FT_BOLT, 2, 1, 1, 13},
        {"dowel", FT_DOWEL, 1, 1, 0, 12},
        {"toothed plate C2 on its bolt", FT_PLATE_C2, 1, 0, 0, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionInput in = c.type == FT_BOLT || c.type == FT_DOWEL ? Bolt_M12() : Connector(c.type);
        in.type = c.type;
        in.shear_planes = 1;
        in.no_clearance = c.no_clearance;
        in.bolt_hole_clearance = c.bolt_hole_clearance;
        (c.steel_member == 1 ? in.kind1 : in.kind2) = MK_STEEL_PLATE;
        (c.steel_member == 1 ? in.grade1 : in.grade2) = 5;
        (c.steel_member == 1 ? in.t1 : in.t2) = 10;
        ConnectionResult r;
        std::memset(&r, 0x3C, sizeof r);
        ASSERT_EQ(Conn_Design(in, &r), 0);
        const double a = 2.4 * c.d0, e = 1.2 * c.d0;
        Expect_Row(c.steel_member == 1 ? r.spacing1 : r.spacing2, {a, a, e, e, e, e});
        // The timber member keeps the timber's rule.
        const double* timber = c.steel_member == 1 ? r.spacing2 : r.spacing1;
        EXPECT_GT(timber[0], 0.0);
        EXPECT_GT(std::fabs(timber[0] - a), 1.0);
    }
}

// The user SPAX screw (44) with a CUT or 4CUT tip (classes 1 and 2), not
// predrilled, in solid timber or glulam takes the drilling-tip spacings:
// d 6: a1 5d, a2 (3 + |sin alpha|) d, a3,t = a3,c 12d, a4,t (3 + 4 sin alpha) d
// (d above 4), a4,c 3d. Another tip, predrilling or a panel member takes the
// ordinary rule of the member.
TEST(ConnDesign, CutTipScrewSpacings)
{
    ScopedAnnex annex(1);
    ConnectionInput in = Screw();
    in.type = FT_SPAX_USER;
    in.d = 99; // not read: the product block counts
    UserScrewProduct& p = in.spax_product;
    p.sub_type = 1;
    p.product_class = 1;
    p.d = 6;
    p.d_head = 12;
    p.d_inner = 3.9;
    p.length = 120;
    p.thread_length = 70;
    p.axis_angle = 90;
    in.alpha1 = 30;
    in.alpha2 = 0;
    in.predrilled = 0;
    const double cut1[6] = {30, 21, 72, 72, 30, 18}; // alpha 30 degrees
    const double cut2[6] = {30, 18, 72, 72, 18, 18}; // along the grain
    auto same = [](const double* a, const double* b) {
        for (int i = 0; i < 6; ++i)
            if (std::fabs(a[i] - b[i]) > 1e-9) return false;
        return true;
    };
    for (int tip : {1, 2}) {
        p.product_class = tip;
        ConnectionResult r;
        ASSERT_EQ(Conn_Design(in, &r), 0) << tip;
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(r.spacing1[i], cut1[i], 1e-9) << tip << " " << i;
            EXPECT_NEAR(r.spacing2[i], cut2[i], 1e-9) << tip << " " << i;
        }
        EXPECT_EQ(r.spacing_result1, 1);
        EXPECT_EQ(r.spacing_result2, 1);
    }
    p.product_class = 1;
    ConnectionInput other = in;
    other.spax_product.product_class = 3;
    ConnectionResult r;
    ASSERT_EQ(Conn_Design(other, &r), 0);
    EXPECT_FALSE(same(r.spacing1, cut1));
    EXPECT_FALSE(same(r.spacing2, cut2));
    other = in;
    other.predrilled = 1;
    ASSERT_EQ(Conn_Design(other, &r), 0);
    EXPECT_FALSE(same(r.spacing1, cut1));
    EXPECT_FALSE(same(r.spacing2, cut2));
    // a panel as member 1 keeps its own rule; member 2 is still timber
    other = in;
    other.kind1 = MK_KERTO_Q;
    other.grade1 = 0;
    other.t1 = 40;
    ASSERT_EQ(Conn_Design(other, &r), 0);
    EXPECT_FALSE(same(r.spacing1, cut1));
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(r.spacing2[i], cut2[i], 1e-9) << i;
}
