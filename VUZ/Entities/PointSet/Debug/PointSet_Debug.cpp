#include "VUZ/Entities/PointSet/Debug/PointSet_Debug.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

bool CPointSet_Debug::AllPointsCollinear() const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Debug::AllPointsCollinear")
    if (m_pointSet.GetNumPts() == 0)
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED_15, "VUZ::CPointSet_Debug::AllPointsCollinear", "", "No points in pointset");
    const CPoint3f a = m_pointSet.GetSection(0).get_Pts(0);
    CPoint3f b(0.0f, 0.0f, 0.0f);
    bool haveB = false;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i) {
            const CPoint3f& c = section.get_Pts(i);
            if (!haveB) {
                if (c != a) {
                    b = c;
                    haveB = true;
                }
                continue;
            }
            if (CMisc::CalcAreaOfTriangle(a, b, c) > 0.0)
                return false;
        }
    }
    return true;
    VUZ_FRAME_END
}

} // namespace VUZ
