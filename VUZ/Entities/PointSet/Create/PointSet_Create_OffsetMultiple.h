// Loops from two closed planar profiles: pass by pass the contour at a growing distance inside the
// first profile, outside the second, joined with the second's outline into one clockwise loop per
// pass, written as sections of one model point set kept across calls.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CPointSet;

// A segment with its ends scaled to integers (x 10 000 000, truncated) so that ends join exactly.
struct VUZ_API sScaledLineSeg {
    CPoint3f m_Start;
    CPoint3f m_End;
    int32_t m_iStartX = 0, m_iStartY = 0, m_iEndX = 0, m_iEndY = 0;

    sScaledLineSeg() {}
    sScaledLineSeg(const CPoint3f& start, const CPoint3f& end);
    void Rescale();
    void Reverse();
};

class VUZ_API COffsetMultiple {
public:
    // Null: ZPK_NULL_PARAMETER "first" / "second"; a first set without points: ZPK_INVALID_PARAMETER; x or y of the first
    // beyond 213.7483647 or of the second beyond 214.7483647: ZPK_PARAMETER_OUT_OF_RANGE "first" / "second".
    static void OffsetMultiple(CPointSet* first, CPointSet* second);
    // The point set the passes write to (null before the first result); for tests.
    static CPointSet* GetResultPointSet();
};

} // namespace VUZ
