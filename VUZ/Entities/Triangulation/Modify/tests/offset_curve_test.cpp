// The offset by a distance that falls off towards a curve.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "testing/meshes/tri_test_meshes.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VUZ;
using namespace tri_test;

TEST(TriangulationOffset, CurveHoldsBackThePointsNearIt)
{
    Work t;
    BuildSphere(t, 5.0f);
    std::vector<CPoint3f> before(static_cast<std::size_t>(t.GetNumPts()));
    for (int i = 0; i < t.GetNumPts(); ++i)
        before[static_cast<std::size_t>(i)] = t.get_Pts(i);

    // A quarter of the equator, on the sphere.
    CNURBS_Curve arc(nullptr);
    // The weight of the middle control point is cos 45 degrees, which makes the quadratic an exact
    // quarter circle. Control points are given multiplied by their weight, so the corner (5, 5, 0)
    // is entered as (5w, 5w, 0, w).
    const double w = std::sqrt(0.5);
    arc.CheckSpace(3, 3);
    const double knots[] = {0, 0, 0, 1, 1, 1};
    for (int i = 0; i < 6; ++i)
        arc.set_Knots(i, knots[i]);
    arc.set_CtrlPts(0, CCtrlPoint(5, 0, 0, 1));
    arc.set_CtrlPts(1, CCtrlPoint(5 * w, 5 * w, 0, w));
    arc.set_CtrlPts(2, CCtrlPoint(0, 5, 0, 1));
    // The arc is about 7.85 long, so 5001 samples lie roughly 0.0016 apart, far finer than the
    // 0.02 tolerance below.
    std::vector<CPoint3f> dense(5001);
    for (std::size_t k = 0; k < dense.size(); ++k)
        dense[k] = arc.Analyse.ComputePoint(static_cast<double>(k) / 5000.0);

    vuz_test::OutputCapture out;
    CTriangulation_Modify(t).OffsetTrianglesByDistance(1.0f, &arc);
    int near = 0, between = 0, far = 0;
    for (int i = 0; i < t.GetNumPts(); ++i) {
        const CPoint3f& p = before[static_cast<std::size_t>(i)];
        double d = 1e9;
        for (const CPoint3f& q : dense)
            d = std::min(d, PointDistance(p, q));
        double expected;
        if (d > 1.0) {
            expected = 1.0;
            ++far;
        } else if (d > 0.1) {
            // The offset rises linearly from 0.2 at distance 0.1 to the full 1.0 at distance 1,
            // meeting both constant parts without a jump. At d = 0.55 it is 0.2 + 0.8 * 0.45 / 0.9
            // = 0.6.
            expected = 0.2 + 0.8 * (d - 0.1) / 0.9;
            ++between;
        } else {
            expected = 0.2;
            ++near;
        }
        EXPECT_NEAR(t.get_Pts(i).Mag() - 5.0, expected, 0.02) << i << " at " << d;
    }
    // Without these counts the loop could pass with no point in one of the three zones, leaving
    // that zone untested.
    EXPECT_GT(near, 3);
    EXPECT_GT(between, 3);
    EXPECT_GT(far, 3);
}

TEST(TriangulationOffset, FlatGridRisesByTheBlendNearAStraightCurve)
{
    // Rows at y = -1, 0, 0.55, 1.5 and 2.5 over x = 0 .. 3, flat in z = 0 and facing up.
    const float rows[] = {-1.0f, 0.0f, 0.55f, 1.5f, 2.5f};
    Mesh m;
    for (float y : rows)
        for (int i = 0; i <= 3; ++i)
            m.pts.push_back(P(static_cast<float>(i), y, 0.0f));
    for (int j = 0; j + 1 < 5; ++j)
        for (int i = 0; i < 3; ++i) {
            // Rows are four points apart, so a + 4 lies directly above a. Both triangles run
            // counterclockwise seen from +z, which makes the offset go up.
            const int a = j * 4 + i;
            m.tris.push_back({a, a + 1, a + 4});
            m.tris.push_back({a + 1, a + 5, a + 4});
        }
    Work t;
    Build(t, m);
    CNURBS_Curve line(nullptr);
    line.CheckSpace(2, 2);
    const double knots[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        line.set_Knots(i, knots[i]);
    // The line reaches well past x = 0 to 3 on both sides, so the distance of a grid point from it
    // is simply |y|.
    line.set_CtrlPts(0, CCtrlPoint(-10, 0, 0, 1));
    line.set_CtrlPts(1, CCtrlPoint(10, 0, 0, 1));

    vuz_test::OutputCapture out;
    CTriangulation_Modify(t).OffsetTrianglesByDistance(1.0f, &line);
    // One value per row: y = -1 is at distance 1, the upper end of the blend, and gives 1.0; y =
    // 0.55 gives 0.6.
    const double expected[] = {0.2 + 0.8 * 0.9 / 0.9, 0.2, 0.2 + 0.8 * 0.45 / 0.9, 1.0, 1.0};
    for (int i = 0; i < t.GetNumPts(); ++i) {
        const CPoint3f& p = t.get_Pts(i);
        EXPECT_EQ(p.x, m.pts[static_cast<std::size_t>(i)].x);
        EXPECT_EQ(p.y, m.pts[static_cast<std::size_t>(i)].y);
        EXPECT_NEAR(p.z, expected[i / 4], 1e-4) << i;
    }
    EXPECT_NEAR(t.get_Pts(8).z, 0.6, 1e-4);
}
