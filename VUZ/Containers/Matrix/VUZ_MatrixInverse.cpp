/*
 * Inverts matrices and computes determinants by one shared elimination over row pointers, reached
 * from the matrix class and from the plain-array entry point. The matrix methods work on copies
 * and turn a singular result into an exception, while the array version works in place and returns
 * a code. The 3 x 3 determinant and the text dumps stand apart from the elimination.
 */
#include "VUZ/Containers/Matrix/VUZ_Matrix.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "platform/file/file_write.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace VUZ {

namespace {

constexpr double kSingularPivotProduct = 1e-40;

// Gauss-Jordan with partial pivoting on n row pointers: w is reduced to the identity, r (the
// identity on entry) becomes the inverse. The determinant is kept up to date in *det. Returns false
// as soon as the pivot product falls below 1e-40, leaving everything as it stands.
bool GaussJordan(double** w, double** r, int n, double* det)
{
    *det = 1.0;
    // Each exchange flips the sign of the determinant, so the count's parity corrects it at the
    // end.
    int swaps = 0;
    for (int k = 0; k < n; ++k) {
        int p = k;
        // The strict comparison keeps the upper row on a tie: with 1 and -1 in the column nothing
        // is exchanged.
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(w[i][k]) > std::fabs(w[p][k]))
                p = i;
        if (p != k) {
            ++swaps;
            // Elements are exchanged, not pointers, because the caller reads the result through
            // its own rows; swapped pointers would leave the inverse in the wrong row order.
            for (int j = 0; j < n; ++j) {
                std::swap(w[k][j], w[p][j]);
                std::swap(r[k][j], r[p][j]);
            }
        }
        const double pivot = w[k][k];
        *det *= pivot;
        if (std::fabs(*det) < kSingularPivotProduct)
            return false;
        for (int j = 0; j < n; ++j) {
            w[k][j] /= pivot;
            r[k][j] /= pivot;
        }
        for (int i = 0; i < n; ++i) {
            if (i == k)
                continue;
            // Saved first, since the loop below overwrites w[i][k] with 0 when j reaches k.
            const double f = w[i][k];
            for (int j = 0; j < n; ++j) {
                w[i][j] -= f * w[k][j];
                r[i][j] -= f * r[k][j];
            }
        }
    }
    if (swaps % 2 != 0)
        *det = -*det;
    return true;
}

template <class T>
void DumpValues(const CZPK_String& fileName, T** values, int rows, int cols)
{
    if (!fileName.GetString())
        return;
    std::ostringstream os;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j)
            os << values[i][j] << ' ';
        os << '\n';
    }
    platform::file::WriteWholeFile(fileName.GetString(), os.str());
}

} // namespace

CZPK_Matrix_Base CZPK_Matrix_Base::GetInverted(double* det) const
{
    if (GetNumRows() != GetNumCols())
        VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CZPK_Matrix_Base::GetInverted");
    const int n = GetNumRows();
    // An empty matrix counts as square and gets this far; the 0 x 0 sizing is what throws.
    CZPK_Matrix_Base r(n, n);
    CZPK_Matrix_Base w(*this);
    // These point into the rows of w and r, so neither matrix may be resized before the
    // elimination is done.
    CZPK_Array<double*> wRows(n), rRows(n);
    for (int i = 0; i < n; ++i) {
        r.Row(i)[i] = 1.0;
        wRows[i] = w.Row(i).GetArray();
        rRows[i] = r.Row(i).GetArray();
    }
    double d = 1.0;
    if (!GaussJordan(wRows.GetArray(), rRows.GetArray(), n, &d))
        VUZ_THROW_P(ZPK_INVALID_OPERATION, "VUZ::CZPK_Matrix_Base::GetInverted", "", "Could not find inverse");
    *det = d;
    return r;
}

CZPK_Matrix_Base CZPK_Matrix_Base::GetInverted() const
{
    double det = 0.0;
    return GetInverted(&det);
}

const CZPK_Matrix_Base& CZPK_Matrix_Base::Invert()
{
    // The inverse is complete before Copy starts, so a singular matrix throws with this one
    // unchanged.
    Copy(GetInverted());
    return *this;
}

double CZPK_Matrix_Base::CalcDeterminant() const
{
    double det = 0.0;
    GetInverted(&det);
    return det;
}

int CMatrixOps::MatrixInverse(double** a, int n, double** inv, double* det)
{
    if (n <= 0) {
        *det = 1.0;
        return 0;
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            inv[i][j] = i == j ? 1.0 : 0.0;
    return GaussJordan(a, inv, n, det) ? 0 : 1;
}

double CMatrixOps::CalcDeterminant(const double m[3][3])
{
    // For rows 4 7 2, 3 6 1, 2 5 3 this is 52 - 49 + 6 = 9. Without division or a threshold, a
    // singular matrix simply gives its value.
    return m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[2][1] * m[1][0] - m[1][1] * m[2][0]);
}

void CMatrixOps::DumpMatrix(const CZPK_String& fileName, int** values, int rows, int cols)
{
    DumpValues(fileName, values, rows, cols);
}

void CMatrixOps::DumpMatrix(const CZPK_String& fileName, float** values, int rows, int cols)
{
    DumpValues(fileName, values, rows, cols);
}

void CMatrixOps::DumpMatrix(const CZPK_String& fileName, double** values, int rows, int cols)
{
    DumpValues(fileName, values, rows, cols);
}

} // namespace VUZ
