/*
 * Exercises the data a curve derives from its knots and control points: Greville abscissae,
 * extents, the mesh, the search vector and the render mesh. Build fills a curve through its
 * setters, and each test then reads derived items and checks their values or that a repeated read
 * returns the same pointer. Reads fill the cached items and a later write to a knot or control
 * point drops them, so the order of reads and writes inside a test matters. A final test covers
 * copying, Reset and the render type.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace curve_cache_test {

using namespace VUZ;
using entity_test::Catch;

namespace {

// A curve with the given knots, order and Cartesian control points of weight 1.
void Build(CNURBS_Curve& c, const std::vector<double>& knots, int order, const std::vector<CPoint3d>& pts)
{
    // Sizes the curve before any element is written by index. The knot count must equal the point
    // count plus the order, as in Line: 4 points and order 4 take 8 knots.
    c.CheckSpace(static_cast<unsigned>(pts.size()), static_cast<unsigned>(order));
    for (int i = 0; i < static_cast<int>(knots.size()); ++i)
        c.set_Knots(i, knots[static_cast<std::size_t>(i)]);
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
        const CPoint3d& p = pts[static_cast<std::size_t>(i)];
        c.set_CtrlPts(i, CCtrlPoint(p.x, p.y, p.z, 1.0));
    }
}

// A straight cubic from (0, 0, 0) to (12, 0, 0), uniform in its parameter.
void Line(CNURBS_Curve& c) { Build(c, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}}); }

// Each abscissa is the mean of the p knots after its own index, p being the degree. For the cubic,
// entry 1 averages knots 2 to 4, (0 + 0 + 1) / 3, and entry 3 averages (1 + 2 + 2) / 3 = 5/3.
TEST(CurveCache, GrevilleAbscissae)
{
    CNURBS_Curve linear(nullptr);
    Build(linear, {0, 0, 1, 1}, 2, {{0, 0, 0}, {1, 1, 0}});
    const float* g = linear.Cache.GetGrevPts();
    EXPECT_EQ(g[0], 0.0f);
    EXPECT_EQ(g[1], 1.0f);

    CNURBS_Curve cubic(nullptr);
    Build(cubic, {0, 0, 0, 0, 1, 2, 2, 2, 2}, 4, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    const float* h = cubic.Cache.GetGrevPts();
    const float expected[] = {0.0f, 1.0f / 3.0f, 1.0f, 5.0f / 3.0f, 2.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(h[i], expected[i]) << i;
    EXPECT_EQ(cubic.Cache.GetGrevPts(), h); // kept
}

TEST(CurveCache, ExtentFromTheControlPolygon)
{
    CNURBS_Curve c(nullptr);
    Build(c, {0, 0, 0, 1, 1, 1}, 3, {{0, 0, 0}, {1, 2, 0}, {3, -1, 1}});
    // The box encloses the control points, not the curve: at 0.5 the curve only reaches y = 0.75,
    // yet the maximum is 2.
    EXPECT_EQ(c.GetMin(), CPoint3f(0, -1, 0));
    EXPECT_EQ(c.GetMax(), CPoint3f(3, 2, 1));
    EXPECT_EQ(c.GetCenMass(), CPoint3f(4.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));

    // Weighted storage: (2, 2, 2) with weight 2 is the point (1, 1, 1).
    CNURBS_Curve r(nullptr);
    Build(r, {0, 0, 1, 1}, 2, {{0, 0, 0}, {0, 0, 0}});
    r.set_CtrlPts(1, CCtrlPoint(2, 2, 2, 2));
    EXPECT_EQ(r.GetMax(), CPoint3f(1, 1, 1));

    CNURBS_Curve empty(nullptr);
    // With no control points the extent has nothing to start from, and the error comes from the
    // array's own index check.
    const auto t = Catch([&] { empty.GetMin(); });
    EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_TRUE(t.Says("VUZ::CZPK_Array<class VUZ::CCtrlPoint>::operator []")) << t.text;
}

TEST(CurveCache, AChangeDropsEveryItem)
{
    CNURBS_Curve c(nullptr);
    Line(c);
    CPointSet* mesh = c.Extract.GetMesh();
    CClosestPointVector* search = c.Cache.GetSearchVector();
    const float* grev = c.Cache.GetGrevPts();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(c.Extract.GetMesh(), mesh);
    EXPECT_EQ(c.Cache.GetSearchVector(), search);
    EXPECT_EQ(search->GetNumPts(), mesh->GetHead()->GetNumPts());
    EXPECT_EQ(c.GetMax(), CPoint3f(12, 0, 0));

    // The write goes through the returned reference and not through set_CtrlPts, yet the extents
    // and the mesh must still follow. Values are compared because a rebuilt item may land at the
    // old address.
    c.get_CtrlPts(3).set_y(3.0); // moved in place
    EXPECT_EQ(c.GetMax(), CPoint3f(12, 3, 0));
    CPointSet* mesh2 = c.Extract.GetMesh();
    ASSERT_NE(mesh2, nullptr);
    EXPECT_FLOAT_EQ(mesh2->GetTail()->get_Pts(mesh2->GetTail()->GetNumPts() - 1).y, 3.0f);
    EXPECT_NE(c.Cache.GetSearchVector(), nullptr);

    // A knot written through the curve drops the items as well.
    EXPECT_FLOAT_EQ(c.Cache.GetGrevPts()[1], 1.0f / 3.0f);
    (void)grev;
    // The knots become 0, 0, 0, 0.5, 1, 1, 1, 1, so entry 1 moves from 1/3 to (0 + 0.5 + 1) / 3 =
    // 0.5.
    c.set_Knots(3, 0.5);
    EXPECT_FLOAT_EQ(c.Cache.GetGrevPts()[1], 0.5f);
}

TEST(CurveCache, RenderMeshOfADegenerateCurve)
{
    CNURBS_Curve dot(nullptr);
    Build(dot, {0, 0, 1, 1}, 2, {{2, 2, 2}, {2, 2, 2}});
    // Both control points coincide, so the curve has no size. The call takes no argument, so the
    // tolerance it refuses is one it obtained itself.
    const auto t = Catch([&] { dot.Extract.GetRenderMesh(); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(t.Param(), "chordal_tol");
    // The empty set stays and is returned as it is.
    CPointSet* kept = dot.Extract.GetRenderMesh();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetNumPts(), 0);

    CNURBS_Curve line(nullptr);
    Line(line);
    CPointSet* render = line.Extract.GetRenderMesh();
    EXPECT_GE(render->GetNumPts(), 3);
    EXPECT_EQ(render->GetName(), CZPK_String(""));
}

TEST(CurveEntity, CopyResetAndRenderType)
{
    CNURBS_Curve a;
    Line(a);
    a.SetClosed(true);
    CNURBS_Curve b(a);
    EXPECT_NE(b.GetName(), a.GetName());
    EXPECT_EQ(b.GetNumKnots(), 8);
    EXPECT_TRUE(b.IsClosed());
    EXPECT_EQ(b.get_CtrlPts(3).get_x(), 12.0);
    EXPECT_EQ(b.GetMax(), CPoint3f(12, 0, 0));
    // Reset clears the closed flag and leaves -1 as the order of a curve without data.
    b.Reset();
    EXPECT_EQ(b.GetOrder(), -1);
    EXPECT_FALSE(b.IsClosed());
    EXPECT_EQ(b.GetRenderType(), RENDER_SOLID);
    EXPECT_FALSE(b.SetRenderType(RENDER_WIREFRAME));
    a.Unlock();
    b.Unlock();
}

} // namespace

} // namespace curve_cache_test
