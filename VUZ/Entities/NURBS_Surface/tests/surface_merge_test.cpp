// Joining two surfaces along their closest edges.
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/tests/entities_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace surface_merge_test {

using namespace VUZ;
using surface_test::Build;
using vuz_test::Catch;

namespace {

// A bicubic single span over [0, 1]^2 whose net rows run from y0 to y0 + 3 (scaled), bulging in z
// with a shape that the second patch continues.
void Bicubic(CNURBS_Surface& s, double x0, double y0, double scale = 1.0, double weight = 1.0)
{
    Build(
        s, 4, 4, 4, 4,
        [=](int u, int v) {
            const double y = y0 + v * scale;
            return CPoint3d(x0 + u * scale, y, 0.1 * u * u + 0.05 * y * y);
        },
        [=](int u, int v) { return u == 2 && v == 1 ? weight : 1.0; });
    s.SetNonRational(weight == 1.0);
}

void ExpectKnots(const CNURBS_KnotVector& k, const std::vector<double>& expected)
{
    ASSERT_EQ(k.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < k.Count(); ++i)
        EXPECT_NEAR(k[i], expected[static_cast<std::size_t>(i)], 1e-7) << i;
}

} // namespace

TEST(SurfaceMerge, StacksTheNetsWithOneSharedRow)
{
    CNURBS_Surface a(nullptr), b(nullptr), r(nullptr);
    Bicubic(a, 0, 0);
    Bicubic(b, 0, 3);
    r.Merge.Basic(a, b);
    ASSERT_EQ(r.GetNumCtrlU(), 4);
    ASSERT_EQ(r.GetNumCtrlV(), 7);
    ExpectKnots(r.GetKnotVectorV(), {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2});
    ExpectKnots(r.GetKnotVectorU(), {0, 0, 0, 0, 1, 1, 1, 1});
    for (int i = 0; i < 4; ++i) {
        const CCtrlPoint& shared = r.get_CtrlPts(i, 3);
        EXPECT_EQ(shared.x, a.get_CtrlPts(i, 3).x);
        EXPECT_EQ(shared.y, 3.0);
        EXPECT_EQ(shared.z, b.get_CtrlPts(i, 0).z);
        EXPECT_EQ(r.get_CtrlPts(i, 6).y, 6.0);
    }
    for (double u : {0.0, 0.3, 1.0}) {
        EXPECT_LT(
            PointDistance(r.Analyse.ComputePointAtUV(u, 0.5, nullptr), a.Analyse.ComputePointAtUV(u, 0.5, nullptr)),
            1e-5);
        EXPECT_LT(
            PointDistance(r.Analyse.ComputePointAtUV(u, 1.5, nullptr), b.Analyse.ComputePointAtUV(u, 0.5, nullptr)),
            1e-5);
    }
    EXPECT_TRUE(r.IsNonRational());

    // The second given first: the same edges join, v running the other way.
    CNURBS_Surface back(nullptr);
    back.Merge.Basic(b, a);
    ASSERT_EQ(back.GetNumCtrlV(), 7);
    EXPECT_LT(
        PointDistance(back.Analyse.ComputePointAtUV(0.3, 1.0, nullptr), r.Analyse.ComputePointAtUV(0.3, 1.0, nullptr)),
        1e-5);
}

TEST(SurfaceMerge, IntoAnInputAndRational)
{
    CNURBS_Surface a(nullptr), b(nullptr), expected(nullptr);
    Bicubic(a, 0, 0);
    Bicubic(b, 0, 3, 1.0, 2.0);
    expected.Merge.Basic(a, b);
    EXPECT_FALSE(expected.IsNonRational());
    a.Merge.Basic(a, b);
    ASSERT_EQ(a.GetNumCtrlV(), 7);
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(a.get_CtrlPts(i, j).z, expected.get_CtrlPts(i, j).z);
            EXPECT_EQ(a.get_CtrlPts(i, j).w, expected.get_CtrlPts(i, j).w);
        }
    EXPECT_FALSE(a.IsNonRational());
}

TEST(SurfaceMerge, RefusalsLeaveTheTarget)
{
    CNURBS_Surface a(nullptr), far(nullptr), near(nullptr), r(nullptr);
    Bicubic(a, 0, 0, 1.0 / 3);
    Bicubic(far, 40000, 0, 1.0 / 3);
    Bicubic(near, 30000, 0, 1.0 / 3);
    Bicubic(r, 5, 5);
    auto t = Catch([&] { r.Merge.Basic(a, far); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Surfaces too far apart to merge"));
    EXPECT_EQ(r.GetNumCtrlV(), 4);
    EXPECT_EQ(r.get_CtrlPts(0, 0).x, 5.0);
    r.SetNormalsReversed(true);
    r.Merge.Basic(a, near);
    EXPECT_EQ(r.GetNumCtrlV() + r.GetNumCtrlU(), 11);
    EXPECT_FALSE(r.IsNormalsReversed());

    t = Catch([&] { r.Merge.Basic(a, a); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("The two input parameters are same. "));
    CNURBS_Surface periodic(nullptr);
    Bicubic(periodic, 0, 3);
    periodic.SetPeriodicInV(true);
    t = Catch([&] { r.Merge.Basic(periodic, a); });
    EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    EXPECT_EQ(t.Param(), "firstSurf");
    t = Catch([&] { r.Merge.Basic(a, periodic); });
    EXPECT_EQ(t.Param(), "secondSurf");
    EXPECT_TRUE(t.Says("The second input surface is unclamped. "));
}

TEST(SurfaceMerge, RaisesOrdersAndRebuildsUnequalCounts)
{
    // Two patches in the plane z = 0.1 x + 0.2 y meeting along y = 3: a bicubic 4 x 4 and a
    // biquadratic with 5 x 3 control points.
    const auto plane = [](double x, double y) { return CPoint3d(x, y, 0.1 * x + 0.2 * y); };
    CNURBS_Surface a(nullptr), b(nullptr), r(nullptr);
    Build(
        a, 4, 4, 4, 4, [&](int u, int v) { return plane(u, v); }, [](int, int) { return 1.0; });
    Build(
        b, 5, 3, 3, 3, [&](int u, int v) { return plane(0.75 * u, 3.0 + 0.8 * v); }, [](int, int) { return 1.0; });
    r.Merge.Basic(a, b);
    EXPECT_EQ(r.GetOrderU(), 4);
    EXPECT_EQ(r.GetOrderV(), 4);
    // The quadratic, elevated, has 8 control points in u: both rebuilt to 5 uniform spans.
    ASSERT_EQ(r.GetNumCtrlU(), 8);
    ASSERT_EQ(r.GetNumCtrlV(), 7);
    ExpectKnots(r.GetKnotVectorU(), {0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1});
    ExpectKnots(r.GetKnotVectorV(), {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2});
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(r.get_CtrlPts(i, 3).y, 3.0, 1e-9) << i;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            const CPoint3f p = r.Analyse.ComputePointAtUV(i / 10.0, j / 5.0, nullptr);
            EXPECT_NEAR(p.z, 0.1 * p.x + 0.2 * p.y, 1e-5);
            if (j == 5) {
                EXPECT_NEAR(p.y, 3.0, 1e-5);
            }
            // The first input's far edge is only refined (the shared row moves the rest).
            if (j == 0) {
                EXPECT_LT(PointDistance(p, a.Analyse.ComputePointAtUV(i / 10.0, j / 5.0, nullptr)), 1e-4);
            }
        }
    // The inputs stay as they were.
    EXPECT_EQ(b.GetOrderU(), 3);
    EXPECT_EQ(b.GetNumCtrlU(), 5);
}

} // namespace surface_merge_test
