// The crossings of the polylines of a point set (each section an open polyline) with a plane,
// ordered along a direction; and the even-odd inside test of a closed profile in the XY plane.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <vector>

namespace VUZ {

class CPointSet;

class VUZ_API CProfileIntersection {
public:
    CProfileIntersection() = default;
    ~CProfileIntersection() = default;

    // Replaces the held crossings by those with the plane through planePoint with the normal,
    // sorted (stably) by their parameter along the direction from planePoint.
    void CalcIntersections(const CPointSet* profile, CPoint3f planePoint, CPoint3f planeNormal, CPoint3f direction);
    int GetNumIntersections() const { return static_cast<int>(m_points.size()); }
    // Outside 0 ... count - 1: the warning "Intersection request out of bounds" and (0, 0, 0).
    CPoint3f GetIntersection(int i) const;
    // An odd number of crossings of the line y = p.y strictly left of p.
    bool IsInnerXY(CPointSet* profile, CPoint3f p);

private:
    std::vector<CPoint3f> m_points;
};

} // namespace VUZ
