// Least-squares linear system and interpolation helpers.
#include "VUZ/Solvers/VUZ_LinearSystem.h"

#include <cstdlib>

#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Solvers/VUZ_Solvers.h"

namespace VUZ {

namespace {

const char* const kDifferentSize = "Different array size.";

} // namespace

// Prepares the normal equations for n unknowns and d right-hand sides: one shared n x n matrix,
// plus a vector of sums and a solution vector per side. The half bandwidth starts at 0, a purely
// diagonal matrix, and AddEquation raises it.
CLinearSystem::CLinearSystem(int n, int d) : m_n(n), m_numEquations(0), m_halfBandwidth(0)
{
    VUZ_FRAME_BEGIN("VUZ::CLinearSystem::CLinearSystem")
    m_ATA.CheckSpace(n, n);
    m_ATb.CheckSpace(d);
    m_solutions.CheckSpace(d);
    for (int e = 0; e < d; ++e) {
        m_ATb[e].CheckSpace(n);
        m_solutions[e].CheckSpace(n);
    }
    VUZ_FRAME_END
}

CLinearSystem::~CLinearSystem()
{
    VUZ_FRAME_BEGIN("VUZ::CLinearSystem::~CLinearSystem")
    VUZ_FRAME_END
}

// Runs before Fold, so an equation with a bad index is refused while the sums are still unchanged.
// The function argument makes the exception name the calling method.
void CLinearSystem::CheckIndexes(const CZPK_Array_Base<int>& indexes, const char* function) const
{
    // An index outside the unknowns would write outside the normal matrix.
    const int count = indexes.Count();
    for (int i = 0; i < count; ++i)
        if (indexes[i] < 0 || indexes[i] >= m_n)
            VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, function, "indexes", "Index out of range");
}

// Adds the outer product of one equation's coefficients to A^T A, filling both triangles. Values
// {1, -1} at indexes {2, 5} add 1 to (2,2) and (5,5), -1 to (2,5) and (5,2), and raise the half
// bandwidth to 3. A repeated index acts as the sum of its coefficients. Callers must have checked
// the counts and the indexes.
void CLinearSystem::Fold(const CZPK_Array_Base<double>& values, const CZPK_Array_Base<int>& indexes)
{
    const int count = values.Count();
    for (int i = 0; i < count; ++i) {
        const int r = indexes[i];
        CZPK_Matrix_Base::CDataVector_Base& row = m_ATA[r];
        for (int j = 0; j < count; ++j) {
            const int c = indexes[j];
            row[c] += values[j] * values[i];
            // Solve skips whatever lies outside this band, so it has to cover each coupled pair.
            // It depends on the indexes alone: a coefficient of zero widens it too.
            const int band = std::abs(r - c);
            if (band > m_halfBandwidth)
                m_halfBandwidth = band;
        }
    }
}

// One left-hand side with a right-hand value for each of the d systems. All checks come before the
// first addition, so a refused equation leaves no partial sums.
void CLinearSystem::AddEquation(const CZPK_Array_Base<double>& values, const CZPK_Array_Base<int>& indexes,
                                const CZPK_Array_Base<double>& rhs)
{
    VUZ_FRAME_BEGIN("VUZ::CLinearSystem::AddEquation")
    if (values.Count() != indexes.Count())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "lhsCoefficientIndexes", kDifferentSize);
    const int d = m_ATb.Count();
    if (rhs.Count() != d)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "rhs and dimension", kDifferentSize);
    CheckIndexes(indexes, "VUZ::CLinearSystem::AddEquation");

    Fold(values, indexes);
    const int count = values.Count();
    for (int i = 0; i < count; ++i) {
        const int r = indexes[i];
        for (int e = 0; e < d; ++e)
            m_ATb[e][r] += rhs[e] * values[i];
    }
    ++m_numEquations;
    VUZ_FRAME_END
}

// Feeds only right-hand side 0. The matrix is shared, so any further side takes part in this
// equation with a value of 0.
void CLinearSystem::AddEquation(CZPK_Array<double> values, CZPK_Array<int> indexes, double rhs)
{
    VUZ_FRAME_BEGIN("VUZ::CLinearSystem::AddEquation")
    if (values.Count() != indexes.Count())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "lhsCoefficientIndexes", kDifferentSize);
    CheckIndexes(indexes, "VUZ::CLinearSystem::AddEquation");
    // Taken first: a system without right-hand sides refuses the equation before anything changes.
    CZPK_Matrix_Col_Base& b = m_ATb[0];

    Fold(values, indexes);
    const int count = values.Count();
    for (int i = 0; i < count; ++i)
        b[indexes[i]] += rhs * values[i];
    ++m_numEquations;
    VUZ_FRAME_END
}

// Dense form with one coefficient per unknown, again for right-hand side 0 only. It folds the row
// in directly, as no indexes need checking.
void CLinearSystem::AddEquation(CZPK_Matrix_Row_Base row, double rhs)
{
    VUZ_FRAME_BEGIN("VUZ::CLinearSystem::AddEquation")
    if (row.GetNumElems() != m_n)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "lhsCoefficients", "Wrong matrix size");
    CZPK_Matrix_Col_Base& b = m_ATb[0];

    for (int i = 0; i < m_n; ++i) {
        CZPK_Matrix_Base::CDataVector_Base& ata = m_ATA[i];
        for (int j = 0; j < m_n; ++j)
            ata[j] += row[i] * row[j];
        b[i] += row[i] * rhs;
    }
    // Every unknown is coupled with every other.
    m_halfBandwidth = m_n - 1;
    ++m_numEquations;
    VUZ_FRAME_END
}

// Minimises the squared residuals through A^T A x = A^T b. For the equations x = 1 and x = 3 the
// sums are 2 and 4, giving x = 2. The factorisation works in place and leaves L below the diagonal
// of m_ATA, so equations have to be added, and the normal matrix read, before this call.
void CLinearSystem::Solve()
{
    VUZ_FRAME_BEGIN("VUZ::CLinearSystem::Solve")
    CDiagnostics clock;
    CZPK_Array<double> diagonal(m_n);
    // An unknown that no equation mentions leaves a zero on the diagonal and ends here with an
    // exception, before any solution is written.
    if (CSolvers::CholeskyDecomposition_Banded(m_ATA, diagonal, m_halfBandwidth) != 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "",
                    "Cholesky decomposition failure - matrix not positive definite");

    // L's entries outside the recorded half bandwidth are zero: the passes skip them.
    const int n = m_n;
    const int w = m_halfBandwidth;
    const int d = m_ATb.Count();
    for (int e = 0; e < d; ++e) {
        const CZPK_Matrix_Col_Base& b = m_ATb[e];
        CZPK_Matrix_Col_Base& x = m_solutions[e];
        // Forward pass, L y = b. y is stored in x, and row i needs only the entries before it,
        // which are already final. The diagonal of L comes from the separate array.
        for (int i = 0; i < n; ++i) {
            const CZPK_Matrix_Base::CDataVector_Base& L = m_ATA[i];
            double sum = b[i];
            for (int k = i - w > 0 ? i - w : 0; k < i; ++k)
                sum -= L[k] * x[k];
            x[i] = sum / diagonal[i];
        }
        // Backward pass, L^T x = y. Only L is stored, so row i of its transpose is read down
        // column i. Going from the last row upwards lets x replace y in place.
        for (int i = n - 1; i >= 0; --i) {
            double sum = x[i];
            const int kEnd = i + w < n - 1 ? i + w : n - 1;
            for (int k = i + 1; k <= kEnd; ++k)
                sum -= m_ATA[k][i] * x[k];
            x[i] = sum / diagonal[i];
        }
    }
    clock.DebugClock("Matrix solver took: ");
    VUZ_FRAME_END
}

// The values are those written by Solve for right-hand side e, counted from 0.
CZPK_Matrix_Col CLinearSystem::GetSolution(int e)
{
    if (e < 0 || e >= m_solutions.Count())
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CLinearSystem::GetSolution", "dimension",
                    "Parameter out of range");
    return CZPK_Matrix_Col(m_solutions[e]);
}

CZPK_Matrix CLinearSystem::GetATAMatrix() const { return CZPK_Matrix(m_ATA); }

// ------------------------------------------------------------------------------------------------

double CInterpolate::FourGridPoints(double u, double v, double a, double b, double c, double d)
{
    // Bilinear: a to b and c to d are blended by u, then the two results by v. With corners 0, 2,
    // 4, 6, u = 0.5 and v = 0.25, p = 1 and q = 5 give 2. Parameters outside 0 to 1 extrapolate.
    const double p = a + (b - a) * u;
    const double q = c + (d - c) * u;
    return p + (q - p) * v;
}

// Splits the range into n equal steps and returns n + 1 values: 0 to 1 with n = 4 gives 0, 0.25,
// 0.5, 0.75, 1. For n of 1 or less, zero and negative included, just the two ends come back.
CZPK_Array<float> CInterpolate::SubDivide(float start, float end, int n)
{
    CZPK_Array<float> values;
    if (n <= 1) {
        values.PushBack(start);
        values.PushBack(end);
        return values;
    }
    values.CheckSpace(n + 1);
    const float diff = end - start;
    values[0] = start;
    // Each value is computed from start, so rounding errors do not build up along the range.
    for (int k = 1; k < n; ++k)
        values[k] = start + static_cast<float>(k) * diff / static_cast<float>(n);
    // Assigned directly, because start + (end - start) can round to a neighbour of end.
    values[n] = end;
    return values;
}

CZPK_Array<double> CInterpolate::SubDivide(double start, double end, int n)
{
    CZPK_Array<double> values;
    if (n <= 1) {
        values.PushBack(start);
        values.PushBack(end);
        return values;
    }
    values.CheckSpace(n + 1);
    values[0] = start;
    // k * (end - start) is already a double when it is divided by n, so no integer division takes
    // place.
    for (int k = 1; k < n; ++k)
        values[k] = start + k * (end - start) / n;
    values[n] = end;
    return values;
}

} // namespace VUZ
