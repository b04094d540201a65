// The creation family of the line-set entity: line sets made from other entities.
#pragma once

#include "VUZ/Entities/LineSet/Cache/LineSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CPointSet;

class VUZ_API CLineSet_Create : private CEntity_Family<CLineSet_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The line set becomes the segments joining consecutive points of every section, in order;
    // no segment joins two sections or closes a section.
    void FromPointSet(const CPointSet& pointSet) const;
};

} // namespace VUZ
