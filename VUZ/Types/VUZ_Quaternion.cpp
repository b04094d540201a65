/*
 * Builds rotation quaternions, multiplies them and turns them into matrices or debug text. For
 * usable directions both constructors give about unit length, which RotationRows relies on when it
 * fills the matrix for the two ConvertToMatrix overloads. Long products can drift from that
 * length, so Normalise belongs before a conversion.
 */
#include "VUZ/Types/VUZ_Quaternion.h"

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>

namespace VUZ {

CQuaternion::CQuaternion(CPoint3f from, CPoint3f to)
{
    const CPoint3f a = from.GetNormalised();
    const CPoint3f b = to.GetNormalised();
    const CPoint3f h = (a + b).GetNormalised();
    // h is already normalised, so hh is near 1 for usable input; the 0.1 limit just separates that
    // from a vanished sum.
    const float hh = h.SqMag();
    if (!(hh > 0.1f)) {
        // Opposite directions (or NaN): a half turn about any perpendicular axis.
        const CPoint3f axis = b.CalcOrthogonalDir();
        const double s = std::sin(Pi / 2.0);
        m_q.x = axis.x * s;
        m_q.y = axis.y * s;
        m_q.z = axis.z * s;
        m_q.w = std::cos(Pi / 2.0);
        return;
    }
    CPoint3f v;
    // b x h together with b . h holds the half angle. From x to y it gives z = -0.707 and w =
    // 0.707, and the matrix then takes row (1, 0, 0) to (0, 1, 0).
    v.Cross(b, h);
    m_q.x = v.x;
    m_q.y = v.y;
    m_q.z = v.z;
    m_q.w = static_cast<double>(b.x) * h.x + static_cast<double>(b.y) * h.y + static_cast<double>(b.z) * h.z;
}

CQuaternion::CQuaternion(CPoint3f axis, double angle)
{
    const CPoint3f n = axis.GetNormalised();
    const double s = std::sin(angle / 2.0);
    const CPoint3f v(static_cast<float>(n.x * s), static_cast<float>(n.y * s), static_cast<float>(n.z * s));
    m_q.x = v.x;
    m_q.y = v.y;
    m_q.z = v.z;
    m_q.w = std::cos(angle / 2.0);
}

// The cross term is b x a, so this is the usual product with its factors swapped: i * j gives -k,
// and the matrix of p * q is matrix(q) times matrix(p).
CQuaternion CQuaternion::operator*(const CQuaternion& q) const
{
    const QData& a = m_q;
    const QData& b = q.m_q;
    QData r;
    r.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    r.x = a.w * b.x + a.x * b.w + a.z * b.y - a.y * b.z;
    r.y = a.w * b.y + a.y * b.w + a.x * b.z - a.z * b.x;
    r.z = a.w * b.z + a.z * b.w + a.y * b.x - a.x * b.y;
    return CQuaternion(r);
}

double CQuaternion::Mag() const { return std::sqrt(m_q.x * m_q.x + m_q.y * m_q.y + m_q.z * m_q.z + m_q.w * m_q.w); }

// Needs a non-zero length: after SetZero each part would be 0 / 0, a NaN.
CQuaternion& CQuaternion::Normalise()
{
    const double n = Mag();
    m_q.x /= n;
    m_q.y /= n;
    m_q.z /= n;
    m_q.w /= n;
    return *this;
}

namespace {
void RotationRows(const CQuaternion::QData& q, double r[3][3])
{
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    r[0][0] = 1.0 - 2.0 * (y * y + z * z);
    r[0][1] = 2.0 * (x * y - z * w);
    r[0][2] = 2.0 * (y * w + x * z);
    r[1][0] = 2.0 * (x * y + z * w);
    r[1][1] = 1.0 - 2.0 * (z * z + x * x);
    r[1][2] = 2.0 * (y * z - x * w);
    r[2][0] = 2.0 * (x * z - y * w);
    r[2][1] = 2.0 * (x * w + y * z);
    r[2][2] = 1.0 - 2.0 * (y * y + x * x);
}
} // namespace

void CQuaternion::ConvertToMatrix(CMatrix4* out) const
{
    if (!out)
        return;
    // The loop writes the upper 3x3 block, so the last row and column have to come from the
    // identity.
    out->SetIdentity();
    double r[3][3];
    RotationRows(m_q, r);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out->m[i][j] = r[i][j];
}

void CQuaternion::ConvertToMatrix(CMatrix3* out) const
{
    if (!out)
        return;
    RotationRows(m_q, out->m);
}

void CQuaternion::DebugOut() const
{
    const CPoint3f axis =
        CPoint3f(static_cast<float>(m_q.x), static_cast<float>(m_q.y), static_cast<float>(m_q.z)).GetNormalised();
    const double angle = 2.0 * std::acos(m_q.w) * RadToDeg;
    Output.DebugOut("Quarternion = %f, %f, %f, %f", static_cast<double>(axis.x), static_cast<double>(axis.y),
                    static_cast<double>(axis.z), angle);
}

} // namespace VUZ
