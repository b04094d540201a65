// The merge family of the line-set entity: open polylines joined into one closed polyline.
#pragma once

#include "VUZ/Entities/LineSet/Cache/LineSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

template <class T>
class CZPK_ObjectList;

class VUZ_API CLineSet_Merge : private CEntity_Family<CLineSet_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // Appends line set 0, then again and again the one whose nearer end lies closest to the
    // current end (reversed when its end is the nearer), bridging gaps with one segment, and
    // closes the loop. False for an empty list, or when no remaining end lies strictly nearer
    // than the polyline's own start (the target keeps what was appended). Every input is checked
    // first: one without segments gives ZPK_INDEX_OUT_OF_RANGE with nothing appended.
    bool JoinAllLineSets(const CZPK_ObjectList<CLineSet>& lineSets) const;
};

} // namespace VUZ
