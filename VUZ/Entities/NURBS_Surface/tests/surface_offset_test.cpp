/*
 * Checks two operations that move a surface's control points: snapping them onto a point cloud and
 * offsetting them along the normals. Each test builds a surface with a known net, usually keeps an
 * untouched copy, runs the operation and compares the two nets, often without tolerance. Closed
 * surfaces get an extra check, because their repeated seam columns or rows must stay identical
 * after the move or the seam would open. Refused inputs are caught and judged by reason, text and
 * parameter name.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_modify_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace VUZ;
using namespace surface_test;
using vuz_test::Catch;

namespace {

// A wavy sheet over [0, 5] x [0, 4].
void Sheet(CNURBS_Surface& s)
{
    Build(s, 6, 5, 4, 3, [](int u, int v) { return CPoint3d(u, v, 0.3 * std::sin(u + 0.5 * v)); });
}

// Each section is a 26 x 21 grid, 546 points, over the same area as the sheet. The cast gives the
// null pointer a type, which selects the constructor that takes a list header.
CPointSet Cloud(int sections)
{
    CPointSet cloud(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    // The last argument of AddPoint is true just for the first point of the second and later
    // sections, so Cloud(2) ends up with two sections and Cloud(0) with none.
    for (int s = 0; s < sections; ++s)
        for (int i = 0; i <= 25; ++i)
            for (int j = 0; j <= 20; ++j)
                cloud.Modify.AddPoint(CPoint3f(i * 0.2f, j * 0.2f, 0.1f * std::cos(i * 0.3f)),
                                      s > 0 && i == 0 && j == 0);
    return cloud;
}

// A ring in u of 8 points on clamped knots, closed with C(p-1) continuity while unclamped (the
// last order - 1 columns repeat the first ones); three rows in v, or a torus closed in both.
void ClosedRing(CNURBS_Surface& s, int orderU, bool torus)
{
    const int nv = torus ? 7 : 3;
    // atan(1) is an eighth of a turn, so the 8 columns stand 45 degrees apart. For the torus, b
    // divides a full turn into 7 rows and the ring radius swings between about 2 and 4.
    Build(s, 8, nv, orderU, 3, [&](int u, int v) {
        const double a = u * std::atan(1.0), b = v * 8.0 * std::atan(1.0) / 7.0;
        const double r = torus ? 3.0 + std::cos(b) : 1.0;
        return CPoint3d(r * std::cos(a), r * std::sin(a), torus ? std::sin(b) : v);
    });
    // Unclamping comes first, so that closing works on the unclamped knots and repeats degree many
    // columns rather than joining just the end ones.
    s.Modify.UnclampInU();
    s.Modify.CloseInU();
    if (torus) {
        s.Modify.UnclampInV();
        s.Modify.CloseInV();
    }
}

// Compares the first p columns or rows with the last p, component by component. With n = 7 and p =
// 3, columns 0, 1, 2 are matched with 5, 6, 7. A direction that is not both closed and periodic is
// skipped silently, so callers assert the flags beforehand.
void ExpectSeamsEqual(const CNURBS_Surface& s)
{
    const int n = s.GetUpperIndexU(), m = s.GetUpperIndexV(), pu = s.GetDegreeU(), pv = s.GetDegreeV();
    if (s.IsClosedU() && s.IsPeriodicInU()) {
        for (int j = 0; j <= m; ++j)
            for (int k = 0; k < pu; ++k)
                EXPECT_TRUE(SamePoint(s.get_CtrlPts(k, j), s.get_CtrlPts(n - pu + 1 + k, j))) << k << "," << j;
    }
    if (s.IsClosedV() && s.IsPeriodicInV()) {
        for (int i = 0; i <= n; ++i)
            for (int k = 0; k < pv; ++k)
                EXPECT_TRUE(SamePoint(s.get_CtrlPts(i, k), s.get_CtrlPts(i, m - pv + 1 + k))) << i << "," << k;
    }
}

} // namespace

TEST(SurfaceProjection, SnapsOntoTheCloud)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Sheet(s);
    before.Copy(s);
    const CPointSet two = Cloud(2);
    auto t = Catch([&] { s.Modify.ProjectToPointSet(two); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Multiple sections"));
    EXPECT_EQ(t.Param(), "pointsToProjectTo");
    const CPointSet none(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    t = Catch([&] { s.Modify.ProjectToPointSet(none); });
    EXPECT_TRUE(t.Says("No points in pointset"));

    const CPointSet cloud = Cloud(1);
    // The refused calls above ran on the same surface, and the corner comparison with the earlier
    // copy would also show a change they had made there.
    s.Modify.ProjectToPointSet(cloud);
    const CPointSet_Section& pts = *cloud.GetHead();
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 6; ++i) {
            const CCtrlPoint& q = s.get_CtrlPts(i, j);
            const bool corner = (i == 0 || i == 5) && (j == 0 || j == 4);
            if (corner) {
                EXPECT_TRUE(SamePoint(q, before.get_CtrlPts(i, j)));
                continue;
            }
            // Exact equality is meant: a control point takes the coordinates of a cloud point
            // unaltered, not a blend of neighbours, and keeps its own weight.
            bool onCloud = false;
            for (int k = 0; k < pts.GetNumPts() && !onCloud; ++k)
                onCloud = q.x == pts.get_Pts(k).x && q.y == pts.get_Pts(k).y && q.z == pts.get_Pts(k).z;
            EXPECT_TRUE(onCloud) << i << "," << j;
            EXPECT_EQ(q.w, before.get_CtrlPts(i, j).w);
        }

    // With the edge clamp the boundary stays.
    CNURBS_Surface c(nullptr), c0(nullptr);
    Sheet(c);
    // Without this flag just the four corners stay put; with it the whole outer ring of the net
    // does.
    c.SetFitEdgeClamp(true);
    c0.Copy(c);
    c.Modify.ProjectToPointSet(cloud);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 6; ++i)
            if (i == 0 || j == 0 || i == 5 || j == 4) {
                EXPECT_TRUE(SamePoint(c.get_CtrlPts(i, j), c0.get_CtrlPts(i, j)));
            }
}

TEST(SurfaceOffset, AlongTheNormal)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Build(s, 4, 3, 3, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    before.Copy(s);
    s.Modify.ApproximateOffset(0.75f);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) {
            const CCtrlPoint &a = s.get_CtrlPts(i, j), &b = before.get_CtrlPts(i, j);
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.y, b.y);
            EXPECT_FLOAT_EQ(static_cast<float>(a.z), 0.75f);
        }
    // From z = 0.75 the flipped normal points down, so the next two offsets give 0.75 - 0.75 - 0.5
    // = -0.5.
    s.Modify.FlipNormals();
    s.Modify.ApproximateOffset(0.75f);
    s.Modify.ApproximateOffset(0.5f);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(static_cast<float>(s.get_CtrlPts(i, j).z), -0.5f);
    CNURBS_Surface empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Modify.ApproximateOffset(1.0f); }).reason, ZPK_INVALID_SURFACE);
}

TEST(SurfaceOffset, ClosedPeriodicSeamsStayClosed)
{
    // Order 3 repeats two columns at the seam and order 4 repeats three, so both an even and an
    // odd degree are covered.
    for (int order : {3, 4}) {
        CNURBS_Surface s(nullptr);
        ClosedRing(s, order, false);
        ASSERT_TRUE(s.IsClosedU() && s.IsPeriodicInU());
        ExpectSeamsEqual(s);
        s.Modify.ApproximateOffset(0.2f);
        ExpectSeamsEqual(s);
        // Outwards: every point of the ring moved off its old circle.
        const CPoint3d p = s.get_CtrlPts(3, 1).GetCartesianPt();
        EXPECT_GT(std::hypot(p.x, p.y), 1.05) << order;
    }
    CNURBS_Surface torus(nullptr);
    ClosedRing(torus, 4, true);
    ASSERT_TRUE(torus.IsClosedV() && torus.IsPeriodicInV());
    // Here both directions are closed, so the corner blocks of the net belong to two seams at once
    // and must agree across both.
    torus.Modify.ApproximateOffset(0.1f);
    ExpectSeamsEqual(torus);
}

TEST(SurfaceOffset, ZeroMovesNothingButWritesTheGrevilleEnds)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    ClosedRing(s, 4, false);
    before.Copy(s);
    s.Modify.ApproximateOffset(0.0f);
    // The comparison is bytewise, so even a change of rounding or of a zero's sign would show.
    EXPECT_EQ(std::memcmp(s.get_CtrlPts(), before.get_CtrlPts(), sizeof(CCtrlPoint) * s.GetNumCtrl()), 0);
    const CZPK_Array<float>& gu = s.Cache.GetGrevPtsU();
    // For order 4 su is 1, so the entries checked are the second and the second to last, which
    // must hold the domain ends rounded to float.
    const int su = 4 / 2 - 1, n = s.GetUpperIndexU();
    EXPECT_EQ(gu[su], static_cast<float>(s.GetStartU()));
    EXPECT_EQ(gu[n - su], static_cast<float>(s.GetEndU()));
}
