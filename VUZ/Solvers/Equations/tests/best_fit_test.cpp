// Hypotenuse, singular value decomposition and the rigid best fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VUZ/Solvers/VUZ_BestFit.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Points.h"
#include "solvers_test_support.h"

using VUZ::CMatrix4;
using VUZ::CPoint3f;

namespace {

// 1-based m x n storage.
struct Table {
    // Row 0 and column 0 are allocated but unused, so the loops can run from 1 to m and 1 to n.
    // The vector zero-fills, which lets the tests set just the entries that are not zero.
    Table(int m, int n) : m(m), n(n), data(static_cast<size_t>(m + 1) * (n + 1)), rows(m + 1) { Link(); }
    // The row pointers have to be rebuilt for the copy's own `data`; copied as they are, they
    // would still point into the source table.
    Table(const Table& t) : m(t.m), n(t.n), data(t.data), rows(t.m + 1) { Link(); }
    void Link()
    {
        // Each row takes n + 1 elements. With n = 3, row 2 starts at element 8 and [2][1] is
        // element 9.
        for (int i = 0; i <= m; ++i)
            rows[i] = &data[static_cast<size_t>(i) * (n + 1)];
    }
    double** get() { return rows.data(); }
    double* operator[](int i) { return rows[i]; }
    const double* operator[](int i) const { return rows[i]; }
    int m, n;
    std::vector<double> data;
    std::vector<double*> rows;
};

// Decomposes a copy of `a`; checks U diag(w) V^T = a, orthonormal columns and w >= 0.
std::vector<double> CheckDecomposition(const Table& a)
{
    const int m = a.m, n = a.n;
    // The decomposition overwrites its input with U, so it works on `u` while `a` stays intact for
    // the comparison.
    Table u = a, v(n, n);
    // Starting from -1 makes a value that is left unwritten fail the w >= 0 check below.
    std::vector<double> w(n + 1, -1.0);
    VUZ::SingularValueDecomposition(u.get(), m, n, w.data(), v.get());

    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) {
            double s = 0;
            for (int k = 1; k <= n; ++k)
                s += u[i][k] * w[k] * v[j][k];
            EXPECT_NEAR(s, a[i][j], 1e-12) << i << "," << j;
        }
    for (int k = 1; k <= n; ++k) {
        EXPECT_GE(w[k], 0.0);
        for (int l = 1; l <= n; ++l) {
            double vv = 0, uu = 0;
            for (int j = 1; j <= n; ++j)
                vv += v[j][k] * v[j][l];
            for (int i = 1; i <= m; ++i)
                uu += u[i][k] * u[i][l];
            EXPECT_NEAR(vv, k == l ? 1.0 : 0.0, 1e-12);
            // A column of U that belongs to a zero singular value is not held to be orthonormal; V
            // is checked for every pair of columns.
            if (w[k] > 1e-12 && w[l] > 1e-12) {
                EXPECT_NEAR(uu, k == l ? 1.0 : 0.0, 1e-12);
            }
        }
    }
    // Dropping the unused slot 0 makes the result 0-based: element 0 belongs to column 1.
    return std::vector<double>(w.begin() + 1, w.end());
}

void ExpectMatrixNear(const CMatrix4& a, const CMatrix4& b, double tol)
{
    // EXPECT_NEAR accepts a difference equal to the tolerance, so a tolerance of 0.0 asks for
    // exact equality.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tol) << r << "," << c;
}

// The four points do not lie in one plane, so their images fix a single rigid motion, and no
// rotation can turn the set into its mirror image.
const CPoint3f kTetra[4] = {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 2, 0), CPoint3f(0, 0, 3)};

} // namespace

TEST(Hypotenuse, WithoutOverflow)
{
    // Squaring 1e200 overflows to infinity and squaring 1e-200 underflows to 0, so the last two
    // cases fail for a plain sqrt(a * a + b * b).
    struct Case {
        double a, b, expected;
    } cases[] = {{3, 4, 5},
                 {4, -3, 5},
                 {0, 0, 0},
                 {0, -2, 2},
                 {1e200, 1e200, 1.4142135623730951e200},
                 {1e-200, 1e-200, 1.4142135623730951e-200}};
    for (auto& k : cases)
        EXPECT_DOUBLE_EQ(VUZ::CalcHypotenuse(k.a, k.b), k.expected) << k.a << " " << k.b;
}

TEST(SingularValueDecomposition, DiagonalZeroRowsAndWideScratch)
{
    Table d(3, 3);
    d[1][1] = 3;
    // The singular value must come out as +2, with the sign moved into U or V; the product check
    // inside CheckDecomposition still expects -2 here.
    d[2][2] = -2;
    d[3][3] = 1;
    const std::vector<double> w = CheckDecomposition(d);
    // Non-negative and not sorted: each value stays with its own column.
    EXPECT_NEAR(w[0], 3.0, 1e-15);
    EXPECT_NEAR(w[1], 2.0, 1e-15);
    EXPECT_NEAR(w[2], 1.0, 1e-15);

    // A matrix of rank one: its single non-zero singular value is sqrt(1 + 4 + 9), and the other
    // two are 0. Sorting removes any dependence on which column receives it.
    Table z(3, 3);
    z[1][1] = 1;
    z[1][2] = 2;
    z[1][3] = 3;
    std::vector<double> wz = CheckDecomposition(z);
    std::sort(wz.begin(), wz.end());
    EXPECT_NEAR(wz[0], 0.0, 1e-12);
    EXPECT_NEAR(wz[1], 0.0, 1e-12);
    EXPECT_NEAR(wz[2], std::sqrt(14.0), 1e-12);

    // More than three columns: the scratch vector is sized by n.
    Table g(5, 4);
    const double values[5][4] = {{1, 2, 0, -1}, {3, -1, 4, 2}, {0, 5, 1, 1}, {-2, 0, 3, 6}, {1, 1, 1, 1}};
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 4; ++j)
            g[i][j] = values[i - 1][j - 1];
    const std::vector<double> wg = CheckDecomposition(g);
    // The squares of the singular values add up to the sum of the squared entries, here 6 + 30 +
    // 27 + 49 + 4 = 116, so the values are checked without knowing them one by one.
    double sumSq = 0, frob = 0;
    for (double x : wg)
        sumSq += x * x;
    for (auto& row : values)
        for (double x : row)
            frob += x * x;
    EXPECT_NEAR(sumSq, frob, 1e-10);
}

TEST(BestFitTransform, RigidMotions)
{
    CMatrix4 m;
    // Identical sets.
    ASSERT_TRUE(VUZ::ComputeBestFitTransform(kTetra, kTetra, 4, &m));
    ExpectMatrixNear(m, CMatrix4(), 1e-6);

    // A translation.
    CPoint3f moved[4];
    for (int i = 0; i < 4; ++i)
        moved[i] = kTetra[i] + CPoint3f(1, 2, 3);
    ASSERT_TRUE(VUZ::ComputeBestFitTransform(kTetra, moved, 4, &m));
    CMatrix4 t;
    t.Translate(1, 2, 3);
    ExpectMatrixNear(m, t, 1e-6);

    // A quarter turn about z, then a turn about a skew axis with a translation.
    CMatrix4 rz;
    rz.RotateZ(2.0 * std::atan(1.0));
    CMatrix4 general;
    general.Rotate(CPoint3f(1, 2, -1), 0.7);
    general.Translate(-4, 0.5, 10);
    for (const CMatrix4* motion : {&rz, &general}) {
        CPoint3f target[4];
        // The point stands on the left of the matrix, so `general` turns it first and then
        // translates it. The fit has to return the matrix in this same convention.
        for (int i = 0; i < 4; ++i)
            target[i] = kTetra[i] * *motion;
        ASSERT_TRUE(VUZ::ComputeBestFitTransform(kTetra, target, 4, &m));
        ExpectMatrixNear(m, *motion, 1e-5);
    }
}

TEST(BestFitTransform, ReflectionAndDegenerateTarget)
{
    CPoint3f mirrored[4];
    for (int i = 0; i < 4; ++i)
        mirrored[i] = CPoint3f(-kTetra[i].x, kTetra[i].y, kTetra[i].z);
    CMatrix4 m;
    // A translation is preset so that the identity check shows the failed call has overwritten the
    // matrix.
    m.Translate(5, 5, 5);
    EXPECT_FALSE(VUZ::ComputeBestFitTransform(mirrored, kTetra, 4, &m));
    ExpectMatrixNear(m, CMatrix4(), 0.0);

    // Coinciding target points leave only zero vectors about their centroid, so no rotation can be
    // derived. This is expected to throw, unlike the reflection, which returns false.
    const CPoint3f same[4] = {CPoint3f(1, 1, 1), CPoint3f(1, 1, 1), CPoint3f(1, 1, 1), CPoint3f(1, 1, 1)};
    solvers_test::ExpectReason([&] { VUZ::ComputeBestFitTransform(kTetra, same, 4, &m); },
                               VUZ::ZPK_PARAMETER_OUT_OF_RANGE);
}
