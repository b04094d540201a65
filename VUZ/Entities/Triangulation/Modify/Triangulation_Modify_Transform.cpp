// The transforms: each builds one matrix from the identity and hands it to the triangulation's own
// Transform, which updates the points and empties what depends on them.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

// Moves, turns, scales and mirrors a mesh in place. The methods are const, yet the mesh that
// m_triangulation refers to is altered. No matrix is kept between calls, so a second call acts on
// the points the first one left and the order counts: TranslateX(1) then ScaleX(2) takes x = 3 to
// 8, the reverse order takes it to 7.
void CTriangulation_Modify::Transform(const CMatrix4& matrix) const { m_triangulation.Transform(matrix); }

// Turns about different axes do not commute, so the result rests on the axis order fixed in
// CMatrix4::Rotate; separate RotateX, RotateY and RotateZ calls match it only in that same order.
void CTriangulation_Modify::Rotate(double ax, double ay, double az) const
{
    m_triangulation.Transform(CMatrix4().Rotate(ax, ay, az));
}

void CTriangulation_Modify::Rotate(CPoint3f angles) const { m_triangulation.Transform(CMatrix4().Rotate(angles)); }

void CTriangulation_Modify::RotateX(double angle) const { m_triangulation.Transform(CMatrix4().RotateX(angle)); }

void CTriangulation_Modify::RotateY(double angle) const { m_triangulation.Transform(CMatrix4().RotateY(angle)); }

void CTriangulation_Modify::RotateZ(double angle) const { m_triangulation.Transform(CMatrix4().RotateZ(angle)); }

void CTriangulation_Modify::RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre) const
{
    m_triangulation.Transform(CMatrix4().RotateAbout(from, to, centre));
}

void CTriangulation_Modify::RotateAbout(CPoint3f axis, double angle, CPoint3f centre) const
{
    m_triangulation.Transform(CMatrix4().RotateAbout(axis, angle, centre));
}

void CTriangulation_Modify::Scale(CPoint3f factors) const { m_triangulation.Transform(CMatrix4().Scale(factors)); }

// The factors go on unchecked: a 0 flattens the mesh, which no later scaling can undo.
void CTriangulation_Modify::Scale(double x, double y, double z) const
{
    m_triangulation.Transform(CMatrix4().Scale(x, y, z));
}

void CTriangulation_Modify::ScaleX(double factor) const { m_triangulation.Transform(CMatrix4().ScaleX(factor)); }

void CTriangulation_Modify::ScaleY(double factor) const { m_triangulation.Transform(CMatrix4().ScaleY(factor)); }

void CTriangulation_Modify::ScaleZ(double factor) const { m_triangulation.Transform(CMatrix4().ScaleZ(factor)); }

void CTriangulation_Modify::Translate(double x, double y, double z) const
{
    m_triangulation.Transform(CMatrix4().Translate(x, y, z));
}

void CTriangulation_Modify::Translate(CPoint3f offset) const
{
    m_triangulation.Transform(CMatrix4().Translate(offset));
}

void CTriangulation_Modify::TranslateX(double offset) const
{
    m_triangulation.Transform(CMatrix4().TranslateX(offset));
}

void CTriangulation_Modify::TranslateY(double offset) const
{
    m_triangulation.Transform(CMatrix4().TranslateY(offset));
}

void CTriangulation_Modify::TranslateZ(double offset) const
{
    m_triangulation.Transform(CMatrix4().TranslateZ(offset));
}

// A reflection has a negative determinant, so a triangle whose corners keep their order faces the
// other way and the signed volume changes sign.
void CTriangulation_Modify::MirrorX() const { m_triangulation.Transform(CMatrix4().MirrorX()); }

void CTriangulation_Modify::MirrorY() const { m_triangulation.Transform(CMatrix4().MirrorY()); }

void CTriangulation_Modify::MirrorZ() const { m_triangulation.Transform(CMatrix4().MirrorZ()); }

} // namespace VUZ
