/*
 * Measures distances between points, lines, segments, triangles and planes in 3D, and answers
 * orientation and crossing questions for integer points in 2D. In the 3D part the squared versions
 * do the work; the versions without Sq call them and take the root, and overloads for line and
 * segment types unpack into the point versions. Closest points are built in float locals and
 * handed out at the end through one helper, so callers may leave those pointers null. The 2D part
 * rests on a single sign test that the crossing, on-segment and left-of predicates combine.
 * Nothing is kept between calls.
 */
#include "VUZ/Geometry/VUZ_Distance.h"

#include "VUZ/Containers/Matrix/VUZ_Matrix.h"
#include "VUZ/Geometry/VUZ_PointToTriangle.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <cmath>

namespace VUZ {

namespace {

using detail::Add;
using detail::Cross;
using detail::Dot;
using detail::Mul;
using detail::Of;
using detail::SqDist;
using detail::Sub;
using detail::V3f;

inline void Store(CPoint3f* out, const V3f& v)
{
    // Closest-point outputs are optional: a null pointer just skips the write, so callers who want
    // only the distance pay no extra branch of their own.
    if (out)
        *out = CPoint3f(v.x, v.y, v.z);
}

double SegmentSq(const CPoint3f& p, const CPoint3f& a, const CPoint3f& b, V3f* closest)
{
    return detail::SegmentSq(Of(p), Of(a), Of(b), closest);
}

// CPoint3f::SqMag: the sum in double, rounded to float.
float SqMagF(const V3f& d) { return static_cast<float>(Dot(d, d)); }

// A NaN fails both comparisons and comes back unchanged, so callers must rule out 0/0 before they
// clamp.
double Clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

// Finds the closest points p1 + s*d1 and p2 + t*d2 with s and t held to 0..1, then measures
// between the two float points it wrote. Both c1 and c2 are written unconditionally, so they must
// not be null; the public wrappers pass locals.
float SegSegSq(const CPoint3f& p1, const CPoint3f& q1, const CPoint3f& p2, const CPoint3f& q2, V3f* c1, V3f* c2)
{
    const V3f d1 = Sub(Of(q1), Of(p1));
    const V3f d2 = Sub(Of(q2), Of(p2));
    const V3f r = Sub(Of(p1), Of(p2));
    const double A = Dot(d1, d1);
    const double E = Dot(d2, d2);
    const double F = Dot(d2, r);
    // A segment counts as a point when its squared length is within 1e-7 of the other's: relative,
    // so that short segments are not points at every scale below a unit.
    const double eps = 1e-7 * (A > E ? A : E);
    double s, t;
    // Because eps is a fraction of the larger squared length, both tests can hold only when both
    // lengths are zero. With E = 1, a first segment of A = 1e-8 counts as a point, while A = 1e-4
    // does not.
    if (A <= eps && E <= eps) {
        *c1 = Of(p1);
        *c2 = Of(p2);
        return SqMagF(Sub(*c1, *c2));
    }
    if (A <= eps) {
        s = 0.0;
        // E is above eps here, and so above zero, which makes the division valid. The first
        // segment is a point, so this is a plain projection of p1 onto the second.
        t = Clamp01(F / E);
    } else {
        const double C = Dot(d1, r);
        if (E <= eps) {
            t = 0.0;
            s = Clamp01(-C / A);
        } else {
            const double B = Dot(d1, d2);
            const double N = A * E - B * B;
            // Closest approach of the two carrier lines, clamped to the first segment. N is zero
            // for parallel segments, where s = 0 serves as the starting choice and t follows from
            // it. Example: (0,0,0)-(4,0,0) and (1,-1,2)-(1,3,2) give A = E = 16, B = 0, C = -4, F
            // = 4, N = 256, so s = 64/256 = 0.25, T = 4 and t = 0.25; the points are (1,0,0) and
            // (1,0,2), squared distance 4.
            s = N != 0.0 ? Clamp01((B * F - C * E) / N) : 0.0;
            const double T = B * s + F;
            // T is t times E, so it is compared with 0 and E before any division. When t has to be
            // clamped, the s found above no longer belongs to it and must be solved again for that
            // end of the second segment: -C/A for p2, (B - C)/A for q2.
            if (T < 0.0) {
                t = 0.0;
                s = Clamp01(-C / A);
            } else if (T > E) {
                t = 1.0;
                s = Clamp01((B - C) / A);
            } else {
                t = T / E;
            }
        }
    }
    *c1 = Add(Of(p1), Mul(d1, static_cast<float>(s)));
    *c2 = Add(Of(p2), Mul(d2, static_cast<float>(t)));
    // Measured between the rounded points, not from s and t, so the value agrees with the points
    // handed back.
    return SqMagF(Sub(*c1, *c2));
}

} // namespace

double CDistance::Distance4D(const float* a, const float* b)
{
    double s = 0.0;
    for (int i = 0; i < 4; ++i) {
        // Widening before the subtraction keeps the float difference from being rounded to float
        // first.
        const double d = static_cast<double>(a[i]) - b[i];
        s += d * d;
    }
    return std::sqrt(s);
}

double CDistance::Distance4D(const double* a, const double* b)
{
    double s = 0.0;
    for (int i = 0; i < 4; ++i) {
        const double d = a[i] - b[i];
        s += d * d;
    }
    return std::sqrt(s);
}

double CDistance::PointToLineSq(const CPoint3f& p, const CPoint3f& o, const CPoint3f& d, CPoint3f* closest)
{
    const double dx = d.x, dy = d.y, dz = d.z;
    // Projects p on the line; dividing by the squared length of d means d need not be a unit
    // vector, but it must not be zero. With o at the origin, d = (2,0,0) and p = (3,4,0), t = 6/4
    // = 1.5, the foot is (3,0,0) and the result 16.
    const double t = ((static_cast<double>(p.x) - o.x) * dx + (static_cast<double>(p.y) - o.y) * dy +
                      (static_cast<double>(p.z) - o.z) * dz) /
                     (dx * dx + dy * dy + dz * dz);
    const V3f c{static_cast<float>(o.x + t * dx), static_cast<float>(o.y + t * dy), static_cast<float>(o.z + t * dz)};
    Store(closest, c);
    return SqDist(c, Of(p));
}

double CDistance::PointToLineSq(const CPoint3f& p, const CPoint3d& o, const CPoint3d& d, CPoint3f* closest)
{
    // Same projection with the line held in double; only the foot is rounded to float, and the
    // distance is taken from that rounded foot.
    const double t = ((p.x - o.x) * d.x + (p.y - o.y) * d.y + (p.z - o.z) * d.z) / (d.x * d.x + d.y * d.y + d.z * d.z);
    const V3f c{static_cast<float>(o.x + t * d.x), static_cast<float>(o.y + t * d.y),
                static_cast<float>(o.z + t * d.z)};
    Store(closest, c);
    return SqDist(c, Of(p));
}

double CDistance::PointToLineSq(const CPoint3f& p, const CLine3f& line, CPoint3f* closest)
{
    return PointToLineSq(p, line.get_PtOnLine(), line.get_Direction(), closest);
}

double CDistance::PointToLine(const CPoint3f& p, const CPoint3f& o, const CPoint3f& d, CPoint3f* closest)
{
    return std::sqrt(PointToLineSq(p, o, d, closest));
}

double CDistance::PointToLine(const CPoint3f& p, const CPoint3d& o, const CPoint3d& d, CPoint3f* closest)
{
    return std::sqrt(PointToLineSq(p, o, d, closest));
}

double CDistance::PointToLine(const CPoint3f& p, const CLine3f& line, CPoint3f* closest)
{
    return std::sqrt(PointToLineSq(p, line, closest));
}

double CDistance::PointToLineSegSq(const CPoint3f& p, const CPoint3f& a, const CPoint3f& b, CPoint3f* closest)
{
    V3f c;
    // The local always receives the closest point, so the helper gets a valid pointer even when
    // the caller passes null.
    const double r = SegmentSq(p, a, b, &c);
    Store(closest, c);
    return r;
}

double CDistance::PointToLineSegSq(const CPoint3f& p, const CLineSegment3f& s, CPoint3f* closest)
{
    return PointToLineSegSq(p, s.start, s.end, closest);
}

double CDistance::PointToLineSeg(const CPoint3f& p, const CPoint3f& a, const CPoint3f& b, CPoint3f* closest)
{
    return std::sqrt(PointToLineSegSq(p, a, b, closest));
}

double CDistance::PointToLineSeg(const CPoint3f& p, const CLineSegment3f& s, CPoint3f* closest)
{
    return std::sqrt(PointToLineSegSq(p, s, closest));
}

double CDistance::PointToTriangleSq(const CPoint3f& p, const CTriangle& t, CPoint3f* closest, bool*)
{
    V3f best;
    // The corner pointers are dereferenced unchecked, so all three must be set on the triangle
    // before the call.
    const double result = detail::PointToTriangleSq(Of(p), Of(*t.get_pt1()), Of(*t.get_pt2()), Of(*t.get_pt3()), best);
    Store(closest, best);
    return result;
}

double CDistance::PointToTriangle(const CPoint3f& p, const CTriangle& t, CPoint3f* closest, bool* flag)
{
    const double d = std::sqrt(PointToTriangleSq(p, t, closest, flag));
    // Unlike the other root versions, the root is not returned as it is: it passes through
    // SignedBySide together with the corners in the order pt1, pt2, pt3. Keep that order.
    return detail::SignedBySide(d, Of(p), Of(*t.get_pt1()), Of(*t.get_pt2()), Of(*t.get_pt3()));
}

double CDistance::LineToLineSq(const CPoint3f& ptA, const CPoint3f& dirA, const CPoint3f& ptB, const CPoint3f& dirB,
                               CPoint3f* closestA, CPoint3f* closestB)
{
    const V3f n = Cross(Of(dirA), Of(dirB));
    // Zero is tested on its own below because a zero-length direction makes the right side of the
    // relative test zero too, and a strict comparison would then let it reach the divisions by N.
    const double N = Dot(n, n);
    // Parallel when the squared sine of their angle is below 1e-12, whatever the directions' lengths.
    if (N == 0.0 || N < 1e-12 * Dot(Of(dirA), Of(dirA)) * Dot(Of(dirB), Of(dirB)))
        return 0.0;
    const V3f w = Sub(Of(ptB), Of(ptA));
    // Cramer's rule for the feet of the common perpendicular; each matrix uses the other line's
    // direction. For A through the origin along (1,0,0) and B through (2,3,5) along (0,1,0), n =
    // (0,0,1) and N = 1, so s = 2 and t = -3. The feet are (2,0,0) and (2,0,5), and the result is
    // 25.
    const double ms[3][3] = {{w.x, w.y, w.z}, {dirB.x, dirB.y, dirB.z}, {n.x, n.y, n.z}};
    const double mt[3][3] = {{w.x, w.y, w.z}, {dirA.x, dirA.y, dirA.z}, {n.x, n.y, n.z}};
    const float s = static_cast<float>(CMatrixOps::CalcDeterminant(ms) / N);
    const float t = static_cast<float>(CMatrixOps::CalcDeterminant(mt) / N);
    const V3f ca = Add(Of(ptA), Mul(Of(dirA), s));
    const V3f cb = Add(Of(ptB), Mul(Of(dirB), t));
    Store(closestA, ca);
    Store(closestB, cb);
    return SqDist(ca, cb);
}

double CDistance::LineToLineSq(CLine3f a, CLine3f b, CPoint3f* closestA, CPoint3f* closestB)
{
    return LineToLineSq(a.get_PtOnLine(), a.get_Direction(), b.get_PtOnLine(), b.get_Direction(), closestA, closestB);
}

double CDistance::LineToLine(const CPoint3f& ptA, const CPoint3f& dirA, const CPoint3f& ptB, const CPoint3f& dirB,
                             CPoint3f* closestA, CPoint3f* closestB)
{
    return std::sqrt(LineToLineSq(ptA, dirA, ptB, dirB, closestA, closestB));
}

double CDistance::LineToLine(CLine3f a, CLine3f b, CPoint3f* closestA, CPoint3f* closestB)
{
    return std::sqrt(LineToLineSq(a, b, closestA, closestB));
}

double CDistance::LineToLineSegSq(const CPoint3f& ptOnLine, const CPoint3f& direction, const CPoint3f& s0,
                                  const CPoint3f& s1, CPoint3f* closestOnLine, CPoint3f* closestOnSeg)
{
    const V3f end = Add(Of(ptOnLine), Of(direction));
    const CPoint3f lineEnd(end.x, end.y, end.z);
    V3f cl, cs;
    double result = SegSegSq(ptOnLine, lineEnd, s0, s1, &cl, &cs);
    // The point on the segment must lie within its parameter range; rounding can push it out.
    const V3f seg = Sub(Of(s1), Of(s0));
    // A segment whose ends coincide has no parameter to check, and the guard avoids dividing by
    // zero.
    const double len = Dot(seg, seg);
    if (len > 0.0) {
        // The parameter is worked out again from the rounded point cs, not taken from the solver,
        // since it is the stored point that has to stay within the segment.
        const double u = Dot(Sub(cs, Of(s0)), seg) / len;
        if (u < 0.0 || u > 1.0) {
            const CPoint3f& endPt = u < 0.0 ? s0 : s1;
            cs = Of(endPt);
            // Once cs is moved to an end, its partner and the distance are stale, so both are
            // recomputed from that end.
            result = SegmentSq(endPt, ptOnLine, lineEnd, &cl);
        }
    }
    Store(closestOnLine, cl);
    Store(closestOnSeg, cs);
    return result;
}

double CDistance::LineToLineSegSq(const CLine3f& line, const CLineSegment3f& seg, CPoint3f* closestOnLine,
                                  CPoint3f* closestOnSeg)
{
    return LineToLineSegSq(line.get_PtOnLine(), line.get_Direction(), seg.start, seg.end, closestOnLine, closestOnSeg);
}

double CDistance::LineToLineSeg(const CPoint3f& ptOnLine, const CPoint3f& direction, const CPoint3f& s0,
                                const CPoint3f& s1, CPoint3f* closestOnLine, CPoint3f* closestOnSeg)
{
    return std::sqrt(LineToLineSegSq(ptOnLine, direction, s0, s1, closestOnLine, closestOnSeg));
}

double CDistance::LineToLineSeg(const CLine3f& line, const CLineSegment3f& seg, CPoint3f* closestOnLine,
                                CPoint3f* closestOnSeg)
{
    return std::sqrt(LineToLineSegSq(line, seg, closestOnLine, closestOnSeg));
}

double CDistance::LineSegToLineSegSq(const CPoint3f& p1, const CPoint3f& q1, const CPoint3f& p2, const CPoint3f& q2,
                                     CPoint3f* c1, CPoint3f* c2)
{
    V3f a, b;
    const float r = SegSegSq(p1, q1, p2, q2, &a, &b);
    Store(c1, a);
    Store(c2, b);
    return r;
}

double CDistance::LineSegToLineSegSq(CLineSegment3f s1, CLineSegment3f s2, CPoint3f* c1, CPoint3f* c2)
{
    return LineSegToLineSegSq(s1.start, s1.end, s2.start, s2.end, c1, c2);
}

double CDistance::LineSegToLineSeg(const CPoint3f& p1, const CPoint3f& q1, const CPoint3f& p2, const CPoint3f& q2,
                                   CPoint3f* c1, CPoint3f* c2)
{
    return std::sqrt(LineSegToLineSegSq(p1, q1, p2, q2, c1, c2));
}

double CDistance::LineSegToLineSeg(CLineSegment3f s1, CLineSegment3f s2, CPoint3f* c1, CPoint3f* c2)
{
    return std::sqrt(LineSegToLineSegSq(s1, s2, c1, c2));
}

// Ignores z and solves w = alpha*e1 + beta*e2 in the XY plane. Corners (0,0), (4,0), (0,4) with p
// = (1,1) give beta = 4/16 = 0.25 and alpha = 0.25, which is inside. Points on the border count as
// inside.
bool CDistance::PointInTriangleXY(const CPoint3f& p, const CTriangle& t)
{
    const CPoint3f& P1 = *t.get_pt1();
    const V3f w = Sub(Of(p), Of(P1));
    const V3f e1 = Sub(Of(*t.get_pt2()), Of(P1));
    const V3f e2 = Sub(Of(*t.get_pt3()), Of(P1));
    double alpha, beta;
    // The general formula for alpha divides by e1.x, so an upright first edge is solved from x
    // first: only e2 contributes to w.x there.
    if (e1.x == 0.0f) {
        beta = static_cast<double>(w.x) / e2.x;
        if (beta < 0.0 || beta > 1.0)
            return false;
        alpha = (w.y - e2.y * beta) / e1.y;
    } else {
        beta = (static_cast<double>(e1.x) * w.y - static_cast<double>(e1.y) * w.x) /
               (static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x);
        if (beta < 0.0 || beta > 1.0)
            return false;
        alpha = (w.x - e2.x * beta) / e1.x;
    }
    // A triangle flat in XY divides by zero above; the infinity or NaN that results fails one of
    // the range tests, so the answer is false.
    return alpha >= 0.0 && alpha + beta <= 1.0;
}

double CDistance::PointToPlane(const CPoint3f& p, const CPoint3f* plane)
{
    // The plane is given as three consecutive points. Their order fixes the normal and with it the
    // sign of the result: positive on the side the normal points to, negative on the other.
    CPoint3f n = CVectorOps::Cross(plane[1] - plane[0], plane[2] - plane[0]);
    n.Normalise();
    return Dot(Sub(Of(p), Of(plane[0])), Of(n));
}

namespace {

// Sign of the doubled signed area of a, b, c; 0 within 0.5.
template <class I>
int Orientation(const I* a, const I* b, const I* c)
{
    // Coordinates are converted to double before subtracting, so the integer type cannot overflow.
    // For whole numbers the doubled area is whole as well, which is why 0.5 separates zero from
    // one. Example: (0,0), (4,0), (0,3) gives 12, hence 1, a counterclockwise turn. Beyond 2^53
    // the double values may round.
    const double area = (static_cast<double>(b[0]) - a[0]) * (static_cast<double>(c[1]) - a[1]) -
                        (static_cast<double>(c[0]) - a[0]) * (static_cast<double>(b[1]) - a[1]);
    if (area > 0.5)
        return 1;
    if (area < -0.5)
        return -1;
    return 0;
}

// Both bounds are included, and the ends may come in either order.
bool Between(int32_t v, int32_t e0, int32_t e1) { return e0 <= e1 ? (e0 <= v && v <= e1) : (e1 <= v && v <= e0); }

} // namespace

namespace {

template <class I>
bool SegmentsCrossT(const I* a, const I* b, const I* c, const I* d)
{
    // Segments cross when each one's ends lie strictly on opposite sides of the other. For
    // (0,0)-(4,4) and (0,4)-(4,0), abc has area 16 and abd has -16, so the signs differ.
    const int abc = Orientation(a, b, c);
    const int abd = Orientation(a, b, d);
    const int cda = Orientation(c, d, a);
    const int cdb = Orientation(c, d, b);
    // Any zero means an end lies on the other's carrier line, so touching and collinear segments
    // are not crossings here; SegmentsIntersect2D adds those cases.
    if (abc == 0 || abd == 0 || cda == 0 || cdb == 0)
        return false;
    return abc != abd && cda != cdb;
}

} // namespace

bool SegmentsCross2D(const int32_t* a, const int32_t* b, const int32_t* c, const int32_t* d)
{
    return SegmentsCrossT(a, b, c, d);
}

bool SegmentsCross2D(const int64_t* a, const int64_t* b, const int64_t* c, const int64_t* d)
{
    return SegmentsCrossT(a, b, c, d);
}

bool PointOnSegment2D(const int32_t* a, const int32_t* b, const int32_t* c)
{
    if (Orientation(a, b, c) != 0)
        return false;
    // c is already known to be in line with a and b, so for distinct ends one axis decides: x,
    // unless both ends share it, and then y. The ends themselves count.
    if (a[0] != b[0])
        return Between(c[0], a[0], b[0]);
    return Between(c[1], a[1], b[1]);
}

bool SegmentsIntersect2D(const int32_t* a, const int32_t* b, const int32_t* c, const int32_t* d)
{
    // Contact without a proper crossing, including collinear overlap, puts at least one end of one
    // segment on the other, so the four end tests complete the crossing test.
    return SegmentsCross2D(a, b, c, d) || PointOnSegment2D(a, b, c) || PointOnSegment2D(a, b, d) ||
           PointOnSegment2D(c, d, a) || PointOnSegment2D(c, d, b);
}

int Orientation2D(const int32_t* a, const int32_t* b, const int32_t* c) { return Orientation(a, b, c); }

// Strict: a point in line with a and b is not left of them.
bool IsLeft2D(const int32_t* a, const int32_t* b, const int32_t* c) { return Orientation(a, b, c) == 1; }

// The overloads with separate coordinates pack them into arrays and use the array versions' logic,
// so both forms give the same answers.
int Orientation2D(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy)
{
    const int32_t a[2] = {ax, ay}, b[2] = {bx, by}, c[2] = {cx, cy};
    return Orientation(a, b, c);
}

bool IsLeft2D(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy)
{
    return Orientation2D(ax, ay, bx, by, cx, cy) == 1;
}

bool SegmentsCross2D(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy, int32_t dx, int32_t dy)
{
    const int32_t a[2] = {ax, ay}, b[2] = {bx, by}, c[2] = {cx, cy}, d[2] = {dx, dy};
    return SegmentsCross2D(a, b, c, d);
}

bool PointOnSegment2D(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy)
{
    const int32_t a[2] = {ax, ay}, b[2] = {bx, by}, c[2] = {cx, cy};
    return PointOnSegment2D(a, b, c);
}

} // namespace VUZ
