// Singular value decomposition and the rigid motion that best carries one point set onto another.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CPoint3f;
class CMatrix4;

// sqrt(a^2 + b^2) without destructive overflow or underflow.
VUZ_API double CalcHypotenuse(double a, double b);

// a = U diag(w) V^T for the m x n matrix a (m >= n), all 1-based (element 0 ignored): a is
// overwritten with U, w receives the n singular values (not sorted, non-negative once converged)
// and v the n x n matrix V itself.
VUZ_API void SingularValueDecomposition(double** a, int m, int n, double* w, double** v);

// The rotation and translation, in the row-vector convention (p x M), that best carries
// source[i] onto target[i]. False, with the identity, when the best orthogonal fit is a reflection.
VUZ_API bool ComputeBestFitTransform(const CPoint3f* source, const CPoint3f* target, int n, CMatrix4* result);

} // namespace VUZ
