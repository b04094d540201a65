// The curve and surface lists that the NURBS file writers take, as the seeds programs of their
// readers fill them: model lists, each entity made by its list.
#pragma once

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace vuz_fuzz {

struct NurbsSeedLists {
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> curves{1};
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Surface> surfaces{1};
};

} // namespace vuz_fuzz
