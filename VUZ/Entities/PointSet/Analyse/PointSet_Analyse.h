// The analysis family of the point-set entity: questions about a point set that change nothing.
// This cut holds the XY polygon area, its winding and the principal axes; the point-set operations
// add the rest of the family.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CMatrix3;
class CNURBS_Surface;
class CPointSet;

class VUZ_API CPointSet_Analyse {
public:
    explicit CPointSet_Analyse(CPointSet& pointSet) : m_pointSet(pointSet) {}

    // Signed area of the first section's outline in the XY plane (positive anticlockwise seen from
    // +Z), closed unless its last point repeats the first; 0 below three points.
    float ComputePolygonAreaXY() const;
    // ComputePolygonAreaXY() > 0.
    bool ComputePolygonXYAntiClockWinding() const;
    // Columns: the axis of least moment of inertia (largest spread) first, column 2 = column 0 x
    // column 1. Reason 0 "pMatPrincipalAxes" for null; reason 26 when the tensor has no solution.
    void ComputePrincipalAxes(CMatrix3* pMatPrincipalAxes) const;

    // Per point of every section its closest
    // surface point, normal, (u, v) and its signed distance (along the surface normal) as error.
    void ErrorFromSurface(const CNURBS_Surface& surface);

private:
    CPointSet& m_pointSet;
};

} // namespace VUZ
