// Dense matrices and the rigid registration of corresponding points.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Point3Set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Rotation about a unit axis by an angle (Rodrigues).
CMatrix3x3<double> Rotation(CVector3<double> axis, double angle)
{
    // The formula below holds only for a unit axis; the caller passes (1, 2, 3), which would
    // otherwise scale and distort the matrix.
    axis.Normalise();
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    CMatrix3x3<double> r;
    const double rows[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                               {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                               {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = rows[i][j];
    return r;
}

// Four points that do not share a plane, with six different edge lengths. No rotation can
// therefore match them to their mirror image, and no other pairing of the points would fit.
CPoint3Set<double> Tetra()
{
    CPoint3Set<double> s(4, 1);
    s.AddElement(CPoint3<double>(0, 0, 0));
    s.AddElement(CPoint3<double>(3, 0.5, 0));
    s.AddElement(CPoint3<double>(0.2, 2, 0.1));
    s.AddElement(CPoint3<double>(0.4, 0.3, 1.7));
    return s;
}

TEST(DezidaRegistration, FindsRotationAndShift)
{
    const CMatrix3x3<double> R = Rotation(CVector3<double>(1, 2, 3), 0.7);
    const CVector3<double> t(5, -2, 1.5);
    CPoint3Set<double> b = Tetra();
    CPoint3Set<double> a(4, 1);
    // The matrix acts on vectors, so subtracting the origin turns the point into one, and the
    // result is turned back into a point before the shift.
    for (const CPoint3<double>& p : b)
        a.AddElement(CPoint3<double>(R * (p - CPoint3<double>())) + t);
    CMatrix3x3<double> foundR;
    CVector3<double> foundT;
    // Register finds the motion that takes its second set onto its first, a = R b + t, and also
    // applies it to the second set, which is why b is compared with a afterwards.
    ASSERT_TRUE(CPoint3Set<double>::Register(a, b, foundR, foundT));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(foundR[i][j], R[i][j], 1e-9);
    EXPECT_NEAR(foundT.x, t.x, 1e-9);
    EXPECT_NEAR(foundT.y, t.y, 1e-9);
    EXPECT_NEAR(foundT.z, t.z, 1e-9);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_NEAR((b[i] - a[i]).GetLength(), 0.0, 1e-9);

    // Negating x makes a reflection, which no rotation and shift can reproduce. Register must
    // report failure and leave the second set where it was.
    CPoint3Set<double> mirrored(4, 1);
    for (const CPoint3<double>& p : Tetra())
        mirrored.AddElement(CPoint3<double>(-p.x, p.y, p.z));
    CPoint3Set<double> original = Tetra();
    EXPECT_FALSE(CPoint3Set<double>::Register(mirrored, original, foundR, foundT));
    EXPECT_EQ(original[1], Tetra()[1]);
}

TEST(DezidaMatrix, ProductsDecompositionsAndDeterminants)
{
    // Sizes are rows, then columns. A 3x2 times a 3x3 does not fit (2 against 3) and yields an
    // empty matrix rather than an error; the other order gives 3 rows.
    const CMatrixMxN<double> a(3, 2), b(3, 3);
    EXPECT_TRUE((a * b).IsEmpty());
    EXPECT_EQ((b * a).GetM(), 3u);
    EXPECT_EQ(a.Transpose().GetM(), 2u);

    CMatrixMxN<double> m(3, 3);
    const double v[3][3] = {{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}};
    for (uint32_t i = 0; i < 3; ++i)
        for (uint32_t j = 0; j < 3; ++j)
            m[i][j] = v[i][j];
    // Along the first row: 2 * (-12) - 1 * 8 + 1 * 16 = -16.
    EXPECT_NEAR(m.Determinant(), -16.0, 1e-12);
    CMatrixMxN<double> lu;
    uint32_t* index = nullptr;
    double sign = 0;
    // LUD allocates the index array and the caller releases it with delete[]. The sign is 1 or -1,
    // the factor that row exchanges put on the determinant.
    ASSERT_TRUE(m.LUD(lu, index, sign));
    EXPECT_TRUE(sign == 1 || sign == -1);
    delete[] index;

    CMatrixMxN<double> zeroRow(m);
    for (uint32_t j = 0; j < 3; ++j)
        zeroRow[1][j] = 0;
    // A row of zeros makes LUD fail, and Determinant turns that into exactly 0. A matrix that is
    // not square is refused as well.
    EXPECT_FALSE(zeroRow.LUD(lu, index, sign));
    EXPECT_EQ(zeroRow.Determinant(), 0.0);
    EXPECT_FALSE(a.LUD(lu, index, sign));

    // A singular matrix keeps going through the tiny pivot.
    CMatrixMxN<double> singular(2, 2);
    // The second row is twice the first, so 1 * 4 - 2 * 2 = 0, yet the result is compared with a
    // tolerance.
    singular[0][0] = 1, singular[0][1] = 2, singular[1][0] = 2, singular[1][1] = 4;
    EXPECT_NEAR(singular.Determinant(), 0.0, 1e-12);

    // Squaring 3e200 would overflow a double, so the length has to be formed from a ratio of the
    // sides; two zeros must not lead to a division by zero.
    EXPECT_DOUBLE_EQ(CMathsFunctions<double>::Pythagoras(3e200, 4e200), 5e200);
    EXPECT_EQ(CMathsFunctions<double>::Pythagoras(0, 0), 0.0);
    EXPECT_EQ(CMathsFunctions<double>::Pythagoras(-3, 4), 5.0);
    // In binary 1.1 - 1.0 comes out slightly above 0.1, hence the extra 1e-15 in the tolerance.
    EXPECT_TRUE(IsEqual(1.0, 1.1, 0.1 + 1e-15));
    EXPECT_FALSE(IsEqual(1.0, 1.2, 0.1));

    // The nine arguments fill the matrix column by column, while indexing is [row][column];
    // multiplying by (1, 0, 0) picks out the first column.
    const CMatrix3x3<float> cols(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(cols[1][0], 2.0f);
    EXPECT_EQ(cols[0][1], 4.0f);
    const CVector3<float> r = cols * CVector3<float>(1, 0, 0);
    EXPECT_EQ(r, CVector3<float>(1, 2, 3));
}

TEST(DezidaMatrix, SingularValueDecompositionRebuildsTheMatrix)
{
    // A fixed seed gives the same matrices on every run. The generator keeps 15 bits, 0 to 32767,
    // and maps them to -1 up to just below 1.
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 214013u + 2531011u;
        return double((seed >> 16) & 0x7FFF) / 16384.0 - 1.0;
    };
    for (int trial = 0; trial < 20; ++trial) {
        CMatrixMxN<double> a(5, 3);
        for (uint32_t i = 0; i < 5; ++i)
            for (uint32_t j = 0; j < 3; ++j)
                a[i][j] = next() * 10;
        // For a 5x3 input U keeps the 5x3 shape, W carries the singular values on its diagonal,
        // and V comes back untransposed, so the product below has to transpose it.
        CMatrixMxN<double> U, W, V;
        ASSERT_TRUE(a.SVD(U, W, V));
        ASSERT_EQ(U.GetM(), 5u);
        ASSERT_EQ(U.GetN(), 3u);
        const CMatrixMxN<double> back = U * W * V.Transpose();
        for (uint32_t i = 0; i < 5; ++i)
            for (uint32_t j = 0; j < 3; ++j)
                EXPECT_NEAR(back[i][j], a[i][j], 1e-10) << trial;
        for (uint32_t j = 0; j < 3; ++j)
            EXPECT_GE(W[j][j], 0.0);
        // The diagonal of V^T V holds the squared lengths of V's columns, so this checks that each
        // has unit length.
        const CMatrixMxN<double> vtv = V.Transpose() * V;
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_NEAR(vtv[i][i], 1.0, 1e-12);
    }
}

} // namespace
