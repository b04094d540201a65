/*
 * Walks and edits the links of a half-edge triangle mesh: it finds neighbours, counts and averages
 * around vertices and faces, measures triangles, pairs twins and turns edges. Vertex queries step
 * from the vertex's edge to the twin's next, so they depend on edge, twin and next agreeing.
 * Corner points pass from GetVertexOfFace through GetCorners to GetArea and IsBreaching. No
 * element is allocated or freed here; links are written in MatchTwins and FlipCross alone, and
 * both finish their checks before the first write.
 */
#include "VUZ/Entities/TriMesh/VUZ_MeshElements.h"

#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"

#include <cmath>

// These definitions answer the header's extern template declarations, which keep other units from
// instantiating the classes themselves. A declaration there without its definition here ends in
// unresolved symbols at link time.
template class VUZ::CSingleObjects<VUZ::CPoint3f>;
template class VUZ::CSingleObjects_Iterator<VUZ::CPoint3f>;
template class VUZ::CSingleObjects<VUZ::CTriFace>;
template class VUZ::CSingleObjects_Iterator<VUZ::CTriFace>;
template class VUZ::CSingleObjects<VUZ::CVertex>;
template class VUZ::CSingleObjects_Iterator<VUZ::CVertex>;
template class VUZ::CSingleObjects<VUZ::CHalfEdge>;
template class VUZ::CSingleObjects_Iterator<VUZ::CHalfEdge>;
template class VUZ::CSingleObjects<VUZ::EdgeNode>;
template class VUZ::CZPK_Array_Base<VUZ::FaceArea>;
template class VUZ::CZPK_Array<VUZ::FaceArea>;

// A mesh of n triangles holds some 3n half-edges and n faces: their records' size is its memory.
// The pool's chunk number fits in each element's tail padding.
static_assert(sizeof(VUZ::CSingleObjects<VUZ::CHalfEdge>::Record) == 40);
// An edge pointer (8 bytes), index, reserved, type and mark (16) and the normal (12) make 36
// bytes, which leaves 4 for the chunk number. One more int32_t field would break this check.
static_assert(sizeof(VUZ::CSingleObjects<VUZ::CTriFace>::Record) == 40);
static_assert(sizeof(VUZ::CSingleObjects<VUZ::CVertex>::Record) == 32);
static_assert(sizeof(VUZ::CSingleObjects<VUZ::CPoint3f>::Record) == 16);

namespace VUZ {

// The mesh deletes auxiliary records through pointers to this base, so the destructor must stay
// virtual for a derived record's own destructor to run.
CMeshAuxData::~CMeshAuxData() = default;

// ---- half-edge ------------------------------------------------------------------------------

CHalfEdge* CHalfEdge::GetPrev(int32_t maxSteps)
{
    if (!next)
        return nullptr;
    CHalfEdge* p = this;
    for (int32_t steps = 0; p->next != this; ++steps) {
        // The limit counts moves of p. In a triangle p moves twice before its next is this one, so
        // a limit of 2 finds the previous half-edge and a limit of 1 gives null.
        if (steps >= maxSteps)
            return nullptr;
        p = p->next;
        if (!p->next)
            return nullptr;
    }
    return p;
}

// A missing twin counts as boundary here, while CTriFace::IsBoundaryTriFace passes over it.
bool CHalfEdge::IsBoundary() const { return !face || !twin || !twin->face; }

float CHalfEdge::GetSquaredLength() const
{
    if (!twin || !vertex || !twin->vertex || !vertex->point || !twin->vertex->point)
        return 0.0f;
    const CPoint3f& a = *vertex->point;
    const CPoint3f& b = *twin->vertex->point;
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return static_cast<float>(dx * dx + dy * dy + dz * dz);
}

CHalfEdge* CHalfEdge::GetCommonEdge(CVertex* a, CVertex* b, int32_t maxSteps)
{
    return a ? a->GetEdgeTo(b, maxSteps) : nullptr;
}

CVertex* CHalfEdge::GetEnd() const
{
    if (twin)
        return twin->vertex;
    return next ? next->vertex : nullptr;
}

// ---- vertex ---------------------------------------------------------------------------------

CHalfEdge* CVertex::GetEdgeTo(CVertex* other, int32_t maxSteps)
{
    CHalfEdge* e = edge;
    for (int32_t steps = 0; e && steps <= maxSteps; ++steps) {
        // The end is read from the twin alone, so a half-edge without twin never matches, and the
        // walk cannot go past it either.
        if (e->twin && e->twin->vertex == other)
            return e;
        if (!e->twin)
            return nullptr;
        // The twin runs back into this vertex, so its next starts here again: from this-a the walk
        // crosses a-this and arrives at this-b.
        e = e->twin->next;
        if (e == edge)
            return nullptr;
    }
    return nullptr;
}

bool CVertex::IsBoundary(int32_t maxSteps) const
{
    const CHalfEdge* e = edge;
    for (int32_t steps = 0; e && steps <= maxSteps; ++steps) {
        // The flag plays no part: the answer comes from the links, so it stays right whether or
        // not the boundary has been marked.
        if (!e->face)
            return true;
        if (!e->twin)
            return false;
        e = e->twin->next;
        if (e == edge)
            return false;
    }
    return false;
}

bool CVertex::IsBreaching(CVertex* other, int32_t maxSteps) const
{
    if (!other || !point)
        return false;
    const CHalfEdge* e = other->edge;
    for (int32_t steps = 0; e && steps <= maxSteps; ++steps) {
        CPoint3f a, b, c;
        // Only the inside answer counts. A face with a missing corner is passed over and the walk
        // goes on to the next one.
        if (e->face && e->face->GetCorners(a, b, c) &&
            CMisc::IsPointOutsideTriangleZone(a, b, c, *point) == EPntTri_Inside)
            return true;
        if (!e->twin)
            return false;
        e = e->twin->next;
        if (e == other->edge)
            return false;
    }
    return false;
}

CPoint3f CVertex::GetAveragePt(const bool& useVertices, int32_t maxSteps) const
{
    const CPoint3f own = point ? *point : CPoint3f(0.0f, 0.0f, 0.0f);
    double sx = 0.0, sy = 0.0, sz = 0.0;
    int count = 0;
    if (useVertices) {
        sx = own.x;
        sy = own.y;
        sz = own.z;
        // The own point weighs as much as each neighbour: with itself at (0, 0, 0) and neighbours
        // at (3, 0, 0) and (0, 3, 0), count ends at 3 and the result is (1, 1, 0).
        count = 1;
    }
    const CHalfEdge* e = edge;
    for (int32_t steps = 0; e && steps <= maxSteps; ++steps) {
        if (useVertices) {
            // GetEnd falls back on the next half-edge's origin, so the last neighbour before a
            // missing twin is still counted; the twin is tested only afterwards.
            const CVertex* end = e->GetEnd();
            if (end && end->point) {
                sx += end->point->x;
                sy += end->point->y;
                sz += end->point->z;
                ++count;
            }
        } else if (e->face) {
            const CPoint3f c = e->face->GetCenterOfMass();
            sx += c.x;
            sy += c.y;
            sz += c.z;
            ++count;
        }
        if (!e->twin)
            break;
        e = e->twin->next;
        if (e == edge)
            break;
    }
    if (count < 1)
        return own;
    return CPoint3f(static_cast<float>(sx / count), static_cast<float>(sy / count), static_cast<float>(sz / count));
}

// Starts a loop that NextHomeEdge continues until null. Both read v's edge afresh, so it must not
// change while the loop runs.
CHalfEdge* CVertex::FirstHomeEdge(CVertex* v) { return v && v->edge ? v->edge->twin : nullptr; }

CHalfEdge* CVertex::NextHomeEdge(CVertex* v, CHalfEdge* e)
{
    if (!v || !v->edge || !e || !e->next || e->next->vertex != v)
        return nullptr;
    // The twin of v's edge was the first one handed out, so going on would start the ring again.
    if (e->next == v->edge)
        return nullptr;
    return e->next->twin;
}

// ---- faces ----------------------------------------------------------------------------------

int32_t CMeshFace::NumOfFaces(int32_t maxSteps) const
{
    if (!edge)
        return 0;
    int32_t n = 0;
    const CHalfEdge* e = edge;
    do {
        ++n;
        e = e->next;
        // The limit must be at least the loop's length: a triangle gives 3 with a limit of 3, but
        // 0 with a limit of 2.
        if (!e || n > maxSteps)
            return 0;
    } while (e != edge);
    return n;
}

CPoint3f CMeshFace::GetCenterOfMass() const
{
    const CHalfEdge* e0 = edge;
    const CHalfEdge* e1 = e0 ? e0->next : nullptr;
    const CHalfEdge* e2 = e1 ? e1->next : nullptr;
    if (!e2 || !e0->vertex || !e1->vertex || !e2->vertex || !e0->vertex->point || !e1->vertex->point ||
        !e2->vertex->point)
        return CPoint3f(0.0f, 0.0f, 0.0f);
    const CPoint3f& a = *e0->vertex->point;
    const CPoint3f& b = *e1->vertex->point;
    const CPoint3f& c = *e2->vertex->point;
    return CPoint3f(static_cast<float>((static_cast<double>(a.x) + b.x + c.x) / 3.0),
                    static_cast<float>((static_cast<double>(a.y) + b.y + c.y) / 3.0),
                    static_cast<float>((static_cast<double>(a.z) + b.z + c.z) / 3.0));
}

bool CTriFace::GetVertexOfFace(CVertex*& a, CVertex*& b, CVertex*& c) const
{
    const CHalfEdge* e0 = edge;
    const CHalfEdge* e1 = e0 ? e0->next : nullptr;
    const CHalfEdge* e2 = e1 ? e1->next : nullptr;
    // Only the chain is tested, not the origins: a, b or c may be null although the result is
    // true. GetCorners makes that further test.
    if (!e2)
        return false;
    a = e0->vertex;
    b = e1->vertex;
    c = e2->vertex;
    return true;
}

bool CTriFace::GetVertexOfFace(CVertex** three) const { return three && GetVertexOfFace(three[0], three[1], three[2]); }

bool CTriFace::GetCorners(CPoint3f& a, CPoint3f& b, CPoint3f& c) const
{
    CVertex *va, *vb, *vc;
    if (!GetVertexOfFace(va, vb, vc) || !va || !vb || !vc || !va->point || !vb->point || !vc->point)
        return false;
    a.RawSet(*va->point);
    b.RawSet(*vb->point);
    c.RawSet(*vc->point);
    return true;
}

double CTriFace::GetArea() const
{
    CPoint3f a, b, c;
    if (!GetCorners(a, b, c))
        return 0.0;
    const double ux = static_cast<double>(b.x) - a.x, uy = static_cast<double>(b.y) - a.y,
                 uz = static_cast<double>(b.z) - a.z;
    const double vx = static_cast<double>(c.x) - a.x, vy = static_cast<double>(c.y) - a.y,
                 vz = static_cast<double>(c.z) - a.z;
    // The cross product's length is twice the area: (0, 0, 0), (4, 0, 0), (0, 3, 0) give cz = 12
    // and an area of 6.
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    return std::sqrt(cx * cx + cy * cy + cz * cz) / 2.0;
}

bool CTriFace::IsBoundaryTriFace() const
{
    const CHalfEdge* e = edge;
    for (int i = 0; i < 3 && e; ++i, e = e->next)
        if (e->twin && !e->twin->face)
            return true;
    return false;
}

// The result belongs to f1 and its twin to f2, so the order of the arguments matters. A side
// without twin ends the search, even if a later side is shared.
CHalfEdge* CTriFace::FirstCommonEdge(CTriFace* f1, CTriFace* f2)
{
    if (!f1 || !f2)
        return nullptr;
    CHalfEdge* e = f1->edge;
    for (int i = 0; i < 3; ++i) {
        if (!e || !e->twin)
            return nullptr;
        if (e->twin->face == f2)
            return e;
        e = e->next;
    }
    return nullptr;
}

// For e running A to B in triangle A, B, C this is the face across B-C; LeftFace gives the one
// across C-A. Null where that side has no neighbour.
CTriFace* CTriFace::RightFace(CHalfEdge* e) { return e && e->next && e->next->twin ? e->next->twin->face : nullptr; }

CTriFace* CTriFace::LeftFace(CHalfEdge* e)
{
    return e && e->next && e->next->next && e->next->next->twin ? e->next->next->twin->face : nullptr;
}

// Begins a walk over the faces around v, with e as the cursor that NextFace advances. Null with e
// set means that the first home edge has no face.
CTriFace* CTriFace::FirstFace(CVertex* v, CHalfEdge*& e)
{
    e = CVertex::FirstHomeEdge(v);
    return e ? e->face : nullptr;
}

CTriFace* CTriFace::NextFace(CVertex* v, CHalfEdge*& e)
{
    if (!v || !e || !e->next || e->next->vertex != v || !e->next->twin) {
        e = nullptr;
        return nullptr;
    }
    e = e->next->twin;
    const CHalfEdge* first = CVertex::FirstHomeEdge(v);
    // Back at the first face the result is null but e stays set, as it does at a gap without face.
    // A null e means that the walk cannot continue.
    if (first && e->face == first->face)
        return nullptr;
    return e->face;
}

bool CTriFace::MatchTwins(CHalfEdge* e, CTriFace* f, int32_t maxSteps)
{
    if (!e || !f || !e->next || !f->edge)
        return false;
    const CVertex* from = e->next->vertex; // e's end
    const CVertex* to = e->vertex;
    CHalfEdge* h = f->edge;
    for (int32_t steps = 0; h && steps <= maxSteps; ++steps) {
        if (h->vertex == from && h->next && h->next->vertex == to) {
            // Only these two links change: a former twin of either half-edge keeps its own link to
            // it.
            e->twin = h;
            h->twin = e;
            return true;
        }
        h = h->next;
        if (h == f->edge)
            break;
    }
    return false;
}

// With faces A, B, C and B, A, D, the edge A-B becomes C-D: f1 ends up as C, D, B and f2 as D, C,
// A. No element is made or freed, and whether the quadrilateral is convex is not tested.
bool CTriFace::FlipCross(CHalfEdge* e)
{
    if (!e || !e->twin || !e->face || !e->twin->face)
        return false;
    CHalfEdge* t = e->twin;
    CHalfEdge* e1 = e->next;
    CHalfEdge* e2 = e1 ? e1->next : nullptr;
    CHalfEdge* t1 = t->next;
    CHalfEdge* t2 = t1 ? t1->next : nullptr;
    if (!e2 || !t2)
        return false;
    CTriFace* f1 = e->face;
    CTriFace* f2 = t->face;
    // All neighbours and corners are read before the first write, since the relinking below
    // overwrites the links they come from.
    CVertex* A = e->vertex;
    CVertex* B = t->vertex;
    CVertex* C = e2->vertex;
    CVertex* D = t2->vertex;

    f1->edge = e;
    f2->edge = t;
    // Each face gives one side to the other: D-B moves to f1 and C-A to f2, while B-C and A-D stay
    // where they are.
    t2->face = f1;
    e2->face = f2;
    // A and B may have had the turned edge as their start, and it no longer leaves them. C and D
    // keep theirs, as every half-edge that left them still does.
    if (A)
        A->edge = t1;
    if (B)
        B->edge = e1;
    e->next = t2;
    t2->next = e1;
    e1->next = e;
    t->next = e2;
    e2->next = t1;
    t1->next = t;
    e->vertex = C;
    t->vertex = D;
    return true;
}

bool CTriFace::Flip(CTriFace* f1, CTriFace* f2)
{
    if (!f1 || !f2)
        return false;
    return FlipCross(FirstCommonEdge(f1, f2));
}

int32_t CTriFace::NumFacesSharing(const CVertex* v, int32_t maxSteps)
{
    if (!v || !v->edge)
        return 0;
    int32_t n = 0;
    const CHalfEdge* e = v->edge;
    for (int32_t steps = 0; e && steps <= maxSteps; ++steps) {
        // Counted before the twin is tested, so the face in front of a gap is included.
        if (e->face)
            ++n;
        if (!e->twin)
            break;
        e = e->twin->next;
        if (e == v->edge)
            break;
    }
    return n;
}

CTriFace* CTriFace::TriFaceGivenVertex(CVertex* a, CVertex* b, CVertex* c, int32_t maxSteps)
{
    CHalfEdge* ab = CHalfEdge::GetCommonEdge(a, b, maxSteps);
    CHalfEdge* bc = CHalfEdge::GetCommonEdge(b, c, maxSteps);
    // Both half-edges must lie in one face, so the order sets the direction: for a face A, B, C
    // the calls (A, B, C) and (B, C, A) find it, while (C, B, A) looks along the opposite
    // half-edges.
    if (!ab || !bc || !ab->face || ab->face != bc->face || !ab->face->IsTriEdgeFace())
        return nullptr;
    return ab->face;
}

} // namespace VUZ
