// Point value types: CPoint3f (three floats), CPoint2f (two floats), CPoint3d (three doubles).
// Included nearly everywhere: keep it free of templates and heavy headers.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Coordinates.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iosfwd>

namespace VUZ {

// Names are enough here because the classes below use these types by reference in declarations.
// Bodies that read a CPoint3d inside CPoint3f have to wait until CPoint3d is complete, and those
// that read a matrix are in the source file.
class CPoint3f;
class CPoint2f;
class CPoint3d;
class CMatrix3;
class CMatrix4;

namespace detail {
// Looks the address up in the range record of tracked CPoint3f arrays and marks a hit modified.
VUZ_API void NotifyPoint3f(const void* address);
// "division by zero on point" on the error channel.
VUZ_API void ReportPointDivisionByZero();
// "floating point value (%f) is out-of-bounds" on the test channel.
VUZ_API void ReportValueOutOfBounds(double value);

// Both limits are inclusive, and a NaN divisor counts as nonzero because its comparisons fail. The
// test only decides whether a report is made: the /= operators that call it carry on with the
// division.
inline bool IsDivisorZero(double s) { return -1e-9 <= s && s <= 1e-9; }
inline void CheckValueLimits(float v)
{
    // NaN fails both tests and passes silently.
    if (static_cast<double>(v) < -1e12 || static_cast<double>(v) > 1e12)
        ReportValueOutOfBounds(v);
}
// Reads the bits unchanged instead of converting the value: 1.0f gives 0x3F800000, not 1. The sign
// bit of the float becomes the sign of the integer, so -0.0f gives the smallest int32_t while
// +0.0f gives 0.
inline int32_t Bits(float f) { return std::bit_cast<int32_t>(f); }
} // namespace detail

// Plain storage without notices. Code that writes through a Point3f reference to a CPoint3f
// bypasses the notifying members of the derived class, and so does assignment through such a
// reference.
struct VUZ_API Point3f {
    float x, y, z;
    Point3f() : x(0.0f), y(0.0f), z(0.0f) {}
    Point3f(float X, float Y, float Z) : x(X), y(Y), z(Z) {}
};

struct VUZ_API Point2f {
    float u, v;
    Point2f() : u(0.0f), v(0.0f) {}
    Point2f(float U, float V) : u(U), v(V) {}
};

struct VUZ_API Point3d {
    double x, y, z;
    Point3d() : x(0.0), y(0.0), z(0.0) {}
    Point3d(double X, double Y, double Z) : x(X), y(Y), z(Z) {}
};

// ---------------------------------------------------------------------------------------------
// Single-precision point. Every mutating member tells the tracked array that holds the point.
class VUZ_API CPoint3f : public Point3f {
public:
    // Neither the default nor the copy constructor sends a notice; the constructors that take
    // values go through Set and do. Code that builds a point in place inside a tracked array has
    // to allow for this difference.
    CPoint3f() : Point3f() {}
    CPoint3f(const CPoint3f&) = default;
    CPoint3f(float X, float Y, float Z) { Set(X, Y, Z); }
    CPoint3f(float s) { Set(s, s, s); }
    CPoint3f(const CPoint3d& p);
    CPoint3f(const CPoint2f& p);

    // Written out rather than defaulted so that overwriting a tracked element sends a notice. This
    // also makes the class not trivially copyable, so a container must not replace element
    // assignment with a raw memory copy and expect the notice to be sent.
    CPoint3f& operator=(const CPoint3f& p) { return Set(p); }
    CPoint3f& operator=(const Point3f& p) { return Set(p.x, p.y, p.z); }
    CPoint3f& operator=(float s) { return Set(s, s, s); }
    CPoint3f& operator=(const CPoint3d& p);

    static const CPoint3f& Zero();
    static const CPoint3f& Origin();
    static const CPoint3f& PosX();
    static const CPoint3f& PosY();
    static const CPoint3f& PosZ();
    static const CPoint3f& NegX();
    static const CPoint3f& NegY();
    static const CPoint3f& NegZ();

    VUZ_NOTIFIED_COORDINATE(float, x)
    VUZ_NOTIFIED_COORDINATE(float, y)
    VUZ_NOTIFIED_COORDINATE(float, z)
    void RawSetX(float v) { x = v; }
    // Silent counterpart of Set, with the same stores but no Notify. After using it on an element
    // of a tracked array, the caller has to see to the modified mark by other means.
    void RawSet(const CPoint3f& p)
    {
        x = p.x;
        y = p.y;
        z = p.z;
    }
    // The index counts from x, so it must be 0, 1 or 2, and it is not checked. A write through the
    // returned reference sends no notice, because the store happens after this member has
    // returned; the same holds for ref_z.
    float& v(int i) { return (&x)[i]; }
    float v(int i) const { return (&x)[i]; }
    float& ref_z() { return z; }

    // The arguments are taken by value, so a point may be set from its own coordinates: p.Set(p.y,
    // p.x, p.z) swaps x and y. The notice follows the last store, when the point is complete.
    CPoint3f& Set(float X, float Y, float Z)
    {
        x = X;
        y = Y;
        z = Z;
        Notify();
        return *this;
    }
    CPoint3f& Set(const CPoint3f& p)
    {
        x = p.x;
        y = p.y;
        z = p.z;
        Notify();
        return *this;
    }

    CPoint3f& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        Notify();
        return *this;
    }
    // Multiplies component by component and is not a dot product: (1, 2, 3) times (4, 5, 6) gives
    // (4, 10, 18). The point may be multiplied by itself, since each step reads only the component
    // it is about to replace.
    CPoint3f& operator*=(const CPoint3f& p)
    {
        x *= p.x;
        y *= p.y;
        z *= p.z;
        Notify();
        return *this;
    }
    CPoint3f& operator*=(const CMatrix3& m);
    CPoint3f& operator*=(const CMatrix4& m);
    CPoint3f& operator/=(float s)
    {
        // The report does not replace the division. A divisor of 1e-10 is reported and still turns
        // 1 into about 1e10, and a true zero leaves infinities or NaNs in the point. The notice is
        // sent in either case.
        if (detail::IsDivisorZero(s))
            detail::ReportPointDivisionByZero();
        x /= s;
        y /= s;
        z /= s;
        Notify();
        return *this;
    }
    CPoint3f& operator+=(const CPoint3f& p)
    {
        x += p.x;
        y += p.y;
        z += p.z;
        Notify();
        return *this;
    }
    CPoint3f& operator-=(const CPoint3f& p)
    {
        x -= p.x;
        y -= p.y;
        z -= p.z;
        Notify();
        return *this;
    }
    CPoint3f& operator+=(const CPoint3d& p);
    CPoint3f& operator-=(const CPoint3d& p);
    // One notice per component.
    CPoint3f& operator+=(float s)
    {
        x += s;
        Notify();
        y += s;
        Notify();
        z += s;
        Notify();
        return *this;
    }
    CPoint3f& operator-=(float s)
    {
        x -= s;
        y -= s;
        z -= s;
        Notify();
        return *this;
    }

    // The results of these operators are built by the three-value constructor, so each temporary
    // sends a notice for its own address as well. In tight loops the compound forms on one local
    // point avoid the extra object.
    CPoint3f operator*(float s) const { return CPoint3f(x * s, y * s, z * s); }
    // Unlike /=, this form makes no zero test and no report, so a zero divisor shows up only as
    // infinities or NaNs in the result.
    CPoint3f operator/(float s) const { return CPoint3f(x / s, y / s, z / s); }
    CPoint3f operator*(const CMatrix4& m) const;
    CPoint3f operator+(const CPoint3f& p) const { return CPoint3f(x + p.x, y + p.y, z + p.z); }
    CPoint3f operator-(const CPoint3f& p) const { return CPoint3f(x - p.x, y - p.y, z - p.z); }
    CPoint3f operator+(const CPoint3d& p) const;
    CPoint3f operator-(const CPoint3d& p) const;
    CPoint3f operator+(float s) const { return CPoint3f(x + s, y + s, z + s); }
    CPoint3f operator-(float s) const { return CPoint3f(x - s, y - s, z - s); }
    CPoint3f operator-() const { return CPoint3f(-x, -y, -z); }

    // this = a x b, each component in double, stored as float.
    CPoint3f& Cross(const CPoint3f& a, const CPoint3f& b)
    {
        // Copying all six inputs first lets a or b be this same point. The order of the operands
        // sets the sign: PosX with PosY gives (0, 0, 1), and swapping them gives (0, 0, -1).
        const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
        return Set(static_cast<float>(ay * bz - az * by), static_cast<float>(az * bx - ax * bz),
                   static_cast<float>(ax * by - ay * bx));
    }
    // A zero component becomes -0, which the bitwise operator== tells apart from +0. Negating (0,
    // 1, 0) therefore gives a point that does not compare equal to NegY(), although the two are
    // numerically the same. Unary minus has the same effect.
    CPoint3f& Negate()
    {
        x *= -1.0f;
        y *= -1.0f;
        z *= -1.0f;
        Notify();
        return *this;
    }
    float SqMag() const
    {
        // Casting one factor makes each product and the sum double, so rounding to float happens
        // once, at the end. Components beyond about 1.8e19 still exceed the float range in that
        // last step.
        return static_cast<float>(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z);
    }
    float Mag() const { return std::sqrt(SqMag()); }
    CPoint3f& Normalise()
    {
        const float m = Mag();
        // Guards the divisions below. The test is on the rounded length, so a tiny vector such as
        // (1e-23, 0, 0), whose square rounds to 0 in float, is also left as it is. Callers that
        // need a unit vector must check for this case, since nothing is reported and no notice is
        // sent.
        if (m == 0.0f)
            return *this;
        x /= m;
        y /= m;
        z /= m;
        Notify();
        return *this;
    }
    CPoint3f GetNormalised() const
    {
        CPoint3f r(*this);
        r.Normalise();
        return r;
    }
    CPoint3f CalcOrthogonalDir() const;

    // Bit-pattern equality: -0 and +0 differ, a NaN equals its copy.
    bool operator==(const CPoint3f& p) const
    {
        return detail::Bits(x) == detail::Bits(p.x) && detail::Bits(y) == detail::Bits(p.y) &&
               detail::Bits(z) == detail::Bits(p.z);
    }
    bool operator!=(const CPoint3f& p) const { return !(*this == p); }
    // Compares numerically, unlike the point form: a point holding -0 in x and +0 elsewhere equals
    // 0.0f here but does not equal Zero().
    bool operator==(float s) const { return x == s && y == s && z == s; }
    bool operator!=(float s) const { return !(*this == s); }
    // Order of the patterns read as signed integers, x first.
    bool operator<(const CPoint3f& p) const
    {
        // Gives a strict order that is consistent with the bitwise ==, NaNs included, which suits
        // sorting and lookup. It is not numeric order for negative values: the pattern of -1 is a
        // smaller integer than that of -2, so -1 sorts before -2.
        int32_t a = detail::Bits(x), b = detail::Bits(p.x);
        if (a != b)
            return a < b;
        a = detail::Bits(y);
        b = detail::Bits(p.y);
        if (a != b)
            return a < b;
        return detail::Bits(z) < detail::Bits(p.z);
    }
    bool operator>(const CPoint3f& p) const { return p < *this; }

private:
    // Sends the address of the point itself, whether it is an array element, a local or a
    // temporary; the range lookup decides whether it matters. Call it after the stores, so that
    // the notice refers to the new values.
    void Notify() const { detail::NotifyPoint3f(this); }
};

// ---------------------------------------------------------------------------------------------
// Parameter/profile point (u, v); x and y name the same fields. Every stored value is checked.
class VUZ_API CPoint2f : public Point2f {
public:
    CPoint2f() : Point2f() {}
    CPoint2f(const CPoint2f&) = default;
    CPoint2f(float s) { Set(s, s); }
    CPoint2f(float U, float V) { Set(U, V); }
    // Keeps x and y as u and v and drops z. The conversion is implicit, so a CPoint3f passed where
    // a CPoint2f is expected loses its z without a cast in the calling code.
    CPoint2f(const CPoint3f& p) { Set(p.x, p.y); }

    CPoint2f& operator=(const CPoint2f& p) { return Set(p.u, p.v); }
    CPoint2f& operator=(const Point2f& p) { return Set(p.u, p.v); }
    CPoint2f& operator=(float s) { return Set(s, s); }

    static const CPoint2f& Zero();
    static const CPoint2f& Origin();
    static const CPoint2f& PosX();
    static const CPoint2f& PosY();
    static const CPoint2f& NegX();
    static const CPoint2f& NegY();

    VUZ_CHECKED_COORDINATE(float, u)
    VUZ_CHECKED_COORDINATE(float, v)
    float get_x() const { return u; }
    float get_y() const { return v; }
    float set_x(float a) { return set_u(a); }
    float set_y(float a) { return set_v(a); }
    // Has a name of its own because v is already the second field. The index must be 0 or 1.
    // Writes through this reference, or through ref_x and ref_y, go around the setters and
    // therefore around the limit check.
    float& vec(int i) { return (&u)[i]; }
    float vec(int i) const { return (&u)[i]; }
    float& ref_x() { return u; }
    float& ref_y() { return v; }

    // Common route for the assignments and the compound operators, so that their results pass
    // through the setters. Both values arrive by copy, which is why callers can compute them from
    // the old u and v: set_u cannot disturb the value meant for v.
    CPoint2f& Set(float U, float V)
    {
        set_u(U);
        set_v(V);
        return *this;
    }
    CPoint2f& Set(const CPoint2f& p) { return Set(p.u, p.v); }

    CPoint2f& operator*=(float s) { return Set(u * s, v * s); }
    CPoint2f& operator*=(const CPoint2f& p) { return Set(u * p.u, v * p.v); }
    CPoint2f& operator/=(float s)
    {
        if (detail::IsDivisorZero(s))
            detail::ReportPointDivisionByZero();
        return Set(u / s, v / s);
    }
    CPoint2f& operator+=(const CPoint2f& p) { return Set(u + p.u, v + p.v); }
    CPoint2f& operator-=(const CPoint2f& p) { return Set(u - p.u, v - p.v); }
    CPoint2f& operator+=(float s) { return Set(u + s, v + s); }
    CPoint2f& operator-=(float s) { return Set(u - s, v - s); }

    CPoint2f operator*(float s) const { return CPoint2f(u * s, v * s); }
    CPoint2f operator/(float s) const { return CPoint2f(u / s, v / s); }
    CPoint2f operator+(const CPoint2f& p) const { return CPoint2f(u + p.u, v + p.v); }
    CPoint2f operator-(const CPoint2f& p) const { return CPoint2f(u - p.u, v - p.v); }
    CPoint2f operator+(float s) const { return CPoint2f(u + s, v + s); }
    CPoint2f operator-(float s) const { return CPoint2f(u - s, v - s); }
    CPoint2f operator-() const { return CPoint2f(-u, -v); }

    float SqMag() const { return static_cast<float>(static_cast<double>(u) * u + static_cast<double>(v) * v); }
    float Mag() const { return std::sqrt(SqMag()); }
    CPoint2f& Normalise()
    {
        const float m = Mag();
        if (m == 0.0f)
            return *this;
        // Both quotients are computed before Set stores the first, so v is divided by the original
        // length. (3, 4) has length 5 and becomes about (0.6, 0.8); a point of length 0 was
        // returned unchanged above.
        return Set(u / m, v / m);
    }
    CPoint2f GetNormalised() const
    {
        CPoint2f r(*this);
        r.Normalise();
        return r;
    }

    bool operator==(const CPoint2f& p) const
    {
        return detail::Bits(u) == detail::Bits(p.u) && detail::Bits(v) == detail::Bits(p.v);
    }
    bool operator!=(const CPoint2f& p) const { return !(*this == p); }
    bool operator==(float s) const { return u == s && v == s; }
    bool operator!=(float s) const { return !(*this == s); }
    bool operator<(const CPoint2f& p) const
    {
        // Same pattern order as CPoint3f, u first: v decides only when the bits of u are
        // identical. A u of -0 and one of +0 are different keys, with -0 sorting first.
        const int32_t a = detail::Bits(u), b = detail::Bits(p.u);
        if (a != b)
            return a < b;
        return detail::Bits(v) < detail::Bits(p.v);
    }
    bool operator>(const CPoint2f& p) const { return p < *this; }

private:
    static void VerifyValueLimits(float a) { detail::CheckValueLimits(a); }
};

// ---------------------------------------------------------------------------------------------
// Double-precision point; plain stores, no notices, no checks.
class VUZ_API CPoint3d : public Point3d {
public:
    CPoint3d() : Point3d() {}
    CPoint3d(const CPoint3d&) = default;
    // Implicit, so a bare number is accepted where a CPoint3d is expected and fills all three
    // components: 2.0 becomes (2, 2, 2).
    CPoint3d(double s) : Point3d(s, s, s) {}
    CPoint3d(double X, double Y, double Z) : Point3d(X, Y, Z) {}
    CPoint3d(const CPoint3f& p) : Point3d(p.x, p.y, p.z) {}
    CPoint3d(const CPoint2f& p) : Point3d(p.u, p.v, 0.0) {}

    // The defaulted copy operations keep the class trivially copyable, so unlike CPoint3f it can
    // be moved in memory as raw bytes.
    CPoint3d& operator=(const CPoint3d& p) = default;
    CPoint3d& operator=(const Point3d& p) { return Set(p.x, p.y, p.z); }
    CPoint3d& operator=(const CPoint3f& p) { return Set(p.x, p.y, p.z); }
    CPoint3d& operator=(double s) { return Set(s, s, s); }

    // (x, y) rounded to float.
    operator CPoint2f() const { return CPoint2f(static_cast<float>(x), static_cast<float>(y)); }

    static const CPoint3d& Zero();
    static const CPoint3d& Origin();
    static const CPoint3d& PosX();
    static const CPoint3d& PosY();
    static const CPoint3d& PosZ();
    static const CPoint3d& NegX();
    static const CPoint3d& NegY();
    static const CPoint3d& NegZ();

    double get_x() const { return x; }
    double get_y() const { return y; }
    double get_z() const { return z; }
    double set_x(double a)
    {
        x = a;
        return x;
    }
    double set_y(double a)
    {
        y = a;
        return y;
    }
    double set_z(double a)
    {
        z = a;
        return z;
    }
    // Any index but 1 and 2 names x.
    double& v(int i) { return i == 1 ? y : (i == 2 ? z : x); }
    double v(int i) const { return i == 1 ? y : (i == 2 ? z : x); }
    double& ref_x() { return x; }
    double& ref_y() { return y; }
    double& ref_z() { return z; }

    CPoint3d& Set(double X, double Y, double Z)
    {
        x = X;
        y = Y;
        z = Z;
        return *this;
    }
    CPoint3d& Set(const CPoint3d& p) { return Set(p.x, p.y, p.z); }

    CPoint3d& operator*=(double s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    CPoint3d& operator*=(const CPoint3d& p)
    {
        x *= p.x;
        y *= p.y;
        z *= p.z;
        return *this;
    }
    CPoint3d& operator*=(const CMatrix3& m);
    CPoint3d& operator*=(const CMatrix4& m);
    CPoint3d& operator/=(double s)
    {
        // As in the float types, the report is separate from the arithmetic and the division goes
        // ahead. The limit is the same absolute 1e-9, although a double can divide meaningfully by
        // much smaller values.
        if (detail::IsDivisorZero(s))
            detail::ReportPointDivisionByZero();
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    CPoint3d& operator+=(const CPoint3d& p)
    {
        x += p.x;
        y += p.y;
        z += p.z;
        return *this;
    }
    CPoint3d& operator-=(const CPoint3d& p)
    {
        x -= p.x;
        y -= p.y;
        z -= p.z;
        return *this;
    }
    CPoint3d& operator+=(const CPoint3f& p)
    {
        x += p.x;
        y += p.y;
        z += p.z;
        return *this;
    }
    CPoint3d& operator-=(const CPoint3f& p)
    {
        x -= p.x;
        y -= p.y;
        z -= p.z;
        return *this;
    }
    CPoint3d& operator+=(double s)
    {
        x += s;
        y += s;
        z += s;
        return *this;
    }
    CPoint3d& operator-=(double s)
    {
        x -= s;
        y -= s;
        z -= s;
        return *this;
    }

    CPoint3d operator*(double s) const { return CPoint3d(x * s, y * s, z * s); }
    CPoint3d operator/(double s) const { return CPoint3d(x / s, y / s, z / s); }
    // Goes through a CPoint3f: the result has float precision.
    CPoint3d operator*(const CMatrix4& m) const;
    CPoint3d operator+(const CPoint3d& p) const { return CPoint3d(x + p.x, y + p.y, z + p.z); }
    CPoint3d operator-(const CPoint3d& p) const { return CPoint3d(x - p.x, y - p.y, z - p.z); }
    CPoint3d operator+(const CPoint3f& p) const { return CPoint3d(x + p.x, y + p.y, z + p.z); }
    CPoint3d operator-(const CPoint3f& p) const { return CPoint3d(x - p.x, y - p.y, z - p.z); }
    CPoint3d operator+(double s) const { return CPoint3d(x + s, y + s, z + s); }
    // Rounded to float precision, unlike +.
    CPoint3d operator-(double s) const
    {
        return CPoint3d(static_cast<float>(x - s), static_cast<float>(y - s), static_cast<float>(z - s));
    }
    CPoint3d operator-() const { return CPoint3d(-x, -y, -z); }

    CPoint3d& Cross(const CPoint3d& a, const CPoint3d& b)
    {
        // All three components are computed before Set stores any, so a or b may be this same
        // point. The products stay in double, without the final rounding that CPoint3f::Cross
        // makes.
        return Set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    CPoint3d& Negate()
    {
        x *= -1.0;
        y *= -1.0;
        z *= -1.0;
        return *this;
    }
    double SqMag() const { return x * x + y * y + z * z; }
    double Mag() const { return std::sqrt(SqMag()); }
    CPoint3d& Normalise()
    {
        const double m = Mag();
        // Only a length of exactly 0 is left alone; a very short vector is still scaled. (0, 3, 4)
        // has length 5 and becomes about (0, 0.6, 0.8).
        if (m == 0.0)
            return *this;
        x /= m;
        y /= m;
        z /= m;
        return *this;
    }
    CPoint3d GetNormalised() const
    {
        CPoint3d r(*this);
        r.Normalise();
        return r;
    }
    CPoint3d CalcOrthogonalDir() const;

    // Numeric: +0 equals -0, a NaN equals nothing.
    bool operator==(const CPoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const CPoint3d& p) const { return !(*this == p); }
    bool operator==(double s) const { return x == s && y == s && z == s; }
    bool operator!=(double s) const { return !(*this == s); }
    // The six 32-bit words in memory order, each read as a signed integer.
    bool operator<(const CPoint3d& p) const
    {
        int32_t a[6], b[6];
        // Copies 24 bytes starting at x, which relies on y and z following without gaps. The order
        // serves sorting, not magnitude: on a little-endian machine the low word of each double
        // comes first, so 1.1, whose low word 0x9999999A reads as negative, sorts before 1.0,
        // whose low word is 0.
        std::memcpy(a, &x, sizeof a);
        std::memcpy(b, &p.x, sizeof b);
        for (int i = 0; i < 6; ++i)
            if (a[i] != b[i])
                return a[i] < b[i];
        return false;
    }
    bool operator>(const CPoint3d& p) const { return p < *this; }
};

// Protects the raw copy in operator<, which reads all three doubles from the address of x. A
// virtual function or an extra field would make this assertion fail.
static_assert(sizeof(CPoint3d) == 3 * sizeof(double), "CPoint3d is three packed doubles");

// --- members that need the later classes ---------------------------------------------------
inline CPoint3f::CPoint3f(const CPoint3d& p)
{
    Set(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}
inline CPoint3f::CPoint3f(const CPoint2f& p) { Set(p.u, p.v, 0.0f); }
inline CPoint3f& CPoint3f::operator=(const CPoint3d& p)
{
    return Set(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}
inline CPoint3f& CPoint3f::operator+=(const CPoint3d& p)
{
    // Each addend is rounded to float before the sum, as in operator+ with a CPoint3d, so both
    // forms round the operand alike. An addend too small for the float precision of x has no
    // effect: 16777216 plus 1 stays 16777216.
    x += static_cast<float>(p.x);
    y += static_cast<float>(p.y);
    z += static_cast<float>(p.z);
    Notify();
    return *this;
}
inline CPoint3f& CPoint3f::operator-=(const CPoint3d& p)
{
    x -= static_cast<float>(p.x);
    y -= static_cast<float>(p.y);
    z -= static_cast<float>(p.z);
    Notify();
    return *this;
}
inline CPoint3f CPoint3f::operator+(const CPoint3d& p) const { return *this + CPoint3f(p); }
inline CPoint3f CPoint3f::operator-(const CPoint3d& p) const { return *this - CPoint3f(p); }

// Stream forms: components separated by one blank, no line end; extraction stores raw.
VUZ_API std::ostream& operator<<(std::ostream& os, const CPoint3f& p);
// Writing through this operator into an element of a tracked array sends no notice. Extraction
// skips leading white space by default, so line breaks between components are accepted as well as
// blanks.
VUZ_API std::istream& operator>>(std::istream& is, CPoint3f& p);
VUZ_API std::ostream& operator<<(std::ostream& os, const CPoint2f& p);
VUZ_API std::istream& operator>>(std::istream& is, CPoint2f& p);
VUZ_API std::ostream& operator<<(std::ostream& os, const CPoint3d& p);
VUZ_API std::istream& operator>>(std::istream& is, CPoint3d& p);

// Squared distance with each difference taken in double.
inline double DistanceSquared(const CPoint3f& a, const CPoint3f& b)
{
    // Widening one operand makes the subtraction double, so nearby points far from the origin lose
    // nothing to float rounding of the difference. (1, 2, 3) and (4, 6, 3) give 9 + 16 + 0 = 25.
    // Compare the result with a squared tolerance, or use PointDistance, which gives 5.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return dx * dx + dy * dy + dz * dz;
}
inline double PointDistance(const CPoint3f& a, const CPoint3f& b) { return std::sqrt(DistanceSquared(a, b)); }
// Returns a whenever the comparison fails, so the position of a NaN matters: as b it is ignored,
// as a it is returned. On a tie b is returned, which shows only for zeros of opposite sign.
inline float MinFloat(const float& a, const float& b) { return b <= a ? b : a; }
inline float MinFloat3(const float& a, const float& b, const float& c)
{
    // Takes the smaller of a and b first, then lets c win only if it is strictly smaller: (3, 1,
    // 2) gives m = 1 and returns 1. A NaN in b or c is passed over, while a NaN in a is returned.
    const float m = b <= a ? b : a;
    return c < m ? c : m;
}

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CPoint3f, "class VUZ::CPoint3f")
VUZ_DECLARE_TYPE_NAME(VUZ::CPoint2f, "class VUZ::CPoint2f")
VUZ_DECLARE_TYPE_NAME(VUZ::CPoint3d, "class VUZ::CPoint3d")
