/*
 * Exercises the edits that change a surface's knots or parameter directions: insertion, removal,
 * reparameterisation, reversal and swapping of U and V. A test typically copies the surface, edits
 * it and compares the two, either by sampled points, when the net may differ, or control point by
 * control point, when the net itself must come back. Knot vectors are compared exactly, which also
 * shows where values have been rounded to float. Removal additionally reports through the output
 * callbacks, so those tests capture and count the messages.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace surface_knots_test {

using namespace VUZ;
using surface_test::Build;
using surface_test::SetKnots;
using vuz_test::Catch;

namespace {

// A wavy rational bicubic: nu x nv points, the middle ones heavier.
void Wavy(CNURBS_Surface& s, int nu, int nv)
{
    // The weights cycle through 1, 1.25 and 1.5 along both directions, so the edits have to treat
    // the weight like the other coordinates to keep the shape.
    Build(
        s, nu, nv, 4, 4, [](int u, int v) { return CPoint3d(u, v, std::sin(u * 1.3) * std::cos(v * 0.7)); },
        [](int u, int v) { return 1.0 + 0.25 * ((u + v) % 3); });
}

std::vector<double> Knots(const CNURBS_KnotVector& k)
{
    std::vector<double> out;
    for (int i = 0; i < k.Count(); ++i)
        out.push_back(k[i]);
    return out;
}

// Largest distance between the two surfaces over a grid of the shared domain.
double Deviation(const CNURBS_Surface& a, const CNURBS_Surface& b)
{
    // Samples 11 x 11 parameter pairs taken from a's domain and evaluates b at the same values. It
    // is meaningful only while both surfaces keep the same domain and directions, so it does not
    // suit a reparameterised or reversed surface.
    double worst = 0.0;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            const double u = a.GetStartU() + (a.GetEndU() - a.GetStartU()) * i / 10.0;
            const double v = a.GetStartV() + (a.GetEndV() - a.GetStartV()) * j / 10.0;
            const CPoint3f d = a.Analyse.ComputePointAtUV(u, v, nullptr) - b.Analyse.ComputePointAtUV(u, v, nullptr);
            worst = std::max(worst, static_cast<double>(d.Mag()));
        }
    return worst;
}

// Largest difference in any stored coordinate, weight included. The loops run over a's counts, so
// b needs at least as many control points in each direction; check the counts before relying on
// the result.
double NetDeviation(const CNURBS_Surface& a, const CNURBS_Surface& b)
{
    double worst = 0.0;
    for (int j = 0; j < a.GetNumCtrlV(); ++j)
        for (int i = 0; i < a.GetNumCtrlU(); ++i) {
            const CCtrlPoint& p = a.get_CtrlPts(i, j);
            const CCtrlPoint& q = b.get_CtrlPts(i, j);
            worst = std::max(
                {worst, std::fabs(p.x - q.x), std::fabs(p.y - q.y), std::fabs(p.z - q.z), std::fabs(p.w - q.w)});
        }
    return worst;
}

} // namespace

TEST(SurfaceKnotInsertion, KeepsTheShape)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Wavy(s, 5, 4);
    before.Copy(s);

    // Inside a span, once; then up to the degree at an interior knot (multiplicity 1 here).
    s.Modify.InsertKnotAtU(0.3, 1);
    EXPECT_EQ(s.GetNumCtrlU(), 6);
    EXPECT_EQ(Knots(s.GetKnotVectorU()), (std::vector<double>{0, 0, 0, 0, 0.3, 0.5, 1, 1, 1, 1}));
    EXPECT_LT(Deviation(s, before), 1e-6);

    // The rows run in order on one surface and build on each other. At 0.5 the multiplicity is 1,
    // so two more reach the degree 3, and the next request adds nothing. At 0.3 three more would
    // make 4, above the degree, and the whole request is dropped instead of being cut down to 2.
    // The domain ends are already at full multiplicity.
    struct Case {
        double u;
        int r;
        int added;
    } cases[] = {{0.5, 2, 2}, {0.5, 1, 0}, {0.3, 3, 0}, {0.0, 1, 0}, {1.0, 1, 0}, {0.7, 0, 0}};
    for (const Case& c : cases) {
        const int n = s.GetNumCtrlU();
        s.Modify.InsertKnotAtU(c.u, c.r);
        EXPECT_EQ(s.GetNumCtrlU(), n + c.added) << c.u << " x" << c.r;
        EXPECT_EQ(s.GetNumKnotsU(), s.GetNumCtrlU() + 4);
    }
    // The bound is looser than after the first insertion because rounding from several insertions
    // adds up.
    EXPECT_LT(Deviation(s, before), 1e-5);

    s.Modify.InsertKnotAtV(0.25, 2);
    EXPECT_EQ(s.GetNumCtrlV(), 6);
    EXPECT_LT(Deviation(s, before), 1e-5);
}

TEST(SurfaceKnotInsertion, RangeAndPrecision)
{
    CNURBS_Surface s(nullptr);
    Wavy(s, 5, 5);
    // 0.1 has no exact float representation, so it reveals whether a knot has passed through
    // single precision.
    SetKnots(s.GetKnotVectorV(), {0, 0, 0, 0, 0.1, 1, 1, 1, 1});
    // The U twin tests the count first, the V twin the range first.
    s.Modify.InsertKnotAtU(5.0, 0);
    const auto v = Catch([&] { s.Modify.InsertKnotAtV(5.0, 0); });
    EXPECT_EQ(v.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(v.Param(), "v_value");
    const auto u = Catch([&] { s.Modify.InsertKnotAtU(-0.1, 1); });
    EXPECT_EQ(u.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(u.Param(), "u_value");
    EXPECT_EQ(s.GetNumCtrlU(), 5);
    // Neither the call with count zero nor the refused ones have touched the V knots; they still
    // hold the double value.
    EXPECT_EQ(s.GetKnotVectorV()[4], 0.1);

    s.Modify.InsertKnotAtU(0.3, 1);
    // A successful insertion in U rounds the V knots to float, although V is not being refined,
    // while the new U knot keeps its double value. Code that looks up a V knot afterwards must not
    // expect the original double.
    EXPECT_EQ(s.GetKnotVectorV()[4], static_cast<double>(0.1f));
    EXPECT_NE(s.GetKnotVectorV()[4], 0.1);
    EXPECT_EQ(s.GetKnotVectorU()[4], 0.3);

    CNURBS_Surface empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Modify.InsertKnotAtU(0.5, 1); }).reason, ZPK_INVALID_SURFACE);
}

TEST(SurfaceKnotRemoval, SingleKnot)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Wavy(s, 5, 4);
    before.Copy(s);
    s.Modify.InsertKnotAtU(0.3, 1);
    {
        vuz_test::OutputCapture out;
        s.Modify.RemoveKnotAtU(0.3);
        ASSERT_EQ(out.debug.size(), 1u);
        // The singular message ends in a space, unlike the plural one for several knots, and the
        // comparison is exact.
        EXPECT_EQ(out.debug[0], "1 knot has been removed at u=0.300000 ");
        ASSERT_EQ(out.shown.size(), 1u);
        EXPECT_EQ(out.shown[0], "1 u knots removed from the surface");
    }
    ASSERT_EQ(s.GetNumCtrlU(), 5);
    // Removing the knot just inserted must restore the original control points, not merely a
    // surface of the same shape.
    EXPECT_LT(NetDeviation(s, before), 1e-6);

    // Not removable: it goes all the same and the shape changes near it.
    s.Modify.RemoveKnotAtU(0.5);
    EXPECT_EQ(s.GetNumCtrlU(), 4);
    EXPECT_EQ(Knots(s.GetKnotVectorU()), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_GT(Deviation(s, before), 1e-3);

    // The V twin writes the debug line only; by index, one occurrence of a double knot.
    CNURBS_Surface t(nullptr);
    Wavy(t, 4, 6);
    SetKnots(t.GetKnotVectorV(), {0, 0, 0, 0, 0.4, 0.4, 1, 1, 1, 1});
    {
        vuz_test::OutputCapture out;
        // Indices 4 and 5 both hold 0.4. Removing one of them leaves a single knot there and takes
        // one row from the net, 6 to 5.
        t.Modify.RemoveKnotAtVIndex(5);
        EXPECT_EQ(out.debug.size(), 1u);
        EXPECT_TRUE(out.shown.empty());
    }
    EXPECT_EQ(t.GetNumCtrlV(), 5);
    EXPECT_EQ(t.Analyse.ComputeKnotMultiplicityV(0.4f), 1);
    // Both knot vectors came back through float.
    EXPECT_EQ(t.GetKnotVectorV()[4], static_cast<double>(0.4f));
}

TEST(SurfaceKnotRemoval, RefusalsChangeNothing)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Wavy(s, 5, 4);
    before.Copy(s);
    // The expected parameter name tells which check refused the call. The domain start passes the
    // value check and fails on its index, while the domain end fails on its value. The last index
    // is itself valid, but its knot is the domain end, so it is refused by value as well. The
    // calls are stored as lambdas and run only inside the loop.
    struct Case {
        const char* what;
        std::function<void()> call;
        EZPKExceptionReason reason;
        const char* param;
    } cases[] = {
        {"outside", [&] { s.Modify.RemoveKnotAtU(1.5); }, ZPK_PARAMETER_OUT_OF_RANGE, "u_value"},
        {"domain end", [&] { s.Modify.RemoveKnotAtU(1.0); }, ZPK_PARAMETER_OUT_OF_RANGE, "u_value"},
        {"domain end v", [&] { s.Modify.RemoveKnotAtV(1.0); }, ZPK_PARAMETER_OUT_OF_RANGE, "v_value"},
        {"domain start", [&] { s.Modify.RemoveKnotAtU(0.0); }, ZPK_PARAMETER_OUT_OF_RANGE, "u_index"},
        {"no knot", [&] { s.Modify.RemoveKnotAtU(0.25); }, ZPK_INVALID_PARAMETER, "<none>"},
        {"index", [&] { s.Modify.RemoveKnotAtUIndex(s.GetNumKnotsU()); }, ZPK_PARAMETER_OUT_OF_RANGE, "u_index"},
        {"index v", [&] { s.Modify.RemoveKnotAtVIndex(-1); }, ZPK_PARAMETER_OUT_OF_RANGE, "v_index"},
        {"last index", [&] { s.Modify.RemoveKnotAtUIndex(s.GetNumKnotsU() - 1); }, ZPK_PARAMETER_OUT_OF_RANGE,
         "u_value"},
    };
    for (const Case& c : cases) {
        const auto t = Catch(c.call);
        EXPECT_EQ(t.reason, c.reason) << c.what;
        EXPECT_EQ(t.Param(), c.param) << c.what;
    }
    EXPECT_EQ(s.GetNumCtrlU(), 5);
    // Exactly zero, because a refusal must come before any arithmetic or rounding touches the net.
    EXPECT_EQ(NetDeviation(s, before), 0.0);
    EXPECT_EQ(Knots(s.GetKnotVectorU()), Knots(before.GetKnotVectorU()));
}

TEST(SurfaceKnotRemoval, RedundantKnots)
{
    CNURBS_Surface s(nullptr), before(nullptr);
    Wavy(s, 4, 5);
    before.Copy(s);
    // No interior knots: the tolerance line only.
    {
        vuz_test::OutputCapture out;
        s.Modify.RemoveRedundantKnotsInU();
        EXPECT_EQ(out.debug.size(), 1u);
        EXPECT_EQ(out.Total(), 1u);
    }
    s.Modify.InsertKnotAtU(0.5, 1);
    s.Modify.InsertKnotAtU(0.25, 2);
    // Four original columns plus one for 0.5 and two for 0.25.
    ASSERT_EQ(s.GetNumCtrlU(), 7);
    CNURBS_Surface refined(nullptr);
    refined.Copy(s);
    {
        vuz_test::OutputCapture out;
        s.Modify.RemoveRedundantKnotsInU();
        // The first debug line is the tolerance; then comes one line per distinct knot in
        // ascending order, and a single shown line with the total, 2 + 1 = 3.
        ASSERT_EQ(out.debug.size(), 3u);
        EXPECT_EQ(out.debug[1], "2 knots have been removed at u=0.250000");
        EXPECT_EQ(out.debug[2], "1 knot has been removed at u=0.500000 ");
        ASSERT_EQ(out.shown.size(), 1u);
        EXPECT_EQ(out.shown[0], "3 u knots removed from the surface");
    }
    ASSERT_EQ(s.GetNumCtrlU(), 4);
    EXPECT_EQ(Knots(s.GetKnotVectorU()), Knots(before.GetKnotVectorU()));
    EXPECT_LT(NetDeviation(s, before), 1e-4);

    // One row moved at the knot keeps it for every row; all needed still reports 0.
    CNURBS_Surface bent(nullptr);
    bent.Copy(refined);
    // Leaves 0.25 and 0.5 once each, so the net has six columns and index 5 is the last.
    bent.Modify.RemoveKnotAtU(0.25);
    // The last point takes part in the test of 0.5 only.
    CCtrlPoint p = bent.get_CtrlPts(5, 1);
    // Stored coordinates are already multiplied by the weight, so adding 0.5 times the weight
    // lifts the point by 0.5.
    p.z += 0.5 * p.w;
    bent.set_CtrlPts(5, 1, p);
    const int n = bent.GetNumCtrlU();
    {
        vuz_test::OutputCapture out;
        bent.Modify.RemoveRedundantKnotsInU();
        ASSERT_EQ(out.shown.size(), 1u);
        EXPECT_EQ(bent.GetNumCtrlU(), n - 1); // 0.25 goes, 0.5 stays
        EXPECT_EQ(bent.Analyse.ComputeKnotMultiplicityU(0.5), 1);
    }
    {
        vuz_test::OutputCapture out;
        // A second pass finds nothing more to remove in U, and the interior V knot is needed by
        // the wavy shape. Both directions still write their summary line.
        bent.Modify.RemoveRedundantKnotsInUV();
        ASSERT_EQ(out.shown.size(), 2u);
        EXPECT_EQ(out.shown[0], "0 u knots removed from the surface");
        EXPECT_EQ(out.shown[1], "0 v knots removed from the surface");
    }
    EXPECT_EQ(bent.GetNumCtrlU(), n - 1);
}

TEST(SurfaceParameterisation, ReparameteriseAndReverse)
{
    CNURBS_Surface s(nullptr);
    Build(s, 4, 3, 3, 2, [](int u, int v) { return CPoint3d(u, v * v, u * v); });
    SetKnots(s.GetKnotVectorU(), {0, 0, 0, 0.5, 1, 1, 1});
    CNURBS_Surface before(nullptr);
    before.Copy(s);
    // The knots are mapped linearly from [0, 1] to [2, 4], so 0.5 becomes 2 + 0.5 * 2 = 3. The
    // control points take no part.
    s.Modify.ReparameteriseU(2, 4);
    EXPECT_EQ(Knots(s.GetKnotVectorU()), (std::vector<double>{2, 2, 2, 3, 4, 4, 4}));
    EXPECT_EQ(NetDeviation(s, before), 0.0);
    // An empty range is refused just like a reversed one.
    for (auto range : {std::pair<double, double>{1, 1}, {2, 1}}) {
        const auto t = Catch([&] { s.Modify.ReparameteriseU(range.first, range.second); });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
        EXPECT_TRUE(t.Says("start value greater than end value"));
    }

    CNURBS_Surface r(nullptr);
    r.Copy(before);
    // An off-centre knot is needed here: 0.5 would be its own mirror image, whereas 0.25 must move
    // to 0.75.
    SetKnots(r.GetKnotVectorU(), {0, 0, 0, 0.25, 1, 1, 1});
    CNURBS_Surface orig(nullptr);
    orig.Copy(r);
    r.Modify.ReverseU();
    EXPECT_EQ(Knots(r.GetKnotVectorU()), (std::vector<double>{0, 0, 0, 0.75, 1, 1, 1}));
    for (double u : {0.0, 0.1, 0.25, 0.6, 1.0})
        for (double v : {0.0, 0.3, 1.0}) {
            const CPoint3f d = orig.Analyse.ComputePointAtUV(u, v, nullptr) -
                               r.Analyse.ComputePointAtUV(1.0 - u, v, nullptr);
            EXPECT_LT(d.Mag(), 1e-5f) << u << " " << v;
        }
    r.Modify.ReverseU();
    EXPECT_EQ(NetDeviation(r, orig), 0.0);

    CNURBS_Surface odd(nullptr);
    Build(odd, 3, 2, 2, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    // With a domain that does not start at zero, the mirror is start + end - knot: 2 + 7 - 3 = 6.
    SetKnots(odd.GetKnotVectorU(), {2, 2, 3, 7, 7});
    odd.Modify.ReverseU();
    EXPECT_EQ(Knots(odd.GetKnotVectorU()), (std::vector<double>{2, 2, 6, 7, 7}));
    odd.Modify.ReverseV();
    EXPECT_EQ(odd.get_CtrlPts(0, 0).y, 1.0);
}

TEST(SurfaceParameterisation, SwapUV)
{
    CNURBS_Surface s(nullptr);
    // Counts and orders differ between the directions, so a swap that mixed them up would show.
    Build(
        s, 4, 6, 3, 4, [](int u, int v) { return CPoint3d(u * 1.5, v + 0.2 * u, std::sin(u + v)); },
        [](int u, int v) { return 1.0 + 0.1 * (u * v % 4); });
    // Each flag is set for one direction only, so the test can see it move to the other.
    s.SetClosedU(true);
    s.SetPeriodicInV(true);
    CNURBS_Surface before(nullptr);
    before.Copy(s);
    s.Modify.SwapUV();
    EXPECT_EQ(s.GetNumCtrlU(), 6);
    EXPECT_EQ(s.GetNumCtrlV(), 4);
    EXPECT_EQ(s.GetOrderU(), 4);
    EXPECT_EQ(s.GetOrderV(), 3);
    EXPECT_TRUE(s.IsClosedV() && !s.IsClosedU());
    EXPECT_TRUE(s.IsPeriodicInU() && !s.IsPeriodicInV());
    for (double u : {0.0, 0.3, 0.5, 1.0})
        for (double v : {0.0, 0.45, 1.0}) {
            const CPoint3f d = before.Analyse.ComputePointAtUV(u, v, nullptr) -
                               s.Analyse.ComputePointAtUV(v, u, nullptr);
            EXPECT_LT(d.Mag(), 1e-5f);
        }

    // Periodic in U now: swapped and reversed, but not reparameterised.
    s.Modify.ReverseU();
    // Two swaps cancel out, which leaves the surface periodic in U for the refusal below.
    s.Modify.SwapUV();
    s.Modify.SwapUV();
    const auto t = Catch([&] { s.Modify.ReparameteriseU(0, 2); });
    EXPECT_EQ(t.reason, ZPK_INVALID_SURFACE);
    EXPECT_TRUE(t.Says("Surface is unclamped in U"));
    // The range is tested first.
    EXPECT_EQ(Catch([&] { s.Modify.ReparameteriseU(2, 0); }).reason, ZPK_INVALID_PARAMETER);
}

} // namespace surface_knots_test
