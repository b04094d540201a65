// Measures of the vector.
#pragma once

#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Entities/Vectors/Vector_Support.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CVector_Analyse : private CEntity_Family<CVector_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The entity's approximate size plus the vector object.
    int GetApproxSize() const;
};

} // namespace VUZ
