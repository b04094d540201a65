// Least-squares linear system and interpolation helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_LinearSystem.h"
#include "solvers_test_support.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace linear_system_test {

using solvers_test::ExpectFailure;
using VUZ::CInterpolate;
using VUZ::CLinearSystem;
using VUZ::CZPK_Array;

namespace {

// T is deduced from the list, so Arr({1.0}) yields coefficients and Arr({0}) yields integer
// indexes; all values in a list need the same type.
template <class T>
CZPK_Array<T> Arr(std::initializer_list<T> values)
{
    CZPK_Array<T> a;
    for (const T& v : values)
        a.PushBack(v);
    return a;
}

// The callback receives nothing but the text, so the messages are gathered in a global that a test
// has to clear before it counts them.
std::vector<std::string> g_debug;
void CaptureDebug(VUZ::CZPK_String text) { g_debug.push_back(text.GetString()); }

VUZ::CZPK_Matrix_Row_Base Row(std::initializer_list<double> values)
{
    // The number of values sets the row's length, which lets a test build a row of the wrong size
    // on purpose.
    VUZ::CZPK_Matrix_Row_Base r(static_cast<int>(values.size()));
    int i = 0;
    for (double v : values)
        r[i++] = v;
    return r;
}

} // namespace

TEST(LinearSystem, IndexedEquations)
{
    CLinearSystem s(2, 1);
    s.AddEquation(Arr({1.0}), Arr({0}), 1.0);
    s.AddEquation(Arr({1.0}), Arr({1}), 2.0);
    // The half bandwidth is the widest index spread within one equation: 0 for a single unknown, 1
    // once an equation joins unknowns 0 and 1.
    EXPECT_EQ(s.GetHalfBandwidth(), 0);

    CLinearSystem both = s; // the copy solves on its own
    // This agrees with x0 = 1 and x1 = 2, so the larger system has the same least-squares solution
    // and the loop can check both systems against the same numbers.
    both.AddEquation(Arr({1.0, 1.0}), Arr({0, 1}), 3.0);
    EXPECT_EQ(both.GetHalfBandwidth(), 1);
    EXPECT_EQ(both.GetNumEquations(), 3);

    for (CLinearSystem* sys : {&s, &both}) {
        g_debug.clear();
        VUZ::Output.InstallCallback_DebugOut(CaptureDebug);
        sys->Solve();
        // The callback is removed before the first ASSERT, because a failing ASSERT leaves the
        // test at once and would keep it installed for later tests.
        VUZ::Output.InstallCallback_DebugOut(nullptr);
        ASSERT_EQ(g_debug.size(), 1u);
        // Only the prefix is compared, since the measured time after it varies.
        EXPECT_EQ(g_debug[0].rfind("Matrix solver took: ", 0), 0u) << g_debug[0];
        VUZ::CZPK_Matrix_Col x = sys->GetSolution(0);
        ASSERT_EQ(x.GetNumElems(), 2);
        EXPECT_NEAR(x[0], 1.0, 1e-12);
        EXPECT_NEAR(x[1], 2.0, 1e-12);
    }
}

TEST(LinearSystem, SeveralDimensionsOnABand)
{
    // A smoothing chain x_i - x_{i+1} = 0 plus x_i = f_e(i), three right-hand sides at once.
    const int n = 200;
    CLinearSystem s(n, 3);
    for (int i = 0; i < n; ++i) {
        const double t = i;
        s.AddEquation(Arr({1.0}), Arr({i}), Arr({t, 2 * t, -t}));
        // The right-hand sides are x_i - x_{i+1} for x_i = slope * i, that is -1, -2 and 1 for
        // slopes 1, 2 and -1. All equations therefore agree and the solution is exact apart from
        // rounding. The last unknown has no successor, hence the guard.
        if (i + 1 < n)
            s.AddEquation(Arr({1.0, -1.0}), Arr({i, i + 1}), Arr({-1.0, -2.0, 1.0}));
    }
    EXPECT_EQ(s.GetHalfBandwidth(), 1);
    s.Solve();
    for (int e = 0; e < 3; ++e) {
        const VUZ::CZPK_Matrix_Col x = s.GetSolution(e);
        const double slope = e == 0 ? 1.0 : e == 1 ? 2.0 : -1.0;
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(x[i], slope * i, 1e-9) << e << " " << i;
    }
    // After the solve the lower triangle holds the factor.
    const VUZ::CZPK_Matrix ata = s.GetATAMatrix();
    // A^T A starts out symmetric, with -1 in both places, so unequal entries show that the solve
    // worked in place. Its first diagonal entry is 1 + 1 = 2, which makes the Cholesky entry at
    // [1][0] equal to -1/sqrt(2). The matrix can no longer be read as A^T A after Solve.
    EXPECT_NE(ata[1][0], ata[0][1]);
}

TEST(LinearSystem, FullRows)
{
    const double A[3][3] = {{2, 1, 0}, {1, 3, -1}, {0, 2, 4}};
    const double x[3] = {1, -2, 0.5};
    CLinearSystem s(3, 1);
    // Each right-hand side is computed from the known x, giving 0, -5.5 and -2, so the solver has
    // to recover x itself.
    for (auto& r : A)
        s.AddEquation(Row({r[0], r[1], r[2]}), r[0] * x[0] + r[1] * x[1] + r[2] * x[2]);
    // The second row has non-zero coefficients in columns 0 and 2, a spread of 2.
    EXPECT_EQ(s.GetHalfBandwidth(), 2);
    s.Solve();
    const VUZ::CZPK_Matrix_Col sol = s.GetSolution(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(sol[i], x[i], 1e-12);
}

TEST(LinearSystem, BadInput)
{
    ExpectFailure(
        [] {
            CLinearSystem s(3, 1);
            // Without equations A^T A is all zeros, so the first pivot is already 0.
            s.Solve();
        },
        VUZ::ZPK_INVALID_PARAMETER, "", "Cholesky decomposition failure - matrix not positive definite");
    ExpectFailure(
        [] {
            CLinearSystem s(2, 1);
            // The diagonal entry for x1 stays 0, so the decomposition fails at the second pivot.
            s.AddEquation(Arr({1.0}), Arr({0}), 1.0); // x1 is never mentioned
            s.Solve();
        },
        VUZ::ZPK_INVALID_PARAMETER, "", "Cholesky decomposition failure - matrix not positive definite");
    solvers_test::ExpectReason([] { CLinearSystem s(0, 1); }, VUZ::ZPK_INDEX_OUT_OF_RANGE);

    // One system takes all the rejected calls below, so the final count of 0 shows that none of
    // them was recorded as an equation.
    CLinearSystem s(3, 3);
    ExpectFailure(
        [&] {
            s.AddEquation(Arr({1.0}), Arr({0, 1}), 1.0);
        },
        VUZ::ZPK_INVALID_PARAMETER, "lhsCoefficientIndexes", "Different array size.");
    ExpectFailure(
        [&] {
            s.AddEquation(Arr({1.0}), Arr({0, 1}), Arr({1.0, 2.0, 3.0}));
        },
        VUZ::ZPK_INVALID_PARAMETER, "lhsCoefficientIndexes", "Different array size.");
    ExpectFailure(
        [&] {
            // The coefficients and indexes match here, which leaves the two right-hand sides for
            // three dimensions as the only mismatch.
            s.AddEquation(Arr({1.0, 2.0}), Arr({0, 1}), Arr({1.0, 2.0}));
        },
        VUZ::ZPK_INVALID_PARAMETER, "rhs and dimension", "Different array size.");
    ExpectFailure(
        [&] {
            s.AddEquation(Row({1.0, 2.0}), 1.0);
        },
        VUZ::ZPK_INVALID_PARAMETER, "lhsCoefficients", "Wrong matrix size");
    // Valid dimensions are 0 to 2, so 3 and -1 are the nearest values outside on either side.
    ExpectFailure([&] { s.GetSolution(3); }, VUZ::ZPK_PARAMETER_OUT_OF_RANGE, "dimension", "Parameter out of range");
    ExpectFailure([&] { s.GetSolution(-1); }, VUZ::ZPK_PARAMETER_OUT_OF_RANGE, "dimension", "Parameter out of range");
    EXPECT_EQ(s.GetNumEquations(), 0);
}

TEST(LinearSystem, IndexOutsideTheUnknownsChangesNothing)
{
    CLinearSystem s(3, 1);
    s.AddEquation(Arr({1.0}), Arr({0}), 4.0);
    // The snapshot holds one accepted equation, so a partial write by a rejected call would show
    // up against it.
    const VUZ::CZPK_Matrix before = s.GetATAMatrix();

    // Valid indexes are 0 to 2. {0, 7} and {2, 3} begin with a valid one, so every index must be
    // checked before anything is added; adding along the way would already have changed a diagonal
    // entry.
    const std::vector<std::vector<int>> bad = {{7}, {0, 7}, {-1, 2}, {2, 3}};
    for (const auto& idx : bad) {
        CZPK_Array<int> indexes;
        CZPK_Array<double> values;
        for (int i : idx) {
            indexes.PushBack(i);
            values.PushBack(1.0);
        }
        ExpectFailure([&] { s.AddEquation(values, indexes, 1.0); }, VUZ::ZPK_INDEX_OUT_OF_RANGE, "indexes",
                      "Index out of range");
        ExpectFailure([&] { s.AddEquation(values, indexes, Arr({1.0})); }, VUZ::ZPK_INDEX_OUT_OF_RANGE, "indexes",
                      "Index out of range");
    }
    EXPECT_TRUE(s.GetATAMatrix() == before);
    EXPECT_EQ(s.GetNumEquations(), 1);
    // A spread such as the 7 of {0, 7} must not widen the band either.
    EXPECT_EQ(s.GetHalfBandwidth(), 0);
}

// ------------------------------------------------------------------------------------------------

TEST(Interpolate, SubDivideAndFourGridPoints)
{
    // n pieces give n + 1 points, and an n below 1 behaves like 1, leaving just the two ends. The
    // expected values are exact in binary, so they can be compared with EXPECT_EQ in both
    // precisions.
    struct Case {
        double start, end;
        int n;
        std::vector<double> expected;
    } cases[] = {
        {0, 1, 4, {0, 0.25, 0.5, 0.75, 1}},
        {2, 5, 1, {2, 5}},
        {2, 5, 0, {2, 5}},
        {2, 5, -3, {2, 5}},
        {1, 0, 2, {1, 0.5, 0}},
    };
    for (auto& k : cases) {
        const CZPK_Array<double> d = CInterpolate::SubDivide(k.start, k.end, k.n);
        // The casts select the float overload.
        const CZPK_Array<float> f = CInterpolate::SubDivide(static_cast<float>(k.start), static_cast<float>(k.end),
                                                            k.n);
        ASSERT_EQ(d.Count(), static_cast<int>(k.expected.size()));
        ASSERT_EQ(f.Count(), static_cast<int>(k.expected.size()));
        for (int i = 0; i < d.Count(); ++i) {
            EXPECT_EQ(d[i], k.expected[i]);
            EXPECT_EQ(f[i], static_cast<float>(k.expected[i]));
        }
    }
    // The ends are stored exactly as passed, whatever the steps round to.
    const CZPK_Array<float> thirds = CInterpolate::SubDivide(0.1f, 0.7f, 3);
    EXPECT_EQ(thirds[0], 0.1f);
    EXPECT_EQ(thirds[3], 0.7f);
    EXPECT_FLOAT_EQ(thirds[1], 0.3f);

    // At the centre the four values are averaged: (0 + 1 + 2 + 3) / 4 = 1.5. The corner calls
    // below pin the argument order: (0, 0) returns the first value, (1, 0) the second and (1, 1)
    // the last.
    EXPECT_EQ(CInterpolate::FourGridPoints(0.5, 0.5, 0, 1, 2, 3), 1.5);
    EXPECT_EQ(CInterpolate::FourGridPoints(0, 0, 7, 1, 2, 3), 7.0);
    EXPECT_EQ(CInterpolate::FourGridPoints(1, 1, 7, 1, 2, 3), 3.0);
    EXPECT_EQ(CInterpolate::FourGridPoints(1, 0, 7, 1, 2, 3), 1.0);
}

} // namespace linear_system_test
