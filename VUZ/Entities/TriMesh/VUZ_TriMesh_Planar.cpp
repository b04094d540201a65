// Planar polygons: ear-clipping triangulation in the polygon's own plane, and remeshing of such a
// fill towards a band of edge lengths.
#include "VUZ/Entities/TriMesh/VUZ_DoublyLinkedList.h"
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include <cmath>

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse.h"
#include "VUZ/Entities/PointSet/Extract/PointSet_Extract.h"
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace VUZ {

using namespace mesh_detail;

namespace {

// A polygon point mapped into the plane (z = 0), its source point and its index in the mesh order.
class MapedPnt : public CDoublyLinkedElement<MapedPnt> {
public:
    MapedPnt(CPoint3f* mapped, const CPoint3f* source, int index)
        : m_pMapped(mapped), m_pSource(source), m_iIndex(index)
    {}

    CPoint3f* m_pMapped;
    const CPoint3f* m_pSource;
    int m_iIndex;
};

// A clipped ear: its three corners in polygon order and its number.
struct SEar {
    MapedPnt* prev;
    MapedPnt* current;
    MapedPnt* next;
    int number;
};

MapedPnt* After(const CDoublyLinkedList<MapedPnt>& list, MapedPnt* e)
{
    return e->GetNext() ? e->GetNext() : list.GetFirst();
}

// The split fans of one collapse pass, kept up to date as its flips and collapses change the mesh:
// finding them again with a walk of the pools before each collapse made a pass cost the square of
// the mesh's size. Before a change the half-edges it may write are watched (their fields and their
// vertices' half-edges as they were); after it, what differs names the vertices whose ring walk or
// count of outgoing half-edges can have changed, and only those are judged again. Marked answers
// as of the last Sync, as the set found at that point would.
class CSplitFanMarks {
public:
    CSplitFanMarks(CSingleObjects<CHalfEdge>& halfEdges, CSingleObjects<CVertex>& vertices,
                   const std::unordered_set<const CHalfEdge*>& deleted, int32_t cap, bool plain)
        : m_halfEdges(halfEdges), m_vertices(vertices), m_deleted(deleted), m_cap(cap), m_plain(plain)
    {
        Find();
        m_before.clear();
    }

    bool Marked(const CVertex* v) const
    {
        const auto it = m_before.find(v);
        return it != m_before.end() ? it->second : m_split.count(v) != 0;
    }

    // From now on Marked answers for the mesh as it is.
    void Sync()
    {
        if (m_plain)
            Find();
        m_before.clear();
    }

    // h and the half-edges that follow it, up to one that a loop walk took before: every half-edge
    // a loop walk took has its next one taken too, so flips among them rewrite no other.
    void WatchLoop(CHalfEdge* h)
    {
        if (m_plain)
            return;
        for (CHalfEdge* x = h; x && !m_overflow && m_looped.insert(x).second; x = x->next)
            Watch(x);
    }

    // The loops on both sides of every half-edge of v's ring: all that flips around v can rewrite.
    void WatchRing(CVertex* v, int32_t cap)
    {
        if (m_plain || !v)
            return;
        CHalfEdge* e = v->edge;
        for (int32_t steps = 0; e && steps <= cap && !m_overflow; ++steps) {
            if (!e->twin)
                break;
            WatchLoop(e);
            WatchLoop(e->twin);
            e = e->twin->next;
            if (e == v->edge)
                break;
        }
    }

    // False when h was watched already or is not to be.
    bool Watch(CHalfEdge* h)
    {
        if (m_plain || m_overflow || !h || m_deleted.count(h) || !m_seen.insert(h).second)
            return false;
        if (m_seen.size() > kMaxWatched) {
            m_overflow = true;
            return false;
        }
        m_watched.push_back({h, h->vertex, h->next, h->twin});
        CVertex* v = h->vertex;
        if (v && m_alive.count(v) && m_edges.emplace(v, v->edge).second)
            m_edgeOrder.push_back(v);
        return true;
    }

    // The next Update finds the marks again from the pools.
    void FindAfterChange() { m_overflow = true; }

    // After the change; removed holds the vertices it deleted.
    void Update(const CTriMesh::VertexList* removed)
    {
        if (m_plain)
            return;
        if (removed)
            for (CVertex* x : *removed) {
                m_alive.erase(x);
                Mark(x, false);
            }
        size_t gone = 0;
        for (const SWatched& r : m_watched)
            gone += m_deleted.count(r.h);
        // Deletions outside what was watched: the pools are walked instead.
        if (m_overflow || m_deleted.size() != m_deletedSeen + gone) {
            Find();
            Clear();
            return;
        }
        std::vector<const CVertex*> judge;
        for (const SWatched& r : m_watched) {
            if (!m_deleted.count(r.h))
                continue;
            Count(r.vertex, -1);
            Unlink(r.twin, r.h);
            judge.push_back(r.vertex);
        }
        for (const SWatched& r : m_watched) {
            CHalfEdge* h = r.h;
            if (m_deleted.count(h)) {
                Readers(h, judge);
                continue;
            }
            if (h->vertex != r.vertex) {
                Count(r.vertex, -1);
                Count(h->vertex, 1);
                judge.push_back(r.vertex);
                judge.push_back(h->vertex);
            }
            if (h->twin != r.twin) {
                Unlink(r.twin, h);
                if (h->twin)
                    m_twinIn.emplace(h->twin, h);
                judge.push_back(h->vertex);
            }
            if (h->next != r.next)
                Readers(h, judge);
        }
        for (CVertex* v : m_edgeOrder)
            if (m_alive.count(v) && v->edge != m_edges[v])
                judge.push_back(v);
        for (const CVertex* v : judge)
            if (m_alive.count(v))
                Mark(v, IsSplitFan(v, Outgoing(v), m_cap));
        m_deletedSeen = m_deleted.size();
        Clear();
    }

private:
    struct SWatched {
        CHalfEdge* h;
        CVertex* vertex;
        CHalfEdge* next;
        CHalfEdge* twin;
    };
    // A flip rewrites six half-edges and a collapse about three rings: far beyond that the
    // neighbourhood is a broken one, and one walk of the pools costs less than following it.
    static constexpr size_t kMaxWatched = 4096;

    void Find()
    {
        std::unordered_set<const CVertex*> previous;
        previous.swap(m_split);
        m_out.clear();
        m_twinIn.clear();
        m_alive.clear();
        ForEach(m_halfEdges, [&](CHalfEdge* h) {
            ++m_out[h->vertex];
            if (!m_plain && h->twin)
                m_twinIn.emplace(h->twin, h);
        });
        ForEach(m_vertices, [&](CVertex* v) {
            m_alive.insert(v);
            if (IsSplitFan(v, Outgoing(v), m_cap))
                m_split.insert(v);
        });
        for (const CVertex* v : previous)
            if (!m_split.count(v))
                m_before.emplace(v, true);
        for (const CVertex* v : m_split)
            if (!previous.count(v))
                m_before.emplace(v, false);
        m_deletedSeen = m_deleted.size();
    }

    void Clear()
    {
        m_watched.clear();
        m_seen.clear();
        m_looped.clear();
        m_edges.clear();
        m_edgeOrder.clear();
        m_overflow = false;
    }

    void Mark(const CVertex* v, bool split)
    {
        const bool now = m_split.count(v) != 0;
        if (now == split)
            return;
        m_before.emplace(v, now);
        if (split)
            m_split.insert(v);
        else
            m_split.erase(v);
    }

    int Outgoing(const CVertex* v) const
    {
        const auto it = m_out.find(v);
        return it != m_out.end() ? it->second : 0;
    }

    void Count(const CVertex* v, int by) { m_out[v] += by; }

    void Unlink(const CHalfEdge* twin, const CHalfEdge* h)
    {
        auto range = m_twinIn.equal_range(twin);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == h) {
                m_twinIn.erase(it);
                return;
            }
    }

    // The vertices whose ring walk reads h's next: those of the half-edges whose twin is h.
    void Readers(const CHalfEdge* h, std::vector<const CVertex*>& judge) const
    {
        auto range = m_twinIn.equal_range(h);
        for (auto it = range.first; it != range.second; ++it)
            judge.push_back(it->second->vertex);
    }

    CSingleObjects<CHalfEdge>& m_halfEdges;
    CSingleObjects<CVertex>& m_vertices;
    const std::unordered_set<const CHalfEdge*>& m_deleted;
    const int32_t m_cap;
    const bool m_plain;

    std::unordered_set<const CVertex*> m_split;
    std::unordered_map<const CVertex*, bool> m_before;
    std::unordered_map<const CVertex*, int> m_out;
    std::unordered_multimap<const CHalfEdge*, const CHalfEdge*> m_twinIn;
    std::unordered_set<const CVertex*> m_alive;
    size_t m_deletedSeen = 0;

    std::vector<SWatched> m_watched;
    std::unordered_set<const CHalfEdge*> m_seen;
    std::unordered_set<const CHalfEdge*> m_looped;
    std::unordered_map<const CVertex*, CHalfEdge*> m_edges;
    std::vector<CVertex*> m_edgeOrder;
    bool m_overflow = false;
};

// What a collapse of the interior half-edge h can rewrite: the ring of its origin, its two faces
// and the half-edges across their other sides. A third corner left hanging on a bare edge goes as
// well, and the loop round it is mended after a walk: the marks are found again after that one.
void WatchCollapse(CSplitFanMarks& marks, CHalfEdge* h, int32_t cap)
{
    const CVertex* v = h->vertex;
    CHalfEdge* e = h;
    for (int32_t steps = 0; e && steps <= cap; ++steps) {
        marks.Watch(e);
        if (e->vertex != v || !e->twin)
            break;
        e = e->twin->next;
        if (e == h)
            break;
    }
    marks.WatchLoop(h);
    marks.WatchLoop(h->twin);
    CHalfEdge* hn = h->next;
    CHalfEdge* hp = hn ? hn->next : nullptr;
    CHalfEdge* tn = h->twin->next;
    CHalfEdge* tp = tn ? tn->next : nullptr;
    for (CHalfEdge* side : {hn, hp, tn, tp})
        if (side)
            marks.Watch(side->twin);
    auto bare = [](const CHalfEdge* from, const CHalfEdge* to) {
        return from && to && !from->face && !to->face && from->next == to;
    };
    if ((hn && hp && bare(hp->twin, hn->twin)) || (tn && tp && bare(tp->twin, tn->twin)))
        marks.FindAfterChange();
}

// Whether b lies on the line through a and c within the rounding of the points' positions: points
// made along a straight cut or chord are off it only by rounding, and the corner they make is
// straight, no ear to clip (clipped, it would leave a triangle without area).
bool Straight(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    const double ux = double(c.x) - a.x, uy = double(c.y) - a.y;
    const double vx = double(b.x) - a.x, vy = double(b.y) - a.y;
    const double length = std::sqrt(ux * ux + uy * uy);
    if (!(length > 0.0))
        return true;
    const double off = std::fabs(ux * vy - uy * vx) / length;
    const double size = std::max(
        {std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), std::fabs(c.x), std::fabs(c.y)});
    return off <= 16.0 * std::numeric_limits<float>::epsilon() * size;
}

} // namespace

bool CTriMesh::Triangulate2D(int numPts, const CPoint3f* points, const CPoint3f* normal, bool antiClockwise)
{
    int n = numPts;
    if (!points || n < 3)
        return false;
    if (points[0] == points[n - 1])
        --n;
    if (n < 3)
        return false;

    std::unique_ptr<CPointSet> flat(new CPointSet(kFreeEntity));
    {
        CPointSet_Section section;
        section.CheckSpace(n, PTS_DATA_PTS);
        for (int i = 0; i < n; ++i)
            section.set_Pts(i, points[i]);
        flat->AddSection(section, nullptr);
    }
    CPoint3f axis = normal ? *normal : CPointSet_Extract(*flat).PrincipalAxis(2);
    axis.Normalise();

    // Turn the polygon so that its normal becomes +Z, then flatten it.
    CMatrix4 turn;
    CQuaternion(axis, CPoint3f(0.0f, 0.0f, 1.0f)).ConvertToMatrix(&turn);
    flat->Transform(turn);
    CPointSet_Modify(*flat).MakeBasic();
    CPointSet_Section& plane = flat->GetSection(0);
    for (int i = 0; i < n; ++i)
        plane.get_Pts(i).ref_z() = 0.0f;

    bool reversed = false;
    if (antiClockwise && !CPointSet_Analyse(*flat).ComputePolygonXYAntiClockWinding()) {
        CPointSet_Modify(*flat).ReverseScanDirectionAtSection(0);
        reversed = true;
    }

    CDoublyLinkedList<MapedPnt> list;
    CPoint3f* mapped = plane.get_Pts();
    for (int i = 0; i < n; ++i)
        list.Add(new MapedPnt(mapped + i, points + (reversed ? n - 1 - i : i), i));

    std::vector<SEar> ears;
    std::vector<std::unique_ptr<MapedPnt>> clipped;
    MapedPnt* prev = list.GetFirst();
    MapedPnt* cur = After(list, prev);
    MapedPnt* next = After(list, cur);
    int counter = 0;
    auto advance = [&] {
        prev = cur;
        cur = next;
        next = After(list, next);
        ++counter;
    };
    while (list.Count() > 2) {
        const CPoint3f& a = *prev->m_pMapped;
        const CPoint3f& b = *cur->m_pMapped;
        const CPoint3f& c = *next->m_pMapped;
        const float z = CVectorOps::Cross((b - a).GetNormalised(), (c - b).GetNormalised()).z;
        if ((z <= 0.0f || Straight(a, b, c)) && counter != list.Count()) {
            advance();
            continue;
        }
        if (counter == list.Count() && Straight(a, b, c)) {
            // No ear is left (the outline crosses itself): the corner clipped at once is a convex
            // one that has an area where there is one, not this straight one.
            MapedPnt *p = prev, *q = cur, *r = next;
            for (int tried = 0; tried < list.Count(); ++tried) {
                const CPoint3f &pa = *p->m_pMapped, &pb = *q->m_pMapped, &pc = *r->m_pMapped;
                if (CVectorOps::Cross((pb - pa).GetNormalised(), (pc - pb).GetNormalised()).z > 0.0f &&
                    !Straight(pa, pb, pc)) {
                    prev = p;
                    cur = q;
                    next = r;
                    break;
                }
                p = q;
                q = r;
                r = After(list, r);
            }
        }
        if (counter != list.Count()) {
            const float lx = std::min(a.x, std::min(b.x, c.x)), hx = std::max(a.x, std::max(b.x, c.x));
            const float ly = std::min(a.y, std::min(b.y, c.y)), hy = std::max(a.y, std::max(b.y, c.y));
            bool blocked = false;
            for (MapedPnt* o = list.GetFirst(); o && !blocked; o = o->GetNext()) {
                if (o == prev || o == cur || o == next)
                    continue;
                const CPoint3f& p = *o->m_pMapped;
                if (p.x >= lx && p.x <= hx && p.y >= ly && p.y <= hy &&
                    CMisc::IsPointOutsideTriangleZone(a, b, c, p) != EPntTri_Outside)
                    blocked = true;
            }
            if (blocked) {
                advance();
                continue;
            }
        }
        ears.push_back(SEar{prev, cur, next, static_cast<int>(ears.size())});
        list.Remove(cur);
        clipped.emplace_back(cur);
        prev = next;
        cur = After(list, prev);
        next = After(list, cur);
        counter = 0;
    }
    if (ears.empty())
        return false;

    std::vector<float> coordinates(static_cast<size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        const CPoint3f& p = points[reversed ? n - 1 - i : i];
        coordinates[3 * i] = p.x;
        coordinates[3 * i + 1] = p.y;
        coordinates[3 * i + 2] = p.z;
    }
    std::vector<int32_t> indices;
    indices.reserve(ears.size() * 3);
    for (const SEar& ear : ears) {
        indices.push_back(ear.prev->m_iIndex);
        indices.push_back(ear.current->m_iIndex);
        indices.push_back(ear.next->m_iIndex);
    }
    return ScratchPopulate(coordinates.data(), n, indices.data(), static_cast<int32_t>(ears.size()));
}

int32_t CTriMesh::EdgeCollapse2D(float length, bool includeBoundary)
{
    CWalkScope scope(*this);
    // The half-edges in use now, in pool order; those deleted during the pass are skipped even when
    // a later New reuses their record, and those made during it are not visited.
    std::vector<CHalfEdge*> pass;
    pass.reserve(static_cast<size_t>(m_HalfEdges.NumUsed()));
    ForEach(m_HalfEdges, [&](CHalfEdge* h) { pass.push_back(h); });
    std::unordered_set<const CHalfEdge*> deleted;
    std::unordered_set<const CHalfEdge*>* outer = m_pPassDeleted;
    m_pPassDeleted = &deleted;
    struct Restore {
        CTriMesh* mesh;
        std::unordered_set<const CHalfEdge*>* previous;
        ~Restore() { mesh->m_pPassDeleted = previous; }
    } restore{this, outer};

    const int32_t cap = WalkCap();
    const float limit = length * length;
    int32_t handled = 0;
    VertexList removed;
    // Flips and refinements can make new split fans: the marks follow every change, and the
    // collapse itself looks at them as they stand.
    CSplitFanMarks splitFans(m_HalfEdges, m_Vertices, deleted, cap, m_bPlainSplitFans);
    auto refineAround = [&](CVertex* v) {
        splitFans.WatchRing(v, WalkCap());
        TriFaceRefineAround(v, false);
        splitFans.Update(nullptr);
    };
    for (CHalfEdge* h : pass) {
        if (deleted.count(h))
            continue;
        if (!h->next || !h->next->next || !h->twin || h->twin->twin != h || h->next->next->next != h ||
            h->twin == h->next)
            continue;
        CVertex* origin = h->vertex;
        CVertex* w = h->twin->vertex;
        if (!origin || !w || splitFans.Marked(origin) || splitFans.Marked(w))
            continue;
        if (!includeBoundary && (origin->IsBoundary(cap) || w->IsBoundary(cap)))
            continue;
        if (!(h->GetSquaredLength() < limit))
            continue;
        CHalfEdge* unused = nullptr;
        if (!CanCollapseEdge(h, unused))
            continue;
        if (CanFlipEdge(h)) {
            splitFans.WatchLoop(h);
            splitFans.WatchLoop(h->twin);
            CTriFace::FlipCross(h);
            splitFans.Update(nullptr);
            ++handled;
            continue;
        }
        refineAround(origin);
        if (!includeBoundary) {
            const CVertex* o = h->vertex;
            const CVertex* e = h->twin ? h->twin->vertex : nullptr;
            if ((o && o->IsBoundary(cap)) || (e && e->IsBoundary(cap))) {
                ++handled;
                continue;
            }
        }
        CVertex* p = nullptr;
        CVertex* q = nullptr;
        removed.clear();
        const bool interior = h->face && h->twin && h->twin->face;
        if (interior)
            splitFans.Sync();
        if (interior && !splitFans.Marked(h->vertex) && !splitFans.Marked(h->twin->vertex)) {
            p = h->next && h->next->next ? h->next->next->vertex : nullptr;
            q = h->twin->next && h->twin->next->next ? h->twin->next->next->vertex : nullptr;
            WatchCollapse(splitFans, h, cap);
            CHalfEdge* e = h;
            FaceEdgeCollapse(e, &removed);
            splitFans.Update(&removed);
            for (CVertex* x : removed) {
                delete x->aux;
                x->aux = nullptr;
            }
        }
        auto gone = [&](const CVertex* x) { return std::find(removed.begin(), removed.end(), x) != removed.end(); };
        // Without the boundary included its points stay: a cap's rim must meet the opening it closes.
        const auto movable = [&](const CVertex* x) { return includeBoundary || !x->IsBoundary(cap); };
        if (p && q && !gone(p) && !gone(q) && p->point && q->point) {
            if (p->IsBreaching(q, cap)) {
                if (movable(p))
                    p->point->RawSet(p->GetAveragePt(true, cap));
            } else if (q->IsBreaching(p, cap) && movable(q)) {
                q->point->RawSet(q->GetAveragePt(true, cap));
            }
        }
        if (!gone(w))
            refineAround(w);
        ++handled;
    }
    return handled;
}

bool CTriMesh::EdgeBreaker2D(float maxLength, float minLength, bool includeBoundary)
{
    // Without a positive length every edge is long enough to split, its halves too, for ever.
    if (!(maxLength > 0.0f) || !std::isfinite(maxLength) || maxLength < minLength)
        return false;
    CWalkScope scope(*this);
    // The splits and flips keep a sane net sane: proved once here, not again at each smoothing
    // between them (a proof over the whole net every fifty edges made the breaking quadratic).
    if (!IsMeshnetSane())
        return false;
    const float minSq = minLength * minLength;
    const float maxSq = maxLength * maxLength;
    // New half-edges that a split places in a later chunk are met later in the same walk. A length
    // far below the mesh's own would go on splitting the halves for ever: each pass visits at most
    // sixteen times the half-edges the mesh had at the call (and a thousand more).
    const int64_t visits = 16 * static_cast<int64_t>(m_HalfEdges.NumUsed()) + 1024;
    for (int k = 2; k >= 0; --k) {
        const float factor = k > 0 ? 5.0f * k : 1.0f;
        int counted = 0;
        int64_t visited = 0;
        CSingleObjects_Iterator<CHalfEdge> it(&m_HalfEdges);
        for (CHalfEdge* h = it.First(); h && visited < visits; h = it.Next(), ++visited) {
            if (!includeBoundary && h->IsBoundary())
                continue;
            const float s = h->GetSquaredLength();
            if (!(s > minSq))
                continue;
            CVertex* origin = h->vertex;
            CVertex* end = h->GetEnd();
            if (s > factor * maxSq) {
                CHalfEdge* e = h;
                for (int i = 0; i <= k; ++i) {
                    CHalfEdge* made = FaceEdgeSplit(e, 0.5f);
                    if (!made)
                        break;
                    TriFaceRefineAround(made->vertex, false);
                }
            }
            TriFaceRefineAround(origin, false);
            TriFaceRefineAround(end, false);
            if (++counted % 50 == 0)
                SmoothPasses(1, true, SMOOTH_FACE_CENTRES);
        }
        if (!Smooth(3, true, SMOOTH_FACE_CENTRES))
            return false;
        PerformAllEdgeFlips();
        if (!Smooth(2, true, SMOOTH_FACE_CENTRES))
            return false;
        EdgeCollapse2D(minLength, includeBoundary);
        if (!Smooth(2, true, SMOOTH_FACE_CENTRES))
            return false;
        PerformAllEdgeFlips();
        EdgeCollapse2D(minLength, includeBoundary);
    }
    PerformAllEdgeFlips();
    return true;
}

void CTriMesh::DecimateTriangles2D(float percent, bool skipBoundary)
{
    if (!(percent < 100.0f))
        return;
    CZPK_Array<FaceArea> records;
    ForEach(m_Faces, [&](CTriFace* f) {
        FaceArea r;
        r.face = f;
        CPoint3f a, b, c;
        r.area = f->GetCorners(a, b, c) ? static_cast<float>(CMisc::CalcAreaOfTriangle(a, b, c)) : 0.0f;
        records.PushBack(r, 1);
    });
    const int target = static_cast<int>(records.Count() * percent * 0.01 + 0.5);
    int marked = 0;
    for (int i = 0; i < records.Count(); ++i) {
        CTriFace* f = records[i].face;
        if (skipBoundary && f->IsBoundaryTriFace())
            continue;
        f->mark = 1;
        if (++marked >= target)
            break;
    }
}

} // namespace VUZ
