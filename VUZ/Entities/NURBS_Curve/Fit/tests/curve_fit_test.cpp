/*
 * Checks two ways of fitting a curve to a point set, and the degree elevation of a single Bezier
 * section. The fit tests build a curve, sample it into a point set that carries a parameter for
 * each point, run a fit that changes the curve in place, and compare the result with a snapshot or
 * with the sampled curve. FitToPoints1 solves directly and is expected to recover the sampled
 * curve; FitToPoints2 iterates and smooths, so it is held to other expectations. Messages are
 * caught by an OutputCapture, which must exist before the fit is called.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace VUZ;
using vuz_test::Catch;
using vuz_test::OutputCapture;

namespace {

// A clamped uniform curve on [0, 1] with the given Cartesian control points and weights.
void Uniform(CNURBS_Curve& c, int order, const std::vector<CCtrlPoint>& cartesian)
{
    // CheckSpace has to come first, as it makes room for the points. No knot is set here, so the
    // clamped uniform knots come from it as well: 7 points of order 4 give 11 knots and four spans
    // of 0.25.
    c.CheckSpace(static_cast<unsigned>(cartesian.size()), static_cast<unsigned>(order));
    for (int i = 0; i < static_cast<int>(cartesian.size()); ++i) {
        const CCtrlPoint& p = cartesian[static_cast<std::size_t>(i)];
        // The curve stores weighted coordinates: the point (2, -1, 1) with weight 2 goes in as (4,
        // -2, 2, 2).
        c.set_CtrlPts(i, CCtrlPoint(p.x * p.w, p.y * p.w, p.z * p.w, p.w));
    }
}

// Copies the control points in their stored, weighted form, so the snapshot keeps the old values
// when the curve is changed later.
std::vector<CCtrlPoint> Stored(const CNURBS_Curve& c)
{
    std::vector<CCtrlPoint> out;
    for (int i = 0; i < c.GetCtrlPtArray().Count(); ++i)
        out.push_back(c.get_CtrlPts(i));
    return out;
}

// Compares with == and no tolerance, because an operation that refuses its input must leave the
// points exactly as they were. A failing ASSERT returns from this helper only: it keeps the loop
// from reading past the shorter vector, but the calling test goes on.
void ExpectSame(const std::vector<CCtrlPoint>& a, const std::vector<CCtrlPoint>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(a[i].x == b[i].x && a[i].y == b[i].y && a[i].z == b[i].z && a[i].w == b[i].w) << i;
}

// One section of the curve's points at the given parameters, each with its parameter as (u, -1).
std::unique_ptr<CPointSet> Samples(const CNURBS_Curve& c, const std::vector<double>& params)
{
    auto ps = std::make_unique<CPointSet>(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    const int m = static_cast<int>(params.size());
    ps->CheckSpace(1, m, PTS_DATA_PTS | PTS_DATA_CUV);
    for (int i = 0; i < m; ++i) {
        const double u = params[static_cast<std::size_t>(i)];
        // The point is evaluated at the double u, while the point and the parameter are both
        // stored as floats. Control points recovered from these samples therefore need a small
        // tolerance.
        ps->GetSection(0).set_Pts(i, c.Analyse.ComputePoint(u));
        ps->GetSection(0).set_CUV(i, CPoint2f(static_cast<float>(u), -1.0f));
    }
    return ps;
}

// Both ends are included: m = 41 over [0, 1] gives steps of 1/40 = 0.025. m must be at least 2
// because of the division by m - 1.
std::vector<double> Evenly(int m, double from, double to)
{
    std::vector<double> u;
    for (int i = 0; i < m; ++i)
        u.push_back(from + (to - from) * i / (m - 1));
    return u;
}

// The labels of the timing lines, in order.
std::vector<std::string> Timings(const OutputCapture& out)
{
    // The measured seconds differ from run to run, so each label is cut right after " = ", which
    // leaves wording and order to compare.
    std::vector<std::string> labels;
    for (const std::string& s : out.shown)
        if (s.rfind("Time for ", 0) == 0 && s.size() > 14 && s.compare(s.size() - 8, 8, " seconds") == 0)
            labels.push_back(s.substr(0, s.find(" = ") + 3));
    return labels;
}

const std::vector<CCtrlPoint> kWavy = {{0, 0, 0, 1},  {1, 2, 0, 1}, {2, -1, 1, 1}, {3, 3, 0, 1},
                                       {4, 0, -1, 1}, {5, 2, 2, 1}, {6, 0, 0, 1}};

} // namespace

TEST(CurveFit, UnusablePointSetsWarnAndChangeNothing)
{
    CNURBS_Curve c(nullptr);
    Uniform(c, 4, kWavy);
    const auto before = Stored(c);

    CPointSet noSections(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    CPointSet noParameters(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    // One section with 5 points gets past the check for sections, but without PTS_DATA_CUV it
    // holds no parameters.
    noParameters.CheckSpace(1, 5, PTS_DATA_PTS);
    struct {
        const CPointSet* points;
        const char* warning;
    } cases[] = {{nullptr, "NULL point set"},
                 {&noSections, "Point set has no sections"},
                 {&noParameters, "Point set has no parameter values - please do the registration first"}};
    for (const auto& k : cases) {
        for (int method = 1; method <= 2; ++method) {
            // A new capture for each of the six runs, so that the comparison with a one-element
            // vector means exactly one warning from this call.
            OutputCapture out;
            if (method == 1)
                c.FitToPoints1(k.points);
            else
                c.FitToPoints2(k.points);
            EXPECT_EQ(out.warnings, std::vector<std::string>{k.warning}) << method;
            EXPECT_TRUE(out.shown.empty()) << k.warning; // no timing line
            ExpectSame(Stored(c), before);
        }
    }
}

TEST(CurveFit, ALaterSectionWithoutParametersFailsBeforeAnyChange)
{
    CNURBS_Curve c(nullptr);
    Uniform(c, 4, kWavy);
    const auto before = Stored(c);
    auto ps = Samples(c, Evenly(20, 0.0, 1.0));
    // The first section has parameters and the added one has none. Here both fits throw instead of
    // warning, and the snapshot shows that nothing from the good first section had been written to
    // the curve by then.
    ps->InsertSection(new CPointSet_Section(3, PTS_DATA_PTS, nullptr, nullptr));
    for (int method = 1; method <= 2; ++method) {
        OutputCapture out;
        const auto t = Catch([&] { method == 1 ? c.FitToPoints1(ps.get()) : c.FitToPoints2(ps.get()); });
        EXPECT_EQ(t.reason, ZPK_INDEX_OUT_OF_RANGE) << method;
        ExpectSame(Stored(c), before);
    }
}

TEST(CurveFit, DirectFitGivesBackTheControlPoints)
{
    CNURBS_Curve c(nullptr);
    Uniform(c, 4, kWavy);
    const auto original = Stored(c);
    // The samples must be taken before the control points are overwritten below; afterwards every
    // sample would lie at the origin. 41 samples against 7 unknown points leave the system well
    // overdetermined.
    auto ps = Samples(c, Evenly(41, 0.0, 1.0)); // 10 points per knot span
    // Start the fit from somewhere else.
    for (int i = 0; i < c.GetNumCtrl(); ++i)
        c.set_CtrlPts(i, CCtrlPoint(0, 0, 0, 1));

    OutputCapture out;
    c.FitToPoints1(ps.get());
    EXPECT_TRUE(out.warnings.empty());
    // A successful direct fit reports all five stages in this order. The Cholesky line is the one
    // that goes missing when the decomposition fails, as PointsOnPartOfTheCurve shows.
    const std::vector<std::string> expected = {
        "Time for coefficient calculation [A] = ", "Time for multiplication of [A]T[A] = ",
        "Time for multiplication of [A]T{b} = ", "Time for Cholesky decomposition solution = ",
        "Time for back substitution = "};
    EXPECT_EQ(Timings(out), expected);
    for (std::size_t i = 0; i < original.size(); ++i) {
        const CCtrlPoint& p = c.get_CtrlPts(static_cast<int>(i));
        // The stored coordinates can be compared directly with the originals, since all weights
        // are 1. The tolerance covers the float samples.
        EXPECT_NEAR(p.x, original[i].x, 2e-5) << i;
        EXPECT_NEAR(p.y, original[i].y, 2e-5) << i;
        EXPECT_NEAR(p.z, original[i].z, 2e-5) << i;
        EXPECT_EQ(p.w, 1.0);
    }
}

TEST(CurveFit, BothFitsKeepTheWeightsOfARationalCurve)
{
    std::vector<CCtrlPoint> pts = kWavy;
    pts[2].w = 2.0;
    pts[4].w = 0.5;
    CNURBS_Curve reference(nullptr);
    Uniform(reference, 4, pts);
    for (int method = 1; method <= 2; ++method) {
        // Each method gets its own curve, so the second fit does not start from the result of the
        // first.
        CNURBS_Curve c(nullptr);
        Uniform(c, 4, pts);
        auto ps = Samples(c, Evenly(41, 0.0, 1.0));
        // Move the points: the fit must follow them with the weights untouched.
        for (int i = 0; i < ps->GetSection(0).GetNumPts(); ++i)
            ps->GetSection(0).set_Pts(i, ps->GetSection(0).get_Pts(i) + CPoint3f(0.0f, 0.0f, 0.25f));
        OutputCapture out;
        method == 1 ? c.FitToPoints1(ps.get()) : c.FitToPoints2(ps.get());
        for (int i = 0; i < c.GetNumCtrl(); ++i)
            EXPECT_EQ(c.get_CtrlPts(i).w, pts[static_cast<std::size_t>(i)].w) << method << " " << i;
        // Exact data for the direct fit: the whole curve moved by 0.25 in z.
        if (method == 1) {
            // A shifted curve can be written with the same knots and weights by adding 0.25 * w to
            // each stored z: point 2, with weight 2, goes from 2 to 2.5. The direct fit can
            // therefore meet the data exactly. 0.37 lies between the samples at 0.35 and 0.375, so
            // the shape is tested away from the data. The smoothing fit may move points, so only
            // its weights are checked.
            EXPECT_NEAR(c.Analyse.ComputePoint(0.37).z, reference.Analyse.ComputePoint(0.37).z + 0.25f, 1e-4);
        }
    }
}

TEST(CurveFit, PointsOnPartOfTheCurve)
{
    // A cubic with 10 control points; points only below parameter 0.4 leave control points 6 to 9
    // without any point.
    std::vector<CCtrlPoint> pts;
    for (int i = 0; i < 10; ++i)
        pts.push_back(CCtrlPoint(i, (i * i) % 5, i % 3, 1));
    CNURBS_Curve c(nullptr);
    Uniform(c, 4, pts);
    const auto before = Stored(c);
    // 10 points of order 4 have knots at multiples of 1/7. Control point 6 first acts at 3/7,
    // about 0.429, which is beyond the last sample at 0.39, so rows 6 to 9 of [A]T[A] are zero and
    // the matrix is singular.
    auto ps = Samples(c, Evenly(30, 0.0, 0.39));

    {
        OutputCapture out;
        c.FitToPoints1(ps.get());
        EXPECT_EQ(out.warnings,
                  std::vector<std::string>{"Cholesky decomposition failure - matrix not positive definite"});
        // After the failed decomposition the Cholesky line is absent, yet the back substitution
        // line still appears.
        const std::vector<std::string> expected = {
            "Time for coefficient calculation [A] = ", "Time for multiplication of [A]T[A] = ",
            "Time for multiplication of [A]T{b} = ", "Time for back substitution = "};
        EXPECT_EQ(Timings(out), expected);
        // The second block relies on this too: its fit starts from the same points, and its
        // expected values are computed from the same snapshot.
        ExpectSame(Stored(c), before);
    }
    {
        OutputCapture out;
        c.FitToPoints2(ps.get());
        EXPECT_TRUE(out.warnings.empty());
        const std::vector<std::string> expected = {
            "Time for coefficient calculation [A] = ", "Time for multiplication of [A]T[A] = ",
            "Time for multiplication of [A]T{b} = ", "Time for iterative solution = "};
        EXPECT_EQ(Timings(out), expected);
        // Untouched rows: the inner ones go to the mean of themselves and their neighbours, the
        // last one stays.
        for (int i = 6; i <= 9; ++i) {
            const CCtrlPoint& p = c.get_CtrlPts(i);
            const CCtrlPoint& o = before[static_cast<std::size_t>(i)];
            // The means use the values from before the fit, not neighbours already smoothed. For i
            // = 7 the y values 1, 4 and 4 give 3. The test for i == 9 also keeps before[i + 1]
            // inside the vector.
            const double tx = i == 9 ? o.x : (before[i - 1].x + o.x + before[i + 1].x) / 3.0;
            const double ty = i == 9 ? o.y : (before[i - 1].y + o.y + before[i + 1].y) / 3.0;
            const double tz = i == 9 ? o.z : (before[i - 1].z + o.z + before[i + 1].z) / 3.0;
            EXPECT_NEAR(p.x, tx, 1e-5) << i;
            EXPECT_NEAR(p.y, ty, 1e-5) << i;
            EXPECT_NEAR(p.z, tz, 1e-5) << i;
        }
    }
}

// With equal steps on a line, each inner point already is the mean of itself and its neighbours,
// for example x = (4 + 6 + 8) / 3 = 6 for i = 3. Smoothing and data then agree, and the fit has no
// reason to move anything.
TEST(CurveFit, SmoothingFitLeavesAnEvenStraightPolygonInPlace)
{
    std::vector<CCtrlPoint> pts;
    for (int i = 0; i < 8; ++i)
        pts.push_back(CCtrlPoint(2.0 * i, 1.0 * i, -0.5 * i, 1));
    CNURBS_Curve c(nullptr);
    Uniform(c, 4, pts);
    auto ps = Samples(c, Evenly(60, 0.0, 1.0));
    OutputCapture out;
    c.FitToPoints2(ps.get());
    for (int i = 0; i < 8; ++i) {
        const CCtrlPoint& p = c.get_CtrlPts(i);
        EXPECT_NEAR(p.x, 2.0 * i, 1e-3) << i;
        EXPECT_NEAR(p.y, 1.0 * i, 1e-3) << i;
        EXPECT_NEAR(p.z, -0.5 * i, 1e-3) << i;
    }
}

TEST(CurveDegreeElevation, QuadraticBezierBecomesTheSameCubic)
{
    CNURBS_Curve c(nullptr);
    const CCtrlPoint P0(0, 0, 0, 1), P1(3, 6, 3, 1), P2(9, 0, -3, 1);
    Uniform(c, 3, {P0, P1, P2});
    // The elevation works in place, so the shape is sampled beforehand.
    std::vector<CPoint3f> shape;
    for (int i = 0; i <= 10; ++i)
        shape.push_back(c.Analyse.ComputePoint(i / 10.0));

    c.DegreeElevationBezierSection();
    // ASSERT rather than EXPECT, because the loops below read 8 knots and 4 control points.
    ASSERT_EQ(c.GetOrder(), 4);
    ASSERT_EQ(c.GetNumCtrl(), 4);
    const double knots[] = {0, 0, 0, 0, 1, 1, 1, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c.get_Knots(i), knots[i]) << i;
    // The ends stay, and the inner points are (P0 + 2 P1) / 3 = (2, 4, 2) and (2 P1 + P2) / 3 =
    // (5, 4, 1).
    const double expected[4][3] = {{0, 0, 0}, {2, 4, 2}, {5, 4, 1}, {9, 0, -3}};
    for (int i = 0; i < 4; ++i) {
        const CCtrlPoint& q = c.get_CtrlPts(i);
        EXPECT_NEAR(q.x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(q.y, expected[i][1], 1e-12) << i;
        EXPECT_NEAR(q.z, expected[i][2], 1e-12) << i;
        EXPECT_EQ(q.w, 1.0);
    }
    for (int i = 0; i <= 10; ++i)
        EXPECT_LT((c.Analyse.ComputePoint(i / 10.0) - shape[static_cast<std::size_t>(i)]).Mag(), 1e-5f) << i;
}

// A single Bezier section has as many control points as its order. The three curves miss this with
// 4 points at order 3, 3 points at order 4, and no points at all; each must be refused with order,
// knot count and points unchanged.
TEST(CurveDegreeElevation, OnlyASingleBezierSectionIsElevated)
{
    CNURBS_Curve more(nullptr);
    Uniform(more, 3, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}, {3, 1, 0, 1}});
    CNURBS_Curve fewer(nullptr); // knots and points of order 3, order 4 set afterwards
    Uniform(fewer, 3, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}});
    fewer.GetKnotVector().SetOrder(4);
    CNURBS_Curve empty(nullptr);
    for (CNURBS_Curve* c : {&more, &fewer, &empty}) {
        const int order = c->GetOrder();
        const int knots = c->GetNumKnots();
        const auto before = Stored(*c);
        const auto t = Catch([&] { c->DegreeElevationBezierSection(); });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
        EXPECT_EQ(t.Param(), "");
        EXPECT_TRUE(t.Says("Curve is not a single Bezier section.")) << t.text;
        EXPECT_EQ(c->GetOrder(), order);
        EXPECT_EQ(c->GetNumKnots(), knots);
        ExpectSame(Stored(*c), before);
    }
}
