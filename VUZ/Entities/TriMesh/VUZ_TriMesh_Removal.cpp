// The removals a decimation makes: a vertex that only three triangles surround taken out with
// them, and the collapse of an edge into one of its ends or a given place.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VUZ {

using namespace mesh_detail;

bool CTriMesh::ValenceThreeFan(CVertex* vertex, sValenceThreeFan& fan) const
{
    if (!vertex || vertex->flag >= 500)
        return false;
    CWalkScope scope(*this);
    if (CTriFace::NumFacesSharing(vertex, WalkCap()) != 3)
        return false;
    // Faces (v, A, B), (A, v, C) and (v, B, C) around v.
    CHalfEdge* e0 = vertex->edge;
    CHalfEdge* e0n = e0 ? e0->next : nullptr;
    CHalfEdge* e0p = e0n ? e0n->next : nullptr;
    CHalfEdge* t0 = e0 ? e0->twin : nullptr;
    CHalfEdge* t0n = t0 ? t0->next : nullptr;
    CHalfEdge* t0p = t0n ? t0n->next : nullptr;
    CHalfEdge* e1 = e0p ? e0p->twin : nullptr;
    CHalfEdge* e1n = e1 ? e1->next : nullptr;
    CHalfEdge* e1p = e1n ? e1n->next : nullptr;
    if (!e0p || !t0p || !e1p || e0p->next != e0 || t0p->next != t0 || e1p->next != e1)
        return false;
    CTriFace* F0 = e0->face;
    CTriFace* F1 = t0->face;
    CTriFace* F2 = e1->face;
    // The fan must close on exactly these three faces.
    if (!F0 || !F1 || !F2 || F0 == F1 || F1 == F2 || F0 == F2 || e1p->twin != t0n || t0n->twin != e1p ||
        e0n->face != F0 || e0p->face != F0 || t0n->face != F1 || t0p->face != F1 || e1n->face != F2 || e1p->face != F2)
        return false;
    // A piece of three faces with nothing beyond them would become one triangle on its own.
    if (!(e0n->twin && e0n->twin->face) && !(e1n->twin && e1n->twin->face) && !(t0p->twin && t0p->twin->face))
        return false;
    CVertex* A = e0n->vertex;
    CVertex* B = e1n->vertex;
    CVertex* C = t0p->vertex;
    if (!A || !B || !C || A == vertex || B == vertex || C == vertex)
        return false;
    // The triangle (A, B, C) that stays must not lie on one already there (the last faces of a
    // tetrahedron) and must keep an area.
    if (const CHalfEdge* across = e0n->twin)
        if (across->face && across->next && across->next->next && across->next->next->vertex == C)
            return false;
    if (A->point && B->point && C->point) {
        const Vec pa = ToVec(*A->point);
        const double size = CollapseSize();
        if (!(Length(Cross(Sub(ToVec(*B->point), pa), Sub(ToVec(*C->point), pa))) > kFlatFace * size * size))
            return false;
    }
    fan = sValenceThreeFan{e0, e0n, e0p, t0, t0n, t0p, e1, e1n, e1p, F0, F1, F2, A, B, C};
    return true;
}

bool CTriMesh::DeleteVertexWithoutCollapse(CVertex* vertex, CHalfEdge*& remaining)
{
    remaining = nullptr;
    sValenceThreeFan fan;
    if (!ValenceThreeFan(vertex, fan))
        return false;
    auto [e0, e0n, e0p, t0, t0n, t0p, e1, e1n, e1p, F0, F1, F2, A, B, C] = fan;
    e0n->next = e1n;
    e1n->next = t0p;
    t0p->next = e0n;
    e0n->face = F0;
    e1n->face = F0;
    t0p->face = F0;
    F0->edge = e0n;
    A->edge = e0n;
    B->edge = e1n;
    C->edge = t0p;
    for (CHalfEdge* x : {e0, e0p, t0, t0n, e1, e1p})
        DeleteHalfEdge(x);
    for (CTriFace* x : {F1, F2})
        DeleteFace(x);
    UpdateTriangleNormal(F0);
    DeleteVertex(vertex, false);
    remaining = e0n;
    return true;
}

// ---- edge collapse -------------------------------------------------------------------------------

int CTriMesh::FaceEdgeCollapse(CHalfEdge*& edge, VertexList* removed)
{
    return FaceEdgeCollapseAt(edge, removed, nullptr);
}

int CTriMesh::FaceEdgeCollapseAt(CHalfEdge*& edge, VertexList* removed, const float* at)
{
    CHalfEdge* h = edge;
    if (!h || !h->twin)
        return 0;
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    CHalfEdge* t = h->twin;
    CVertex* v = h->vertex;
    CVertex* w = t->vertex;
    CTriFace* F = h->face;
    CTriFace* G = t->face;
    if (!v || !w || v == w || (!F && !G))
        return 0;

    // The shape is judged before anything changes: a neighbourhood that does not fit one of the
    // shapes below is left alone.
    auto triangle = [](CHalfEdge* e, CTriFace* f) {
        return e->next && e->next->next && e->next->next->next == e && e->next->face == f && e->next->next->face == f;
    };
    CHalfEdge *hn = nullptr, *hp = nullptr, *tn = nullptr, *tp = nullptr;
    CHalfEdge *g = nullptr, *k = nullptr, *kn = nullptr, *kp = nullptr;
    enum { INTERIOR, BOUNDARY_ONE, BOUNDARY_AFTER, BOUNDARY_BEFORE, ISOLATED } shape;
    if (F && G) {
        if (!triangle(h, F) || !triangle(t, G))
            return 0;
        hn = h->next;
        hp = hn->next;
        tn = t->next;
        tp = tn->next;
        CHalfEdge* inner[6] = {h, hn, hp, t, tn, tp};
        CHalfEdge* outer[4] = {hn->twin, hp->twin, tn->twin, tp->twin};
        for (CHalfEdge* o : outer)
            if (!o || std::find(inner, inner + 6, o) != inner + 6)
                return 0;
        if (!hp->vertex || !tp->vertex || hp->vertex == tp->vertex || hp->vertex == v || hp->vertex == w ||
            tp->vertex == v || tp->vertex == w)
            return 0;
        shape = INTERIOR;
    } else {
        g = F ? t : h;
        k = g->twin;
        CTriFace* K = k->face;
        if (!triangle(k, K) || g->face)
            return 0;
        kn = k->next;
        kp = kn->next;
        if (!kn->twin || !kp->twin || !kp->vertex || kp->vertex == v || kp->vertex == w)
            return 0;
        const bool nOpen = !kn->twin->face;
        const bool pOpen = !kp->twin->face;
        shape = nOpen && pOpen ? ISOLATED : nOpen ? BOUNDARY_BEFORE : pOpen ? BOUNDARY_AFTER : BOUNDARY_ONE;
    }

    // v goes and its half-edges are repointed by walking its ring from h. A ring that strays onto
    // another vertex's half-edges or does not come back to h (a broken neighbourhood) would leave
    // some of them naming the deleted vertex: such a collapse is refused.
    auto wholeRing = [&] {
        CHalfEdge* e = h;
        for (int32_t steps = 0; e && steps <= cap; ++steps) {
            if (e->vertex != v || !e->twin)
                return false;
            e = e->twin->next;
            if (e == h)
                return true;
        }
        return false;
    };
    if (shape != ISOLATED && !wholeRing())
        return 0;

    auto removeVertex = [&](CVertex* x) {
        DeleteVertex(x, removed != nullptr);
        if (removed)
            removed->push_back(x);
    };
    // A corner whose fan ends with the removed half-edges may still have another fan meeting it at
    // that one point: it keeps those half-edges and stays. Rare, so the pool is searched.
    auto outgoing = [&](const CVertex* x) -> CHalfEdge* {
        CSingleObjects_Iterator<CHalfEdge> it(&m_HalfEdges);
        for (CHalfEdge* e = it.First(); e; e = it.Next())
            if (e->vertex == x)
                return e;
        return nullptr;
    };
    auto removeUnlessUsed = [&](CVertex* x) {
        if (CHalfEdge* other = outgoing(x))
            x->edge = other;
        else
            removeVertex(x);
    };

    if (shape == ISOLATED) {
        CVertex* third = kp->vertex;
        CHalfEdge* all[6] = {k, kn, kp, g, kn->twin, kp->twin};
        DeleteFace(k->face);
        for (CHalfEdge* x : all)
            DeleteHalfEdge(x);
        third->edge = outgoing(third);
        removeUnlessUsed(v);
        removeUnlessUsed(w);
        edge = nullptr;
        return 1;
    }

    // w's new place is taken from the neighbourhood as it stands; v's half-edges then start at w.
    const sPosition target = at ? sPosition{at[0], at[1], at[2], Vec{}} : CollapsePosition(h, cap);
    {
        CHalfEdge* e = h;
        for (int32_t steps = 0; e && steps <= cap; ++steps) {
            e->vertex = w;
            if (!e->twin)
                break;
            e = e->twin->next;
            if (e == h)
                break;
        }
    }

    int result = 1;
    if (shape == INTERIOR) {
        CVertex* a = hp->vertex;
        CVertex* b = tp->vertex;
        CHalfEdge* bv = tn->twin; // b -> v, now ending at w
        CHalfEdge* wb = tp->twin;
        CHalfEdge* va = hp->twin; // v -> a, now starting at w
        CHalfEdge* aw = hn->twin;
        bv->twin = wb;
        wb->twin = bv;
        va->twin = aw;
        aw->twin = va;
        b->edge = bv;
        a->edge = aw;
        w->edge = wb;
        for (CHalfEdge* x : {h, hn, hp, t, tn, tp})
            DeleteHalfEdge(x);
        for (CTriFace* x : {F, G})
            DeleteFace(x);
        result = 2;

        // A third corner left hanging on a bare edge goes with that edge (from: w -> x, to: x -> w),
        // unless another fan meets at it. w keeps the other outer half-edge, else the loop
        // half-edge that follows.
        auto dropDangling = [&](CHalfEdge* from, CHalfEdge* to, CHalfEdge* preferred) {
            if (from->face || to->face || from->next != to)
                return false;
            CVertex* x = to->vertex;
            CHalfEdge* prev = GetPreviousEdge(from);
            CHalfEdge* after = to->next;
            DeleteHalfEdge(from);
            DeleteHalfEdge(to);
            if (prev && prev != from && prev != to) {
                prev->next = after;
                w->edge = preferred ? preferred : after;
            } else {
                w->edge = preferred;
            }
            removeUnlessUsed(x);
            return true;
        };
        const bool aGone = dropDangling(va, aw, wb);
        dropDangling(wb, bv, aGone ? nullptr : va);
    } else {
        CHalfEdge* prevG = GetPreviousEdge(g);
        CTriFace* K = k->face;
        CHalfEdge* afterG = g->next;
        if (shape == BOUNDARY_ONE) {
            CHalfEdge* on = kn->twin;
            CHalfEdge* op = kp->twin;
            on->twin = op;
            op->twin = on;
            if (prevG)
                prevG->next = afterG;
            kp->vertex->edge = on;
            DeleteFace(K);
            for (CHalfEdge* x : {k, kn, kp, g})
                DeleteHalfEdge(x);
            w->edge = afterG;
        } else {
            // Two boundary edges meet in K: its third edge joins the loop in their place.
            CHalfEdge* keep = shape == BOUNDARY_BEFORE ? kp : kn;
            CHalfEdge* open = shape == BOUNDARY_BEFORE ? kn->twin : kp->twin;
            CHalfEdge* gone = shape == BOUNDARY_BEFORE ? kn : kp;
            CHalfEdge* before = shape == BOUNDARY_BEFORE ? GetPreviousEdge(open) : prevG;
            CHalfEdge* after = shape == BOUNDARY_BEFORE ? afterG : open->next;
            keep->face = nullptr;
            keep->flag = 500;
            if (before)
                before->next = keep;
            keep->next = after;
            DeleteFace(K);
            for (CHalfEdge* x : {k, gone, g, open})
                DeleteHalfEdge(x);
            if (keep->vertex)
                keep->vertex->edge = keep;
            if (CVertex* end = keep->twin ? keep->twin->vertex : nullptr)
                end->edge = after;
        }
    }

    SetRaw(*w->point, target.x, target.y, target.z);
    w->flag = (w->flag == 500 || w->flag == 600) ? 600 : 10;
    removeVertex(v);
    edge = nullptr;
    return result;
}

} // namespace VUZ
