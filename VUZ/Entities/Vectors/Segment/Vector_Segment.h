// The vector cut into consecutive pieces.
#pragma once

#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/Vectors/Vector_Support.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

template <class T>
class CZPK_ObjectList;

class VUZ_API CVector_Segment : private CEntity_Family<CVector_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The first and the second half; both must be given. This vector stays.
    void Vector(CVector* first, CVector* second) const;
    // The list emptied, then n equal consecutive pieces (none for n <= 0). Null list: ZPK_NULL_PARAMETER.
    void VectorIntoN(int n, CZPK_ObjectList<CVector>* segmentedVectors) const;
};

} // namespace VUZ
