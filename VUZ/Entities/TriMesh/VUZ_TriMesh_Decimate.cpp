// Decimation: vertices removed cheapest first by edge collapses and by removing vertices that only
// three triangles surround, in a run of its own that the mesh's Decimation makes and drops.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_DecimationRun.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace VUZ {

using namespace mesh_detail;

std::unordered_set<const CVertex*> mesh_detail::SplitFanVertices(CSingleObjects<CHalfEdge>& halfEdges,
                                                                 CSingleObjects<CVertex>& vertices, int32_t cap)
{
    std::unordered_map<const CVertex*, int> outgoing;
    ForEach(halfEdges, [&](CHalfEdge* h) { ++outgoing[h->vertex]; });
    std::unordered_set<const CVertex*> split;
    ForEach(vertices, [&](CVertex* v) {
        if (IsSplitFan(v, outgoing[v], cap))
            split.insert(v);
    });
    return split;
}

bool mesh_detail::IsSplitFan(const CVertex* v, int outgoing, int32_t cap)
{
    int ring = 0;
    const CHalfEdge* e = v->edge;
    for (int32_t steps = 0; e && steps <= cap; ++steps) {
        // A ring that reaches another vertex's half-edges is broken, whatever its length.
        if (e->vertex != v)
            return true;
        ++ring;
        if (!e->twin)
            break;
        e = e->twin->next;
        if (e == v->edge)
            break;
    }
    return ring != outgoing;
}

namespace {

// A triangle whose three sides are all open: collapsing one of them would leave its third corner
// without a face.
bool IsLoneTriangle(const CHalfEdge* h)
{
    const CHalfEdge* f = h->face ? h : h->twin;
    if (!f || !f->face || !f->next || !f->next->next)
        return false;
    const CHalfEdge* sides[3] = {f, f->next, f->next->next};
    for (const CHalfEdge* s : sides)
        if (!s->twin || s->twin->face)
            return false;
    return true;
}

// The vertices an accepted collapse of h removes: its origin, and a third corner left hanging on a
// bare edge on either side.
int VerticesCollapseRemoves(const CHalfEdge* h)
{
    int n = 1;
    if (h->face && h->twin && h->twin->face && h->next && h->next->next && h->twin->next && h->twin->next->next) {
        const CHalfEdge* va = h->next->next->twin;
        const CHalfEdge* aw = h->next->twin;
        const CHalfEdge* wb = h->twin->next->next->twin;
        const CHalfEdge* bv = h->twin->next->twin;
        if (va && aw && !va->face && !aw->face && va->next == aw)
            ++n;
        if (wb && bv && !wb->face && !bv->face && wb->next == bv)
            ++n;
    }
    return n;
}

} // namespace

// ---- the removal loop ----------------------------------------------------------------------------

namespace {

// The record's flag: judged and failed since the neighbourhood last changed; a split fan, never
// judged (its collapses would leave a vertex named by another fan).
constexpr uint8_t kSettled = 1, kSplitFan = 2;

} // namespace

// A vertex whose removal failed is judged again only once its test can have changed: its test
// reads the rings of the vertex and of its neighbours (their faces, points, costs and flags), so a
// change at x concerns the vertices within two steps of x. Until then it fails as before, and the
// loop passes it by. The mark is the cost record's spare flag (every vertex has its record while
// the loop runs, so the record is taken without a type check); m_settled counts the marks.
//
// Since a failed test changes nothing, the first entry a pass from the cheapest would remove is the
// cheapest unmarked entry that passes its test. The loop therefore keeps a front: every unmarked
// entry before it is among the pending keys, and no entry after it has been judged since it last
// changed. The next entry judged is the cheaper of the front and the cheapest pending key; a
// removal moves the changed vertices' keys to the pending ones, and the front stays where it was.
void CTriMesh::CDecimationRun::DecimateBasedOnQueue(float percent)
{
    CWalkScope scope(m_mesh);
    if (!TakeTarget(percent))
        return;
    MarkSplitFans();
    BucketFaces();
    m_front = m_queue.begin();
    while (m_removedCount < m_target) {
        bool fromFront = false;
        const Entry it = NextEntry(fromFront);
        if (it == m_queue.end()) {
            if (m_pass + 1 >= kSurfacePasses) {
                // The marked boundary goes last: its round of passes begins once the interior's ends.
                if (m_boundaryRound || !MarkedLeft())
                    break;
                m_boundaryRound = true;
                m_pass = -1;
            }
            NextPass();
            continue;
        }
        CVertex* v = it->second;
        m_need = HUGE_VAL;
        if (RemoveValenceThree(it)) {
            BucketAgainWhenFacesGrew();
            Resume();
            continue;
        }
        CHalfEdge* best = CheapestEdge(v);
        float place[3] = {0.0f, 0.0f, 0.0f}; // where the accepted collapse puts w, as its check found
        if ((Judge(v, best, place) == COLLAPSE_OK && Collapse(it, best, place)) ||
            (m_pass >= kOtherEdgesFrom && CollapseAnother(it, best))) {
            BucketAgainWhenFacesGrew();
            Resume();
            continue;
        }
        // The test failed and changed nothing: it fails the same way until its neighbourhood changes,
        // or until a pass's bound reaches what it needs.
        Settle(v);
        if (CVertexCost* r = Record(v)) {
            const float need = static_cast<float>(m_need);
            r->need = need > m_need ? std::nextafter(need, 0.0f) : need;
        }
        if (fromFront)
            ++m_front;
    }
    m_outcome.removed = m_removedCount;
    m_outcome.refused = static_cast<int32_t>(m_refused.size());
}

bool CTriMesh::CDecimationRun::TakeTarget(float percent)
{
    const int n = m_mesh.m_Vertices.NumUsed();
    m_target = static_cast<int>(n * static_cast<double>(percent) / 100.0);
    if (n - m_target < 3)
        m_target = n - 3;
    if (m_target < 1)
        return false;
    m_outcome.asked = m_target;
    return true;
}

void CTriMesh::CDecimationRun::MarkSplitFans()
{
    // When the queue's walks found every ring whole and passing all half-edges, no vertex is a
    // split fan: each ring has no more half-edges than its vertex has, and together they have all.
    const bool noSplitFan = m_wholeRingSteps == m_mesh.m_HalfEdges.NumUsed();
    m_wholeRingSteps = -1;
    const auto splitFans = noSplitFan ? std::unordered_set<const CVertex*>()
                                      : SplitFanVertices(m_mesh.m_HalfEdges, m_mesh.m_Vertices, m_mesh.WalkCap());
    for (const CVertex* x : splitFans)
        if (CVertexCost* r = Record(x))
            r->flag |= kSplitFan;
}

CTriMesh::CDecimationRun::Entry CTriMesh::CDecimationRun::NextEntry(bool& fromFront)
{
    const auto later = std::greater<double>(); // a min-heap
    for (;;) {
        Entry it = m_queue.end();
        while (!m_pending.empty() && (m_front == m_queue.end() || m_pending.front() < m_front->first)) {
            const double key = m_pending.front();
            std::pop_heap(m_pending.begin(), m_pending.end(), later);
            m_pending.pop_back();
            auto found = m_queue.find(key);
            if (found != m_queue.end() && !PassedBy(found->second)) {
                it = found;
                break;
            }
        }
        fromFront = it == m_queue.end();
        if (fromFront) {
            if (m_front == m_queue.end())
                return m_queue.end();
            it = m_front;
            if (PassedBy(it->second)) {
                ++m_front;
                continue;
            }
        }
        m_frontAtEnd = m_front == m_queue.end();
        m_frontKey = m_frontAtEnd ? 0.0 : m_front->first;
        AskAhead();
        return it;
    }
}

void CTriMesh::CDecimationRun::AskAhead() const
{
    // The entries after the front are judged next, as a rule: what their judgement reads first is
    // asked for now, each a step further than the last time it was asked for.
    if (m_frontAtEnd)
        return;
    auto ahead = m_front;
    if (++ahead == m_queue.end())
        return;
    if (const CHalfEdge* h = ahead->second->edge) {
        __builtin_prefetch(h->twin);
        __builtin_prefetch(h->face);
    }
    if (++ahead == m_queue.end())
        return;
    const CVertex* next = ahead->second;
    __builtin_prefetch(next->edge);
    __builtin_prefetch(next->aux);
    __builtin_prefetch(next->point);
    if (++ahead != m_queue.end())
        __builtin_prefetch(ahead->second);
}

bool CTriMesh::CDecimationRun::RemoveValenceThree(Entry it)
{
    CVertex* v = it->second;
    sValenceThreeFan fan;
    // The triangle left must keep the surface and its side as a collapse must; a refused removal
    // fails the same way until its neighbourhood changes, and the collapses of v are judged next.
    sSurfaceBound bound;
    if (!m_mesh.ValenceThreeFan(v, fan))
        return false;
    const ECollapseRefusal refusal = m_mesh.RemovalRefusal(fan, m_pass, &bound);
    m_need = std::min(m_need, bound.need);
    if (refusal != COLLAPSE_OK)
        return false;
    // It must cross nothing near it.
    if (RemovalCrosses(v, {fan.A, fan.B, fan.C})) {
        m_need = 0.0; // judged again in the next pass, whose start forgets what was crossed
        PassByUntilCrossedChanges(v);
        return false;
    }
    Unbucket(v);
    CHalfEdge* e = nullptr;
    if (!m_mesh.DeleteVertexWithoutCollapse(v, e)) {
        Bucket(v);
        return false;
    }
    m_crossers.erase(v);
    if (m_buckets)
        BucketFace(e->face);
    m_index.Remove(it->first);
    m_queue.erase(it);
    CVertex* around[3] = {e->vertex, e->next->vertex, e->next->next->vertex};
    // The triangle left stands for the three faces it replaces at each of its corners.
    for (CVertex* x : around)
        if (CVertexCost* r = Record(x))
            r->error = std::max(r->error, static_cast<float>(bound.error));
    for (CVertex* x : around)
        UpdateCostPriorityQueue(x, 0.0);
    for (CVertex* x : around) {
        Push(x);
        Unsettle(x);
    }
    ++m_removedCount;
    return true;
}

CHalfEdge* CTriMesh::CDecimationRun::CheapestEdge(const CVertex* v) const
{
    // The ring is walked first and the neighbours' records asked for together, then compared in
    // order.
    const int32_t cap = m_mesh.WalkCap();
    CHalfEdge* best = nullptr;
    double bestCost = kNoCost;
    constexpr int kHeld = 32;
    CHalfEdge* ringEdges[kHeld];
    CVertex* ends[kHeld];
    int held = 0;
    bool all = true;
    CHalfEdge* h = v->edge;
    for (int32_t steps = 0; h && steps <= cap; ++steps) {
        if (held == kHeld) {
            all = false;
            break;
        }
        ringEdges[held] = h;
        ends[held] = EndOf(h);
        // The collapse's test reads the faces round v and the points of its ring next.
        __builtin_prefetch(h->face);
        if (ends[held]) {
            __builtin_prefetch(ends[held]->aux);
            __builtin_prefetch(ends[held]->point);
            __builtin_prefetch(ends[held]->edge);
        }
        ++held;
        if (!h->twin)
            break;
        h = h->twin->next;
        if (h == v->edge)
            break;
    }
    for (int k = 0; k < held; ++k) {
        const CVertexCost* r = Record(ends[k]);
        if (r && r->cost < bestCost) {
            bestCost = r->cost;
            best = ringEdges[k];
        }
    }
    // A ring too long to hold goes on from where the held part stopped.
    for (int32_t steps = held; !all && h && steps <= cap; ++steps) {
        const CVertexCost* r = Record(EndOf(h));
        if (r && r->cost < bestCost) {
            bestCost = r->cost;
            best = h;
        }
        if (!h->twin)
            break;
        h = h->twin->next;
        if (h == v->edge)
            break;
    }
    return best;
}

CTriMesh::ECollapseRefusal CTriMesh::CDecimationRun::Judge(const CVertex* v, const CHalfEdge* best, float* place)
{
    if (!best || !best->twin || !best->next || IsSplitFan(best->twin->vertex) || IsLoneTriangle(best) ||
        m_removedCount + VerticesCollapseRemoves(best) > m_target)
        return COLLAPSE_NO_EDGE;
    m_bound = sSurfaceBound{};
    const ECollapseRefusal refusal = m_mesh.CollapseRefusal(best, place, m_pass, &m_bound);
    m_need = std::min(m_need, m_bound.need);
    if (refusal == COLLAPSE_LINK || refusal == COLLAPSE_FOLD)
        m_refused.insert(v);
    // Where the reach round the faces as they stand has let the surface wander, the place must
    // still lie within that reach of the surface the run began with.
    // These two are judged again in the next pass, whose start forgets what was crossed.
    if (refusal == COLLAPSE_OK && OffTheSource(place)) {
        m_need = 0.0;
        return COLLAPSE_OFF_SURFACE;
    }
    // A face folded onto one that lies past the rings the judgement read waits, as a crossing does,
    // for that face to change.
    if (refusal == COLLAPSE_OK && m_mesh.CollapseFoldsBeyond(best, place, m_crossed)) {
        m_need = 0.0;
        PassByUntilCrossedChanges(v);
        return COLLAPSE_FOLD;
    }
    if (refusal == COLLAPSE_OK && CollapseCrosses(best, place)) {
        m_need = 0.0;
        PassByUntilCrossedChanges(v);
        return COLLAPSE_CROSSING;
    }
    return refusal;
}

bool CTriMesh::CDecimationRun::Collapse(Entry it, CHalfEdge* best, const float* place)
{
    CVertex* v = it->second;
    CVertex* w = best->twin->vertex;
    const CVertexCost* own = Record(v);
    const double c = own ? own->cost : 0.0;
    const float error = static_cast<float>(m_bound.error); // as the judgement of this collapse found it
    m_removed.clear();
    Unbucket(v);
    Unbucket(w);
    if (m_mesh.FaceEdgeCollapseAt(best, &m_removed, place) < 1) {
        Bucket(v);
        Bucket(w);
        return false;
    }
    m_removedCount += static_cast<int>(m_removed.size());
    const bool wKept = std::find(m_removed.begin(), m_removed.end(), w) == m_removed.end();
    if (wKept) {
        const int32_t cap = m_mesh.WalkCap();
        CHalfEdge* f = w->edge;
        for (int32_t steps = 0; f && steps <= cap; ++steps) {
            if (f->face)
                m_mesh.UpdateTriangleNormal(f->face);
            if (!f->twin)
                break;
            f = f->twin->next;
            if (f == w->edge)
                break;
        }
    }
    // v's entry is the one judged: erased where it is, before any other goes.
    bool vErased = false;
    if (std::find(m_removed.begin(), m_removed.end(), v) != m_removed.end() && it->second == v &&
        it->first == Record(v)->cost) {
        m_index.Remove(it->first);
        m_queue.erase(it);
        vErased = true;
    }
    for (CVertex* x : m_removed) {
        m_crossers.erase(x);
        CVertexCost* r = Record(x);
        if (r && (r->flag & kSettled))
            --m_settled;
        if (x != v || !vErased)
            EraseCost(x, r);
        delete x->aux;
        x->aux = nullptr;
    }
    if (wKept) {
        Record(w)->error = error;
        Bucket(w);
        UpdateCostPriorityQueue(w, c);
        Push(w);
        Unsettle(w);
    }
    return true;
}

bool CTriMesh::CDecimationRun::CollapseAnother(Entry it, const CHalfEdge* cheapest)
{
    const CVertex* v = it->second;
    const int32_t cap = m_mesh.WalkCap();
    m_others.clear();
    CHalfEdge* h = v->edge;
    for (int32_t steps = 0; h && steps <= cap; ++steps) {
        const CVertexCost* r = Record(EndOf(h));
        if (h != cheapest && r && r->cost < kNoCost)
            m_others.emplace_back(r->cost, h);
        if (!h->twin)
            break;
        h = h->twin->next;
        if (h == v->edge)
            break;
    }
    std::stable_sort(m_others.begin(), m_others.end(),
                     [](const std::pair<double, CHalfEdge*>& a, const std::pair<double, CHalfEdge*>& b) {
                         return a.first < b.first;
                     });
    for (const auto& other : m_others) {
        float place[3] = {0.0f, 0.0f, 0.0f};
        if (Judge(v, other.second, place) == COLLAPSE_OK && Collapse(it, other.second, place))
            return true;
    }
    return false;
}

void CTriMesh::CDecimationRun::NextPass()
{
    ++m_pass;
    // Each vertex is judged again where this pass can answer otherwise than the last: at the
    // start of a round, where other edges are first tried, in the last pass, and where its need
    // is within the bound (with a margin for the rounding of the sums).
    const bool all = m_pass == 0 || m_pass == kOtherEdgesFrom || m_pass == kSurfacePasses - 1;
    const double reach = PassShare(m_pass) * m_mesh.CollapseSize() * (1.0 + 1e-9);
    m_settled = 0;
    for (Entry it = m_queue.begin(); it != m_queue.end(); ++it)
        if (CVertexCost* r = Record(it->second)) {
            if (all || r->need <= reach)
                r->flag &= static_cast<uint8_t>(~kSettled);
            else if (r->flag & kSettled)
                ++m_settled;
        }
    m_pending.clear();
    m_crossing.clear();
    m_crossers.clear();
    m_front = m_queue.begin();
    m_frontAtEnd = false;
}

void CTriMesh::CDecimationRun::Resume() { m_front = m_frontAtEnd ? m_queue.end() : m_queue.lower_bound(m_frontKey); }

// ---- the passed-by vertices ----------------------------------------------------------------------

// Passed by unjudged: settled, a split fan, or on the marked boundary before its round.
bool CTriMesh::CDecimationRun::PassedBy(const CVertex* x) const
{
    const CVertexCost* r = Record(x);
    return r && (r->flag || (!m_boundaryRound && x->flag >= CVertex::FLAG_MARKED_BOUNDARY));
}

bool CTriMesh::CDecimationRun::MarkedLeft() const
{
    for (const auto& entry : m_queue)
        if (entry.second->flag >= CVertex::FLAG_MARKED_BOUNDARY)
            return true;
    return false;
}

bool CTriMesh::CDecimationRun::IsSplitFan(const CVertex* x) const
{
    const CVertexCost* r = Record(x);
    return r && (r->flag & kSplitFan);
}

void CTriMesh::CDecimationRun::Push(const CVertex* x)
{
    if (const CVertexCost* r = Record(x)) {
        if (!m_frontAtEnd && r->cost >= m_frontKey)
            return;
        m_pending.push_back(r->cost);
        std::push_heap(m_pending.begin(), m_pending.end(), std::greater<double>());
    }
}

void CTriMesh::CDecimationRun::Settle(CVertex* x)
{
    if (CVertexCost* r = Record(x)) {
        if (!(r->flag & kSettled))
            ++m_settled;
        r->flag |= kSettled;
    }
}

template <class Each>
void CTriMesh::CDecimationRun::Ring(const CVertex* c, Each each) const
{
    const int32_t cap = m_mesh.WalkCap();
    const CHalfEdge* r = c->edge;
    for (int32_t steps = 0; r && steps <= cap; ++steps) {
        each(EndOf(r));
        if (!r->twin)
            break;
        r = r->twin->next;
        if (r == c->edge)
            break;
    }
}

void CTriMesh::CDecimationRun::Clear(const CVertex* x)
{
    if (CVertexCost* r = Record(x)) {
        if (r->flag & kSettled) {
            --m_settled;
            r->flag &= ~kSettled;
            Push(x);
        }
    }
}

// A change at x concerns the passed-by vertices its walk reaches: x, x's ring and the rings of
// those. The walk is a few dozen records, cheaper than any index of the passed-by vertices kept up
// to date as a dense scan's many refusals come and go.
void CTriMesh::CDecimationRun::Unsettle(const CVertex* x)
{
    if (m_settled == 0 || !x)
        return;
    auto clear = [&](const CVertex* y) { Clear(y); };
    clear(x);
    // The ring is taken first and what its walks read next asked for together.
    constexpr int kHeld = 32;
    const CVertex* ring[kHeld];
    int held = 0;
    bool all = true;
    Ring(x, [&](const CVertex* y) {
        if (!y)
            return;
        if (held == kHeld) {
            all = false;
            return;
        }
        __builtin_prefetch(y->aux);
        __builtin_prefetch(y->edge);
        ring[held++] = y;
    });
    for (int k = 0; k < held; ++k) {
        clear(ring[k]);
        Ring(ring[k], clear);
    }
    // A ring too long to hold is walked again whole: clearing twice changes nothing.
    if (!all)
        Ring(x, [&](const CVertex* y) {
            if (!y)
                return;
            clear(y);
            Ring(y, clear);
        });
}

// ---- the operation ---------------------------------------------------------------------------------

CTriMesh::sDecimationOutcome CTriMesh::Decimation(float percent)
{
    if (!(percent >= 1.0f && percent <= 99.0f) || !IsMeshnetSane())
        return sDecimationOutcome{};
    return DecimationOfSaneMesh(percent);
}

CTriMesh::sDecimationOutcome CTriMesh::DecimationOfSaneMesh(float percent)
{
    if (!(percent >= 1.0f && percent <= 99.0f))
        return sDecimationOutcome{};
    CWalkScope scope(*this);
    MarkBoundaryEdgesAndVertices();
    sDecimationOutcome outcome;
    {
        CDecimationRun run(*this);
        run.CreateVtxCostPriorityQueue();
        run.DecimateBasedOnQueue(percent);
        outcome = run.Outcome();
        DeleteVtxAuxData();
    }
    ResetVertexFlags();
    ResetEdgeFlags();
    return outcome;
}

} // namespace VUZ
