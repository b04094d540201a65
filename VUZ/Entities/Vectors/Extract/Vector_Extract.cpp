/*
 * Derives points and a flat surface from the vector without changing it. Positions are read from
 * origin, direction and magnitude and handed out in single precision. The two type tests at the
 * end are free functions that need no vector.
 */
#include "VUZ/Entities/Vectors/Extract/Vector_Extract.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <typeinfo>

namespace VUZ {

void CVector_Extract::CalcPointAtU(float u, CPoint3f* point) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Extract::CalcPointAtU")
    if (!point)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "point", "Null Pointer");
    if (u < 0.0f)
        u = 0.0f;
    else if (u > 1.0f)
        u = 1.0f;
    // With u = 0.25 and magnitude 8 the point lies 2 along the direction. The sum below runs in
    // double and is narrowed only at the end.
    const float d = static_cast<float>(u * m_vector.GetMagnitude());
    const CPoint3d& o = m_vector.GetOrigin();
    const CPoint3d& dir = m_vector.GetDirection();
    point->Set(static_cast<float>(o.x + dir.x * d), static_cast<float>(o.y + dir.y * d),
               static_cast<float>(o.z + dir.z * d));
    VUZ_FRAME_END
}

CPoint3f CVector_Extract::GetStartPoint() const { return CPoint3f(m_vector.GetOrigin()); }

CPoint3f CVector_Extract::GetEndPoint() const { return CPoint3f(m_vector.GetEnd()); }

void CVector_Extract::GeneratePlaneSurface(float width, float height, CNURBS_Surface* surface) const
{
    VUZ_FRAME_BEGIN("VUZ::CVector_Extract::GeneratePlaneSurface")
    if (!surface)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "surface", "Null Pointer");
    const float hw = width * 0.5f;
    const float hh = height * 0.5f;
    const CPoint3f o(m_vector.GetOrigin());
    // The corners are laid out around the origin as if the direction were +Z: width 4 and height 2
    // put c0 at (-2, 1, 0) from it. RotateAbout then tilts the finished patch about the origin, so
    // its centre stays put.
    const CPoint3f c0(o.x - hw, o.y + hh, o.z);
    const CPoint3f c1(o.x + hw, o.y + hh, o.z);
    const CPoint3f c2(o.x + hw, o.y - hh, o.z);
    const CPoint3f c3(o.x - hw, o.y - hh, o.z);
    surface->Create.FromFourPoints(c0, c1, c2, c3, 8, 3, false);
    surface->Modify.RotateAbout(CPoint3f::PosZ(), CPoint3f(m_vector.GetDirection()), o);
    VUZ_FRAME_END
}

// An exact match: a class derived from CLineSet fails, where dynamic_cast would accept it. Null is
// tested first because typeid on a null dereference throws.
bool IsLineSetType(const CEntity* entity) { return entity && typeid(*entity) == typeid(CLineSet); }

bool IsTriangulationType(const CEntity* entity) { return entity && typeid(*entity) == typeid(CTriangulation); }

} // namespace VUZ
