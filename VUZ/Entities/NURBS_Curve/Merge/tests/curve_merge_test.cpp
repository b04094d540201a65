// Curve segment, inflexions, joins and the split.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VUZ;
using curve_test::Build;
using curve_test::Knots;
using entity_test::Catch;

namespace {

// 5 control points of order 4 need 9 knots, so there is one inner knot, at 0.5. The third point
// has weight 2, and the flag is cleared so that the curve counts as rational.
void Cubic(CNURBS_Curve& c)
{
    Build(c, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {1, 2, 0, 1}, {3, 3, 1, 2}, {4, 1, 0, 1}, {6, 0, 2, 1}});
    c.SetNonRational(false);
}

// The tolerance applies to each coordinate separately, not to the distance.
void ExpectSamePoint(const CPoint3f& a, const CPoint3f& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Adds nothing to its base; it exists to show that an output curve of a derived type is refused.
struct Derived : CNURBS_Curve {
    Derived() : CNURBS_Curve(nullptr) {}
};

TEST(CurveSegment, PieceKeepsKnotValuesAndShape)
{
    CNURBS_Curve c(nullptr), seg(nullptr);
    Cubic(c);
    c.Extract.CurveSegment(0.3, 0.76, &seg);
    const std::vector<double> k = Knots(seg);
    // Asserted first, since the loop below indexes k from both ends.
    ASSERT_EQ(k.size(), static_cast<std::size_t>(seg.GetNumCtrl() + 4));
    for (int i = 0; i < 4; ++i) {
        // Exact comparison: the segment must keep the given values as doubles, neither rescaled to
        // [0, 1] nor rounded to float.
        EXPECT_EQ(k[i], 0.3);
        EXPECT_EQ(k[k.size() - 1 - i], 0.76);
    }
    for (double u = 0.3; u <= 0.76; u += 0.02)
        ExpectSamePoint(seg.Analyse.ComputePoint(u), c.Analyse.ComputePoint(u));

    // From the clamped start: the segment begins at control point 0.
    c.Extract.CurveSegment(0.0, 0.4, &seg);
    EXPECT_EQ(seg.get_CtrlPts(0), c.get_CtrlPts(0));
    ExpectSamePoint(seg.Analyse.ComputePoint(0.2), c.Analyse.ComputePoint(0.2));

    // Into the owning curve itself.
    const CPoint3f at = c.Analyse.ComputePoint(0.6);
    // The expected point is taken before this call, because the call replaces the curve it reads
    // from. The cut at 0.5 also falls on the existing inner knot.
    c.Extract.CurveSegment(0.5, 1.0, &c);
    EXPECT_EQ(c.GetStartU(), 0.5);
    ExpectSamePoint(c.Analyse.ComputePoint(0.6), at);
}

TEST(CurveSegment, RefusesBadArguments)
{
    CNURBS_Curve c(nullptr), out(nullptr);
    Cubic(c);
    // Equal ends are refused, so u_start must be strictly smaller.
    EXPECT_TRUE(Catch([&] { c.Extract.CurveSegment(0.4, 0.4, &out); }).Says("u_start should be less than u_end"));
    EXPECT_EQ(Catch([&] { c.Extract.CurveSegment(0.4, 1.0001, &out); }).Param(), "u_end");
    EXPECT_EQ(Catch([&] { c.Extract.CurveSegment(0.1, 0.4, nullptr); }).reason, ZPK_NULL_PARAMETER);
    Derived d;
    const auto t = Catch([&] { c.Extract.CurveSegment(0.1, 0.4, &d); });
    EXPECT_EQ(t.reason, ZPK_INVALID_POINTER);
    EXPECT_EQ(t.Param(), "pExtractedCurve");
    EXPECT_TRUE(IsCNURBS_Curve(&c));
    EXPECT_FALSE(IsCNURBS_Curve(nullptr));
    // The check wants the exact class: a derived object fails it just as a null pointer does.
    EXPECT_FALSE(IsCNURBS_Curve(&d));
}

TEST(CurveInflexions, SCurveHasOneLineNone)
{
    // A cubic Bézier with an S shape; its inflexion lies at u = 0.5 by symmetry.
    CNURBS_Curve s(nullptr), line(nullptr);
    Build(s, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, -1, 0, 1}, {3, 0, 0, 1}});
    CPointSet pts(nullptr);
    s.Extract.InflexionPoints(&pts);
    ASSERT_EQ(pts.GetNumPts(), 1);
    // Here x = 3u and y = 3u(1 - u)(1 - 2u), whose second derivative is zero at u = 0.5, so the
    // expected point is (1.5, 0, 0).
    ExpectSamePoint(pts.GetSection(0).get_Pts(0), s.Analyse.ComputePoint(0.5), 1e-3f);
    Build(line, {0, 0, 1, 1}, 2, {{0, 0, 0, 1}, {5, 1, 0, 1}});
    line.Extract.InflexionPoints(&pts);
    // pts still held the point of the S curve, so a count of 0 also shows that old results are
    // cleared and not added to.
    EXPECT_EQ(pts.GetNumPts(), 0);

    s.Extract.InflexionPoints_planar(CPoint3f(0, 0, 1), &pts);
    EXPECT_EQ(pts.GetNumPts(), 1);
    // The point set is null as well, yet the zero normal is what gets reported.
    const auto t = Catch([&] { s.Extract.InflexionPoints_planar(CPoint3f(0, 0, 0), nullptr); });
    EXPECT_EQ(t.reason, ZPK_GEOMETRY_UNHANDLED);
    EXPECT_TRUE(t.Says("Zero magnitude curve normal"));
}

void Bezier(CNURBS_Curve& c, CCtrlPoint a, CCtrlPoint b, CCtrlPoint cc, CCtrlPoint d)
{
    Build(c, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {a, b, cc, d});
}

TEST(CurveMerge, BasicJoinsEndToStart)
{
    CNURBS_Curve f(nullptr), s(nullptr), r(nullptr);
    Bezier(f, {0, 0, 0, 1}, {1, 1, 0, 1}, {2, 1, 0, 1}, {3, 0, 0, 1});
    Bezier(s, {3, 0, 0, 1}, {4, -1, 0, 1}, {5, -1, 0, 1}, {6, 0, 0, 1});
    r.Merge.Basic(f, s, false);
    EXPECT_EQ(r.GetNumCtrl(), 7);
    // The first four knots of f, then knots 1 to 7 of s moved up by 1.
    EXPECT_EQ(Knots(r), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}));
    // Both curves have (3, 0, 0) here, so averaging leaves it unchanged.
    EXPECT_EQ(r.get_CtrlPts(3), CCtrlPoint(3, 0, 0, 1));
    ExpectSamePoint(r.Analyse.ComputePoint(1.0), CPoint3f(3, 0, 0));

    r.Merge.WithoutMultiplicity(f, s, false);
    EXPECT_EQ(r.GetNumCtrl(), 5);
    // The knot at 1 now occurs once instead of three times, and 4 + 4 - 3 = 5 control points
    // remain.
    EXPECT_EQ(Knots(r), (std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}));

    // The reversed second curve with the flag joins as the right-way curve does without it.
    CNURBS_Curve rev(nullptr), r2(nullptr);
    rev.Copy(s);
    rev.Modify.Reverse();
    r.Merge.Basic(f, s, false);
    // The distances between the ends are 6, 3, 3 and 0, in the order start-start, start-end,
    // end-start, end-end. The last is smallest, so only the second curve is turned back.
    r2.Merge.Basic(f, rev, true);
    EXPECT_EQ(Knots(r), Knots(r2));
    for (int i = 0; i < r.GetNumCtrl(); ++i)
        EXPECT_EQ(r.get_CtrlPts(i), r2.get_CtrlPts(i));

    // A rational input makes the join rational.
    s.SetNonRational(false);
    // The two flags differ on purpose. All weights are 1, so it is the flag of s, not a weight,
    // that makes the result rational.
    f.SetNonRational(true);
    r.Merge.Basic(f, s, false);
    EXPECT_FALSE(r.IsNonRational());

    // A quadratic second curve is raised to the cubic.
    CNURBS_Curve q(nullptr);
    Build(q, {0, 0, 0, 1, 1, 1}, 3, {{3, 0, 0, 1}, {4, 2, 0, 1}, {5, 0, 0, 1}});
    r.Merge.Basic(f, q, false);
    EXPECT_EQ(r.GetOrder(), 4);
    // Basic has just accepted the same pair by raising q; this join refuses it, because it looks
    // at the order of the inputs as given.
    const auto t = Catch([&] { r.Merge.WithoutMultiplicity(f, q, false); });
    EXPECT_TRUE(t.Says("Curve not degree 3"));
    EXPECT_EQ(t.Param(), "secondCurv");
    CNURBS_Curve un(nullptr);
    un.Copy(f);
    un.Modify.Unclamp();
    // Both inputs are wrong here, one unclamped and one quadratic. The clamping test runs first,
    // so that is the error expected.
    const auto t2 = Catch([&] { r.Merge.WithoutMultiplicity(un, q, false); });
    EXPECT_TRUE(t2.Says("Curve is unclamped"));
    EXPECT_EQ(t2.Param(), "firstCurv");
}

TEST(CurveSplit, AtUValueGivesTwoClampedPieces)
{
    CNURBS_Curve c(nullptr), a(nullptr), b(nullptr);
    Cubic(c);
    // The start of the range itself is refused, not just values outside it.
    EXPECT_EQ(Catch([&] { c.Segment.AtUValue(0.0, &a, &b); }).reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(Catch([&] { c.Segment.AtUValue(0.3, nullptr, &b); }).Param(), "pFirstCurve");
    c.Segment.AtUValue(0.3, &a, &b);
    // Three insertions at 0.3 bring 5 points to 8, and the point at the cut is counted in both
    // pieces: 9 in all.
    EXPECT_EQ(a.GetNumCtrl() + b.GetNumCtrl(), c.GetNumCtrl() + 4);
    const CPoint3f at = c.Analyse.ComputePoint(0.3);
    ExpectSamePoint(a.Analyse.ComputePoint(a.GetEndU()), at);
    ExpectSamePoint(b.Analyse.ComputePoint(b.GetStartU()), at);
    // b is evaluated at 0.8 without any conversion, since the pieces keep the parameters of the
    // split curve.
    ExpectSamePoint(b.Analyse.ComputePoint(0.8), c.Analyse.ComputePoint(0.8));
}

} // namespace

namespace {

// A round trip: the knots and the shape must come back within a tolerance, not exactly. The count
// is asserted before the knots are compared one by one.
TEST(CurveClampAndExtrapolate, UnclampThenClampRestores)
{
    CNURBS_Curve c(nullptr), u(nullptr);
    Cubic(c);
    u.Copy(c);
    u.Modify.Unclamp();
    u.Modify.Clamp();
    EXPECT_FALSE(u.IsPeriodic());
    ASSERT_EQ(u.GetNumCtrl(), c.GetNumCtrl());
    for (int i = 0; i < c.GetNumKnots(); ++i)
        EXPECT_NEAR(u.get_Knots(i), c.get_Knots(i), 1e-6);
    for (double t = 0; t <= 1.0; t += 0.1)
        ExpectSamePoint(u.Analyse.ComputePoint(t), c.Analyse.ComputePoint(t), 1e-4f);
}

TEST(CurveClampAndExtrapolate, ExtrapolateEndOfAStraightSegment)
{
    // Runs once to the end of the curve and once with a segment that stops at 0.76.
    for (double end : {1.0, 0.76}) {
        CNURBS_Curve c(nullptr), seg(nullptr);
        c.Create.FromTwoPoints(CPoint3f(0, 0, 0), CPoint3f(4, 0, 0), 5, 3);
        c.Extract.CurveSegment(0.0, end, &seg);
        // Saved before the call, as the end is expected to move by exactly the given distance from
        // here, along the line.
        const CPoint3f e = seg.Extract.EndPoint();
        seg.Modify.ExtrapolateEnd(2.0);
        ExpectSamePoint(seg.Extract.EndPoint(), CPoint3f(e.x + 2.0f, 0, 0), 1e-4f);
        ExpectSamePoint(seg.Extract.StartPoint(), CPoint3f(0, 0, 0), 1e-5f);
        // The middle is computed from the range after the extension, so the test assumes nothing
        // about how the end parameter changes.
        EXPECT_NEAR(seg.Analyse.ComputePoint(0.5 * (seg.GetStartU() + seg.GetEndU())).y, 0.0f, 1e-5f);
    }
    CNURBS_Curve c(nullptr);
    c.Create.FromTwoPoints(CPoint3f(0, 0, 0), CPoint3f(4, 0, 0), 5, 3);
    // A distance of 0 is refused. The same curve is used again afterwards, so the refusal must
    // leave it usable.
    const auto t = Catch([&] { c.Modify.ExtrapolateEnd(0); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "distance");
    c.Modify.ExtrapolateStart(1.0);
    // Extending the start goes backwards along the line, from x = 0 to x = -1.
    ExpectSamePoint(c.Extract.StartPoint(), CPoint3f(-1, 0, 0), 1e-4f);
}

} // namespace
