/*
 * Replaces the point set with points spaced evenly along a circular arc about an axis. Radius,
 * count, axis and reference direction are all checked before the Reset, so a refused call leaves
 * the old points in place. The Arc methods end up here too, with the direction from centre to
 * start as the reference and a span in radians.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

void CPointSet_Create::PitchCircleDiameter(CPoint3f centre, CPoint3f axis, CPoint3f refDir, double radius, int num_pts,
                                           double span)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::PitchCircleDiameter";
    VUZ_FRAME_BEGIN(kFunc)
    if (!(radius >= 0.0 && radius <= 1000000000.0))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "radius", "Parameter out of range");
    if (num_pts < 1 || num_pts > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "num_pts", "Parameter out of range");
    const float axisLen = axis.Mag();
    if (!(axisLen >= 0.000001f && axisLen <= 1000000000.0f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "axis.Mag()", "Parameter out of range");
    const float refLen = refDir.Mag();
    if (!(refLen >= 0.000001f && refLen <= 1000000000.0f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "refDir.Mag()", "Parameter out of range");
    const double cosine = (static_cast<double>(axis.x) * refDir.x + static_cast<double>(axis.y) * refDir.y +
                           static_cast<double>(axis.z) * refDir.z) /
                          (static_cast<double>(axisLen) * refLen);
    // Below about 8 degrees between the two lines (acos 0.99) the reference gives no dependable
    // start direction. The test is written as a negated range so that a NaN is refused as well.
    if (!(cosine >= -0.99 && cosine <= 0.99))
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED_15, kFunc, "", "PCD axis and reference are parallel");

    const CPoint3f a = axis.GetNormalised();
    CPoint3f t, r;
    // t is square to both directions, which makes r the part of refDir square to the axis; refDir
    // itself may lean.
    t.Cross(refDir, a);
    r.Cross(a, t);
    r.Normalise();
    const float rad = static_cast<float>(radius);

    m_pointSet.Reset();
    for (int i = 0; i < num_pts; ++i) {
        // Dividing by num_pts leaves out the end of the span: 4 points over 2 pi stand at 0, pi/2,
        // pi and 3 pi/2, without a second point at the start.
        const double angle = static_cast<double>(i) * span / static_cast<double>(num_pts);
        const CPoint3f dir = r * CMatrix4().Rotate(a, angle);
        m_pointSet.Modify.AddPoint(centre + dir * rad, false);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
