// Errors of the points against a surface: nearest surface point, its normal and parameters, and the
// signed distance along that normal.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

// Handles every section of the set, and returns before making any space when the set has no
// points.
void CPointSet_Analyse::ErrorFromSurface(const CNURBS_Surface& surface)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Analyse::ErrorFromSurface")
    if (m_pointSet.GetNumPts() < 1)
        return;
    m_pointSet.CheckSpace(PTS_DATA_CPT | PTS_DATA_CNM | PTS_DATA_CUV | PTS_DATA_ERR);
    // Declared outside both loops, so what one closest-point call leaves in it reaches the next,
    // across section borders too.
    int hint = -1;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& sec = m_pointSet.GetSection(s);
        for (int i = 0; i < sec.GetNumPts(); ++i) {
            const CPoint3f p = sec.get_Pts(i);
            const CPoint2f uv = surface.Analyse.ComputeClosestUV(p, &hint);
            CPoint3f normal;
            const CPoint3f q = surface.Analyse.ComputePointAtUV(uv.u, uv.v, &normal);
            const CPoint3f d = p - q;
            // Only the sign of this product is used; the size of the error is the full distance to
            // the surface point. With q at the origin, normal (0, 0, 1) and p = (3, 0, -4), the
            // product is -4 and the stored error -5. A product of zero gives a positive error.
            const double along =
                static_cast<double>(d.x) * normal.x + static_cast<double>(d.y) * normal.y + static_cast<double>(d.z) * normal.z;
            const double dist = PointDistance(p, q);
            sec.set_CPt(i, q);
            sec.set_CNm(i, normal);
            sec.set_CUV(i, uv);
            sec.set_Err(i, along < 0.0 ? -dist : dist);
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
