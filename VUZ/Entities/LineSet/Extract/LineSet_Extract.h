// The extraction family of the line-set entity: end and mid points as a point set, and loose
// segments chained into polylines.
#pragma once

#include "VUZ/Entities/LineSet/Cache/LineSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <vector>

namespace VUZ {

class CPointSet;
template <class T>
class CZPK_ObjectList;

class VUZ_API CLineSet_Extract : private CEntity_Family<CLineSet_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // One section: the start of line 0, then the end of every line (a single (0, 0, 0) when there
    // are no lines).
    void PointSet(CPointSet* pts) const;
    // One section: the mid point of every line.
    void PointSet_MidPoint(CPointSet* pts) const;
    // One new line set per chain in the list; returns the list's count.
    int PolyLines(CZPK_ObjectList<CLineSet>* polylines, bool remove_duplicates) const;

    // The segment chaining shared by the polyline, reduction and section code. Consumes
    // `remaining` and hands back the chains in order of emission, each running start to end.
    static std::vector<std::vector<CLineSegment3f>> ChainSegments(std::vector<CLineSegment3f>& remaining);
};

} // namespace VUZ
