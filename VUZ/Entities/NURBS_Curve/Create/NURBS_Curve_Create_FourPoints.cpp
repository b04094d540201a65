// A curve on four control points.
#include "VUZ/Entities/NURBS_Curve/Create/NURBS_Curve_Create.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

// Takes the first four array entries as control points with weight 1, replacing the curve's former
// content. Both checks run before the reset, so a refused call changes nothing.
void CNURBS_Curve_Create::FromFourPoints(const CZPK_Array<CPoint3f>& pts, int degree)
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Create::FromFourPoints";
    VUZ_FRAME_BEGIN(kFunc)
    if (pts.Count() < 4)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "pts", "4 points required");
    // Four control points support at most degree 3, because a curve needs at least degree + 1 of
    // them.
    if (degree < 1 || degree > 3)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "degree", "Parameter out of range");
    m_curve.Reset();
    m_curve.CheckSpace(4, static_cast<unsigned>(degree + 1));
    for (int i = 0; i < 4; ++i)
        m_curve.set_CtrlPts(i, CCtrlPoint(pts[i].x, pts[i].y, pts[i].z, 1.0));
    m_curve.Cache.SetModified();
    VUZ_FRAME_END
}

} // namespace VUZ
