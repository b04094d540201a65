// The point-to-triangle measure of CDistance on bare corners, inline for the searches that measure
// many triangles: the same operations in the same order, so the same bits as CDistance gives for
// a triangle with these corners. Plain float vectors: CPoint3f's members look for a tracked array
// on every store, which these temporaries never need.
#pragma once

#include "VUZ/Types/VUZ_Points.h"

namespace VUZ::detail {

struct V3f {
    float x, y, z;
};

inline V3f Of(const CPoint3f& p) { return {p.x, p.y, p.z}; }
inline V3f Sub(const V3f& a, const V3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3f Add(const V3f& a, const V3f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3f Mul(const V3f& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(const V3f& a, const V3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}
// Bit-pattern equality, as CPoint3f compares.
inline bool BitEqual(const V3f& a, const V3f& b)
{
    return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z);
}
inline double SqDist(const V3f& a, const V3f& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return dx * dx + dy * dy + dz * dz;
}

// CVectorOps::Cross: each component in double, stored as float.
inline V3f Cross(const V3f& a, const V3f& b)
{
    const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
    return {static_cast<float>(ay * bz - az * by), static_cast<float>(az * bx - ax * bz),
            static_cast<float>(ax * by - ay * bx)};
}

// Closest point of segment a-b to p.
inline V3f ClosestOnSegment(const V3f& vp, const V3f& va, const V3f& vb)
{
    if (BitEqual(va, vb))
        return va;
    const double abx = static_cast<double>(vb.x) - va.x, aby = static_cast<double>(vb.y) - va.y,
                 abz = static_cast<double>(vb.z) - va.z;
    const double apx = static_cast<double>(vp.x) - va.x, apy = static_cast<double>(vp.y) - va.y,
                 apz = static_cast<double>(vp.z) - va.z;
    const double t = (apx * abx + apy * aby + apz * abz) / (abx * abx + aby * aby + abz * abz);
    if (t <= 0.0)
        return va;
    if (t >= 1.0)
        return vb;
    return Add(va, Mul(Sub(vb, va), static_cast<float>(t)));
}

inline double SegmentSq(const V3f& p, const V3f& a, const V3f& b, V3f* closest)
{
    const V3f c = ClosestOnSegment(p, a, b);
    if (closest)
        *closest = c;
    return SqDist(c, p);
}

// CDistance::PointToTriangleSq on corners P1, P2, P3; best receives the nearest point.
inline double PointToTriangleSq(const V3f& p, const V3f& P1, const V3f& P2, const V3f& P3, V3f& best)
{
    const V3f e0 = Sub(P3, P1);
    const V3f e1 = Sub(P2, P1);
    const V3f w = Sub(p, P1);
    // Products and the projection's parameters in double: rounded to float they lose the foot of
    // a thin or obtuse triangle by far more than the coordinates' own rounding.
    const double A = Dot(e0, e0), B = Dot(e0, e1), C = Dot(e1, e1);
    const double det = C * A - B * B;
    // Degenerate when the sine of the angle at P1 is within 1e-3: relative to the triangle's own
    // size, as an absolute bound on a length to the fourth takes every triangle of a fine scan.
    if (!(det <= 1e-6 * A * C)) {
        const double d = Dot(e0, w), e = Dot(e1, w);
        const double s = (C * d - e * B) / det;
        const double tt = (e * A - B * d) / det;
        if (s >= 0.0 && tt >= 0.0 && s + tt <= 1.0) {
            best = {static_cast<float>(P1.x + (e0.x * s + e1.x * tt)),
                    static_cast<float>(P1.y + (e0.y * s + e1.y * tt)),
                    static_cast<float>(P1.z + (e0.z * s + e1.z * tt))};
            return SqDist(best, p);
        }
    }
    // Outside the triangle the nearest point lies on its boundary, and which edge carries it is not
    // decided by the signs of s and t alone; a degenerate triangle has no inside: the nearest of
    // the three edges.
    double result = SegmentSq(p, P1, P2, &best);
    const V3f* const ends[2][2] = {{&P1, &P3}, {&P2, &P3}};
    for (const auto& end : ends) {
        V3f other;
        const double r = SegmentSq(p, *end[0], *end[1], &other);
        if (r < result) {
            result = r;
            best = other;
        }
    }
    return result;
}

// The sign CDistance::PointToTriangle gives the root of a squared distance d: negative when p lies
// behind the side that (P2 - P1) x (P3 - P1) points to.
inline double SignedBySide(double d, const V3f& p, const V3f& P1, const V3f& P2, const V3f& P3)
{
    const V3f n = Cross(Sub(P2, P1), Sub(P3, P1));
    const V3f w = Sub(p, P1);
    return Dot(w, n) / Dot(n, n) < 0.0 ? -d : d;
}

} // namespace VUZ::detail
