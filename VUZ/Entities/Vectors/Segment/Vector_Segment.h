// The vector cut into consecutive pieces.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CVector;
template <class T>
class CZPK_ObjectList;

class VUZ_API CVector_Segment {
public:
    explicit CVector_Segment(CVector& vector) : m_vector(vector) {}
    CVector_Segment(const CVector_Segment&) = delete;
    CVector_Segment& operator=(const CVector_Segment&) = delete;

    // The first and the second half; both must be given. This vector stays.
    void Vector(CVector* first, CVector* second) const;
    // The list emptied, then n equal consecutive pieces (none for n <= 0). Null list: reason 0.
    void VectorIntoN(int n, CZPK_ObjectList<CVector>* segmentedVectors) const;

private:
    CVector& m_vector;
};

} // namespace VUZ
