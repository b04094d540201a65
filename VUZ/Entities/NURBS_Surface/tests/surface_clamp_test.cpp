/*
 * Checks how a surface is unclamped, clamped and closed in U and V, and what happens to its other
 * attributes on the way. The usual pattern is to copy the surface, modify it and compare the two,
 * either bit for bit or within a tolerance on the shape or the control net. An unclamped direction
 * is recognised by its periodic flag, while closed is a separate flag that can go with either
 * form. Calls that have nothing to do or cannot do all they should report through the output
 * channels, which the tests capture.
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

// A rational bicubic with interior knots in both directions (7 x 6 points).
void Wavy(CNURBS_Surface& s)
{
    Build(
        s, 7, 6, 4, 4, [](int u, int v) { return CPoint3d(u, v, std::sin(u * 1.1) * std::cos(v * 0.6)); },
        [](int u, int v) { return 1.0 + 0.2 * ((u + 2 * v) % 3); });
    SetKnots(s.GetKnotVectorU(), {0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1});
}

// Eight points round a circle in U (not closing), two rows in V, cubic in U.
void Ring(CNURBS_Surface& s)
{
    // The step is atan(1), or 45 degrees, so the eighth point sits at 315 degrees and the ends
    // stay apart.
    Build(s, 8, 2, 4, 2, [](int u, int v) {
        const double a = u * std::atan(1.0);
        return CPoint3d(std::cos(a), std::sin(a), v);
    });
}

} // namespace

TEST(SurfaceClamping, UnclampThenClampRestores)
{
    for (bool inU : {true, false}) {
        CNURBS_Surface s(nullptr), before(nullptr);
        Wavy(s);
        // Swapping the directions lets the V calls work on the same data as the U calls.
        if (!inU)
            s.Modify.SwapUV();
        before.Copy(s);
        inU ? s.Modify.UnclampInU() : s.Modify.UnclampInV();
        EXPECT_TRUE(inU ? s.IsPeriodicInU() : s.IsPeriodicInV());
        EXPECT_LT(Deviation(s, before), 1e-5);
        inU ? s.Modify.ClampInU() : s.Modify.ClampInV();
        EXPECT_FALSE(s.IsPeriodicInU() || s.IsPeriodicInV());
        // The knots must come back exactly, whereas the control points are recomputed twice and
        // are only held to 1e-5.
        EXPECT_EQ(KnotValues(s.GetKnotVectorU()), KnotValues(before.GetKnotVectorU()));
        EXPECT_EQ(KnotValues(s.GetKnotVectorV()), KnotValues(before.GetKnotVectorV()));
        ASSERT_EQ(s.GetNumCtrl(), before.GetNumCtrl());
        EXPECT_LT(NetDeviation(s, before), 1e-5);
    }
}

TEST(SurfaceClamping, RefusalsAndSmallCases)
{
    CNURBS_Surface s(nullptr);
    Wavy(s);
    s.Modify.UnclampInU();
    CNURBS_Surface before(nullptr);
    before.Copy(s);
    {
        vuz_test::OutputCapture out;
        s.Modify.UnclampInU();
        EXPECT_EQ(out.debug, std::vector<std::string>{"Surface already unclamped in U"});
        // A total of one shows that the debug line is the only output: the repeated call is
        // neither shown to the user nor raised as a warning.
        EXPECT_EQ(out.Total(), 1u);
    }
    EXPECT_TRUE(SameBits(s, before));

    // Periodic only in V: ClampInUV clamps V and leaves U.
    CNURBS_Surface v(nullptr), v0(nullptr);
    Wavy(v);
    v.Modify.SwapUV();
    v.Modify.UnclampInV();
    v0.Copy(v);
    v.Modify.ClampInUV();
    EXPECT_FALSE(v.IsPeriodicInV());
    EXPECT_EQ(KnotValues(v.GetKnotVectorU()), KnotValues(v0.GetKnotVectorU()));
    {
        CNURBS_Surface w(nullptr);
        w.Copy(v);
        vuz_test::OutputCapture out;
        // The combined call speaks up when there is nothing to clamp, while ClampInU further down
        // stays silent on the same surface. Neither touches a bit of it.
        v.Modify.ClampInUV();
        EXPECT_EQ(out.shown, std::vector<std::string>{"The surface is already clamped in U and V directions."});
        EXPECT_TRUE(SameBits(v, w));
        out.Clear();
        v.Modify.ClampInU();
        EXPECT_EQ(out.Total(), 0u);
        EXPECT_TRUE(SameBits(v, w));
    }

    // Degree 1: only the end knots move.
    CNURBS_Surface lin(nullptr);
    Build(lin, 4, 2, 2, 2, [](int u, int w) { return CPoint3d(u, w, u * w); });
    const std::vector<double> k0 = KnotValues(lin.GetKnotVectorU());
    CNURBS_Surface lin0(nullptr);
    lin0.Copy(lin);
    lin.Modify.UnclampInU();
    const std::vector<double> k1 = KnotValues(lin.GetKnotVectorU());
    // The loop leaves out the first and the last knot. Those two move outwards, below the old
    // start and above the old end, and for degree 1 no control point has to follow.
    for (std::size_t i = 1; i + 1 < k0.size(); ++i)
        EXPECT_EQ(k1[i], k0[i]);
    EXPECT_LT(k1.front(), k0.front());
    EXPECT_GT(k1.back(), k0.back());
    EXPECT_EQ(NetDeviation(lin, lin0), 0.0);

    // Clamped closed cubic with five points in U: unclamping clears the flag, no wrap.
    CNURBS_Surface c(nullptr);
    // u % 4 puts the fifth point back on the first, so the surface really is closed before the
    // flag is set.
    Build(c, 5, 2, 4, 2, [](int u, int w) { return CPoint3d(u % 4, u == 2 ? 1 : 0, w); });
    c.SetClosedU(true);
    c.Modify.UnclampInU();
    EXPECT_FALSE(c.IsClosedU());
    EXPECT_TRUE(c.IsPeriodicInU());
}

TEST(SurfaceClosing, C0WhenTooFewKnots)
{
    CNURBS_Surface s(nullptr);
    // Five points of order 4 have a single interior knot, too few for the smooth closing, so this
    // reaches the C0 fallback. The last column has weight 2 to show which weight the joined ends
    // receive.
    Build(
        s, 5, 3, 4, 2, [](int u, int v) { return CPoint3d(u, v, u * 0.5); },
        [](int u, int) { return u == 4 ? 2.0 : 1.0; });
    CNURBS_Surface unclamped(nullptr);
    unclamped.Copy(s);
    unclamped.Modify.UnclampInU();
    const CCtrlPoint a = s.get_CtrlPts(0, 1), b = s.get_CtrlPts(4, 1);
    {
        vuz_test::OutputCapture out;
        s.Modify.CloseInU();
        EXPECT_EQ(out.warnings, std::vector<std::string>{"Not enough internal knots found to close the surface with "
                                                         "C(p-1) continuity, closing with C0."});
    }
    EXPECT_TRUE(s.IsClosedU());
    // Both ends move to the mean of the stored coordinates, but the weight is taken from the first
    // end: it is 1, not the mean 1.5.
    for (int e : {0, 4}) {
        const CCtrlPoint& m = s.get_CtrlPts(e, 1);
        EXPECT_DOUBLE_EQ(m.x, (a.x + b.x) / 2.0);
        EXPECT_DOUBLE_EQ(m.z, (a.z + b.z) / 2.0);
        EXPECT_DOUBLE_EQ(m.w, a.w);
    }
    {
        vuz_test::OutputCapture out;
        s.Modify.CloseInU();
        EXPECT_EQ(out.shown, std::vector<std::string>{"The surface is already closed in U."});
    }
    // The unclamped form: the warning and no change at all.
    CNURBS_Surface u0(nullptr);
    u0.Copy(unclamped);
    {
        vuz_test::OutputCapture out;
        unclamped.Modify.CloseInU();
        EXPECT_EQ(out.warnings.size(), 1u);
    }
    EXPECT_TRUE(SameBits(unclamped, u0));

    // The V twin: the shorter warning, closed all the same.
    CNURBS_Surface v(nullptr);
    Build(v, 3, 5, 2, 4, [](int u, int w) { return CPoint3d(u, w, w * 0.5); });
    {
        vuz_test::OutputCapture out;
        v.Modify.CloseInV();
        EXPECT_EQ(out.warnings, std::vector<std::string>{
                                    "Not enough internal knots found to close the surface with C(p-1) continuity."});
    }
    EXPECT_TRUE(v.IsClosedV());
    EXPECT_DOUBLE_EQ(v.get_CtrlPts(1, 0).z, v.get_CtrlPts(1, 4).z);
    v.Modify.OpenInV();
    EXPECT_FALSE(v.IsClosedV());
}

TEST(SurfaceClosing, RingClosesSmoothlyAndStaysClosedWhenClamped)
{
    CNURBS_Surface s(nullptr);
    Ring(s);
    s.Modify.UnclampInU();
    s.Modify.CloseInU();
    EXPECT_TRUE(s.IsClosedU());
    EXPECT_TRUE(s.IsPeriodicInU());
    s.Modify.ClampInU();
    EXPECT_TRUE(s.IsClosedU());
    EXPECT_FALSE(s.IsPeriodicInU());
    // The seam is compared at ten values of v. The domain ends are read from the surface, since
    // unclamping and closing may have changed the knot range.
    for (int k = 0; k < 10; ++k) {
        const double v = s.GetStartV() + (s.GetEndV() - s.GetStartV()) * k / 9.0;
        const CPoint3f a = s.Analyse.ComputePointAtUV(s.GetStartU(), v, nullptr);
        const CPoint3f b = s.Analyse.ComputePointAtUV(s.GetEndU(), v, nullptr);
        EXPECT_LT((a - b).Mag(), 1e-5f) << k;
    }
    // From the clamped open ring directly: C(p-1) closing through unclamp, wrap and clamp.
    CNURBS_Surface r(nullptr);
    Ring(r);
    r.Modify.CloseInU();
    EXPECT_TRUE(r.IsClosedU());
    EXPECT_FALSE(r.IsPeriodicInU());
    const int last = r.GetUpperIndexU();
    for (int j = 0; j < 2; ++j) {
        const CCtrlPoint& a = r.get_CtrlPts(0, j);
        const CCtrlPoint& b = r.get_CtrlPts(last, j);
        // Exact equality, weight included: both ends of a row have to hold the same point, not
        // merely close ones.
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) << j;
    }
}

TEST(SurfaceClamping, RebuildsFromAResetAndKeepsTheRenderType)
{
    CLayer layer(nullptr);
    layer.SetCurrentLayer();
    CNURBS_Surface s;
    Wavy(s);
    s.Modify.UnclampInU();
    ASSERT_EQ(s.GetLayer(), &layer);
    s.SetRenderType(RENDER_WIREFRAME);
    s.SetNormalsReversed(true);
    s.SetColour(0.9f, 0.1f, 0.4f);
    const std::string name = s.GetName().GetString();
    // Clamping rebuilds the surface from a reset. Name and render type are carried over, while
    // layer, reversed normals and colour fall back to their defaults; the fresh surface supplies
    // the default material to compare with.
    s.Modify.ClampInU();
    EXPECT_EQ(std::string(s.GetName()), name);
    EXPECT_EQ(s.GetRenderType(), RENDER_WIREFRAME);
    EXPECT_EQ(s.GetLayer(), nullptr);
    EXPECT_FALSE(s.IsNormalsReversed());
    CNURBS_Surface fresh(nullptr);
    float a[4], b[4];
    s.GetDisplayMatFront(a);
    fresh.GetDisplayMatFront(b);
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
    s.Unlock();
}

TEST(SurfaceClamping, AFailureLeavesTheSurfaceOnItsLayer)
{
    CLayer layer(nullptr);
    layer.SetCurrentLayer();
    CNURBS_Surface s;
    Wavy(s);
    s.Modify.UnclampInU();
    CNURBS_Surface before(nullptr);
    before.Copy(s);
    // Early allocations belong to the working copies.
    for (int k : {0, 1, 2, 3}) {
        SetAllocationFailureCountdown(k);
        const auto t = Catch([&] { s.Modify.ClampInU(); });
        // Switched off before the checks, so that the countdown cannot strike in them.
        SetAllocationFailureCountdown(-1);
        ASSERT_TRUE(t.thrown) << k;
        EXPECT_TRUE(SameBits(s, before)) << k;
        // The layer is lost only when clamping succeeds; a failed call must not have reset the
        // surface yet.
        EXPECT_EQ(s.GetLayer(), &layer) << k;
    }
    s.Unlock();
}
