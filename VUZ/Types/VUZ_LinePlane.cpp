/*
 * Moves planes by matrices, rotations and offsets, and tests them for equality. Each Rotate form
 * builds a CMatrix4 and hands it to Apply, which turns origin and normal about the world origin;
 * RotateAbout brackets that with two translations to hold another point fixed. Transform takes
 * general matrices and treats the normal separately, because scaling or shear would tilt a normal
 * multiplied directly.
 */
#include "VUZ/Types/VUZ_LinePlane.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>

namespace VUZ {

namespace {

// Widens to double before multiplying, so the products and their sum are not rounded to float.
double Dot3(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

bool IsZeroTol(double v, double tol) { return -tol <= v && v <= tol; }

void CheckOffset(double v, const char* param)
{
    if (v < -1e9 || v > 1e9)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CPlane3f::Translate", param, "Parameter out of range");
}

} // namespace

void CLineSegment3f::SwapPoints()
{
    // The colour belongs to the whole segment and stays as it is.
    SwapPoints3f(start, end);
    const int32_t v = startValue;
    startValue = endValue;
    endValue = v;
}

CPlane3f::CPlane3f(const CPoint3f& origin, const CPoint3f& normal)
{
    if (normal.x == 0.0f && normal.y == 0.0f && normal.z == 0.0f)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CPlane3f::CPlane3f", "planeNormal", "Invalid direction");
    m_origin = origin;
    m_normal = normal;
    m_normal.Normalise();
}

// Only for pure rotations, whose inverse transpose is the matrix itself; general matrices go
// through Transform.
void CPlane3f::Apply(const CMatrix4& m)
{
    m_origin *= m;
    m_normal *= m;
}

CPlane3f& CPlane3f::Transform(const CMatrix4& m)
{
    // The origin moves even when the singular case below leaves the normal alone.
    m_origin *= m;
    // Normals transform by the inverse transpose of the linear part L; with C the cofactor
    // matrix of L, inverse(L) transposed is C / det(L).
    const double(&a)[4][4] = m.m;
    // The cofactor signs are folded into the order of the factors. For a scale of (2, 1, 1), C is
    // diag(1, 2, 2) and det is 2, so a normal along (1, 1, 0) turns towards (0.5, 1, 0).
    double c[3][3];
    c[0][0] = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    c[0][1] = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    c[0][2] = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    c[1][0] = a[0][2] * a[2][1] - a[0][1] * a[2][2];
    c[1][1] = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    c[1][2] = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    c[2][0] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    c[2][1] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    c[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const double det = a[0][0] * c[0][0] + a[0][1] * c[0][1] + a[0][2] * c[0][2];
    // The negated comparison also catches a NaN determinant, which a plain "less than" would let
    // through.
    if (!(std::fabs(det) >= 1e-40) || !std::isfinite(det))
        return *this; // singular linear part: the normal stays as it is
    const double nx = m_normal.x, ny = m_normal.y, nz = m_normal.z;
    CPoint3f n(static_cast<float>((nx * c[0][0] + ny * c[1][0] + nz * c[2][0]) / det),
               static_cast<float>((nx * c[0][1] + ny * c[1][1] + nz * c[2][1]) / det),
               static_cast<float>((nx * c[0][2] + ny * c[1][2] + nz * c[2][2]) / det));
    // If narrowing to float leaves a zero or NaN vector, the old normal is kept, so Normalise() is
    // not given a zero length.
    if (n.SqMag() > 0.0f)
        m_normal = n.Normalise();
    return *this;
}

CPlane3f& CPlane3f::Rotate(const CPoint3f& from, const CPoint3f& to)
{
    CMatrix4 r;
    r.Rotate(from, to);
    Apply(r);
    return *this;
}

CPlane3f& CPlane3f::Rotate(const CPoint3f& axis, double angle)
{
    // A zero axis is reported and leaves the plane unmoved, unlike the zero normal in the
    // constructor, which throws.
    if (axis.SqMag() == 0.0f) {
        Output.Error("Degenerate axis passed to Rotate()");
        return *this;
    }
    CMatrix4 r;
    r.Rotate(axis, angle);
    Apply(r);
    return *this;
}

CPlane3f& CPlane3f::Rotate(double rx, double ry, double rz)
{
    CMatrix4 r;
    r.Rotate(rx, ry, rz);
    Apply(r);
    return *this;
}

CPlane3f& CPlane3f::Translate(double tx, double ty, double tz)
{
    CheckOffset(tx, "x");
    CheckOffset(ty, "y");
    CheckOffset(tz, "z");
    m_origin += CPoint3f(static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(tz));
    return *this;
}

CPlane3f& CPlane3f::RotateAbout(const CPoint3f& axis, double angle, const CPoint3f& centre)
{
    // With centre (1, 0, 0) and a half turn about z, origin (2, 0, 0) goes to (1, 0, 0), (-1, 0,
    // 0) and then (0, 0, 0). For a zero axis the two shifts cancel, up to float rounding.
    Translate(-centre);
    Rotate(axis, angle);
    return Translate(centre);
}

CPlane3f& CPlane3f::RotateAbout(const CPoint3f& from, const CPoint3f& to, const CPoint3f& centre)
{
    Translate(-centre);
    Rotate(from, to);
    return Translate(centre);
}

bool CPlane3f::operator==(const CPlane3f& p) const
{
    // Opposite normals give -1, so coincident planes that face opposite ways are unequal.
    const float d = static_cast<float>(Dot3(m_normal, p.m_normal));
    if (!IsZeroTol(static_cast<double>(d) - 1.0, 1e-6))
        return false;
    // Offset along the normal, in units of its length. With normal +z, origins (0, 0, 5) and (7,
    // 3, 5) give 0: the same plane.
    const double t = Dot3(p.m_origin - m_origin, m_normal) / Dot3(m_normal, m_normal);
    return IsZeroTol(t, 1e-6);
}

} // namespace VUZ
