#include "VUZ/Entities/PointSet/Merge/PointSet_Merge.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

void CPointSet_Merge::Basic(CPointSet& other)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Merge::Basic")
    // Counted first: merging a point set into itself must not chase its own new sections.
    const int count = other.GetNumSec();
    for (int s = 0; s < count; ++s)
        m_pointSet.Modify.AddSection(other.GetSection(s), nullptr);
    VUZ_FRAME_END
}

} // namespace VUZ
