/*
 * Builds, composes and inverts double-precision matrices. CMatrix4 works with row vectors: a point
 * stands on the left and translation sits in row 3. Its Rotate, Scale and Translate multiply on
 * the right of the current contents, so calls take effect in the order they are made, and they
 * rely on a default-constructed CMatrix4 being the identity. CMatrix3 differs in that Rotate
 * replaces the contents and the point product treats the point as a column. Both inversions use
 * the same elimination and threshold but end differently on a singular matrix.
 */
#include "VUZ/Types/VUZ_Matrix4.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "platform/file/file_write.h"

#include <cmath>
#include <sstream>

namespace VUZ {

namespace {

// Compared with the running product of pivots, so small scales count as singular too: 1e-14 on
// three axes reaches 1e-42.
constexpr double kSingularPivotProduct = 1e-40;

// Both bounds are accepted, and so are zero and negative values, which lets Scale flatten or
// mirror.
void CheckFactor(double v, const char* param, const char* function)
{
    // NaN passes, as the comparisons fail.
    if (v < -1e9 || v > 1e9)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, param, "Parameter out of range");
}

double Dot3(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// R(axis, angle) for row vectors; the axis must not be zero.
void AxisAngleRows(const CPoint3f& axis, double angle, double r[3][3])
{
    // Rodrigues' formula, with t = 1 - cos. The signs of the sine terms suit row vectors: for the
    // z axis and a quarter turn, row 0 becomes (0, 1, 0), so +x turns to +y.
    const CPoint3f n = axis.GetNormalised();
    const double x = n.x, y = n.y, z = n.z;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    r[0][0] = t * x * x + c;
    r[0][1] = t * x * y + z * s;
    r[0][2] = t * x * z - y * s;
    r[1][0] = t * x * y - z * s;
    r[1][1] = t * y * y + c;
    r[1][2] = t * y * z + x * s;
    r[2][0] = t * x * z + y * s;
    r[2][1] = t * y * z - x * s;
    r[2][2] = t * z * z + c;
}

void ReportDegenerateAxis() { Output.Error("Degenerate axis passed to Rotate()"); }

} // namespace

// --- CMatrix4 --------------------------------------------------------------------------------

CMatrix4& CMatrix4::operator=(const double (&a)[4][4])
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = a[i][j];
    return *this;
}

CMatrix4& CMatrix4::SetIdentity()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
    return *this;
}

CMatrix4& CMatrix4::SetZero()
{
    for (auto& row : m)
        for (double& v : row)
            v = 0.0;
    return *this;
}

// With row vectors, a * b applies a first and b second.
CMatrix4 CMatrix4::operator*(const CMatrix4& b) const
{
    CMatrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

// The product is built in a separate matrix before it is stored, so m *= m also works.
CMatrix4& CMatrix4::operator*=(const CMatrix4& b)
{
    *this = *this * b;
    return *this;
}

// Exact comparison with no tolerance; a matrix that holds a NaN is unequal even to itself.
bool CMatrix4::operator==(const CMatrix4& b) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(m[i][j] == b.m[i][j]))
                return false;
    return true;
}

CMatrix4& CMatrix4::Rotate(const CPoint3f& axis, double angle)
{
    // A zero axis has no direction to normalise, so it is reported and the matrix stays as it was.
    if (axis.SqMag() == 0.0f) {
        ReportDegenerateAxis();
        return *this;
    }
    double r[3][3];
    AxisAngleRows(axis, angle, r);
    // Only the 3x3 part is filled below; row 3 and column 3 keep their identity values, so the
    // turn adds no translation.
    CMatrix4 e;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            e.m[i][j] = r[i][j];
    return *this *= e;
}

// The closed form of a turn about z, then y, then x. With rx and rz a quarter turn and ry = 0, row
// 0 is (0, 0, 1): +x goes to +y by the z turn and on to +z by the x turn.
CMatrix4& CMatrix4::Rotate(double rx, double ry, double rz)
{
    const double ca = std::cos(rx), sa = std::sin(rx);
    const double cb = std::cos(ry), sb = std::sin(ry);
    const double cc = std::cos(rz), sc = std::sin(rz);
    CMatrix4 e;
    e.m[0][0] = cc * cb;
    e.m[0][1] = cc * sb * sa + sc * ca;
    e.m[0][2] = sc * sa - cc * sb * ca;
    e.m[1][0] = -sc * cb;
    e.m[1][1] = cc * ca - sc * sb * sa;
    e.m[1][2] = cc * sa + sc * sb * ca;
    e.m[2][0] = sb;
    e.m[2][1] = -cb * sa;
    e.m[2][2] = ca * cb;
    return *this *= e;
}

CMatrix4& CMatrix4::Rotate(const CPoint3f& from, const CPoint3f& to)
{
    CMatrix4 q;
    CQuaternion(from, to).ConvertToMatrix(&q);
    return *this *= q;
}

// The order of the three steps matters, as each is appended. Starting from the identity, with
// centre (1, 0, 0) and a quarter turn about z, the point (2, 0, 0) goes to (1, 0, 0), (0, 1, 0)
// and then (1, 1, 0).
CMatrix4& CMatrix4::RotateAbout(const CPoint3f& axis, double angle, const CPoint3f& centre)
{
    Translate(-centre);
    Rotate(axis, angle);
    return Translate(centre);
}

CMatrix4& CMatrix4::RotateAbout(const CPoint3f& from, const CPoint3f& to, const CPoint3f& centre)
{
    Translate(-centre);
    Rotate(from, to);
    return Translate(centre);
}

CMatrix4& CMatrix4::Scale(double sx, double sy, double sz)
{
    // All three factors are checked before a row changes, so a refused call leaves the matrix
    // intact.
    CheckFactor(sx, "x", "VUZ::CMatrix4::Scale");
    CheckFactor(sy, "y", "VUZ::CMatrix4::Scale");
    CheckFactor(sz, "z", "VUZ::CMatrix4::Scale");
    // Scaling columns equals multiplying by a diagonal matrix on the right, so an earlier
    // translation is scaled as well: 5 along x, then a factor of 2, gives 10.
    for (auto& row : m) {
        row[0] *= sx;
        row[1] *= sy;
        row[2] *= sz;
    }
    return *this;
}

CMatrix4& CMatrix4::Translate(double tx, double ty, double tz)
{
    CheckFactor(tx, "x", "VUZ::CMatrix4::Translate");
    CheckFactor(ty, "y", "VUZ::CMatrix4::Translate");
    CheckFactor(tz, "z", "VUZ::CMatrix4::Translate");
    // Column 3 of an affine matrix is (0, 0, 0, 1), so only row 3 changes. Weighting by row[3]
    // keeps the result right for projective matrices too.
    for (auto& row : m) {
        row[0] += tx * row[3];
        row[1] += ty * row[3];
        row[2] += tz * row[3];
    }
    return *this;
}

// Gauss-Jordan elimination: the row operations that reduce the copy a to the identity turn r from
// the identity into the inverse. A singular matrix yields the identity, with no error raised.
CMatrix4 CMatrix4::GetInverted() const
{
    CMatrix4 a(*this);
    CMatrix4 r;
    double product = 1.0;
    for (int k = 0; k < 4; ++k) {
        int p = k;
        // Takes the largest entry left in the column as pivot. This limits rounding error and
        // handles a zero on the diagonal, as in a matrix that swaps two axes.
        for (int i = k + 1; i < 4; ++i)
            if (std::fabs(a.m[i][k]) > std::fabs(a.m[p][k]))
                p = i;
        if (p != k)
            for (int j = 0; j < 4; ++j) {
                std::swap(a.m[k][j], a.m[p][j]);
                std::swap(r.m[k][j], r.m[p][j]);
            }
        const double pivot = a.m[k][k];
        // After the last step this is the determinant up to sign. Testing it before the division
        // keeps a zero pivot from being divided by.
        product *= pivot;
        if (std::fabs(product) < kSingularPivotProduct)
            return CMatrix4();
        for (int j = 0; j < 4; ++j) {
            a.m[k][j] /= pivot;
            r.m[k][j] /= pivot;
        }
        // Clears the column above the pivot as well as below it, so no back substitution is
        // needed.
        for (int i = 0; i < 4; ++i) {
            if (i == k)
                continue;
            // Saved first, because the loop overwrites a.m[i][k] when j reaches k.
            const double f = a.m[i][k];
            for (int j = 0; j < 4; ++j) {
                a.m[i][j] -= f * a.m[k][j];
                r.m[i][j] -= f * r.m[k][j];
            }
        }
    }
    return r;
}

// A singular matrix becomes the identity, so callers that must know have to test for it
// beforehand.
CMatrix4& CMatrix4::Invert()
{
    *this = GetInverted();
    return *this;
}

CMatrix4 CMatrix4::GetTransposed() const
{
    CMatrix4 t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            t.m[i][j] = m[j][i];
    return t;
}

CMatrix4& CMatrix4::Transpose()
{
    *this = GetTransposed();
    return *this;
}

// Entry [i][j] is the dot product of axis j of a with axis i of b, so a row vector of coordinates
// along b becomes coordinates along a. The axes of each set must be nonzero and mutually
// perpendicular for this to be a rotation; neither is checked.
CMatrix4& CMatrix4::RotationFrom2CoordSys(const CPoint3f (&a)[3], const CPoint3f (&b)[3])
{
    SetIdentity();
    CPoint3f an[3], bn[3];
    for (int i = 0; i < 3; ++i) {
        an[i] = a[i].GetNormalised();
        bn[i] = b[i].GetNormalised();
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = Dot3(an[j], bn[i]);
    return *this;
}

CMatrix4& CMatrix4::RotationFrom1CoordSys(const CPoint3f& a0, const CPoint3f& a1, const CPoint3f& a2)
{
    const CPoint3f a[3] = {a0, a1, a2};
    return RotationFrom1CoordSys(a);
}

// With the world axes as b, a world vector becomes its components along a: for a[0] = (0, 1, 0),
// the vector (0, 1, 0) gets 1 as its first component.
CMatrix4& CMatrix4::RotationFrom1CoordSys(const CPoint3f (&a)[3])
{
    const CPoint3f axes[3] = {CPoint3f::PosX(), CPoint3f::PosY(), CPoint3f::PosZ()};
    return RotationFrom2CoordSys(a, axes);
}

void CMatrix4::DebugOut() const
{
    for (const auto& row : m)
        Output.DebugOut("%lf %lf %lf %lf", row[0], row[1], row[2], row[3]);
}

void CMatrix4::FileOut(const char* path) const
{
    std::ostringstream os;
    // Default stream precision keeps six significant digits, so 1/3 is written as 0.333333 and the
    // text does not restore the matrix exactly.
    for (const auto& row : m)
        os << row[0] << ' ' << row[1] << ' ' << row[2] << ' ' << row[3] << '\n';
    if (path)
        platform::file::WriteWholeFile(path, os.str());
}

// --- CMatrix3 --------------------------------------------------------------------------------

CMatrix3& CMatrix3::SetZero()
{
    for (auto& row : m)
        for (double& v : row)
            v = 0.0;
    return *this;
}

CMatrix3& CMatrix3::SetIdentity()
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
    return *this;
}

// The point is a column here: each result component is a row of m times the point.
CPoint3f CMatrix3::operator*(const CPoint3f& p) const
{
    const double x = p.x, y = p.y, z = p.z;
    return CPoint3f(static_cast<float>(m[0][0] * x + m[0][1] * y + m[0][2] * z),
                    static_cast<float>(m[1][0] * x + m[1][1] * y + m[1][2] * z),
                    static_cast<float>(m[2][0] * x + m[2][1] * y + m[2][2] * z));
}

CMatrix3& CMatrix3::Rotate(const CPoint3f& axis, double angle)
{
    if (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f) {
        ReportDegenerateAxis();
        return *this;
    }
    // Overwrites all nine entries, so successive calls do not accumulate as they do in CMatrix4.
    AxisAngleRows(axis, angle, m);
    return *this;
}

CMatrix3& CMatrix3::Transpose()
{
    CMatrix3 t;
    Transpose(&t);
    *this = t;
    return *this;
}

void CMatrix3::Transpose(CMatrix3* out) const
{
    // Built aside so that out may point to this same matrix.
    CMatrix3 t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t.m[i][j] = m[j][i];
    *out = t;
}

// Uses this matrix as the working copy and reduces it to the identity, so its contents are lost.
// out must be a different matrix, since it is reset before the first read.
void CMatrix3::Invert(CMatrix3* out)
{
    out->SetIdentity();
    double product = 1.0;
    for (int k = 0; k < 3; ++k) {
        int p = k;
        for (int i = k + 1; i < 3; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[p][k]))
                p = i;
        if (p != k)
            for (int j = 0; j < 3; ++j) {
                std::swap(m[k][j], m[p][j]);
                std::swap(out->m[k][j], out->m[p][j]);
            }
        const double pivot = m[k][k];
        product *= pivot;
        // Stops with both matrices partly reduced; unlike CMatrix4::GetInverted, it does not fall
        // back to the identity.
        if (std::fabs(product) < kSingularPivotProduct)
            return;
        for (int j = 0; j < 3; ++j) {
            m[k][j] /= pivot;
            out->m[k][j] /= pivot;
        }
        for (int i = 0; i < 3; ++i) {
            if (i == k)
                continue;
            const double f = m[i][k];
            for (int j = 0; j < 3; ++j) {
                m[i][j] -= f * m[k][j];
                out->m[i][j] -= f * out->m[k][j];
            }
        }
    }
}

// The elimination consumes the current contents, and the result gathered in t then replaces them.
void CMatrix3::Invert()
{
    CMatrix3 t;
    Invert(&t);
    *this = t;
}

void CMatrix3::FileOut(const char* path) const
{
    std::ostringstream os;
    // Writes the nine values row by row on a single line, each followed by a space.
    for (const auto& row : m)
        for (double v : row)
            os << v << ' ';
    if (path)
        platform::file::WriteWholeFile(path, os.str());
}

} // namespace VUZ
