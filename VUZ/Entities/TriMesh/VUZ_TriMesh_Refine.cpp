// Refinement: splitting one or all edges, densimation (more vertices, longest edges first), edge
// flips where the surface is flat, and remeshing to a point density.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

namespace VUZ {

using namespace mesh_detail;

// ---- edge split ---------------------------------------------------------------------------------

CHalfEdge* CTriMesh::FaceEdgeSplit(CHalfEdge*& edge, float t)
{
    // The range test is written so that a NaN fails as well; at 0 or 1 the new vertex would fall
    // on an end of the edge. All checks come before the first change, so a null result leaves the
    // mesh and the caller's edge untouched.
    if (!edge || !edge->twin || !(t > 0.0f && t < 1.0f))
        return nullptr;
    // Work starts from a side that has a face. If the caller passed the faceless half-edge, t
    // therefore counts from the other end of the edge.
    CHalfEdge* h = edge->face ? edge : edge->twin;
    if (!h->face || !h->next || !h->next->next || h->next->next->next != h)
        return nullptr;
    CHalfEdge* tw = h->twin;
    CHalfEdge* hn = h->next;  // b -> c
    CHalfEdge* hp = hn->next; // c -> a
    CHalfEdge* outerCA = hp->twin;
    CVertex* a = h->vertex;
    CVertex* b = tw->vertex;
    CVertex* c = hp->vertex;
    if (!a || !b || !c || !a->point || !b->point || !outerCA)
        return nullptr;
    CTriFace* G = tw->face;
    CHalfEdge *tn = nullptr, *tp = nullptr, *outerAD = nullptr;
    if (G) {
        tn = tw->next; // a -> d
        tp = tn ? tn->next : nullptr;
        outerAD = tn ? tn->twin : nullptr;
        if (!tp || tp->next != tw || !outerAD || !tp->vertex)
            return nullptr;
        // Two faces folded onto each other round a corner of two edges (c == d) share their outer
        // half-edges: relinking them would break both rings.
        if (outerCA == tn || outerAD == hp)
            return nullptr;
    }
    // The caller gets this half-edge back through the reference. After the split it starts at the
    // new vertex, which is how DensimateBasedOnQueue finds that vertex.
    edge = h;
    CWalkScope scope(*this);

    const CPoint3f& pa = *a->point;
    const CPoint3f& pb = *b->point;
    const double td = t;
    const CPoint3f pm(static_cast<float>(pa.x + (static_cast<double>(pb.x) - pa.x) * td),
                      static_cast<float>(pa.y + (static_cast<double>(pb.y) - pa.y) * td),
                      static_cast<float>(pa.z + (static_cast<double>(pb.z) - pa.z) * td));
    // With a = (0, 0, 0), b = (8, 0, 0) and t = 0.25 the new point is (2, 0, 0). h shrinks to m ->
    // b and remains in its face, which becomes (m, b, c).
    CVertex* m = NewVertex(pm, h);
    h->vertex = m;

    // A new face with the normal of `like`: three new half-edges from the corners, each with its
    // twin and flag, closed into the face's ring.
    struct Corner {
        CVertex* vertex;
        CHalfEdge* twin;
        int32_t flag;
    };
    auto newFace = [this](const CTriFace* like, const std::array<Corner, 3>& corners) {
        CTriFace* face = NewFace(nullptr);
        // The new point lies on an edge of the old triangle, so both pieces share its plane and
        // the normal can be copied.
        face->normal.RawSet(like->normal);
        std::array<CHalfEdge*, 3> ring{};
        for (int i = 0; i < 3; ++i)
            ring[i] = NewHalfEdge(corners[i].vertex, face, nullptr, corners[i].twin, corners[i].flag);
        // The ring can be closed only once all three half-edges exist. Their twins are set in one
        // direction so far; the caller has to set the links back.
        for (int i = 0; i < 3; ++i)
            ring[i]->next = ring[(i + 1) % 3];
        face->edge = ring[0];
        return ring;
    };

    // F2 = (c, a, m).
    const auto [nCA, nAM, nMC] = newFace(h->face, {{{c, outerCA, outerCA->flag}, {a, nullptr, 1}, {m, hp, 1}}});
    // The outer neighbour across c-a now borders the new face, while hp has turned from c -> a
    // into c -> m and pairs with nMC.
    outerCA->twin = nCA;
    hp->twin = nMC;
    // a->edge may have been h, which no longer starts at a. outerCA does, and it survives the
    // split.
    a->edge = outerCA;

    if (!G) {
        // The boundary loop runs b -> m -> a from now on.
        CHalfEdge* nMA = NewHalfEdge(m, nullptr, tw->next, nAM, 1);
        // The new half-edge took over the old tw->next just above; changing tw first would lose
        // the rest of the boundary loop.
        tw->next = nMA;
        nAM->twin = nMA;
    } else {
        // G = (b, a, d) becomes (b, m, d); F3 = (m, a, d).
        CVertex* d = tp->vertex;
        // tn now runs from m to d and stays in G, while its former outer neighbour passes to the
        // new face.
        tn->vertex = m;
        const auto [nMA, nAD, nDM] = newFace(G, {{{m, nAM, 1}, {a, outerAD, outerAD->flag}, {d, tn, 1}}});
        nAM->twin = nMA;
        outerAD->twin = nAD;
        tn->twin = nDM;
        tn->flag = 1;
    }
    // Flag 1 goes on both halves of the split edge and on the new inner edges. The outer edges
    // keep their own flags, so SplitAllEdges can still split them.
    h->flag = 1;
    tw->flag = 1;
    hp->flag = 1;
    return nAM;
}

bool CTriMesh::SplitAllEdges(bool allEdges, float t)
{
    // A false from here means that nothing was changed. A false at the end means that some edge
    // could not be split while the others were.
    if (!IsMeshnetSane())
        return false;
    CWalkScope scope(*this);
    ResetEdgeFlags();
    bool ok = true;
    // A split's new half-edges in a later chunk are met later in this walk; flag 1 keeps the pieces
    // of a split edge from being split again.
    CSingleObjects_Iterator<CHalfEdge> it(&m_HalfEdges);
    for (CHalfEdge* h = it.First(); h; h = it.Next()) {
        if (!h->twin)
            continue;
        const bool twoFaces = h->face && h->twin->face;
        // Each edge is met once from either side; testing both flags keeps the second visit from
        // splitting it again. Boundary edges are split only with allEdges.
        if ((twoFaces || allEdges) && h->flag != 1 && h->twin->flag != 1) {
            CHalfEdge* e = h;
            if (!FaceEdgeSplit(e, t))
                ok = false;
        }
    }
    ResetEdgeFlags();
    return ok;
}

// ---- densimation ----------------------------------------------------------------------------------

void CTriMesh::Densimation(float percent)
{
    // The test is phrased so that NaN also returns here. The value is the growth in vertices, not
    // the final size.
    if (!(percent > 1.0f) || !IsMeshnetSane())
        return;
    CWalkScope scope(*this);
    ResetEdgeFlags();
    DistPriorityQueue queue;
    ForEach(m_HalfEdges, [&](CHalfEdge* h) {
        // Only one side of each edge enters the queue: the first one met gets flag 10, and its
        // twin is then turned away by that flag. Squared lengths sort like lengths and need no
        // root.
        if (h->flag == 0 && h->twin && h->twin->flag == 0) {
            queue.emplace(h->GetSquaredLength(), h);
            h->flag = 10;
        }
    });
    DensimateBasedOnQueue(&queue, percent);
}

void CTriMesh::DensimateBasedOnQueue(DistPriorityQueue* queue, float percent)
{
    CWalkScope scope(*this);
    const int n = m_Vertices.NumUsed();
    // 200 vertices and 50 percent give a target of 300. The fraction is dropped, so 10 vertices
    // and 5 percent give 10 and nothing is done.
    const int target = static_cast<int>(n + n * static_cast<double>(percent) / 100.0);
    if (target <= n || queue->empty())
        return;
    const int grow = target - n;
    const int oldPoints = m_Points.GetChunkSize(), oldVertices = m_Vertices.GetChunkSize(),
              oldFaces = m_Faces.GetChunkSize(), oldHalfEdges = m_HalfEdges.GetChunkSize();
    // New chunks hold all new elements at once.
    m_Points.SetChunkSize(grow);
    m_Vertices.SetChunkSize(grow);
    m_Faces.SetChunkSize(2 * grow);
    m_HalfEdges.SetChunkSize(3 * grow);

    int count = n;
    // Entries that cannot be split are passed over; a full round of them without a split ends the
    // loop instead of circling for ever.
    size_t misses = 0;
    auto it = std::prev(queue->end());
    while (count < target && !queue->empty()) {
        if (it == queue->begin())
            it = std::prev(queue->end());
        CHalfEdge* h = it->second;
        bool split = false;
        if (h->twin && h->next) {
            CHalfEdge* e = h;
            if (FaceEdgeSplit(e, 0.5f)) {
                split = true;
                CVertex* m = e->vertex;
                // With faces on both sides the midpoint moves to an average of its surroundings.
                // On a boundary it stays on the old edge, so the outline keeps its shape.
                if (e->face && e->twin && e->twin->face && m->point)
                    m->point->RawSet(m->GetAveragePt(false, WalkCap()));
                ++count;
                misses = 0;
                queue->erase(it);
                const int32_t cap = WalkCap();
                CHalfEdge* o = m->edge;
                for (int32_t steps = 0; o && steps <= cap; ++steps) {
                    // Lengths are measured after the new vertex has reached its final place. A
                    // split inside the surface adds 4 edges here, one on the boundary 3.
                    queue->emplace(o->GetSquaredLength(), o);
                    if (!o->twin)
                        break;
                    o = o->twin->next;
                    if (o == m->edge)
                        break;
                }
                // The erase made the iterator invalid, so it is set afresh from the end, where the
                // longest edges are.
                it = std::prev(queue->end());
            }
        }
        if (!split && ++misses > queue->size())
            break;
        if (it != queue->begin())
            --it;
    }

    // Both ways out of the loop come through here, and the early return lies before the sizes are
    // changed, so the old chunk sizes are always restored.
    m_Points.SetChunkSize(oldPoints);
    m_Vertices.SetChunkSize(oldVertices);
    m_Faces.SetChunkSize(oldFaces);
    m_HalfEdges.SetChunkSize(oldHalfEdges);
}

// ---- flips -----------------------------------------------------------------------------------------

double CTriMesh::GetAspectRatio(CPoint3f p1, CPoint3f p2, CPoint3f p3)
{
    auto dist = [](const CPoint3f& a, const CPoint3f& b) {
        const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                     dz = static_cast<double>(a.z) - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    const double l12 = dist(p1, p2), l13 = dist(p1, p3), l23 = dist(p2, p3);
    const double s = (l12 + l13 + l23) / 2.0;
    // Heron's formula. For a sliver, rounding can push the product just below zero, and the
    // absolute value keeps the root from giving NaN.
    const double area = std::sqrt(std::fabs(s * (s - l12) * (s - l13) * (s - l23)));
    const double L = std::max(l12, std::max(l13, l23));
    if (L == 0.0)
        return 0.0;
    // This is the height over the longest side divided by that side: about 0.87 for an equilateral
    // triangle, 0.5 for a right one with equal legs and 0 for a flat one.
    return 2.0 * area / (L * L);
}

bool CTriMesh::CanFlipEdge(CHalfEdge* edge) const
{
    if (!edge || !edge->face || !edge->twin || !edge->twin->face)
        return false;
    const CHalfEdge* t = edge->twin;
    if (!edge->next || !edge->next->next || !t->next || !t->next->next)
        return false;
    const CVertex* va = edge->vertex;
    const CVertex* vb = t->vertex;
    const CVertex* vc = edge->next->next->vertex;
    const CVertex* vd = t->next->next->vertex;
    if (!va || !vb || !vc || !vd || !va->point || !vb->point || !vc->point || !vd->point)
        return false;
    const CPoint3f a = *va->point, b = *vb->point, c = *vc->point, d = *vd->point;
    const double before = std::min(GetAspectRatio(a, b, c), GetAspectRatio(a, b, d));
    // A flip replaces a-b by c-d, and each pair is judged by its worse triangle. With a = (0, 0),
    // b = (4, 0), c = (2, 1), d = (2, -1) the value rises from 0.25 to 0.8. Equal values are
    // refused, so an edge does not flip back and forth without gain.
    const double after = std::min(GetAspectRatio(d, b, c), GetAspectRatio(a, c, d));
    if (!(before < after))
        return false;

    auto sq = [](const CPoint3f& p, const CPoint3f& q) {
        const double dx = static_cast<double>(p.x) - q.x, dy = static_cast<double>(p.y) - q.y,
                     dz = static_cast<double>(p.z) - q.z;
        return dx * dx + dy * dy + dz * dz;
    };
    const bool bNear = sq(b, c) < sq(a, c);
    const CPoint3f& nearPt = bNear ? b : a;
    const CPoint3f& farPt = bNear ? a : b;
    // near projected onto the plane through c, d and far.
    const double gx = (static_cast<double>(c.x) + d.x + farPt.x) / 3.0;
    const double gy = (static_cast<double>(c.y) + d.y + farPt.y) / 3.0;
    const double gz = (static_cast<double>(c.z) + d.z + farPt.z) / 3.0;
    const double ux = static_cast<double>(farPt.x) - d.x, uy = static_cast<double>(farPt.y) - d.y,
                 uz = static_cast<double>(farPt.z) - d.z;
    const double vx = static_cast<double>(c.x) - d.x, vy = static_cast<double>(c.y) - d.y,
                 vz = static_cast<double>(c.z) - d.z;
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // If c, d and the far point lie on one line the normal stays zero, and near is used without
    // projection.
    if (len > 0.0) {
        nx /= len;
        ny /= len;
        nz /= len;
    }
    const double along = nx * (nearPt.x - gx) + ny * (nearPt.y - gy) + nz * (nearPt.z - gz);
    const CPoint3f q(static_cast<float>(nearPt.x - nx * along), static_cast<float>(nearPt.y - ny * along),
                     static_cast<float>(nearPt.z - nz * along));
    // The middle of the new edge must lie in one of the two flattened triangles, or the flip would
    // fold the surface. With a = (0, 0), b = (4, 0), c = (5, 1), d = (5, -1) the ratio would
    // improve from 0.15 to 0.38, but the middle (5, 0) lies beyond b, outside both.
    const CPoint3f mid(static_cast<float>((static_cast<double>(c.x) + d.x) / 2.0),
                       static_cast<float>((static_cast<double>(c.y) + d.y) / 2.0),
                       static_cast<float>((static_cast<double>(c.z) + d.z) / 2.0));
    const bool outside1 = CMisc::IsPointOutsideTriangleZone(c, q, farPt, mid) != EPntTri_Inside;
    const bool outside2 = CMisc::IsPointOutsideTriangleZone(d, q, farPt, mid) != EPntTri_Inside;
    return !(outside1 && outside2);
}

bool CTriMesh::TriFaceRefineAround(CVertex* vertex, bool mark)
{
    if (!vertex)
        return false;
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    // The edges are collected before any flip, because a flip relinks the very ring being walked.
    std::vector<CHalfEdge*> candidates;
    CHalfEdge* e = vertex->edge;
    for (int32_t steps = 0; e && steps <= cap; ++steps) {
        if (!e->twin)
            break;
        // With mark set, an edge flipped earlier carries flag 1 and is passed over, so a pass over
        // all vertices flips it at most once.
        if (e->face && e->twin->face && !(mark && (e->flag == 1 || e->twin->flag == 1)))
            candidates.push_back(e);
        e = e->twin->next;
        if (e == vertex->edge)
            break;
    }
    bool flipped = false;
    for (CHalfEdge* c : candidates) {
        // Tested here and not while collecting, since an earlier flip may have changed the
        // triangles beside this edge.
        if (!CanFlipEdge(c))
            continue;
        CTriFace* f1 = c->face;
        CTriFace* f2 = c->twin->face;
        // At unit length the dot product is the cosine of the angle between the faces. The limit
        // 0.9 allows about 26 degrees, and normals that point nearly opposite ways pass too.
        f1->normal.RawSet(f1->normal.GetNormalised());
        f2->normal.RawSet(f2->normal.GetNormalised());
        const double d = CVectorOps::Dot(f1->normal, f2->normal);
        if (d > 0.9 || d < -0.9) {
            if (CTriFace::FlipCross(c)) {
                flipped = true;
                if (mark) {
                    c->flag = 1;
                    c->twin->flag = 1;
                }
                // Later candidates compare these normals, so both faces are brought up to date at
                // once.
                UpdateTriangleNormal(c->face);
                UpdateTriangleNormal(c->twin->face);
            }
        }
    }
    return flipped;
}

bool CTriMesh::PerformAllEdgeFlips()
{
    // The flatness test reads stored normals, so they are recomputed before the first flip. True
    // means that the pass was made, even if no edge was flipped.
    if (!IsMeshnetSane() || !UpdateTriangles())
        return false;
    CWalkScope scope(*this);
    ForEach(m_Vertices, [&](CVertex* v) { TriFaceRefineAround(v, true); });
    ResetEdgeFlags();
    return true;
}

// ---- remeshing ---------------------------------------------------------------------------------------

void CTriMesh::ReMesh(float density)
{
    // The triangulation serves only to measure the present density and is released before the mesh
    // is changed, so the two do not take up memory together.
    std::unique_ptr<CTriangulation> temp(new CTriangulation(kFreeEntity));
    ConvertTo(temp.get());
    const float d = CTriangulation_Analyse(*temp).ComputePointsPerUnitArea();
    temp.reset();
    // The density is a divisor below, so a zero ends the work here.
    if (d == 0.0f)
        return;
    // With a present density of 4, a wish for 1 removes 75 percent and a wish for 6 adds 50
    // percent. Equal densities pass 0 to Densimation, which returns at once.
    if (density < d)
        Decimation((d - density) * 100.0f / d);
    else
        Densimation((density - d) * 100.0f / d);
}

} // namespace VUZ
