// The solvers on the library's matrix types: banded Cholesky and the LU pair.
#include <cmath>

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"

namespace VUZ {

// Works on the lower triangle and its band limits exactly as the plain-array form does, fetching
// each row once by reference. When it returns 1 for a diagonal sum, earlier columns of a are
// already overwritten.
int CSolvers::CholeskyDecomposition_Banded(CZPK_Matrix_Base& a, CZPK_Array_Base<double>& p, int w)
{
    const int n = a.GetNumRows();
    if (a.GetNumCols() != n)
        return 1;
    p.CheckSpace(n);

    for (int i = 0; i < n; ++i) {
        CZPK_Matrix_Base::CDataVector_Base& rowI = a[i];
        const int kLow = i - w > 0 ? i - w : 0;
        double sum = rowI[i];
        for (int k = i - 1; k >= kLow; --k)
            sum -= rowI[k] * rowI[k];
        if (!(sum > 0.0))
            return 1;
        p[i] = std::sqrt(sum);

        const int jEnd = i + w < n - 1 ? i + w : n - 1;
        for (int j = i + 1; j <= jEnd; ++j) {
            CZPK_Matrix_Base::CDataVector_Base& rowJ = a[j];
            const int kLowJ = j - w > 0 ? j - w : 0;
            sum = rowJ[i];
            for (int k = i - 1; k >= kLowJ; --k)
                sum -= rowJ[k] * rowI[k];
            rowJ[i] = sum / p[i];
        }
    }
    return 0;
}

int CSolvers::LUDecomp(CZPK_Matrix& a, int n, int* indx, double* d)
{
    double* vv = nullptr;
    Alloc1D(vv, n);
    *d = 1.0;

    // vv holds the reciprocal of each row's largest magnitude, so pivots are compared relative to
    // their row. A leading 1 counts as 0.001 in the row (1, 1000) but as 1 in (1, 1), and the
    // latter wins.
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j) {
            const double t = std::fabs(a[i][j]);
            if (t > big)
                big = t;
        }
        if (big == 0.0) {
            Output.DebugOut("Singular matrix in routine ludcmp\n");
            Free1D(vv);
            return 1;
        }
        vv[i] = 1.0 / big;
    }

    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i < n; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double dum = vv[i] * std::fabs(sum);
            // Equal figures move the pivot to the later row.
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        if (j != imax) {
            // Whole rows are exchanged, including the multipliers already stored on the left, so a
            // ends up holding the factors of the row-permuted matrix. *d flips with each exchange
            // and gives the sign for the determinant.
            for (int k = 0; k < n; ++k) {
                const double dum = a[imax][k];
                a[imax][k] = a[j][k];
                a[j][k] = dum;
            }
            *d = -*d;
            // Copied one way only, because the scale of row j is not needed again.
            vv[imax] = vv[j];
        }
        indx[j] = imax;
        // A tiny pivot replaces zero so that the divisions here and in LUbackSubs stay defined. A
        // return of 0 therefore does not prove the matrix regular.
        if (a[j][j] == 0.0)
            a[j][j] = 1e-20;
        if (j != n - 1) {
            const double dum = 1.0 / a[j][j];
            for (int i = j + 1; i < n; ++i)
                a[i][j] *= dum;
        }
    }

    // With n = 0 there is no workspace: the release reports the null pointer (ZPK_NULL_PARAMETER).
    Free1D(vv);
    return 0;
}

void CSolvers::LUbackSubs(CZPK_Matrix& a, int n, int* indx, double* b)
{
    int ii = -1;
    for (int i = 0; i < n; ++i) {
        // The row exchanges are replayed on b in the order in which LUDecomp made them. L has a
        // unit diagonal, so this pass needs no division.
        const int ip = indx[i];
        double sum = b[ip];
        b[ip] = b[i];
        if (ii >= 0) {
            for (int j = ii; j <= i - 1; ++j)
                sum -= a[i][j] * b[j];
        } else if (sum != 0.0) {
            // ii marks the first non-zero entry; leading zeros contribute nothing and are skipped.
            ii = i;
        }
        b[i] = sum;
    }
    // Back substitution with U. For rows (1, 2), (3, 4) and b = (5, 11), the forward pass leaves
    // (11, 4/3), then x[1] = (4/3) / (2/3) = 2 and x[0] = (11 - 8) / 3 = 1.
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a[i][j] * b[j];
        b[i] = sum / a[i][i];
    }
}

} // namespace VUZ
