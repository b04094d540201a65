// The analysis family of the point-set entity: questions about a point set, and the per-point
// closest data (errors, closest points, parameters) that registrations fit.
//
// Nearest searches start their best distance at 1e9, farthest ones at -1e9; a candidate replaces the
// best only when strictly better, so ties keep the earlier point. Results not found are not written.
// Operations that write per-point arrays check every case that would refuse before the first write.
#pragma once

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/Entities/PointSet/Cache/PointSet_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>

namespace VUZ {

class CLine3f;
class CLineSet;
class CMatrix3;
class CMatrix4;
class CNURBS_Curve;
class CNURBS_Surface;
class CPlane3f;
class CTriangulation;
class CVector;

class VUZ_API CPointSet_Analyse : private CEntity_Family<CPointSet_Support> {
public:
    using CEntity_Family::CEntity_Family;

    // ---- areas and properties ----
    // Signed area of the first section's outline projected on the plane, (u, v) = (x, y), (y, z),
    // (z, x): positive anticlockwise seen from the third axis. Closed unless the last point repeats
    // the first; 0 below three points or without sections.
    float ComputePolygonAreaXY() const;
    float ComputePolygonAreaYZ() const;
    float ComputePolygonAreaZX() const;
    // ComputePolygonAreaXY() > 0.
    bool ComputePolygonXYAntiClockWinding() const;
    // Signed area of the outline through all points in global order, closed by the first section's
    // ends, on the plane of the normal (any length). Several sections warn; no section or an empty
    // first section: ZPK_INDEX_OUT_OF_RANGE.
    float ComputePolygonAreaInPlane(CPoint3f normal) const;
    // At least two sections, each as long as the first.
    bool IsRegularPointSet() const;
    // Whether the first section holds every kind of the mask (0x020, 0x800 and the bits above 0x400
    // are not examined); false for a point set without points.
    bool ContainsData(uint32_t mask) const;
    // The point set's data size plus the point-set object.
    int GetApproxSize() const;

    // Columns: the axis of least moment of inertia (largest spread) first, column 2 = column 0 x
    // column 1. ZPK_NULL_PARAMETER "pMatPrincipalAxes" for null; ZPK_UNHANDLED when the tensor has no solution.
    void ComputePrincipalAxes(CMatrix3* pMatPrincipalAxes) const;
    // The box along the principal axes as three side vectors (origin the common corner, unit
    // direction, extent); the first along the largest spread. A null side: ZPK_NULL_PARAMETER "pSide1", ...;
    // no points: ZPK_GEOMETRY_UNHANDLED_15. Nothing is written when it fails.
    void ComputeOrientedBoundingBox(CVector* pSide1, CVector* pSide2, CVector* pSide3) const;
    // Of the n points nearest the infinite line (direction of any non-zero length): their mean, or
    // the point of the line halfway between their extreme projections. At most n points: ZPK_PARAMETER_OUT_OF_RANGE;
    // n < 1: ZPK_INDEX_OUT_OF_RANGE.
    CPoint3f ComputeClusterCentreOfMass(CPoint3f lineOrigin, CPoint3f lineDir, int n) const;
    CPoint3f ComputeClusterMedian(CPoint3f lineOrigin, CPoint3f lineDir, int n) const;

    // ---- closest points ----
    // The point nearest the query and, when the point set holds normals and the pointer is given,
    // its normal. Null pClosestPt: ZPK_NULL_PARAMETER.
    void ComputeClosestPointToPoint(CPoint3f point, CPoint3f* pClosestPt, CPoint3f* pClosestNormal) const;
    // The point nearest the infinite line, as section and local index or as the point (and
    // normal). A zero direction: ZPK_INVALID_PARAMETER "lineDir"; then the pointers (ZPK_NULL_PARAMETER).
    void ComputeClosestPointToLine(CPoint3f ptOnLine, CPoint3f lineDir, int* p_sec_index, int* p_pt_index) const;
    void ComputeClosestPointToLine(CPoint3f ptOnLine, CPoint3f lineDir, CPoint3f* pClosestPt,
                                   CPoint3f* pClosestNormal) const;
    void ComputeClosestPointToLine(const CLine3f& line, int* p_sec_index, int* p_pt_index) const;
    void ComputeClosestPointToLine(const CLine3f& line, CPoint3f* pClosestPt, CPoint3f* pClosestNormal) const;
    // The closest pair between two sections (they may be the same): the first section's point
    // index and its nearest point of the second. Indices outside the sections: ZPK_PARAMETER_OUT_OF_RANGE.
    void ComputeClosestPointsBetweenSections(int section1_index, int section2_index, int* p_closest_pt1_index,
                                             int* p_closest_pt2_index) const;
    // The point with the greatest projection on the direction; (0, 0, 0) without points. A zero
    // direction: ZPK_INVALID_PARAMETER "dir".
    CPoint3f ComputeFarthestPointAlongDirection(CPoint3f dir);
    // Appends the pairs of mutually closest points of the two arrays (a repeated closing point takes
    // no part) and, with a flag, whether the second indices of the whole anchor array rise.
    static void ComputeClosestIndices(const CPoint3f* pts1, int num_pts1, const CPoint3f* pts2, int num_pts2,
                                      CZPK_Array<sAnchor>* pAnchors, bool* pSameDirection);

    // ---- registration transform ----
    // The rigid motion (row vectors, translation in the last row) carrying the unflagged points onto
    // their closest points, over the pairs nearer than max_dist (1e9: every pair). Fewer than three
    // pairs: a warning, false, the matrix untouched; a reflection: false and the identity. Null
    // pMatrix: ZPK_NULL_PARAMETER.
    bool ComputeTransformationMatrix(CMatrix4* pMatrix, double max_dist) const;

    // Every section gets the kinds of the mask at its size, its points' status flags kept.
    static void CheckSpaceKeepingFlags(CPointSet& ps, unsigned long mask);

    // ---- parameterisation ----
    // u of every point: the chord length from its section's first point over the section's length;
    // v = 0. A section of chord length 0 (fewer than two distinct points): ZPK_PARAMETER_OUT_OF_RANGE
    // "chordal_dist", before any section is written.
    void ParameteriseLinearDistance();
    // The (u, v), point, unit normal and signed distance along the normal of the nearest surface
    // point of every point; a repeated call on the same surface refines the stored (u, v).
    void ParameteriseFromSurface(const CNURBS_Surface& surface);
    // The u of the nearest curve point of every point (v = -1), that point and the distance; a
    // repeated call on the same curve refines the stored u.
    void ParameteriseFromCurve(const CNURBS_Curve& curve);
    // As from the curve, then v: the angular position of each point about the spine, in [0, 1], in
    // frames carried along 100 samples from the first point. No first point: ZPK_INDEX_OUT_OF_RANGE, nothing
    // written.
    void ParameteriseFromSpineCurve(const CNURBS_Curve& spine);
    // One point's step of the surface parameterisation: the (u, v) searched from *uv when refine (else from the surface's
    // registration mesh), the surface point and unit normal there; returns the signed distance of p
    // along that normal. Also the step of the point-set registration workers.
    static double ClosestToSurface(const CNURBS_Surface& surface, const CPoint3f& p, bool refine, CPoint2f* uv,
                                   CPoint3f* closest, CPoint3f* normal);

    // ---- error measures ----
    // Error of every point: distance to the point, signed distance to the plane, distance to the
    // infinite line.
    void ErrorFromPoint(CPoint3f point);
    void ErrorFromPlane(const CPlane3f& plane);
    void ErrorFromLine(CPoint3f ptOnLine, CPoint3f lineDir);
    void ErrorFromLine(const CLine3f& line);
    // One section only (ZPK_PARAMETER_OUT_OF_RANGE "m_pointSet.GetNumSec()"). Distance to the nearest segment and the
    // foot on it; a point with no segment nearer than sqrt(1e9) keeps that value as its error and
    // itself as its closest point.
    void ErrorFromLines(const CLineSet& lines);
    // One section only, as above. Distance to the nearest point of the other's first section, and
    // that point. A target without points: ZPK_NULL_PARAMETER "pPts", nothing written.
    void ErrorFromPoints(const CPointSet& target);
    // Signed distance to the nearest triangle, its foot and the triangle's index; a flagged point
    // gets 0 and itself. A mesh without points or triangles: ZPK_INDEX_OUT_OF_RANGE, nothing written.
    void ErrorFromTriangulation(const CTriangulation& mesh);
    // ParameteriseFromSurface and ParameteriseFromCurve.
    void ErrorFromSurface(const CNURBS_Surface& surface);
    void ErrorFromCurve(const CNURBS_Curve& curve);

    // ---- extremes ----
    // The first point (in index order) of lowest or highest X, Y or Z: in one section
    // ("section_index" outside the sections: ZPK_PARAMETER_OUT_OF_RANGE; an empty section: ZPK_INDEX_OUT_OF_RANGE), or over the
    // whole set. The whole-set point members fail with ZPK_INDEX_OUT_OF_RANGE on any empty section; the index
    // members (global index) skip empty sections and fail with ZPK_PARAMETER_OUT_OF_RANGE "global_index" without points.
#define VUZ_POINTSET_EXTREME_MEMBERS(Kind, Axis)                         \
    CPoint3f Get##Kind##Point##Axis##AtSection(int section_index) const; \
    int Get##Kind##Point##Axis##IndexAtSection(int section_index) const; \
    CPoint3f Get##Kind##Point##Axis();                                   \
    int Get##Kind##Point##Axis##Index() const;
    VUZ_POINTSET_EXTREME_MEMBERS(Min, X)
    VUZ_POINTSET_EXTREME_MEMBERS(Max, X)
    VUZ_POINTSET_EXTREME_MEMBERS(Min, Y)
    VUZ_POINTSET_EXTREME_MEMBERS(Max, Y)
    VUZ_POINTSET_EXTREME_MEMBERS(Min, Z)
    VUZ_POINTSET_EXTREME_MEMBERS(Max, Z)
#undef VUZ_POINTSET_EXTREME_MEMBERS
};

} // namespace VUZ
