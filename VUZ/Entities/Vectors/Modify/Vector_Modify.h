// The vector's geometric transforms: each builds one matrix and hands it to the vector's Transform.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CMatrix4;
class CPlane3f;
class CVector;

class VUZ_API CVector_Modify {
public:
    explicit CVector_Modify(CVector& vector) : m_vector(vector) {}
    CVector_Modify(const CVector_Modify&) = delete;
    CVector_Modify& operator=(const CVector_Modify&) = delete;

    void Transform(const CMatrix4& m) const;
    // Angles in radians about x, y and z (z is applied first, then y, then x).
    void Rotate(double ax, double ay, double az) const;
    void Rotate(CPoint3f angles) const;
    void RotateX(double angle) const;
    void RotateY(double angle) const;
    void RotateZ(double angle) const;
    void RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre) const;
    void RotateAbout(CPoint3f axis, double angle, CPoint3f centre) const;
    void Scale(CPoint3f factors) const;
    void Scale(double sx, double sy, double sz) const;
    void ScaleX(double s) const;
    void ScaleY(double s) const;
    void ScaleZ(double s) const;
    void Translate(double dx, double dy, double dz) const;
    void Translate(CPoint3f offset) const;
    void TranslateX(double d) const;
    void TranslateY(double d) const;
    void TranslateZ(double d) const;
    void MirrorX() const;
    void MirrorY() const;
    void MirrorZ() const;

    // ---- length, sense and projection ----
    void HalfMagnitude() const;
    void DoubleMagnitude() const;
    // Magnitude 1; a zero direction stays zero.
    void Normalise() const;
    // The direction turns; origin and magnitude stay.
    void FlipDir() const;
    // The same segment run the other way: the origin moves to the tip.
    void Reverse() const;
    // Both ends onto the plane, the vector rebuilt from them (through single precision).
    void ProjectToPlaneXY() const;
    void ProjectToPlaneYZ() const;
    void ProjectToPlaneZX() const;
    void ProjectToPlane(const CPlane3f& plane) const;

private:
    CVector& m_vector;
};

} // namespace VUZ
