// Grid-type offsets: over a square grid in the plane of two axes, a ball dropped along the third
// axis from beyond the point set; where it first touches a point its centre is an offset point. One
// section per grid row; a line without contact keeps its far end.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPointSet;

class VUZ_API CZovTypeOffset {
public:
    // Lines along X (the sign of direction.x picks the side), rows of points along Y, rows along Z.
    // Checked in order, before anything changes: null output ZPK_NULL_PARAMETER; an output that is not
    // exactly a point set ZPK_INVALID_POINTER; offset_dist, step_over outside [0.000001, 1e9] ZPK_PARAMETER_OUT_OF_RANGE; more
    // than 1e9 grid positions ZPK_PARAMETER_OUT_OF_RANGE "step_over".
    static void ZovTypeOffsetX(const CPointSet& points, float offset_dist, float step_over, CPoint3f direction,
                               CPointSet* pPtsOffsettedAlongX);
    // Lines along Y, points along Z, rows along X.
    static void ZovTypeOffsetY(const CPointSet& points, float offset_dist, float step_over, CPoint3f direction,
                               CPointSet* pPtsOffsettedAlongY);
    // Lines along Z, points along X, rows along Y.
    static void ZovTypeOffsetZ(const CPointSet& points, float offset_dist, float step_over, CPoint3f direction,
                               CPointSet* pPtsOffsettedAlongZ);
};

} // namespace VUZ
