// Distances between points, lines, segments, planes and triangles, with their closest points.
// A line is a point on it and a direction (not necessarily unit, never zero); a segment its two
// ends. Inputs are widened to double; closest points are stored as float and the returned squared
// distances are taken from the stored points. Names ending in Sq return squared distances.
// Nothing here throws; a null closest-point argument is not written.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CLine3f;
class CLineSegment3f;
class CTriangle;

class VUZ_API CDistance {
public:
    static double Distance4D(const float* a, const float* b);
    static double Distance4D(const double* a, const double* b);

    static double PointToLineSq(const CPoint3f& p, const CPoint3f& ptOnLine, const CPoint3f& direction,
                                CPoint3f* closest);
    static double PointToLineSq(const CPoint3f& p, const CPoint3d& ptOnLine, const CPoint3d& direction,
                                CPoint3f* closest);
    static double PointToLineSq(const CPoint3f& p, const CLine3f& line, CPoint3f* closest);
    static double PointToLine(const CPoint3f& p, const CPoint3f& ptOnLine, const CPoint3f& direction,
                              CPoint3f* closest);
    static double PointToLine(const CPoint3f& p, const CPoint3d& ptOnLine, const CPoint3d& direction,
                              CPoint3f* closest);
    static double PointToLine(const CPoint3f& p, const CLine3f& line, CPoint3f* closest);

    static double PointToLineSegSq(const CPoint3f& p, const CPoint3f& a, const CPoint3f& b, CPoint3f* closest);
    static double PointToLineSegSq(const CPoint3f& p, const CLineSegment3f& s, CPoint3f* closest);
    static double PointToLineSeg(const CPoint3f& p, const CPoint3f& a, const CPoint3f& b, CPoint3f* closest);
    static double PointToLineSeg(const CPoint3f& p, const CLineSegment3f& s, CPoint3f* closest);

    // The exact nearest point of the triangle: the projection when it falls inside, else the
    // nearest of the three edges. A degenerate triangle (the sine of its angle at pt1 within 1e-3)
    // measures to the nearest of its three edges. The flag is accepted and never written.
    static double PointToTriangleSq(const CPoint3f& p, const CTriangle& t, CPoint3f* closest, bool* flag);
    // Negative when p lies behind the side that (pt2 - pt1) x (pt3 - pt1) points to.
    static double PointToTriangle(const CPoint3f& p, const CTriangle& t, CPoint3f* closest, bool* flag);

    // Parallel lines (|dirA x dirB|^2 within 1e-12 |dirA|^2 |dirB|^2) give 0 and leave both outputs untouched.
    static double LineToLineSq(const CPoint3f& ptA, const CPoint3f& dirA, const CPoint3f& ptB, const CPoint3f& dirB,
                               CPoint3f* closestA, CPoint3f* closestB);
    static double LineToLineSq(CLine3f a, CLine3f b, CPoint3f* closestA, CPoint3f* closestB);
    static double LineToLine(const CPoint3f& ptA, const CPoint3f& dirA, const CPoint3f& ptB, const CPoint3f& dirB,
                             CPoint3f* closestA, CPoint3f* closestB);
    static double LineToLine(CLine3f a, CLine3f b, CPoint3f* closestA, CPoint3f* closestB);

    // The line counts from its point to its point plus its direction.
    static double LineToLineSegSq(const CPoint3f& ptOnLine, const CPoint3f& direction, const CPoint3f& s0,
                                  const CPoint3f& s1, CPoint3f* closestOnLine, CPoint3f* closestOnSeg);
    static double LineToLineSegSq(const CLine3f& line, const CLineSegment3f& seg, CPoint3f* closestOnLine,
                                  CPoint3f* closestOnSeg);
    static double LineToLineSeg(const CPoint3f& ptOnLine, const CPoint3f& direction, const CPoint3f& s0,
                                const CPoint3f& s1, CPoint3f* closestOnLine, CPoint3f* closestOnSeg);
    static double LineToLineSeg(const CLine3f& line, const CLineSegment3f& seg, CPoint3f* closestOnLine,
                                CPoint3f* closestOnSeg);

    // Clamped closest points; the squared distance in single precision. A segment whose squared
    // length is within 1e-7 of the other's counts as its first end.
    static double LineSegToLineSegSq(const CPoint3f& p1, const CPoint3f& q1, const CPoint3f& p2, const CPoint3f& q2,
                                     CPoint3f* c1, CPoint3f* c2);
    static double LineSegToLineSegSq(CLineSegment3f s1, CLineSegment3f s2, CPoint3f* c1, CPoint3f* c2);
    static double LineSegToLineSeg(const CPoint3f& p1, const CPoint3f& q1, const CPoint3f& p2, const CPoint3f& q2,
                                   CPoint3f* c1, CPoint3f* c2);
    static double LineSegToLineSeg(CLineSegment3f s1, CLineSegment3f s2, CPoint3f* c1, CPoint3f* c2);

    // Inside or on the boundary of the triangle's XY projection; false for a degenerate projection.
    static bool PointInTriangleXY(const CPoint3f& p, const CTriangle& t);

    // Signed distance (p - plane[0]) . n, n the unit normal of (plane[1] - plane[0]) x (plane[2] - plane[0]).
    static double PointToPlane(const CPoint3f& p, const CPoint3f* plane);
};

// Integer 2-D segments a-b and c-d, each point two 32-bit integers (x, y).
// Proper crossing only: the doubled triangle areas of the four orientation tests must all exceed 0.5
// in magnitude, with c, d on different sides of a-b and a, b on different sides of c-d.
VUZ_API bool SegmentsCross2D(const int32_t* a, const int32_t* b, const int32_t* c, const int32_t* d);
// The same test on 64-bit coordinates (same double arithmetic, so 32-bit values give the same answers).
VUZ_API bool SegmentsCross2D(const int64_t* a, const int64_t* b, const int64_t* c, const int64_t* d);
// c collinear with a-b (doubled area within 0.5) and within its x range (its y range when a-b is vertical).
VUZ_API bool PointOnSegment2D(const int32_t* a, const int32_t* b, const int32_t* c);
// 1 when c lies left of a->b, -1 right, 0 collinear (doubled area within 0.5).
VUZ_API int Orientation2D(const int32_t* a, const int32_t* b, const int32_t* c);
// Orientation2D(a, b, c) == 1.
VUZ_API bool IsLeft2D(const int32_t* a, const int32_t* b, const int32_t* c);
// The same predicates on points given as coordinates.
VUZ_API int Orientation2D(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy);
VUZ_API bool IsLeft2D(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy);
VUZ_API bool SegmentsCross2D(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy, int32_t dx,
                             int32_t dy);
VUZ_API bool PointOnSegment2D(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy);
// The segments cross properly, or an end of one lies on the other.
VUZ_API bool SegmentsIntersect2D(const int32_t* a, const int32_t* b, const int32_t* c, const int32_t* d);

} // namespace VUZ
