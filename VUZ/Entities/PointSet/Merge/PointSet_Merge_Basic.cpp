#include "VUZ/Entities/PointSet/Merge/PointSet_Merge.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

void CPointSet_Merge::Basic(const CZPK_ObjectList<CPointSet>& others)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Merge::Basic")
    for (int j = 0; j < others.m_count; ++j) {
        CPointSet* other = others.GetAt(j);
        if (!other)
            continue;
        // Counted first: a list holding this point set must not chase its own new sections.
        const int count = other->GetNumSec();
        for (int s = 0; s < count; ++s)
            m_pointSet.Modify.AddSection(other->GetSection(s), nullptr);
    }
    VUZ_FRAME_END
}

void CPointSet_Merge::Basic(CPointSet& other)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Merge::Basic")
    CZPK_ObjectList<CPointSet> one;
    one.Add(&other, OBJLIST_KEEP);
    Basic(one);
    VUZ_FRAME_END
}

} // namespace VUZ
