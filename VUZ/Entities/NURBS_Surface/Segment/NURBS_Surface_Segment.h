// The surface's segmentation family: exact splits at a parameter value.
#pragma once

#include "VUZ/Entities/NURBS_Surface/Cache/NURBS_Surface_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CNURBS_Surface_Segment : private CEntity_Family<CNURBS_Surface_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // Cuts the surface at u_value into the part below and the part above: the value is inserted on
    // a working copy until it has the degree's multiplicity, and the column there belongs to both
    // parts. Every check runs before an output is touched; a value at either end of the range (or
    // outside it) is ZPK_PARAMETER_OUT_OF_RANGE "u_value", a surface periodic in u ZPK_INVALID_SURFACE. The outputs are reset
    // (only their names stay) before they are written.
    void SplitAtU(double u_value, CNURBS_Surface* pSurfBelowU, CNURBS_Surface* pSurfAboveU) const;
    // The same in v ("v_value", periodic in v).
    void SplitAtV(double v_value, CNURBS_Surface* pSurfBelowV, CNURBS_Surface* pSurfAboveV) const;
};

} // namespace VUZ
