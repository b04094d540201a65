// The creation family of the point-set entity: fills its point set with a primitive. This cut holds
// the pitch circle.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPointSet;

class VUZ_API CPointSet_Create {
public:
    explicit CPointSet_Create(CPointSet& pointSet) : m_pointSet(pointSet) {}

    // One section of num_pts points about the axis at the radius, starting along refDir made
    // perpendicular to the axis and stepping counter-clockwise by span / num_pts; a span of 2 pi
    // does not repeat the first point. Radius outside 0 .. 1e9, num_pts outside 1 .. 1e9, an axis
    // or refDir length outside 1e-6 .. 1e9: reason 5; axis and refDir within about 8 degrees of
    // parallel: reason 15. The point set is unchanged on failure.
    void PitchCircleDiameter(CPoint3f centre, CPoint3f axis, CPoint3f refDir, double radius, int num_pts, double span);

private:
    CPointSet& m_pointSet;
};

} // namespace VUZ
