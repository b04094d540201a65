// Type regions (growing, points first) and flagging by region and geometry.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "testing/meshes/tri_test_meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;

namespace {

// Four triangles in a row, each linked to the next.
Mesh Strip()
{
    Mesh m;
    m.pts = {P(0, 0, 0), P(1, 0, 0), P(2, 0, 0), P(0, 1, 0), P(1, 1, 0), P(2, 1, 0)};
    // Neighbours share the edges 1-3, 1-4 and 2-4 in turn, so the only way from triangle 0 to
    // triangle 3 leads through 1 and 2.
    m.tris = {{0, 1, 3}, {1, 4, 3}, {1, 2, 4}, {2, 5, 4}};
    return m;
}

std::vector<int> Types(const CTriangulation& t)
{
    std::vector<int> v;
    for (int i = 0; i < t.GetNumTris(); ++i)
        v.push_back(t.get_Tris(i).get_type());
    return v;
}

std::vector<bool> Flags(const CTriangulation& t)
{
    std::vector<bool> v;
    for (int i = 0; i < t.GetNumTris(); ++i)
        v.push_back(t.get_Tris(i).get_flag());
    return v;
}

// A straight curve from a to b.
void Line(CNURBS_Curve& c, CPoint3f a, CPoint3f b)
{
    // Two control points of order 2 take 2 + 2 = 4 knots; the doubled end knots make the curve
    // start exactly at a and end at b.
    c.CheckSpace(2, 2);
    const double knots[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        c.set_Knots(i, knots[i]);
    c.set_CtrlPts(0, CCtrlPoint(a.x, a.y, a.z, 1));
    c.set_CtrlPts(1, CCtrlPoint(b.x, b.y, b.z, 1));
}

} // namespace

TEST(TypeRegions, ExpandStopsAtTheBarrierType)
{
    Work t;
    Build(t, Strip());
    // Triangle 2 carries the barrier type and cuts triangle 3 off from the region, which starts at
    // triangle 0.
    const std::vector<int> start = {1, 0, 2, 0};
    for (int i = 0; i < 4; ++i)
        t.get_Tris(i).set_type(start[static_cast<std::size_t>(i)]);
    t.Modify.ExpandTypeRegion(1, 1, 2);
    EXPECT_EQ(Types(t), (std::vector<int>{1, 1, 2, 0}));
    // Depth 5 would reach past the end of the strip, but the barrier is neither retyped nor
    // crossed, so triangle 3 keeps type 0.
    t.Modify.ExpandTypeRegion(5, 1, 2);
    EXPECT_EQ(Types(t), (std::vector<int>{1, 1, 2, 0}));
    // Growing enters a triangle only while its flag is set, so a flag left clear by one call would
    // block a later one.
    EXPECT_EQ(Flags(t), (std::vector<bool>{true, true, true, true}));
}

TEST(TypeRegions, ExpandByDepthRings)
{
    // A chain of twelve triangles; the region is the first.
    for (int depth : {-1, 0, 1, 3, 20}) {
        Work t;
        Build(t, Grid(6, 1));
        t.get_Tris(0).set_type(1);
        t.Modify.ExpandTypeRegion(depth, 1, 99);
        // One unit of depth adds one ring, here one triangle: depth 3 gives triangles 0 to 3,
        // depth 20 all twelve, and -1 counts as 0.
        for (int i = 0; i < t.GetNumTris(); ++i)
            EXPECT_EQ(t.get_Tris(i).get_type(), i <= std::max(depth, 0) ? 1 : 0) << depth << " " << i;
    }
    // A triangle with its flag clear is not entered.
    Work t;
    Build(t, Grid(6, 1));
    t.get_Tris(0).set_type(1);
    // This cuts the chain: depth 5 would otherwise reach triangle 5, yet only triangle 1 is
    // gained.
    t.get_Tris(2).set_flag(false);
    t.Modify.ExpandTypeRegion(5, 1, 99);
    EXPECT_EQ(Types(t), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(TypeRegions, MoveVerticesOfTypeToStart)
{
    Work t;
    Build(t, Grid(3, 3));
    // Corner positions are saved rather than indices, because the move renumbers points while each
    // triangle has to keep its shape.
    std::vector<std::array<CPoint3f, 3>> before;
    for (int i = 0; i < t.GetNumTris(); ++i)
        before.push_back({*t.get_Tris(i).get_pt1(), *t.get_Tris(i).get_pt2(), *t.get_Tris(i).get_pt3()});

    // No triangle has type 9: the count is 0, the points keep their grid order, four to a row, and
    // i3 is 0 throughout.
    EXPECT_EQ(t.Modify.MoveVerticesOfTriangleTypeToStart(9), 0);
    for (int i = 0; i < t.GetNumPts(); ++i) {
        EXPECT_EQ(t.get_Pts(i), P(static_cast<float>(i % 4), static_cast<float>(i / 4), 0)) << i;
        EXPECT_EQ(t.get_Ptx(i).i3, 0);
    }

    // Triangles 16 and 17 fill the last cell, with corners 10, 11, 14 and 15. Triangle 9 shares 10
    // and adds 6 and 9, which makes 4 + 2 = 6 distinct points.
    t.get_Tris(16).set_type(5);
    t.get_Tris(17).set_type(5);
    t.get_Tris(9).set_type(5);
    // Points 6, 10, 9 (triangle 9), then 11, 14 and 15.
    ASSERT_EQ(t.Modify.MoveVerticesOfTriangleTypeToStart(5), 6);
    for (int i = 0; i < t.GetNumTris(); ++i) {
        // Comparing slot by slot also pins the corner order, and with it the side each triangle
        // faces.
        EXPECT_EQ(*t.get_Tris(i).get_pt1(), before[static_cast<std::size_t>(i)][0]) << i;
        EXPECT_EQ(*t.get_Tris(i).get_pt2(), before[static_cast<std::size_t>(i)][1]) << i;
        EXPECT_EQ(*t.get_Tris(i).get_pt3(), before[static_cast<std::size_t>(i)][2]) << i;
        if (t.get_Tris(i).get_type() == 5) {
            for (int k : Corners(t, i))
                EXPECT_LT(k, 6) << i;
        }
    }
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_EQ(t.get_Ptx(i).i3, i < 6 ? 1 : 0) << i;
    EXPECT_TRUE(LinksMutual(t));

    // Points of the type already first: nothing moves.
    Work u;
    Build(u, Tetra());
    u.get_Tris(0).set_type(7);
    EXPECT_EQ(u.Modify.MoveVerticesOfTriangleTypeToStart(7), 3);
    const Mesh m = Tetra();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(u.get_Pts(i), m.pts[static_cast<std::size_t>(i)]);
    // The triangle names its corners as 0, 2, 1. Numbering points in the order they are met would
    // swap 1 and 2, so the unchanged triple shows that points already within the first three
    // places stay put.
    EXPECT_EQ(Corners(u, 0), (Tri{0, 2, 1}));
}

TEST(Flagging, RegionTests)
{
    Work t;
    // The first triangle has every corner outside the box yet covers its middle, so testing
    // corners alone would miss it.
    Build(t, Mesh{{P(-5, -5, 0), P(5, -5, 0), P(0, 5, 0),   // larger than the box
                   P(1, 0, 0), P(1, 1, 0), P(1, 0, 1),      // on the upper x bound
                   P(0, 0, 100), P(0.5f, 0, 100), P(0, 0.5f, 100), // far above
                   P(5, 0, 0), P(6, 0, 0), P(5, 0.5f, 0.5f)},      // beyond x
                  {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}}},
          false);
    const CPoint3f lo(-1, -1, -1), hi(1, 1, 1);
    const struct {
        const char* name;
        std::function<void()> call;
        // One entry per triangle. A two-axis test ignores the remaining axis: the triangle at z =
        // 100 passes only xy, the one at x from 5 to 6 only yz.
        std::vector<bool> expected;
    } cases[] = {
        {"xyz", [&] { t.Modify.FlagTrianglesInRegion(lo, hi); }, {true, true, false, false}},
        {"xy", [&] { t.Modify.FlagTrianglesInXYRegion(lo, hi); }, {true, true, true, false}},
        {"xz", [&] { t.Modify.FlagTrianglesInXZRegion(lo, hi); }, {true, true, false, false}},
        {"yz", [&] { t.Modify.FlagTrianglesInYZRegion(lo, hi); }, {true, true, false, true}},
    };
    // The cases share one mesh with no reset between them, so each call has to clear flags as well
    // as set them: the triangle at z = 100 is set by xy and must be cleared by xz.
    for (const auto& c : cases) {
        c.call();
        EXPECT_EQ(Flags(t), c.expected) << c.name;
    }
    // Just past the bound clears.
    t.Modify.FlagTrianglesInRegion(lo, P(0.999f, 1, 1));
    EXPECT_FALSE(t.get_Tris(1).get_flag());
}

TEST(Flagging, GeometricTests)
{
    Work grid;
    Build(grid, Grid(3, 3));
    grid.Modify.FlagEdgeTriangles();
    for (int i = 0; i < grid.GetNumTris(); ++i)
        EXPECT_EQ(grid.get_Tris(i).get_flag(), grid.get_Tris(i).HasNullEdge()) << i;
    grid.Modify.FlagTrianglesOppositeVector(P(0, 0, -1));
    EXPECT_EQ(Flags(grid), std::vector<bool>(18, true));
    // The grid faces +z, so (1, 0, 0) lies in its plane: a right angle does not count as opposite.
    grid.Modify.FlagTrianglesOppositeVector(P(1, 0, 0));
    EXPECT_EQ(Flags(grid), std::vector<bool>(18, false));

    const double a = 5.0 * 3.14159265358979323846 / 180.0;
    Work thin;
    // Two unit sides 5 degrees apart leave 87.5 degrees at each other corner, so the smallest
    // angle is 5, below the limit of 20. The second triangle's smallest is 45.
    Build(thin, Mesh{{P(0, 0, 0), P(1, 0, 0), P(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0),
                      P(0, 0, 1), P(1, 0, 1), P(0, 1, 1)},
                     {{0, 1, 2}, {3, 4, 5}}},
          false);
    thin.Modify.FlagLargeAspectRatioTriangles(20.0f);
    EXPECT_EQ(Flags(thin), (std::vector<bool>{true, false}));

    // Refusals leave the flags as they were.
    for (float bad : {0.0f, 181.0f}) {
        const auto e = Catch([&] { thin.Modify.FlagLargeAspectRatioTriangles(bad); });
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(e.Param(), "min_angle");
    }
    // With one flag set and one clear, a refusal that reset them all to either value would show
    // here.
    EXPECT_EQ(Flags(thin), (std::vector<bool>{true, false}));
    const auto e = Catch([&] { thin.Modify.FlagTrianglesOppositeVector(P(0, 0, 0)); });
    EXPECT_EQ(e.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(e.Param(), "vecDirection");
    EXPECT_TRUE(e.Says("Invalid direction"));
    EXPECT_EQ(Flags(thin), (std::vector<bool>{true, false}));
}

TEST(Flagging, ProximityOfCurve)
{
    // Triangles whose centres lie on the x axis, and one far from it.
    Mesh m;
    for (int k = 0; k < 4; ++k) {
        const float x = static_cast<float>(k);
        const int b = static_cast<int>(m.pts.size());
        // The centre is ((x - 1 + x + 1 + x) / 3, (-1 - 1 + 2) / 3) = (x, 0), while each corner
        // lies at least 1 from the axis, far beyond the 0.01 used below.
        m.pts.insert(m.pts.end(), {P(x - 1, -1, 0), P(x + 1, -1, 0), P(x, 2, 0)});
        m.tris.push_back({b, b + 1, b + 2});
    }
    m.pts.insert(m.pts.end(), {P(0, 10, 0), P(1, 10, 0), P(0, 11, 0)});
    m.tris.push_back({12, 13, 14});
    Work t;
    Build(t, m, false);
    CNURBS_Curve axis(nullptr);
    Line(axis, P(-2, 0, 0), P(6, 0, 0));
    t.Modify.FlagTrianglesInProximityOfCurve(axis, 0.01f);
    // Being near the curve clears the flag: the four triangles centred on it end up false, and the
    // one 10 away stays true.
    EXPECT_EQ(Flags(t), (std::vector<bool>{false, false, false, false, true}));
    const auto e = Catch([&] { t.Modify.FlagTrianglesInProximityOfCurve(axis, 0.0f); });
    EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(e.Param(), "max_distance");
    EXPECT_EQ(Flags(t), (std::vector<bool>{false, false, false, false, true}));
}
