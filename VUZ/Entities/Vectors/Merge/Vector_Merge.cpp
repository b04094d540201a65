/*
 * Folds other vectors into this one through operator+=, so (3, 0, 0) merged with (0, 4, 0) leaves
 * magnitude 5 and direction (0.6, 0.8, 0).
 */
#include "VUZ/Entities/Vectors/Merge/Vector_Merge.h"

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

void CVector_Merge::Vectors(const CZPK_ObjectList<CVector>& vectors) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Merge::Vectors")
    for (int i = 0; i < vectors.Count(); ++i)
        m_vector += *vectors.GetAt(i);
    VUZ_FRAME_END
}

void CVector_Merge::Vectors(CVector& vector) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Merge::Vectors")
    m_vector += vector;
    VUZ_FRAME_END
}

} // namespace VUZ
