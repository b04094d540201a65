/*
 * Gives the vector its rotations, scalings, translations and mirrors. The methods generated here
 * differ only in the matrix they build; the geometry is worked out in one place,
 * CVector::Transform.
 */
#include "VUZ/Entities/Vectors/Modify/Vector_Modify.h"

#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

void CVector_Modify::Transform(const CMatrix4& m) const { m_vector.Transform(m); }

// Signature becomes the method's head and Build the matching call on a new matrix. Commas inside
// the parentheses of either argument do not split it, so full parameter lists can be passed. As
// each call starts from its own matrix, successive transforms add up in the vector and not in a
// matrix.
#define VUZ_VECTOR_MODIFY(Signature, Build) \
    void CVector_Modify::Signature const    \
    {                                       \
        CMatrix4 m;                         \
        m.Build;                            \
        m_vector.Transform(m);              \
    }

// Transform moves both ends, so a scale also changes the length: ScaleX(2) on a vector from x = 1
// to x = 3 gives 2 to 6, magnitude 4 instead of 2.
VUZ_VECTOR_MODIFY(Rotate(double ax, double ay, double az), Rotate(ax, ay, az))
VUZ_VECTOR_MODIFY(Rotate(CPoint3f angles), Rotate(angles))
VUZ_VECTOR_MODIFY(RotateX(double angle), RotateX(angle))
VUZ_VECTOR_MODIFY(RotateY(double angle), RotateY(angle))
VUZ_VECTOR_MODIFY(RotateZ(double angle), RotateZ(angle))
VUZ_VECTOR_MODIFY(RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre), RotateAbout(from, to, centre))
VUZ_VECTOR_MODIFY(RotateAbout(CPoint3f axis, double angle, CPoint3f centre), RotateAbout(axis, angle, centre))
VUZ_VECTOR_MODIFY(Scale(CPoint3f factors), Scale(factors))
VUZ_VECTOR_MODIFY(Scale(double sx, double sy, double sz), Scale(sx, sy, sz))
VUZ_VECTOR_MODIFY(ScaleX(double s), ScaleX(s))
VUZ_VECTOR_MODIFY(ScaleY(double s), ScaleY(s))
VUZ_VECTOR_MODIFY(ScaleZ(double s), ScaleZ(s))
VUZ_VECTOR_MODIFY(Translate(double dx, double dy, double dz), Translate(dx, dy, dz))
VUZ_VECTOR_MODIFY(Translate(CPoint3f offset), Translate(offset))
VUZ_VECTOR_MODIFY(TranslateX(double d), TranslateX(d))
VUZ_VECTOR_MODIFY(TranslateY(double d), TranslateY(d))
VUZ_VECTOR_MODIFY(TranslateZ(double d), TranslateZ(d))
VUZ_VECTOR_MODIFY(MirrorX(), MirrorX())
VUZ_VECTOR_MODIFY(MirrorY(), MirrorY())
VUZ_VECTOR_MODIFY(MirrorZ(), MirrorZ())

#undef VUZ_VECTOR_MODIFY

} // namespace VUZ
