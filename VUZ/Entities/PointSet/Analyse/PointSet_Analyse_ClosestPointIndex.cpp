// Why the tree's answer is the sweep's: the sweep meets the elements in one fixed order (each side
// outwards, the side whose last gap is smaller first, backwards on equal gaps) and stops after some
// prefix of it, taking the first least distance it met. Let M be the least distance over all elements
// (the start element's own distance rounded once, the others as the sweep sums them) and t the first
// element of that order at M. Every element met before t lies farther than M, so the sweep's running
// root stays at least sqrt(next float above M); while it does, the sweep cannot stop before t when t's
// gap on its side is smaller. Then t is met, nothing nearer exists, and t is the answer.
//
// The two roundings of one element's distance differ by far less than kTie, so every element that
// may be t lies within kTie of the least sweep sum; those are kept, and the start is asked for only
// when more than one is left or t's gap is in doubt.
//
// The tree: the elements ordered along a Morton curve over the bounding cube, in four-way nodes down
// to leaves of a few elements (VUZ_WideBoxTree.h).
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointIndex.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_KeySort.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace VUZ::detail {

namespace {

// A bound on the relative and absolute rounding of a distance against a box's exact one.
constexpr double kRelative = 1e-5;
constexpr double kAbsolute = 1e-40;
// Elements within this of the least sweep sum may be the answer once the start is known.
constexpr double kTie = 1e-5;
constexpr int kMaxCandidates = 64;
constexpr int kLeaf = 16;

// The distance as the sweep sums it for an element other than its start.
inline float SweepValue(float key, float second, float third, float a, float b, float c)
{
    const float gap = key - a;
    const double db = static_cast<double>(b) - second;
    float p = static_cast<float>(db * db);
    const double dc = static_cast<double>(c) - third;
    p = static_cast<float>(p + dc * dc);
    return static_cast<float>(p + static_cast<double>(gap) * gap);
}

// Where the sweep started at s meets sorted position p: the gap of the element it steps from, then
// the side (backwards first), then the distance from s.
struct Meeting {
    float gap;
    int side;
    int steps;
    bool operator<(const Meeting& o) const
    {
        if (gap != o.gap)
            return gap < o.gap;
        if (side != o.side)
            return side < o.side;
        return steps < o.steps;
    }
};

// The vector's sweep meets every element; it steps to p from its sorted neighbour towards s.
struct VectorOrder {
    const CVectorElement* e;
    Meeting MeetingOf(float a, int s, int p) const
    {
        if (p > s)
            return {e[p - 1].key - a, 1, p - s};
        return {a - e[p + 1].key, 0, s - p};
    }
};

// The linked sweep meets the present elements only, stepping along the list links; positions still
// order the elements met on one side.
struct LinkedOrder {
    const CLinkedElement* e;
    Meeting MeetingOf(float a, int s, int p) const
    {
        if (p > s)
            return {e[p].prev->key - a, 1, p - s};
        return {a - e[p].next->key, 0, s - p};
    }
};

// The tree's limit for the candidates' bound: a box it passes over holds no distance that can
// reach the bound, rounded as the distances are.
inline float LimitFor(double bound) { return WideLimitAbove((bound + kAbsolute) / (1.0 - kRelative)); }

} // namespace

CClosestPointIndex::~CClosestPointIndex() = default;

CClosestPointIndex* CClosestPointIndex::Build(const CVectorElement* elements, int count)
{
    return BuildFrom(elements, count, nullptr);
}

CClosestPointIndex* CClosestPointIndex::Build(const CLinkedElement* elements, int count, const CLinkedElement* root)
{
    CClosestPointIndex* index = BuildFrom(elements, count, root);
    if (index) {
        index->m_slotOf = RecordBlock<int32_t>(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            const int32_t pos = index->m_slots[static_cast<std::size_t>(i)].pos;
            index->m_slotOf[static_cast<std::size_t>(pos < 0 ? ~pos : pos)] = i;
        }
    }
    return index;
}

void CClosestPointIndex::SetPresent(int pos, bool present)
{
    if (m_slotOf)
        m_slots[static_cast<std::size_t>(m_slotOf[static_cast<std::size_t>(pos)])].pos = present ? pos : ~pos;
}

int CClosestPointIndex::Find(const CVectorElement* elements, float a, float b, float c, Start& start) const
{
    return FindWith(VectorOrder{elements}, a, b, c, start);
}

int CClosestPointIndex::Find(const CLinkedElement* elements, float a, float b, float c, Start& start) const
{
    return FindWith(LinkedOrder{elements}, a, b, c, start);
}

namespace {

bool IsPresent(const CVectorElement&, const void*) { return true; }
bool IsPresent(const CLinkedElement& e, const void* root) { return e.prev || e.next || &e == root; }

} // namespace

template <class E>
CClosestPointIndex* CClosestPointIndex::BuildFrom(const E* e, int count, const void* root)
{
    // The elements once in order, as slots: the passes after it and the gather along the curve read
    // these compact copies rather than the elements.
    const std::size_t n = static_cast<std::size_t>(count);
    RecordBlock<Slot> staged(n);
    float lo[3] = {e[0].key, e[0].second, e[0].third};
    float hi[3] = {lo[0], lo[1], lo[2]};
    bool unordered = false; // a NaN passes min and max by
    for (int i = 0; i < count; ++i) {
        const float v[3] = {e[i].key, e[i].second, e[i].third};
        staged[static_cast<std::size_t>(i)] = {v[0], v[1], v[2], IsPresent(e[i], root) ? i : ~i};
        for (int k = 0; k < 3; ++k) {
            unordered |= v[k] != v[k];
            lo[k] = v[k] < lo[k] ? v[k] : lo[k];
            hi[k] = v[k] > hi[k] ? v[k] : hi[k];
        }
    }
    if (unordered)
        return nullptr;
    for (int k = 0; k < 3; ++k)
        if (!WideUsable(lo[k]) || !WideUsable(hi[k]))
            return nullptr;
    const double edge = std::max(
        {static_cast<double>(hi[0]) - lo[0], static_cast<double>(hi[1]) - lo[1], static_cast<double>(hi[2]) - lo[2]});
    const MortonGrid grid(lo, edge);
    RecordBlock<uint64_t> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Slot& x = staged[i];
        keys[i] = static_cast<uint64_t>(grid.Code(x.a, x.b, x.c)) << 32 | static_cast<uint32_t>(i);
    }
    SortByCode(keys, n);

    std::unique_ptr<CClosestPointIndex> index(new CClosestPointIndex);
    index->m_slots = RecordBlock<Slot>(n + 3);
    Slot* slots = index->m_slots.get();
    for (std::size_t i = n; i < n + 3; ++i)
        slots[i] = {0.0f, 0.0f, 0.0f, -1};
    for (std::size_t i = 0; i < n; ++i) {
        // The copies are met in no order: asking for them a little ahead hides most of the wait.
        if (i + kGatherAhead < n)
            __builtin_prefetch(&staged[static_cast<uint32_t>(keys[i + kGatherAhead])]);
        slots[i] = staged[static_cast<uint32_t>(keys[i])];
    }
    index->m_tree.Build(keys, count, kLeaf,
                        [slots](int i, __m128& boxLo, __m128& boxHi) { boxLo = boxHi = _mm_loadu_ps(&slots[i].a); });
    return index.release();
}

template <class Order>
int CClosestPointIndex::FindWith(const Order& order, float a, float b, float c, Start& start) const
{
    if (!WideUsable(a) || !WideUsable(b) || !WideUsable(c))
        return -1;
    struct Candidate {
        float value;
        float key; // the slot's copy of the element's key
        int32_t pos;
    };
    Candidate cand[kMaxCandidates];
    int numCand = 0;
    float best = std::numeric_limits<float>::infinity();
    double bound = std::numeric_limits<double>::infinity(); // candidates lie at or below it

    bool overflow = false;
    // A slot's distance in float, four at a time, lies within a relative 1e-6 of its sweep sum: a
    // slot above this limit cannot reach the bound.
    float slotLimit = std::numeric_limits<float>::infinity();
    auto consider = [&](const Slot* s) {
        const float v = SweepValue(s->a, s->b, s->c, a, b, c);
        if (!(v <= bound))
            return;
        if (v < best) {
            best = v;
            bound = static_cast<double>(best) * (1.0 + kTie) + kAbsolute;
            slotLimit = WideLimitAbove(bound * (1.0 + kRelative));
            // The caller reads the answer's element, met in no order: asked for now, it comes
            // while the rest of the tree is pruned.
            __builtin_prefetch(&order.e[s->pos]);
        }
        if (numCand == kMaxCandidates) {
            int kept = 0;
            for (int i = 0; i < numCand; ++i)
                if (cand[i].value <= bound)
                    cand[kept++] = cand[i];
            numCand = kept;
            if (numCand == kMaxCandidates) {
                overflow = true;
                return;
            }
        }
        cand[numCand++] = {v, s->a, s->pos};
    };
    const __m128 qa = _mm_set1_ps(a), qb = _mm_set1_ps(b), qc = _mm_set1_ps(c);
    auto scanLeaf = [&](int from, int n) {
        // The slot block holds three more past the end: a short group reads them, unused.
        for (const Slot *s = m_slots.get() + from, *end = s + n; s < end; s += 4) {
            __m128 x = _mm_loadu_ps(&s[0].a), y = _mm_loadu_ps(&s[1].a), z = _mm_loadu_ps(&s[2].a),
                   w = _mm_loadu_ps(&s[3].a);
            _MM_TRANSPOSE4_PS(x, y, z, w); // x: the four keys, y seconds, z thirds, w positions
            const __m128 dx = _mm_sub_ps(x, qa), dy = _mm_sub_ps(y, qb), dz = _mm_sub_ps(z, qc);
            const __m128 v = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
            const int inLeaf = (1 << std::min<std::ptrdiff_t>(4, end - s)) - 1;
            // A slot not present has a negative position: its sign bit.
            int near = _mm_movemask_ps(_mm_cmple_ps(v, _mm_set1_ps(slotLimit))) & ~_mm_movemask_ps(w) & inLeaf;
            for (; near; near &= near - 1)
                consider(s + __builtin_ctz(static_cast<unsigned>(near)));
        }
    };

    const float at[3] = {a, b, c};
    float limit = std::numeric_limits<float>::infinity();
    m_tree.Nearest(at, limit, [&](int first, int n) {
        scanLeaf(first, n);
        limit = LimitFor(bound);
    });
    if (overflow || numCand == 0)
        return -1;

    int kept = 0;
    for (int i = 0; i < numCand; ++i)
        if (cand[i].value <= bound)
            cand[kept++] = cand[i];
    numCand = kept;
    const auto gapOf = [&](int p) { return order.e[p].key - a; };
    if (numCand == 1 && start.pos < 0) {
        // The start, wherever it is, is either this element or lies beyond the bound.
        const int p = cand[0].pos;
        if (std::fabs(cand[0].key - a) < std::sqrt(NextFloatUp(best)))
            return p;
    }
    const int s = start.Get(a);
    float least = std::numeric_limits<float>::infinity();
    int bestPos = -1;
    Meeting bestMeeting{};
    for (int i = 0; i < numCand; ++i) {
        const int p = cand[i].pos;
        if (p == s) {
            const float v = KeySquaredDistance(order.e[s], a, b, c);
            if (v <= least) {
                least = v;
                bestPos = s;
            }
            continue;
        }
        const float v = cand[i].value;
        if (v > least || (v == least && bestPos == s))
            continue;
        const Meeting m = order.MeetingOf(a, s, p);
        if (v < least || m < bestMeeting) {
            least = v;
            bestPos = p;
            bestMeeting = m;
        }
    }
    if (bestPos == s)
        return s;
    const float gap = bestPos > s ? gapOf(bestPos) : -gapOf(bestPos);
    if (gap < std::sqrt(NextFloatUp(least)))
        return bestPos;
    return -1;
}

} // namespace VUZ::detail
