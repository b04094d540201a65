/*
 * Answers point-in-triangle, projection, circumcircle and least-squares questions on float points,
 * maps values to colours and formats short text. The methods keep no state, so calls need no
 * order; outputs go through pointers that must be valid. IsPointOutsideTriangle first limits the
 * height over the plane, then hands over to IsPointOutsideTriangleZone, which leaves points on an
 * edge's line to EdgeTest. The circle and sphere through three points are solved relative to a,
 * while the two fits sum normal equations over absolute coordinates.
 */
#include "VUZ/Geometry/VUZ_Misc.h"

#include "VUZ/Geometry/VUZ_TriangleMeasures.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>
#include <cstdio>

namespace VUZ {

namespace {

double Det3(const double m[3][3])
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

bool IsExactZero(const CPoint3f& p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

// Position of p on the line through a and b when w = (b - a) x (p - a) vanished.
EPntTri EdgeTest(const CPoint3f& a, const CPoint3f& b, const CPoint3f& p)
{
    const CPoint3f ab = b - a;
    const CPoint3f ba = a - b;
    // t1 is the fraction of the way from a to b, t2 the same from b to a. With a = 0, b = 4 on one
    // axis, p = 1 gives 0.25 and 0.75, an edge; p = 5 gives 1.25 and -0.25, outside. If a equals
    // b, both are NaN and the result is outside.
    const double t1 = CVectorOps::Dot(p - a, ab) / CVectorOps::Dot(ab, ab);
    const double t2 = CVectorOps::Dot(p - b, ba) / CVectorOps::Dot(ba, ba);
    return t1 > 0.0 && t2 > 0.0 ? EPntTri_Edge : EPntTri_Outside;
}

} // namespace

double CMisc::CalcPI() { return 4.0 * std::atan(1.0); }

bool CMisc::AreParallel(const CPoint3f& a, const CPoint3f& b)
{
    const double angle = CAngle::FromTwoVecs(a, b);
    // A NaN angle fails both comparisons and gives false.
    return -1e-6 <= angle && angle <= 1e-6;
}

double CMisc::CalcAreaOfTriangle(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    return tri_measure::Area(a, b, c);
}

double CMisc::CalcPerimeterOfTriangle(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    return PointDistance(a, b) + PointDistance(b, c) + PointDistance(c, a);
}

CPoint3f CMisc::CalcPointOnTriangle(float s, float t, const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    // The weights come to 1 - s for a, t for b and s - t for c, so the point stays in the triangle
    // while 0 <= t <= s <= 1.
    return a + (c - a) * s + (b - c) * t;
}

EPntTri CMisc::IsPointOutsideTriangleZone(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, const CPoint3f& p)
{
    // Corners must go first: p at a would otherwise reach EdgeTest with t1 = 0 and come out as
    // outside.
    if (p == a || p == b || p == c)
        return EPntTri_Corner;
    const CPoint3f w1 = CVectorOps::Cross(b - a, p - a);
    // Only an exact zero counts as on the edge's line; a point slightly off it is decided by the
    // signs below.
    if (IsExactZero(w1))
        return EdgeTest(a, b, p);
    const CPoint3f w2 = CVectorOps::Cross(c - b, p - b);
    if (IsExactZero(w2))
        return EdgeTest(b, c, p);
    const CPoint3f w3 = CVectorOps::Cross(a - c, p - c);
    if (IsExactZero(w3))
        return EdgeTest(c, a, p);
    // For p in the plane the three products are parallel, and they point the same way only when p
    // is on the same side of all edges. For a (0,0,0), b (1,0,0), c (0,1,0), p (1,1,0) their z
    // values are 1, -1, 1, so d1 = -1 and p is outside.
    const float d1 = static_cast<float>(CVectorOps::Dot(w1, w2));
    const float d2 = static_cast<float>(CVectorOps::Dot(w2, w3));
    const float d3 = static_cast<float>(CVectorOps::Dot(w3, w1));
    if (d1 > 0.0f && d2 > 0.0f && d3 > 0.0f)
        return EPntTri_Inside;
    // Three negative signs need p off the plane, as parallel vectors cannot be pairwise opposite.
    // The negated comparisons also send NaN to outside.
    if (!(d1 < 0.0f) || !(d2 < 0.0f) || !(d3 < 0.0f))
        return EPntTri_Outside;
    return EPntTri_Inside;
}

EPntTri CMisc::IsPointOutsideTriangle(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, const CPoint3f& p)
{
    const CPoint3f n = CVectorOps::Cross(a - b, a - c);
    const double t = CVectorOps::Dot(p - a, n) / CVectorOps::Dot(n, n);
    // t is the height over the plane divided by twice the area: the bound scales with the
    // triangle, by the mean length of its two edges at a (1 for unit edges).
    const CPoint3f ab = b - a, ac = c - a;
    // The mean is geometric. Edges of 4 and 9 at a right angle give a mean of 6 and twice the area
    // of 36, so heights up to 36 * 1e-6 / 6 = 6e-6 pass.
    const double tol = 1e-6 / std::sqrt(std::sqrt(CVectorOps::Dot(ab, ab) * CVectorOps::Dot(ac, ac)));
    // Written negated so that the NaN t of a triangle without area ends here, even for p at a
    // corner.
    if (!(t >= -tol))
        return EPntTri_Outside;
    if (t <= tol)
        return IsPointOutsideTriangleZone(a, b, c, p);
    return EPntTri_Outside;
}

double CMisc::ProjectPointToPlane(const CPoint3f& p, const CPoint3f& origin, const CPoint3f& normal, CPoint3f* out)
{
    // Nothing divides by the normal's length, hence the need for a unit normal. d is signed, the
    // returned distance is not. out must not point at p, which is read again after the store.
    const float d = static_cast<float>(CVectorOps::Dot(p - origin, normal));
    *out = p - normal * d;
    return (p - *out).Mag();
}

bool CMisc::CircumCircle(const CPoint2f& a, const CPoint2f& b, const CPoint2f& c, CPoint2f* centre,
                         double* radiusSquared)
{
    const double d1u = static_cast<double>(b.u) - a.u, d1v = static_cast<double>(b.v) - a.v;
    const double d2u = static_cast<double>(c.u) - a.u, d2v = static_cast<double>(c.v) - a.v;
    // D is the cross product of the edges from a, their lengths' product times the sine between
    // them. Two equal points give D = 0, which the <= below rejects even when a length is 0 too.
    const double D = d2v * d1u - d2u * d1v;
    const double s1 = d1u * d1u + d1v * d1v;
    const double s2 = d2u * d2u + d2v * d2v;
    // Collinear when |D| is within 1e-7 of the product of the two edges' lengths.
    if (D * D <= 1e-14 * s1 * s2)
        return false;
    // The centre's offset q from a solves d1 . q = s1 / 2 and d2 . q = s2 / 2. For (0,0), (4,0),
    // (0,2): D = 8, s1 = 16, s2 = 4, so q = (2, 1) and the squared radius is 5.
    const double cu = (d2v * s1 - d1v * s2) / (2.0 * D);
    const double cv = (d1u * s2 - d2u * s1) / (2.0 * D);
    *radiusSquared = cu * cu + cv * cv;
    centre->set_u(static_cast<float>(a.u + cu));
    centre->set_v(static_cast<float>(a.v + cv));
    return true;
}

bool CMisc::CircumSphere(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, CPoint3f* centre,
                         double* radiusSquared)
{
    const double d1[3] = {static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y,
                          static_cast<double>(b.z) - a.z};
    const double d2[3] = {static_cast<double>(c.x) - a.x, static_cast<double>(c.y) - a.y,
                          static_cast<double>(c.z) - a.z};
    const double s1 = d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2];
    const double s2 = d2[0] * d2[0] + d2[1] * d2[1] + d2[2] * d2[2];
    const double D = (d2[1] - d2[2]) * d1[0] - (d2[0] - d2[2]) * d1[1] + (d2[0] - d2[1]) * d1[2];
    // As in the circle: |D| within 1e-7 of the product of the two edges' lengths.
    if (D * D <= 1e-14 * s1 * s2)
        return false;
    // Cramer's rule on d1 . q = s1 / 2, d2 . q = s2 / 2, q.x + q.y + q.z = 1 / 2.
    const double rhs[3] = {s1 / 2.0, s2 / 2.0, 0.5};
    double q[3];
    for (int k = 0; k < 3; ++k) {
        // Rebuilt for each k, because the right-hand side overwrites column k.
        double m[3][3] = {{d1[0], d1[1], d1[2]}, {d2[0], d2[1], d2[2]}, {1.0, 1.0, 1.0}};
        for (int r = 0; r < 3; ++r)
            m[r][k] = rhs[r];
        q[k] = Det3(m) / D;
    }
    *radiusSquared = q[0] * q[0] + q[1] * q[1] + q[2] * q[2];
    centre->Set(static_cast<float>(a.x + q[0]), static_cast<float>(a.y + q[1]), static_cast<float>(a.z + q[2]));
    return true;
}

void CMisc::BestFitCircle(int n, const CPoint2f* points, double* result)
{
    // Each point gives one linear equation, 2u x0 + 2v x1 - x2 = u^2 + v^2, where x2 is the
    // centre's squared length minus the squared radius. A and r sum its normal equations, so the
    // fit minimises errors in squared distance. A is invertible only with three points not on one
    // line.
    CMatrix3 A;
    double r[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < n; ++i) {
        const double u = points[i].u, v = points[i].v;
        const double s = u * u + v * v;
        A.m[0][0] += 4.0 * u * u;
        A.m[0][1] += 4.0 * u * v;
        A.m[0][2] += -2.0 * u;
        A.m[1][0] += 4.0 * u * v;
        A.m[1][1] += 4.0 * v * v;
        A.m[1][2] += -2.0 * v;
        A.m[2][0] += -2.0 * u;
        A.m[2][1] += -2.0 * v;
        A.m[2][2] += 1.0;
        r[0] += 2.0 * u * s;
        r[1] += 2.0 * v * s;
        r[2] += -s;
    }
    CMatrix3 inv;
    A.Invert(&inv);
    double x[3];
    for (int i = 0; i < 3; ++i)
        x[i] = inv.m[i][0] * r[0] + inv.m[i][1] * r[1] + inv.m[i][2] * r[2];
    result[0] = x[0];
    result[1] = x[1];
    // Undoes the substitution for x2: points around the unit circle give x = (0, 0, -1) and radius
    // 1.
    result[2] = std::sqrt(x[0] * x[0] + x[1] * x[1] - x[2]);
}

void CMisc::BestFitSphere(int n, const CPoint3f* points, double* result)
{
    CMatrix4 A;
    // The loop only adds, so the sums must start from zero.
    A.SetZero();
    double r[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < n; ++i) {
        const double p[3] = {points[i].x, points[i].y, points[i].z};
        const double s = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        // The circle's scheme with one more coordinate; it needs four points not in one plane.
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b)
                A.m[a][b] += 4.0 * p[a] * p[b];
            A.m[a][3] += -2.0 * p[a];
            A.m[3][a] += -2.0 * p[a];
            r[a] += 2.0 * p[a] * s;
        }
        A.m[3][3] += 1.0;
        r[3] += -s;
    }
    const CMatrix4 inv = A.GetInverted();
    double x[4];
    for (int i = 0; i < 4; ++i)
        x[i] = inv.m[i][0] * r[0] + inv.m[i][1] * r[1] + inv.m[i][2] * r[2] + inv.m[i][3] * r[3];
    result[0] = x[0];
    result[1] = x[1];
    result[2] = x[2];
    result[3] = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2] - x[3]);
}

void CMisc::MapValueToColour(float value, float min, float max, CPoint3f* colour)
{
    float r, g, b;
    const float q = (max - min) / 4.0f;
    // The end tests come first, so min == max never divides by a zero q.
    if (value >= max) {
        r = 1.0f;
        g = 0.0f;
        b = 0.0f;
    } else if (value <= min) {
        r = 0.0f;
        g = 0.0f;
        b = 1.0f;
    } else if (value > max - q) {
        // Neighbouring quarters agree where they meet. For 0 to 8, q = 2: 7 gives (1, 0.5, 0), 6
        // gives yellow from the next branch, and 4 gives pure green from the last.
        r = 1.0f;
        g = 1.0f - (value - (max - q)) / q;
        b = 0.0f;
    } else if (value > min + 2.0f * q) {
        r = (value - (min + 2.0f * q)) / q;
        g = 1.0f;
        b = 0.0f;
    } else if (value <= min + q) {
        r = 0.0f;
        g = (value - min) / q;
        b = 1.0f;
    } else {
        r = 0.0f;
        g = 1.0f;
        b = 1.0f - (value - (min + q)) / q;
    }
    colour->set_x(r);
    colour->set_y(g);
    colour->set_z(b);
}

int CMisc::FormatShortV(char* buffer, const char* format, va_list args)
{
    const int n = std::vsnprintf(buffer, FormatShortSize, format, args);
    // After a failure the buffer's content cannot be relied on, so it becomes an empty string.
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // vsnprintf returns the length the full text would have had: 200 becomes 127, the characters
    // really stored.
    return n < FormatShortSize ? n : FormatShortSize - 1;
}

int CMisc::FormatShort(char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = FormatShortV(buffer, format, args);
    va_end(args);
    return n;
}

} // namespace VUZ
