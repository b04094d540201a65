// The legality of an edge collapse: the marked boundary, the fold of three faces round a corner of
// valence three, the link condition, and the faces round both ends at the place the collapse gives
// the end (none turned over, none without area).
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace VUZ {

using namespace mesh_detail;

namespace {

// A surviving face must face the side of the mean normal round both ends, within about 75 degrees
// (the cosine): step by step within 90 degrees of its own normal, a sliver could still turn over.
constexpr double kTilt = 0.25;

} // namespace

sPosition mesh_detail::CollapsePosition(const CHalfEdge* h, int32_t cap)
{
    const CVertex* v = h->vertex;
    const CVertex* w = h->twin->vertex;
    double px = 0.0, py = 0.0, pz = 0.0, nx = 0.0, ny = 0.0, nz = 0.0;
    int count = 0;
    auto walk = [&](const CHalfEdge* start) {
        const CHalfEdge* e = start;
        for (int32_t steps = 0; e && steps <= cap; ++steps) {
            const CVertex* end = e->GetEnd();
            if (end == v)
                end = w;
            if (end && end->point) {
                px += end->point->x;
                py += end->point->y;
                pz += end->point->z;
                ++count;
            }
            if (e->face) {
                nx += e->face->normal.x;
                ny += e->face->normal.y;
                nz += e->face->normal.z;
            }
            if (!e->twin)
                break;
            e = e->twin->next;
            if (e == start)
                break;
        }
    };
    walk(h);
    walk(h->twin);
    const double qx = count ? px / count : 0.0, qy = count ? py / count : 0.0, qz = count ? pz / count : 0.0;
    const CPoint3f& pv = *v->point;
    const CPoint3f& pw = *w->point;
    const double mx = (static_cast<double>(pv.x) + pw.x) / 2.0, my = (static_cast<double>(pv.y) + pw.y) / 2.0,
                 mz = (static_cast<double>(pv.z) + pw.z) / 2.0;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len > 0.0) {
        nx /= len;
        ny /= len;
        nz /= len;
    }
    const double along = nx * (qx - mx) + ny * (qy - my) + nz * (qz - mz);
    return sPosition{static_cast<float>(qx - nx * along), static_cast<float>(qy - ny * along),
                     static_cast<float>(qz - nz * along), Vec{nx, ny, nz}};
}

// ---- legality ----------------------------------------------------------------------------------

bool CTriMesh::CanCollapseEdge(const CHalfEdge* edge, CHalfEdge*&) const
{
    return CollapseRefusal(edge) == COLLAPSE_OK;
}

CTriMesh::ECollapseRefusal CTriMesh::CollapseRefusal(const CHalfEdge* edge, float* at, int pass,
                                                     sSurfaceBound* bound) const
{
    if (!edge || !edge->twin || !edge->vertex || !edge->twin->vertex)
        return COLLAPSE_NO_EDGE;
    const bool originMarked = edge->vertex->flag >= 500;
    const bool endMarked = edge->twin->vertex->flag >= 500;
    if (originMarked != endMarked)
        return COLLAPSE_MARKED;
    if (CanCollapseCauseManifold(edge))
        return COLLAPSE_VALENCE_THREE;
    if (!CollapseKeepsLink(edge))
        return COLLAPSE_LINK;
    if (pass >= 0) {
        if (CollapseLeavesLoneTriangle(edge))
            return COLLAPSE_LINK;
        return CollapsePlace(edge, pass, at, bound);
    }
    CHalfEdge* folded = nullptr;
    if (CollapseTurnsFaces(edge, folded, at))
        return COLLAPSE_FOLD;
    return COLLAPSE_OK;
}

bool CTriMesh::CollapseKeepsLink(const CHalfEdge* edge) const
{
    const CHalfEdge* t = edge->twin;
    const CVertex* v = edge->vertex;
    const CVertex* w = t->vertex;
    const CHalfEdge* hp = edge->face && edge->next ? edge->next->next : nullptr;
    const CHalfEdge* tp = t->face && t->next ? t->next->next : nullptr;
    const CVertex* a = hp ? hp->vertex : nullptr;
    const CVertex* b = tp ? tp->vertex : nullptr;
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    // v's neighbours; a ring is short, so a small buffer and a linear search serve.
    const CVertex* buffer[32];
    std::vector<const CVertex*> more;
    int count = 0;
    bool vOpen = false;
    const CHalfEdge* e = v->edge;
    for (int32_t steps = 0; e && steps <= cap; ++steps) {
        vOpen |= !e->face;
        if (const CVertex* x = e->GetEnd()) {
            if (count < 32)
                buffer[count] = x;
            else
                more.push_back(x);
            ++count;
        }
        if (!e->twin)
            break;
        e = e->twin->next;
        if (e == v->edge)
            break;
    }
    auto neighbourOfV = [&](const CVertex* x) {
        const int n = std::min(count, 32);
        return std::find(buffer, buffer + n, x) != buffer + n || std::find(more.begin(), more.end(), x) != more.end();
    };
    bool wOpen = false;
    e = w->edge;
    for (int32_t steps = 0; e && steps <= cap; ++steps) {
        wOpen |= !e->face;
        const CVertex* x = e->GetEnd();
        if (x && x != v && x != a && x != b && neighbourOfV(x))
            return false; // the collapse would join two edges into one
        if (!e->twin)
            break;
        e = e->twin->next;
        if (e == w->edge)
            break;
    }
    // An inner edge between two boundary vertices: the collapse would pinch the surface at w.
    return !(edge->face && t->face && vOpen && wOpen);
}

bool CTriMesh::CollapseLeavesLoneTriangle(const CHalfEdge* edge) const
{
    // The faces the collapse removes: the edge's two faces, one on a boundary edge.
    const CTriFace* removed[2] = {edge->face, edge->twin->face};
    const CHalfEdge* sides[2] = {edge, edge->twin};
    for (int k = 0; k < 2; ++k) {
        const CHalfEdge* s = sides[k];
        if (!removed[k] || !s->next || !s->next->next)
            continue;
        // A face across one of the other two sides keeps its link to the face across the other
        // (the two become twins); with nothing across the other side, it loses a neighbour.
        const CHalfEdge* across[2] = {s->next->twin, s->next->next->twin};
        for (int j = 0; j < 2; ++j) {
            const CHalfEdge* x = across[j];
            const CHalfEdge* y = across[1 - j];
            if (!x || !x->face || (y && y->face))
                continue;
            int others = 0;
            EachSideOf(x->face, [&](const CHalfEdge* e) {
                if (e->twin && e->twin->face && e->twin->face != removed[0] && e->twin->face != removed[1])
                    ++others;
            });
            if (others == 0)
                return true;
        }
    }
    return false;
}

bool CTriMesh::CanCollapseCauseManifold(const CHalfEdge* edge) const
{
    return CheckForManifold(edge) || CheckForManifold(edge ? edge->twin : nullptr);
}

bool CTriMesh::CheckForManifold(const CHalfEdge* edge) const
{
    if (!edge || !edge->face || !edge->next || !edge->next->next)
        return false;
    const CHalfEdge* s = edge->next->twin;
    const CHalfEdge* r = edge->next->next->twin;
    if (!s || !r || !s->face || !r->face || !s->next || !r->next || !s->next->next)
        return false;
    return r->next->twin == s->next->next;
}

bool CTriMesh::CanCollapseCauseOverlapTris(const CHalfEdge* edge, CHalfEdge*& face) const
{
    return CollapseTurnsFaces(edge, face, nullptr);
}

bool CTriMesh::CollapseTurnsFaces(const CHalfEdge* edge, CHalfEdge*& face, float* at) const
{
    face = nullptr;
    if (!edge || !edge->twin || !edge->vertex || !edge->twin->vertex || !edge->vertex->point ||
        !edge->twin->vertex->point)
        return false;
    CWalkScope scope(*this);
    const sPosition target = CollapsePosition(edge, WalkCap());
    if (FacesTurnAt(edge, target, face))
        return true;
    if (at) {
        at[0] = target.x;
        at[1] = target.y;
        at[2] = target.z;
    }
    return false;
}

bool CTriMesh::FacesTurnAt(const CHalfEdge* edge, const sPosition& target, CHalfEdge*& face) const
{
    face = nullptr;
    const CTriFace* gone1 = edge->face;
    const CTriFace* gone2 = edge->twin->face;
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    const Vec to{target.x, target.y, target.z};
    const double size = CollapseSize();
    const double floor = kFlatFace * size * size;
    const double reach = kCollapseReach * size;
    // Without a mean normal (faces without normals) only the faces' own sides are judged.
    const bool unturned = Dot(target.normal, target.normal) > 0.0;
    // Each face around x, its corner x moved to the target: the target must stay near the face's
    // plane (the surface it replaces), and a surviving face must keep its side, face the side of
    // the mean normal and keep an area.
    auto turns = [&](const CVertex* x) {
        const Vec from = ToVec(*x->point);
        const Vec move = Sub(to, from);
        CHalfEdge* e = x->edge;
        for (int32_t steps = 0; e && steps <= cap; ++steps) {
            if (e->face && e->next && e->next->next && e->next->vertex && e->next->next->vertex &&
                e->next->vertex->point && e->next->next->vertex->point) {
                const Vec b = ToVec(*e->next->vertex->point);
                const Vec c = ToVec(*e->next->next->vertex->point);
                const Vec before = Cross(Sub(b, from), Sub(c, from));
                const double off = Dot(before, move);
                bool bad = off * off > reach * reach * Dot(before, before);
                if (!bad && e->face != gone1 && e->face != gone2) {
                    const Vec after = Cross(Sub(b, to), Sub(c, to));
                    const double area2 = Dot(after, after);
                    const double facing = Dot(target.normal, after);
                    bad = !(Dot(before, after) > 0.0) || !(area2 > floor * floor) ||
                          (unturned && !(facing > 0.0 && facing * facing > kTilt * kTilt * area2));
                }
                if (bad) {
                    face = e;
                    return true;
                }
            }
            if (!e->twin)
                break;
            e = e->twin->next;
            if (e == x->edge)
                break;
        }
        return false;
    };
    return turns(edge->vertex) || turns(edge->twin->vertex);
}

double CTriMesh::CollapseSize() const
{
    if (m_dCollapseSize < 0.0) {
        CPoint3f lo, hi;
        ComputeMinMaxBox(&lo, &hi);
        m_dCollapseSize = hi.x >= lo.x ? Length(Sub(ToVec(hi), ToVec(lo))) : 0.0;
    }
    return m_dCollapseSize;
}

CHalfEdge* CTriMesh::GetPreviousEdge(const CHalfEdge* edge) const
{
    if (!edge || !edge->twin)
        return nullptr;
    if (edge->face)
        return edge->next ? edge->next->next : nullptr;
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    // Turn around the origin to the boundary half-edge that ends there.
    CHalfEdge* c = edge->twin->next;
    for (int32_t steps = 0; c && steps <= cap; ++steps) {
        CHalfEdge* d = c->twin;
        if (!d)
            return nullptr;
        if (!d->face)
            return d;
        c = d->next;
    }
    return nullptr;
}

} // namespace VUZ
