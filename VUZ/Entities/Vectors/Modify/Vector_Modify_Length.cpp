// Length, sense and projections of the vector.
#include "VUZ/Entities/Vectors/Modify/Vector_Modify.h"

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_LinePlane.h"

namespace VUZ {

namespace {

// The axis (0 x, 1 y, 2 z) of both ends set to 0, the vector rebuilt from the ends.
// Origin and tip lose one coordinate; the vector is rebuilt from them in double, as it is held,
// so a projection rounds nothing to float.
void FlattenAxis(CVector& v, int axis)
{
    CPoint3d start = v.m_Origin;
    CPoint3d end = v.GetEnd();
    start.v(axis) = 0.0;
    end.v(axis) = 0.0;
    const CPoint3d d = end - start;
    v.m_Origin = start;
    v.m_dMagnitude = d.Mag();
    v.m_Direction = d;
    v.m_Direction.Normalise();
}

CPoint3f OntoPlane(const CPoint3d& p, const CPoint3f& o, const CPoint3f& n)
{
    const double nn = static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y + static_cast<double>(n.z) * n.z;
    const double d = (p.x - o.x) * n.x + (p.y - o.y) * n.y + (p.z - o.z) * n.z;
    const float t = static_cast<float>(d / nn);
    const CPoint3f q(p);
    return CPoint3f(q.x - n.x * t, q.y - n.y * t, q.z - n.z * t);
}

} // namespace

void CVector_Modify::HalfMagnitude() const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Modify::HalfMagnitude")
    m_vector.m_dMagnitude *= 0.5;
}

void CVector_Modify::DoubleMagnitude() const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Modify::DoubleMagnitude")
    m_vector.m_dMagnitude += m_vector.m_dMagnitude;
}

void CVector_Modify::Normalise() const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Modify::Normalise")
    m_vector.m_dMagnitude = 1.0;
    m_vector.m_Direction.Normalise();
}

void CVector_Modify::FlipDir() const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Modify::FlipDir")
    m_vector.m_Direction *= -1.0;
}

void CVector_Modify::Reverse() const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Modify::Reverse")
    m_vector.m_Origin = m_vector.GetEnd();
    m_vector.m_Direction *= -1.0;
}

void CVector_Modify::ProjectToPlaneXY() const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Modify::ProjectToPlaneXY")
    FlattenAxis(m_vector, 2);
}

void CVector_Modify::ProjectToPlaneYZ() const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Modify::ProjectToPlaneYZ")
    FlattenAxis(m_vector, 0);
}

void CVector_Modify::ProjectToPlaneZX() const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Modify::ProjectToPlaneZX")
    FlattenAxis(m_vector, 1);
}

void CVector_Modify::ProjectToPlane(const CPlane3f& plane) const
{
    VUZ_FRAME_TRACE_ONLY("VUZ::CVector_Modify::ProjectToPlane")
    const CPoint3f o = plane.GetOrigin();
    const CPoint3f n = plane.GetNormal();
    const CPoint3f start = OntoPlane(m_vector.m_Origin, o, n);
    const CPoint3f end = OntoPlane(m_vector.GetEnd(), o, n);
    m_vector.SetVector(start, end);
}

} // namespace VUZ
