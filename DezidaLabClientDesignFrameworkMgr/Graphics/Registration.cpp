// The instances of the matrix and point-set templates that the library uses.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Point3Set.h"

template class CMatrixMxN<double>;
template class CMatrix3x3<double>;
template class CMatrix3x3<float>;
template class CPoint3Set<double>;
