// Derived values of a line set: the centre (mean of the segments' mid points) and the extent
// (the first line's start point and every line's end point). Only in-place changes of segments
// reach it; a resize alone sends no notice.
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Cache_Base.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CLineSet;

// The reference of a line-set helper to its line set.
class VUZ_API CLineSet_Support {
public:
    explicit CLineSet_Support(CLineSet& lineSet) : m_lineSet(lineSet) {}

protected:
    CLineSet& m_lineSet;
};

class VUZ_API CLineSet_Cache : public CLineSet_Support, public CCache_Base {
public:
    // Installs OnModify as the segment array's on-modified callback.
    explicit CLineSet_Cache(CLineSet& lineSet);
    // Takes its callback off the segment array, which outlives it.
    ~CLineSet_Cache();

    void Reset();
    // Centre and extent back to the marker.
    void OnModify();

    // Without lines: ZPK_INDEX_OUT_OF_RANGE from the segment array.
    void ComputeMinMaxBox(CPoint3f* min, CPoint3f* max) override;
    void ComputeCentreOfMass(CPoint3f* centre) override;

private:
    void Init() {}
    void Free() {}
};

} // namespace VUZ
