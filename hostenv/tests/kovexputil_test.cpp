// Tests of the coordinate systems of member cuts: a strut on a sill worked by hand, parallel
// axes, transformations and properties over random pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "hostenv/kovexputil.h"
#include "test_support/kxp/kxp_fixture.h"

namespace {

const double r2 = 1.0 / std::sqrt(2.0);

void expect_row(const double* r, double x, double y, double z, const char* what)
{
    EXPECT_NEAR(r[0], x, 1e-9) << what;
    EXPECT_NEAR(r[1], y, 1e-9) << what;
    EXPECT_NEAR(r[2], z, 1e-9) << what;
}

KxpCutSpec sill()
{
    KxpCutSpec s;
    s.position = 0.5;
    s.length = 4000;
    s.id = 1;
    return s;
}

KxpCutSpec strut()
{
    KxpCutSpec s;
    s.origin[0] = -100;
    s.origin[2] = 100;
    s.x[0] = r2;
    s.x[2] = -r2;
    // z = x × y
    s.z[0] = r2;
    s.z[2] = r2;
    s.position = 0.9;
    s.length = 1414.2136;
    s.id = 2;
    return s;
}

} // namespace

// The joint of a strut at 45° bearing on a horizontal sill, worked by hand:
// n = a × b normalised is (0,-1,0); the strut lies below m = (0,0,-1)... the
// rules turn n and m so that the strut stands on the positive side.
TEST(JointSystems, WorkedStrutOnSill)
{
    KovExportObject* a = Kxp_Fixture_Cut(strut());
    KovExportObject* b = Kxp_Fixture_Cut(sill());
    KxpJointSystems js;
    ASSERT_EQ(Kxp_Make_Joint_Systems(a, b, &js), 1);
    expect_row(js.system_b.r0, 1, 0, 0, "sill x");
    expect_row(js.system_b.r1, 0, 1, 0, "sill y");
    expect_row(js.system_b.r2, 0, 0, 1, "sill z");
    expect_row(js.system_a.r0, -r2, 0, r2, "strut x");
    expect_row(js.system_a.r1, 0, 1, 0, "strut y");
    expect_row(js.system_a.r2, -r2, 0, -r2, "strut z");
    expect_row(js.point, 0, 0, 0, "X");
    EXPECT_NEAR(js.plane_distance, 100.0, 1e-9);

    KovExportObject* members[2] = {a, b};
    const int which[2] = {1, 0};
    KxpTrafoArray* arr = nullptr;
    ASSERT_EQ(Kxp_Trafo_Array_Build(&js, members, which, 2, &arr), 1);
    ASSERT_EQ(arr->count, 2);
    const double diag[9] = {1, 0, 0, 0, -1, 0, 0, 0, 1};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(arr->items[0].force[k], diag[k], 1e-9) << k;
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(arr->items[1].force[k], k % 4 == 0 ? 1 : 0, 1e-9) << k;
    // The strut's axes against its joint system: x reversed (π), y equal (0), z reversed (π).
    EXPECT_NEAR(arr->items[0].angles[0], M_PI, 1e-6);
    EXPECT_NEAR(arr->items[0].angles[1], 0.0, 1e-6);

    // The sign of the axial force survives: the matrix is negated with the reversed x axis.
    double row[12] = {-30, 2, 3, 4, 5, 6, 10, 0, 0, 0, 0, 1};
    double out[12];
    Kxp_Trafo_Apply(arr, row, out);
    EXPECT_NEAR(out[0], -30, 1e-9);
    EXPECT_NEAR(out[1], -2, 1e-9);
    EXPECT_NEAR(out[2], 3, 1e-9);
    EXPECT_NEAR(out[4], -5, 1e-9);
    Kxp_Trafo_Array_Free(&arr);
    EXPECT_EQ(arr, nullptr);
    Kxp_Free_Object(a);
    Kxp_Free_Object(b);
}

TEST(JointSystems, ParallelAxesAndWrongTypes)
{
    KxpCutSpec s1 = sill(), s2 = sill();
    s2.origin[2] = 50;
    s2.y[1] = 0;
    s2.y[2] = 1; // a distinct y row for the second cut
    s2.z[1] = -1;
    s2.z[2] = 0;
    KovExportObject* a = Kxp_Fixture_Cut(s2);
    KovExportObject* b = Kxp_Fixture_Cut(s1);
    KxpJointSystems js;
    ASSERT_EQ(Kxp_Make_Joint_Systems(a, b, &js), 1);
    // n is the second cut's y row (up to the sign rules), and P = O_A: offset_a is b'·(O_A − O_A) = 0.
    EXPECT_NEAR(std::fabs(js.system_b.r1[1]), 1.0, 1e-12);
    EXPECT_NEAR(js.offset_a, 0.0, 1e-12);

    KovExportObject* sys = Kxp_New_Object(4, 1, 1, "K", 0, nullptr);
    ASSERT_EQ(Kxp_Make_Joint_Systems(a, sys, &js), 0);
    expect_row(js.system_a.r0, 1, 0, 0, "identity");
    Kxp_Free_Object(sys);
    Kxp_Free_Object(a);
    Kxp_Free_Object(b);
}

TEST(CoordSystem, RotationAngleAndTranspose)
{
    KxpCutSpec s;
    s.rotation = 1e-11;
    KovExportObject* o = Kxp_Fixture_Cut(s);
    KxpCoordSystem c;
    ASSERT_EQ(Kxp_Get_Coord_System(o, &c, 1, 1), 1);
    expect_row(c.r1, 0, 1, 0, "tiny angle ignored");
    Kxp_Free_Object(o);

    s.rotation = M_PI / 2;
    o = Kxp_Fixture_Cut(s);
    Kxp_Get_Coord_System(o, &c, 1, 0);
    expect_row(c.r0, 1, 0, 0, "r0");
    expect_row(c.r1, 0, 0, 1, "r1");
    expect_row(c.r2, 0, -1, 0, "r2");
    Kxp_Free_Object(o);

    // Stored columns come back as rows with transpose 1.
    KxpCutSpec t = strut();
    o = Kxp_Fixture_Cut(t);
    Kxp_Get_Coord_System(o, &c, 0, 1);
    expect_row(c.r0, r2, 0, -r2, "x");
    expect_row(c.r2, r2, 0, r2, "z");
    expect_row(c.origin, -100, 0, 100, "origin");
    Kxp_Free_Object(o);
}

TEST(Transformation, SameAndReversedAxes)
{
    KxpCoordSystem target;
    Kxp_Identity_System(&target);
    KovExportObject* same = Kxp_Fixture_Cut(KxpCutSpec());
    KxpTransformation t;
    ASSERT_EQ(Kxp_Transformation_Of_Member(&target, same, &t), 1);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(t.force[k], k % 4 == 0 ? 1 : 0, 1e-12);
    for (double a : t.angles) EXPECT_NEAR(a, 0.0, 1e-12);

    KxpCutSpec rev;
    rev.x[0] = -1;
    rev.y[1] = -1; // keeps a right-handed system
    KovExportObject* o = Kxp_Fixture_Cut(rev);
    Kxp_Transformation_Of_Member(&target, o, &t);
    EXPECT_NEAR(t.force[0], 1.0, 1e-12); // h = -1 makes force(0,0) = |c|
    EXPECT_NEAR(t.force[4], 1.0, 1e-12); // -(−1)
    EXPECT_NEAR(t.force[8], -1.0, 1e-12);
    EXPECT_EQ(Kxp_Transformation_Of_Member(&target, nullptr, &t), 0);
    EXPECT_EQ(t.force[0], 1.0);
    Kxp_Free_Object(same);
    Kxp_Free_Object(o);
}

TEST(Transformation, BuildLeavesNonCutsAtDefault)
{
    KxpJointSystems js;
    KovExportObject* a = Kxp_Fixture_Cut(strut());
    KovExportObject* b = Kxp_Fixture_Cut(sill());
    Kxp_Make_Joint_Systems(a, b, &js);
    KovExportObject* sys = Kxp_New_Object(4, 1, 1, "K", 0, nullptr);
    KovExportObject* members[3] = {sys, a, nullptr};
    KxpTrafoArray* arr = nullptr;
    ASSERT_EQ(Kxp_Trafo_Array_Build(&js, members, nullptr, 3, &arr), 1);
    for (int i : {0, 2}) {
        for (int k = 0; k < 9; ++k) EXPECT_EQ(arr->items[i].force[k], k % 4 == 0 ? 1.0 : 0.0);
        for (double x : arr->items[i].angles) EXPECT_EQ(x, 0.0);
    }
    EXPECT_NEAR(std::fabs(arr->items[1].force[0]), r2 * 1.0, 1e-9); // strut x against the sill's x: 45°
    ASSERT_EQ(Kxp_Trafo_Array_Resize(&arr, 1), 1);
    EXPECT_EQ(arr->count, 1);
    EXPECT_GE(arr->capacity, 3);
    Kxp_Trafo_Array_Free(&arr);
    Kxp_Free_Object(a);
    Kxp_Free_Object(b);
    Kxp_Free_Object(sys);
}

// Random member pairs: both systems orthonormal and sharing their second axis;
// applying in place equals applying out of place.
TEST(JointSystems, PropertiesOverRandomPairs)
{
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto unit = [&](double* v) {
        double n;
        do {
            for (int k = 0; k < 3; ++k) v[k] = u(rng);
            n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        } while (n < 0.1);
        for (int k = 0; k < 3; ++k) v[k] /= n;
    };
    auto random_cut = [&](int id) {
        KxpCutSpec s;
        unit(s.x);
        double t[3];
        unit(t);
        // y = unit(t − (t·x)x), z = x × y
        double d = t[0] * s.x[0] + t[1] * s.x[1] + t[2] * s.x[2];
        for (int k = 0; k < 3; ++k) s.y[k] = t[k] - d * s.x[k];
        double n = std::sqrt(s.y[0] * s.y[0] + s.y[1] * s.y[1] + s.y[2] * s.y[2]);
        for (int k = 0; k < 3; ++k) s.y[k] /= n;
        s.z[0] = s.x[1] * s.y[2] - s.x[2] * s.y[1];
        s.z[1] = s.x[2] * s.y[0] - s.x[0] * s.y[2];
        s.z[2] = s.x[0] * s.y[1] - s.x[1] * s.y[0];
        for (double& o : s.origin) o = 1000 * u(rng);
        s.position = 0.5 * (u(rng) + 1);
        s.length = 500 + 2000 * (u(rng) + 1);
        s.id = id;
        return Kxp_Fixture_Cut(s);
    };
    auto dotp = [](const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    for (int trial = 0; trial < 200; ++trial) {
        KovExportObject* a = random_cut(1);
        KovExportObject* b = random_cut(2);
        KxpJointSystems js;
        ASSERT_EQ(Kxp_Make_Joint_Systems(a, b, &js), 1);
        for (const KxpCoordSystem* c : {&js.system_a, &js.system_b}) {
            const double* rows[3] = {c->r0, c->r1, c->r2};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) EXPECT_NEAR(dotp(rows[i], rows[j]), i == j ? 1.0 : 0.0, 1e-9);
        }
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(js.system_a.r1[k], js.system_b.r1[k], 1e-12);

        KovExportObject* members[2] = {a, b};
        const int which[2] = {1, 0};
        KxpTrafoArray* arr = nullptr;
        ASSERT_EQ(Kxp_Trafo_Array_Build(&js, members, which, 2, &arr), 1);
        double in[12], sep[12], same[12];
        for (double& x : in) x = 100 * u(rng);
        std::copy(in, in + 12, same);
        Kxp_Trafo_Apply(arr, in, sep);
        Kxp_Trafo_Apply(arr, same, same);
        for (int k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(same[k], sep[k]);
        Kxp_Trafo_Array_Free(&arr);
        Kxp_Free_Object(a);
        Kxp_Free_Object(b);
    }
}

TEST(Geometry, AngleHelpers)
{
    const double x[3] = {1, 0, 0}, y2[3] = {0, 2, 0};
    EXPECT_NEAR(Kxp_Angle_Between(x, y2), M_PI / 2, 1e-12);
    EXPECT_NEAR(Kxp_Angle_Between(nullptr, x), 0.0, 1e-12);
    const double z[3] = {0, 0, 1};
    EXPECT_NEAR(Kxp_Direction_Angle(nullptr, z), -M_PI / 2, 1e-12);
    KxpCoordSystem c;
    Kxp_Identity_System(&c);
    Kxp_Coord_Flip_YZ(&c);
    expect_row(c.r1, 0, -1, 0, "flipped y");
    expect_row(c.r2, 0, 0, -1, "flipped z");
}

TEST(Geometry, MembersPlaneOfTwoCutsInXZ)
{
    // A sill along x and a strut at 45° in the x-z plane: the plane's normal is ±y.
    KovExportObject* a = Kxp_Fixture_Cut(sill());
    KovExportObject* b = Kxp_Fixture_Cut(strut());
    KovExportObject* m[2] = {a, b};
    KxpCoordSystem plane;
    double maxd = -1;
    ASSERT_EQ(Kxp_Members_Plane(m, 2, 0, &plane, &maxd), 1);
    EXPECT_NEAR(std::fabs(plane.r1[1]), 1.0, 1e-9);
    EXPECT_GE(plane.r2[2], 0.0);
    EXPECT_NEAR(maxd, 0.0, 1e-9);
    Kxp_Free_Object(a);
    Kxp_Free_Object(b);
}

namespace {

// A cut of a member in the x-z plane from start to end, the cut at position
// (a fraction of its length): its x axis points from start to end, y is (0,1,0).
KxpCutSpec member_from_to(double sx, double sz, double ex, double ez, double position)
{
    KxpCutSpec s;
    const double dx = ex - sx, dz = ez - sz, length = std::sqrt(dx * dx + dz * dz);
    s.x[0] = dx / length;
    s.x[2] = dz / length;
    // z = x × y
    s.z[0] = -s.x[2];
    s.z[2] = s.x[0];
    s.origin[0] = sx + position * dx;
    s.origin[2] = sz + position * dz;
    s.position = position;
    s.length = length;
    return s;
}

} // namespace

// The plane through member cuts, its origin and axes worked by hand: the
// reference point R is the first cut's end nearer to the second cut (one cut
// alone: its end when the cut lies past the middle, else its start); each
// cut's near point is its end nearer to R, and the origin is the mean of the
// near points; the x and y axes are the first cut's, turned when its near
// point is its start; y becomes the Newell normal of the polygon of the far
// points and the origin, and y and z turn so that z points up.
TEST(Geometry, MembersPlaneTakesTheNearEndsOfTheCuts)
{
    const KxpCutSpec sill = member_from_to(-2000, 0, 2000, 0, 0.5);
    const struct {
        const char* what;
        std::vector<KxpCutSpec> cuts;
        double origin[3], r0[3], r1[3], r2[3];
    } cases[] = {
        // R = S0 = (-2000,0,0): near points S0 and the strut's start (-1000,0,1000);
        // far points (2000,0,0) and (0,0,0); N = (0, 1e6, 0), r0 = -x, z = r0 × N/|N| = (0,0,-1) turned up.
        {"strut at the sill's start",
         {sill, member_from_to(-1000, 1000, 0, 0, 0.9)},
         {-1500, 0, 500},
         {-1, 0, 0},
         {0, -1, 0},
         {0, 0, 1}},
        // R = E0 = (2000,0,0): near points E0 and (1000,0,1000); far points (-2000,0,0)
        // and (0,0,0); N = (0, -1e6, 0), r0 = x.
        {"strut at the sill's end",
         {sill, member_from_to(1000, 1000, 0, 0, 0.9)},
         {1500, 0, 500},
         {1, 0, 0},
         {0, 1, 0},
         {0, 0, 1}},
        // One cut in the middle: R and the near point are its start.
        {"one cut at the middle",
         {member_from_to(-2000, 0, 2000, 0, 0.5)},
         {-2000, 0, 0},
         {-1, 0, 0},
         {0, -1, 0},
         {0, 0, 1}},
        // One cut past the middle: R and the near point are its end.
        {"one cut past the middle",
         {member_from_to(-2400, 0, 1600, 0, 0.6)},
         {1600, 0, 0},
         {1, 0, 0},
         {0, 1, 0},
         {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<KovExportObject*> m;
        for (const KxpCutSpec& s : c.cuts) m.push_back(Kxp_Fixture_Cut(s));
        KxpCoordSystem plane;
        double maxd = -1;
        ASSERT_EQ(Kxp_Members_Plane(m.data(), int(m.size()), 0, &plane, &maxd), 1);
        expect_row(plane.origin, c.origin[0], c.origin[1], c.origin[2], "origin");
        expect_row(plane.r0, c.r0[0], c.r0[1], c.r0[2], "r0");
        expect_row(plane.r1, c.r1[0], c.r1[1], c.r1[2], "r1");
        expect_row(plane.r2, c.r2[0], c.r2[1], c.r2[2], "r2");
        EXPECT_NEAR(maxd, 0.0, 1e-9);
        for (KovExportObject* o : m) Kxp_Free_Object(o);
    }
}

// A member's local x axis lies in the base plane and points along the member
// towards the end that lies at the base's origin when the member keeps its
// direction (keep 1), and away from it when it does not (keep 0, and every
// member when no keep is given), whichever end the member's own axis starts
// at. Worked by hand: base = identity at the origin, y = (0,1,0); a member of
// length 1000 cut at its middle (300, 0, 400), so that one end lies at the
// origin and the other at (600, 0, 800).
TEST(MemberSystems, AxisPointsAsTheBaseEndSays)
{
    const double d[3] = {0.6, 0, 0.8};
    const struct {
        const char* what;
        double sign; // of the member's own axis: +1 starts at the origin, -1 ends there
        int keep;    // -1: no keep array
        double x[3];
    } cases[] = {
        {"starts at the base, keeps", 1, 1, {-0.6, 0, -0.8}},  {"starts at the base, turned", 1, 0, {0.6, 0, 0.8}},
        {"starts at the base, no keep", 1, -1, {0.6, 0, 0.8}}, {"ends at the base, keeps", -1, 1, {-0.6, 0, -0.8}},
        {"ends at the base, turned", -1, 0, {0.6, 0, 0.8}},    {"ends at the base, no keep", -1, -1, {0.6, 0, 0.8}},
    };
    KxpCoordSystem base;
    Kxp_Identity_System(&base);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KxpCutSpec s;
        s.origin[0] = 300;
        s.origin[2] = 400;
        s.length = 1000;
        s.position = 0.5;
        for (int k = 0; k < 3; ++k) s.x[k] = c.sign * d[k];
        // y stays (0,1,0); z = x × y keeps the system right-handed
        s.z[0] = -c.sign * d[2];
        s.z[1] = 0;
        s.z[2] = c.sign * d[0];
        KovExportObject* m = Kxp_Fixture_Cut(s);
        KxpTrafoArray* arr = nullptr;
        KxpCoordSystem member, local;
        const int keep = c.keep;
        ASSERT_EQ(c.keep < 0 ? Kxp_Member_Trafos_All(&base, &m, 1, 0, &arr, &member, &local)
                             : Kxp_Member_Trafos(&base, &m, &keep, 1, 0, &arr, &member, &local),
                  1);
        expect_row(local.r0, c.x[0], c.x[1], c.x[2], "x");
        expect_row(local.r1, 0, 1, 0, "y");
        // z = x × y = (-x.z, 0, x.x)
        expect_row(local.r2, -c.x[2], 0, c.x[0], "z");
        expect_row(local.origin, 300, 0, 400, "origin");
        // The member's axis against the local x: |cos| on the diagonal, the
        // other rows turned with it when the two point apart.
        const double h = c.sign * (c.x[0] * d[0] + c.x[2] * d[2]) < 0 ? -1.0 : 1.0;
        EXPECT_NEAR(arr->items[0].force[0], 1.0, 1e-12);
        EXPECT_NEAR(arr->items[0].force[4], h, 1e-12);
        EXPECT_NEAR(arr->items[0].force[8], 1.0, 1e-12);
        Kxp_Trafo_Array_Free(&arr);
        Kxp_Free_Object(m);
    }
}

// A member that rises out of the base plane is laid into it: its axis (0.6,
// 0.8, 0) without the part along y is (0.6, 0, 0), so x = ±(1, 0, 0).
TEST(MemberSystems, AMemberOutOfThePlaneIsLaidIntoIt)
{
    KxpCoordSystem base;
    Kxp_Identity_System(&base);
    KxpCutSpec s;
    s.x[0] = 0.6;
    s.x[1] = 0.8;
    s.y[0] = -0.8;
    s.y[1] = 0.6;
    s.origin[0] = 300;
    s.origin[1] = 400;
    s.position = 0.5;
    s.length = 1000; // from the origin to (600, 800, 0)
    KovExportObject* m = Kxp_Fixture_Cut(s);
    for (int keep : {1, 0}) {
        KxpTrafoArray* arr = nullptr;
        KxpCoordSystem local;
        ASSERT_EQ(Kxp_Member_Trafos(&base, &m, &keep, 1, 0, &arr, nullptr, &local), 1);
        expect_row(local.r0, keep ? -1 : 1, 0, 0, keep ? "keeps" : "turned");
        Kxp_Trafo_Array_Free(&arr);
    }
    Kxp_Free_Object(m);
}

// The rotation of a cut by its angle phi alone (mode 2) is a proper rotation
// about x for every phi: R Rᵀ = I and det R = 1, whatever axes the cut holds;
// at phi = π/6 its rows are (1,0,0), (0, √3/2, 1/2), (0, −1/2, √3/2).
TEST(CoordSystem, TheRotationOfACutIsOrthogonalForEveryAngle)
{
    const double phis[] = {-7.0, -M_PI / 3, -1e-9, 1e-9, 0.3, M_PI / 6, M_PI / 2, 2.5, M_PI, 4.0, 100.0};
    for (double phi : phis)
        for (int transpose : {0, 1}) {
            SCOPED_TRACE(phi);
            KxpCutSpec s = strut();
            s.rotation = phi;
            KovExportObject* o = Kxp_Fixture_Cut(s);
            KxpCoordSystem c;
            ASSERT_EQ(Kxp_Get_Coord_System(o, &c, 2, transpose), 1);
            const double* r[3] = {c.r0, c.r1, c.r2};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    const double dot = r[i][0] * r[j][0] + r[i][1] * r[j][1] + r[i][2] * r[j][2];
                    EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
                }
            const double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                               r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                               r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
            EXPECT_NEAR(det, 1.0, 1e-12);
            expect_row(c.r0, 1, 0, 0, "x stays");
            Kxp_Free_Object(o);
        }
    KxpCutSpec s;
    s.rotation = M_PI / 6;
    KovExportObject* o = Kxp_Fixture_Cut(s);
    KxpCoordSystem c;
    Kxp_Get_Coord_System(o, &c, 2, 0);
    expect_row(c.r1, 0, std::sqrt(3.0) / 2, 0.5, "y");
    expect_row(c.r2, 0, -0.5, std::sqrt(3.0) / 2, "z");
    Kxp_Free_Object(o);
}

// The transpose of a cut's system is Rᵀ, every entry: a cut whose stored axes
// are x = (2, 2, 1)/3, y = (−2, 1, 2)/3, z = x × y = (1, −2, 2)/3 (all
// off-diagonal entries differ from their mirror) comes back as those rows; the
// rotation about x of mode 2 at phi = π/6, R with rows (1,0,0),
// (0, √3/2, 1/2), (0, −1/2, √3/2), comes back as (1,0,0), (0, √3/2, −1/2),
// (0, 1/2, √3/2); and at every angle the entries of the transpose mirror
// those of R.
TEST(CoordSystem, TheTransposeIsTheRotationMirroredAtItsDiagonal)
{
    KxpCutSpec s;
    const double x[3] = {2.0 / 3, 2.0 / 3, 1.0 / 3}, y[3] = {-2.0 / 3, 1.0 / 3, 2.0 / 3},
                 z[3] = {1.0 / 3, -2.0 / 3, 2.0 / 3};
    for (int k = 0; k < 3; ++k) {
        s.x[k] = x[k];
        s.y[k] = y[k];
        s.z[k] = z[k];
    }
    KovExportObject* o = Kxp_Fixture_Cut(s);
    KxpCoordSystem c;
    ASSERT_EQ(Kxp_Get_Coord_System(o, &c, 0, 1), 1);
    expect_row(c.r0, x[0], x[1], x[2], "x");
    expect_row(c.r1, y[0], y[1], y[2], "y");
    expect_row(c.r2, z[0], z[1], z[2], "z");
    Kxp_Free_Object(o);

    const double h = std::sqrt(3.0) / 2;
    s = strut();
    s.rotation = M_PI / 6;
    o = Kxp_Fixture_Cut(s);
    ASSERT_EQ(Kxp_Get_Coord_System(o, &c, 2, 1), 1);
    expect_row(c.r0, 1, 0, 0, "x");
    expect_row(c.r1, 0, h, -0.5, "y");
    expect_row(c.r2, 0, 0.5, h, "z");
    Kxp_Free_Object(o);

    for (double phi : {-2.0, 0.3, 1.0, 2.5}) {
        SCOPED_TRACE(phi);
        s.rotation = phi;
        o = Kxp_Fixture_Cut(s);
        KxpCoordSystem r, t;
        ASSERT_EQ(Kxp_Get_Coord_System(o, &r, 2, 0), 1);
        ASSERT_EQ(Kxp_Get_Coord_System(o, &t, 2, 1), 1);
        const double* rr[3] = {r.r0, r.r1, r.r2};
        const double* tr[3] = {t.r0, t.r1, t.r2};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(tr[i][j], rr[j][i]) << i << "," << j;
        Kxp_Free_Object(o);
    }
}
