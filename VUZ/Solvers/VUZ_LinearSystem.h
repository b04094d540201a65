// Least-squares linear system collected equation by equation into the normal equations
// A^T A x = A^T b (n unknowns, d right-hand sides solved together), and two interpolation helpers.
#pragma once

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class VUZ_API CLinearSystem {
public:
    // n < 1 throws ZPK_INDEX_OUT_OF_RANGE.
    CLinearSystem(int n, int d);
    CLinearSystem(const CLinearSystem&) = default;
    CLinearSystem& operator=(const CLinearSystem&) = default;
    ~CLinearSystem();

    // sum values[i] x_indexes[i] = rhs[e] for every dimension e. Sizes are checked (ZPK_INVALID_PARAMETER) and
    // every index must lie in 0 ... n - 1 (ZPK_INDEX_OUT_OF_RANGE, "indexes"); a refused equation changes nothing.
    void AddEquation(const CZPK_Array_Base<double>& values, const CZPK_Array_Base<int>& indexes,
                     const CZPK_Array_Base<double>& rhs);
    // The same for dimension 0 only.
    void AddEquation(CZPK_Array<double> values, CZPK_Array<int> indexes, double rhs);
    // A full equation: the coefficient of unknown i is row[i]; the row must have n elements.
    void AddEquation(CZPK_Matrix_Row_Base row, double rhs);

    // Factorises A^T A in place (banded Cholesky over the recorded half bandwidth) and solves every
    // dimension. Not positive definite: ZPK_INVALID_PARAMETER. The factor stays in A^T A.
    void Solve();

    // A copy of solution column e; e outside 0 ... d - 1 throws ZPK_PARAMETER_OUT_OF_RANGE.
    CZPK_Matrix_Col GetSolution(int e);
    // A copy of A^T A (after Solve its lower triangle holds the factor).
    CZPK_Matrix GetATAMatrix() const;

    int GetNumUnknowns() const { return m_n; }
    int GetNumEquations() const { return m_numEquations; }
    // The largest |r - c| that one equation has coupled.
    int GetHalfBandwidth() const { return m_halfBandwidth; }

private:
    void CheckIndexes(const CZPK_Array_Base<int>& indexes, const char* function) const;
    void Fold(const CZPK_Array_Base<double>& values, const CZPK_Array_Base<int>& indexes);

    CZPK_Matrix_Base m_ATA;
    CZPK_Array<CZPK_Matrix_Col_Base> m_ATb;
    CZPK_Array<CZPK_Matrix_Col_Base> m_solutions;
    int m_n;
    int m_numEquations;
    int m_halfBandwidth;
};

class VUZ_API CInterpolate {
public:
    // Bilinear in a cell whose first row holds a, b and whose second row holds c, d.
    static double FourGridPoints(double u, double v, double a, double b, double c, double d);
    // start, start + k (end - start) / n for k = 1 ... n - 1, end; n <= 1 gives start and end.
    static CZPK_Array<float> SubDivide(float start, float end, int n);
    static CZPK_Array<double> SubDivide(double start, double end, int n);
};

} // namespace VUZ
