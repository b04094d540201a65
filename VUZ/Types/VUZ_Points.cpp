/*
 * Supplies the parts of the point types that need the matrix, output and stream headers, so that
 * the widely included point header can do without them. A transform treats the point as a row
 * vector, sums in double and stores through Set, which for CPoint3f rounds to float and sends the
 * change notice. The constants are function-local statics handed out by const reference. The two
 * reporters serve the inline division and limit checks of the header and pass their message to
 * Output.
 */
#include "VUZ/Types/VUZ_Points.h"

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace VUZ {

namespace detail {

void ReportPointDivisionByZero() { Output.Error("division by zero on point"); }

void ReportValueOutOfBounds(double value) { Output.TestOut("floating point value (%f) is out-of-bounds", value); }

} // namespace detail

// --- constants -------------------------------------------------------------------------------

const CPoint3f& CPoint3f::Zero()
{
    // Built on the first call, so other static initialisers can use it whatever the order of
    // translation units; the language makes that first call thread-safe. Zero and Origin are
    // separate objects, so compare them by value, not by address.
    static const CPoint3f p(0.0f, 0.0f, 0.0f);
    return p;
}
const CPoint3f& CPoint3f::Origin()
{
    static const CPoint3f p(0.0f, 0.0f, 0.0f);
    return p;
}
const CPoint3f& CPoint3f::PosX()
{
    static const CPoint3f p(1.0f, 0.0f, 0.0f);
    return p;
}
const CPoint3f& CPoint3f::PosY()
{
    static const CPoint3f p(0.0f, 1.0f, 0.0f);
    return p;
}
const CPoint3f& CPoint3f::PosZ()
{
    static const CPoint3f p(0.0f, 0.0f, 1.0f);
    return p;
}
const CPoint3f& CPoint3f::NegX()
{
    static const CPoint3f p(-1.0f, 0.0f, 0.0f);
    return p;
}
const CPoint3f& CPoint3f::NegY()
{
    static const CPoint3f p(0.0f, -1.0f, 0.0f);
    return p;
}
const CPoint3f& CPoint3f::NegZ()
{
    static const CPoint3f p(0.0f, 0.0f, -1.0f);
    return p;
}

const CPoint2f& CPoint2f::Zero()
{
    static const CPoint2f p(0.0f, 0.0f);
    return p;
}
const CPoint2f& CPoint2f::Origin()
{
    static const CPoint2f p(0.0f, 0.0f);
    return p;
}
const CPoint2f& CPoint2f::PosX()
{
    static const CPoint2f p(1.0f, 0.0f);
    return p;
}
const CPoint2f& CPoint2f::PosY()
{
    static const CPoint2f p(0.0f, 1.0f);
    return p;
}
const CPoint2f& CPoint2f::NegX()
{
    static const CPoint2f p(-1.0f, 0.0f);
    return p;
}
const CPoint2f& CPoint2f::NegY()
{
    static const CPoint2f p(0.0f, -1.0f);
    return p;
}

const CPoint3d& CPoint3d::Zero()
{
    static const CPoint3d p(0.0, 0.0, 0.0);
    return p;
}
const CPoint3d& CPoint3d::Origin()
{
    static const CPoint3d p(0.0, 0.0, 0.0);
    return p;
}
const CPoint3d& CPoint3d::PosX()
{
    static const CPoint3d p(1.0, 0.0, 0.0);
    return p;
}
const CPoint3d& CPoint3d::PosY()
{
    static const CPoint3d p(0.0, 1.0, 0.0);
    return p;
}
const CPoint3d& CPoint3d::PosZ()
{
    static const CPoint3d p(0.0, 0.0, 1.0);
    return p;
}
const CPoint3d& CPoint3d::NegX()
{
    static const CPoint3d p(-1.0, 0.0, 0.0);
    return p;
}
const CPoint3d& CPoint3d::NegY()
{
    static const CPoint3d p(0.0, -1.0, 0.0);
    return p;
}
const CPoint3d& CPoint3d::NegZ()
{
    static const CPoint3d p(0.0, 0.0, -1.0);
    return p;
}

// --- matrix products -------------------------------------------------------------------------

CPoint3f& CPoint3f::operator*=(const CMatrix3& m)
{
    // Each result component takes one column of m, which makes this p * M, while the operator* of
    // CMatrix3 computes M * p. With m.m[0][1] = 1 and all else 0, (1, 0, 0) becomes (0, 1, 0) here
    // but (0, 0, 0) there.
    const double px = x, py = y, pz = z;
    return Set(static_cast<float>(px * m.m[0][0] + py * m.m[1][0] + pz * m.m[2][0]),
               static_cast<float>(px * m.m[0][1] + py * m.m[1][1] + pz * m.m[2][1]),
               static_cast<float>(px * m.m[0][2] + py * m.m[1][2] + pz * m.m[2][2]));
}

CPoint3f& CPoint3f::operator*=(const CMatrix4& m)
{
    // Homogeneous row vector (x, y, z, 1); w is not checked.
    const double px = x, py = y, pz = z;
    // The fourth row is added in full because the implied w is 1, so this form suits positions; a
    // direction would pick up the translation. With fourth row (5, 0, 0, 1) and identity
    // elsewhere, (1, 2, 3) gives hx = 6 and hw = 1, hence (6, 2, 3).
    const double hx = px * m.m[0][0] + py * m.m[1][0] + pz * m.m[2][0] + m.m[3][0];
    const double hy = px * m.m[0][1] + py * m.m[1][1] + pz * m.m[2][1] + m.m[3][1];
    const double hz = px * m.m[0][2] + py * m.m[1][2] + pz * m.m[2][2] + m.m[3][2];
    const double hw = px * m.m[0][3] + py * m.m[1][3] + pz * m.m[2][3] + m.m[3][3];
    return Set(static_cast<float>(hx / hw), static_cast<float>(hy / hw), static_cast<float>(hz / hw));
}

CPoint3f CPoint3f::operator*(const CMatrix4& m) const
{
    CPoint3f r(*this);
    r *= m;
    return r;
}

CPoint3d& CPoint3d::operator*=(const CMatrix3& m)
{
    const double px = x, py = y, pz = z;
    return Set(px * m.m[0][0] + py * m.m[1][0] + pz * m.m[2][0], px * m.m[0][1] + py * m.m[1][1] + pz * m.m[2][1],
               px * m.m[0][2] + py * m.m[1][2] + pz * m.m[2][2]);
}

CPoint3d& CPoint3d::operator*=(const CMatrix4& m)
{
    const double px = x, py = y, pz = z;
    const double hx = px * m.m[0][0] + py * m.m[1][0] + pz * m.m[2][0] + m.m[3][0];
    const double hy = px * m.m[0][1] + py * m.m[1][1] + pz * m.m[2][1] + m.m[3][1];
    const double hz = px * m.m[0][2] + py * m.m[1][2] + pz * m.m[2][2] + m.m[3][2];
    const double hw = px * m.m[0][3] + py * m.m[1][3] + pz * m.m[2][3] + m.m[3][3];
    return Set(hx / hw, hy / hw, hz / hw);
}

CPoint3d CPoint3d::operator*(const CMatrix4& m) const
{
    CPoint3f r(*this);
    r *= m;
    return CPoint3d(r);
}

// --- orthogonal directions ----------------------------------------------------------------------

CPoint3f CPoint3f::CalcOrthogonalDir() const
{
    // Crossing with the axis of the smallest component keeps the product far from zero relative to
    // the length. (1, 2, 3) picks PosX, the cross product is (0, -3, 2), and Normalise scales it
    // to length 1. Ties prefer x, then y. A zero vector yields a zero product, which Normalise
    // leaves alone, so the result is (0, 0, 0).
    const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    float m = ax < ay ? ax : ay;
    m = az < m ? az : m;
    const CPoint3f& axis = m == ax ? PosX() : (m == ay ? PosY() : PosZ());
    CPoint3f r;
    r.Cross(axis, *this);
    return r.Normalise();
}

CPoint3d CPoint3d::CalcOrthogonalDir() const { return CPoint3d(CPoint3f(*this).CalcOrthogonalDir()); }

// --- streams ---------------------------------------------------------------------------------

std::ostream& operator<<(std::ostream& os, const CPoint3f& p) { return os << p.x << ' ' << p.y << ' ' << p.z; }
// A component that fails to parse is set to 0 and the ones after it keep their old values: "1 abc
// 3" gives x = 1, y = 0 and an untouched z. Test the stream before using the point.
std::istream& operator>>(std::istream& is, CPoint3f& p) { return is >> p.x >> p.y >> p.z; }
std::ostream& operator<<(std::ostream& os, const CPoint2f& p) { return os << p.u << ' ' << p.v; }
std::istream& operator>>(std::istream& is, CPoint2f& p) { return is >> p.u >> p.v; }
std::ostream& operator<<(std::ostream& os, const CPoint3d& p) { return os << p.x << ' ' << p.y << ' ' << p.z; }
std::istream& operator>>(std::istream& is, CPoint3d& p) { return is >> p.x >> p.y >> p.z; }

} // namespace VUZ
