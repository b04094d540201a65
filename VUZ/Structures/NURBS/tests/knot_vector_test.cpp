/*
 * Tests knot vectors against independent mathematics: span search and multiplicity on small
 * hand-made vectors, basis values against the textbook recursion, derivatives against finite
 * differences, and a very high order against Bernstein polynomials. MakeKnots supplies the
 * vectors, and the evaluation calls write into buffers owned by the test, which must hold one
 * value per order. The remaining cases cover refused input and the modification callback, which
 * stays with its own vector through copy and assignment.
 */
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotVector.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace VUZ;
using entity_test::Catch;

namespace {

// The order is set first, then the size, and the values last, because indexing needs the knots to
// exist. The values go in as given, in the order of the list.
CNURBS_KnotVector MakeKnots(const std::vector<double>& knots, int order)
{
    CNURBS_KnotVector kv;
    kv.SetOrder(order);
    kv.CheckSpace(static_cast<int>(knots.size()));
    for (int i = 0; i < static_cast<int>(knots.size()); ++i)
        kv[i] = knots[static_cast<std::size_t>(i)];
    return kv;
}

CNURBS_KnotVector ClampedCubic() { return MakeKnots({0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4); }

// Cox-de Boor recursion, for comparison on the open spans.
double Reference(const std::vector<double>& U, int i, int p, double u)
{
    // Half-open spans: at the very end of the vector no span contains u and the recursion yields
    // 0, so callers leave that value out.
    if (p == 0)
        return (U[i] <= u && u < U[i + 1]) ? 1.0 : 0.0;
    double value = 0.0;
    // With repeated knots the denominator is zero; the term then counts as 0 by convention and is
    // skipped rather than divided.
    if (U[i + p] != U[i])
        value += (u - U[i]) / (U[i + p] - U[i]) * Reference(U, i, p - 1, u);
    if (U[i + p + 1] != U[i + 1])
        value += (U[i + p + 1] - u) / (U[i + p + 1] - U[i + 1]) * Reference(U, i + 1, p - 1, u);
    return value;
}

TEST(KnotVector, SpansAndCounts)
{
    const CNURBS_KnotVector kv = ClampedCubic();
    struct Case {
        double u;
        int span;
    };
    // With order 4 the first non-empty span is 3. u = 1 belongs to span 4, the last non-empty one,
    // and 5e-7 beyond either end is still accepted, while 1.01 below is not.
    const Case cases[] = {{0.0, 3}, {0.25, 3}, {0.5, 4}, {0.75, 4}, {1.0, 4}, {1.0 + 5e-7, 4}, {-5e-7, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(kv.FindKnotSpan(c.u), c.span) << c.u;

    const auto t = Catch([&] { kv.FindKnotSpan(1.01); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Parametric value out of range.")) << t.text;
    EXPECT_EQ(t.Param(), "");
    // NaN makes every ordered comparison false, so a plain test for below or above would let it
    // through to the search.
    EXPECT_EQ(Catch([&] { kv.FindKnotSpan(std::numeric_limits<double>::quiet_NaN()); }).reason, ZPK_INVALID_PARAMETER);

    // 9 knots less order 4 gives 5 control points.
    EXPECT_EQ(kv.GetNumCtrl(), 5);
    EXPECT_EQ(kv.GetNumKnotSpans(), 2);
    EXPECT_EQ(kv.GetStart(), 0.0);
    EXPECT_EQ(kv.GetEnd(), 1.0);
    EXPECT_EQ(kv.GetDegree(), 3);

    // An interior double knot: the span search passes the empty span.
    const CNURBS_KnotVector twice = MakeKnots({0, 0, 0, 0.5, 0.5, 1, 1, 1}, 3);
    // Knots 3 and 4 are both 0.5, so span 3 is empty and the answer is 4, covering [0.5, 1). 0.49
    // lies in span 2, between knots 2 and 3.
    EXPECT_EQ(twice.FindKnotSpan(0.5), 4);
    EXPECT_EQ(twice.FindKnotSpan(0.49), 2);
}

TEST(KnotVector, Multiplicity)
{
    const CNURBS_KnotVector kv = ClampedCubic();
    EXPECT_EQ(kv.ComputeMultiplicity(0.0), 4);
    EXPECT_EQ(kv.ComputeMultiplicity(0.5), 1);
    // A value inside the range that is no knot counts 0 and raises no error.
    EXPECT_EQ(kv.ComputeMultiplicity(0.3), 0);
    EXPECT_EQ(kv.ComputeMultiplicity(1.0), 4);
    for (double u : {-0.1, 1.1}) {
        const auto t = Catch([&] { kv.ComputeMultiplicity(u); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "parameter_value");
    }
}

TEST(KnotVector, BasisFunctionsMatchTheRecursion)
{
    // Uneven spacing, since equal spans could hide a mix-up of knot differences.
    const std::vector<double> U = {0, 0, 0, 0, 0.2, 0.45, 0.5, 1, 1, 1, 1};
    const CNURBS_KnotVector kv = MakeKnots(U, 4);
    double N[4];
    for (int s = 0; s <= 100; ++s) {
        const double u = s / 100.0;
        const int span = kv.CalcBasisFuns(u, N);
        double sum = 0.0;
        for (int j = 0; j < 4; ++j) {
            sum += N[j];
            if (u < 1.0) { // the recursion's half-open spans exclude the end
                // N holds just the 4 functions that are non-zero on the span; entry j belongs to
                // function span - 3 + j.
                EXPECT_NEAR(N[j], Reference(U, span - 3 + j, 3, u), 1e-12) << u;
            }
        }
        // The basis sums to 1 everywhere, which also covers u = 1, where the recursion gives no
        // comparison.
        EXPECT_NEAR(sum, 1.0, 1e-12) << u;
    }
    const auto t = Catch([&] { kv.CalcBasisFuns(0.3, nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "pBasisCoefficients");
    EXPECT_TRUE(t.Says("Null Pointer"));
}

TEST(KnotVector, Derivatives)
{
    const CNURBS_KnotVector kv = MakeKnots({0, 0, 0, 0, 0.3, 0.7, 1, 1, 1, 1}, 4);
    double rows[4][4];
    double* ders[4] = {rows[0], rows[1], rows[2], rows[3]};
    double N[4];

    // Order 0 is the basis itself, bit for bit.
    for (double u : {0.0, 0.1, 0.3, 0.55, 1.0}) {
        EXPECT_EQ(kv.CalcBasisFunsAndDerivs(u, 0, ders), kv.CalcBasisFuns(u, N));
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(rows[0][j], N[j]);
    }
    // First and second derivatives against central differences of the basis.
    const double h = 1e-5;
    // The parameters lie inside spans, away from 0.3 and 0.7, so u - h and u + h use the same
    // polynomial piece.
    for (double u : {0.1, 0.45, 0.8}) {
        kv.CalcBasisFunsAndDerivs(u, 2, ders);
        double Np[4], Nm[4];
        kv.CalcBasisFuns(u + h, Np);
        kv.CalcBasisFuns(u - h, Nm);
        kv.CalcBasisFuns(u, N);
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(rows[1][j], (Np[j] - Nm[j]) / (2 * h), 1e-5) << u;
            // Dividing by h * h = 1e-10 magnifies rounding errors of about 1e-16 to about 1e-6,
            // hence the much looser bound than for the first derivative.
            EXPECT_NEAR(rows[2][j], (Np[j] - 2 * N[j] + Nm[j]) / (h * h), 1e-2) << u;
        }
    }
    // Accepted orders run from 0 to the degree, 3 here; -1 and 4 are the nearest values outside.
    for (int n : {-1, 4}) {
        const auto t = Catch([&] { kv.CalcBasisFunsAndDerivs(0.5, n, ders); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), "num_derivs");
    }
}

// Orders beyond the usual tables come from model data: a Bezier of degree 59 gives the
// Bernstein polynomials.
TEST(KnotVector, LargeOrderEvaluates)
{
    const int k = 60;
    std::vector<double> U(static_cast<std::size_t>(2 * k), 0.0);
    for (int i = k; i < 2 * k; ++i)
        U[static_cast<std::size_t>(i)] = 1.0;
    const CNURBS_KnotVector kv = MakeKnots(U, k);
    const double u = 0.3;
    std::vector<double> N(static_cast<std::size_t>(k));
    // 60 zeros and 60 ones leave a single non-empty span, from knot 59 to knot 60.
    EXPECT_EQ(kv.CalcBasisFuns(u, N.data()), k - 1);
    const int p = k - 1;
    double sum = 0.0;
    for (int j = 0; j <= p; ++j) {
        // lgamma(n + 1) is the logarithm of n!, so the binomial coefficient is formed as a
        // difference of logarithms instead of a quotient of huge factorials.
        const double bernstein = std::exp(std::lgamma(p + 1.0) - std::lgamma(j + 1.0) - std::lgamma(p - j + 1.0)) *
                                 std::pow(u, j) * std::pow(1 - u, p - j);
        EXPECT_NEAR(N[static_cast<std::size_t>(j)], bernstein, 1e-12) << j;
        sum += N[static_cast<std::size_t>(j)];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);

    std::vector<double> r0(static_cast<std::size_t>(k)), r1(static_cast<std::size_t>(k));
    double* ders[2] = {r0.data(), r1.data()};
    kv.CalcBasisFunsAndDerivs(u, 1, ders);
    for (int j = 0; j <= p; ++j) {
        // d/du B(j, p) = p (B(j - 1, p - 1) - B(j, p - 1))
        auto b = [&](int i, int q) {
            // j = 0 asks for b(-1, 58) and j = 59 for b(59, 58); both lie outside the polynomial
            // set and count as 0.
            if (i < 0 || i > q)
                return 0.0;
            return std::exp(std::lgamma(q + 1.0) - std::lgamma(i + 1.0) - std::lgamma(q - i + 1.0)) * std::pow(u, i) *
                   std::pow(1 - u, q - i);
        };
        EXPECT_NEAR(r1[static_cast<std::size_t>(j)], p * (b(j - 1, p - 1) - b(j, p - 1)), 1e-9) << j;
    }
}

TEST(KnotVector, TooFewKnotsAreRefusedByTheChecks)
{
    // Order 4 needs at least 8 knots for one clamped span; 3 must be refused before any knot is
    // read past the end.
    const CNURBS_KnotVector shortVector = MakeKnots({0, 0, 1}, 4);
    double N[4];
    EXPECT_EQ(Catch([&] { shortVector.CalcBasisFuns(0.5, N); }).reason, ZPK_INDEX_OUT_OF_RANGE);
    CNURBS_KnotVector unset;
    EXPECT_EQ(Catch([&] { unset.FindKnotSpan(0.0); }).reason, ZPK_INDEX_OUT_OF_RANGE);
}

TEST(KnotVector, CopiesAndNotices)
{
    CNURBS_KnotVector kv = ClampedCubic();
    int fired = 0;
    kv.SetOnModifiedCallback(new entity_test::Counter(&fired));
    kv.Set(4, 0.4);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(kv[4], 0.4);
    {
        // The halt lasts as long as this object. The notice is dropped, not postponed: the count
        // is still 1 after the block ends.
        CHaltUpdate halt;
        kv.Set(4, 0.5);
    }
    EXPECT_EQ(fired, 1);

    CNURBS_KnotVector copy(kv);
    EXPECT_EQ(copy.GetOrder(), 4);
    EXPECT_EQ(copy.Count(), 9);
    EXPECT_EQ(copy.GetOnModifiedCallback(), nullptr);
    copy.Set(4, 0.6);
    EXPECT_EQ(fired, 1);
    // Assignment raises no notice itself; the count moves from 1 to 2 with the Set that follows.
    kv = copy;
    EXPECT_EQ(kv[4], 0.6);
    kv.Set(4, 0.5);
    EXPECT_EQ(fired, 2); // the assigned vector keeps its own callback
}

TEST(KnotVector, IsInInterval)
{
    const double lo = 0.0, hi = 1.0;
    struct Case {
        double v;
        bool inside;
    };
    // Both bounds are inclusive with no tolerance, so 1e-12 outside already fails. NaN counts as
    // inside, which holds when the test rejects values below or above instead of requiring both
    // comparisons to succeed.
    const Case cases[] = {{0.0, true},     {1.0, true},          {0.5, true},
                          {-1e-12, false}, {1.0 + 1e-12, false}, {std::numeric_limits<double>::quiet_NaN(), true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsInInterval(&c.v, &lo, &hi), c.inside) << c.v;
}

} // namespace
