#include "VUZ/Entities/PointSet/Extract/PointSet_Extract.h"

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

CPoint3f CPointSet_Extract::PrincipalAxis(int32_t which_axis) const
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Extract::PrincipalAxis")
    if (which_axis < 0 || which_axis > 2)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CPointSet_Extract::PrincipalAxis", "which_axis",
                    "Parameter out of range");
    CMatrix3 m;
    CPointSet_Analyse(m_pointSet).ComputePrincipalAxes(&m);
    return CPoint3f(static_cast<float>(m.m[0][which_axis]), static_cast<float>(m.m[1][which_axis]),
                    static_cast<float>(m.m[2][which_axis]));
    VUZ_FRAME_END
}

} // namespace VUZ
