#include "VUZ/Entities/Transform/Transform.h"

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cmath>

namespace VUZ {

namespace {
double DegreesToRadians(double deg)
{
    static const double pi = 4.0 * std::atan(1.0);
    return deg * pi / 180.0;
}
} // namespace

void CTransform::ApplyToList(CZPK_ObjectList<CRealEntity>& list, const CMatrix4& m) const
{
    if (list.Count() == 0) {
        Output.Warning("This routine requires at least one entity");
        return;
    }
    for (int i = 0; i < list.Count(); ++i)
        if (CRealEntity* e = list.GetAt(i))
            e->Transform(m);
}

#define VUZ_TRANSFORM_LIST(Name, Params, Build)                                                    \
    void CTransform::Name(CZPK_ObjectList<CRealEntity>& list Params) const                         \
    {                                                                                              \
        VUZ_FRAME_BEGIN("VUZ::CTransform::" #Name)                                                 \
        CMatrix4 m;                                                                                \
        m.Build;                                                                                   \
        ApplyToList(list, m);                                                                      \
        VUZ_FRAME_END                                                                              \
    }
#define VUZ_COMMA ,

VUZ_TRANSFORM_LIST(RotateX, VUZ_COMMA float a, RotateX(a))
VUZ_TRANSFORM_LIST(RotateY, VUZ_COMMA float a, RotateY(a))
VUZ_TRANSFORM_LIST(RotateZ, VUZ_COMMA float a, RotateZ(a))
VUZ_TRANSFORM_LIST(Rotate, VUZ_COMMA double ax VUZ_COMMA double ay VUZ_COMMA double az,
                   Rotate(DegreesToRadians(ax), DegreesToRadians(ay), DegreesToRadians(az)))
VUZ_TRANSFORM_LIST(ScaleX, VUZ_COMMA float s, ScaleX(s))
VUZ_TRANSFORM_LIST(ScaleY, VUZ_COMMA float s, ScaleY(s))
VUZ_TRANSFORM_LIST(ScaleZ, VUZ_COMMA float s, ScaleZ(s))
VUZ_TRANSFORM_LIST(Scale, VUZ_COMMA float s, Scale(s, s, s))
VUZ_TRANSFORM_LIST(ScaleByVector, VUZ_COMMA const CVector& v,
                   Scale(v.GetMagnitude(), v.GetMagnitude(), v.GetMagnitude()))
VUZ_TRANSFORM_LIST(TranslateX, VUZ_COMMA float d, TranslateX(d))
VUZ_TRANSFORM_LIST(TranslateY, VUZ_COMMA float d, TranslateY(d))
VUZ_TRANSFORM_LIST(TranslateZ, VUZ_COMMA float d, TranslateZ(d))
VUZ_TRANSFORM_LIST(MirrorX, , MirrorX())
VUZ_TRANSFORM_LIST(MirrorY, , MirrorY())
VUZ_TRANSFORM_LIST(MirrorZ, , MirrorZ())

#undef VUZ_TRANSFORM_LIST
#undef VUZ_COMMA

void CTransform::TranslateAlongVector(CZPK_ObjectList<CRealEntity>& list, const CVector& v) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::TranslateAlongVector")
    if (list.Count() == 0) {
        Output.Warning("This routine requires at least one entity");
        return;
    }
    for (int i = 0; i < list.Count(); ++i)
        TranslateAlongDirection(list.GetAt(i), CPoint3f(v.GetDirection()), v.GetMagnitude());
    VUZ_FRAME_END
}

void CTransform::MirrorAboutVector(CZPK_ObjectList<CRealEntity>& list, const CVector& v) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::MirrorAboutVector")
    if (list.Count() == 0)
        return;
    const CPoint3f o(v.GetOrigin()), d(v.GetDirection());
    CMatrix4 m;
    m.Translate(o * -1.0f);
    m.Rotate(d, CPoint3f::PosX());
    m.MirrorX();
    m.Rotate(CPoint3f::PosX(), d);
    m.Translate(o);
    ApplyToList(list, m);
    VUZ_FRAME_END
}

void CTransform::RotateAboutVector(CZPK_ObjectList<CRealEntity>& list, const CVector& v, double angle) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::RotateAboutVector")
    if (list.Count() == 0) {
        Output.Warning("This routine requires at least one entity");
        return;
    }
    for (int i = 0; i < list.Count(); ++i)
        RotateAboutAxis(list.GetAt(i), CPoint3f(v.GetDirection()), CPoint3f(v.GetOrigin()), angle);
    VUZ_FRAME_END
}

void CTransform::RotateAboutAxis(CRealEntity* pEntity, CPoint3f axis, CPoint3f point, double angle) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::RotateAboutAxis")
    if (!pEntity)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CTransform::RotateAboutAxis", "pEntity", "Null Pointer");
    CMatrix4 m;
    m.Translate(point * -1.0f);
    m.Rotate(axis, DegreesToRadians(angle));
    m.Translate(point);
    pEntity->Transform(m);
    VUZ_FRAME_END
}

void CTransform::TranslateAlongDirection(CRealEntity* pEntity, CPoint3f direction, double distance) const
{
    VUZ_FRAME_BEGIN("VUZ::CTransform::TranslateAlongDirection")
    if (!pEntity)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CTransform::TranslateAlongDirection", "pEntity", "Null Pointer");
    CMatrix4 m;
    m.Translate(direction.x * distance, direction.y * distance, direction.z * distance);
    pEntity->Transform(m);
    VUZ_FRAME_END
}

} // namespace VUZ
