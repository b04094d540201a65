// The plain value types of the scan framework manager's geometry: points, vectors, lines, planes
// and spheres (value templates in the global namespace, float or double), and the vertex, triangle
// and connection records of a triangle mesh. They copy bit for bit and never report errors. Float
// arithmetic computes in double and rounds the result to float.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace dezida_detail {
// The precision an operation on T computes in.
template <class T>
using Wide = std::conditional_t<std::is_same_v<T, float>, double, T>;
} // namespace dezida_detail

template <class T>
class CVector3 {
public:
    using W = dezida_detail::Wide<T>;
    T x, y, z;

    CVector3() : x(0), y(0), z(0) {}
    CVector3(T vx, T vy, T vz) : x(vx), y(vy), z(vz) {}

    CVector3 operator+(const CVector3& o) const { return {T(W(x) + W(o.x)), T(W(y) + W(o.y)), T(W(z) + W(o.z))}; }
    CVector3 operator-(const CVector3& o) const { return {T(W(x) - W(o.x)), T(W(y) - W(o.y)), T(W(z) - W(o.z))}; }
    CVector3& operator+=(const CVector3& o) { return *this = *this + o; }
    CVector3& operator-=(const CVector3& o) { return *this = *this - o; }
    CVector3 operator-() const { return {-x, -y, -z}; }
    // Cross product.
    CVector3 operator*(const CVector3& o) const
    {
        return {T(W(y) * W(o.z) - W(z) * W(o.y)), T(W(z) * W(o.x) - W(x) * W(o.z)), T(W(x) * W(o.y) - W(y) * W(o.x))};
    }
    // Dot product.
    T operator%(const CVector3& o) const { return T(W(x) * W(o.x) + W(y) * W(o.y) + W(z) * W(o.z)); }
    CVector3 operator*(T s) const { return {T(W(x) * W(s)), T(W(y) * W(s)), T(W(z) * W(s))}; }
    CVector3& operator*=(T s) { return *this = *this * s; }
    CVector3 operator/(T s) const { return {T(W(x) / W(s)), T(W(y) / W(s)), T(W(z) / W(s))}; }
    CVector3& operator/=(T s) { return *this = *this / s; }
    bool operator==(const CVector3&) const = default;

    T GetLengthSquared() const { return T(W(x) * W(x) + W(y) * W(y) + W(z) * W(z)); }
    T GetLength() const { return T(std::sqrt(W(x) * W(x) + W(y) * W(y) + W(z) * W(z))); }
    // No test for zero length: a zero vector becomes non-finite.
    void Normalise() { *this /= GetLength(); }
};

template <class T>
CVector3<T> operator*(T s, const CVector3<T>& v)
{
    return v * s;
}

template <class T>
class CPoint3 {
public:
    using W = dezida_detail::Wide<T>;
    T x, y, z;

    CPoint3() : x(0), y(0), z(0) {}
    CPoint3(T px, T py, T pz) : x(px), y(py), z(pz) {}
    explicit CPoint3(const CVector3<T>& v) : x(v.x), y(v.y), z(v.z) {}

    // The vector from o to this point.
    CVector3<T> operator-(const CPoint3& o) const { return {T(W(x) - W(o.x)), T(W(y) - W(o.y)), T(W(z) - W(o.z))}; }
    CPoint3 operator+(const CVector3<T>& v) const { return {T(W(x) + W(v.x)), T(W(y) + W(v.y)), T(W(z) + W(v.z))}; }
    CPoint3 operator-(const CVector3<T>& v) const { return {T(W(x) - W(v.x)), T(W(y) - W(v.y)), T(W(z) - W(v.z))}; }
    CPoint3& operator+=(const CVector3<T>& v) { return *this = *this + v; }
    CPoint3& operator-=(const CVector3<T>& v) { return *this = *this - v; }
    CPoint3 operator*(T s) const { return {T(W(x) * W(s)), T(W(y) * W(s)), T(W(z) * W(s))}; }
    CPoint3 operator/(T s) const { return {T(W(x) / W(s)), T(W(y) / W(s)), T(W(z) / W(s))}; }
    bool operator==(const CPoint3&) const = default;
};

// An infinite line: a unit direction and a point on it.
template <class T>
class CLine3 {
public:
    using W = dezida_detail::Wide<T>;
    CVector3<T> direction;
    CPoint3<T> point;

    CLine3() = default;
    CLine3(T px, T py, T pz, T dx, T dy, T dz) : direction(dx, dy, dz), point(px, py, pz) { direction.Normalise(); }
    CLine3(const CPoint3<T>& p, const CVector3<T>& d) : CLine3(p.x, p.y, p.z, d.x, d.y, d.z) {}

    // Always true; distance 0 when the perpendicular residue is within the tolerance on every axis.
    bool DistanceToPoint(const CPoint3<T>& p, T tolerance, T& distance) const
    {
        const CVector3<T> v = p - point;
        CVector3<T> w = (v * direction) * direction;
        if (std::fabs(w.x) <= tolerance && std::fabs(w.y) <= tolerance && std::fabs(w.z) <= tolerance) {
            distance = 0;
            return true;
        }
        w.Normalise();
        distance = T(std::fabs(W(v % w)));
        return true;
    }
};

// A plane: a point on it and a unit normal.
template <class T>
class CPlane3 {
public:
    using W = dezida_detail::Wide<T>;
    CPoint3<T> point;
    CVector3<T> normal;

    CPlane3() = default;
    CPlane3(const CPoint3<T>& p, const CVector3<T>& n) : point(p), normal(n) { normal.Normalise(); }

    // False, out point untouched, when the line counts as parallel (|normal . direction| below the tolerance).
    bool IntersectLine(const CLine3<T>& line, T tolerance, CPoint3<T>& out) const
    {
        const T d = normal % line.direction;
        if (-tolerance < d && d < tolerance)
            return false;
        const T t = T(W((point - line.point) % normal) / W(d));
        out = line.point + line.direction * t;
        return true;
    }
};

template <class T>
class CSphere3 {
public:
    using W = dezida_detail::Wide<T>;
    T radius;
    CPoint3<T> centre;

    CSphere3() : radius(0) {}
    explicit CSphere3(T r) : radius(r) {}
    CSphere3(T r, const CPoint3<T>& c) : radius(r), centre(c) {}

    // False, nothing written, when the discriminant is below the threshold.
    bool IntersectLine(const CLine3<T>& line, T threshold, CPoint3<T>& nearPoint, CPoint3<T>& farPoint) const
    {
        const CVector3<T> w = line.point - centre;
        const T b = T(-2.0 * W(line.direction % w));
        const T disc = T(W(b) * W(b) - 4.0 * (W(w % w) - W(radius) * W(radius)));
        if (disc < threshold)
            return false;
        const T s = T(std::sqrt(W(disc)));
        nearPoint = line.point + line.direction * T((W(b) - W(s)) * 0.5);
        farPoint = line.point + line.direction * T((W(b) + W(s)) * 0.5);
        return true;
    }
};

namespace Tavimore::Dezida::Graphics {

constexpr uint32_t kVertexColour = 0xFFEEEEEEu;

struct CVertex {
    CPoint3<float> position;
    CVector3<float> normal{0.0f, 0.0f, 1.0f};
    uint32_t colour = kVertexColour;

    CVertex() = default;
    CVertex(float x, float y, float z, float nx, float ny, float nz, uint32_t c)
        : position(x, y, z), normal(nx, ny, nz), colour(c)
    {}
    CVertex(const CPoint3<float>& p, const CVector3<float>& n, uint32_t c) : position(p), normal(n), colour(c) {}
};

// Vertex indices; the winding a, b, c faces the side of (b - a) x (c - b).
struct CTriangle {
    uint32_t a = 0, b = 0, c = 0;

    CTriangle() = default;
    CTriangle(uint32_t va, uint32_t vb, uint32_t vc) : a(va), b(vb), c(vc) {}
    bool UsesVertex(uint32_t v) const { return a == v || b == v || c == v; }
    bool operator==(const CTriangle&) const = default;
};

// Neighbouring triangles across edges (a, b), (b, c), (c, a); -1 for an open edge.
struct CConnection {
    int32_t n[3] = {-1, -1, -1};

    CConnection() = default;
    CConnection(int32_t ab, int32_t bc, int32_t ca) : n{ab, bc, ca} {}
    int32_t& operator[](int i) { return n[i]; }
    int32_t operator[](int i) const { return n[i]; }
    bool operator==(const CConnection&) const = default;
};

static_assert(sizeof(CPoint3<float>) == 12 && sizeof(CVertex) == 28 && sizeof(CTriangle) == 12 &&
                  sizeof(CConnection) == 12,
              "stored records are packed");
static_assert(std::is_trivially_copyable_v<CVertex> && std::is_trivially_copyable_v<CTriangle> &&
              std::is_trivially_copyable_v<CConnection>);

// Float in, float out, computed in double.
inline float Sqrt(float v) { return float(std::sqrt(double(v))); }
inline float Ceil(float v) { return float(std::ceil(double(v))); }
inline float Floor(float v) { return float(std::floor(double(v))); }
inline float ACos(float v) { return float(std::acos(double(v))); }
inline float ATan2(float y, float x) { return float(std::atan2(double(y), double(x))); }
inline float Cos(float v) { return float(std::cos(double(v))); }
inline float Sin(float v) { return float(std::sin(double(v))); }

// The empty bounding box: the first point added sets both corners.
inline CPoint3<float> EmptyBoxMinimum() { return {FLT_MAX, FLT_MAX, FLT_MAX}; }
inline CPoint3<float> EmptyBoxMaximum() { return {-FLT_MAX, -FLT_MAX, -FLT_MAX}; }

} // namespace Tavimore::Dezida::Graphics
