// Required thicknesses (DIN 1052 (216)-style t_req = 2.3 (sqrt(b/(1+b)) + 1)
// sqrt(M_y / (f_h d)) and its twins) and nail penetration, worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "connections/connmsg.h"
#include "connections/plates.h"
#include "connections/thickness.h"
#include "test_support/annex/scopedannex.h"

namespace {
const double kHalfPi = 1.570796326795;

std::vector<int> List(const ConnMessageList& l) { return std::vector<int>(l.codes, l.codes + l.count); }
} // namespace

TEST(RequiredThickness, SideMemberOfANailAndABolt)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    // nail 3.1, f_u 600: f_h = 0.082 * 350 * 3.1^-0.3 = 20.4396 on both, beta 1
    EXPECT_NEAR(Required_Thickness_Side(0, 0, 0, 3.1, 0, 0, kHalfPi, kHalfPi, 0, 600, 24, 60, 350, 350, 0, 0, 5, 5,
                                        nullptr, nullptr),
                28.8056, 5e-4);
    // bolt 12, clearance: f_h at 13 mm (0.082 * 0.87 * 350), root over 12 mm
    const double f13 = 0.082 * 0.87 * 350, my = 0.3 * 400 * std::pow(12.0, 2.6);
    const double expected = 2.3 * (std::sqrt(0.5) + 1) * std::sqrt(my / (f13 * 12));
    EXPECT_NEAR(
        Required_Thickness_Side(30, 0, 0, 12, 0, 0, 0, 0, 0, 400, 60, 60, 350, 350, 0, 0, 5, 5, nullptr, nullptr),
        expected, 1e-9);
    EXPECT_NEAR(expected, 62.8382, 5e-4);
    // gypsum board member 1 has no embedment strength: 0, finite
    double t =
        Required_Thickness_Side(30, 0, 0, 12, 0, 0, 0, 0, 0, 400, 12.5, 60, 680, 350, 5, 0, 0, 5, nullptr, nullptr);
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_EQ(t, 0.0);
}

// A bolt in a hole without clearance bears on its own diameter: the embedment
// strength is taken at d = 12, 0.082 (1 - 0.01 * 12) * 350 = 25.256 N/mm²,
// not at the 13 mm of a hole with clearance (24.969). C24 (rho_k 350) along
// the grain on both members, so beta = 1; M_y = 0.3 * 400 * 12^2.6 =
// 76745.4233 Nmm; root = sqrt(M_y / (f_h * 12)). Values worked by hand:
// side and second 2.3 (sqrt(1/2) + 1) root, plate form A 1.15 * 2 sqrt(2)
// root, middle member 4.6 / sqrt(2) root.
TEST(RequiredThickness, ABoltWithoutClearanceBearsOnItsOwnDiameter)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    const struct {
        const char* what;
        double value, expected;
    } cases[] = {
        {"side, no clearance",
         Required_Thickness_Side(30, 0, 0, 12, 1, 0, 0, 0, 0, 400, 60, 60, 350, 350, 0, 0, 5, 5, nullptr, nullptr),
         62.480121},
        {"side, clearance",
         Required_Thickness_Side(30, 0, 0, 12, 0, 0, 0, 0, 0, 400, 60, 60, 350, 350, 0, 0, 5, 5, nullptr, nullptr),
         62.838176},
        {"second, no clearance",
         Required_Thickness_Second(12, 30, 0, 0, 1, 0, 0, 0, 0, 400, 60, 60, 350, 350, 0, 0, 5, 5, nullptr, nullptr),
         62.480121},
        {"plate A, no clearance",
         Required_Thickness_Plate_A(12, 30, 0, 0, 1, 0, 0, 0, 400, 60, 350, 0, 5, nullptr, nullptr), 51.760227},
        {"middle, no clearance",
         Required_Thickness_Middle(2, 12, 0, 90, 30, 0, 0, 1, 0, 0, 0, 0, 400, 60, 60, 350, 350, 0, 0, 5, 5, nullptr,
                                   nullptr),
         51.760227},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-6) << c.what;
}

TEST(RequiredThickness, FormsAndConnectors)
{
    ScopedAnnex annex(1);
    const double f = 0.082 * 350 * std::pow(4.0, -0.3); // nail 4 in C24
    const double my = 0.3 * 600 * std::pow(4.0, 2.6);
    const double root = std::sqrt(my / (f * 4));
    const struct {
        const char* what;
        double value, expected;
    } cases[] = {
        {"second",
         Required_Thickness_Second(4, 0, 0, 0, 0, 0, 0, 0, 0, 600, 24, 60, 350, 350, 0, 0, 5, 5, nullptr, nullptr),
         2.3 * (std::sqrt(0.5) + 1) * root},
        {"plate A", Required_Thickness_Plate_A(4, 0, 0, 0, 0, 0, 0, 0, 600, 60, 350, 0, 5, nullptr, nullptr),
         1.15 * 2 * std::sqrt(2.0) * root},
        {"plate B", Required_Thickness_Plate_B(4, 0, 0, 0, 0, 0, 0, 0, 600, 60, 350, 0, 5, nullptr, nullptr),
         1.15 * (2 + std::sqrt(2.0)) * root},
        // nail 100 mm through 40 / 40, double shear: case 3, so 4.6 / sqrt(2)
        {"middle case 3",
         Required_Thickness_Middle(2, 4, 100, 90, 0, 0, 0, 0, 0, 0, 0, 0, 600, 40, 40, 350, 350, 0, 0, 5, 5, nullptr,
                                   nullptr),
         4.6 / std::sqrt(2.0) * root},
        // nail 60 mm: tip in member 2, case 2
        {"middle case 2",
         Required_Thickness_Middle(2, 4, 60, 90, 0, 0, 0, 0, 0, 0, 0, 0, 600, 40, 40, 350, 350, 0, 0, 5, 5, nullptr,
                                   nullptr),
         1.15 * (2 / std::sqrt(2.0) + 2) * root},
        {"side plate steel",
         Required_Thickness_Side_Plate(4, 26, 0, 0, 0, 0, 0, 0, 15, 600, 5, 60, 7850, 350, 12, 0, 0, 5, nullptr,
                                       nullptr),
         0.1},
        {"side plate connector",
         Required_Thickness_Side_Plate(4, 26, 0, 0, 0, 0, 0, 0, 15, 600, 50, 60, 350, 350, 0, 0, 5, 5, nullptr,
                                       nullptr),
         45},
        {"middle connector",
         Required_Thickness_Middle(2, 4, 0, 90, 27, 0, 0, 0, 0, 0, 0, 4, 0, 40, 40, 350, 350, 0, 0, 5, 5, nullptr,
                                   nullptr),
         24},
        {"connector minima", Connector_Min_Side_Thickness(10), 30},
        {"connector minima small", Connector_Min_Middle_Thickness(4), 24},
        // screw product 11 (variant 0: 2800 Nmm at d 4 in DIN... here 90 d^2.6) in OSB: at least 1.2 d
        {"panel bound",
         Required_Thickness_Side(11, 1, 0, 4, 0, 0, 0, 0, 0, 0, 18, 60, 600, 350, 4, 0, 0, 5, nullptr, nullptr), -1},
    };
    for (const auto& c : cases) {
        if (c.expected < 0)
            EXPECT_GE(c.value, 1.2 * 4) << c.what;
        else
            EXPECT_NEAR(c.value, c.expected, 1e-9) << c.what;
    }
    // Wood screws: the second member takes 0.3 f_u d^2.6, i.e. sqrt(3) times 60 d^2.6 at f_u 600.
    const double side =
        Required_Thickness_Side(3, 0, 0, 6, 0, 0, 0, 0, 0, 600, 24, 60, 350, 350, 0, 0, 5, 5, nullptr, nullptr);
    const double second =
        Required_Thickness_Second(6, 3, 0, 0, 0, 0, 0, 0, 0, 600, 24, 60, 350, 350, 0, 0, 5, 5, nullptr, nullptr);
    EXPECT_NEAR(second / side, std::sqrt(3.0), 1e-9);
}

namespace {
struct PenetrationCase {
    const char* what;
    int annex; // -1 DIN, else the annex number
    int configuration;
    double d, L, angle, t1, t2;
    int nail_case;
    double penetration;
    int planes;
    std::vector<int> a, b;
};
} // namespace

TEST(NailPenetration, CasesWithTheirMessages)
{
    const PenetrationCase cases[] = {
        {"short of member 2 DIN", -1, 1, 4, 30, 90, 40, 40, 0, 30, 0, {}, {CONN_MSG_NAIL_SHORT_OF_MEMBER_2}},
        {"short of member 2 EC5",
         1,
         1,
         4,
         30,
         90,
         40,
         40,
         0,
         30,
         0,
         {CONN_MSG_PENETRATION_BELOW_8D},
         {CONN_MSG_NAIL_SHORT_OF_MEMBER_2}},
        {"tip in member 2, short",
         -1,
         1,
         4,
         50,
         90,
         40,
         40,
         1,
         10,
         0,
         {CONN_MSG_NAIL_TIP_IN_MEMBER_2, CONN_MSG_PENETRATION_BELOW_4D},
         {}},
        {"double shear, tip in third", -1, 2, 4, 100, 90, 40, 40, 3, 20, 2, {CONN_MSG_NAIL_TIP_IN_MEMBER_3}, {}},
        {"double shear, passes third", -1, 2, 4, 150, 90, 40, 40, 4, 40, 2, {}, {CONN_MSG_NAIL_PASSES_MEMBER_3}},
        {"must end in member 2", -1, 0, 4, 90, 90, 40, 40, 0, 10, 0, {}, {}},
        {"85 without 8 in DIN", -1, 1, 4, 20, 90, 10, 100, 2, 10, 0, {CONN_MSG_NAIL_ENDS_IN_MEMBER_2}, {}},
        {"85 and 8 under annex number 0",
         0,
         1,
         4,
         20,
         90,
         10,
         100,
         2,
         10,
         1,
         {CONN_MSG_NAIL_ENDS_IN_MEMBER_2, CONN_MSG_PENETRATION_BELOW_4D, CONN_MSG_PENETRATION_BELOW_8D},
         {}},
        {"slanted nail", -1, 1, 4, 80, 60, 30, 60, 1, 39.282032, 1, {CONN_MSG_NAIL_TIP_IN_MEMBER_2}, {}},
        {"slanted nail EC5", 1, 1, 4, 80, 60, 30, 60, 1, 39.282032, 1, {CONN_MSG_NAIL_TIP_IN_MEMBER_2}, {}},
        {"single shear passes member 2", -1, 1, 4, 120, 90, 40, 40, 4, 40, 1, {}, {}},
    };
    for (const auto& c : cases) {
        Conn_Clear(nullptr);
        ScopedAnnex din(ScopedAnnex::kNone);
        ScopedAnnex annex(c.annex < 0 ? ScopedAnnex::kNone : c.annex);
        double p = -1;
        int planes = -1;
        EXPECT_EQ(Nail_Penetration_Case(c.configuration, c.d, c.L, c.angle, c.t1, c.t2, &p, &planes), c.nail_case)
            << c.what;
        EXPECT_NEAR(p, c.penetration, 1e-6) << c.what;
        EXPECT_EQ(planes, c.planes) << c.what;
        EXPECT_EQ(List(ConnMessageListA), c.a) << c.what;
        EXPECT_EQ(List(ConnMessageListB), c.b) << c.what;
    }
}

TEST(NailPenetration, FullListsStayUnchanged)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    Conn_Clear(nullptr);
    for (int i = 0; i < 500; ++i) {
        Conn_Push_Message(&ConnMessageListA, CONN_MSG_PENETRATION_BELOW_8D);
        Conn_Push_Message(&ConnMessageListB, CONN_MSG_NAIL_PASSES_MEMBER_3);
    }
    EXPECT_EQ(Nail_Penetration_Case(1, 4, 30, 90, 40, 40, nullptr, nullptr), 0);
    EXPECT_EQ(Nail_Penetration_Case(1, 4, 50, 90, 40, 40, nullptr, nullptr), 1);
    EXPECT_EQ(ConnMessageListA.count, 500);
    EXPECT_EQ(ConnMessageListB.count, 500);
    EXPECT_EQ(ConnMessageListA.codes[499], CONN_MSG_PENETRATION_BELOW_8D);
    EXPECT_EQ(ConnMessageListB.codes[499], CONN_MSG_NAIL_PASSES_MEMBER_3);
}

// A tip that reaches exactly the minimum penetration h counts its plane:
// d 5, h = 4 d = 20, members 40 / 40, L = 100 square: r = 100 - 40 - 40 = 20 = h,
// two planes; under annex number 0 h = d = 5, L = 85: r = 5 = h, two planes.
TEST(NailPenetration, ATipAtExactlyTheMinimumCountsItsPlane)
{
    const struct {
        int annex;
        double L, penetration;
        std::vector<int> a;
    } cases[] = {
        {ScopedAnnex::kNone, 100, 20, {CONN_MSG_NAIL_TIP_IN_MEMBER_3}},
        {0, 85, 5, {CONN_MSG_NAIL_TIP_IN_MEMBER_3, CONN_MSG_PENETRATION_BELOW_4D, CONN_MSG_PENETRATION_BELOW_8D}},
    };
    for (const auto& c : cases) {
        Conn_Clear(nullptr);
        ScopedAnnex annex(c.annex);
        double p = -1;
        int planes = -1;
        EXPECT_EQ(Nail_Penetration_Case(2, 5, c.L, 90, 40, 40, &p, &planes), 3) << c.L;
        EXPECT_NEAR(p, c.penetration, 1e-9) << c.L;
        EXPECT_EQ(planes, 2) << c.L;
        EXPECT_EQ(List(ConnMessageListA), c.a) << c.L;
        EXPECT_EQ(List(ConnMessageListB), std::vector<int>{}) << c.L;
    }
    Conn_Clear(nullptr);
}

// An overlap whose nails reach exactly the minimum penetration u = 4 d counts:
// members 40 / 60 / 40, nails 4 x 56 from both faces: q = 56 - 40 = 16 = u, so
// r = 1 and p = 16; flag clear: 16 < 60 + 1 - 16 on both sides, overlap allowed.
// Nails 4 x 116: q - t2 = 116 - 40 - 60 = 16 = u, so they reach member 3, r = 2.
TEST(NailOverlap, NailsAtExactlyTheMinimumPenetrationCount)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    double p1 = 0, p2 = 0;
    int r1 = 0, r2 = 0, c1 = 0, c2 = 0;
    EXPECT_EQ(Nail_Overlap_Geometry(40, 60, 40, 0, 56, 4, 90, &p1, &r1, &c1, 56, 4, 90, &p2, &r2, &c2), 1);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(r2, 1);
    EXPECT_DOUBLE_EQ(p1, 16);
    EXPECT_EQ(c1, 2);
    EXPECT_EQ(c2, 2);
    EXPECT_EQ(Nail_Overlap_Allowed(40, 60, 40, 0, 56, 4), 1);
    EXPECT_EQ(Nail_Overlap_Geometry(40, 60, 40, 0, 116, 4, 90, &p1, &r1, &c1, 116, 4, 90, &p2, &r2, &c2), 0);
    EXPECT_EQ(r1, 2);
    EXPECT_EQ(r2, 2);
    EXPECT_DOUBLE_EQ(p1, 16);
    EXPECT_EQ(Nail_Overlap_Allowed(40, 60, 40, 0, 116, 4), 1);
}

TEST(NailOverlap, FromBothFaces)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    // members 40 / 60 / 40, nails 4 x 90 from both faces: q = 50, r = 1 + 0 = 1, p = 50 each;
    // flag clear: 16 < 60 + 1 - 50 fails, so no overlap, both case 4.
    double p1 = 0, p2 = 0;
    int r1 = 0, r2 = 0, c1 = 0, c2 = 0;
    EXPECT_EQ(Nail_Overlap_Geometry(40, 60, 40, 0, 90, 4, 90, &p1, &r1, &c1, 90, 4, 90, &p2, &r2, &c2), 0);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(r2, 1);
    EXPECT_DOUBLE_EQ(p1, 50);
    EXPECT_EQ(c1, 4);
    EXPECT_EQ(c2, 4);
    // 4 x 60: q = 20 >= 16, p = 20; 16 < 61 - 20 on both sides: overlap allowed, case 2.
    EXPECT_EQ(Nail_Overlap_Geometry(40, 60, 40, 0, 60, 4, 90, &p1, &r1, &c1, 60, 4, 90, &p2, &r2, &c2), 1);
    EXPECT_EQ(c1, 2);
    EXPECT_EQ(c2, 2);
    EXPECT_EQ(Nail_Overlap_Allowed(40, 60, 40, 0, 60, 4), 1);
    // with the both-sides flag: 61 > 20 + 20 holds
    EXPECT_EQ(Nail_Overlap_Allowed(40, 60, 40, 1, 60, 4), 1);
    // 4 x 130 passes the middle (q - t2 = 30 >= 16): r = 2 on both sides
    EXPECT_EQ(Nail_Overlap_Allowed(40, 60, 40, 0, 130, 4), 1);
    EXPECT_EQ(Nail_Overlap_Geometry(40, 60, 40, 0, 130, 4, 90, &p1, &r1, &c1, 130, 4, 90, &p2, &r2, &c2), 0);
    EXPECT_EQ(r1, 2);
    EXPECT_EQ(c1, 4);
    EXPECT_EQ(c2, 4);
    // too short to leave member 3
    EXPECT_EQ(Nail_Overlap_Allowed(40, 60, 40, 0, 40, 4), 0);
    EXPECT_EQ(Nail_Overlap_Geometry(40, 60, 40, 0, 60, 4, 90, nullptr, nullptr, &c1, 40, 4, 90, nullptr, nullptr, &c2),
              0);
    EXPECT_EQ(c2, 0);
}

// Dowels in single shear, timber to timber: member 2 needs
// t2,req = 2.3 (sqrt(1/(1+beta)) + 1) sqrt(M_y/(f_h2 d)) (the side member's
// rule with beta turned into 1/beta), and the capacity of the simplified
// method falls with min(t1/t1,req, t2/t2,req). Expected values from an
// independent script: f_h = 0.082 (1 - 0.01 d) rho / (k90 sin^2 a + cos^2 a),
// k90 = 1.35 + 0.015 d, M_y = 0.3 f_u d^2.6, R = k sqrt(2 f_h1 M_y d) sqrt(2 beta/(1+beta)).
TEST(RequiredThickness, SecondMemberOfASingleShearDowel)
{
    const double kDeg = 0.017453292519944444;
    const struct {
        double d, alpha1, alpha2, f_u, rho, t1, t2, t1_req, t2_req, R;
    } cases[] = {
        {24, 0, 90, 360, 350, 105, 136, 104.568350, 152.639469, 16027.1858},
        {12, 90, 0, 400, 350, 60, 60, 80.477357, 59.610235, 4521.1241},
        {16, 30, 60, 360, 380, 80, 90, 76.603682, 90.047526, 9709.9513},
        {8, 0, 0, 600, 350, 40, 50, 54.108053, 54.108053, 3043.3099},
        {20, 0, 90, 400, 350, 200, 100, 93.247983, 132.747810, 10673.5835},
    };
    for (int annex_on : {0, 1}) {
        ScopedAnnex annex(annex_on ? 1 : ScopedAnnex::kNone);
        for (const auto& c : cases) {
            const double a1 = c.alpha1 * kDeg, a2 = c.alpha2 * kDeg;
            EXPECT_NEAR(Required_Thickness_Second(c.d, 29, 0, 0, 1, 0, a1, a2, 0, c.f_u, c.t1, c.t2, c.rho, c.rho, 0, 0,
                                                  5, 5, nullptr, nullptr),
                        c.t2_req, 1e-5)
                << c.d << " " << annex_on;
            ConnectionResult r;
            Conn_Clear(&r);
            const double R = Connector_Bolt_Part(1, c.d, 0, 1, 0, c.t1, c.t2, c.rho, c.rho, 0, 0, 5, 5, c.f_u, a1, a2,
                                                 nullptr, nullptr, &r);
            EXPECT_NEAR(r.t_req, c.t1_req, 1e-5) << c.d;
            EXPECT_NEAR(r.t_req_2, c.t2_req, 1e-5) << c.d;
            EXPECT_NEAR(R, c.R, 1e-3) << c.d << " " << annex_on;
        }
    }
}

TEST(RequiredThickness, MiddleNailPushesItsCaseWithoutEmbedment)
{
    ScopedAnnex din(ScopedAnnex::kNone);
    Conn_Clear(nullptr);
    // two steel plates give no embedment strength: no thickness, but the
    // penetration case is still reported
    const double t = Required_Thickness_Middle(2, 4, 150, 90, 0, 0, 0, 0, 0, 0, 0, 0, 600, 40, 40, 680, 680, 12, 12, 0,
                                               0, nullptr, nullptr);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(List(ConnMessageListB), std::vector<int>({CONN_MSG_NAIL_PASSES_MEMBER_3}));
}
