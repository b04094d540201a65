// The extraction family of the point-set entity. This cut holds the principal axis the planar
// triangulation of the half-edge mesh needs; the point-set operations add the rest of the family.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CPlane3f;
class CPointSet;

class VUZ_API CPointSet_Extract {
public:
    explicit CPointSet_Extract(CPointSet& pointSet) : m_pointSet(pointSet) {}

    // Column which_axis (0 ... 2, else reason 5 "which_axis") of the principal axes: 0 the direction
    // of largest spread, 2 that of least.
    CPoint3f PrincipalAxis(int32_t which_axis) const;
    // Appends, in order, every point of the first
    // section nearer the plane than the tolerance (strictly). Tolerance outside 1e-6 .. 1e9: reason
    // 5 "tolerance".
    void PointsOnPlane(const CPlane3f& plane, float tolerance, CPointSet* pExtractedPtsOnPlane) const;

private:
    CPointSet& m_pointSet;
};

} // namespace VUZ
