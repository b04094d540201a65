/*
 * Sizes one vector in bytes; the sizeof part already covers the family objects and the cache
 * embedded in it as members.
 */
#include "VUZ/Entities/Vectors/Analyse/Vector_Analyse.h"

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

int CVector_Analyse::GetApproxSize() const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Analyse::GetApproxSize")
    return m_vector.GetApproxSize() + static_cast<int>(sizeof(CVector));
    VUZ_FRAME_END
}

} // namespace VUZ
