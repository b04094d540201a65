// Edge points onto a plane, the reversible spread below z = 0, and limiting meshes.
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using namespace tri_test;

namespace {

// The 6 x 6 grid without its middle 2 x 2 cells. The points are all kept, so point (i, j) stays at
// index j * 7 + i, and the middle point (3, 3) is left with no triangle.
Mesh HoledGrid()
{
    Mesh g = Grid(6, 6), m;
    m.pts = g.pts;
    for (std::size_t t = 0; t < g.tris.size(); ++t) {
        // Two triangles in a row make one cell, with i running fastest: triangles 28 and 29 give c
        // = 14, so i = 2, j = 2, and are dropped.
        const int c = static_cast<int>(t / 2), i = c % 6, j = c / 6;
        if (!(i >= 2 && i <= 3 && j >= 2 && j <= 3))
            m.tris.push_back(g.tris[t]);
    }
    return m;
}

} // namespace

TEST(ProjectEdgePointsToPlane, ClosedMeshStaysAndBorderLands)
{
    Work closed;
    const Mesh oct = Octahedron();
    Build(closed, oct);
    const CPlane3f plane(CPoint3f(0, 0, 2), CPoint3f(0, 0, 1));
    closed.Modify.ProjectEdgePointsToPlane(plane);
    // A closed mesh has no border edge, so no point may move, not even by rounding.
    for (std::size_t i = 0; i < oct.pts.size(); ++i)
        EXPECT_EQ(closed.get_Pts(static_cast<int>(i)), oct.pts[i]);

    Work holed;
    Build(holed, HoledGrid());
    holed.Modify.ProjectEdgePointsToPlane(plane);
    int onPlane = 0;
    for (int j = 0; j <= 6; ++j) {
        for (int i = 0; i <= 6; ++i) {
            const CPoint3f& p = holed.get_Pts(j * 7 + i);
            const bool outer = i == 0 || i == 6 || j == 0 || j == 6;
            // The hole's rim is the 3 x 3 points round the missing cells without their middle one.
            const bool hole = i >= 2 && i <= 4 && j >= 2 && j <= 4 && !(i == 3 && j == 3);
            if (i == 3 && j == 3)
                continue; // used by no triangle
            EXPECT_FLOAT_EQ(p.z, outer || hole ? 2.0f : 0.0f) << i << " " << j;
            EXPECT_FLOAT_EQ(p.x, static_cast<float>(i));
            onPlane += outer || hole;
        }
    }
    // 7 * 7 - 5 * 5 = 24 points on the outer border and 3 * 3 - 1 = 8 on the rim.
    EXPECT_EQ(onPlane, 24 + 8);
}

TEST(ProjectOutBack, RoundTripAndTheAxis)
{
    Mesh m;
    // Points 0, 1 and 3 lie below z = 0; point 3 is on the axis, where there is no direction to
    // spread in.
    m.pts = {P(1, 2, -0.5f), P(-3, 1, -2), P(0.5f, 0.5f, 0), P(0, 0, -1), P(2, -1, 1)};
    m.tris = {{0, 1, 2}, {2, 3, 4}};
    Work t;
    Build(t, m);
    t.Modify.ProjectOut();
    EXPECT_EQ(t.get_Pts(2), m.pts[2]);
    EXPECT_EQ(t.get_Pts(4), m.pts[4]);
    EXPECT_FLOAT_EQ(t.get_Pts(3).x, 0.0f);
    EXPECT_FLOAT_EQ(t.get_Pts(3).y, 0.0f);
    // Depth shrinks to a tenth: -1 becomes -0.1, and -0.5 becomes -0.05.
    EXPECT_FLOAT_EQ(t.get_Pts(3).z, -0.1f);
    EXPECT_FLOAT_EQ(t.get_Pts(0).z, -0.05f);
    t.Modify.ProjectBack();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Near(t.get_Pts(i), m.pts[static_cast<std::size_t>(i)], 1e-5f)) << i;
        EXPECT_FALSE(std::isnan(t.get_Pts(i).x));
    }
}

TEST(ProjectToLimitingTriangles, LimitBehindChangesNothingAndPlaneLimitLifts)
{
    const Mesh grid = Grid(4, 4);
    Work mesh;
    Build(mesh, grid);
    Mesh plane = Grid(6, 6);
    // The limit spans -1 to 5 in x and y, a cell beyond the grid's 0 to 4 on each side, so border
    // points have it below them too.
    for (CPoint3f& p : plane.pts)
        p = P(p.x - 1.0f, p.y - 1.0f, -0.5f);
    Work behind;
    Build(behind, plane);
    mesh.Modify.ProjectToLimitingTriangles(behind);
    for (std::size_t i = 0; i < grid.pts.size(); ++i)
        EXPECT_EQ(mesh.get_Pts(static_cast<int>(i)), grid.pts[i]);

    // The first call left the grid at z = 0, so the same mesh now starts below the limit.
    for (CPoint3f& p : plane.pts)
        p.z = 0.5f;
    Work above;
    Build(above, plane);
    mesh.Modify.ProjectToLimitingTriangles(above);
    for (int i = 0; i < mesh.GetNumPts(); ++i)
        EXPECT_NEAR(mesh.get_Pts(i).z, 0.5f, 1e-6f) << i;
}
