// The analyse family of the triangulation entity: lookups and measures that change nothing.
// This cut holds the index lookups and the area measures the half-edge mesh needs; the triangulation
// operations add the rest of the family.
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CLine3f;
class CNURBS_Surface;
class CPlane3f;
class CTriangle;
class CTriangleCheckerResults;

class VUZ_API CTriangulation_Analyse : private CEntity_Family<CTriangulation_Support> {
public:
    // The direction a tool approaches from: a triangle is reentrant when the vertical ray from just
    // in front of it meets the mesh (both rays for MachineBoth).
    enum EMachiningDirection : int {
        MachinePosZ = 0,
        MachineNegZ = 1,
        MachineBoth = 2,
    };

    using CEntity_Family::CEntity_Family;

    // Index of a point (triangle) of this triangulation from its address, in constant time; an
    // address that is not an element gives ZPK_PARAMETER_OUT_OF_RANGE "index".
    int GetPointIndex(const CPoint3f* pt) const;
    int GetTriangleIndex(const CTriangle* tri) const;
    // The triangle to use for p after a walk ended on the nearest triangle t: where p's nearest
    // point on t is a corner or lies on an edge, one whose side agrees with the averaged normal
    // there. Writes the signed distance (single precision) and its magnitude when the pointers are
    // given. A triangle of another mesh: ZPK_PARAMETER_OUT_OF_RANGE "index".
    const CTriangle* ComputeClosestTriangleToPointWithCorrectSign(CPoint3f p, const CTriangle& t, double* pSignedDist,
                                                                  double* pAbsDist) const;
    // Whether some triangle at the point has an open side at the point's corner (through the
    // point-to-triangles table). An index outside the points gives ZPK_PARAMETER_OUT_OF_RANGE
    // "index_of_pt_to_examine"; a foreign address ZPK_PARAMETER_OUT_OF_RANGE "index".
    bool IsPointOnEdge(int index_of_pt_to_examine) const;
    bool IsPointOnEdge(const CPoint3f* ptToExamine) const;
    // Whether the point touches triangles of the type and of another type, or a triangle of the
    // type has an open side at it; false when it touches no triangle of the type. Index checks as
    // for IsPointOnEdge.
    bool IsPointOnEdgeOfTypeRegion(int index_of_pt_to_examine, int type) const;
    bool IsPointOnEdgeOfTypeRegion(const CPoint3f* ptToExamine, int type) const;
    // Whether a corner of the triangle lies on an open side; a foreign triangle gives ZPK_PARAMETER_OUT_OF_RANGE.
    bool IsTriangleOnEdge(const CTriangle& triToExamine) const;
    // Signed volume between the mesh and the bottom of its extent: the enclosed volume of a closed
    // mesh whose normals point outward, its negative for one whose normals point inward.
    float ComputeVolume() const;
    // The same, with ComputeNumberOfOpenEdges in *openEdges, both from one walk over the
    // triangles (a null openEdges: ZPK_NULL_PARAMETER "openEdges").
    float ComputeVolume(int* openEdges) const;
    // Sides without a neighbour; all distinct sides ((open + 3 x triangles) / 2).
    int ComputeNumberOfOpenEdges() const;
    int ComputeTotalNumberOfEdges() const;
    // The triangulation's approximate data size plus the entity object itself.
    int GetApproxSize() const;
    // Sum of the triangle areas, accumulated in double and returned as float; 0 without triangles.
    float ComputeArea() const;
    // Points divided by the area (in double, returned as float): +inf for a mesh of zero area;
    // ZPK_INVALID_PARAMETER "No points found in the triangulation." without points.
    float ComputePointsPerUnitArea() const;

    // ---- per-point errors against a reference (the error array made on first use) ----
    // Argument checks come before the error array is touched.
    void ErrorFromPoint(CPoint3f point) const;
    // Distance to the infinite line; a zero direction: ZPK_INVALID_PARAMETER "lineDirection".
    void ErrorFromLine(CPoint3f ptOnLine, CPoint3f lineDirection) const;
    void ErrorFromLine(const CLine3f& line) const;
    // ((p - o) . n) / (n . n): positive on the normal's side.
    void ErrorFromPlane(const CPlane3f& plane) const;
    // |p - c| - r; r outside 1e-6 .. 1e9: ZPK_PARAMETER_OUT_OF_RANGE "sphere_radius".
    void ErrorFromSphere(CPoint3f centre, float sphere_radius) const;
    // Distance to the axis minus r; zero axis ZPK_INVALID_PARAMETER, r outside 1e-6 .. 1e9 ZPK_PARAMETER_OUT_OF_RANGE.
    void ErrorFromCylinder(CPoint3f axisPoint, CPoint3f cylinderAxisDirection, float cylinder_radius) const;
    // Distance to the nearest triangle of the other mesh (signed when the signed-errors mark is
    // set), found locally from the nearest vertex; 1e9 where that vertex is in no triangle. An
    // other mesh without points: ZPK_INDEX_OUT_OF_RANGE with this mesh untouched.
    void ErrorFromTriangulation(const CTriangulation& other) const;
    // The point-set errors of the vertices against the surface; nothing without points.
    void ErrorFromSurface(const CNURBS_Surface& surface) const;

    // ---- smoothed normals ----
    // Point normals from the triangles at each point (init) or as held, then num_iters passes
    // of neighbour averages (all from the previous pass); kind-2 points are left alone with the
    // switch. Triangle normals into the triangle work records. num_iters outside 0 .. 1e9:
    // ZPK_PARAMETER_OUT_OF_RANGE; the switch without extra point data: ZPK_INVALID_PARAMETER.
    void ComputeSmoothNormals(int num_iters, bool init, bool ignore_edges_if_status_is_set) const;
    // Mean unit normal of the triangles whose centres lie strictly inside the sphere; none: a
    // warning, false and the output untouched.
    bool ComputeAverageNormalInSphericalRegion(CPoint3f centre, float regionRadius, CPoint3f* pAverageNormal) const;

    // ---- reentrancy ----
    // Marks the corners of every hidden triangle in the extra point data and colours the triangles
    // (red hidden, grey not). Reads the triangle flags through the ray intersector, leaves them.
    // movement_tolerance outside 0 .. 1e9: ZPK_PARAMETER_OUT_OF_RANGE; exactly 0: ZPK_INVALID_PARAMETER.
    void ComputeReentrancy(EMachiningDirection direction, float movement_tolerance) const;

    // ---- proximity and overlap ----
    // Triangle whose centre is nearest the infinite line, the lowest index among equals; a zero
    // direction: ZPK_INVALID_PARAMETER "lineDir".
    int ComputeIndexOfClosestTriToLine(CPoint3f ptOnLine, CPoint3f lineDir) const;
    // The overlap of the two extents (both written always); true when it is not empty.
    bool ComputeOverlapOfBoundingBoxes(const CTriangulation& other, CPoint3f* pMinOverlapPt,
                                       CPoint3f* pMaxOverlapPt) const;
    // Whether a triangle of this mesh meets one of the other; works on copies, so neither mesh's
    // flags change.
    bool ComputeWhetherTrisIntersect(const CTriangulation& other) const;
    // The integrity checks of this triangulation into the record.
    void CheckIntegrity(CTriangleCheckerResults* pTrisError) const;
    void CheckForDuplicateTris(CTriangleCheckerResults* pDuplicateTris) const;
};

} // namespace VUZ
