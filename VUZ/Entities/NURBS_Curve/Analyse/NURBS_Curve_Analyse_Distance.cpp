#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <cmath>

namespace VUZ {

float CNURBS_Curve_Analyse::ComputeDistanceAlongCurve(float chordal_tolerance, double u_start, double u_end) const
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Analyse::ComputeDistanceAlongCurve";
    VUZ_FRAME_BEGIN(kFunc)
    m_curve.Validate();
    const double start = m_curve.GetStartU();
    const double end = m_curve.GetEndU();
    if (!(u_start >= start && u_start <= end))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "u_start", "start value outside valid range");
    if (!(u_end >= start && u_end <= end))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "u_end", "end value outside valid range");
    if (u_start > u_end)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "", "start value greater than end value");
    if (!(chordal_tolerance > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "chordal_tolerance", "chordal_tolerance must be greater than 0");
    if (std::fabs(u_end - u_start) <= 1e-6)
        return 0.0f;
    CZPK_Array<float> list;
    ComputeCurvatureVector(chordal_tolerance, 1e9f, u_start, u_end, &list);
    float length = 0.0f;
    for (int i = 1; i < list.Count(); ++i)
        length += (ComputePoint(list[i]) - ComputePoint(list[i - 1])).Mag();
    return length;
    VUZ_FRAME_END
}

} // namespace VUZ
