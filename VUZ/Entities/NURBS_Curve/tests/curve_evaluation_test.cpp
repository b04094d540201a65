// Derivatives, normals, knot queries, basis functions and the closest-parameter searches.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace curve_evaluation_test {

using namespace VUZ;
using curve_test::Build;
using curve_test::QuarterCircle;
using entity_test::Catch;

namespace {

double Dist(const CPoint3f& a, const CPoint3f& b) { return PointDistance(a, b); }

TEST(CurveEvaluation, TangentIsTheDerivativeOfTheCartesianPolygon)
{
    // The quadratic through (1,0), (1,1), (0,1) has derivative P2 - P0 at 0.5; the rational circle's
    // own derivative there is shorter.
    CNURBS_Curve q(nullptr);
    QuarterCircle(q, 1.0);
    // P2 - P0 is (0, 1) - (1, 0) = (-1, 1), the value expected here.
    const CPoint3f t = q.Analyse.ComputeTangent(0.5);
    EXPECT_NEAR(t.x, -1.0f, 1e-6f);
    EXPECT_NEAR(t.y, 1.0f, 1e-6f);
    const double h = 1e-4;
    // Central difference between 0.4999 and 0.5001. Points are single precision, so rounding near
    // 1e-7 divided by 2e-4 leaves noise below 1e-3, far under the 0.05 the two derivatives must
    // differ by.
    const CPoint3f rational = (q.Analyse.ComputePoint(0.5 + h) - q.Analyse.ComputePoint(0.5 - h)) *
                              static_cast<float>(1.0 / (2 * h));
    EXPECT_GT(Dist(t, rational), 0.05);

    // Not normalised: a line of length 10 on [0, 1].
    CNURBS_Curve line(nullptr);
    Build(line, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {0, 10.0 / 3, 0, 1}, {0, 20.0 / 3, 0, 1}, {0, 10, 0, 1}});
    // The control points are evenly spaced 10/3 apart, so the derivative is 3 * 10/3 = 10 at every
    // parameter.
    EXPECT_NEAR(line.Analyse.ComputeTangent(0.3).Mag(), 10.0f, 1e-4f);
}

// The result is the plain second derivative vector, not the geometric curvature: nothing is
// divided by the speed. For a cubic on [0, 1] it runs linearly between the second differences of
// the polygon times 6. At t = 0 that is 6 * (2, -3, 1) = (12, -18, 6).
TEST(CurveEvaluation, CurvatureIsTheSecondDerivative)
{
    CNURBS_Curve c(nullptr);
    const CPoint3f P[4] = {{0, 0, 0}, {1, 3, 0}, {4, 3, 1}, {6, -1, 2}};
    Build(c, {0, 0, 0, 0, 1, 1, 1, 1}, 4,
          {{P[0].x, P[0].y, P[0].z, 1},
           {P[1].x, P[1].y, P[1].z, 1},
           {P[2].x, P[2].y, P[2].z, 1},
           {P[3].x, P[3].y, P[3].z, 1}});
    for (double t : {0.0, 0.25, 0.6, 1.0}) {
        const CPoint3f expected = (P[2] - P[1] * 2.0f + P[0]) * static_cast<float>(6 * (1 - t)) +
                                  (P[3] - P[2] * 2.0f + P[1]) * static_cast<float>(6 * t);
        CPoint3f out;
        c.Analyse.ComputeCurvature(t, &out);
        EXPECT_LT(Dist(out, expected), 1e-4) << t;
    }
    // A straight segment of degree 1 has none (no derivative table beyond its degree).
    CNURBS_Curve seg(nullptr);
    Build(seg, {0, 0, 1, 1}, 2, {{0, 0, 0, 1}, {3, 4, 7, 1}});
    // The nines show that the zero vector is really written and the output is not just left as it
    // was.
    CPoint3f out(9.0f, 9.0f, 9.0f);
    seg.Analyse.ComputeCurvature(0.5, &out);
    EXPECT_EQ(out, CPoint3f(0.0f, 0.0f, 0.0f));
}

TEST(CurveEvaluation, NormalInTheAxisPlanes)
{
    CNURBS_Curve seg(nullptr);
    Build(seg, {0, 0, 1, 1}, 2, {{0, 0, 0, 1}, {3, 4, 7, 1}});
    const float l1 = std::sqrt(65.0f), l2 = std::sqrt(58.0f);
    struct Case {
        int axis;
        CPoint3f expected;
    };
    // The axis picks a coordinate plane; the tangent (3, 4, 7) is projected onto it, turned by a
    // right angle and normalised. Axis 0 works in xy: (4, -3) / 5 = (0.8, -0.6). Axis 1 works in
    // yz with length sqrt(16 + 49), axis 2 in xz with length sqrt(9 + 49). Any other axis, such as
    // 5 or -1, returns the tangent itself, neither turned nor normalised.
    for (const Case& k :
         {Case{0, {0.8f, -0.6f, 0.0f}}, Case{1, {0.0f, 7 / l1, -4 / l1}}, Case{2, {-7 / l2, 0.0f, 3 / l2}},
          Case{5, {3.0f, 4.0f, 7.0f}}, Case{-1, {3.0f, 4.0f, 7.0f}}}) {
        CPoint3f out;
        seg.Analyse.ComputeNormal(0.5, k.axis, &out);
        EXPECT_LT(Dist(out, k.expected), 1e-6) << k.axis;
    }
}

TEST(CurveEvaluation, DomainEdgesOfTheEvaluatorsAndKnotQueries)
{
    CNURBS_Curve c(nullptr);
    Build(c, {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}, 4,
          {{1, 2, 3, 1}, {2, 5, 0, 1}, {4, 4, 1, 1}, {5, 1, 2, 1}, {6, 0, 2, 1}, {7, -1, 5, 1}});
    CPoint3f out;
    // Wrapped to a common signature so one loop can check the same range rule for five calls. The
    // two that write a vector share out, whose content is not looked at here.
    const std::vector<std::function<void(double)>> evaluators = {
        [&](double u) { c.Analyse.ComputePoint(u); }, [&](double u) { c.Analyse.ComputeTangent(u); },
        [&](double u) { c.Analyse.ComputeCurvature(u, &out); }, [&](double u) { c.Analyse.ComputeNormal(u, 0, &out); },
        [&](double u) { c.Analyse.ComputeKnotSpan(u); }};
    // Just beyond the 1e-6 slack at both ends of [0, 1], where each evaluator must refuse the
    // value.
    for (double u : {-2e-6, 1.0 + 2e-6}) {
        for (std::size_t k = 0; k < evaluators.size(); ++k) {
            const auto t = Catch([&] { evaluators[k](u); });
            EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER) << k << " at " << u;
            EXPECT_TRUE(t.Says("Parametric value out of range.")) << t.text;
        }
        // The multiplicity query refuses the same values with a different reason and names its
        // parameter, so callers can't treat it like the evaluators.
        const auto m = Catch([&] { c.Analyse.ComputeKnotMultiplicity(u); });
        EXPECT_EQ(m.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(m.Param(), "parameter_value");
    }
    // Within 1e-6 of an end the first or last non-empty span is used.
    EXPECT_LT(Dist(c.Analyse.ComputePoint(-5e-7), CPoint3f(1, 2, 3)), 1e-4);
    EXPECT_LT(Dist(c.Analyse.ComputePoint(1.0 + 5e-7), CPoint3f(7, -1, 5)), 1e-4);
    for (const auto& e : evaluators) {
        EXPECT_FALSE(Catch([&] { e(-5e-7); }).thrown);
        EXPECT_FALSE(Catch([&] { e(1.0 + 5e-7); }).thrown);
    }
    // Knots 4 and 5 are both 0.5 and knots 6 to 9 are 1. The end value 1.0 therefore belongs to
    // span 5, the last one with a width. At 0.5 the empty span 4 is passed over for 5, and 0.2
    // lies in span 3, from 0 to 0.5.
    EXPECT_EQ(c.Analyse.ComputeKnotSpan(1.0), 5);
    EXPECT_EQ(c.Analyse.ComputeKnotSpan(0.5), 5);
    EXPECT_EQ(c.Analyse.ComputeKnotSpan(0.2), 3);

    struct Mult {
        double u;
        int count;
    };
    // A value inside the domain that is no knot, such as 0.3, counts as 0 and is no error.
    for (const Mult& k : {Mult{0.0, 4}, Mult{0.5, 2}, Mult{1.0, 4}, Mult{0.3, 0}})
        EXPECT_EQ(c.Analyse.ComputeKnotMultiplicity(k.u), k.count) << k.u;

    CNURBS_Curve empty(nullptr);
    // A curve without knots has no domain to test against, so it is refused as a curve and not for
    // its parameter.
    const auto t = Catch([&] { empty.Analyse.ComputeKnotSpan(0.0); });
    EXPECT_EQ(t.reason, ZPK_GEOMETRY_UNHANDLED);
    EXPECT_TRUE(t.Says("This is an invalid curve"));
}

TEST(CurveEvaluation, CoefficientsRebuildThePoint)
{
    CNURBS_Curve c(nullptr);
    Build(c, {0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1}, 4,
          {{1, 2, 3, 1}, {2, 5, 0, 1}, {4, 4, 1, 1}, {5, 1, 2, 1}, {6, 0, 2, 1}, {7, -1, 5, 1}});
    for (double u : {0.0, 0.1, 0.3, 0.55, 0.99, 1.0}) {
        // The caller provides room for as many coefficients as the order, here 4; first receives
        // the index of the control point that coef[0] belongs to.
        double coef[4];
        int first = -1;
        c.Analyse.CalcCoef(u, coef, &first);
        // The sum is 1 here because all the weights are 1. At a knot (0.3) and at both ends the
        // rule has to hold as well.
        EXPECT_NEAR(coef[0] + coef[1] + coef[2] + coef[3], 1.0, 1e-12) << u;
        // At u = 1.0 the four coefficients must still address existing points: with 6 points,
        // first may be at most 2.
        EXPECT_LE(first + 3, c.GetUpperIndex()) << u;
        EXPECT_GE(first, 0);
    }
    // Rational: the coefficients apply to the stored (weighted) points.
    CNURBS_Curve q(nullptr);
    QuarterCircle(q, 10.0);
    double coef[3];
    int first = -1;
    q.Analyse.CalcCoef(0.4, coef, &first);
    double x = 0, y = 0;
    for (int j = 0; j < 3; ++j) {
        // Stored points already carry their weight, and the sum is not divided by one afterwards.
        // It still gives the Cartesian point, so the coefficients contain the division by the
        // curve's weight at u.
        x += coef[j] * q.GetCtrlPtArray()[first + j].x;
        y += coef[j] * q.GetCtrlPtArray()[first + j].y;
    }
    const CPoint3f p = q.Analyse.ComputePoint(0.4);
    EXPECT_NEAR(x, p.x, 1e-5);
    EXPECT_NEAR(y, p.y, 1e-5);

    const auto t = Catch([&] { q.Analyse.CalcCoef(0.4, nullptr, &first); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "pBasisCoefficients");
}

TEST(CurveEvaluation, SingleBasisFunction)
{
    float knots[] = {0, 0, 0, 0, 0.5f, 1, 1, 1, 1};
    // The argument is the last knot index, not the count: 9 knots give 8.
    const int m = 8;
    EXPECT_EQ(CNURBS_Curve_Analyse::CalcBasisFunction(0, 0.0, 3, m, knots), 1.0);
    // Supports are half-open, so at the very end of the domain every function would be 0. The last
    // one has to return 1 there for the curve to reach its last control point.
    EXPECT_EQ(CNURBS_Curve_Analyse::CalcBasisFunction(4, 1.0, 3, m, knots), 1.0);
    EXPECT_EQ(CNURBS_Curve_Analyse::CalcBasisFunction(0, 0.75, 3, m, knots), 0.0); // support [0, 0.5)
    EXPECT_EQ(CNURBS_Curve_Analyse::CalcBasisFunction(4, 0.25, 3, m, knots), 0.0); // support [0.5, 1)
    // Indices whose knots would lie outside the array have no support.
    EXPECT_EQ(CNURBS_Curve_Analyse::CalcBasisFunction(-1, 0.25, 3, m, knots), 0.0);
    // Function 5 would need knots 5 to 9, and the last index is 8; function -1 would start before
    // the array.
    EXPECT_EQ(CNURBS_Curve_Analyse::CalcBasisFunction(5, 0.75, 3, m, knots), 0.0);

    // The same values as the knot vector's basis functions, in single precision.
    CNURBS_Curve c(nullptr);
    Build(c, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 0, 1}});
    for (double u : {0.1, 0.3, 0.5, 0.8}) {
        double N[4];
        // N[j] belongs to function span - 3 + j. At 0.3 the span is 3 and the functions are 0 to
        // 3; at 0.5 it is 4 and they are 1 to 4. The float knots explain the tolerance of 1e-6.
        const int span = c.GetKnotVector().CalcBasisFuns(u, N);
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(CNURBS_Curve_Analyse::CalcBasisFunction(span - 3 + j, u, 3, m, knots), N[j], 1e-6)
                << u << " " << j;
    }

    struct Bad {
        int degree, m;
        float* knots;
    };
    // One case each for a degree below 1, a last index of 0 and a missing array. All three end in
    // the same message.
    for (const Bad& b : {Bad{0, m, knots}, Bad{3, 0, knots}, Bad{3, m, nullptr}}) {
        const auto t = Catch([&] { CNURBS_Curve_Analyse::CalcBasisFunction(0, 0.5, b.degree, b.m, b.knots); });
        EXPECT_EQ(t.reason, ZPK_GEOMETRY_UNHANDLED);
        EXPECT_TRUE(t.Says("Cannot compute basis functions for invalid curves.")) << t.text;
        EXPECT_EQ(t.Param(), "");
    }
}

TEST(CurveEvaluation, AccessorsAndExactTypes)
{
    CNURBS_Curve c(nullptr);
    Build(c, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 0, 1}});
    EXPECT_EQ(c.Analyse.GetApproxSize(), c.GetApproxSize() + 400);
    const float* g = c.Analyse.GetGrevPts();
    // Both accessors hand out the same array, so a pointer from either one has the same lifetime.
    // Entry 2 is the mean of knots 3 to 5, (0 + 0.5 + 1) / 3.
    EXPECT_EQ(g, c.Cache.GetGrevPts());
    EXPECT_FLOAT_EQ(g[2], 0.5f);

    CMatrix4 m;
    EXPECT_TRUE(IsMatrix4Object(&m));
    // The two checks differ on null: the single matrix check accepts it and the array check
    // refuses it.
    EXPECT_TRUE(IsMatrix4Object(nullptr));
    CZPK_Array<CMatrix4> ms;
    EXPECT_TRUE(IsMatrix4ArrayObject(&ms));
    EXPECT_FALSE(IsMatrix4ArrayObject(nullptr));
}

TEST(CurveChordal, ClosedCurveHalvesItsFirstTest)
{
    // Start and end coincide: the zero chord makes every deviation the distance to the start.
    CNURBS_Curve loop(nullptr);
    Build(loop, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {10, 10, 0, 1}, {-10, 10, 0, 1}, {0, 0, 0, 1}});
    double end = 1.0;
    // The end parameter is both input and result. With a tolerance of 3, the curve at 0.5 is (0,
    // 7.5), which is 7.5 away from the start, so the end is halved. From 0 to 0.5 the chord runs
    // along the y axis and the curve strays from it by at most about 2.89, so 0.5 is kept.
    loop.Analyse.ComputeClosestPointWithinTol(3.0, 0.0, &end, 100.0);
    EXPECT_EQ(end, 0.5);
}

// ---- closest parameter ----

TEST(CurveClosest, SampleOnTheCurveGivesItsParameter)
{
    CNURBS_Curve q(nullptr);
    QuarterCircle(q, 10.0);
    // The section belongs to the curve's own mesh, so the curve must not be changed while this
    // reference is in use.
    const CPointSet_Section& mesh = *q.Extract.GetMesh()->GetHead();
    // Five or more points keep the indices 1, middle and last but one distinct and away from the
    // ends.
    ASSERT_GT(mesh.GetNumPts(), 4);
    EXPECT_EQ(q.Analyse.GetSearchVector(), q.Cache.GetSearchVector());
    // The minimiser stops once its squared distances agree within 1e-6: about 1e-3 in distance
    // where the point lies on the curve, 1e-4 in the parameter at this speed (|C'| near 15).
    for (int i : {1, mesh.GetNumPts() / 2, mesh.GetNumPts() - 2}) {
        const float u = q.Analyse.ComputeClosestUToPoint(mesh.get_Pts(i));
        // Each mesh point carries the parameter it was sampled at, which serves as the expected
        // answer.
        EXPECT_NEAR(u, mesh.get_CUV(i).u, 1e-4) << i;
        EXPECT_LT(Dist(q.Analyse.ComputeClosestPointToPoint(mesh.get_Pts(i)), mesh.get_Pts(i)), 1e-3) << i;
    }
}

TEST(CurveClosest, MatchesADenseSearchOnAQuarterCircle)
{
    CNURBS_Curve q(nullptr);
    QuarterCircle(q, 10.0);
    // The arc is about 15.7 long, so samples lie near 8e-4 apart. Missing the nearest point by
    // half a step changes a distance d by something on the order of 1e-7 / d, which leaves room
    // inside the 1e-5 tolerance used below.
    const int dense = 20000;
    std::vector<CPoint3f> samples(dense + 1);
    for (int k = 0; k <= dense; ++k)
        samples[static_cast<std::size_t>(k)] = q.Analyse.ComputePoint(static_cast<double>(k) / dense);
    // A fixed seed and unsigned wrap-around give the same 100 points in each run. Sixteen middle
    // bits are scaled to [0, 1], both ends included.
    unsigned seed = 12345u;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    for (int n = 0; n < 100; ++n) {
        // Off-curve points around the arc, some beyond its ends and some out of its plane.
        const float angle = -0.5f + 2.6f * next();
        // Radii from 3 to 17 fall on both sides of the arc's 10, and angles from -0.5 to 2.1 pass
        // both of its ends at 0 and about 1.57.
        const float radius = 3.0f + 14.0f * next();
        const CPoint3f p(radius * std::cos(angle), radius * std::sin(angle), -2.0f + 4.0f * next());
        double best = 1e9;
        for (const CPoint3f& s : samples)
            best = std::min(best, Dist(p, s));
        const float u = q.Analyse.ComputeClosestUToPoint(p);
        // Distances are compared, not parameters: near its minimum the distance is flat, so a
        // small parameter error hardly shows, and two far apart parameters may be almost equally
        // near.
        EXPECT_NEAR(Dist(p, q.Analyse.ComputePoint(u)), best, 1e-5) << n;
        const float v = q.Analyse.ComputeClosestUToPointUsingLineSeg(p);
        EXPECT_NEAR(Dist(p, q.Analyse.ComputePoint(v)), best, 1e-5) << n;
    }
}

TEST(CurveClosest, LineSegmentSearchSeedsFromTheFirstOfEquallyNearSegments)
{
    // A V of two straight legs: the mesh is its three corners, and (0, 10) lies as near to both legs.
    CNURBS_Curve v(nullptr);
    Build(v, {0, 0, 0.5, 1, 1}, 2, {{-10, 10, 0, 1}, {0, 0, 0, 1}, {10, 10, 0, 1}});
    ASSERT_EQ(v.Extract.GetMesh()->GetHead()->GetNumPts(), 3);
    // Projecting (0, 10) onto the first leg hits its middle, 100 / 200 = 0.5, which is u = 0.25.
    // The second leg would give 0.75 at the same distance, so a later segment must be strictly
    // nearer to replace an earlier one.
    EXPECT_NEAR(v.Analyse.ComputeClosestUToPointUsingLineSeg(CPoint3f(0, 10, 0)), 0.25f, 1e-4f);

    // Coincident samples leave nothing to interpolate along: the seed is the sample's parameter.
    CNURBS_Curve dot(nullptr);
    Build(dot, {0, 0, 1, 1}, 2, {{2, 2, 2, 1}, {2, 2, 2, 1}});
    // Projecting onto a segment of length zero would divide zero by zero, and the NaN would then
    // spread into the result.
    const float u = dot.Analyse.ComputeClosestUToPointUsingLineSeg(CPoint3f(5, 5, 5));
    EXPECT_FALSE(std::isnan(u));
    EXPECT_GE(u, 0.0f);
    EXPECT_LE(u, 1.0f);
}

TEST(CurveClosest, NewtonRaphsonAndItsEndFallback)
{
    CNURBS_Curve line(nullptr);
    Build(line, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {4, 0, 0, 1}, {8, 0, 0, 1}, {12, 0, 0, 1}});
    // On this line x = 12u, so the foot of the point at x = 6.6 is u = 0.55.
    EXPECT_NEAR(line.Analyse.ComputeClosestUToPointUsingNewtonRaphson(CPoint3f(6.6f, 3, 0)), 0.55, 1e-4);

    // Beyond the start the nearest sample is the start itself: CalcClosestU answers.
    CPoint3f p(-5, 1, 0);
    float u0 = 0.0f, expected = -1.0f;
    line.CalcClosestU(&p, &u0, &expected);
    // Exact equality is meant: the fallback has to return the float from CalcClosestU, merely
    // widened to double.
    EXPECT_EQ(line.Analyse.ComputeClosestUToPointUsingNewtonRaphson(p), static_cast<double>(expected));

    CNURBS_Curve empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Analyse.ComputeClosestUToPoint(p); }).reason, ZPK_GEOMETRY_UNHANDLED);
    EXPECT_EQ(Catch([&] { empty.Analyse.ComputeClosestPointToPoint(p); }).reason, ZPK_GEOMETRY_UNHANDLED);
}

} // namespace

} // namespace curve_evaluation_test
