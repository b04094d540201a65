// Polynomial roots, Cholesky forms on plain arrays, root finders, golden section, derivative and
// Jacobi rotations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "VUZ/Solvers/VUZ_Solvers.h"
#include "solvers_test_support.h"

using solvers_test::ExpectFailure;
using VUZ::CSolvers;

namespace {

// The end of the text that the iterative root finders are expected to throw. ExpectFailure
// searches for it right after " Message - ", so wording, spacing and punctuation have to match
// exactly.
const char* const kNoConvergence = "Could not converge the problem at given no. of iteration(s)";

// Row-pointer view of a dense square table.
struct Square {
    // Without cols the table is n x n. The compressed form passes cols = w + 1 and gets n short
    // rows. The vector starts every entry at zero, and rows points into data's buffer, so an
    // instance is used in place: a copy's row pointers would still lead into the source's buffer.
    explicit Square(int n, int cols = -1) : n(n), data(static_cast<size_t>(n) * (cols < 0 ? n : cols)), rows(n)
    {
        const int c = cols < 0 ? n : cols;
        for (int i = 0; i < n; ++i)
            rows[i] = data.data() + static_cast<size_t>(i) * c;
    }
    double** get() { return rows.data(); }
    double* operator[](int i) { return rows[i]; }
    int n;
    std::vector<double> data;
    std::vector<double*> rows;
};

} // namespace

// ------------------------------------------------------------------------------------------------

TEST(SolversPolynomial, QuadricCounts)
{
    // Coefficients run from the constant term upwards: {6, -5, 1} is x^2 - 5x + 6, with roots 3
    // and 2.
    struct Case {
        double c[3];
        int count;
        double s0, s1;
    } cases[] = {
        {{1, -2, 1}, 2, 1, 1}, // a double root counts twice
        {{1, 0, 1}, 0, 0, 0},
        {{6, -5, 1}, 2, 3, 2}, // s[0] is never the smaller
    };
    for (auto& k : cases) {
        // The value -99 is no root of these cases, so finding it afterwards shows that the solver
        // did not write the slot.
        double s[2] = {-99, -99};
        ASSERT_EQ(CSolvers::SolveQuadric(k.c, s), k.count);
        if (k.count == 2) {
            EXPECT_DOUBLE_EQ(s[0], k.s0);
            EXPECT_DOUBLE_EQ(s[1], k.s1);
        } else {
            EXPECT_EQ(s[0], -99);
        }
    }
    // With a NaN constant term the expected count is 1 while both slots keep -99, so a count of 1
    // does not promise that s[0] holds a root.
    double nanC[3] = {std::numeric_limits<double>::quiet_NaN(), 0, 1};
    double s[2] = {-99, -99};
    EXPECT_EQ(CSolvers::SolveQuadric(nanC, s), 1);
    EXPECT_EQ(s[0], -99);
    EXPECT_EQ(s[1], -99);
}

TEST(SolversPolynomial, CubicCasesAndRootOrder)
{
    // Constant term first again, with a tolerance per case: the triple root at 0 has to come out
    // exactly, the others may carry rounding. The last case has leading coefficient 2, so it also
    // covers the division down to a monic cubic.
    struct Case {
        double c[4];
        int count;
        double s[3];
        double tol;
    } cases[] = {
        {{0, 0, 0, 1}, 3, {0, 0, 0}, 0},                      // triple root
        {{2, -3, 0, 1}, 3, {-2, 1, 1}, 1e-9},                 // (x-1)^2 (x+2): the double root twice
        {{-3, -3, 0, 1}, 1, {2.103803402735536, 0, 0}, 1e-9}, // one root, sqrt(D) + q < 0
        {{0, -1, 0, 1}, 3, {1, 0, -1}, 1e-12},                // trigonometric case order
        {{-12, 22, -12, 2}, 3, {3, 2, 1}, 1e-9},              // 2(x-1)(x-2)(x-3): the shift A/3
    };
    for (auto& k : cases) {
        double s[3] = {-99, -99, -99};
        ASSERT_EQ(CSolvers::SolveCubic(k.c, s), k.count) << k.c[0];
        // Roots are compared slot by slot, not as a set, which fixes their order: the simple root
        // -2 comes before the double root 1, and x^3 - x gives 1, 0, -1.
        for (int i = 0; i < k.count; ++i)
            EXPECT_NEAR(s[i], k.s[i], k.tol) << "root " << i << " of case " << k.c[0];
        if (k.count == 1) {
            EXPECT_EQ(s[1], -99);
        }
    }
}

// ------------------------------------------------------------------------------------------------

TEST(SolversCholesky, DenseTwoByTwo)
{
    // By hand: p[0] = sqrt(4) = 2, L[1][0] = 2 / 2 = 1 and p[1] = sqrt(3 - 1 * 1) = sqrt(2). The
    // diagonal of L goes to p and its other entries replace the strict lower triangle of a.
    Square a(2);
    a[0][0] = 4;
    a[0][1] = 2;
    a[1][0] = 2;
    a[1][1] = 3;
    double p[2];
    EXPECT_EQ(CSolvers::CholeskyDecomp(a.get(), 2, p), 0);
    EXPECT_DOUBLE_EQ(p[0], 2.0);
    EXPECT_DOUBLE_EQ(p[1], std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(a[1][0], 1.0);
    EXPECT_EQ(a[0][1], 2.0); // the upper triangle is only read

    // Symmetric but indefinite: the first pivot is 1, the second 1 - 2 * 2 = -3, which has no real
    // root.
    Square b(2);
    b[0][0] = 1;
    b[0][1] = 2;
    b[1][0] = 2;
    b[1][1] = 1;
    EXPECT_EQ(CSolvers::CholeskyDecomp(b.get(), 2, p), 1);

    // A zero diagonal sum fails as well as a negative one.
    Square z(1);
    z[0][0] = 0;
    EXPECT_EQ(CSolvers::CholeskyDecomp(z.get(), 1, p), 1);
}

// Factors one band matrix in four storage layouts and demands bit-equal results, so the forms may
// differ only in which zero terms they skip. Changing the order of the subtractions in one of them
// can break the equality.
TEST(SolversCholesky, StorageFormsAgreeOnABand)
{
    const int n = 6, w = 2;
    // The diagonal runs from 6 to 11 and exceeds the sum of its row's other entries (8 against 5.8
    // in row 2), which makes the matrix positive definite. The outer band falls from 1.0 to 0.7
    // along the diagonal, so an entry read from the wrong row shows up.
    const auto A = [](int i, int j) {
        const int d = std::abs(i - j);
        return d == 0 ? 6.0 + i : d == 1 ? 2.0 : d == 2 ? 1.0 - 0.1 * std::min(i, j) : 0.0;
    };

    Square dense(n), sparse(n), banded(n), compressed(n, w + 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            dense[i][j] = sparse[i][j] = A(i, j);
            banded[i][j] = j <= i ? A(i, j) : -77.0; // the banded form reads the lower triangle only
        }
    // Row i keeps the diagonal in slot 0 and A(i, i + d) in slot d. Slots that would pass the last
    // column are padded with zero: row 5 has only its slot 0 in use.
    for (int i = 0; i < n; ++i)
        for (int d = 0; d <= w; ++d)
            compressed[i][d] = i + d < n ? A(i, i + d) : 0.0;

    double pd[n], ps[n], pb[n], pc[n];
    ASSERT_EQ(CSolvers::CholeskyDecomp(dense.get(), n, pd), 0);
    ASSERT_EQ(CSolvers::CholeskyDecompSparse(sparse.get(), n, ps, 2, 2), 0); // (2-1)(2+1) = w + 1
    ASSERT_EQ(CSolvers::CholeskyDecompBanded(banded.get(), n, pb, w), 0);
    ASSERT_EQ(CSolvers::CholeskyDecompCompressed(compressed.get(), n, pc, w), 0);

    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(ps[i], pd[i]);
        EXPECT_EQ(pb[i], pd[i]);
        EXPECT_EQ(pc[i], pd[i]);
        for (int d = 1; d <= w && i + d < n; ++d) {
            EXPECT_EQ(sparse[i + d][i], dense[i + d][i]);
            EXPECT_EQ(banded[i + d][i], dense[i + d][i]);
            // The compressed form stores column i of L along row i, so slot d matches the dense
            // entry d rows below the diagonal.
            EXPECT_EQ(compressed[i][d], dense[i + d][i]);
        }
    }
    // L L^T rebuilds the input.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j) {
            // L is split between two places, so k == i and k == j take the diagonal from p, and
            // the untouched diagonal of dense is not used. The sum ends at j because L[j][k] is
            // zero beyond it. For i = 1, j = 0 it is dense[1][0] * pd[0], which gives back 2.
            double s = 0;
            for (int k = 0; k <= j; ++k)
                s += (k == i ? pd[i] : dense[i][k]) * (k == j ? pd[j] : dense[j][k]);
            EXPECT_NEAR(s, A(i, j), 1e-12);
        }
}

TEST(SolversCholesky, CompressedBandOfFiveThousand)
{
    // Tridiagonal-plus system of 5000 unknowns with half bandwidth 3, O(n w) storage.
    const int n = 5000, w = 3;
    // Four slots per row make 20,000 doubles, where a full square table would need 25 million.
    std::vector<double> data(static_cast<size_t>(n) * (w + 1));
    std::vector<double*> rows(n);
    for (int i = 0; i < n; ++i) {
        rows[i] = &data[static_cast<size_t>(i) * (w + 1)];
        // A row's off-diagonal entries add up to at most 2 * (2 + 1 + 0.5) = 7 against a diagonal
        // of 10, so the matrix is positive definite at any n.
        rows[i][0] = 10.0;
        rows[i][1] = 2.0;
        rows[i][2] = 1.0;
        rows[i][3] = 0.5;
    }
    std::vector<double> p(n);
    EXPECT_EQ(CSolvers::CholeskyDecompCompressed(rows.data(), n, p.data(), w), 0);
    for (double v : p)
        EXPECT_GT(v, 2.0);

    // A later indefinite row stops with 1.
    rows[n - 1][0] = -1.0;
    // The off-diagonal slots still hold the factor from the first call and serve as input here.
    // That does not affect the outcome: elimination only subtracts squares from the last diagonal,
    // so starting at -1 it cannot become positive.
    EXPECT_EQ(CSolvers::CholeskyDecompCompressed(rows.data(), n, p.data(), w), 1);
}

// ------------------------------------------------------------------------------------------------

namespace {

// Counts evaluations by Linear and SquareMinusTwo together, so a test that reads it has to reset
// it first.
int g_calls = 0;
double Linear(double x, void*)
{
    ++g_calls;
    return x - 1.0;
}
double SquareMinusTwo(double x, void*)
{
    ++g_calls;
    return x * x - 2.0;
}
double CubicOdd(double x, void*) { return x * x * x - x; }
double Sine(double x, void*) { return std::sin(x); }
double Exp(double x, void*) { return std::exp(x); }

// The caller's data pointer arrives unchanged.
double Offset(double x, void* data) { return x - *static_cast<double*>(data); }

// Abscissas in the order in which the search asks for them. Parabola has no data pointer to carry
// a log, hence the global, which is cleared before each search.
std::vector<double> g_golden;
// Its minimum is 0 at x = 2, inside both brackets used below.
double Parabola(double x)
{
    g_golden.push_back(x);
    return (x - 2.0) * (x - 2.0);
}

} // namespace

TEST(SolversRoots, Bisection)
{
    EXPECT_NEAR(CSolvers::Bisection(Linear, 0, 3, 1e-9, 100, nullptr), 1.0, 1e-9);

    double target = 0.25;
    EXPECT_NEAR(CSolvers::Bisection(Offset, 0, 1, 1e-12, 100, &target), 0.25, 1e-12);

    // Linear is 1 at x = 2 and 2 at x = 3. Without a sign change there is nothing to bisect, and
    // the call throws instead of returning an end.
    ExpectFailure([] { CSolvers::Bisection(Linear, 2, 3, 1e-9, 100, nullptr); }, VUZ::ZPK_MATH_UNHANDLED, "",
                  "Expected result doesn't lie between give range 'xLeft' and 'xRight'");
    // A zero at an end counts as the same sign.
    ExpectFailure([] { CSolvers::Bisection(Linear, 1, 3, 1e-9, 100, nullptr); }, VUZ::ZPK_MATH_UNHANDLED, "",
                  "Expected result doesn't lie between give range 'xLeft' and 'xRight'");
    // Three halvings shrink the interval of 3 only to 0.375, far above the tolerance, and the
    // midpoints 1.5, 0.75 and 1.125 all miss the root.
    ExpectFailure([] { CSolvers::Bisection(Linear, 0, 3, 1e-9, 3, nullptr); }, VUZ::ZPK_MATH_UNHANDLED, "",
                  kNoConvergence);
}

TEST(SolversRoots, FalsePosition)
{
    // The chord from (0, -2) to (2, 2) meets the axis at 1, the next one at 4/3. The function is
    // convex, so the estimates climb towards the root from the left while the end at 2 stays in
    // place.
    EXPECT_NEAR(CSolvers::FalsePosition(SquareMinusTwo, 0, 2, 1e-12, 100, nullptr), std::sqrt(2.0), 1e-9);

    // With no iterations allowed the bracket is still checked first, which costs one evaluation
    // per end.
    g_calls = 0;
    ExpectFailure([] { CSolvers::FalsePosition(SquareMinusTwo, 0, 2, 1e-12, 0, nullptr); }, VUZ::ZPK_MATH_UNHANDLED, "",
                  kNoConvergence);
    EXPECT_EQ(g_calls, 2); // only the two end values
}

TEST(SolversRoots, NewtonRaphsonAndSecant)
{
    // The first step lands within 1e-6 of 0 and returns at once: no iteration is needed.
    const double x = CSolvers::NewtonRaphson(CubicOdd, 0.001, 0.01, 1e-9, 0, nullptr);
    // Near 0 the function is almost -x: at 0.001 it is -0.000999999 with a slope close to -1, so a
    // single Newton step covers nearly the whole distance to the root.
    EXPECT_NEAR(x, 0.0, 1e-6);

    // At 1.0 the value is -1 and the slope 2, so the first step goes to 1.5, where the function is
    // still 0.25. That is why the same start fails below when no iteration is allowed.
    EXPECT_NEAR(CSolvers::NewtonRaphson(SquareMinusTwo, 1.0, 0.1, 1e-10, 50, nullptr), std::sqrt(2.0), 1e-6);
    ExpectFailure([] { CSolvers::NewtonRaphson(SquareMinusTwo, 1.0, 0.1, 1e-10, 0, nullptr); }, VUZ::ZPK_MATH_UNHANDLED,
                  "", kNoConvergence);
    // The third number is the step of the numerical derivative. Zero is refused as a bad parameter
    // before it could end up as a divisor.
    ExpectFailure([] { CSolvers::NewtonRaphson(SquareMinusTwo, 1.0, 0.0, 1e-10, 50, nullptr); },
                  VUZ::ZPK_INVALID_PARAMETER, "h", "Tolerance is not valid");

    // The secant through (1, -1) and (2, 2) gives 4/3 as its first new point. Unlike the two
    // bracketing methods, this one takes its two abscissas as starting guesses.
    EXPECT_NEAR(CSolvers::Secant(SquareMinusTwo, 1, 2, 1e-12, 50, nullptr), std::sqrt(2.0), 1e-12);
    ExpectFailure([] { CSolvers::Secant(SquareMinusTwo, 1, 2, 1e-12, 0, nullptr); }, VUZ::ZPK_MATH_UNHANDLED, "",
                  kNoConvergence);
}

TEST(SolversRoots, CentralDifference)
{
    EXPECT_FLOAT_EQ(static_cast<float>(CSolvers::CentralDifference(Sine, 0.0, 0.1, nullptr)), 1.0f);
    // A plain two-point difference with h = 0.5 would return e * sinh(0.5) / 0.5, about 2.833 and
    // off by 0.11. The bound of 1e-5 therefore requires a result refined well beyond the given
    // step.
    EXPECT_NEAR(CSolvers::CentralDifference(Exp, 1.0, 0.5, nullptr), std::exp(1.0), 1e-5);
    ExpectFailure([] { CSolvers::CentralDifference(Sine, 0.0, 0.0, nullptr); }, VUZ::ZPK_INVALID_PARAMETER, "h",
                  "Tolerance is not valid");
}

TEST(SolversRoots, GoldenSection)
{
    // a < b < c has to bracket the minimum, with the function lower at b than at both ends: 4, 1,
    // 9 in the first case and 4, 1, 4 in the second. In the first the right part is wider (4
    // against 1) and the first probe is b itself. In the second it is a new point to the left of
    // b.
    struct Case {
        double a, b, c, firstProbe;
    } cases[] = {
        {0, 1, 5, 1.0}, {0, 3, 4, 3.0 - (1.0 - 0.61803399) * 3.0}, // the wider left part is probed first
    };
    for (auto& k : cases) {
        g_golden.clear();
        double xmin = -1;
        const double f = CSolvers::GoldenSectionSearch(Parabola, k.a, k.b, k.c, 1e-8, &xmin);
        // Around the minimum f is the square of the error in x, so an error of 1e-6 in xmin
        // matches 1e-12 in the value.
        EXPECT_NEAR(xmin, 2.0, 1e-6);
        EXPECT_NEAR(f, 0.0, 1e-12);
        ASSERT_FALSE(g_golden.empty());
        EXPECT_DOUBLE_EQ(g_golden[0], k.firstProbe);
    }
    // The log still belongs to the second case, whose first probe is 3 - 0.38196601 * 3 = 1.8541.
    EXPECT_NEAR(g_golden[0], 1.854, 1e-3);
}

// ------------------------------------------------------------------------------------------------

namespace {

// The float counterpart of Square, needed because the Jacobi solver works on float rows. Entries
// start at zero and the same rule against copying holds, since rows points into data.
struct FloatSquare {
    explicit FloatSquare(int n) : data(static_cast<size_t>(n) * n), rows(n)
    {
        for (int i = 0; i < n; ++i)
            rows[i] = data.data() + static_cast<size_t>(i) * n;
    }
    float** get() { return rows.data(); }
    float* operator[](int i) { return rows[i]; }
    std::vector<float> data;
    std::vector<float*> rows;
};

} // namespace

TEST(SolversJacobi, DiagonalNeedsNoRotation)
{
    // Only the diagonals are set because the storage starts at zero. The expected values 3, -1, 7
    // keep the order of the diagonal: no sorting takes place.
    FloatSquare a(3), v(3);
    a[0][0] = 3;
    a[1][1] = -1;
    a[2][2] = 7;
    float d[3];
    // Starts at -1 so that the expected 0 must have been written by the solver.
    int nrot = -1;
    CSolvers::EigenUsingJacobi(a.get(), 3, d, v.get(), &nrot);
    EXPECT_EQ(nrot, 0);
    EXPECT_EQ(d[0], 3.0f);
    EXPECT_EQ(d[1], -1.0f);
    EXPECT_EQ(d[2], 7.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(v[i][j], i == j ? 1.0f : 0.0f);
}

TEST(SolversJacobi, EigenPairs)
{
    FloatSquare a(2), v(2);
    a[0][0] = 2;
    a[0][1] = 1;
    a[1][0] = 1;
    a[1][1] = 2;
    float d[2];
    int nrot = 0;
    CSolvers::EigenUsingJacobi(a.get(), 2, d, v.get(), &nrot);
    // A 2 x 2 matrix has a single off-diagonal pair, and one rotation by 45 degrees removes it,
    // leaving 2 - 1 and 2 + 1. The test accepts the two in either order.
    EXPECT_EQ(nrot, 1);
    EXPECT_FLOAT_EQ(std::min(d[0], d[1]), 1.0f);
    EXPECT_FLOAT_EQ(std::max(d[0], d[1]), 3.0f);
    EXPECT_EQ(a[1][0], 1.0f); // the lower triangle stays

    // A full symmetric 4 x 4: A v_k = d_k v_k with unit columns.
    const float A[4][4] = {{4, 1, -2, 2}, {1, 2, 0, 1}, {-2, 0, 3, -2}, {2, 1, -2, -1}};
    // The solver overwrites its input, so it works on b while A stays intact for the residual
    // check.
    FloatSquare b(4), u(4);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            b[i][j] = A[i][j];
    float e[4];
    CSolvers::EigenUsingJacobi(b.get(), 4, e, u.get(), &nrot);
    EXPECT_GT(nrot, 0);
    for (int k = 0; k < 4; ++k) {
        double len = 0;
        for (int i = 0; i < 4; ++i) {
            // Eigenvectors are the columns of u: component j of vector k is u[j][k]. Reading along
            // the rows would test the transpose.
            double av = 0;
            for (int j = 0; j < 4; ++j)
                av += A[i][j] * u[j][k];
            EXPECT_NEAR(av, e[k] * u[i][k], 1e-5);
            len += u[i][k] * u[i][k];
        }
        EXPECT_NEAR(len, 1.0, 1e-6);
    }
    // Entry (3, 0) still has its input value after several rotations, so the work went through the
    // diagonal and the upper triangle.
    EXPECT_EQ(b[3][0], 2.0f);
}

// The eigenvalues of the built-in test's matrix, to the last bit: the last two depend on the
// rotation updates being rounded once rather than step by step.
TEST(SolversJacobi, TheTestMatrixGivesItsEigenvaluesToTheLastBit)
{
    const float A[4][4] = {
        {1.1f, 4.2f, 3.3f, -2.4f}, {4.2f, 1.1f, -1.2f, 2.3f}, {3.3f, -1.2f, 1.1f, 8.2f}, {-2.4f, 2.3f, 8.2f, 1.1f}};
    FloatSquare a(4), v(4);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            a[i][j] = A[i][j];
    float d[4];
    int nrot = 0;
    CSolvers::EigenUsingJacobi(a.get(), 4, d, v.get(), &nrot);
    // Hexadecimal literals spell out the exact float, and EXPECT_EQ allows no tolerance. As a
    // plausibility check when they change, the four values add up to the trace, 4 * 1.1 = 4.4,
    // within rounding.
    EXPECT_EQ(d[0], -0x1.457734p+3f);
    EXPECT_EQ(d[1], 0x1.3147e8p+3f);
    EXPECT_EQ(d[2], -0x1.3ad3aep-3f); // -0.15372406
    EXPECT_EQ(d[3], 0x1.4bced6p+2f);  // 5.1844993
    EXPECT_EQ(d[0], -10.170801f);
    EXPECT_EQ(d[1], 9.540028f);
}

TEST(SolversJacobi, EmptyMatrixFindsNoWorkspace)
{
    // Null matrices are enough for n = 0, as the expected failure concerns the parameter "array"
    // and not a matrix access. The one element in d is there because C++ has no arrays of length
    // zero.
    float d[1];
    int nrot = 0;
    ExpectFailure([&] { CSolvers::EigenUsingJacobi(nullptr, 0, d, nullptr, &nrot); }, VUZ::ZPK_NULL_PARAMETER, "array",
                  "Trying to delete a NULL pointer");
}
