// Vectors added onto this one: full vectors summed, the origin kept.
#pragma once

#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/Vectors/Vector_Support.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

template <class T>
class CZPK_ObjectList;

class VUZ_API CVector_Merge : private CEntity_Family<CVector_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // Each of the list's vectors in list order.
    void Vectors(const CZPK_ObjectList<CVector>& vectors) const;
    void Vectors(CVector& vector) const;
};

} // namespace VUZ
