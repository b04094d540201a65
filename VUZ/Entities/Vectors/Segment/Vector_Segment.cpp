/*
 * Cuts the vector into two halves or n equal pieces that share its direction and follow each other
 * from origin to tip. The source is only read; results go to vectors or a list supplied by the
 * caller.
 */
#include "VUZ/Entities/Vectors/Segment/Vector_Segment.h"

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

void CVector_Segment::Vector(CVector* first, CVector* second) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Segment::Vector")
    const CVector& v = m_vector;
    // first must not be this vector: v is a reference, and second is worked out after first has
    // been written.
    first->m_Origin = v.m_Origin;
    first->m_Direction = v.m_Direction;
    first->m_dMagnitude = v.m_dMagnitude * 0.5;
    CPoint3d mid = v.m_Direction * v.m_dMagnitude;
    mid /= 2.0;
    mid += v.m_Origin;
    second->m_Origin = mid;
    second->m_Direction = v.m_Direction;
    second->m_dMagnitude = v.m_dMagnitude * 0.5;
    VUZ_FRAME_END
}

void CVector_Segment::VectorIntoN(int n, CZPK_ObjectList<CVector>* segmentedVectors) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Segment::VectorIntoN")
    if (!segmentedVectors)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "segmentedVectors", "Null Pointer");
    // The list is emptied before n is looked at, so n <= 0 leaves it empty; the return also keeps
    // n = 0 away from the divisions.
    segmentedVectors->Clear();
    if (n <= 0)
        return;
    const CVector& v = m_vector;
    const double length = v.m_dMagnitude / n;
    CPoint3d full = v.m_Direction * v.m_dMagnitude;
    full /= static_cast<double>(n);
    const CPoint3f step(full);
    const CPoint3f origin(v.m_Origin);
    for (int i = 0; i < n; ++i) {
        CVector* piece = segmentedVectors->New();
        const float k = static_cast<float>(i);
        // Each origin is computed from the start and not from the piece before, so rounding does
        // not pile up. Length 10 cut into 4 gives pieces of 2.5 starting at 0, 2.5, 5 and 7.5.
        piece->m_Origin = CPoint3d(CPoint3f(origin.x + step.x * k, origin.y + step.y * k, origin.z + step.z * k));
        piece->m_Direction = v.m_Direction;
        piece->m_dMagnitude = length;
    }
    VUZ_FRAME_END
}

} // namespace VUZ
