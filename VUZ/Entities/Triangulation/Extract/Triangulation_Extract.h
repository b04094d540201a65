// The extraction family of the triangulation entity: operations that read the mesh and hand back
// parts of it. This holds the boundary operations: the points on open sides and the open sides
// walked into ordered loops (the outlines of holes and borders).
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"
#include "VUZ/Entities/VUZ_EntityFamily.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <vector>

namespace VUZ {

class CPlane3f;
class CPointSet;
class CTriangle;

class VUZ_API CTriangulation_Extract : private CEntity_Family<CTriangulation_Support> {
public:
    // One boundary loop. A closed loop repeats its first point as its last entry; triIndices has
    // one entry per edge (entry k owns the open side from point k to point k + 1), so it is always
    // one shorter than ptIndices.
    struct VUZ_API sOrderedEdge {
        // Member-wise, out of line: other libraries hold loops across the boundary.
        sOrderedEdge();
        sOrderedEdge(const sOrderedEdge& other);
        sOrderedEdge& operator=(const sOrderedEdge& other);
        ~sOrderedEdge();

        CZPK_Array<int> ptIndices;
        CZPK_Array<int> triIndices;
    };

    using CEntity_Family::CEntity_Family;

    // Appends, in ascending order, the index of every point on an open side; not cleared first.
    void EdgePointIndices(CZPK_Array<int>* pEdgePtIndices) const;
    // Replaces the point set's content by one section holding the points on open sides.
    void EdgePoints(CPointSet* pEdgePts) const;
    // Walks the open sides into loops and appends one record per loop (earlier records stay in
    // front). firstLoopOnly stops after the first loop; a start triangle makes every walk start
    // there; separateLoops splits loops that pass a point twice into simple loops (the whole array
    // is rebuilt then, from its last loop to its first). Loop order, start points and direction
    // are fixed: each loop follows the corner order of its triangles. Where links do not pair up
    // (sides of three triangles, needles, folds) a walk stops, unclosed, rather than go round a
    // path walked before: no open side is walked twice, and one warning line tells each kind of
    // stop with their number.
    void EdgePointsOrdered(CZPK_Array<sOrderedEdge>* pEdges, bool firstLoopOnly = false, CTriangle* pStartTri = nullptr,
                           bool separateLoops = false) const;
    // Replaces the point set's content by one section of coordinates per loop (closing point kept).
    void EdgePointsOrdered(CPointSet* pEdgePoints, bool firstLoopOnly = false) const;
    // The record form with all loops and no start triangle, for a caller that rebuilds the mesh
    // from its loops: the search also checks every corner and link of every triangle (one outside
    // the mesh fails as the index lookups do) and returns the triangles with an open side that it
    // met, in ascending order.
    std::vector<int> EdgePointsOrderedChecked(CZPK_Array<sOrderedEdge>* pEdges, bool separateLoops) const;
    // Replaces the destination's content by the triangles whose flag is set, with only the points
    // they use (and their extra data and errors), both in their previous order; a neighbour that
    // is not copied leaves the side open. The destination may be this triangulation. Null: reason
    // 0; not exactly a CTriangulation: ZPK_INVALID_POINTER.
    void FlaggedTriangles(CTriangulation* pExtractedTris) const;

    // Cuts the mesh with the plane and appends one section per cut line (points, normals and
    // triangle indices), each walked in order through the neighbour links; earlier sections stay.
    // A limit plane keeps lines on its non-negative side, ending on it. Returns 0, or -1 after a
    // computational failure (lines written before it stay). Uses the triangles' flags and leaves
    // every flag set.
    int OrderedCrossSection(const CPlane3f& plane, CPointSet* pCrossSectionPts, bool firstSectionOnly = false,
                            const CPlane3f* pLimitPlane = nullptr) const;
    // Cuts the mesh with a cylinder (of the given length from the axis point when pCylinderLength
    // is not null) and replaces the point set's content by the chained cut lines (points and
    // normals). Returns 0, or -1 after a computational failure with the point set unchanged.
    int CrossSectionCylinderIntersection(CPoint3f cylinderAxisPoint, CPoint3f cylinderAxisDirection,
                                         double cylinder_radius, CPointSet* pCrossSectionPts,
                                         const double* pCylinderLength = nullptr) const;

    // The mean of all points.
    CPoint3f CentreOfMass() const;
    // One section of every point in index order, with the error values when the mesh has them.
    void Vertices(CPointSet* pVertexPts) const;
    // One section of points sampled over every triangle at about the spacing.
    void SampledPoints(float sampleSpacing, CPointSet* pSampledPts) const;
    // Appends every point within depth edge rings of the points already listed, ring by ring,
    // each point once.
    void NeighborPointIndices(int depth, CZPK_Array<int>& indices) const;
    // One section of vertices (with their point indices) chosen in index order so that no chosen
    // point lies within ignore_depth edge rings of an earlier one.
    void VertexSubset(int ignore_depth, CPointSet* pVertexPts) const;

private:
    // A loop while loops are separated: degree[i] is 2 for a node passed once, more for a node
    // where the loop touches itself; one entry per node (the closing repetition is no node).
    struct sOrderedEdgeNew : sOrderedEdge {
        sOrderedEdgeNew() = default;
        explicit sOrderedEdgeNew(const sOrderedEdge& edge);
        CZPK_Array<int> degree;
    };
    struct sNode {
        int ptIndex = -1;
        int position = -1;
    };

    void ComputeDegree(sOrderedEdgeNew* edge) const;
    // Appends the simple loops of the loop, in the order a work stack of split loops gives them:
    // at the first node passed more than once the loop splits into its inner loop up to the next
    // pass of that point and the remainder; the remainder comes apart first, then the inner loop.
    void SeperateLoops(const sOrderedEdgeNew& edge, CZPK_Array<sOrderedEdge>* out) const;
    // With checked, every triangle's references are checked and the triangles with an open side
    // handed back there.
    void WalkLoops(CZPK_Array<sOrderedEdge>* pEdges, bool firstLoopOnly, CTriangle* pStartTri,
                   std::vector<int>* checked = nullptr) const;
    void SeparateAll(CZPK_Array<sOrderedEdge>* pEdges) const;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CTriangulation_Extract::sOrderedEdge, "struct VUZ::CTriangulation_Extract::sOrderedEdge")
VUZ_DECLARE_TYPE_NAME(VUZ::CTriangulation_Extract::sOrderedEdgeNew,
                      "struct VUZ::CTriangulation_Extract::sOrderedEdgeNew")
VUZ_DECLARE_TYPE_NAME(VUZ::CTriangulation_Extract::sNode, "struct VUZ::CTriangulation_Extract::sNode")

VUZ_EXTERN_ARRAY(VUZ::CTriangulation_Extract::sOrderedEdge)
