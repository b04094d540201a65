// The elements of the half-edge triangle mesh: vertices, half-edges and triangle faces, living in
// the mesh's chunked object pools and linked by plain pointers. The elements own nothing but a
// vertex's auxiliary data; the mesh creates, links and frees them. A half-edge's auxiliary data is
// held by the mesh beside its pools (CTriMesh::SetEdgeAux): no half-edge pays for it unless asked.
//
// Rings: around a face, next leads through its half-edges back to the first; around a vertex v the
// half-edges that start at v are reached from v's edge by e -> (twin of e).next.
//
// Every ring walk takes a step limit: on a corrupt mesh a ring may never return to its start, so
// the mesh passes the number of its half-edges in use. A walk that reaches the limit ends as if it
// had met a null link.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"
#include "VUZ/VUZ_Base/Containers/VUZ_SingleObjects.h"

#include <cstdint>

namespace VUZ {

class CVertex;
class CHalfEdge;
class CTriFace;

// No limit: for callers that know their rings are closed.
inline constexpr int32_t kMeshWalkUnbounded = INT32_MAX;

// Auxiliary data hung on a vertex (which owns it while it is set) or, through the mesh, a half-edge.
class VUZ_API CMeshAuxData {
public:
    virtual ~CMeshAuxData();
};

class VUZ_API CHalfEdge {
public:
    CHalfEdge() : twin(nullptr), next(nullptr), face(nullptr), vertex(nullptr), flag(0) {}

    // The half-edge whose next is this one (following next around the loop); this one when its next
    // is itself; null without next or when the loop does not come back within the limit.
    CHalfEdge* GetPrev(int32_t maxSteps = kMeshWalkUnbounded);
    // No face here or on the twin.
    bool IsBoundary() const;
    // Squared distance from the origin to the twin's origin; 0 when anything is missing.
    float GetSquaredLength() const;
    // The half-edge from a to b, or null.
    static CHalfEdge* GetCommonEdge(CVertex* a, CVertex* b, int32_t maxSteps = kMeshWalkUnbounded);

    // The end vertex: the twin's origin, else the next one's origin; null when neither is there.
    CVertex* GetEnd() const;

    CHalfEdge* twin; // the same edge the other way
    CHalfEdge* next; // next of the face, or of the boundary loop
    CTriFace* face;  // null on a boundary loop
    CVertex* vertex; // origin
    int32_t flag;    // 500 boundary, 1 touched by a split or flip, 10 queued by densimation
};

class VUZ_API CVertex {
public:
    // Flag values.
    enum : int32_t {
        FLAG_NONE = 0,
        FLAG_COLLAPSED_INTERIOR = 10,  // an interior vertex that absorbed an edge collapse
        FLAG_MARKED_BOUNDARY = 500,    // on the marked boundary loop
        FLAG_COLLAPSED_BOUNDARY = 600, // a boundary vertex that absorbed an edge collapse
    };

    CVertex() : point(nullptr), edge(nullptr), aux(nullptr), flag(0) {}
    CVertex(CPoint3f* p, CHalfEdge* e) : point(p), edge(e), aux(nullptr), flag(0) {}

    // The outgoing half-edge that ends at other, or null.
    CHalfEdge* GetEdgeTo(CVertex* other, int32_t maxSteps = kMeshWalkUnbounded);
    // Some outgoing half-edge has no face; false at a missing twin, a closed ring or without edge.
    bool IsBoundary(int32_t maxSteps = kMeshWalkUnbounded) const;
    // This vertex lies inside the zone of one of the faces around other.
    bool IsBreaching(CVertex* other, int32_t maxSteps = kMeshWalkUnbounded) const;
    // true: the mean of this point and its neighbours; false: the mean of the centres of the faces
    // around it. The own point when nothing is found.
    CPoint3f GetAveragePt(const bool& useVertices, int32_t maxSteps = kMeshWalkUnbounded) const;
    // The twin of v's edge (a half-edge ending at v); null for null v or v without edge.
    static CHalfEdge* FirstHomeEdge(CVertex* v);
    // The next home edge of v after e; null when the ring is complete or cannot continue.
    static CHalfEdge* NextHomeEdge(CVertex* v, CHalfEdge* e);

    CPoint3f* point;   // in the mesh's point pool
    CHalfEdge* edge;   // one half-edge starting here
    CMeshAuxData* aux; // owned while set
    int32_t flag;
};

class VUZ_API CMeshFace {
public:
    enum eFaceType : int32_t { TRI_EDGE_FACE = 0 };

    explicit CMeshFace(eFaceType t) : edge(nullptr), index(0), reserved(0), type(t) {}

    bool IsTriEdgeFace() const { return type == TRI_EDGE_FACE; }
    // The number of half-edges in the face's loop; 0 without edge or when the loop does not close.
    int32_t NumOfFaces(int32_t maxSteps = kMeshWalkUnbounded) const;
    // Mean of the three corners' points; (0, 0, 0) when the chain is incomplete.
    CPoint3f GetCenterOfMass() const;

    CHalfEdge* edge; // one of its half-edges
    int32_t index;   // scratch index of the conversions, 0 otherwise
    int32_t reserved;
    eFaceType type;
};

class VUZ_API CTriFace : public CMeshFace {
public:
    // The normal starts at zero without the change notice a point's setters send: no array holds it.
    CTriFace() : CMeshFace(TRI_EDGE_FACE), mark(0), normal() {}

    // The origins of edge, edge.next and edge.next.next; false, nothing written, when the chain is
    // incomplete.
    bool GetVertexOfFace(CVertex*& a, CVertex*& b, CVertex*& c) const;
    bool GetVertexOfFace(CVertex** three) const;
    // The three corner points; false when a corner or its point is missing.
    bool GetCorners(CPoint3f& a, CPoint3f& b, CPoint3f& c) const;
    // |(p1 - p0) x (p2 - p0)| / 2; 0 when the chain is incomplete.
    double GetArea() const;
    // The twin of one of the three half-edges has no face.
    bool IsBoundaryTriFace() const;

    static CHalfEdge* FirstCommonEdge(CTriFace* f1, CTriFace* f2);
    static CTriFace* RightFace(CHalfEdge* e);
    static CTriFace* LeftFace(CHalfEdge* e);
    static CTriFace* FirstFace(CVertex* v, CHalfEdge*& e);
    static CTriFace* NextFace(CVertex* v, CHalfEdge*& e);
    // Makes e and the half-edge of f that runs from e's end to e's origin twins.
    static bool MatchTwins(CHalfEdge* e, CTriFace* f, int32_t maxSteps = kMeshWalkUnbounded);
    // Turns the edge e inside the quadrilateral of its two faces; normals are not updated.
    static bool FlipCross(CHalfEdge* e);
    static bool Flip(CTriFace* f1, CTriFace* f2);
    // Outgoing half-edges of v that have a face, in ring order, stopping at a missing twin.
    static int32_t NumFacesSharing(const CVertex* v, int32_t maxSteps = kMeshWalkUnbounded);
    static CTriFace* TriFaceGivenVertex(CVertex* a, CVertex* b, CVertex* c, int32_t maxSteps = kMeshWalkUnbounded);

    int32_t mark;    // 1 once marked by the planar face marking
    CPoint3f normal; // unit normal kept by the mesh
};

// One entry of a vertex's list of outgoing half-edges while a mesh is filled from arrays.
struct VUZ_API EdgeNode {
    enum : int32_t { STATE_OPEN = 0, STATE_BOUNDARY = 1, STATE_PAIRED = 2 };

    EdgeNode() : edge(nullptr), next(nullptr), state(STATE_OPEN) {}

    CHalfEdge* edge;
    EdgeNode* next;
    int32_t state;
};

// A face and its area, as the planar face marking records them.
struct VUZ_API FaceArea {
    CTriFace* face = nullptr;
    float area = 0.0f;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::FaceArea, "struct VUZ::FaceArea")
VUZ_DECLARE_TYPE_NAME(VUZ::CHalfEdge, "class VUZ::CHalfEdge")
VUZ_DECLARE_TYPE_NAME(VUZ::CVertex, "class VUZ::CVertex")
VUZ_DECLARE_TYPE_NAME(VUZ::CMeshFace, "class VUZ::CMeshFace")
VUZ_DECLARE_TYPE_NAME(VUZ::CTriFace, "class VUZ::CTriFace")
VUZ_DECLARE_TYPE_NAME(VUZ::EdgeNode, "struct VUZ::EdgeNode")

extern template class VUZ_API VUZ::CSingleObjects<VUZ::CPoint3f>;
extern template class VUZ_API VUZ::CSingleObjects_Iterator<VUZ::CPoint3f>;
extern template class VUZ_API VUZ::CSingleObjects<VUZ::CTriFace>;
extern template class VUZ_API VUZ::CSingleObjects_Iterator<VUZ::CTriFace>;
extern template class VUZ_API VUZ::CSingleObjects<VUZ::CVertex>;
extern template class VUZ_API VUZ::CSingleObjects_Iterator<VUZ::CVertex>;
extern template class VUZ_API VUZ::CSingleObjects<VUZ::CHalfEdge>;
extern template class VUZ_API VUZ::CSingleObjects_Iterator<VUZ::CHalfEdge>;
extern template class VUZ::CSingleObjects<VUZ::EdgeNode>;
VUZ_EXTERN_ARRAY(VUZ::FaceArea)
