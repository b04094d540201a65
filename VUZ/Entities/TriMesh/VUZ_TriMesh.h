// The half-edge triangle mesh ("mesh net"): a geometric entity whose triangles, vertices and edges
// are linked objects, so that local edits (collapsing, splitting and flipping edges, removing
// vertices, walking around a vertex or along a boundary) cost constant time. Callers convert a
// triangulation into a mesh, edit it and convert it back; a mesh is never written to a model file.
//
// Pool order: the mesh visits its elements in the iteration order of its pools (chunks in the order
// they were added, within a chunk the most recently taken record first). A record given back is
// reused by a later New without being cleared, so every operation that creates an element sets all
// of its fields. The order is observable: ConvertFrom followed by ConvertTo lists points and
// triangles in the reverse of the input order.
//
// Failures show in the results (false, null, 0); only GetCenMass, GetMin and GetMax run in the
// standard operation frame. Operations that need a well-formed mesh check IsMeshnetSane first and
// do nothing on a mesh that fails it.
#pragma once

#include "VUZ/Entities/TriMesh/VUZ_CostQueue.h"
#include "VUZ/Entities/TriMesh/VUZ_MeshElements.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace VUZ {

class CTriangulation;
class CPointSet;
class CTriMesh;
namespace mesh_detail {
struct sPosition;
}

VUZ_EXTERN_CLASS_LIST(CTriMesh);
extern template class VUZ_API CRenderCallbacks<CTriMesh>;

// The vertex's auxiliary record while the mesh is decimated.
class VUZ_API CVertexCost final : public CMeshAuxData {
public:
    explicit CVertexCost(double c) : cost(c), flag(0) {}
    // A decimation makes a record for every vertex and frees them one by one: records are cut
    // from blocks of their own, side by side in the order they are made, and a block goes back to
    // the heap once all its records are freed (by whichever thread).
    static void* operator new(std::size_t size);
    static void operator delete(void* record) noexcept;
    double cost;
    // No farther from the vertex's point than this are the points its ring walk reaches (rounded
    // up; infinite when not known), while the removal loop runs.
    float reach = HUGE_VALF;
    // How far the surface round the vertex may lie from the surface the run began with: the changes
    // of the collapses it absorbed, added up.
    float error = 0.0f;
    // The least pass bound at which its last refused judgement could go otherwise (rounded down).
    float need = 0.0f;
    uint8_t flag;
};

class VUZ_API CTriMesh : public CRealEntity,
                         public CRenderCallbacks<CTriMesh>,
                         public CParallelLinkListElement<CTriMesh> {
public:
    enum ESmoothType : int32_t {
        SMOOTH_NEIGHBOUR_MEAN = 0, // mean of the vertex and its neighbours
        SMOOTH_FACE_CENTRES = 1,   // mean of the centres of the faces around the vertex
    };

    // Cost to vertex, ascending, unique keys (a present key is raised by 1e-6 until it is unique):
    // an ordered map of wide nodes (VUZ_CostQueue.h).
    using CostPriorityQueue = CCostQueue;
    // Squared edge length to half-edge, ascending; equal keys in insertion order.
    using DistPriorityQueue = std::multimap<float, CHalfEdge*>;
    // The vertices an edge collapse removed; their cost records are left to the caller.
    using VertexList = std::vector<CVertex*>;

    // Every entity list, the current layer and the global mesh list; named "MeshNet-%.3d".
    CTriMesh();
    // Outside the entity lists, in the given mesh list (none for null); named as above.
    explicit CTriMesh(CParallelLinkListHeader<CTriMesh>* header);
    // A member-wise copy would share the pools' chunks; Copy makes independent copies.
    CTriMesh(const CTriMesh&) = delete;
    CTriMesh& operator=(const CTriMesh&) = delete;
    ~CTriMesh() override;

    // ---- filling and emptying ----
    // Empties the four pools; the cached centre and box go back to the marker, the reserved word
    // to 0; the hole count stays.
    void Reset();
    // Replaces the elements by the triangulation's points and triangles; null does nothing.
    void ConvertFrom(const CTriangulation* triangulation);
    // Replaces the triangulation's contents by the mesh; null does nothing.
    void ConvertTo(CTriangulation* triangulation) const;
    // Points (x, y, z each) and triangles (three point indices each). False, mesh unchanged, for
    // null arrays, counts below 1 or an index outside 0 ... numPts - 1. Only the boundary loop of
    // the first boundary half-edge in pool order is linked and the hole count stays: a result with
    // several loops (two separate triangles, an annulus) is not sane, so the operations that need
    // a sane mesh (decimation, refinement) leave it alone. ConvertFrom links every loop.
    bool ScratchPopulate(const float* coordinates, int32_t numPts, const int32_t* indices, int32_t numTris);
    // An independent copy of the source through a temporary triangulation; null does nothing.
    void Copy(const CTriMesh* source);
    // Boundary loops minus one as ConvertFrom counted them.
    int GetNumOfHolesInMesh() const { return m_iNumHoles; }

    // ---- entity slots ----
    void Transform(const CMatrix4&) override {}
    CPoint3f GetCenMass() override;
    CPoint3f GetMin() override;
    CPoint3f GetMax() override;
    void Render() override { CRenderCallbacks<CTriMesh>::Static(this); }
    void RenderMoving() override { CRenderCallbacks<CTriMesh>::Moving(this); }
    void ImportVUV(std::istream&, sVUV_IndexBlock&, int) override {}
    void ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int) override {}
    // "MeshNet Properties :" and the counts of points, triangles and open edges.
    void Properties() const override;
    using CRealEntity::Properties;

    // ---- checks, normals and counts ----
    bool IsVertexSane(const CVertex* vertex) const;
    bool IsMeshnetSane() const;
    // Why IsMeshnetSane fails, in the user's words with the place; empty for a sane mesh.
    std::string GetMeshnetFault() const;
    bool IsMeshSinglyConnected() const;
    bool UpdateTriangleNormal(CTriFace* face);
    bool UpdateTriangles();
    int ComputeNumOpenEdges() const;
    int ComputeTotalNumEdgePairs() const;
    double GetSurfaceArea() const;
    void ExtractCMass(CPoint3f* centre);

    // ---- transforms (positions only; normals and the cached centre and box stay) ----
    void Translate(double dx, double dy, double dz);
    void Scale(double sx, double sy, double sz);
    void MirrorX();
    void MirrorY();
    void MirrorZ();

    // ---- marks ----
    void ResetVertexFlags();
    void ResetEdgeFlags();
    // Marks the boundary loop met first (half-edges, twins and origins) with 500; every other
    // half-edge and vertex flag becomes 0.
    void MarkBoundaryEdgesAndVertices();

    // ---- extraction into point sets (nothing for null) ----
    void ExtractPointSet(CPointSet* points) const;
    void ExtractOpenEdgePoints(CPointSet* points) const;
    void ExtractEdges(CPointSet* points) const;
    void ExtractOrderedEdges(CPointSet* points) const;

    sMD5CheckSumValue GetCRC() const;

    // Moves vertices to neighbourhood averages; false for fewer than 1 iteration or an insane mesh.
    bool Smooth(int iterations, bool keepBoundary, ESmoothType type);

    // ---- decimation and edge collapse ----
    // What a Decimation did: the vertices it was to remove (0 when it did not run), those it
    // removed, and the vertices whose cheapest collapse it refused because the collapse would have
    // folded the surface or joined it to itself.
    struct sDecimationOutcome {
        int32_t asked = 0;
        int32_t removed = 0;
        int32_t refused = 0;
    };
    // Removes percent of the vertices, cheapest first; nothing outside 1 ... 99 or on an insane mesh.
    // A collapse or a vertex removal that would fold the surface or join it to itself is skipped,
    // so fewer may go than asked. The run's state lives only for the call; what it did is returned.
    sDecimationOutcome Decimation(float percent);
    // Decimation of a mesh the caller found sane (GetMeshnetFault empty) and has not changed since:
    // the same removals without that check made again.
    sDecimationOutcome DecimationOfSaneMesh(float percent);
    // A collapse of the half-edge is legal when it keeps the marked boundary, folds no three faces
    // onto each other around a corner of valence three, keeps the link (the two ends share no
    // neighbour but the third corners of the edge's faces, and an inner edge does not join two
    // boundary vertices) and turns over or flattens no face around either end at the new position.
    bool CanCollapseEdge(const CHalfEdge* edge, CHalfEdge*& unused) const;
    // Collapses the half-edge's origin into its end: the faces removed (2 interior, 1 boundary), 0
    // when nothing was done. The reference becomes null once the half-edge is gone.
    int FaceEdgeCollapse(CHalfEdge*& edge, VertexList* removed);

    // ---- refinement ----
    // Splits the edge at t (0 < t < 1): the new half-edge from the edge's origin to the new vertex,
    // or null. A half-edge without face is replaced by its twin (the reference changes).
    CHalfEdge* FaceEdgeSplit(CHalfEdge*& edge, float t);
    bool SplitAllEdges(bool allEdges, float t);
    // Adds percent more vertices by splitting the longest edges; nothing unless percent > 1 on a
    // sane mesh.
    void Densimation(float percent);
    bool TriFaceRefineAround(CVertex* vertex, bool mark);
    bool PerformAllEdgeFlips();
    // Decimates or densimates towards a number of points per unit area.
    void ReMesh(float density);

    // ---- planar polygons ----
    bool Triangulate2D(int numPts, const CPoint3f* points, const CPoint3f* normal, bool antiClockwise);
    bool EdgeBreaker2D(float maxLength, float minLength, bool includeBoundary);
    int32_t EdgeCollapse2D(float length, bool includeBoundary);

    // ---- the pools (the add-in creates and walks elements in them) ----
    CSingleObjects<CPoint3f>& GetPointPool() { return m_Points; }
    CSingleObjects<CTriFace>& GetFacePool() { return m_Faces; }
    CSingleObjects<CVertex>& GetVertexPool() { return m_Vertices; }
    CSingleObjects<CHalfEdge>& GetHalfEdgePool() { return m_HalfEdges; }
    int GetNumPoints() const { return m_Points.NumUsed(); }
    int GetNumVertices() const { return m_Vertices.NumUsed(); }
    int GetNumFaces() const { return m_Faces.NumUsed(); }
    int GetNumHalfEdges() const { return m_HalfEdges.NumUsed(); }
    int32_t GetReserved() const { return m_iReserved; }

    // ---- auxiliary data of half-edges ----
    // Held beside the pools, so that only the half-edges given one pay for it. The mesh owns it:
    // a new one frees the one it replaces, and deleting the half-edge, Reset and the conversions
    // free it. Null for a half-edge without one.
    void SetEdgeAux(const CHalfEdge* edge, CMeshAuxData* aux);
    CMeshAuxData* GetEdgeAux(const CHalfEdge* edge) const;

protected:
    void ComputeCentreOfMass(CPoint3f* centre) const;
    void ComputeMinMaxBox(CPoint3f* min, CPoint3f* max) const;

private:
    friend struct CTriMeshTestAccess;
    class CWalkScope;
    // One decimation's queue, loop and outcome (VUZ_TriMesh_DecimationRun.h).
    class CDecimationRun;

    void Init();
    void SetConnectivityForBoundaryWithSeed(CHalfEdge* seed);
    void DeleteVtxAuxData();
    void DeleteEdgeAuxData();
    // True when IsMeshnetSane's walks would all pass, shown by passes over the pools whose reads
    // do not wait on one another; false when that proof does not go through, and the walks decide.
    bool ProvedSane() const;
    // Smooth's passes on a net already known sane: what a caller that keeps the net sane between
    // its own passes runs, without proving it again each time.
    void SmoothPasses(int iterations, bool keepBoundary, ESmoothType type);
    void FreeAllAuxData();

    double GetVertexCost(const CVertex* vertex) const;
    // The cost, with the reach of the vertex's ring (CVertexCost::reach) into reach.
    double GetVertexCost(const CVertex* vertex, float& reach) const;
    // The same inside a walk scope held by the caller, with its cap: what threads beside it call.
    double RingCost(const CVertex* vertex, float& reach, int32_t cap) const;
    enum ECollapseRefusal {
        COLLAPSE_OK,
        COLLAPSE_NO_EDGE,
        COLLAPSE_MARKED,
        COLLAPSE_VALENCE_THREE,
        COLLAPSE_LINK,
        COLLAPSE_FOLD,
        COLLAPSE_OFF_SURFACE,
        COLLAPSE_CROSSING, // a face it would make crosses one near it (the decimation's own test)
    };
    // The decimation's passes, each allowing a collapse a wider change of the surface than the one
    // before (the last any place the fold guard allows); a pass begins when the one before has
    // judged every vertex in vain. From the second pass on, a vertex whose cheapest neighbour
    // refuses tries its other neighbours, cheapest first (on a CAD part the cheapest is often
    // across a rim; in the tightest pass a smooth scan's refusals would cost every edge for none).
    static constexpr int kSurfacePasses = 9;
    static constexpr int kOtherEdgesFrom = 1;
    // What a pass's judgement tells of the surface: for an accepted collapse the kept end's distance
    // from the source after it; for any, the least bound a later pass must give for a place passed
    // over here to keep the surface (infinite when no bound would), which spares the later passes
    // judging again what they would refuse as this one did.
    struct sSurfaceBound {
        double error = 0.0;
        double need = HUGE_VAL;
    };
    // Why CanCollapseEdge refuses the half-edge, in the order the tests are made; for an accepted
    // collapse, at (when given) receives the place the collapse gives the end.
    //
    // The two-ring rule, which the decimation's loop relies on to pass a refused vertex by: the
    // answer reads nothing but the faces, points and flags of the rings of the edge's two ends and
    // the scale fixed for the outermost operation (CollapseSize), so it stays the same until
    // something changes within two steps of the edge's origin.
    //
    // Without a pass the end goes where the collapse's own rule puts it. In a decimation's pass the
    // place is the first of the places CollapsePlace tries that keeps the surface within the pass's
    // tolerance, and bound (when given) receives what the judgement found of the surface.
    ECollapseRefusal CollapseRefusal(const CHalfEdge* edge, float* at = nullptr, int pass = -1,
                                     sSurfaceBound* bound = nullptr) const;
    // The place that keeps the surface, for a collapse that passed the tests before the fold guard:
    // the new place must lie near the planes of the faces round both ends and leave the points that
    // go near the faces after the collapse, within a tolerance taken from the neighbourhood: the
    // rounding of the points where an end's own place keeps every plane (a flat face stays flat,
    // a rim on its line), else twice the better end's change, at most what the pass's share of the
    // box diagonal leaves once the ends' own distance from the source (CVertexCost::error) is met.
    // The places tried: the collapse's own, the point nearest the planes round both ends, the end
    // where it stands, the origin's place. A point of an open border moves only along it. Besides
    // the fold guard, no face left may turn by more than 60 degrees from its own side.
    // Nor may a side of a face left fold it back onto its neighbour (their normals more than 150
    // degrees apart) where the two were not folded before.
    // COLLAPSE_OFF_SURFACE when no place keeps the surface, COLLAPSE_FOLD when each that does
    // fails the fold guard.
    ECollapseRefusal CollapsePlace(const CHalfEdge* edge, int pass, float* at, sSurfaceBound* bound) const;
    // Whether the collapse, its end put at the place, folds a face round the end onto the face
    // across that face's far side where the two were not folded: the one test of a collapse that
    // reads past the two rings of the edge's origin, which CollapsePlace leaves to the decimation's
    // run; across receives the first face folded onto.
    bool CollapseFoldsBeyond(const CHalfEdge* edge, const float* at, const CTriFace*& across) const;
    // The bound on the surface's distance from the source in the pass, over the box diagonal;
    // infinite in the last.
    static double PassShare(int pass);
    bool CanCollapseCauseManifold(const CHalfEdge* edge) const;
    // Whether the collapse would leave a face round it with no neighbour on any side (a piece of
    // surface cut down to one triangle).
    bool CollapseLeavesLoneTriangle(const CHalfEdge* edge) const;
    bool CheckForManifold(const CHalfEdge* edge) const;
    // The link condition of the collapse (edge and twin present).
    bool CollapseKeepsLink(const CHalfEdge* edge) const;
    // Whether the collapse, with the end moved to the place the collapse gives it, puts that place
    // off the plane of a face around the origin or the end (by more than a thousandth of the box
    // diagonal), or turns a surviving face over (new normal . old normal <= 0) or leaves it
    // without area (rounding against the box); face gets a half-edge of the first such face, the
    // origin's ring first, else null. Without the edge or its twin: false.
    bool CanCollapseCauseOverlapTris(const CHalfEdge* edge, CHalfEdge*& face) const;
    // CanCollapseCauseOverlapTris; when nothing turns, at (when given) receives the place.
    bool CollapseTurnsFaces(const CHalfEdge* edge, CHalfEdge*& face, float* at) const;
    // The same with the end moved to the given place (and the mean normal it carries).
    bool FacesTurnAt(const CHalfEdge* edge, const mesh_detail::sPosition& target, CHalfEdge*& face) const;
    // FaceEdgeCollapse with the end's new place given (as the check found it), or found when null.
    int FaceEdgeCollapseAt(CHalfEdge*& edge, VertexList* removed, const float* at);
    // The diagonal of the mesh's box, the scale of the collapse checks.
    double CollapseSize() const;
    bool DeleteVertexWithoutCollapse(CVertex* vertex, CHalfEdge*& remaining);
    // The fan of three faces round a vertex that DeleteVertexWithoutCollapse would replace by one
    // (A, B, C); false when it would refuse. e0 runs from the vertex to A.
    struct sValenceThreeFan {
        CHalfEdge *e0, *e0n, *e0p, *t0, *t0n, *t0p, *e1, *e1n, *e1p;
        CTriFace *F0, *F1, *F2;
        CVertex *A, *B, *C;
    };
    bool ValenceThreeFan(CVertex* vertex, sValenceThreeFan& fan) const;
    // Why the decimation's pass refuses the fan's removal: judged as the collapse of the vertex
    // into A with A kept where it stands, which leaves the same triangle (A, B, C), by the same
    // measure and tolerance as CollapsePlace (the last pass has none) and the same fold guard.
    ECollapseRefusal RemovalRefusal(const sValenceThreeFan& fan, int pass, sSurfaceBound* bound = nullptr) const;
    CHalfEdge* GetPreviousEdge(const CHalfEdge* edge) const;

    void DensimateBasedOnQueue(DistPriorityQueue* queue, float percent);
    static double GetAspectRatio(CPoint3f p1, CPoint3f p2, CPoint3f p3);
    bool CanFlipEdge(CHalfEdge* edge) const;

    void DecimateTriangles2D(float percent, bool skipBoundary);

    // Element bookkeeping: every new element gets all its fields set; every deletion frees the
    // element's auxiliary data and is recorded during a collapse pass.
    CHalfEdge* NewHalfEdge(CVertex* origin, CTriFace* face, CHalfEdge* next, CHalfEdge* twin, int32_t flag);
    CTriFace* NewFace(CHalfEdge* edge);
    CVertex* NewVertex(const CPoint3f& position, CHalfEdge* edge);
    void DeleteHalfEdge(CHalfEdge* edge);
    void DeleteFace(CTriFace* face);
    // Frees the point and the vertex; the cost record stays for the caller when keepAux is set.
    void DeleteVertex(CVertex* vertex, bool keepAux);

    // Steps any ring or loop walk may take: the half-edges in use (plus those made meanwhile).
    int32_t WalkCap() const { return m_iWalkCap; }

    CPoint3f m_CenMass;
    CPoint3f m_Min;
    CPoint3f m_Max;
    CSingleObjects<CPoint3f> m_Points;
    CSingleObjects<CTriFace> m_Faces;
    CSingleObjects<CVertex> m_Vertices;
    CSingleObjects<CHalfEdge> m_HalfEdges;
    std::unordered_map<const CHalfEdge*, CMeshAuxData*> m_EdgeAux;
    int32_t m_iReserved;
    int32_t m_iNumHoles;

    mutable int32_t m_iWalkCap;
    mutable int32_t m_iWalkDepth;
    // While a collapse pass runs: the half-edges it deleted (a later New may reuse their records).
    std::unordered_set<const CHalfEdge*>* m_pPassDeleted;
    // The collapse checks' scale for the outermost operation in progress; below 0 until needed.
    mutable double m_dCollapseSize = -1.0;
    // The planar collapse finds the split fans again with a walk of the pools before each collapse
    // instead of keeping its marks up to date (the reference the marks are checked against).
    bool m_bPlainSplitFans = false;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CTriMesh, "class VUZ::CTriMesh")
