// The curve's merge family: joins of two clamped curves into the owning curve.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CNURBS_Curve;

class VUZ_API CNURBS_Curve_Merge {
public:
    explicit CNURBS_Curve_Merge(CNURBS_Curve& curve) : m_curve(curve) {}
    CNURBS_Curve_Merge(const CNURBS_Curve_Merge&) = delete;
    CNURBS_Curve_Merge& operator=(const CNURBS_Curve_Merge&) = delete;

    // End of firstCurv to start of secondCurv (nearest ends with the flag), common degree, the
    // join knot p times and the two meeting control points averaged.
    void Basic(const CNURBS_Curve& firstCurv, const CNURBS_Curve& secondCurv, bool nearestEnds);
    // Two clamped cubics joined with a simple join knot (C2 there).
    void WithoutMultiplicity(const CNURBS_Curve& firstCurv, const CNURBS_Curve& secondCurv, bool nearestEnds);

private:
    CNURBS_Curve& m_curve;
};

} // namespace VUZ
