/*
 * Finds where lines, segments, planes, cylinders, spheres, circles and triangles meet, returning a
 * flag, a count or a contact code and handing the points back through output pointers. No state is
 * kept between calls: float input is widened to D3, solved, and narrowed again by Store.
 * Segment-to-plane work first turns both ends into side values with LineParameterOfPoint and then
 * decides from their signs; TriangleToPlane applies that to its three edges. Segments against
 * cylinders and spheres solve the whole line first and then filter the points found. Overloads
 * taking line or segment objects unpack them and forward to the coordinate versions.
 */
#include "VUZ/Geometry/VUZ_Intersect.h"

#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_LinePlane.h"

#include <cmath>
#include <utility>

namespace VUZ {

namespace {

// Double-precision triple for intermediate results, so that differences and products of float
// coordinates are not rounded to float at each step.
struct D3 {
    double x, y, z;
};

inline D3 Of(const CPoint3f& p) { return {p.x, p.y, p.z}; }
inline D3 Of(const CPoint3d& p) { return {p.x, p.y, p.z}; }
inline D3 Sub(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline D3 Add(const D3& a, const D3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline D3 Mul(const D3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline D3 CrossD(const D3& a, const D3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Coord(const D3& p, int i) { return i == 0 ? p.x : (i == 1 ? p.y : p.z); }
// A null out is skipped here, so callers can pass optional outputs straight through without
// testing them.
inline void Store(CPoint3f* out, const D3& v)
{
    if (out)
        *out = CPoint3f(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// Where segment a-b crosses the plane, interpolated from the end with the larger plane value.
D3 Crossing(const CPoint3f& a, const CPoint3f& b, double va, double vb)
{
    // The sum is zero only when both values are zero, so callers must first rule that out. With va
    // = -1 and vb = 3 the sum is 4 and the result is b + (a - b) * 3/4, a quarter of the way from
    // a to b.
    const double sum = std::fabs(va) + std::fabs(vb);
    if (va <= vb)
        return Add(Of(b), Mul(Sub(Of(a), Of(b)), std::fabs(vb) / sum));
    return Add(Of(a), Mul(Sub(Of(b), Of(a)), std::fabs(va) / sum));
}

// Shared core of the LineSegToPlane family. Zero belongs to the non-negative side: va = 0, vb = 3
// gives 0, while va = 0, vb = -2 gives -1 with out = a. Only the signs and the ratio of va and vb
// matter, so both must be measured against the same plane on the same scale.
int32_t SegToPlane(const CPoint3f& a, const CPoint3f& b, double va, double vb, CPoint3f* out)
{
    // Past this test exactly one value is negative, so the sum inside Crossing cannot be zero.
    if ((va >= 0.0 && vb >= 0.0) || (va < 0.0 && vb < 0.0))
        return 0;
    if (out) {
        if (va == 0.0)
            *out = a;
        else if (vb == 0.0)
            *out = b;
        else
            Store(out, Crossing(a, b, va, vb));
    }
    return va < 0.0 ? 1 : -1;
}

} // namespace

// Dividing by n . n makes the result the multiple of n that leads from the plane to p, which is a
// distance only for a unit n. With n = (0, 0, 2) and p - q = (0, 0, 4) it is 8 / 4 = 2. The sign
// does not depend on the length of n; a zero n gives NaN.
double CIntersect::LineParameterOfPoint(const CPoint3f& p, const CPoint3f& q, const CPoint3f& n)
{
    const D3 dn = Of(n);
    return Dot(Sub(Of(p), Of(q)), dn) / Dot(dn, dn);
}

double CIntersect::LineParameterOfPoint(const CPoint3f& p, const CPoint3d& q, const CPoint3d& n)
{
    const D3 dn = Of(n);
    return Dot(Sub(Of(p), Of(q)), dn) / Dot(dn, dn);
}

// Solves n . (p + d t) = n . q for t. Neither n nor d needs unit length, because their scales
// cancel in the result.
bool CIntersect::LineToPlane(const CPoint3f& p, const CPoint3f& d, const CPoint3f& q, const CPoint3f& n, CPoint3f* out)
{
    // The test is for exact zero after rounding to float, with no angular tolerance: a nearly
    // parallel line still succeeds and can give a very distant point. A line lying in the plane
    // also counts as parallel.
    const float den = static_cast<float>(Dot(Of(n), Of(d)));
    if (den == 0.0f)
        return false;
    // With no output wanted, the parallel test alone settles the answer.
    if (!out)
        return true;
    const float t = static_cast<float>(Dot(Of(n), Sub(Of(q), Of(p))) / den);
    Store(out, Add(Of(p), Mul(Of(d), t)));
    return true;
}

bool CIntersect::LineToPlane(CLine3f line, const CPlane3f& plane, CPoint3f* out)
{
    return LineToPlane(line.get_PtOnLine(), line.get_Direction(), plane.GetOrigin(), plane.GetNormal(), out);
}

// The line's direction is the cross product of the normals; its point comes from fixing one
// coordinate at 0 and solving the two plane equations for the other two.
bool CIntersect::PlaneToPlane(CPlane3f a, CPlane3f b, CPoint3f* point, CPoint3f* direction)
{
    const CPoint3f qa = a.GetOrigin(), qb = b.GetOrigin();
    CPoint3f na = a.GetNormal(), nb = b.GetNormal();
    // Taken before the normals are normalised below, so the length of the direction handed back
    // follows the normals as the planes supply them.
    const CPoint3f dir = CVectorOps::Cross(na, nb);
    if (dir.x == 0.0f && dir.y == 0.0f && dir.z == 0.0f)
        return false;
    if (direction)
        *direction = dir;
    if (!point)
        return true;
    na.Normalise();
    nb.Normalise();
    // With unit normals the planes read na . x = ka and nb . x = kb, the two equations solved
    // below.
    const float ka = static_cast<float>(Dot(Of(na), Of(qa)));
    const float kb = static_cast<float>(Dot(Of(nb), Of(qb)));
    // K: the coordinate set to 0; A, B: the two solved for, na not 0 along A.
    int K, A, B;
    // When both normals lack a coordinate, the line runs parallel to that axis and must pass
    // through the place where that coordinate is 0, so it is the one to fix.
    if (na.x == 0.0f && nb.x == 0.0f) {
        K = 0, A = 1, B = 2;
    } else if (na.y == 0.0f && nb.y == 0.0f) {
        K = 1, A = 0, B = 2;
    } else if (na.z == 0.0f && nb.z == 0.0f) {
        K = 2, A = 0, B = 1;
    } else if (na.x == 0.0f) {
        K = 0, A = 1, B = 2;
    } else {
        K = 1, A = 0, B = 2;
    }
    // The last step divides by na along A. The two candidates cannot both be 0 here, since na is
    // not zero, so a swap is enough to get a usable divisor.
    if (na.v(A) == 0.0f)
        std::swap(A, B);
    const double a1 = na.v(A), b1 = na.v(B), a2 = nb.v(A), b2 = nb.v(B);
    float res[3];
    res[K] = 0.0f;
    // Eliminates A to get B, then substitutes back. For the planes z = 2 and x = 3, K is y and the
    // swap makes A = z, B = x; then a1 = 1, b1 = 0, a2 = 0, b2 = 1, ka = 2, kb = 3, which gives x
    // = 3, z = 2 and the point (3, 0, 2).
    res[B] = static_cast<float>((kb * a1 - a2 * ka) / (a1 * b2 - a2 * b1));
    res[A] = static_cast<float>((ka - res[B] * b1) / a1);
    *point = CPoint3f(res[0], res[1], res[2]);
    return true;
}

bool CIntersect::PlaneToPlaneNormalised(const CPoint3f& qa, const CPoint3f& na, const CPoint3f& qb, const CPoint3f& nb,
                                        CPoint3f* point, CPoint3f* direction)
{
    // A zero normal names no plane (the plane type would refuse it): no line, nothing written.
    if (!CMisc::IsValidDirection(na) || !CMisc::IsValidDirection(nb))
        return false;
    const bool ok = PlaneToPlane(CPlane3f(qa, na), CPlane3f(qb, nb), point, direction);
    // On failure PlaneToPlane has not written direction, so it may only be normalised after
    // success.
    if (ok && direction)
        direction->Normalise();
    return ok;
}

int32_t CIntersect::LineSegToPlane(const CPoint3f& a, const CPoint3f& b, const CPoint3f& q, const CPoint3f& n,
                                   CPoint3f* out)
{
    return SegToPlane(a, b, LineParameterOfPoint(a, q, n), LineParameterOfPoint(b, q, n), out);
}

// Keeps the plane in double all the way to the side values; only the crossing point is rounded to
// float.
int32_t CIntersect::LineSegToPlane(const CPoint3f& a, const CPoint3f& b, const CPoint3d& q, const CPoint3d& n,
                                   CPoint3f* out)
{
    return SegToPlane(a, b, LineParameterOfPoint(a, q, n), LineParameterOfPoint(b, q, n), out);
}

// Skips computing the side values. A polyline caller can evaluate each vertex once and pass the
// value to both segments that share it.
int32_t CIntersect::LineSegToPlaneBySides(const CPoint3f& a, const CPoint3f& b, double va, double vb, CPoint3f* out)
{
    return SegToPlane(a, b, va, vb, out);
}

int32_t CIntersect::LineSegToPlane(CLineSegment3f segment, const CPlane3f& plane, CPoint3f* out)
{
    return LineSegToPlane(segment.start, segment.end, plane.GetOrigin(), plane.GetNormal(), out);
}

// Unlike SegToPlane, an end exactly on the plane is a case of its own, which lets TriangleToPlane
// tell a touched corner from a cut edge. The magnitude names the kind of contact and the sign the
// direction of travel.
int32_t CIntersect::LineSegToPlaneNew(const CPoint3f& a, const CPoint3f& b, const CPoint3f& q, const CPoint3f& n,
                                      CPoint3f* out)
{
    const double va = LineParameterOfPoint(a, q, n);
    const double vb = LineParameterOfPoint(b, q, n);
    if ((va > 0.0 && vb > 0.0) || (va < 0.0 && vb < 0.0))
        return 0;
    // The whole segment lies in the plane, so no single point stands for it and out is left
    // unwritten.
    if (va == 0.0 && vb == 0.0)
        return 4;
    if (va == 0.0) {
        if (out)
            *out = a;
        // Leaving the plane towards the positive side is positive, towards the negative side
        // negative.
        return vb > 0.0 ? 1 : -1;
    }
    if (vb == 0.0) {
        if (out)
            *out = b;
        // Arriving from the positive side is a move downwards, hence -2; arriving from the
        // negative side gives 2.
        return va > 0.0 ? -2 : 2;
    }
    if (va < 0.0 && vb > 0.0) {
        if (out)
            Store(out, Crossing(a, b, va, vb));
        return 3;
    }
    if (va > 0.0 && vb < 0.0) {
        if (out)
            Store(out, Crossing(a, b, va, vb));
        return -3;
    }
    // Every pair of ordinary numbers has returned by now; this is reached only when a side value
    // is NaN, such as both being NaN from a zero normal.
    return 0;
}

bool CIntersect::LineSegToLineSeg2D(const CPoint2f& a, const CPoint2f& b, const CPoint2f& c, const CPoint2f& d,
                                    CPoint2f* out)
{
    // Solves a + e1 t = c + e2 s, with w = c - a, by cross products. For (0,0)-(4,0) and
    // (1,-1)-(1,1): den = -8, t = -2 / -8 = 0.25, s = -4 / -8 = 0.5, and the point is (1, 0).
    const double e1x = static_cast<double>(b.u) - a.u, e1y = static_cast<double>(b.v) - a.v;
    const double e2x = static_cast<double>(d.u) - c.u, e2y = static_cast<double>(d.v) - c.v;
    const double wx = static_cast<double>(c.u) - a.u, wy = static_cast<double>(c.v) - a.v;
    const double den = e2x * e1y - e2y * e1x;
    // Parallel or degenerate when the sine of their angle is within 1e-6: relative to the
    // segments' lengths, as short segments would otherwise never cross.
    if (den * den <= 1e-12 * (e1x * e1x + e1y * e1y) * (e2x * e2x + e2y * e2y))
        return false;
    const double t = (e2x * wy - e2y * wx) / den;
    const double s = (e1x * wy - e1y * wx) / den;
    // The tolerance is a fraction of each segment's own length: a segment 100 long accepts a hit
    // 0.001 beyond either end. The point is computed from the unclamped t, so it may lie that
    // little bit outside.
    const auto inside = [](double v) { return v >= -1e-5 && v <= 1.00001; };
    if (!inside(t) || !inside(s))
        return false;
    *out = CPoint2f(a.u + static_cast<float>(e1x * t), a.v + static_cast<float>(e1y * t));
    return true;
}

bool CIntersect::LineToLine(const CPoint2f& a, const CPoint2f& da, const CPoint2f& b, const CPoint2f& db, CPoint2f* out)
{
    const double c = static_cast<double>(db.u) * da.v - static_cast<double>(db.v) * da.u;
    const double aa = static_cast<double>(da.u) * da.u + static_cast<double>(da.v) * da.v;
    const double bb = static_cast<double>(db.u) * db.u + static_cast<double>(db.v) * db.v;
    // Compares the squared sine of the angle with 1e-6, so the lengths of the directions do not
    // matter. The <= also catches a zero direction, where both sides are 0.
    if (c * c <= 1e-6 * aa * bb)
        return false;
    // a + da t = b + db s, solved for t: ((b - a) x db) / (da x db), with da x db = -c.
    const double wx = static_cast<double>(b.u) - a.u, wy = static_cast<double>(b.v) - a.v;
    const double t = (wx * db.v - wy * db.u) / -c;
    *out = CPoint2f(static_cast<float>(a.u + da.u * t), static_cast<float>(a.v + da.v * t));
    return true;
}

// Finds the line's point X in the triangle's plane, then projects the triangle and X onto two
// coordinates and writes X as pt1 + r (pt2 - pt1) + s (pt3 - pt1) to see whether it lies inside.
bool CIntersect::LineToTriangle(const CPoint3f& p, const CPoint3f& d, const CTriangle& tri, CPoint3f* out)
{
    const D3 n = Of(tri.ComputeNormal());
    // The plane is n . x + D = 0. The normal needs no unit length, since its scale cancels in t.
    const double D = -Dot(n, Of(*tri.get_pt1()));
    const double t = -(Dot(n, Of(p)) + D) / Dot(n, Of(d));
    const CPoint3f X(static_cast<float>(p.x + d.x * t), static_cast<float>(p.y + d.y * t),
                     static_cast<float>(p.z + d.z * t));
    // Written before the inside test, so out holds the plane point even when the answer is false.
    if (out)
        *out = X;
    // Drops the coordinate in which the normal is largest; the projection then keeps the most area
    // and does not collapse for a triangle seen edge-on along another axis.
    int axis = 0;
    if (std::fabs(n.y) > std::fabs(n.x))
        axis = 1;
    if (std::fabs(n.z) > std::fmax(std::fabs(n.x), std::fabs(n.y)))
        axis = 2;
    // The two coordinates kept: y, z for axis 0; x, z for axis 1; x, y for axis 2.
    const int i0 = axis == 0 ? 1 : 0;
    const int i1 = axis == 2 ? 1 : 2;
    const D3 A = Of(*tri.get_pt1()), B = Of(*tri.get_pt2()), C = Of(*tri.get_pt3()), P = Of(X);
    const double ux = Coord(B, i0) - Coord(A, i0), uy = Coord(B, i1) - Coord(A, i1);
    const double vx = Coord(C, i0) - Coord(A, i0), vy = Coord(C, i1) - Coord(A, i1);
    const double wx = Coord(P, i0) - Coord(A, i0), wy = Coord(P, i1) - Coord(A, i1);
    double s, r;
    // A zero ux needs its own formulas because r is otherwise divided by ux. In a triangle with
    // area vx and uy are then both non-zero, so they can serve as divisors.
    if (ux == 0.0)
        s = wx / vx;
    else
        s = (ux * wy - uy * wx) / (ux * vy - uy * vx);
    // Negated so that a NaN s is rejected too, as when a line lying in the plane turns t into 0 /
    // 0.
    if (!(s >= 0.0 && s <= 1.0))
        return false;
    if (ux == 0.0)
        r = (wy - vy * s) / uy;
    else
        r = (wx - vx * s) / ux;
    // Edges and corners count as inside. For corners (0,0), (4,0), (0,4) and the point (1,2): s =
    // 8 / 16 = 0.5, r = 1 / 4 = 0.25, and the sum 0.75 is accepted.
    return r >= 0.0 && r + s <= 1.0;
}

bool CIntersect::LineToTriangle(CLine3f line, const CTriangle& tri, CPoint3f* out)
{
    return LineToTriangle(line.get_PtOnLine(), line.get_Direction(), tri, out);
}

// Removes the axis component from both the direction and the offset p - c, which reduces the
// problem to a line against a circle of radius r, solved as a quadratic in t. Since D has unit
// length, t is a distance from p along d.
int CIntersect::LineToCylinder(const CPoint3f& p, const CPoint3f& d, const CPoint3f& c, const CPoint3f& axis, double r,
                               CPoint3f* o1, CPoint3f* o2)
{
    // A zero direction cannot be normalised and describes no line.
    if (Dot(Of(d), Of(d)) == 0.0)
        return 0;
    const D3 D = Of(d.GetNormalised());
    const D3 A = Of(axis.GetNormalised());
    const D3 Dp = Sub(D, Mul(A, Dot(D, A)));
    const D3 W = Sub(Of(p), Of(c));
    const D3 Wp = Sub(W, Mul(A, Dot(W, A)));
    const double qa = Dot(Dp, Dp);
    const double qb = 2.0 * Dot(Dp, Wp);
    const double qc = Dot(Wp, Wp) - r * r;
    // For a cylinder of radius 1 about the z axis, p = (-3, 0, 5) and d = (2, 0, 0): qa = 1, qb =
    // -6, qc = 8, disc = 4, so t is 2 and 4 and the points are (-1, 0, 5) and (1, 0, 5).
    const double disc = qb * qb - 4.0 * qa * qc;
    if (disc > 0.0) {
        if (!o1 && !o2)
            return 2;
        const double root = std::sqrt(disc);
        // A positive disc implies qa > 0, so t1 < t2 and o1 is the point met first along d.
        const double t1 = (-qb - root) / (2.0 * qa);
        const double t2 = (-qb + root) / (2.0 * qa);
        Store(o1, Add(Of(p), Mul(D, t1)));
        Store(o2, Add(Of(p), Mul(D, t2)));
        return 2;
    }
    if (disc == 0.0) {
        Store(o1, Add(Of(p), Mul(D, -qb / (2.0 * qa))));
        return 1;
    }
    return 0;
}

int CIntersect::LineToCylinder(const CLine3f& line, const CPoint3f& c, const CPoint3f& axis, double r, CPoint3f* o1,
                               CPoint3f* o2)
{
    return LineToCylinder(line.get_PtOnLine(), line.get_Direction(), c, axis, r, o1, o2);
}

// Intersects the whole line and keeps the points whose parameter lies in 0 to 1, ends included. A
// segment entirely inside the cylinder therefore gives 0.
int CIntersect::LineSegToCylinder(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, const CPoint3f& axis,
                                  double r, CPoint3f* o1, CPoint3f* o2)
{
    const CPoint3f d = b - a;
    // Local points are always passed, whether or not the caller wants outputs, because the count
    // depends on where they lie.
    CPoint3f i1(0.0f, 0.0f, 0.0f), i2(0.0f, 0.0f, 0.0f);
    const int k = LineToCylinder(a, d, c, axis, r, &i1, &i2);
    if (k == 0)
        return 0;
    // The segment parameter along the first coordinate in which the segment moves.
    const int i = d.x != 0.0f ? 0 : (d.y != 0.0f ? 1 : 2);
    const auto param = [&](const CPoint3f& q) {
        return static_cast<float>((static_cast<double>(q.v(i)) - a.v(i)) / d.v(i));
    };
    const auto onSegment = [](float s) { return s >= 0.0f && s <= 1.0f; };
    const bool first = onSegment(param(i1));
    const bool second = k == 2 && onSegment(param(i2));
    if (first) {
        if (o1)
            *o1 = i1;
        if (second) {
            if (o2)
                *o2 = i2;
            return 2;
        }
        return 1;
    }
    // Only the second point is on the segment. It goes to o1, so a result of 1 always means that
    // o1 is the one filled.
    if (second) {
        if (o1)
            *o1 = i2;
        return 1;
    }
    return 0;
}

int CIntersect::LineSegToCylinder(const CLineSegment3f& segment, const CPoint3f& c, const CPoint3f& axis, double r,
                                  CPoint3f* o1, CPoint3f* o2)
{
    return LineSegToCylinder(segment.start, segment.end, c, axis, r, o1, o2);
}

// Solves |p + u t - c| = r for the unit direction u. The coefficients and the discriminant are
// rounded to float, and that rounded discriminant decides between 0, 1 and 2 points.
int CIntersect::LineToSphere(const CPoint3f& p, const CPoint3f& d, const CPoint3f& c, float r, CPoint3f* o1,
                             CPoint3f* o2)
{
    const float len = d.Mag();
    const D3 u{d.x / len, d.y / len, d.z / len}; // components rounded to float
    const D3 fu{static_cast<float>(u.x), static_cast<float>(u.y), static_cast<float>(u.z)};
    const D3 P = Of(p), C = Of(c);
    const float B = static_cast<float>(2.0 * Dot(fu, P) - 2.0 * Dot(fu, C));
    const float A = static_cast<float>(Dot(fu, fu));
    // This is |p - c|^2 - r^2 multiplied out. For p = (-5, 0, 0), c at the origin, r = 3 and d
    // along x: B = -10, A = 1, Cq = 16, disc = 36, so t is 2 and 8 and the points are x = -3 and x
    // = 3.
    const float Cq = static_cast<float>(Dot(P, P) + Dot(C, C) - static_cast<double>(r) * r - 2.0 * Dot(C, P));
    const float disc = static_cast<float>(static_cast<double>(B) * B - 4.0 * static_cast<double>(A) * Cq);
    int result;
    if (disc < 0.0f)
        result = 0;
    else if (disc == 0.0f)
        result = 1;
    else
        result = 2;
    // The count does not depend on the outputs, but o2 is only filled together with a non-null o1,
    // and only when there are two points.
    if (o1 && result >= 1) {
        if (result == 2) {
            const float s = std::sqrt(disc);
            const double t1 = (-static_cast<double>(B) - s) * 0.5 * A;
            Store(o1, Add(P, Mul(fu, t1)));
            if (o2) {
                const double t2 = (static_cast<double>(s) - B) * 0.5 * A;
                Store(o2, Add(P, Mul(fu, t2)));
            }
        } else {
            Store(o1, Add(P, Mul(fu, -static_cast<double>(B) / 2.0 * A)));
        }
    }
    return result;
}

int CIntersect::LineToSphere(CLine3f line, const CPoint3f& c, float r, CPoint3f* o1, CPoint3f* o2)
{
    return LineToSphere(line.get_PtOnLine(), line.get_Direction(), c, r, o1, o2);
}

int CIntersect::LineSegToSphere(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, float r, CPoint3f* o1,
                                CPoint3f* o2)
{
    const CPoint3f d = b - a;
    CPoint3f i1, i2;
    const int k = LineToSphere(a, d, c, r, &i1, &i2);
    if (k < 1)
        return 0;
    // Distances from a are compared as squares against the squared segment length, which avoids
    // square roots.
    const double L2 = Dot(Of(d), Of(d));
    const double r2 = static_cast<double>(r) * r;
    const D3 A = Of(a), Bp = Of(b), C = Of(c);
    int count = 0;
    const D3 di1 = Sub(Of(i1), A);
    const D3 ca = Sub(C, A);
    // With a inside or on the sphere the line's entry point is not ahead of a, so it is counted
    // only when a is strictly outside.
    if (Dot(di1, di1) <= L2 && r2 < Dot(ca, ca)) {
        count = 1;
        if (o1)
            *o1 = i1;
    }
    if (k == 2) {
        const D3 di2 = Sub(Of(i2), A);
        const D3 cb = Sub(C, Bp);
        // The mirror rule for the exit point: b must be strictly outside. For a = (-5, 0, 0), b =
        // (0, 0, 0) and r = 3 about the origin, the entry at distance 2 counts and the exit at
        // distance 8 exceeds the length 5, giving 1.
        if (Dot(di2, di2) <= L2 && r2 < Dot(cb, cb)) {
            ++count;
            // The first accepted point goes to o1, so an exit point without an entry point lands
            // there and not in o2.
            CPoint3f* target = count == 1 ? o1 : o2;
            if (target)
                *target = i2;
        }
    }
    return count;
}

int CIntersect::LineSegToSphere(CLineSegment3f segment, const CPoint3f& c, float r, CPoint3f* o1, CPoint3f* o2)
{
    return LineSegToSphere(segment.start, segment.end, c, r, o1, o2);
}

// Both circles lie in the plane with normal n. n needs no unit length but must not be parallel to
// the line between the centres, as the offset direction comes from their cross product.
int CIntersect::PlanarCircleToCircle(const CPoint3d& c1, const CPoint3d& c2, double r1, double r2, const CPoint3d& n,
                                     CPoint3d* o1, CPoint3d* o2)
{
    // Must come first: the later steps divide by the distance between the centres.
    if (c1 == c2)
        return r1 == r2 ? -1 : -2;
    const CPoint3d v = c2 - c1;
    const double dist = v.Mag();
    if (dist > r1 + r2)
        return -3;
    if (std::fabs(r1 - r2) > dist)
        return -2;
    if (dist == r1 + r2) {
        if (o1)
            *o1 = c1 + v * (r1 / dist);
        return 1;
    }
    if (!o1 && !o2)
        return 2;
    // a is the distance from c1 along the centre line to the chord through both points, h half the
    // chord's length. With dist = 5, r1 = 3, r2 = 4: a = 18 / 10 = 1.8 and h = sqrt(9 - 3.24) =
    // 2.4.
    const double a = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
    const CPoint3d m = c1 + v * (a / dist);
    const double h = std::sqrt(r1 * r1 - a * a);
    CPoint3d e;
    e.Cross(v, n);
    // Normalising removes the lengths of v and n, so that scaling by h gives exactly the half
    // chord.
    e.Normalise();
    e *= h;
    if (o1)
        *o1 = m + e;
    if (o2)
        *o2 = m - e;
    return 2;
}

namespace {

// A triangle's corners and plane distances, with the corner alone on its side in the middle.
struct Arranged {
    D3 v[3];
    // e[i] belongs to v[i]; any reordering has to move both.
    double e[3];
};

// Puts the lone corner in the middle so that both cut edges run from an end to v[1]. Signs (-, +,
// +) swap corners 0 and 1, (+, +, -) swap 1 and 2, and both become (+, -, +).
Arranged Arrange(const CTriangle& t, const double* dist)
{
    Arranged a{{Of(*t.get_pt1()), Of(*t.get_pt2()), Of(*t.get_pt3())}, {dist[0], dist[1], dist[2]}};
    const int s0 = CIntersect::Sign(dist[0]), s1 = CIntersect::Sign(dist[1]), s2 = CIntersect::Sign(dist[2]);
    if (s0 == s2)
        return a;
    const int i = s0 != s1 ? 0 : 1;
    std::swap(a.v[i], a.v[i + 1]);
    std::swap(a.e[i], a.e[i + 1]);
    return a;
}

} // namespace

// Each triangle is cut by the other's plane, giving two stretches of the line the planes share;
// the triangles meet where the stretches overlap. The distances are scaled by the normals'
// lengths, which is harmless as only signs and ratios are used.
bool CIntersect::TriangleToTriangle(const CTriangle& t1, const CTriangle& t2, CPoint3f* o1, CPoint3f* o2, bool)
{
    const CPoint3f na = t1.ComputeNormal();
    const CPoint3f nb = t2.ComputeNormal();
    const D3 dna = Of(na), dnb = Of(nb);
    const D3 u[3] = {Of(*t1.get_pt1()), Of(*t1.get_pt2()), Of(*t1.get_pt3())};
    const D3 w[3] = {Of(*t2.get_pt1()), Of(*t2.get_pt2()), Of(*t2.get_pt3())};
    const double kb = -Dot(dnb, w[0]);
    double du[3], dv[3];
    for (int i = 0; i < 3; ++i)
        du[i] = Dot(dnb, u[i]) + kb;
    // All corners strictly on one side rules out contact early. A corner exactly on the plane has
    // distance 0 and passes on to the full test.
    if ((du[0] > 0.0 && du[1] > 0.0 && du[2] > 0.0) || (du[0] < 0.0 && du[1] < 0.0 && du[2] < 0.0))
        return false;
    const double ka = -Dot(dna, u[0]);
    for (int i = 0; i < 3; ++i)
        dv[i] = Dot(dna, w[i]) + ka;
    if ((dv[0] > 0.0 && dv[1] > 0.0 && dv[2] > 0.0) || (dv[0] < 0.0 && dv[1] < 0.0 && dv[2] < 0.0))
        return false;
    const CPoint3f L = CVectorOps::Cross(na, nb);

    const Arranged a = Arrange(t1, du);
    const Arranged b = Arrange(t2, dv);
    const auto edgePoints = [](const Arranged& t, D3& P, D3& Q) {
        // Linear interpolation to distance 0: with e[0] = 2 and e[1] = -1 the cut lies 2/3 of the
        // way from v[0] to v[1]. If all three distances are 0 this is 0 / 0, and the NaN fails
        // each overlap test below, so the result is false.
        P = Add(t.v[0], Mul(Sub(t.v[1], t.v[0]), t.e[0] / (t.e[0] - t.e[1])));
        Q = Add(t.v[2], Mul(Sub(t.v[1], t.v[2]), t.e[2] / (t.e[2] - t.e[1])));
    };
    D3 P1, Q1, P2, Q2;
    edgePoints(a, P1, Q1);
    edgePoints(b, P2, Q2);

    const double lx = std::fabs(L.x), ly = std::fabs(L.y), lz = std::fabs(L.z);
    // Positions along the shared line are compared by one coordinate only, the one in which its
    // direction L is largest, where the points are spread furthest apart.
    int axis = 0;
    if (ly > lx)
        axis = 1;
    if (lz > std::fmax(lx, ly))
        axis = 2;
    const double base = Coord(P1, axis);
    // Keeps a position and its point together, so that swapping the ends of a stretch carries the
    // point along.
    struct End {
        double value;
        const D3* point;
    };
    End lo1{0.0, &P1}, hi1{Coord(Q1, axis) - base, &Q1};
    End lo2{Coord(P2, axis) - base, &P2}, hi2{Coord(Q2, axis) - base, &Q2};
    if (hi1.value < lo1.value)
        std::swap(lo1, hi1);
    if (hi2.value < lo2.value)
        std::swap(lo2, hi2);
    const auto in = [](double v, const End& lo, const End& hi) { return v >= lo.value && v <= hi.value; };
    // Two stretches overlap exactly when an end of one lies within the other; a shared end point
    // is enough.
    if (!in(lo1.value, lo2, hi2) && !in(hi1.value, lo2, hi2) && !in(lo2.value, lo1, hi1) && !in(hi2.value, lo1, hi1))
        return false;
    // The overlap runs from the larger low end to the smaller high end: stretches 0 to 5 and 2 to
    // 8 give 2 to 5.
    Store(o1, lo1.value >= lo2.value ? *lo1.point : *lo2.point);
    Store(o2, hi2.value <= hi1.value ? *hi2.point : *hi1.point);
    return true;
}

// Classifies the three edges with LineSegToPlaneNew and reads the contact from the pattern of
// codes. info may be null when only the kind is wanted.
TriPlaneInt CIntersect::TriangleToPlane(const CTriangle& tri, const CPoint3f& q, const CPoint3f& n,
                                        TriPlaneIntInfo* info)
{
    const CPoint3f* corner[3] = {tri.get_pt1(), tri.get_pt2(), tri.get_pt3()};
    int32_t code[3];
    CPoint3f p[3];
    for (int i = 0; i < 3; ++i)
        code[i] = LineSegToPlaneNew(*corner[i], *corner[(i + 1) % 3], q, n, &p[i]);
    if (code[0] == 0 && code[1] == 0 && code[2] == 0)
        return NO_INTERSECTION;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, h = (i + 2) % 3;
        // Edge i has both ends strictly on one side, so the remaining corner h decides. If it
        // touches the plane, edge j ends there (2) and edge h starts there (1), so the magnitudes
        // differ; if it lies beyond, both edges are crossed and are 3.
        if (code[i] == 0) {
            if (std::abs(code[j]) != std::abs(code[h])) {
                if (info) {
                    info->vertex[h] = true;
                    info->pt[h] = p[h];
                }
                return VERTEX_INTERSECTION;
            }
            if (info) {
                info->edge[j] = info->edge[h] = true;
                info->pt[j] = p[j];
                info->pt[h] = p[h];
            }
            return EDGE_EDGE;
        }
        // An edge in the plane has no single contact point, so only flags are set and the points
        // in info stay as they were.
        if (code[i] == 4) {
            if (code[j] == 4 && code[h] == 4) {
                if (info)
                    info->edge[0] = info->edge[1] = info->edge[2] = true;
                return TRI_IN_PLANE;
            }
            if (info)
                info->edge[i] = true;
            return EDGE_IN_PLANE;
        }
        // Corner i lies on the plane and the opposite edge j is cut. Corner values (0, 2, -2) give
        // the codes 1, -3, 2, which match at i = 0: vertex 0 and edge 1.
        if (std::abs(code[i]) == 1 && std::abs(code[h]) == 2 && std::abs(code[j]) == 3) {
            if (info) {
                info->vertex[i] = true;
                info->pt[i] = p[i];
                info->edge[j] = true;
                info->pt[j] = p[j];
            }
            return VERTEX_EDGE_INTERSECTION;
        }
    }
    return NO_INTERSECTION;
}

// Prints what TriangleToPlane stored and checks some flags against the kind. Flags left over in a
// reused record count as well, since TriangleToPlane does not clear them.
void CIntersect::Print_TriPlaneIntersectionInfo(TriPlaneInt kind, TriPlaneIntInfo* info)
{
    if (!info) {
        Output.Warning("No Tri-Plane-Intersection info to print");
        return;
    }
    const auto vertexLine = [&](int i) {
        Output.Warning("Intersection at vertex (%d) (%f, %f, %f)", i, info->pt[i].x, info->pt[i].y, info->pt[i].z);
    };
    const auto edgeLine = [&](int i) {
        Output.Warning("Edge (%d) (%f, %f, %f)", i, info->pt[i].x, info->pt[i].y, info->pt[i].z);
    };
    const bool anyVertex = info->vertex[0] || info->vertex[1] || info->vertex[2];
    const bool anyEdge = info->edge[0] || info->edge[1] || info->edge[2];
    switch (kind) {
    case VERTEX_INTERSECTION:
        Output.Warning(" VERTEX INTERSECTION");
        for (int i = 0; i < 3; ++i)
            if (info->vertex[i]) {
                vertexLine(i);
                break;
            }
        break;
    case VERTEX_EDGE_INTERSECTION:
        Output.Warning(" VERTEX EDGE INTERSECTION");
        for (int i = 0; i < 3; ++i)
            if (info->vertex[i]) {
                vertexLine(i);
                // The edge opposite corner i is edge (i + 1) mod 3, the same pairing
                // TriangleToPlane uses when it fills the record.
                edgeLine((i + 1) % 3);
                break;
            }
        break;
    case EDGE_IN_PLANE:
        Output.Warning("EDGE IN PLANE ");
        // Reports an edge only when it is the sole one flagged; otherwise nothing follows the
        // heading.
        for (int i = 0; i < 3; ++i)
            if (info->edge[i] && !info->edge[(i + 1) % 3] && !info->edge[(i + 2) % 3]) {
                Output.Warning("Edge (%d) is in plane", i);
                break;
            }
        break;
    case EDGE_EDGE:
        Output.Warning("EDGE_EDGE ");
        // Two cut edges involve no corner, so a vertex flag means the record does not belong to
        // this kind.
        if (anyVertex) {
            Output.Warning("Wrong info");
            break;
        }
        for (int i = 0; i < 3; ++i)
            if (info->edge[i]) {
                edgeLine(i);
                if (info->edge[(i + 1) % 3])
                    edgeLine((i + 1) % 3);
                else if (info->edge[(i + 2) % 3])
                    edgeLine((i + 2) % 3);
                break;
            }
        break;
    case TRI_IN_PLANE:
        Output.Warning(" TRI_IN_PLANE");
        if (!(info->edge[0] && info->edge[1] && info->edge[2]))
            Output.Warning("Wrong info - Error");
        break;
    case NO_INTERSECTION:
        Output.Warning(" NO_INTERSECTION");
        if (anyVertex || anyEdge)
            Output.Warning("Wrong info - Error");
        break;
    default: Output.Warning("Error"); break;
    }
}

// Exact comparison without a tolerance: for Arrange a corner is on the plane only when its
// distance is precisely 0.
int CIntersect::Sign(double x)
{
    if (x > 0.0)
        return 1;
    if (x == 0.0)
        return 0;
    return -1;
}

} // namespace VUZ
