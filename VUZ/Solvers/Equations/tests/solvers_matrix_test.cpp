// The solvers on the library's matrix types: banded Cholesky and the LU pair.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_MemoryTracker.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "testing/matrix_values.h"
#include "solvers_test_support.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace solvers_matrix_test {

using suite_testing::MatrixOf;
using VUZ::CSolvers;
using VUZ::CZPK_Matrix;

namespace {

std::vector<std::string> g_debug;
void CaptureDebug(VUZ::CZPK_String text) { g_debug.push_back(text.GetString()); }

} // namespace

TEST(SolversMatrix, BandedMatrixFormAgreesWithThePlainForm)
{
    const int n = 6, w = 2;
    CZPK_Matrix a(n, n);
    std::vector<double> data(n * n);
    std::vector<double*> rows(n);
    for (int i = 0; i < n; ++i) {
        rows[i] = &data[i * n];
        for (int j = 0; j < n; ++j) {
            const int d = std::abs(i - j);
            const double v = d == 0 ? 5.0 + i : d == 1 ? -1.5 : d == 2 ? 0.5 : 0.0;
            a[i][j] = rows[i][j] = v;
        }
    }
    VUZ::CZPK_Array<double> p;
    double plain[n];
    ASSERT_EQ(CSolvers::CholeskyDecomposition_Banded(a, p, w), 0);
    ASSERT_EQ(CSolvers::CholeskyDecompBanded(rows.data(), n, plain, w), 0);
    ASSERT_EQ(p.Count(), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(p[i], plain[i]);
        for (int j = 0; j < i; ++j)
            EXPECT_EQ(a[i][j], rows[i][j]);
    }

    // Not square: 1 without sizing p.
    CZPK_Matrix r(2, 3);
    VUZ::CZPK_Array<double> q;
    EXPECT_EQ(CSolvers::CholeskyDecomposition_Banded(r, q, 1), 1);
    EXPECT_EQ(q.Count(), 0);

    // Not positive definite.
    CZPK_Matrix z = MatrixOf(2, 2, {1, 2, 2, 1});
    EXPECT_EQ(CSolvers::CholeskyDecomposition_Banded(z, q, 1), 1);
}

TEST(SolversMatrix, LUDecompositionAndBackSubstitution)
{
    // The exchange matrix needs a row swap: d = -1, and the solve is exact.
    CZPK_Matrix a = MatrixOf(2, 2, {0, 1, 1, 0});
    int indx[2];
    double d = 0;
    ASSERT_EQ(CSolvers::LUDecomp(a, 2, indx, &d), 0);
    EXPECT_EQ(d, -1.0);
    double b[2] = {3, 7};
    CSolvers::LUbackSubs(a, 2, indx, b);
    EXPECT_EQ(b[0], 7.0);
    EXPECT_EQ(b[1], 3.0);

    // A general 3 x 3, solved for two right-hand sides on the same factor.
    const double A[3][3] = {{2, -1, 0}, {-1, 3, 1}, {4, 0, 5}};
    CZPK_Matrix m = MatrixOf(3, 3, {2, -1, 0, -1, 3, 1, 4, 0, 5});
    int ix[3];
    ASSERT_EQ(CSolvers::LUDecomp(m, 3, ix, &d), 0);
    const double solutions[2][3] = {{1, 2, 3}, {0, -1, 0}};
    for (const auto& x : solutions) {
        double rhs[3];
        for (int i = 0; i < 3; ++i)
            rhs[i] = A[i][0] * x[0] + A[i][1] * x[1] + A[i][2] * x[2];
        CSolvers::LUbackSubs(m, 3, ix, rhs);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(rhs[i], x[i], 1e-12);
    }
}

TEST(SolversMatrix, LUDecompositionFailures)
{
    g_debug.clear();
    VUZ::Output.InstallCallback_DebugOut(CaptureDebug);
    CZPK_Matrix zeroRow = MatrixOf(2, 2, {1, 2, 0, 0});
    int indx[2];
    double d;
    const int32_t live = VUZ::MemoryTracker.GetLiveCount();
    EXPECT_EQ(CSolvers::LUDecomp(zeroRow, 2, indx, &d), 1);
    VUZ::Output.InstallCallback_DebugOut(nullptr);
    ASSERT_EQ(g_debug.size(), 1u);
    EXPECT_EQ(g_debug[0], "Singular matrix in routine ludcmp\n");
    EXPECT_EQ(VUZ::MemoryTracker.GetLiveCount(), live); // the workspace is released on this way out too

    CZPK_Matrix empty;
    solvers_test::ExpectFailure([&] { CSolvers::LUDecomp(empty, 0, indx, &d); }, VUZ::ZPK_NULL_PARAMETER, "array",
                                "Trying to delete a NULL pointer");

    // The checked access of the matrix type guards a wrong n.
    CZPK_Matrix small = MatrixOf(2, 2, {1, 0, 0, 1});
    int big[3];
    solvers_test::ExpectReason([&] { CSolvers::LUDecomp(small, 3, big, &d); }, VUZ::ZPK_INDEX_OUT_OF_RANGE);
}

} // namespace solvers_matrix_test
