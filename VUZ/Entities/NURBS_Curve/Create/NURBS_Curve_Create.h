// The curve's creation family; its operations come with the NURBS operations.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

namespace VUZ {

class CNURBS_Curve;

class VUZ_API CNURBS_Curve_Create {
public:
    explicit CNURBS_Curve_Create(CNURBS_Curve& curve) : m_curve(curve) {}
    CNURBS_Curve_Create(const CNURBS_Curve_Create&) = delete;
    CNURBS_Curve_Create& operator=(const CNURBS_Curve_Create&) = delete;

    // The curve of the degree on the first four points as control points, clamped, u from 0 to 1
    // (degree 3: the cubic Bezier curve). Fewer than four points: reason 14 "4 points required".
    void FromFourPoints(const CZPK_Array<CPoint3f>& pts, int degree);

private:
    CNURBS_Curve& m_curve;
};

} // namespace VUZ
