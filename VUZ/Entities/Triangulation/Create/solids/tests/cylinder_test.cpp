/*
 * Checks the cylinder at two levels: the generator, which builds along z from the origin, and
 * Create.Cylinder, which places the same mesh on an arbitrary axis. The two treat sizes that are
 * too coarse differently: the generator leaves the target as it was, while Create.Cylinder ends
 * with an empty mesh. Sizes that are out of range throw from both and keep the old mesh. Targets
 * are often filled with a six-point sphere first, so that an untouched mesh can be told from an
 * emptied one.
 */
#include "mesh_checks.h"

#include "VUZ/Entities/Triangulation/Create/CylinderGenerator.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace VUZ;

TEST(CylinderGenerator, ClosedOutwardSolidWithCentresAtTheEnds)
{
    CTriangulation tri;
    CCylinderGenerator().GenerateCylinder(tri, 0.25f, 1.0f, 10.0f);
    // Two caps of 61 points and 96 triangles, a wall of 38 rows around 24 rim segments.
    ASSERT_EQ(tri.GetNumPts(), 2 * 61 + 37 * 24);
    // The caps have four rings of spacing 0.25 and the wall takes the length less two spacings:
    // (10 - 0.5) / 0.25 = 38 rows. The 37 point rows between the two rims add 37 * 24 = 888
    // points, 1010 in all, and the wall has 2 * 38 * 24 = 1824 triangles.
    ASSERT_EQ(tri.GetNumTris(), 2 * 96 + 2 * 38 * 24);
    EXPECT_EQ(tri.GetRenderType(), RENDER_WIREFRAME);
    // The point order is fixed at both ends: the base centre comes first and the top centre last.
    EXPECT_TRUE(tri.get_Pts(0) == CPoint3f(0, 0, 0));
    EXPECT_TRUE(tri.get_Pts(tri.GetNumPts() - 1) == CPoint3f(0, 0, 10));
    solids_test::ExpectClosedAndLinked(tri);
    EXPECT_EQ(solids_test::DuplicatePoints(tri), 0);
    // The solid is convex: every normal points away from its middle.
    int inward = 0;
    for (int i = 0; i < tri.GetNumTris(); ++i) {
        const CTriangle& t = tri.get_Tris(i);
        if (solids_test::Dot(solids_test::RawNormal(t), t.ComputeCentreOfMass() - CPoint3f(0, 0, 5)) <= 0.0)
            ++inward;
    }
    EXPECT_EQ(inward, 0);
}

TEST(CylinderGenerator, TooSmallDoesNothing)
{
    // The cases are size equal to radius, size equal to length, and radius below size. None of
    // them throws; the sphere's six points simply stay.
    struct Case {
        float size, radius, length;
    } cases[] = {{1.0f, 1.0f, 5.0f}, {1.0f, 2.0f, 1.0f}, {0.5f, 0.4f, 5.0f}};
    for (const Case& c : cases) {
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        CCylinderGenerator().GenerateCylinder(tri, c.size, c.radius, c.length);
        EXPECT_EQ(tri.GetNumPts(), 6) << c.radius;
    }
}

TEST(CylinderGenerator, SizesWhoseCountsWrapAreRefusedUntouched)
{
    // A zero or negative size gave an undefined ring count; a tiny one wrapped the point count
    // into a small block the rings were then written past.
    struct Case {
        // The fourth and fifth cases fail through the length, 1e12 / 0.25 = 4e12 rows and an
        // infinite count, yet the size is still the parameter reported. In the third, 1 / 1e-5 =
        // 100000 rings would need about 3e10 points per cap.
        float size, radius, length;
    } cases[] = {{0.0f, 1.0f, 5.0f},
                 {-0.5f, 1.0f, 5.0f},
                 {1e-5f, 1.0f, 5.0f},
                 {0.25f, 1.0f, 1e12f},
                 {0.1f, 1.0f, std::numeric_limits<float>::infinity()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        const auto t = vuz_test::Catch([&] { CCylinderGenerator().GenerateCylinder(tri, c.size, c.radius, c.length); });
        EXPECT_TRUE(t.thrown);
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE) << t.text;
        EXPECT_EQ(t.Param(), "approx_tri_size") << t.text;
        EXPECT_EQ(tri.GetNumPts(), 6);
    }
}

TEST(SolidCylinder, PlacedOnTheAxis)
{
    CTriangulation local, upright;
    // The argument orders differ: the generator takes size, radius, length, while Create.Cylinder
    // takes the two end points, then radius, then size.
    CCylinderGenerator().GenerateCylinder(local, 0.5f, 2.0f, 10.0f);
    upright.Create.Cylinder(CPoint3f(0, 0, 0), CPoint3f(0, 0, 10), 2.0f, 0.5f);
    EXPECT_TRUE(solids_test::SameMesh(local, upright));

    // D = (-0.6, 0, 0.8) takes the x axis as reference: B = (0, 1, 0), A = (0.8, 0, 0.6).
    const CPoint3f base(1, 2, 3), D(-0.6f, 0, 0.8f), A(0.8f, 0, 0.6f), B(0, 1, 0);
    CTriangulation tilted;
    tilted.Create.Cylinder(base, base + D * 10.0f, 2.0f, 0.5f);
    ASSERT_EQ(tilted.GetNumPts(), local.GetNumPts());
    double worst = 0.0;
    for (int i = 0; i < local.GetNumPts(); ++i) {
        const CPoint3f& p = local.get_Pts(i);
        // A, B and D form a right-handed orthonormal frame, so local x, y and z map to A, B and D.
        // For example the local top centre (0, 0, 10) goes to (1, 2, 3) + 10 * D = (-5, 2, 11).
        const CPoint3f want = base + A * p.x + B * p.y + D * p.z;
        worst = std::max(worst, static_cast<double>((tilted.get_Pts(i) - want).Mag()));
    }
    EXPECT_LT(worst, 1e-4);
}

TEST(SolidCylinder, DegenerateSizesGiveEmptyMeshAndBadSizesFail)
{
    // Size equal to radius, size equal to length, and coincident end points. These return normally
    // but clear the sphere that was there.
    struct Empty {
        CPoint3f top;
        float radius, size;
    } empties[] = {{{0, 0, 10}, 2.0f, 2.0f}, {{0, 0, 1}, 2.0f, 1.0f}, {{0, 0, 0}, 2.0f, 0.5f}};
    for (const Empty& c : empties) {
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        tri.Create.Cylinder(CPoint3f(0, 0, 0), c.top, c.radius, c.size);
        EXPECT_EQ(tri.GetNumPts(), 0);
        EXPECT_EQ(tri.GetNumTris(), 0);
    }
    // A zero radius or size is an error instead: it throws, and the sphere must survive.
    for (const auto& [radius, size, param] :
         {std::tuple{0.0f, 0.5f, "radius"}, std::tuple{2.0f, 0.0f, "approx_tri_size"}}) {
        CTriangulation tri;
        tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
        const auto t = vuz_test::Catch(
            [&] { tri.Create.Cylinder(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), radius, size); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), param);
        EXPECT_EQ(tri.GetNumPts(), 6);
    }
}

TEST(CylinderGenerator, CapsStartFromTheCentreAndLinksMatchARebuild)
{
    CTriangulation tri;
    CCylinderGenerator().GenerateCylinder(tri, 0.25f, 1.0f, 3.0f);
    // The first ring's triangles run (ring point i + 2, ring point i + 1, centre), facing -z.
    const CPoint3f* P = tri.get_Pts();
    for (int i = 0; i < 6; ++i) {
        const CTriangle& t = tri.get_Tris(i);
        // The modulo closes the fan: triangle 0 is (P + 2, P + 1, P) and triangle 5 is (P + 1, P +
        // 6, P). Listing the later ring point first turns the normal to -z, out of the solid.
        EXPECT_EQ(t.get_pt1(), P + 1 + (i + 1) % 6) << i;
        EXPECT_EQ(t.get_pt2(), P + 1 + i) << i;
        EXPECT_EQ(t.get_pt3(), P) << i;
        EXPECT_LT(solids_test::RawNormal(t).z, 0.0f) << i;
    }
    // Links made while building are exactly those a rebuild from the corners finds.
    std::vector<const CTriangle*> made;
    // The links must be saved before ReComputeAdjacency overwrites them; link k of triangle i
    // lands at 3 * i + k.
    for (int i = 0; i < tri.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k)
            made.push_back(tri.get_Tris(i).get_t(k));
    tri.Modify.ReComputeAdjacency();
    int differ = 0;
    for (int i = 0; i < tri.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k)
            differ += made[static_cast<std::size_t>(3 * i + k)] != tri.get_Tris(i).get_t(k);
    EXPECT_EQ(differ, 0);
}

TEST(CylinderGenerator, WallRowsFollowTheWallHeight)
{
    // Radius 1, size 0.25: four rings of spacing 0.25, 24 rim segments, caps of 61 points.
    struct Case {
        // The length passed is two spacings plus this wall. A wall of 1.4 gives length 0.85 and
        // two rows, so 122 + 24 = 146 points and 192 + 96 = 288 triangles. A zero wall still needs
        // one row to join the two rims.
        float wall; // in spacings
        int rows;
    } cases[] = {{0.0f, 1}, {0.4f, 1}, {0.6f, 2}, {1.4f, 2}, {2.6f, 3}};
    for (const Case& c : cases) {
        CTriangulation tri;
        CCylinderGenerator().GenerateCylinder(tri, 0.25f, 1.0f, 0.5f + c.wall * 0.25f);
        EXPECT_EQ(tri.GetNumPts(), 2 * 61 + (c.rows - 1) * 24) << c.wall;
        EXPECT_EQ(tri.GetNumTris(), 2 * 96 + 2 * c.rows * 24) << c.wall;
        solids_test::ExpectClosedAndLinked(tri);
    }
}

TEST(CylinderGenerator, LengthBelowTwoRingSpacingsGeneratesNothing)
{
    // The capture has to exist before the call whose warning it records.
    vuz_test::OutputCapture out;
    CTriangulation tri;
    tri.Create.Sphere(CPoint3f(0, 0, 0), 1.0f, 0);
    // Length 0.4 exceeds the size but not two spacings of 0.25.
    CCylinderGenerator().GenerateCylinder(tri, 0.25f, 1.0f, 0.4f);
    EXPECT_EQ(tri.GetNumPts(), 6);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Cylinder length is below two ring spacings");

    CTriangulation placed;
    // The same sizes through Create.Cylinder must also return without an exception and give no
    // elements.
    placed.Create.Cylinder(CPoint3f(0, 0, 0), CPoint3f(0, 0, 0.4f), 1.0f, 0.25f);
    EXPECT_EQ(placed.GetNumPts(), 0);
    EXPECT_EQ(placed.GetNumTris(), 0);
}
