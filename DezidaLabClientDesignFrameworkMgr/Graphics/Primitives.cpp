// The instances of the value templates that the library uses.
#include "DezidaLabClientDesignFrameworkMgr/Graphics/Primitives.h"

template class CVector3<float>;
template class CVector3<double>;
template class CPoint3<float>;
template class CPoint3<double>;
template class CLine3<float>;
template class CPlane3<float>;
template class CSphere3<float>;
