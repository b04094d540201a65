// The curve's merge family: joins of two clamped curves into the owning curve.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CNURBS_Curve_Merge : private CEntity_Family<CNURBS_Curve_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // End of firstCurv to start of secondCurv (nearest ends with the flag), common degree, the
    // join knot p times and the two meeting control points averaged.
    void Basic(const CNURBS_Curve& firstCurv, const CNURBS_Curve& secondCurv, bool nearestEnds);
    // Two clamped cubics joined with a simple join knot (C2 there).
    void WithoutMultiplicity(const CNURBS_Curve& firstCurv, const CNURBS_Curve& secondCurv, bool nearestEnds);
};

} // namespace VUZ
