/*
 * Checks the numerical core of a surface: knot spans, points, derivatives, normals, blending
 * coefficients, closest points and extracted knot vectors. Most results are held against an
 * independent route, such as central differences, sums that must be 1, known offsets or a second
 * evaluation path. The last test is stricter and demands identical bits between the direct
 * evaluation of bicubic nets and the general one, and between the surface's own closest point
 * search and the same search run through its static cost function.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Solvers/VUZ_ParameterSearch.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>

using namespace VUZ;
using surface_test::Build;
using surface_test::SetKnots;
using vuz_test::Catch;

namespace {

// Weights alternate between 1 and 1.5 like a chessboard, since (u * 3 + v) % 2 has the parity of u
// + v, so the rational terms matter everywhere.
void Bicubic(CNURBS_Surface& s, int nu, int nv)
{
    Build(
        s, nu, nv, 4, 4, [](int u, int v) { return CPoint3d(u, v, 0.3 * std::sin(u * 0.9) + 0.2 * std::cos(v * 1.1)); },
        [](int u, int v) { return 1.0 + 0.5 * ((u * 3 + v) % 2); });
}

} // namespace

TEST(SurfaceEvaluation, KnotSpansAndMultiplicities)
{
    CNURBS_Surface s(nullptr);
    Bicubic(s, 6, 5);
    // U: 0 0 0 0 0.5 0.5 1 1 1 1 (N = 6, p = 3), V: clamped uniform 0 0 0 0 0.5 1 1 1 1.
    SetKnots(s.GetKnotVectorU(), {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1});
    // The span is the last index i with U[i] <= u that still has a non-empty interval. The double
    // knot 0.5 sits at 4 and 5, so 0.5 gives 5; the end value 1 belongs to the last real span,
    // also 5, and not to index 9.
    struct Case {
        double u;
        int span;
    } spans[] = {{1.0, 5}, {1.0 + 5e-7, 5}, {-5e-7, 3}, {0.0, 3}, {0.25, 3}, {0.5, 5}, {0.75, 5}};
    for (const Case& c : spans)
        EXPECT_EQ(s.Analyse.ComputeKnotSpanU(c.u), c.span) << c.u;
    EXPECT_EQ(s.Analyse.ComputeKnotSpanV(0.5), 4);
    // 5e-7 past the end is pulled back into the range, 2e-6 is refused, so the tolerance lies
    // between them.
    const auto beyond = Catch([&] { s.Analyse.ComputeKnotSpanU(1.0 + 2e-6); });
    EXPECT_EQ(beyond.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(beyond.Says("Parametric value out of range."));

    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityU(0.0), 4);
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityU(0.5), 2);
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityU(0.3), 0);
    EXPECT_EQ(s.Analyse.ComputeKnotMultiplicityV(1.0), 4);
    // Multiplicity has no such tolerance: even 1e-9 outside the range is refused, and with another
    // reason code than the span.
    for (double out : {-1e-9, 1.0 + 1e-9}) {
        const auto t = Catch([&] { s.Analyse.ComputeKnotMultiplicityV(out); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "parameter_value");
    }
    CNURBS_Surface empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Analyse.ComputeKnotSpanU(0.0); }).reason, ZPK_INVALID_SURFACE);
}

TEST(SurfaceEvaluation, DerivativesAgreeWithDifferences)
{
    CNURBS_Surface s(nullptr);
    Bicubic(s, 5, 5);
    // A compromise: points are floats, so near 3 they carry steps of about 2.4e-7, and dividing by
    // 2h = 2e-4 turns that into about 1e-3. That is why the limit below is as loose as 2e-2.
    const double h = 1e-4;
    // The values stay far enough inside for u - h and u + h to be valid. 0.5 is the interior knot,
    // where a cubic with a simple knot still has a continuous derivative.
    for (double u : {0.1, 0.5, 0.83})
        for (double v : {0.2, 0.6}) {
            CPoint3f P, Su, Sv, Du, Dv;
            s.Analyse.ComputePointAndDerivatives(u, v, &P, &Su, &Sv);
            s.Analyse.ComputeFirstDerivativesAtUV(u, v, &Du, &Dv);
            // Both routes have to give equal floats, not merely close ones.
            EXPECT_EQ(Su, Du);
            EXPECT_EQ(Sv, Dv);
            EXPECT_EQ(P, s.Analyse.ComputePointAtUV(u, v, nullptr));
            const CPoint3f fu = (s.Analyse.ComputePointAtUV(u + h, v, nullptr) -
                                 s.Analyse.ComputePointAtUV(u - h, v, nullptr)) /
                                static_cast<float>(2 * h);
            const CPoint3f fv = (s.Analyse.ComputePointAtUV(u, v + h, nullptr) -
                                 s.Analyse.ComputePointAtUV(u, v - h, nullptr)) /
                                static_cast<float>(2 * h);
            EXPECT_LT((fu - Su).Mag(), 2e-2f);
            EXPECT_LT((fv - Sv).Mag(), 2e-2f);
            // The normal is the unit cross product of the two.
            CPoint3f n;
            s.Analyse.ComputePointAtUV(u, v, &n);
            CPoint3f c;
            // The order matters: Sv x Su would point the other way.
            c.Cross(Su, Sv);
            EXPECT_LT((c.GetNormalised() - n).Mag(), 1e-5f);
        }

    // Outputs are checked before anything is written.
    CPoint3f untouched(7, 7, 7);
    // The first output is valid and the second null; the first must keep its 7s, so both pointers
    // are checked before any writing.
    const auto t = Catch([&] { s.Analyse.ComputeFirstDerivativesAtUV(0.5, 0.5, &untouched, nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "pVFirstDeriv");
    EXPECT_EQ(untouched, CPoint3f(7, 7, 7));
    CPoint3f a, b;
    EXPECT_EQ(Catch([&] { s.Analyse.ComputePointAndDerivatives(0.5, 0.5, &a, &b, nullptr); }).Param(), "pVDeriv");
    EXPECT_EQ(Catch([&] { s.Analyse.ComputePointAndDerivatives(0.5, 0.5, nullptr, &a, &b); }).Param(), "pPt");

    // A degree-0 direction has no derivative.
    CNURBS_Surface steps(nullptr);
    Build(steps, 3, 2, 1, 2, [](int u, int v) { return CPoint3d(u, v, 0); });
    EXPECT_EQ(Catch([&] { steps.Analyse.ComputeFirstDerivativesAtUV(0.5, 0.5, &a, &b); }).reason,
              ZPK_PARAMETER_OUT_OF_RANGE);
}

TEST(SurfaceEvaluation, PoleAndHighOrder)
{
    // Every point of the row v = 0 at the apex: S_u vanishes there.
    CNURBS_Surface cone(nullptr);
    // The point count in u does not help here: with the whole row at (0, 0, 1), the cross product
    // of the derivatives is zero at v = 0.
    Build(cone, 4, 3, 3, 2, [](int u, int v) {
        return v == 0 ? CPoint3d(0, 0, 1) : CPoint3d(std::cos(u * 1.0) * v, std::sin(u * 1.0) * v, 1.0 - v * 0.5);
    });
    // Starts at 9 so that the zero below proves the normal was written. A degenerate normal is the
    // zero vector, not the result of a division by zero length.
    CPoint3f n(9, 9, 9);
    cone.Analyse.ComputePointAtUV(0.4, 0.0, &n);
    EXPECT_EQ(n, CPoint3f(0, 0, 0));

    // Order 60 in u: evaluated, no refusal; coefficients of unit weights sum to 1.
    CNURBS_Surface high(nullptr);
    // 60 points of order 60 form a single span, so the first index is 0 and all 60 * 2 = 120
    // points take part. Large orders must not run into a fixed buffer size.
    Build(high, 60, 2, 60, 2, [](int u, int v) { return CPoint3d(u / 59.0, v, std::sin(u * 0.1)); });
    std::vector<double> coef(120);
    int first = -1;
    high.Analyse.ComputeCoefficiantUnweighted(0.37, 0.5, coef.data(), &first);
    EXPECT_EQ(first, 0);
    EXPECT_NEAR(std::accumulate(coef.begin(), coef.end(), 0.0), 1.0, 1e-9);
    const CPoint3f p = high.Analyse.ComputePointAtUV(0.37, 0.5, &n);
    EXPECT_NEAR(p.x, 0.37f, 1e-5f); // the Bernstein form reproduces a linear function
    EXPECT_NEAR(n.Mag(), 1.0f, 1e-5f);

    // Weighted coefficients sum to 1 for any positive weights and give the Cartesian point.
    CNURBS_Surface s(nullptr);
    Bicubic(s, 5, 4);
    double w[16];
    // These coefficients already contain the weights and the division by their sum, so they apply
    // to Cartesian points.
    s.Analyse.ComputeCoefficiantWeighted(0.3, 0.7, w, &first);
    EXPECT_NEAR(std::accumulate(w, w + 16, 0.0), 1.0, 1e-12);
    double x = 0.0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            // The first index counts along u: with 5 points per row, % 5 gives the column and / 5
            // the row. The coefficients run along u fastest as well, hence j * 4 + i.
            const CCtrlPoint& c = s.get_CtrlPts(first % 5 + i, first / 5 + j);
            // The stored x is weighted; without dividing by w the weight would be counted twice.
            x += w[j * 4 + i] * c.x / c.w;
        }
    EXPECT_NEAR(x, s.Analyse.ComputePointAtUV(0.3, 0.7, nullptr).x, 1e-5);
    EXPECT_EQ(Catch([&] { s.Analyse.ComputeCoefficiantWeighted(0.3, 0.7, nullptr, &first); }).reason,
              ZPK_NULL_PARAMETER);
}

TEST(SurfaceClosestPoint, SeamAndOffsets)
{
    // Closed in u: an octagonal tube of degree 1 in u whose last column repeats the first.
    CNURBS_Surface tube(nullptr);
    Build(tube, 9, 2, 2, 2, [](int u, int v) {
        // atan(1) is 45 degrees, and u % 8 sends column 8 back to angle 0, so the seam closes
        // exactly.
        const double a = (u % 8) * std::atan(1.0);
        return CPoint3d(std::cos(a), std::sin(a), v);
    });
    // Marks the surface as closed for the search; the geometry alone is not relied on here.
    tube.SetClosedU(true);
    // Just past the seam on the start side, searched from the end side.
    CPoint3f n;
    const CPoint3f foot = tube.Analyse.ComputePointAtUV(0.02, 0.5, &n);
    // The normal may point in or out. Its dot product with the foot tells which, as the normal has
    // no part along the axis, so the offset goes outwards either way.
    const CPoint3f near = foot + n * (CVectorOps::Dot(foot, n) > 0 ? 0.1f : -0.1f);
    // From 0.97 the target 0.02 is 0.05 away across the seam but 0.95 the other way.
    const CPoint2f uv = tube.Analyse.ComputeClosestUV(near, CPoint2f(0.97f, 0.5f));
    EXPECT_NEAR(uv.u, 0.02f, 2e-3f);

    // Points offset along the normal of a gentle bicubic: their distance is the offset.
    CNURBS_Surface s(nullptr);
    Build(s, 6, 6, 4, 4, [](int u, int v) { return CPoint3d(u, v, 0.2 * std::sin(u * 0.8) * std::cos(v * 0.6)); });
    double worst = 0.0;
    for (int k = 0; k < 1000; ++k) {
        // The strides 37 and 91 share no factor with 1000 and 997, so the samples spread without
        // repeating. The margin of 0.05 keeps the feet off the border, where the closest point may
        // not lie along the normal.
        const double u = 0.05 + 0.9 * ((k * 37) % 1000) / 1000.0;
        const double v = 0.05 + 0.9 * ((k * 91) % 997) / 997.0;
        CPoint3f n;
        const CPoint3f foot = s.Analyse.ComputePointAtUV(u, v, &n);
        const CPoint3f q = foot + n * 0.05f;
        CPoint3f cn;
        const CPoint3f c = s.Analyse.ComputeClosestPoint(q, &cn);
        // Measures the distance and not the parameters, because the distance is what the offset
        // fixes.
        worst = std::max(worst, std::fabs(static_cast<double>((q - c).Mag()) - 0.05));
    }
    EXPECT_LT(worst, 1e-4);
}

TEST(SurfaceExtract, KnotVectors)
{
    CNURBS_Surface s(nullptr);
    Bicubic(s, 4, 5);
    // Starts with a wrong size and a stray value to show that the array is resized and
    // overwritten, not appended to.
    CZPK_Array<double> k(3);
    k[0] = 9;
    s.Extract.KnotVectorU(&k);
    ASSERT_EQ(k.Count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(k[i], i < 4 ? 0.0 : 1.0);
    s.Extract.KnotVectorV(&k);
    EXPECT_EQ(k.Count(), 9);
    EXPECT_EQ(k[4], 0.5);
    const auto t = Catch([&] { s.Extract.KnotVectorV(nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "pKnotsV");
    CNURBS_Surface empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Extract.KnotVectorU(&k); }).reason, ZPK_INVALID_SURFACE);
    // Both refusals left the array with its 9 knots from the last good call.
    EXPECT_EQ(k.Count(), 9);
}

// Points, normals and closest parameters of bicubic nets are read from the bare knots and control points;
// they must round exactly as the checked evaluation does, on interior and repeated knots and at the
// ends of the range alike.
TEST(SurfaceEvaluation, BareReadsRoundAsTheCheckedEvaluation)
{
    CNURBS_Surface s(nullptr);
    Bicubic(s, 7, 6);
    // The double knot 0.45 creates an empty span, which the direct reading has to skip just as the
    // general one does.
    SetKnots(s.GetKnotVectorU(), {0, 0, 0, 0, 0.2, 0.45, 0.45, 1, 1, 1, 1});
    SetKnots(s.GetKnotVectorV(), {0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1});
    // Besides the knots themselves the list has values a hair beside them, where a different span
    // choice or clamping would change the last bits.
    const double params[] = {0.0,       1e-7, 0.013, 0.2,   0.2 + 5e-7, 0.3, 0.45,
                             0.4500001, 0.61, 0.7,   0.999, 1.0 - 4e-7, 1.0};
    for (double u : params)
        for (double v : params) {
            // The checked sums answer for point and derivatives together.
            CPoint3f P, Su, Sv;
            s.Analyse.ComputePointAndDerivatives(u, v, &P, &Su, &Sv);
            const CPoint3f bare = s.Analyse.ComputePointAtUV(u, v, nullptr);
            // Comparing bytes is stricter than ==, which treats 0 and -0 as equal.
            EXPECT_EQ(std::memcmp(&P, &bare, sizeof bare), 0) << u << " " << v;
            CPoint3f n;
            const CPoint3f withNormal = s.Analyse.ComputePointAtUV(u, v, &n);
            EXPECT_EQ(std::memcmp(&P, &withNormal, sizeof P), 0) << u << " " << v;
            // The expected normal fixes the rounding: float derivatives, cross product and scaling
            // in double, and one rounding to float at the end. Normalising in float would give
            // other bits.
            const double cx = static_cast<double>(Su.y) * Sv.z - static_cast<double>(Su.z) * Sv.y;
            const double cy = static_cast<double>(Su.z) * Sv.x - static_cast<double>(Su.x) * Sv.z;
            const double cz = static_cast<double>(Su.x) * Sv.y - static_cast<double>(Su.y) * Sv.x;
            const double f = 1.0 / std::sqrt(cx * cx + cy * cy + cz * cz);
            const CPoint3f expected(static_cast<float>(cx * f), static_cast<float>(cy * f), static_cast<float>(cz * f));
            EXPECT_EQ(std::memcmp(&n, &expected, sizeof n), 0) << u << " " << v;
        }
    // The shorter route still has to refuse parameters outside the range.
    EXPECT_EQ(Catch([&] { s.Analyse.ComputePointAtUV(1.01, 0.5, nullptr); }).reason, ZPK_INVALID_PARAMETER);

    // The search through the surface's own cost gives the same parameters, bit for bit.
    sParameterSearch checked;
    checked.pSurface = &s;
    // The counts are upper indices, so 6 and 5 for the 7 x 6 net, not the numbers of points.
    checked.uCount = s.GetUpperIndexU();
    checked.vCount = s.GetUpperIndexV();
    // The range is narrowed to float as well; to get equal bits, both searches need the same
    // limits.
    checked.uMin = static_cast<float>(s.GetStartU());
    checked.uMax = static_cast<float>(s.GetEndU());
    checked.vMin = static_cast<float>(s.GetStartV());
    checked.vMax = static_cast<float>(s.GetEndV());
    checked.SurfaceCost = &CNURBS_Surface::DistToSurfaceStatic;
    for (int k = 0; k < 200; ++k) {
        // x reaches 6.72 and y 5.6, a little beyond the net's 6 and 5, so some searches are driven
        // against the border.
        CPoint3f p(0.07f * static_cast<float>(k % 97), 0.05f * static_cast<float>((k * 31) % 113),
                   0.4f * std::sin(0.3f * static_cast<float>(k)));
        // Starts range from 0 to 1 in both directions, ends included.
        const CPoint2f start(static_cast<float>((k * 7) % 10) / 9.0f, static_cast<float>((k * 3) % 11) / 10.0f);
        CPoint2f expected;
        MinimiseOnRectangle(checked, &p, start, &expected);
        const CPoint2f got = s.Analyse.ComputeClosestUV(p, start);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << k;
    }
}
