// The surface's merge family: two surfaces joined along their closest pair of boundary edges.
#pragma once

#include "VUZ/Entities/NURBS_Surface/Cache/NURBS_Surface_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class VUZ_API CNURBS_Surface_Merge : private CEntity_Family<CNURBS_Surface_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // The family's surface becomes the join of the two: the pair of edges whose midpoints lie
    // closest is turned into first's v end and second's v start, and the nets are stacked in v
    // with the common row averaged. The join is built on working copies and only then written
    // into the family's surface (reset first, only its name stays), so either input may be the
    // family's surface. Rational when either input is. Midpoints all 31623 units or more apart
    // (squared 1e9): ZPK_INVALID_PARAMETER "Surfaces too far apart to merge", nothing changed. The working
    // copies are raised to the higher order of the two in each direction and, when their u control
    // counts differ, both rebuilt in u to the span count of the one with more; a failure there
    // passes on with the family's surface unchanged.
    void Basic(const CNURBS_Surface& firstSurf, const CNURBS_Surface& secondSurf);
};

} // namespace VUZ
