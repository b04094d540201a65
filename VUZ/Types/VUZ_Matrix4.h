// 4x4 affine transform and 3x3 matrix of doubles.
// Points are row vectors multiplied on the left (p' = p * M); the translation of a CMatrix4 is its
// fourth row. Every building operation multiplies on the right (M = M * E), so a matrix built by
// several calls applies them in the order of the calls. Angles are radians.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class VUZ_API CMatrix4 {
public:
    double m[4][4];

    CMatrix4() { SetIdentity(); }
    CMatrix4(const CMatrix4&) = default;
    explicit CMatrix4(const double (&a)[4][4]) { *this = a; }
    CMatrix4& operator=(const CMatrix4&) = default;
    CMatrix4& operator=(const double (&a)[4][4]);

    CMatrix4& SetIdentity();
    CMatrix4& SetZero();

    CMatrix4 operator*(const CMatrix4& b) const;
    CMatrix4& operator*=(const CMatrix4& b);
    CMatrix4& Transform(const CMatrix4& b) { return *this *= b; }
    // Numeric: a NaN makes the matrices unequal.
    bool operator==(const CMatrix4& b) const;
    bool operator!=(const CMatrix4& b) const { return !(*this == b); }

    CMatrix4& Rotate(const CPoint3f& axis, double angle);
    // Turns about z by rz first, then about y by ry, then about x by rx.
    CMatrix4& Rotate(double rx, double ry, double rz);
    CMatrix4& Rotate(CPoint3f angles) { return Rotate(angles.x, angles.y, angles.z); }
    CMatrix4& Rotate(const CPoint3f& from, const CPoint3f& to);
    CMatrix4& RotateX(double a) { return Rotate(CPoint3f::PosX(), a); }
    CMatrix4& RotateY(double a) { return Rotate(CPoint3f::PosY(), a); }
    CMatrix4& RotateZ(double a) { return Rotate(CPoint3f::PosZ(), a); }
    CMatrix4& RotateAbout(const CPoint3f& axis, double angle, const CPoint3f& centre);
    CMatrix4& RotateAbout(const CPoint3f& from, const CPoint3f& to, const CPoint3f& centre);

    // Factors and offsets outside [-1e9, 1e9] throw ZPK_PARAMETER_OUT_OF_RANGE; the matrix is then unchanged.
    CMatrix4& Scale(double sx, double sy, double sz);
    CMatrix4& Scale(const CPoint3f& s) { return Scale(s.x, s.y, s.z); }
    CMatrix4& ScaleX(double s) { return Scale(s, 1.0, 1.0); }
    CMatrix4& ScaleY(double s) { return Scale(1.0, s, 1.0); }
    CMatrix4& ScaleZ(double s) { return Scale(1.0, 1.0, s); }
    CMatrix4& MirrorX() { return Scale(-1.0, 1.0, 1.0); }
    CMatrix4& MirrorY() { return Scale(1.0, -1.0, 1.0); }
    CMatrix4& MirrorZ() { return Scale(1.0, 1.0, -1.0); }
    CMatrix4& Translate(double tx, double ty, double tz);
    CMatrix4& Translate(const CPoint3f& t) { return Translate(t.x, t.y, t.z); }
    CMatrix4& TranslateX(double t) { return Translate(t, 0.0, 0.0); }
    CMatrix4& TranslateY(double t) { return Translate(0.0, t, 0.0); }
    CMatrix4& TranslateZ(double t) { return Translate(0.0, 0.0, t); }

    // A singular matrix inverts to the identity, without a report.
    CMatrix4 GetInverted() const;
    CMatrix4& Invert();
    CMatrix4 GetTransposed() const;
    CMatrix4& Transpose();

    CMatrix4& RotationFrom2CoordSys(const CPoint3f (&a)[3], const CPoint3f (&b)[3]);
    CMatrix4& RotationFrom1CoordSys(const CPoint3f& a0, const CPoint3f& a1, const CPoint3f& a2);
    CMatrix4& RotationFrom1CoordSys(const CPoint3f (&a)[3]);

    void DebugOut() const;
    void FileOut(const char* path) const;
};

class VUZ_API CMatrix3 {
public:
    double m[3][3];

    CMatrix3() { SetZero(); }
    CMatrix3(const CMatrix3&) = default;
    CMatrix3& operator=(const CMatrix3&) = default;

    CMatrix3& SetZero();
    CMatrix3& SetIdentity();

    // M * p with p as a column vector, each component rounded to float.
    CPoint3f operator*(const CPoint3f& p) const;
    // Replaces the matrix with the rotation; a zero axis is reported and changes nothing.
    CMatrix3& Rotate(const CPoint3f& axis, double angle);

    CPoint3d GetCol(int i) const { return CPoint3d(m[0][i], m[1][i], m[2][i]); }
    CPoint3d GetRow(int i) const { return CPoint3d(m[i][0], m[i][1], m[i][2]); }
    void SetCol(int i, const CPoint3d& c)
    {
        m[0][i] = c.x;
        m[1][i] = c.y;
        m[2][i] = c.z;
    }
    void SetRow(int i, const CPoint3d& r)
    {
        m[i][0] = r.x;
        m[i][1] = r.y;
        m[i][2] = r.z;
    }

    CMatrix3& Transpose();
    void Transpose(CMatrix3* out) const;
    // out = inverse by elimination on this matrix, which is left reduced. A singular matrix
    // (pivot product below 1e-40) stops at once, leaving out and this as they stand.
    void Invert(CMatrix3* out);
    void Invert();

    void FileOut(const char* path) const;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CMatrix4, "class VUZ::CMatrix4")
VUZ_DECLARE_TYPE_NAME(VUZ::CMatrix3, "class VUZ::CMatrix3")
