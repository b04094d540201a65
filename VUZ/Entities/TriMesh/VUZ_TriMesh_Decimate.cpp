// Decimation: vertices removed cheapest first by edge collapses and by removing vertices that only
// three triangles surround. All costs are computed in double precision.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh_Internal.h"

#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_SharedWork.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace VUZ {

using namespace mesh_detail;

namespace {

constexpr double kNoCost = 1e300;
// Vertices a thread costs at least: for fewer, starting it costs more than it saves.
constexpr long long kSharedCostVertices = 65536;
constexpr double kRaise = 1e-6;

// The vertex's cost record, else null (a final class: the type compared is the record's own).
CVertexCost* CostRecord(const CVertex* v)
{
    if (!v || !v->aux || typeid(*v->aux) != typeid(CVertexCost))
        return nullptr;
    return static_cast<CVertexCost*>(v->aux);
}

// The vertex's cost record, made when it has none (a foreign record is replaced).
CVertexCost* EnsureCostRecord(CVertex* v, double initial)
{
    if (CVertexCost* r = CostRecord(v))
        return r;
    delete v->aux;
    CVertexCost* r = new CVertexCost(initial);
    v->aux = r;
    return r;
}


// The key after a present one: raised by 1e-6, or to the next double where the raise is lost in
// rounding (beyond about 9e9), so that the search always moves on.
double NextKey(double key)
{
    const double raised = key + kRaise;
    return raised > key ? raised : std::nextafter(key, HUGE_VAL);
}

// A cost that cannot be ordered or raised (not a number, infinite) goes last.
double UsableKey(double cost) { return std::isfinite(cost) ? cost : kNoCost; }

// The keys taken while the queue is built, as a hash table sized for all of them: the raising rule
// applied in pool order without an ordered search. A raise that passes many taken keys leaves a
// shortcut at each key it passed, to the key after the one it took (every key in between is taken:
// keys are only taken while the queue is built, never given back), so that a long run of equal
// costs is crossed in a few steps.
class CKeyRaiser {
public:
    explicit CKeyRaiser(size_t keys)
    {
        size_t n = 16;
        m_shift = 60;
        while (n < 2 * keys + 16) {
            n *= 2;
            --m_shift;
        }
        m_keys.assign(n, kFree);
        m_mask = n - 1;
    }

    // The first key of the raise from key that is not taken, taken now.
    double Take(double key)
    {
        m_path.clear();
        for (;;) {
            const size_t s = Find(key);
            if (m_keys[s] == kFree) {
                m_keys[s] = Bits(key);
                break;
            }
            if (m_path.size() >= kShortcutAfter) {
                auto shortcut = m_shortcuts.find(Bits(key));
                if (shortcut != m_shortcuts.end()) {
                    m_path.push_back(key);
                    key = shortcut->second;
                    continue;
                }
            }
            m_path.push_back(key);
            key = NextKey(key);
        }
        if (m_path.size() > kShortcutAfter) {
            const double past = NextKey(key);
            for (double passed : m_path)
                m_shortcuts[Bits(passed)] = past;
        }
        return key;
    }

private:
    // Keys are never a NaN (UsableKey): this one marks a free slot.
    static constexpr uint64_t kFree = 0x7ff8dead0000beefull;
    // Raises shorter than this are followed key by key.
    static constexpr size_t kShortcutAfter = 8;

    // Zero of either sign is one key, as it is to the ordered map.
    static uint64_t Bits(double key)
    {
        uint64_t bits = 0;
        if (key != 0.0)
            std::memcpy(&bits, &key, sizeof bits);
        return bits;
    }

    // The slot that holds key, else the free slot where it would go.
    size_t Find(double key) const
    {
        const uint64_t bits = Bits(key);
        size_t s = static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
        while (m_keys[s] != kFree && m_keys[s] != bits)
            s = (s + 1) & m_mask;
        return s;
    }

    std::vector<uint64_t> m_keys; // the bits of the taken keys (zero as +0)
    size_t m_mask = 0;
    int m_shift = 60;
    std::vector<double> m_path;
    std::unordered_map<uint64_t, double> m_shortcuts;
};

} // namespace

// Finds the free key that the raising rule reaches without walking the keys one by one.
//
// Within one binade [2^e, 2^(e+1)) every double is a multiple of the binade's unit u, so adding 1e-6
// to a key there moves it by the same D units each time (D = 1e-6 / u rounded, or one unit where
// the raise is lost in rounding). The raise from a key k therefore runs through the keys of k's
// residue class modulo D, position after position, until it leaves the binade. The index keeps
// runs of two or more occupied positions per class, each wholly held, so the first position after
// a run is found in one lookup; that position is then looked up in the queue, and when it is held
// too (the runs learn of a held key when a search meets it, not when it is inserted) the search
// goes on from there, the key having joined the runs beside it. Binades where the step is not
// constant (a rounding tie), zero and subnormal keys are not indexed: there the search takes
// single steps. Until a search passes many keys the runs are not kept at all and the raise is
// followed along the queue itself.
class CTriMesh::CCostKeyIndex {
public:
    void Clear()
    {
        m_runs.clear();
        m_active = false;
    }

    // Inserts the vertex at the first key of the raise from `key` that the queue does not hold;
    // the key used.
    double Insert(CostPriorityQueue& queue, double key, CVertex* vertex)
    {
        if (!m_active) {
            // Costs rarely repeat more than a few times: the raise is followed along the queue's
            // own order (each raised key lies after the keys between it and the last), and the
            // runs are built only once a search passes too many keys.
            auto it = queue.lower_bound(key);
            int passed = 0;
            while (it != queue.end() && it->first == key && passed <= kScanLimit) {
                const double next = NextKey(key);
                for (++it; it != queue.end() && it->first < next; ++it)
                    ++passed;
                key = next;
                ++passed;
            }
            if (it == queue.end() || it->first != key) {
                queue.emplace_hint(it, key, vertex);
                return key;
            }
            m_active = true;
        }
        CostPriorityQueue::iterator place;
        key = FindFree(queue, key, place);
        queue.emplace_hint(place, key, vertex);
        return key;
    }

    // Before the entry of `key` leaves the queue.
    void Remove(double key)
    {
        Place p;
        if (!m_active || m_runs.empty() || !Locate(key, p))
            return;
        auto it = Containing(p);
        if (it == m_runs.end())
            return; // a held key outside every run
        const RunKey run = it->first;
        const int64_t hi = it->second;
        m_runs.erase(it);
        if (run.first < p.pos - 1)
            m_runs.emplace(run, p.pos - 1);
        if (p.pos + 1 < hi)
            m_runs.emplace(RunKey{p.exponent, p.residue, p.pos + 1}, hi);
    }

private:
    static constexpr int64_t kBottom = int64_t(1) << 52; // mantissas of a binade: [2^52, 2^53)
    static constexpr int64_t kTop = int64_t(1) << 53;
    // Keys a search along the queue may pass before the runs are built.
    static constexpr int kScanLimit = 32;
    // Entries looked at beside a new one before its neighbour's key is searched for.
    static constexpr int kNear = 4;

    // A run of occupied positions of one class: its first position here, its last in the value.
    struct RunKey {
        int32_t exponent;
        int64_t residue;
        int64_t first;
        bool operator<(const RunKey& o) const
        {
            if (exponent != o.exponent)
                return exponent < o.exponent;
            if (residue != o.residue)
                return residue < o.residue;
            return first < o.first;
        }
    };
    struct Place {
        int32_t exponent;
        int64_t residue, pos, step;
    };
    using Runs = std::map<RunKey, int64_t>;

    // The first key of the raise from `key` that the queue does not hold; place receives the
    // entry it goes before.
    double FindFree(CostPriorityQueue& queue, double key, CostPriorityQueue::iterator& place)
    {
        for (;;) {
            place = queue.lower_bound(key);
            if (place == queue.end() || place->first != key)
                return key;
            Place p;
            if (!Locate(key, p)) {
                key = NextKey(key); // not indexed: one step
                continue;
            }
            auto it = Containing(p);
            if (it == m_runs.end()) {
                // A held key the runs do not know yet: it joins the runs beside it.
                Add(queue, place);
                it = Containing(p);
            }
            const int64_t last = it == m_runs.end() ? p.pos : it->second;
            if (p.residue + (last + 1) * p.step < kTop) {
                key = KeyAt(p, last + 1); // free unless held but not yet known
                continue;
            }
            // The run fills the binade: the raise leaves it from the run's last key.
            key = NextKey(KeyAt(p, last));
        }
    }

    // Joins the entry's position to the runs beside it, once it is in the queue.
    void Add(const CostPriorityQueue& queue, CostPriorityQueue::const_iterator entry)
    {
        Place p;
        if (!Locate(entry->first, p) || Containing(p) != m_runs.end())
            return;
        int64_t lo = p.pos, hi = p.pos;
        if (Holds(queue, entry, p, p.pos - 1)) {
            auto before = Containing(Place{p.exponent, p.residue, p.pos - 1, p.step});
            lo = before != m_runs.end() ? before->first.first : p.pos - 1;
            if (before != m_runs.end())
                m_runs.erase(before);
        }
        if (Holds(queue, entry, p, p.pos + 1)) {
            auto after = m_runs.find(RunKey{p.exponent, p.residue, p.pos + 1});
            hi = after != m_runs.end() ? after->second : p.pos + 1;
            if (after != m_runs.end())
                m_runs.erase(after);
        }
        if (lo < hi)
            m_runs.emplace(RunKey{p.exponent, p.residue, lo}, hi);
    }

    // Whether the queue holds the key at `pos` of the entry's class: the few entries beside the
    // entry are looked at first, as a neighbour's key is usually among them.
    static bool Holds(const CostPriorityQueue& queue, CostPriorityQueue::const_iterator entry, const Place& p, int64_t pos)
    {
        const int64_t mantissa = p.residue + pos * p.step;
        if (mantissa < kBottom || mantissa >= kTop)
            return false;
        const double key = KeyAt(p, pos);
        auto it = entry;
        if (pos > p.pos) {
            for (int k = 0; k < kNear; ++k) {
                if (++it == queue.end() || it->first > key)
                    return false;
                if (it->first == key)
                    return true;
            }
        } else {
            for (int k = 0; k < kNear; ++k) {
                if (it == queue.begin() || (--it)->first < key)
                    return false;
                if (it->first == key)
                    return true;
            }
        }
        return queue.ContainsNear(entry, key);
    }

    static bool SameClass(const RunKey& k, const Place& p) { return k.exponent == p.exponent && k.residue == p.residue; }

    Runs::iterator Containing(const Place& p)
    {
        auto next = m_runs.upper_bound(RunKey{p.exponent, p.residue, p.pos});
        if (next == m_runs.begin())
            return m_runs.end();
        auto it = std::prev(next);
        return SameClass(it->first, p) && it->second >= p.pos ? it : m_runs.end();
    }

    // The binade's step in units, or 0 when the raise does not move every key of the binade alike.
    int64_t StepOf(int exponent)
    {
        if (exponent == m_lastExponent)
            return m_lastStep;
        auto it = m_steps.find(exponent);
        int64_t step = 0;
        if (it != m_steps.end()) {
            step = it->second;
        } else {
            const double unit = std::ldexp(1.0, exponent - 53);
            const double even = std::ldexp(1.0, exponent - 1); // the binade's smallest key, mantissa 2^52
            const double odd = even + unit;
            const double a = (NextKey(even) - even) / unit, b = (NextKey(odd) - odd) / unit;
            if (a == b && a >= 1.0 && a < 9.0e15 && a == std::floor(a))
                step = static_cast<int64_t>(a);
            m_steps.emplace(exponent, step);
        }
        m_lastExponent = exponent;
        m_lastStep = step;
        return step;
    }

    bool Locate(double key, Place& p)
    {
        if (!(key >= DBL_MIN) || !std::isfinite(key))
            return false;
        // key = mantissa * 2^(exponent - 53), mantissa in [2^52, 2^53), read from its bits (a
        // normal positive double: biased exponent exponent + 1022, mantissa 2^52 + fraction).
        uint64_t bits = 0;
        std::memcpy(&bits, &key, sizeof bits);
        const int exponent = static_cast<int>(bits >> 52) - 1022;
        const int64_t step = StepOf(exponent);
        if (step == 0)
            return false;
        const int64_t mantissa = static_cast<int64_t>((bits & (kBottom - 1)) | kBottom);
        p.exponent = exponent;
        p.step = step;
        p.residue = mantissa % step;
        p.pos = mantissa / step;
        return true;
    }

    static double KeyAt(const Place& p, int64_t pos)
    {
        const int64_t mantissa = p.residue + pos * p.step;
        const int biased = p.exponent + 1022;
        if (mantissa < kBottom || mantissa >= kTop || biased < 1 || biased > 2046)
            return std::ldexp(static_cast<double>(mantissa), p.exponent - 53);
        const uint64_t bits = (static_cast<uint64_t>(biased) << 52) | (static_cast<uint64_t>(mantissa) & (kBottom - 1));
        double key = 0.0;
        std::memcpy(&key, &bits, sizeof key);
        return key;
    }

    Runs m_runs;
    bool m_active = false;
    std::unordered_map<int, int64_t> m_steps;
    int m_lastExponent = INT32_MIN;
    int64_t m_lastStep = 0;
};

// Erases the queue entry of a vertex, found by its record's cost; an entry under that key that
// belongs to another vertex stays.
void CTriMesh::EraseCost(CostPriorityQueue* queue, const CVertex* vertex, const CVertexCost* record)
{
    if (!record)
        return;
    auto it = queue->find(record->cost);
    if (it != queue->end() && it->second == vertex) {
        if (m_pCostIndex)
            m_pCostIndex->Remove(it->first);
        queue->erase(it);
    }
}

// ---- costs ------------------------------------------------------------------------------------

namespace {

// The distance, rounded up to a float.
float RoundedUp(double squared)
{
    const double d = std::sqrt(squared);
    float f = static_cast<float>(d);
    if (static_cast<double>(f) < d)
        f = std::nextafter(f, HUGE_VALF);
    return f;
}

} // namespace

double CTriMesh::GetVertexCost(const CVertex* vertex) const
{
    float reach = 0.0f;
    return GetVertexCost(vertex, reach);
}

double CTriMesh::GetVertexCost(const CVertex* vertex, float& reach) const
{
    CWalkScope scope(*this);
    return RingCost(vertex, reach, WalkCap());
}

double CTriMesh::RingCost(const CVertex* vertex, float& reach, int32_t cap) const
{
    reach = HUGE_VALF;
    if (!vertex || !vertex->point)
        return 0.0;
    bool reachKnown = true;
    double farthest = 0.0;
    const Vec x = ToVec(*vertex->point);
    Vec neighbours, N, W;
    double A = 0.0, sharpness = 0.0;
    int count = 0;
    const CHalfEdge* e = vertex->edge;
    for (int32_t steps = 0; e && steps <= cap; ++steps) {
        const CVertex* end = e->GetEnd();
        if (end && end->point) {
            neighbours.x += end->point->x;
            neighbours.y += end->point->y;
            neighbours.z += end->point->z;
            ++count;
            const Vec d = Sub(ToVec(*end->point), x);
            const double squared = Dot(d, d);
            if (squared > farthest)
                farthest = squared;
            else if (!(squared <= farthest))
                reachKnown = false; // not a number
        } else {
            reachKnown = false;
        }
        CPoint3f p1, p2, p3;
        if (e->face && e->face->GetCorners(p1, p2, p3)) {
            const Vec n = ToVec(e->face->normal);
            const double area = TriangleArea(p1, p2, p3);
            N.x += n.x;
            N.y += n.y;
            N.z += n.z;
            A += area;
            W.x += area * n.x;
            W.y += area * n.y;
            W.z += area * n.z;
            if (e->twin && e->twin->face) {
                const double d = Dot(n, ToVec(e->twin->face->normal));
                sharpness += d > 1.0 ? 0.0 : (d >= 0.0 ? 1.0 - d : 1.0);
            } else {
                sharpness += 1.0;
            }
        }
        if (!e->twin)
            break;
        e = e->twin->next;
        if (e == vertex->edge)
            break;
        if (steps == cap)
            reachKnown = false; // the walk stops short of its end
    }
    if (reachKnown)
        reach = RoundedUp(farthest);
    Vec c;
    if (count > 0)
        c = Vec{neighbours.x / count, neighbours.y / count, neighbours.z / count};
    const double flatness = A != 0.0 ? std::fabs(1.0 - Length(Vec{W.x / A, W.y / A, W.z / A})) : 0.0;
    const Vec diff{x.x - c.x, x.y - c.y, x.z - c.z};
    return std::fabs(Dot(N, diff)) + flatness + sharpness + static_cast<double>(vertex->flag);
}

double CTriMesh::InsertCost(CostPriorityQueue* queue, double cost, CVertex* vertex)
{
    double key = UsableKey(cost);
    if (m_pCostIndex)
        return m_pCostIndex->Insert(*queue, key, vertex);
    while (queue->find(key) != queue->end())
        key = NextKey(key);
    queue->emplace(key, vertex);
    return key;
}

void CTriMesh::CreateVtxCostPriorityQueue(CostPriorityQueue* queue)
{
    m_fLongestReach = HUGE_VALF;
    m_iWholeRingSteps = -1;
    queue->clear();
    if (m_pCostIndex)
        m_pCostIndex->Clear();
    if (!UpdateTriangles())
        return;
    CWalkScope scope(*this);
    const int32_t cap = WalkCap();
    // The vertices in pool order, each with its record, so that what a vertex's walk reads first
    // can be asked for a few vertices ahead, a step further each time.
    std::vector<CVertex*> order;
    order.reserve(static_cast<size_t>(m_Vertices.NumUsed()));
    ForEach(m_Vertices, [&](CVertex* v) {
        (void)EnsureCostRecord(v, kNoCost);
        order.push_back(v);
    });
    // A vertex's cost only reads the mesh and is written to its own record: on a large mesh
    // consecutive parts of the vertices are costed on threads of their own.
    auto costs = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            if (i + 8 < to)
                __builtin_prefetch(order[i + 8]->edge);
            if (i + 4 < to) {
                if (const CHalfEdge* h = order[i + 4]->edge) {
                    __builtin_prefetch(h->twin);
                    __builtin_prefetch(h->face);
                }
                __builtin_prefetch(order[i + 4]->point);
            }
            CVertex* v = order[i];
            CVertexCost* r = static_cast<CVertexCost*>(v->aux);
            r->cost = RingCost(v, r->reach, cap);
        }
    };
    const int parts = WorkParts(static_cast<long long>(order.size()), kSharedCostVertices);
    RunParts(parts, [&](int k) {
        costs(order.size() * static_cast<size_t>(k) / static_cast<size_t>(parts),
              order.size() * static_cast<size_t>(k + 1) / static_cast<size_t>(parts));
    });
    float longest = 0.0f;
    for (const CVertex* v : order)
        longest = std::max(longest, static_cast<const CVertexCost*>(v->aux)->reach);
    m_fLongestReach = longest;

    // Every vertex has its record now: taken without a type check.
    auto own = [](const CVertex* x) { return static_cast<CVertexCost*>(x->aux); };
    // The keys are found in pool order by the raising rule, then the queue is built from them at
    // once; the reference inserts them one by one.
    std::unique_ptr<CKeyRaiser> raiser;
    std::vector<CostPriorityQueue::value_type> entries;
    if (!m_bPlainKeySearch) {
        raiser = std::make_unique<CKeyRaiser>(static_cast<size_t>(m_Vertices.NumUsed()));
        entries.reserve(static_cast<size_t>(m_Vertices.NumUsed()));
    }
    // Whether every ring is whole, as the walks go: each stays at its vertex and comes back to its
    // start, and together they pass every half-edge.
    int64_t ringSteps = 0;
    bool ringsWhole = true;
    ForEach(m_Vertices, [&](CVertex* v) {
        CVertexCost* record = own(v);
        double sum = 2.0 * record->cost;
        int k = 0;
        const CHalfEdge* e = v->edge;
        bool closed = !e;
        for (int32_t steps = 0; e && steps <= cap; ++steps) {
            const CVertex* end = e->GetEnd();
            if (end) {
                if (const CVertexCost* r = own(end))
                    sum += r->cost;
                ++k;
            }
            ringsWhole &= e->vertex == v;
            ++ringSteps;
            if (!e->twin)
                break;
            e = e->twin->next;
            if (e == v->edge) {
                closed = true;
                break;
            }
        }
        ringsWhole &= closed;
        record->cost = k >= 1 ? sum / k : record->cost;
        if (raiser) {
            record->cost = raiser->Take(UsableKey(record->cost));
            entries.push_back(CostPriorityQueue::value_type{record->cost, v});
        } else {
            record->cost = InsertCost(queue, record->cost, v);
        }
    });
    if (raiser) {
        std::sort(entries.begin(), entries.end(), [](const CostPriorityQueue::value_type& a, const CostPriorityQueue::value_type& b) {
            return a.first < b.first;
        });
        queue->AssignSorted(entries);
    }
    m_iWholeRingSteps = ringsWhole ? ringSteps : -1;
}

void CTriMesh::UpdateCostPriorityQueue(CVertex* vertex, CostPriorityQueue* queue, double addedCost)
{
    if (!vertex)
        return;
    CVertexCost* record = CostRecord(vertex);
    if (!record)
        record = EnsureCostRecord(vertex, 0.0);
    const double cost = GetVertexCost(vertex, record->reach) + record->cost + addedCost;
    if (cost > -1.0) {
        EraseCost(queue, vertex, record);
        record->cost = InsertCost(queue, cost, vertex);
    }
}

// ---- the removal loop ----------------------------------------------------------------------------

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

void CTriMesh::DecimateBasedOnQueue(CostPriorityQueue* queue, float percent)
{
    CWalkScope scope(*this);
    const int n = m_Vertices.NumUsed();
    int target = static_cast<int>(n * static_cast<double>(percent) / 100.0);
    if (n - target < 3)
        target = n - 3;
    if (target < 1)
        return;
    m_decimationOutcome.asked = target;
    // The vertices whose cheapest collapse would fold the surface or join it to itself.
    std::unordered_set<const CVertex*> refused;
    struct Tally {
        sDecimationOutcome& outcome;
        const std::unordered_set<const CVertex*>& refused;
        int& removed;
        ~Tally()
        {
            outcome.removed = removed;
            outcome.refused = static_cast<int32_t>(refused.size());
        }
    };
    // Counts the vertices actually removed, which a collapse may take more than one of.
    int removedCount = 0;
    const Tally tally{m_decimationOutcome, refused, removedCount};
    // A vertex whose removal failed is judged again only once its test can have changed: its test
    // reads the rings of the vertex and of its neighbours (their faces, points, costs and flags), so
    // a change at x concerns the vertices within two steps of x. Until then it fails as before, and
    // the loop passes it by. The mark is the cost record's spare flag (every vertex has its record
    // while the loop runs, so the record is taken without a type check); `settled` counts the marks.
    //
    // Since a failed test changes nothing, the first entry a pass from the cheapest would remove is
    // the cheapest unmarked entry that passes its test. The loop therefore keeps a front: every
    // unmarked entry before it is among `pending` (keys, cheapest on top, some of them stale), and
    // no entry after it has been judged since it last changed. The next entry judged is the
    // cheaper of the front and the top of `pending`; a removal moves the changed vertices' keys to
    // `pending`, and the front stays where it was. The result is that of restarting from the
    // cheapest entry after each removal and judging every unmarked entry again (with
    // m_bRetestEveryPass, which marks only the refusals of the link and fold tests, as the
    // reference the front is checked against).
    const bool retest = m_bRetestEveryPass;
    auto record = [](const CVertex* x) { return x ? static_cast<CVertexCost*>(x->aux) : nullptr; };
    // The record's flag: judged and failed since the neighbourhood last changed; a split fan,
    // never judged (its collapses would leave a vertex named by another fan).
    constexpr uint8_t kSettled = 1, kSplitFan = 2;
    // When the queue's walks found every ring whole and passing all half-edges, no vertex is a
    // split fan: each ring has no more half-edges than its vertex has, and together they have all.
    const bool noSplitFan = !m_bPlainSplitFans && m_iWholeRingSteps == m_HalfEdges.NumUsed();
    m_iWholeRingSteps = -1;
    const auto splitFans = noSplitFan ? std::unordered_set<const CVertex*>() : SplitFanVertices(m_HalfEdges, m_Vertices, WalkCap());
    for (const CVertex* x : splitFans)
        if (CVertexCost* r = record(x))
            r->flag |= kSplitFan;
    auto isSplitFan = [&](const CVertex* x) {
        const CVertexCost* r = record(x);
        return r && (r->flag & kSplitFan);
    };
    std::vector<double> pending;
    auto later = std::greater<double>(); // a min-heap
    // The front's key while a removal runs (its entry may go); the front reaches every key from it.
    bool frontAtEnd = false;
    double frontKey = 0.0;
    auto push = [&](const CVertex* x) {
        if (retest)
            return;
        if (const CVertexCost* r = record(x)) {
            if (!frontAtEnd && r->cost >= frontKey)
                return;
            pending.push_back(r->cost);
            std::push_heap(pending.begin(), pending.end(), later);
        }
    };
    // A change at x concerns the marked vertices that its walk (x, x's ring, the rings of those)
    // reaches. Each step of a ring walk goes no farther than the reach of the ring's vertex, so the
    // walk from x stays within reach(x) + the longest reach of all: a marked vertex farther from x
    // is not concerned, and when none is nearer, the walk is not made. The longest reach holds
    // while every ring step has its way back (a neighbour's ring leads back to the vertex): a
    // collapse changes only the steps between w and its ring, and w's reach measures them all; a
    // removal of a vertex of valence three moves nothing. A split fan breaks that symmetry, so on
    // a mesh that has one (and for the reference) every change makes its walk.
    //
    // `watch` holds the marked vertices, each with its point, which stays while the vertex is
    // marked (a collapse that moves it concerns it first), in the order of their x, so that only
    // the slab of x round a change is measured.
    struct sWatch {
        std::vector<float> x, y, z;
        std::vector<const CVertex*> vertex;
        int unplaced = 0; // marked vertices without a point of finite coordinates
    } watch;
    const bool measured = !retest && splitFans.empty();
    int settled = 0;
    auto placed = [](const CVertex* x) {
        return x->point && std::isfinite(x->point->x) && std::isfinite(x->point->y) && std::isfinite(x->point->z);
    };
    auto unwatch = [&](const CVertex* x) {
        auto at = std::find(watch.vertex.begin(), watch.vertex.end(), x);
        if (at == watch.vertex.end()) {
            --watch.unplaced;
            return;
        }
        const auto i = at - watch.vertex.begin();
        watch.vertex.erase(at);
        watch.x.erase(watch.x.begin() + i);
        watch.y.erase(watch.y.begin() + i);
        watch.z.erase(watch.z.begin() + i);
    };
    auto settle = [&](CVertex* x) {
        if (CVertexCost* r = record(x)) {
            if (!(r->flag & kSettled)) {
                ++settled;
                if (measured && placed(x)) {
                    const auto i = std::upper_bound(watch.x.begin(), watch.x.end(), x->point->x) - watch.x.begin();
                    watch.x.insert(watch.x.begin() + i, x->point->x);
                    watch.y.insert(watch.y.begin() + i, x->point->y);
                    watch.z.insert(watch.z.begin() + i, x->point->z);
                    watch.vertex.insert(watch.vertex.begin() + i, x);
                } else if (measured) {
                    ++watch.unplaced;
                }
            }
            r->flag |= kSettled;
        }
    };
    const int32_t walkCap = WalkCap();
    auto ring = [walkCap](const CVertex* c, auto each) {
        const CHalfEdge* r = c->edge;
        for (int32_t steps = 0; r && steps <= walkCap; ++steps) {
            each(r->GetEnd());
            if (!r->twin)
                break;
            r = r->twin->next;
            if (r == c->edge)
                break;
        }
    };
    // The longest reach of any vertex: that of the queue's start, raised by every reach measured
    // since (a collapse measures w's, whose steps are all the steps it changed).
    double longest = m_fLongestReach;
    auto measure = [&](const CVertex* x) {
        if (const CVertexCost* r = record(x))
            longest = std::max(longest, static_cast<double>(r->reach));
    };
    // Whether a change at x may concern a marked vertex, by the reaches.
    auto mayConcern = [&](const CVertex* x) {
        const size_t n = watch.vertex.size();
        if (!measured || watch.unplaced > 0 || static_cast<int>(n) != settled || !placed(x))
            return true;
        const CVertexCost* own = record(x);
        if (!own || (own->flag & kSettled))
            return true;
        const double span = static_cast<double>(own->reach) + longest;
        if (!(span < 1e30))
            return true;
        const Vec p = ToVec(*x->point);
        // Rounding of the sums and of the distance: far above anything that could matter.
        const double limit = span * (1.0 + 1e-9) + 1e-12 * (std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z)) + 1e-30;
        auto from = std::lower_bound(watch.x.begin(), watch.x.end(), p.x - limit,
                                     [](float a, double b) { return static_cast<double>(a) < b; });
        for (auto at = from; at != watch.x.end() && !(static_cast<double>(*at) > p.x + limit); ++at) {
            const auto i = at - watch.x.begin();
            const Vec d = Sub(Vec{*at, watch.y[i], watch.z[i]}, p);
            if (!(Dot(d, d) > limit * limit))
                return true;
        }
        return false;
    };
    auto unsettle = [&](const CVertex* x) {
        if (settled == 0 || !x || !mayConcern(x))
            return;
        auto clear = [&](const CVertex* y) {
            if (CVertexCost* r = record(y)) {
                if (r->flag & kSettled) {
                    --settled;
                    r->flag &= ~kSettled;
                    if (measured)
                        unwatch(y);
                    push(y);
                }
            }
        };
        clear(x);
        ring(x, [&](const CVertex* y) {
            if (!y)
                return;
            clear(y);
            ring(y, clear);
        });
    };
    // Passed by unjudged: settled or a split fan.
    auto passedBy = [&](const CVertex* x) {
        const CVertexCost* r = record(x);
        return r && r->flag;
    };
    VertexList removed;
    auto front = queue->begin();
    // After a removal: the front at its key again (its entry may have gone), or back at the
    // cheapest entry for the reference.
    auto resume = [&] {
        if (retest)
            front = queue->begin();
        else
            front = frontAtEnd ? queue->end() : queue->lower_bound(frontKey);
    };
    while (removedCount < target) {
        // The entry judged next: the cheapest of the pending ones before the front, else the front.
        CostPriorityQueue::iterator it = queue->end();
        while (!pending.empty() && (front == queue->end() || pending.front() < front->first)) {
            const double key = pending.front();
            std::pop_heap(pending.begin(), pending.end(), later);
            pending.pop_back();
            auto found = queue->find(key);
            if (found != queue->end() && !passedBy(found->second)) {
                it = found;
                break;
            }
        }
        const bool fromFront = it == queue->end();
        if (fromFront) {
            if (front == queue->end())
                break;
            it = front;
            if (passedBy(it->second)) {
                ++front;
                continue;
            }
        }
        frontAtEnd = front == queue->end();
        frontKey = frontAtEnd ? 0.0 : front->first;
        // The entries after the front are judged next, as a rule: what their judgement reads
        // first is asked for now, each a step further than the last time it was asked for.
        if (!frontAtEnd) {
            auto ahead = front;
            if (++ahead != queue->end()) {
                if (const CHalfEdge* h = ahead->second->edge) {
                    __builtin_prefetch(h->twin);
                    __builtin_prefetch(h->face);
                }
                if (++ahead != queue->end()) {
                    const CVertex* next = ahead->second;
                    __builtin_prefetch(next->edge);
                    __builtin_prefetch(next->aux);
                    __builtin_prefetch(next->point);
                    if (++ahead != queue->end())
                        __builtin_prefetch(ahead->second);
                }
            }
        }
        CVertex* v = it->second;
        CHalfEdge* e = nullptr;
        if (DeleteVertexWithoutCollapse(v, e)) {
            if (m_pCostIndex)
                m_pCostIndex->Remove(it->first);
            queue->erase(it);
            CVertex* around[3] = {e->vertex, e->next->vertex, e->next->next->vertex};
            for (CVertex* x : around) {
                UpdateCostPriorityQueue(x, queue, 0.0);
                measure(x);
            }
            for (CVertex* x : around) {
                push(x);
                unsettle(x);
            }
            ++removedCount;
            resume();
            continue;
        }

        // The outgoing half-edge towards the cheapest neighbour; the first wins a tie. The ring is
        // walked first and the neighbours' records asked for together, then compared in order.
        const int32_t cap = WalkCap();
        CHalfEdge* best = nullptr;
        double bestCost = kNoCost;
        {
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
                const CVertexCost* r = record(ends[k]);
                if (r && r->cost < bestCost) {
                    bestCost = r->cost;
                    best = ringEdges[k];
                }
            }
            // A ring too long to hold goes on from where the held part stopped.
            for (int32_t steps = held; !all && h && steps <= cap; ++steps) {
                const CVertexCost* r = record(EndOf(h));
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
        }
        ECollapseRefusal refusal = COLLAPSE_NO_EDGE;
        float place[3] = {0.0f, 0.0f, 0.0f}; // where the accepted collapse puts w, as its check found
        if (best && best->twin && best->next && !isSplitFan(best->twin->vertex) && !IsLoneTriangle(best) &&
            removedCount + VerticesCollapseRemoves(best) <= target) {
            refusal = CollapseRefusal(best, place);
            if (refusal == COLLAPSE_LINK || refusal == COLLAPSE_FOLD)
                refused.insert(v);
        }
        if (refusal == COLLAPSE_OK) {
            CVertex* w = best->twin->vertex;
            const CVertexCost* own = record(v);
            const double c = own ? own->cost : 0.0;
            removed.clear();
            if (FaceEdgeCollapseAt(best, &removed, place) >= 1) {
                removedCount += static_cast<int>(removed.size());
                const bool wKept = std::find(removed.begin(), removed.end(), w) == removed.end();
                if (wKept) {
                    CHalfEdge* f = w->edge;
                    for (int32_t steps = 0; f && steps <= cap; ++steps) {
                        if (f->face)
                            UpdateTriangleNormal(f->face);
                        if (!f->twin)
                            break;
                        f = f->twin->next;
                        if (f == w->edge)
                            break;
                    }
                }
                // v's entry is the one judged: erased where it is, before any other goes.
                bool vErased = false;
                if (std::find(removed.begin(), removed.end(), v) != removed.end() && it->second == v &&
                    it->first == record(v)->cost) {
                    if (m_pCostIndex)
                        m_pCostIndex->Remove(it->first);
                    queue->erase(it);
                    vErased = true;
                }
                for (CVertex* x : removed) {
                    CVertexCost* r = record(x);
                    if (r && (r->flag & kSettled)) {
                        --settled;
                        if (measured)
                            unwatch(x);
                    }
                    if (x != v || !vErased)
                        EraseCost(queue, x, r);
                    delete x->aux;
                    x->aux = nullptr;
                }
                if (wKept) {
                    UpdateCostPriorityQueue(w, queue, c);
                    measure(w);
                    push(w);
                    unsettle(w);
                }
                resume();
                continue;
            }
        }
        // The test failed and changed nothing: it fails the same way until its neighbourhood changes.
        if (!retest || refusal == COLLAPSE_LINK || refusal == COLLAPSE_FOLD)
            settle(v);
        if (fromFront)
            ++front;
    }
}

void CTriMesh::Decimation(float percent)
{
    m_decimationOutcome = sDecimationOutcome{};
    if (!(percent >= 1.0f && percent <= 99.0f) || !IsMeshnetSane())
        return;
    DecimationOfSaneMesh(percent);
}

void CTriMesh::DecimationOfSaneMesh(float percent)
{
    m_decimationOutcome = sDecimationOutcome{};
    if (!(percent >= 1.0f && percent <= 99.0f))
        return;
    CWalkScope scope(*this);
    MarkBoundaryEdgesAndVertices();
    CostPriorityQueue queue;
    CCostKeyIndex index;
    m_pCostIndex = m_bPlainKeySearch ? nullptr : &index;
    struct Detach {
        CTriMesh* mesh;
        ~Detach() { mesh->m_pCostIndex = nullptr; }
    } detach{this};
    CreateVtxCostPriorityQueue(&queue);
    DecimateBasedOnQueue(&queue, percent);
    DeleteVtxAuxData();
    queue.clear();
    ResetVertexFlags();
    ResetEdgeFlags();
}

} // namespace VUZ
