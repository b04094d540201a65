/*
 * Smooths control nets by plain and weighted moving averages, and adds random noise to them,
 * checking what has to stay put. A helper builds uneven nets, and a copy or second build made with
 * the same arguments serves as the reference for each comparison. The two smoothing variants are
 * wrapped as callables so that the same checks run on both. Closed directions get checks of their
 * own, because their two end rows must coincide after the change.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_modify_support.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace VUZ;
using namespace surface_test;
using vuz_test::Catch;

namespace {

void Rough(CNURBS_Surface& s, int nu, int nv, bool rational)
{
    // The remainders make neighbouring points uneven, with heights from 0 to 1.6, so an averaging
    // pass has something to move. Rational nets alternate the weights 1 and 1.3 like a chessboard,
    // and the flag is then set to match.
    Build(
        s, nu, nv, 3, 3, [](int u, int v) { return CPoint3d(u + 0.1 * ((u * v) % 3), v, ((u * 7 + v * 3) % 5) * 0.4); },
        [rational](int u, int v) { return rational ? 1.0 + 0.3 * ((u + v) % 2) : 1.0; });
    s.SetNonRational(!rational);
}

using Smooth = std::function<void(CNURBS_Surface&, int)>;
const Smooth kPlain = [](CNURBS_Surface& s, int n) { s.Modify.SmoothUsingMovingAverage(n); };
const Smooth kWeighted = [](CNURBS_Surface& s, int n) { s.Modify.SmoothUsingMovingAverageWeighted(n); };

} // namespace

TEST(SurfaceSmoothing, ChecksAndFixedPoints)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Rough(s, 6, 5, true);
    before.Copy(s);
    {
        vuz_test::OutputCapture out;
        // Zero iterations are accepted and change nothing, yet the warning about rational surfaces
        // still appears.
        s.Modify.SmoothUsingMovingAverage(0);
        EXPECT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0].rfind("For rational surfaces the output may be erroneous", 0), 0u);
        out.Clear();
        auto t = Catch([&] { s.Modify.SmoothUsingMovingAverage(-1); });
        // The warning comes before the range check, so a refused count of -1 gives one as well.
        // The weighted variant stays silent in the same situation.
        EXPECT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "number_of_iterations");
        out.Clear();
        t = Catch([&] { s.Modify.SmoothUsingMovingAverageWeighted(-1); });
        EXPECT_EQ(t.Param(), "number_of_iterations");
        EXPECT_TRUE(out.warnings.empty());
    }
    EXPECT_TRUE(SameNet(s, before));

    for (const Smooth& smooth : {kPlain, kWeighted}) {
        // 2 x 2: no interior, no edge points between corners.
        CNURBS_Surface q(nullptr), q0(nullptr);
        Build(q, 2, 2, 2, 2, [](int u, int v) { return CPoint3d(u, v, u * v * 3.0); });
        q.SetNonRational(true);
        q0.Copy(q);
        smooth(q, 3);
        EXPECT_TRUE(SameNet(q, q0));
        // A flat, evenly spaced net on uniform knots (order 2: Greville evenly spaced).
        CNURBS_Surface f(nullptr), f0(nullptr);
        // Neighbours are 1 apart in x and 2 apart in y, so the mean of a point and its symmetric
        // neighbours is the point itself. The small tolerance leaves room for float rounding.
        surface_test::FlatPatch(f, 5, 0.0, 4.0, 0.0, 8.0, 1.0);
        f.SetNonRational(true);
        f0.Copy(f);
        smooth(f, 4);
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) {
                const CCtrlPoint &a = f.get_CtrlPts(i, j), &b = f0.get_CtrlPts(i, j);
                EXPECT_NEAR(a.x, b.x, 1e-5);
                EXPECT_NEAR(a.y, b.y, 1e-5);
                EXPECT_NEAR(a.z, b.z, 1e-5);
            }
        // The edge clamp keeps every boundary point exactly; the interior moves.
        CNURBS_Surface c(nullptr), c0(nullptr);
        Rough(c, 6, 5, false);
        c.SetFitEdgeClamp(true);
        c0.Copy(c);
        smooth(c, 2);
        bool moved = false;
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 6; ++i) {
                const bool edge = i == 0 || j == 0 || i == 5 || j == 4;
                if (edge)
                    EXPECT_TRUE(SamePoint(c.get_CtrlPts(i, j), c0.get_CtrlPts(i, j))) << i << "," << j;
                else
                    moved = moved || !SamePoint(c.get_CtrlPts(i, j), c0.get_CtrlPts(i, j));
            }
        // Without this check, a smoothing that did nothing would also pass the edge comparison.
        EXPECT_TRUE(moved);
        // Corners never move.
        CNURBS_Surface r(nullptr), r0(nullptr);
        Rough(r, 6, 5, false);
        r0.Copy(r);
        smooth(r, 2);
        for (int i : {0, 5})
            for (int j : {0, 4})
                EXPECT_TRUE(SamePoint(r.get_CtrlPts(i, j), r0.get_CtrlPts(i, j)));
    }
}

TEST(SurfaceSmoothing, PlainPassKeepsClosedSeams)
{
    CNURBS_Surface s(nullptr);
    Rough(s, 6, 7, false);
    // The net is not closed when the flags are set: its first and last rows differ in position.
    // The pass itself must therefore bring them together, corners included, which have to move
    // here unlike on an open surface.
    s.SetClosedV(true);
    s.SetClosedU(true);
    s.Modify.SmoothUsingMovingAverage(1);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(SamePoint(s.get_CtrlPts(i, 0), s.get_CtrlPts(i, 6))) << i;
    for (int j = 0; j < 7; ++j)
        EXPECT_TRUE(SamePoint(s.get_CtrlPts(0, j), s.get_CtrlPts(5, j))) << j;
    // An open edge point moves only towards its two edge neighbours.
    CNURBS_Surface e(nullptr), e0(nullptr);
    Rough(e, 6, 5, false);
    e0.Copy(e);
    e.Modify.SmoothUsingMovingAverage(1);
    // The heights are 0.8, 1.6 and 0.4, so the mean is about 0.9333. The sum is done in float and
    // widened afterwards because the result is compared exactly. The interior neighbour (2,1) has
    // no part in it.
    const float x = (static_cast<float>(e0.get_CtrlPts(1, 0).z) + static_cast<float>(e0.get_CtrlPts(2, 0).z) +
                     static_cast<float>(e0.get_CtrlPts(3, 0).z)) /
                    3.0f;
    EXPECT_EQ(e.get_CtrlPts(2, 0).z, static_cast<double>(x));
}

TEST(SurfaceNoise, RangeSeedAndSeams)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Rough(s, 4, 4, false);
    before.Copy(s);
    // The values lie just outside both ends of the accepted range, plus zero. The ends themselves,
    // 1 and 500, are used successfully below.
    for (float sd : {0.5f, 500.5f, 0.0f}) {
        auto t = Catch([&] { s.Modify.AddNoiseToControlPoints(sd, false); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE) << sd;
        EXPECT_EQ(t.Param(), "std_deviation");
    }
    EXPECT_TRUE(SameNet(s, before));

    // Seed 1: two runs on equal surfaces agree; the weights stay.
    CNURBS_Surface a(nullptr), b(nullptr);
    Rough(a, 5, 4, true);
    Rough(b, 5, 4, true);
    a.Modify.AddNoiseToControlPoints(500.0f, false);
    b.Modify.AddNoiseToControlPoints(500.0f, false);
    EXPECT_TRUE(SameNet(a, b));
    CNURBS_Surface a0(nullptr);
    Rough(a0, 5, 4, true);
    // Guards against noise that does nothing, in which case the two runs would agree as well.
    EXPECT_FALSE(SameNet(a, a0));
    double worst = 0.0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(a.get_CtrlPts(i, j).w, a0.get_CtrlPts(i, j).w);
            worst = std::max(worst, std::fabs(a.get_CtrlPts(i, j).x - a0.get_CtrlPts(i, j).x));
        }
    EXPECT_LT(worst, 1.0); // one draw in [-1, 1) per coordinate at 500

    // A small net at the low end (250000 draws a coordinate): displacements near 0.
    CNURBS_Surface small(nullptr), small0(nullptr);
    Build(small, 2, 2, 2, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    small.SetClosedU(true);
    small0.Copy(small);
    small.Modify.AddNoiseToControlPoints(1.0f, true);
    // The mean of 250000 uniform draws in [-1, 1) has a standard deviation of about 0.577 / 500 =
    // 0.0012, so the limit of 0.02 leaves ample room.
    EXPECT_LT(std::fabs(small.get_CtrlPts(1, 1).z - small0.get_CtrlPts(1, 1).z), 0.02);
    for (int j = 0; j < 2; ++j)
        EXPECT_TRUE(SamePoint(small.get_CtrlPts(0, j), small.get_CtrlPts(1, j)));
}
