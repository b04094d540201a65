// The points of the first section that lie on a plane.
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <cmath>

namespace VUZ {

void CPointSet_Extract::PointsOnPlane(const CPlane3f& plane, float tolerance, CPointSet* pExtractedPtsOnPlane) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::PointsOnPlane";
    VUZ_FRAME_BEGIN(kFunc)
    if (!(tolerance >= 1.0e-6f && tolerance <= 1.0e9f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "tolerance", "Parameter out of range");
    if (!pExtractedPtsOnPlane)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pExtractedPtsOnPlane", "Null Pointer");
    const CPointSet_Section* head = m_pointSet.GetHead();
    if (!head)
        return;
    const CPoint3f o = plane.GetOrigin();
    const CPoint3f n = plane.GetNormal();
    for (int i = 0; i < head->GetNumPts(); ++i) {
        const CPoint3f d = head->get_Pts(i) - o;
        const double dist = static_cast<double>(d.x) * n.x + static_cast<double>(d.y) * n.y + static_cast<double>(d.z) * n.z;
        if (std::fabs(dist) < tolerance)
            pExtractedPtsOnPlane->Modify.AddPoint(head->get_Pts(i), false);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
