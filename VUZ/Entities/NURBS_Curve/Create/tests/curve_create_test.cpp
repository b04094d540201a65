// Curves from points, nets and arcs, and the interpolation and approximation of scans.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace VUZ;
using namespace curve_test;
using entity_test::Catch;
using entity_test::OutputCapture;

namespace {

// A call that refuses its arguments: ZPK_INVALID_PARAMETER with the parameter and the message named, the
// quarter circle it was given left as it was.
struct RefusalCase {
    // Label printed with each failed expectation, since all cases share the same assertion lines.
    const char* what;
    std::function<void(CNURBS_Curve&)> call;
    // The parameter name must match exactly, while the message is looked for in the exception's
    // text.
    const char* param;
    const char* message;
};

void ExpectRefusals(const std::vector<RefusalCase>& cases)
{
    for (const RefusalCase& k : cases) {
        // Each case gets a new curve, so a call that damages its curve can't affect the cases
        // after it.
        CNURBS_Curve c(nullptr);
        curve_test::QuarterCircle(c, 2.0);
        // The curve already has content when the snapshot is taken. A call that resets it before
        // checking its arguments would show up in the comparison below.
        const Snapshot before(c);
        const auto t = Catch([&] { k.call(c); });
        EXPECT_TRUE(t.thrown) << k.what;
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER) << k.what;
        EXPECT_EQ(t.Param(), k.param) << k.what;
        EXPECT_TRUE(t.Says(k.message)) << k.what << ": " << t.text;
        EXPECT_TRUE(Snapshot(c) == before) << k.what;
    }
}

// Divides by the weight, because control points are stored in homogeneous form. The result can
// then be compared with the points passed in.
CPoint3f Cart(const CNURBS_Curve& c, int i)
{
    const CCtrlPoint& q = c.get_CtrlPts(i);
    return CPoint3f(static_cast<float>(q.x / q.w), static_cast<float>(q.y / q.w), static_cast<float>(q.z / q.w));
}

// A working point set with one section per list of points.
void Fill(CPointSet& ps, const std::vector<std::vector<CPoint3f>>& sections)
{
    // The flag is true for the first point of each list and opens a new section. Lists of 3 and 10
    // points therefore give two sections.
    for (const auto& s : sections)
        for (std::size_t i = 0; i < s.size(); ++i)
            ps.Modify.AddPoint(s[i], i == 0);
}

// x grows by 1 per point, so no chord is shorter than 1 and the chord-length checks pass. The sine
// and the square keep the points off a straight line.
std::vector<CPoint3f> Wave(int n)
{
    std::vector<CPoint3f> pts;
    for (int i = 0; i < n; ++i)
        pts.emplace_back(static_cast<float>(i), std::sin(i * 0.7f), 0.1f * static_cast<float>(i * i));
    return pts;
}

// Searching backwards from position 0 can match only at the start of the line. The comparison
// yields 0 or 1, which is added to the count.
int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix)
{
    int n = 0;
    for (const std::string& l : lines)
        n += l.rfind(prefix, 0) == 0;
    return n;
}

TEST(CurveCreate, StraightCurvesSpaceTheirControlPointsEvenly)
{
    const CPoint3f a(1, 2, 3), b(4, -2, 9);
    struct Case {
        int num, degree;
        std::vector<double> knots;
    };
    // Two points of degree 1 and four of degree 3 have no inner knots. Six of degree 2 have 6 - 2
    // - 1 = 3, at quarter steps.
    for (const Case& k : {Case{2, 1, {0, 0, 1, 1}}, Case{4, 3, {0, 0, 0, 0, 1, 1, 1, 1}},
                          Case{6, 2, {0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1}}}) {
        CNURBS_Curve c(nullptr);
        // Set beforehand to show that FromTwoPoints clears the flag and doesn't merely leave a new
        // curve open.
        c.SetClosed(true);
        c.Create.FromTwoPoints(a, b, k.num, k.degree);
        EXPECT_FALSE(c.IsClosed());
        ASSERT_EQ(c.GetNumCtrl(), k.num);
        EXPECT_EQ(Knots(c), k.knots);
        // The ends are compared exactly, because they are assigned and not interpolated.
        EXPECT_EQ(Cart(c, 0), a);
        EXPECT_EQ(Cart(c, k.num - 1), b);
        // Uniform speed: C(t) = a + t (b - a).
        for (double t : {0.1, 0.5, 0.9})
            EXPECT_LT(PointDistance(c.Analyse.ComputePoint(t), a + (b - a) * static_cast<float>(t)), 1e-5)
                << k.num << " " << t;
    }
    CNURBS_Curve c(nullptr);
    c.Create.FromTwoPoints(a, b, 4, 3);
    // The Greville abscissae of a cubic on four control points are 0, 1/3, 2/3 and 1, which puts
    // the inner control points at thirds of the segment.
    EXPECT_LT(PointDistance(Cart(c, 1), a + (b - a) * (1.0f / 3)), 1e-6);
    EXPECT_LT(PointDistance(Cart(c, 2), a + (b - a) * (2.0f / 3)), 1e-6);
}

TEST(CurveCreate, NetsAndFourPoints)
{
    CNURBS_Curve c(nullptr);
    // With four points and degree 3 the net has no inner knots, so the control points form one
    // Bezier segment.
    c.Create.FromFourPoints(CPoint3f(0, 0, 0), CPoint3f(1, 1, 0), CPoint3f(2, 1, 0), CPoint3f(3, 0, 0), 3);
    EXPECT_EQ(Knots(c), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(Cart(c, 2), CPoint3f(2, 1, 0));
    EXPECT_EQ(c.get_CtrlPts(3).w, 1.0);

    CPointSet net(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    Fill(net, {Wave(5)});
    c.Create.FromCtrlNet(net, 2);
    // Five points of degree 2 leave 5 - 2 = 3 equal spans, hence inner knots at 1/3 and 2/3. The
    // same curve object is used again, so its former four points have to give way.
    EXPECT_EQ(Knots(c), (std::vector<double>{0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1}));
    EXPECT_EQ(Cart(c, 4), Wave(5)[4]);
}

TEST(CurveCreate, RefusalsLeaveTheCurveAlone)
{
    CPointSet empty(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    CPointSet two(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    Fill(two, {Wave(3), Wave(3)});
    CPointSet three(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    Fill(three, {Wave(3)});
    CZPK_Array<CPoint3f> pts3;
    for (const CPoint3f& q : Wave(3))
        pts3.PushBack(q, 1);
    const CPoint3f a(0, 0, 0), b(1, 0, 0);
    // Several cases carry two errors at once to pin the order of the checks. Count 0 with degree 0
    // must name degree, while three array points with degree 0 must name pts, and the empty net is
    // reported before its degree.
    const std::vector<RefusalCase> cases = {
        {"num_ctrl = degree", [&](CNURBS_Curve& c) { c.Create.FromTwoPoints(a, b, 3, 3); }, "num_ctrl",
         "Num of ctrl points should be at least equal to the order of curve"},
        {"degree first", [&](CNURBS_Curve& c) { c.Create.FromTwoPoints(a, b, 0, 0); }, "degree",
         "Degree must be greater than zero"},
        {"array of three", [&](CNURBS_Curve& c) { c.Create.FromTwoPoints(pts3, 4, 0); }, "pts", "2 points required"},
        {"four from three", [&](CNURBS_Curve& c) { c.Create.FromFourPoints(pts3, 2); }, "pts", "4 points required"},
        {"degree 4 of four", [&](CNURBS_Curve& c) { c.Create.FromFourPoints(a, b, a, b, 4); }, "ctrlNetPts",
         "Number of points less than or equal to degree"},
        {"empty net", [&](CNURBS_Curve& c) { c.Create.FromCtrlNet(empty, 0); }, "ctrlNet", "No points in pointset"},
        {"two sections", [&](CNURBS_Curve& c) { c.Create.FromCtrlNet(two, 1); }, "ctrlNetPts",
         "Pointset has mutliple sections"},
        {"net too small", [&](CNURBS_Curve& c) { c.Create.FromCtrlNet(three, 3); }, "ctrlNetPts",
         "Number of points less than or equal to degree"},
        {"zero sweep", [&](CNURBS_Curve& c) { c.Create.CircularArc(a, b, CPoint3f(0, 1, 0), 1, 30, 30); }, "endAngle",
         "Invalid sweep angle"},
        {"sweep above 360", [&](CNURBS_Curve& c) { c.Create.CircularArc(a, b, CPoint3f(0, 1, 0), 1, 0, 400); },
         "endAngle", "Invalid sweep angle"},
    };
    ExpectRefusals(cases);
}

TEST(CurveCreate, CircularArcsBySweep)
{
    const CPoint3f centre(1, 2, 3), X(1, 0, 0), Y(0, 1, 0);
    const float r = 2.5f;
    struct Case {
        float start, end;
        int numCtrl;
        std::vector<double> inner;
        bool closed;
    };
    // Floats on purpose: the arc rounds its inner knots to float before storing them, so double
    // thirds would fail the exact comparison.
    const float third = 1.0f / 3, twoThirds = 2.0f / 3;
    // The sweeps sit on the upper limits of one to four segments. The case from 350 to 10 crosses
    // zero and must come out as a single segment of 20 degrees.
    for (const Case& k : {Case{0, 90, 3, {}, false}, Case{0, 180, 5, {0.5, 0.5}, false},
                          Case{0, 270, 7, {third, third, twoThirds, twoThirds}, false},
                          Case{0, 360, 9, {0.25, 0.25, 0.5, 0.5, 0.75, 0.75}, true}, Case{350, 10, 3, {}, false}}) {
        CNURBS_Curve c(nullptr);
        c.Create.CircularArc(centre, X, Y, r, k.start, k.end);
        ASSERT_EQ(c.GetNumCtrl(), k.numCtrl) << k.end;
        std::vector<double> expected = {0, 0, 0};
        expected.insert(expected.end(), k.inner.begin(), k.inner.end());
        expected.insert(expected.end(), {1, 1, 1});
        EXPECT_EQ(Knots(c), expected) << k.end;
        EXPECT_EQ(c.IsClosed(), k.closed) << k.end;
        // Repeats the arc's own rule: an end below the start gets one full turn, so 350 to 10
        // gives 20.
        const float sweep = k.end > k.start ? k.end - k.start : k.end + 360 - k.start;
        // Seven control points mean (7 - 1) / 2 = 3 segments. The weight is the cosine of half a
        // segment's angle, rounded to float as the arc does.
        const float w1 = static_cast<float>(std::cos(sweep / ((k.numCtrl - 1) / 2) / 2 * 3.14159265358979323846 / 180));
        // Odd indexes are the middle points between two arc points and carry the reduced weight.
        // Even ones lie on the circle with weight 1.
        for (int i = 0; i < k.numCtrl; ++i)
            EXPECT_EQ(c.get_CtrlPts(i).w, i % 2 ? static_cast<double>(w1) : 1.0) << i;
        // Sampling between the control points shows that weights and knots fit together, since a
        // wrong weight would pull the curve off the radius.
        for (int s = 0; s <= 20; ++s) {
            const CPoint3f q = c.Analyse.ComputePoint(s / 20.0);
            EXPECT_NEAR(PointDistance(q, centre), r, 1e-5) << k.end << " " << s;
        }
    }
    CNURBS_Curve c(nullptr);
    c.Create.CircularArc(centre, X, Y, r, 0, 270);
    // The literals are the floats nearest to 1/3 and 2/3 widened to double. Knots 3 and 5 are the
    // first of each double pair.
    EXPECT_EQ(c.get_Knots(3), 0.3333333432674408);
    EXPECT_EQ(c.get_Knots(5), 0.6666666865348816);
    EXPECT_EQ(c.get_CtrlPts(1).w, static_cast<double>(static_cast<float>(std::cos(3.14159265358979323846 / 4))));
}

// ---- scans ----

TEST(CurveScans, BezierInterpolationForEveryType)
{
    // Four points of degree 3 leave no inner knots, so every type must produce the same knot
    // vector, although the parameters of the inner points differ.
    const std::vector<CPoint3f> pts = Wave(4);
    CPointSet ps(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    Fill(ps, {pts});
    // Values outside 0 to 3 take the Greville branch for the parameters, which 4, 7 and -1
    // exercise.
    for (int type : {0, 1, 2, 3, 4, 7, -1}) {
        CNURBS_Curve c(nullptr);
        c.Create.InterpolateScan(*ps.GetHead(), 3, type);
        ASSERT_EQ(c.GetNumCtrl(), 4) << type;
        EXPECT_EQ(Knots(c), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1})) << type;
        EXPECT_FALSE(c.IsClosed());
        EXPECT_LT(PointDistance(c.Analyse.ComputePoint(0.0), pts[0]), 1e-4);
        EXPECT_LT(PointDistance(c.Analyse.ComputePoint(1.0), pts[3]), 1e-4);
        // The inner points have a different parameter for each type, so the test looks for the
        // closest point on the curve instead of evaluating at a known one.
        for (const CPoint3f& q : pts)
            EXPECT_LT(PointDistance(c.Analyse.ComputeClosestPointToPoint(q), q), 1e-3) << type;
    }
}

TEST(CurveScans, ParametersKnotsAndTheirDebugLines)
{
    // These numbers leave 9 - 3 - 1 = 5 inner knots, which sets the number of debug lines expected
    // below.
    const int N = 9, p = 3;
    std::vector<CPoint3f> pts = Wave(N);
    CPointSet ps(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    Fill(ps, {pts});
    struct Case {
        int type;
        int knotLines;
    };
    std::vector<double> type4Pts;
    // Types 2, 4 and 7 print the 5 inner knots twice, once for the working vector and once for the
    // curve, which makes 10 lines. Type 3 prints only the curve's 5, and types 0 and 1 print none.
    for (const Case& k : {Case{0, 0}, Case{1, 0}, Case{2, 2 * (N - p - 1)}, Case{3, N - p - 1},
                          Case{4, 2 * (N - p - 1)}, Case{7, 2 * (N - p - 1)}}) {
        OutputCapture out;
        CNURBS_Curve c(nullptr);
        c.Create.InterpolateScan(*ps.GetHead(), p, k.type);
        EXPECT_EQ(CountPrefix(out.debug, "knot:"), k.knotLines) << k.type;
        EXPECT_EQ(CountPrefix(out.debug, "Multiplication of ATA took: "), 1) << k.type;
        ASSERT_EQ(c.GetNumCtrl(), N);
        if (k.type >= 3) {
            for (int j = 1; j <= N - p - 1; ++j)
                EXPECT_EQ(c.get_Knots(p + j), static_cast<double>(j) / (N - p)) << k.type;
        }
        if (k.type == 2) {
            // The universal type divides by N - p + 1 = 7, so the last inner knot, at index 8, is
            // 5/7. The other types from 3 upwards divide by 6 and end at 5/6.
            EXPECT_EQ(c.get_Knots(N - 1), static_cast<double>(N - p - 1) / (N - p + 1));
        }
        // Only the uniform type has parameters that can be written down directly, i / 8 here, so
        // each point can be compared at its own parameter.
        if (k.type == 3) {
            for (int i = 0; i < N; ++i)
                EXPECT_LT(PointDistance(c.Analyse.ComputePoint(static_cast<float>(i) / (N - 1)), pts[i]), 1e-4) << i;
        }
        std::vector<double> stored = Snapshot(c).pts;
        // Kept for the comparison with type 7, so case 4 must stay ahead of case 7 in the list.
        if (k.type == 4)
            type4Pts = stored;
        if (k.type == 7) {
            EXPECT_EQ(stored, type4Pts);
        }
    }

    // Equal end points close the curve.
    pts.push_back(pts[0]);
    CPointSet loop(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    Fill(loop, {pts});
    CNURBS_Curve c(nullptr);
    c.Create.InterpolateScan(*loop.GetHead(), p, 0);
    // The repeated point is an exact copy, so the squared distance between the ends is exactly
    // zero, as the fit demands.
    EXPECT_TRUE(c.IsClosed());
}

TEST(CurveScans, ListFormsAndTheirChecks)
{
    CPointSet ps(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    // The section of 3 points is the short one. It is enough for degree 2, too few for degree 3
    // and below the minimum of 4 for interpolation.
    Fill(ps, {Wave(3), Wave(10)});
    {
        OutputCapture out;
        CZPK_ObjectList<CNURBS_Curve> list(1);
        CNURBS_Curve_Create::InterpolateScans(ps, &list, 2, 0);
        // Only the section of 10 points yields a curve. The other one passes the degree check but
        // is skipped with the warning.
        EXPECT_EQ(list.Count(), 1);
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_EQ(out.warnings[0], "Point set scan has fewer than 4 points");
        EXPECT_EQ(list.GetAt(0)->GetNumCtrl(), 10);
    }
    {
        CZPK_ObjectList<CNURBS_Curve> list(1);
        const auto t = Catch([&] { CNURBS_Curve_Create::InterpolateScans(ps, &list, 3, 0); });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
        EXPECT_EQ(t.Param(), "scanPts");
        // The short section is found before any fit starts, so the section of 10 points adds no
        // curve either.
        EXPECT_EQ(list.Count(), 0);
    }
    {
        CZPK_ObjectList<CNURBS_Curve> list(1);
        // Approximation has no minimum of 4 points: three points with three control points of
        // degree 2 are fitted, so both sections appear in the list.
        CNURBS_Curve_Create::ApproximateScans(ps, 3, &list, 2);
        EXPECT_EQ(list.Count(), 2);
        const auto t = Catch([&] { CNURBS_Curve_Create::ApproximateScans(ps, 2, &list, 2); });
        EXPECT_EQ(t.Param(), "num_ctrl_pts");
        // The refused second call leaves the two curves of the first one in place.
        EXPECT_EQ(list.Count(), 2);
    }
    // Both list functions must report a missing list with its own reason code and not as an
    // invalid parameter.
    for (bool interpolate : {true, false}) {
        const auto t = Catch([&] {
            if (interpolate)
                CNURBS_Curve_Create::InterpolateScans(ps, nullptr, 2, 0);
            else
                CNURBS_Curve_Create::ApproximateScans(ps, 4, nullptr, 2);
        });
        EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
        EXPECT_EQ(t.Param(), "list");
    }
}

TEST(CurveScans, ApproximationOfAStraightScan)
{
    std::vector<CPoint3f> pts;
    // The points are evenly spaced on a line, so their chord-length parameters are k / 49, and a
    // point's parameter equals its fraction of the way.
    for (int i = 0; i < 50; ++i)
        pts.emplace_back(2.0f * i, 1.0f + i, -0.5f * i);
    CPointSet ps(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    Fill(ps, {pts});
    CNURBS_Curve c(nullptr);
    c.Create.ApproximateScan(*ps.GetHead(), 6, 3, false);
    ASSERT_EQ(c.GetNumCtrl(), 6);
    // Six control points of degree 3 leave three equal spans, with inner knots at 1/3 and 2/3.
    EXPECT_EQ(Knots(c), (std::vector<double>{0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1}));
    for (double u : {0.0, 0.3, 0.77, 1.0}) {
        const CPoint3f q = c.Analyse.ComputePoint(u);
        // A spline can reproduce a linear function, so the least-squares fit should fall on the
        // segment itself. The tolerance covers float rounding only.
        const CPoint3f e = pts[0] + (pts[49] - pts[0]) * static_cast<float>(u);
        EXPECT_LT(PointDistance(q, e), 1e-3) << u;
    }
}

TEST(CurveScans, ClosedPeriodicFitRepeatsItsFirstControlPoints)
{
    // Uniform periodic cubic of 9 control points on [0, 1]; the last 3 repeat the first 3.
    CNURBS_Curve c(nullptr);
    std::vector<double> knots;
    // Thirteen knots for 9 control points of order 4. The steps of 1/6 run from -0.5 to 1.5, and
    // the curve's range lies between index 3, which is 0, and index 9, which is 1.
    for (int i = -3; i <= 9; ++i)
        knots.push_back(i / 6.0);
    // The coordinates are placeholders for the fit to replace. The weight of 1 matters, because
    // the fit writes only x, y and z.
    std::vector<CCtrlPoint> pts(9, CCtrlPoint(0, 0, 0, 1));
    Build(c, knots, 4, pts);
    c.SetPeriodic(true);
    c.SetClosed(true);
    CPointSet ps(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    ps.CheckSpace(1, 60, 5);
    // The parameters stop at 59/60, so the starting point of the circle is not entered a second
    // time at u = 1.
    for (int k = 0; k < 60; ++k) {
        const double a = 2 * 3.14159265358979323846 * k / 60;
        ps.GetHead()->set_Pts(k, CPoint3f(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0.0f));
        ps.GetHead()->set_CUV(k, CPoint2f(static_cast<float>(k / 60.0), 0.0f));
    }
    c.Create.ApproximateScan(*ps.GetHead());
    for (int i = 0; i < 3; ++i) {
        // Exact equality is right here, since both control points are written from the same solved
        // unknown: 6, 7 and 8 take the values of 0, 1 and 2.
        EXPECT_EQ(c.get_CtrlPts(6 + i).x, c.get_CtrlPts(i).x) << i;
        EXPECT_EQ(c.get_CtrlPts(6 + i).y, c.get_CtrlPts(i).y) << i;
    }
    // A cubic without varying weights can only approximate a circle, hence the wide tolerance. The
    // value 0.99 lies past the last sample and tests the wrap to the start.
    for (double u : {0.0, 0.3, 0.65, 0.99})
        EXPECT_NEAR(c.Analyse.ComputePoint(u).Mag(), 1.0f, 0.02f) << u;
    // This overload fits to the knots it finds and must not change them.
    EXPECT_EQ(Knots(c), knots);
}

TEST(CurveScans, RefusedScansLeaveTheCurveAlone)
{
    CPointSet same(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    // Six equal points make every chord zero. The section also has no u values, which the case
    // without parameters relies on.
    Fill(same, {std::vector<CPoint3f>(6, CPoint3f(1, 1, 1))});
    // A scan parameterised beyond the end of the curve.
    CPointSet beyond(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    beyond.CheckSpace(1, 8, 5);
    // The parameters run from 0 to 7 * 0.2 = 1.4, so only the upper end of the range is violated.
    for (int i = 0; i < 8; ++i) {
        beyond.GetHead()->set_Pts(i, CPoint3f(static_cast<float>(i), 0, 0));
        beyond.GetHead()->set_CUV(i, CPoint2f(i * 0.2f, 0.0f));
    }
    // The case with 7 control points for 6 points must report the count although its chord length
    // is zero too, which pins the order of the checks. The degree case uses uniform parameters, so
    // chord length plays no part in it.
    const std::vector<RefusalCase> cases = {
        {"chordal", [&](CNURBS_Curve& c) { c.Create.InterpolateScan(*same.GetHead(), 3, 0); }, "scanPts",
         "Total chord length of scan is zero"},
        {"centripetal", [&](CNURBS_Curve& c) { c.Create.InterpolateScan(*same.GetHead(), 3, 1); }, "scanPts",
         "Total chord length of scan is zero"},
        {"approximation", [&](CNURBS_Curve& c) { c.Create.ApproximateScan(*same.GetHead(), 4, 3, false); }, "scanPts",
         "Total chord length of scan is zero"},
        {"beyond the end", [&](CNURBS_Curve& c) { c.Create.ApproximateScan(*beyond.GetHead()); }, "scanPts",
         "Pointset parameterisation incompatible with curve"},
        {"no parameters", [&](CNURBS_Curve& c) { c.Create.ApproximateScan(*same.GetHead()); }, "scanPts",
         "No parameterisation in scan"},
        {"too few points", [&](CNURBS_Curve& c) { c.Create.ApproximateScan(*same.GetHead(), 7, 3, false); }, "",
         "Number of scan points less than desired control points"},
        {"degree", [&](CNURBS_Curve& c) { c.Create.InterpolateScan(*same.GetHead(), 6, 3); }, "scanPts",
         "Number of scan points less than or equal to degree"},
    };
    ExpectRefusals(cases);
    // Uniform parameters need no chord length.
    CNURBS_Curve c(nullptr);
    // The scan refused above for types 0 and 1 is accepted with type 3, whose parameters k / 5
    // stay distinct even when the points coincide.
    EXPECT_FALSE(Catch([&] { c.Create.InterpolateScan(*same.GetHead(), 3, 3); }).thrown);
}

} // namespace
