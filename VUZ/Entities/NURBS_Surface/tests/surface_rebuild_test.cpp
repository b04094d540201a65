/*
 * Rebuilds surfaces to a given number of knot spans and checks that the interior knots become
 * evenly spaced and single while the order stays. The local helper derives the net size from a
 * knot vector, so a case needs only its knots, the span count and the result. The second test
 * compares a surface with a copy taken beforehand, after refused calls and after allocations made
 * to fail during a rebuild.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_modify_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Allocation.h"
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

// Widening from float keeps the float rounding: 1.0f / 3.0f becomes about 0.33333334, not the
// double 1.0 / 3.0. The knots are compared exactly, so the expected values need the same rounding.
std::vector<double> Floats(std::initializer_list<float> v) { return std::vector<double>(v.begin(), v.end()); }

// Cubic in U on the given knots, quadratic in V.
void Surface(CNURBS_Surface& s, const std::vector<double>& knotsU)
{
    // Control points are knots minus the order 4, so 9 knots give 5 points in U.
    const int nu = static_cast<int>(knotsU.size()) - 4;
    Build(s, nu, 4, 4, 3, [](int u, int v) { return CPoint3d(u, v, std::sin(u * 0.9 + v)); });
    SetKnots(s.GetKnotVectorU(), knotsU);
}

} // namespace

TEST(SurfaceRebuild, UniformKnots)
{
    struct Case {
        std::vector<double> knots;
        int spans;
        std::vector<double> expected;
    } cases[] = {
        {{0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4, Floats({0, 0, 0, 0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 1})},
        {{0, 0, 0, 0, 0.375, 1, 1, 1, 1}, 2, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}},
        {{0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1}, 1, {0, 0, 0, 0, 1, 1, 1, 1}},
        // Already uniform and simple: stays.
        {{0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1}, 4, {0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1}},
        // A double knot at a new position is lowered to one.
        {{0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}, 2, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}},
        // Old knots not exact in float are found through their float value.
        {{0, 0, 0, 0, 0.1, 0.7, 1, 1, 1, 1}, 3, Floats({0, 0, 0, 0, 1.0f / 3.0f, 2.0f / 3.0f, 1, 1, 1, 1})},
    };
    vuz_test::OutputCapture quiet;
    for (const Case& c : cases) {
        CNURBS_Surface s(nullptr);
        Surface(s, c.knots);
        s.Modify.RebuildSurfaceInU(c.spans);
        EXPECT_EQ(KnotValues(s.GetKnotVectorU()), c.expected) << c.spans;
        // A clamped cubic with single interior knots has spans + 3 control points, so 4 spans give
        // 7.
        EXPECT_EQ(s.GetNumCtrlU(), c.spans + 3);
        EXPECT_EQ(s.GetOrderU(), 4);
    }
    // An interior knot 0.1 at a grid position (in float).
    CNURBS_Surface t(nullptr);
    Surface(t, {0, 0, 0, 0, 0.1, 1, 1, 1, 1});
    t.Modify.RebuildSurfaceInU(10);
    EXPECT_EQ(t.GetNumCtrlU(), 13);
    // The double 0.1 and the float grid value differ slightly. A count of one shows that they were
    // not kept as two nearly equal knots.
    EXPECT_EQ(t.Analyse.ComputeKnotMultiplicityU(0.1f), 1);

    // The V twin through UV.
    CNURBS_Surface v(nullptr);
    Surface(v, {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
    v.Modify.RebuildSurfaceInUV(4, 3);
    EXPECT_EQ(v.GetNumCtrlU(), 7);
    // V is quadratic, so 3 spans give 3 + 2 = 5 points.
    EXPECT_EQ(v.GetNumCtrlV(), 5);
}

TEST(SurfaceRebuild, RefusalsAndFailuresChangeNothing)
{
    CLayer layer(nullptr);
    layer.SetCurrentLayer();
    // Constructed without an argument after the layer became current, so it belongs to that layer.
    // The failure loop checks that it still does.
    CNURBS_Surface s;
    Surface(s, {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1});
    CNURBS_Surface before(nullptr);
    before.Copy(s);
    auto same = [&] {
        return KnotValues(s.GetKnotVectorU()) == KnotValues(before.GetKnotVectorU()) &&
               KnotValues(s.GetKnotVectorV()) == KnotValues(before.GetKnotVectorV()) &&
               s.GetNumCtrl() == before.GetNumCtrl() &&
               std::memcmp(s.get_CtrlPts(), before.get_CtrlPts(), sizeof(CCtrlPoint) * s.GetNumCtrl()) == 0;
    };
    for (int n : {0, -3}) {
        auto t = Catch([&] { s.Modify.RebuildSurfaceInU(n); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "num_knot_spans");
    }
    s.SetPeriodicInV(true);
    auto t = Catch([&] { s.Modify.RebuildSurfaceInV(3); });
    EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    EXPECT_TRUE(t.Says("Surface is unclamped"));
    s.SetPeriodicInV(false);
    EXPECT_TRUE(same());

    // A failure part way through (here: an allocation of an insertion) keeps nothing of it.
    vuz_test::OutputCapture quiet;
    // Each countdown value makes a different allocation fail, so the rebuild is interrupted at
    // several stages.
    for (int k : {1, 2, 3}) {
        SetAllocationFailureCountdown(k);
        t = Catch([&] { s.Modify.RebuildSurfaceInU(5); });
        // Switched off before the assertions, so that a fatal one cannot leave the failure armed
        // for later tests.
        SetAllocationFailureCountdown(-1);
        ASSERT_TRUE(t.thrown) << k;
        EXPECT_TRUE(same()) << k;
        EXPECT_EQ(s.GetLayer(), &layer);
    }
    s.Unlock();
}
