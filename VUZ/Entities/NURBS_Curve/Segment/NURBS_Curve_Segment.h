// The curve's segmentation family: splitting the owning curve.
#pragma once

#include "VUZ/Entities/NURBS_Curve/Cache/NURBS_Curve_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CNURBS_Curve_Segment : private CEntity_Family<CNURBS_Curve_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The pieces [start, u] and [u, end] as clamped curves; u strictly inside the domain.
    void AtUValue(double u, CNURBS_Curve* pFirstCurve, CNURBS_Curve* pSecondCurve) const;
};

} // namespace VUZ
