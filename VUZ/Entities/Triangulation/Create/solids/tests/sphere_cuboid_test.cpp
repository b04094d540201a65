/*
 * Tests the sphere and cuboid builders against exact seed meshes, point and triangle counts after
 * refinement, and refusals that must leave the target untouched. ExpectSphere gathers what the
 * sphere tests share: distance to the centre, outward orientation and mutual links. Each pass
 * splits a triangle in four and adds one point per edge, so the expected counts follow from
 * arithmetic. The refusal tests first build the other shape, whose point count shows whether it
 * was overwritten.
 */
#include "mesh_checks.h"

#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "testing/expect_throw.h"

#include <cmath>

using namespace VUZ;
using solids_test::PtIndex;

namespace {

void ExpectSphere(const CTriangulation& tri, CPoint3f c, float r)
{
    // The tolerance scales with r, so one check serves radii from 1e-6 to 1e9. A failed ASSERT
    // returns from this helper only, not from the calling test.
    for (int i = 0; i < tri.GetNumPts(); ++i)
        ASSERT_NEAR((tri.get_Pts(i) - c).Mag(), r, r * 2e-6) << "point " << i;
    int inward = 0;
    for (int i = 0; i < tri.GetNumTris(); ++i) {
        const CTriangle& t = tri.get_Tris(i);
        // An outward normal has a positive product with the ray from the centre to the centroid; a
        // zero normal is counted as bad too. Counting keeps a failure to one message even for
        // 524288 triangles.
        if (solids_test::Dot(solids_test::RawNormal(t), t.ComputeCentreOfMass() - c) <= 0.0)
            ++inward;
    }
    EXPECT_EQ(inward, 0);
    solids_test::ExpectClosedAndLinked(tri);
}

} // namespace

TEST(SolidSphere, SeedAtCentreAndRadius)
{
    CTriangulation tri;
    tri.Create.Sphere(CPoint3f(1, 2, 3), 2.0f, 0);
    const CPoint3f want[6] = {{3, 2, 3}, {-1, 2, 3}, {1, 4, 3}, {1, 0, 3}, {1, 2, 5}, {1, 2, 1}};
    ASSERT_EQ(tri.GetNumPts(), 6);
    ASSERT_EQ(tri.GetNumTris(), 8);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(tri.get_Pts(i) == want[i]) << i;
    // Entry k of nbs is the triangle across side k. Side 1 of triangle 0 runs from 0 to 2, and
    // triangle 4 holds it as 2 to 0.
    const int corners[8][3] = {{4, 0, 2}, {4, 2, 1}, {4, 1, 3}, {4, 3, 0}, {5, 2, 0}, {5, 1, 2}, {5, 3, 1}, {5, 0, 3}};
    const int nbs[8][3] = {{3, 4, 1}, {0, 5, 2}, {1, 6, 3}, {2, 7, 0}, {5, 0, 7}, {6, 1, 4}, {7, 2, 5}, {4, 3, 6}};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(PtIndex(tri, tri.get_Tris(i).get_pt(k)), corners[i][k]);
            EXPECT_EQ(tri.get_Tris(i).get_t(k) - tri.get_Tris(), nbs[i][k]);
        }
    ExpectSphere(tri, CPoint3f(1, 2, 3), 2.0f);
}

TEST(SolidSphere, OnePassMidpointOrder)
{
    CTriangulation tri;
    tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 1);
    ASSERT_EQ(tri.GetNumPts(), 18);
    ASSERT_EQ(tri.GetNumTris(), 32);
    // +Z+X, +X+Y, +Y+Z, +Y-X, -X+Z, -X-Y, -Y+Z, -Y+X, -Z+Y, +X-Z, -Z-X, -Z-Y
    const float h = 0.70710678f;
    // Midpoints are numbered when their edge is first met, walking the seed triangles in order and
    // sides 0 to 2. Triangle 0 (4, 0, 2) gives the first three; triangle 1 (4, 2, 1) adds two,
    // since edge 4-2 already has its point.
    const CPoint3f want[12] = {{h, 0, h},  {h, h, 0},  {0, h, h},  {-h, h, 0}, {-h, 0, h},  {-h, -h, 0},
                               {0, -h, h}, {h, -h, 0}, {0, h, -h}, {h, 0, -h}, {-h, 0, -h}, {0, -h, -h}};
    for (int i = 0; i < 12; ++i) {
        const CPoint3f& p = tri.get_Pts(6 + i);
        EXPECT_NEAR(p.x, want[i].x, 1e-6f) << 6 + i;
        EXPECT_NEAR(p.y, want[i].y, 1e-6f) << 6 + i;
        EXPECT_NEAR(p.z, want[i].z, 1e-6f) << 6 + i;
    }
    ExpectSphere(tri, CPoint3f(0, 0, 0), 1.0f);
}

TEST(SolidSphere, PassesGrowAsFourToTheN)
{
    CTriangulation tri;
    tri.Create.Sphere(CPoint3f(-1, 0.5f, 7), 3.0f, 2);
    // After n passes there are 4 * 4^n + 2 points and 8 * 4^n triangles: n = 2 gives 66 and 128, n
    // = 8 gives 262146 and 524288.
    EXPECT_EQ(tri.GetNumPts(), 66);
    EXPECT_EQ(tri.GetNumTris(), 128);
    ExpectSphere(tri, CPoint3f(-1, 0.5f, 7), 3.0f);

    // Speed of the eight-pass sphere is measured in bench/solids_bench.cpp.
    tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 8);
    EXPECT_EQ(tri.GetNumPts(), 262146);
    EXPECT_EQ(tri.GetNumTris(), 524288);
    ExpectSphere(tri, CPoint3f(0, 0, 0), 1.0f);
}

TEST(SolidSphere, SizeLimitsAccepted)
{
    for (float r : {1e-6f, 1e9f}) {
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), r, 1);
        ExpectSphere(tri, CPoint3f(0, 0, 0), r);
    }
}

TEST(SolidSphere, RefusedArgumentsLeaveTargetUnchanged)
{
    // Fourteen passes would need 8 * 4^14 = 2147483648 triangles, one more than a 32-bit int
    // holds; thirteen need 536870912. A bad centre is reported by the name of its coordinate.
    struct Case {
        CPoint3f centre;
        float radius;
        int splits;
        const char* param;
    } cases[] = {
        {{0, 0, 0}, 1.0f, -1, "number_of_splits"},
        {{0, 0, 0}, 1.0f, 14, "number_of_splits"},
        {{0, 0, 0}, 1.0f, 1000000000, "number_of_splits"},
        {{0, 0, 0}, 0.0f, 1, "radius"},
        {{0, 0, 0}, -1.0f, 1, "radius"},
        {{0, 0, 0}, 2e9f, 1, "radius"},
        {{2e9f, 0, 0}, 1.0f, 1, "x"},
        {{0, 0, -2e9f}, 1.0f, 1, "z"},
    };
    for (const Case& c : cases) {
        CTriangulation tri;
        tri.Create.Cuboid(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1), 0);
        const auto t = vuz_test::Catch([&] { tri.Create.Sphere(c.centre, c.radius, c.splits); });
        EXPECT_TRUE(t.thrown) << c.param;
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE) << c.param;
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_TRUE(t.Says("Parameter out of range"));
        EXPECT_EQ(tri.GetNumPts(), 8) << c.param;
        EXPECT_EQ(tri.GetNumTris(), 12) << c.param;
    }
}

TEST(SolidCuboid, CornerOrderDoesNotMatter)
{
    CTriangulation a, b, c;
    a.Create.Cuboid(CPoint3f(1, 1, 1), CPoint3f(-1, -1, -1), 1);
    b.Create.Cuboid(CPoint3f(-1, -1, -1), CPoint3f(1, 1, 1), 1);
    // Here the low corner differs by axis, so swapping the two points whole would not be enough to
    // give the same numbering.
    c.Create.Cuboid(CPoint3f(1, -1, 1), CPoint3f(-1, 1, -1), 1);
    EXPECT_TRUE(solids_test::SameMesh(a, b));
    EXPECT_TRUE(solids_test::SameMesh(a, c));
}

TEST(SolidCuboid, SeedDiagonalsAndRefinement)
{
    CTriangulation tri;
    tri.Create.Cuboid(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1), 1);
    // The 8 corners gain a point on each of 12 box edges and 6 face diagonals, 26 in all. A second
    // pass splits 72 edges, which gives the 98 below.
    ASSERT_EQ(tri.GetNumPts(), 26);
    ASSERT_EQ(tri.GetNumTris(), 48);
    EXPECT_TRUE(tri.get_Pts(8) == CPoint3f(0.5f, 0, 0.5f));
    EXPECT_TRUE(tri.get_Pts(9) == CPoint3f(0.5f, 0, 1));
    EXPECT_TRUE(tri.get_Pts(10) == CPoint3f(0, 0, 0.5f));
    EXPECT_TRUE(tri.get_Pts(11) == CPoint3f(0.5f, 0, 0));

    tri.Create.Cuboid(CPoint3f(-2, 0, 1), CPoint3f(2, 3, 5), 2);
    EXPECT_EQ(tri.GetNumPts(), 98);
    EXPECT_EQ(tri.GetNumTris(), 192);
    solids_test::ExpectClosedAndLinked(tri);
    // Outward: every normal points away from the box centre and is axis-aligned.
    const CPoint3f mid(0, 1.5f, 3);
    int bad = 0;
    for (int i = 0; i < tri.GetNumTris(); ++i) {
        const CTriangle& t = tri.get_Tris(i);
        const CPoint3f n = t.ComputeNormal();
        // The absolute components of a unit normal sum to 1 only along an axis; (0.6, 0.8, 0)
        // would give 1.4.
        if (solids_test::Dot(n, t.ComputeCentreOfMass() - mid) <= 0.0 ||
            std::fabs(std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z) - 1.0f) > 1e-6f)
            ++bad;
    }
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(solids_test::DuplicatePoints(tri), 0);
}

TEST(SolidCuboid, FlatBoxOrBadPassesRefused)
{
    CTriangulation tri;
    tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
    auto t = vuz_test::Catch([&] { tri.Create.Cuboid(CPoint3f(0, 0, 0), CPoint3f(1, 1, 0), 1); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(t.Param(), "cornerPt, oppositeCornerPt");
    EXPECT_TRUE(t.Says("Points do not describe a volume."));
    EXPECT_EQ(tri.GetNumPts(), 6);
    for (int n : {-1, 14}) {
        t = vuz_test::Catch([&] { tri.Create.Cuboid(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1), n); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "number_of_splits");
        EXPECT_EQ(tri.GetNumPts(), 6);
    }
}
