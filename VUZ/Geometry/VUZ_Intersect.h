// Intersections of lines, segments, planes, cylinders, spheres, circles and triangles.
// Single-precision inputs are widened to double and results stored back as float. A null output
// is not written unless a routine says it is required. Nothing here throws; degenerate input gives
// the results stated beside each routine.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CLine3f;
class CLineSegment3f;
class CPlane3f;
class CTriangle;

// Contact of a triangle with a plane.
enum TriPlaneInt : int32_t {
    VERTEX_INTERSECTION = 0,      // one corner only
    VERTEX_EDGE_INTERSECTION = 1, // a corner and the opposite edge
    EDGE_IN_PLANE = 2,
    EDGE_EDGE = 3,
    TRI_IN_PLANE = 4,
    NO_INTERSECTION = 5,
};

class VUZ_API CIntersect {
public:
    // Detail of TriangleToPlane; a new record starts cleared and the routine only sets.
    struct TriPlaneIntInfo {
        // Every flag false, every point (1e9, 1e9, 1e9): not found yet.
        TriPlaneIntInfo() : vertex{}, edge{}
        {
            for (CPoint3f& p : pt)
                p = CPoint3f(1e9f, 1e9f, 1e9f);
        }
        bool vertex[3]; // corner i
        bool edge[3];   // edge i runs from corner i to corner (i + 1) mod 3
        CPoint3f pt[3]; // the point of vertex i or edge i
    };

    // ((p - q) . n) / (n . n): the side of the plane through q with normal n.
    static double LineParameterOfPoint(const CPoint3f& p, const CPoint3f& q, const CPoint3f& n);
    static double LineParameterOfPoint(const CPoint3f& p, const CPoint3d& q, const CPoint3d& n);

    // ---- lines, segments and planes ----
    // False (out untouched) when the line is parallel to the plane.
    static bool LineToPlane(const CPoint3f& p, const CPoint3f& d, const CPoint3f& q, const CPoint3f& n, CPoint3f* out);
    static bool LineToPlane(CLine3f line, const CPlane3f& plane, CPoint3f* out);
    // False (nothing written) for parallel planes; direction = na x nb, not normalised.
    static bool PlaneToPlane(CPlane3f a, CPlane3f b, CPoint3f* point, CPoint3f* direction);
    static bool PlaneToPlaneNormalised(const CPoint3f& qa, const CPoint3f& na, const CPoint3f& qb, const CPoint3f& nb,
                                       CPoint3f* point, CPoint3f* direction);
    // 1 from the negative to the non-negative side, -1 the other way, 0 no crossing (touching from
    // the non-negative side included).
    static int32_t LineSegToPlane(const CPoint3f& a, const CPoint3f& b, const CPoint3f& q, const CPoint3f& n,
                                  CPoint3f* out);
    static int32_t LineSegToPlane(const CPoint3f& a, const CPoint3f& b, const CPoint3d& q, const CPoint3d& n,
                                  CPoint3f* out);
    static int32_t LineSegToPlane(CLineSegment3f segment, const CPlane3f& plane, CPoint3f* out);
    // The same from the two ends' LineParameterOfPoint values, for callers that share them
    // between the segments of a polyline.
    static int32_t LineSegToPlaneBySides(const CPoint3f& a, const CPoint3f& b, double va, double vb, CPoint3f* out);
    // Kind of contact: 1 start on the plane, 2 end on it, 3 a proper crossing, 4 the segment in the
    // plane, 0 none; positive when the segment leaves the negative side.
    static int32_t LineSegToPlaneNew(const CPoint3f& a, const CPoint3f& b, const CPoint3f& q, const CPoint3f& n,
                                     CPoint3f* out);
    // Segments a-b and c-d within the 1e-5 parameter tolerance; false when they are parallel (the
    // sine of their angle within 1e-6) or one has no length. out is required.
    static bool LineSegToLineSeg2D(const CPoint2f& a, const CPoint2f& b, const CPoint2f& c, const CPoint2f& d,
                                   CPoint2f* out);
    // 2-D lines by point and direction: the crossing point; false when nearly parallel (the sine of
    // their angle within 1e-3). out is required.
    static bool LineToLine(const CPoint2f& a, const CPoint2f& da, const CPoint2f& b, const CPoint2f& db, CPoint2f* out);
    // The line's point in the triangle's plane goes to out on every path.
    static bool LineToTriangle(const CPoint3f& p, const CPoint3f& d, const CTriangle& tri, CPoint3f* out);
    static bool LineToTriangle(CLine3f line, const CTriangle& tri, CPoint3f* out);

    // ---- cylinders, spheres, circles, triangles ----
    // Points where the line meets the infinite cylinder (0, 1 or 2); o1 before o2 along d.
    static int LineToCylinder(const CPoint3f& p, const CPoint3f& d, const CPoint3f& c, const CPoint3f& axis, double r,
                              CPoint3f* o1, CPoint3f* o2);
    static int LineToCylinder(const CLine3f& line, const CPoint3f& c, const CPoint3f& axis, double r, CPoint3f* o1,
                              CPoint3f* o2);
    static int LineSegToCylinder(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, const CPoint3f& axis,
                                 double r, CPoint3f* o1, CPoint3f* o2);
    static int LineSegToCylinder(const CLineSegment3f& segment, const CPoint3f& c, const CPoint3f& axis, double r,
                                 CPoint3f* o1, CPoint3f* o2);
    static int LineToSphere(const CPoint3f& p, const CPoint3f& d, const CPoint3f& c, float r, CPoint3f* o1,
                            CPoint3f* o2);
    static int LineToSphere(CLine3f line, const CPoint3f& c, float r, CPoint3f* o1, CPoint3f* o2);
    // Entry and exit points accepted by their distance from a (also behind a).
    static int LineSegToSphere(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c, float r, CPoint3f* o1,
                               CPoint3f* o2);
    static int LineSegToSphere(CLineSegment3f segment, const CPoint3f& c, float r, CPoint3f* o1, CPoint3f* o2);
    // -1 the same circle, -2 concentric or one inside the other, -3 apart, 1 touching, 2 two points.
    static int PlanarCircleToCircle(const CPoint3d& c1, const CPoint3d& c2, double r1, double r2, const CPoint3d& n,
                                    CPoint3d* o1, CPoint3d* o2);
    // o1-o2 is the intersection segment; coplanar triangles give false.
    static bool TriangleToTriangle(const CTriangle& t1, const CTriangle& t2, CPoint3f* o1, CPoint3f* o2, bool flag);
    static TriPlaneInt TriangleToPlane(const CTriangle& tri, const CPoint3f& q, const CPoint3f& n,
                                       TriPlaneIntInfo* info);
    // Warnings on the output channel describing the result.
    static void Print_TriPlaneIntersectionInfo(TriPlaneInt kind, TriPlaneIntInfo* info);

    // 1, 0 or -1; a NaN gives -1.
    static int Sign(double x);
};

} // namespace VUZ
