// The points of the one section that lie on a plane.
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract.h"

#include "VUZ/Entities/PointSet/Extract/PointSet_Extract_Targets.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <cmath>

namespace VUZ {

// Tests each point's offset from the plane and appends those that pass, leaving what the target
// already holds in place.
void CPointSet_Extract::PointsOnPlane(const CPlane3f& plane, float tolerance, CPointSet* pExtractedPtsOnPlane) const
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Extract::PointsOnPlane";
    VUZ_FRAME_BEGIN(kFunc)
    extract_detail::CheckTarget(pExtractedPtsOnPlane, kFunc, "pExtractedPtsOnPlane");
    // Written as a negated range so that a NaN tolerance, which fails both comparisons, is refused
    // as well.
    if (!(tolerance >= 1.0e-6f && tolerance <= 1.0e9f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "tolerance", "Parameter out of range");
    if (m_pointSet.GetNumSec() != 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "m_pointSet.GetNumSec()", "Parameter out of range");
    // Appending to the point set being read would change the section under the loop, so the loop
    // reads through this source object.
    const extract_detail::CExtractSource source(m_pointSet, pExtractedPtsOnPlane);
    const CPointSet_Section& section = source.Get().GetSection(0);
    const CPoint3f o = plane.GetOrigin();
    const CPoint3f n = plane.GetNormal();
    // Dividing the dot product by the squared normal length gives the offset in multiples of the
    // normal, which is the distance when the normal has unit length. Products are formed in double
    // to limit cancellation.
    const double nn = static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y + static_cast<double>(n.z) * n.z;
    for (int i = 0; i < section.GetNumPts(); ++i) {
        const CPoint3f& p = section.get_Pts(i);
        const double dot = (static_cast<double>(p.x) - o.x) * n.x + (static_cast<double>(p.y) - o.y) * n.y +
                           (static_cast<double>(p.z) - o.z) * n.z;
        const float d = static_cast<float>(std::fabs(dot / nn));
        // A zero normal makes the quotient NaN, the comparison false, and no point is added.
        if (d < tolerance)
            pExtractedPtsOnPlane->Modify.AddPoint(p, false);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
