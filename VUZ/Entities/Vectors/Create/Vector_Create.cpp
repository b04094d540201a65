/*
 * Fills this vector from a plane, or appends new vectors to a list the caller passes in. FromPlane
 * overwrites this vector, the interpolation is static and works from its two arguments, and
 * RadialVectors only reads this vector and turns a scratch copy. New entries come from the list's
 * New and are then filled field by field.
 */
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/Vectors/Create/Vector_Create.h"

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <algorithm>
#include <cmath>

namespace VUZ {

void CVector_Create::FromPlane(const CPlane3f& plane) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Create::FromPlane")
    const CPoint3d n(plane.GetNormal());
    m_vector.m_Origin = CPoint3d(plane.GetOrigin());
    // The length is read before the normal is reduced to unit length: a normal of (0, 0, 2) gives
    // magnitude 2 and direction (0, 0, 1).
    m_vector.m_dMagnitude = n.Mag();
    m_vector.m_Direction = n.GetNormalised();
    VUZ_FRAME_END
}

void CVector_Create::FromInterpolationBetweenVectors(const CVector& a, const CVector& b, int num_vecs_between,
                                                     CZPK_ObjectList<CVector>* pCreatedVectors)
{
    static constexpr const char* kFunc = "VUZ::CVector_Create::FromInterpolationBetweenVectors";
    VUZ_FRAME_BEGIN(kFunc)
    if (num_vecs_between < 1 || num_vecs_between > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "num_vecs_between", "Parameter out of range");
    if (!pCreatedVectors)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pCreatedVectors", "Null Pointer");
    // The new vectors split the way from a to b into one step more than their count: 3 between x =
    // 0 and x = 8 give a step of 2 and origins at 2, 4 and 6.
    const float k = static_cast<float>(num_vecs_between + 1);
    const CPoint3f oa(a.m_Origin), ob(b.m_Origin);
    const CPoint3f step((ob.x - oa.x) / k, (ob.y - oa.y) / k, (ob.z - oa.z) / k);
    const CPoint3f da = CPoint3f(a.m_Direction).GetNormalised();
    const CPoint3f db = CPoint3f(b.m_Direction).GetNormalised();
    CPoint3f axis;
    axis.Cross(da, db);
    axis.Normalise();
    // Rounding can carry the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const double cosine = std::clamp(static_cast<double>(da.x) * db.x + static_cast<double>(da.y) * db.y +
                                         static_cast<double>(da.z) * db.z,
                                     -1.0, 1.0);
    CMatrix3 R;
    R.SetIdentity();
    R.Rotate(axis, std::acos(cosine) / k);
    CPoint3f p = oa;
    CPoint3f d = da;
    for (int i = 1; i <= num_vecs_between; ++i) {
        p = CPoint3f(p.x + step.x, p.y + step.y, p.z + step.z);
        d *= R;
        d.Normalise();
        CVector* v = pCreatedVectors->New();
        v->m_Origin = CPoint3d(p);
        v->m_Direction = CPoint3d(d);
        v->m_dMagnitude = a.m_dMagnitude;
    }
    VUZ_FRAME_END
}

void CVector_Create::RadialVectors(int count, CZPK_ObjectList<CVector>* pCreatedVectors, int sweep) const
{
    static constexpr const char* kFunc = "VUZ::CVector_Create::RadialVectors";
    VUZ_FRAME_BEGIN(kFunc)
    if (!pCreatedVectors)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, kFunc, "pCreatedVectors", "Null Pointer");
    CVector copy(kFreeEntity);
    copy.Copy(m_vector);
    CMatrix4 R;
    // R turns this direction onto +Z so that the fan can be laid out flat in the XY plane; back
    // then returns each vector to the original frame.
    CQuaternion(CPoint3f(m_vector.m_Direction), CPoint3f(0.0f, 0.0f, 1.0f)).ConvertToMatrix(&R);
    copy.Transform(R);
    const CMatrix4 back = R.GetInverted();
    for (int i = 0; i < count; ++i) {
        // The fan stops one step short of the sweep: 4 vectors over 360 degrees stand at 0, 90,
        // 180 and 270, so a full circle repeats no direction.
        const double angle = sweep / 360.0 * i * 2.0 * M_PI / count;
        CVector* v = pCreatedVectors->New();
        v->m_Origin = copy.m_Origin;
        v->m_dMagnitude = 10.0;
        v->m_Direction = CPoint3d(std::cos(angle), std::sin(angle), 0.0);
        v->Transform(back);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
