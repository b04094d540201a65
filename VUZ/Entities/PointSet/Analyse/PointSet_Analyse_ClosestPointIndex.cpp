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
// The tree: the elements ordered along a Morton curve of 10 bits an axis over the bounding cube, split
// where the curve's leading differing bit changes (halved where codes are equal), down to leaves of a
// few elements; each node holds its two children's boxes.
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointIndex.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointLinked.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_KeySort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace VUZ::detail {

namespace {

// Squares of coordinates up to this stay far from float overflow, even summed.
constexpr double kLargest = 1e18;
// A bound on the relative and absolute rounding of a distance against a box's exact one.
constexpr double kRelative = 1e-5;
constexpr double kAbsolute = 1e-40;
// Elements within this of the least sweep sum may be the answer once the start is known.
constexpr double kTie = 1e-5;
constexpr int kMaxCandidates = 64;
constexpr int kLeaf = 8;
constexpr int kMortonBits = 10;

bool Usable(float v) { return std::isfinite(v) && std::fabs(v) <= kLargest; }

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

// True when no distance of a box lying `lb` (squared, exact) away can reach `bound`.
inline bool Beyond(double lb, double bound) { return lb * (1.0 - kRelative) > bound + kAbsolute; }

// The 10 low bits of v spread to every third bit.
inline uint32_t Spread(uint32_t v)
{
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

// Sorts by the 30-bit code in the high half, keeping the order of equal codes; all three digit counts
// are taken in one read.
void SortByCode(RecordBlock<uint64_t>& keys, std::size_t n)
{
    constexpr int kDigit = 10;
    constexpr std::size_t kBuckets = std::size_t(1) << kDigit;
    RecordBlock<uint64_t> other(n);
    std::vector<uint32_t> count(3 * kBuckets, 0u);
    for (std::size_t i = 0; i < n; ++i) {
        const uint64_t k = keys[i];
        ++count[(k >> 32) & (kBuckets - 1)];
        ++count[kBuckets + ((k >> 42) & (kBuckets - 1))];
        ++count[2 * kBuckets + ((k >> 52) & (kBuckets - 1))];
    }
    for (int pass = 0; pass < 3; ++pass) {
        const int shift = 32 + pass * kDigit;
        uint32_t* c = count.data() + pass * kBuckets;
        uint32_t sum = 0;
        for (std::size_t b = 0; b < kBuckets; ++b) {
            const uint32_t m = c[b];
            c[b] = sum;
            sum += m;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const uint64_t k = keys[i];
            other[c[(k >> shift) & (kBuckets - 1)]++] = k;
        }
        std::swap(keys, other);
    }
}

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
        if (!Usable(lo[k]) || !Usable(hi[k]))
            return nullptr;
    const double edge = std::max({static_cast<double>(hi[0]) - lo[0], static_cast<double>(hi[1]) - lo[1],
                                  static_cast<double>(hi[2]) - lo[2]});
    // Cells along the curve: a float product, clamped; a cell only orders, the boxes bound.
    const double wide = edge > 0 ? (1 << kMortonBits) / edge : 0.0;
    const float scale = wide < 1e30 ? static_cast<float>(wide) : 0.0f;
    constexpr int kTop = (1 << kMortonBits) - 1;
    auto cell = [&](float v, int k) {
        const int c = static_cast<int>((v - lo[k]) * scale);
        return static_cast<uint32_t>(c < 0 ? 0 : (c > kTop ? kTop : c));
    };
    RecordBlock<uint64_t> keys(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Slot& x = staged[i];
        const uint32_t code = Spread(cell(x.a, 0)) | Spread(cell(x.b, 1)) << 1 | Spread(cell(x.c, 2)) << 2;
        keys[i] = static_cast<uint64_t>(code) << 32 | static_cast<uint32_t>(i);
    }
    SortByCode(keys, n);

    std::unique_ptr<CClosestPointIndex> index(new CClosestPointIndex);
    index->m_slots = RecordBlock<Slot>(n);
    Slot* slots = index->m_slots.get();
    for (std::size_t i = 0; i < n; ++i) {
        // The copies are met in no order: asking for them a little ahead hides most of the wait.
        if (i + kGatherAhead < n)
            __builtin_prefetch(&staged[static_cast<uint32_t>(keys[i + kGatherAhead])]);
        slots[i] = staged[static_cast<uint32_t>(keys[i])];
    }
    auto code = [&](int i) { return static_cast<uint32_t>(keys[static_cast<std::size_t>(i)] >> 32); };

    struct Child {
        int32_t child, count;
        float lo[3], hi[3];
    };
    // At most one node per element (every split leaves both sides something), and one for a lone
    // leaf; the pages not reached are never touched.
    index->m_nodes = RecordBlock<Node>(n + 1);
    Node* nodes = index->m_nodes.get();
    int32_t numNodes = 0;
    // The subtree of slots [from, to): a leaf when small, else a node split along the curve.
    auto make = [&](auto& self, int from, int to) -> Child {
        if (to - from <= kLeaf) {
            Child leaf{from, to - from, {slots[from].a, slots[from].b, slots[from].c}, {slots[from].a, slots[from].b, slots[from].c}};
            for (int i = from + 1; i < to; ++i) {
                const float v[3] = {slots[i].a, slots[i].b, slots[i].c};
                for (int k = 0; k < 3; ++k) {
                    leaf.lo[k] = std::min(leaf.lo[k], v[k]);
                    leaf.hi[k] = std::max(leaf.hi[k], v[k]);
                }
            }
            return leaf;
        }
        int split = from + (to - from) / 2;
        const uint32_t first = code(from), last = code(to - 1);
        if (first != last) {
            const uint32_t bit = uint32_t(1) << (31 - std::countl_zero(first ^ last));
            int l = from + 1, h = to - 1; // the first slot with the bit set lies in [from + 1, to - 1]
            while (l < h) {
                const int m = l + (h - l) / 2;
                if (code(m) & bit)
                    h = m;
                else
                    l = m + 1;
            }
            split = l;
        }
        const int32_t at = numNodes++;
        const Child left = self(self, from, split);
        const Child right = self(self, split, to);
        Node& n = nodes[at];
        Child whole{at, 0, {}, {}};
        const Child* sides[2] = {&left, &right};
        for (int s = 0; s < 2; ++s) {
            n.child[s] = sides[s]->child;
            n.count[s] = sides[s]->count;
            for (int k = 0; k < 3; ++k) {
                n.lo[s][k] = sides[s]->lo[k];
                n.hi[s][k] = sides[s]->hi[k];
            }
        }
        for (int k = 0; k < 3; ++k) {
            whole.lo[k] = std::min(left.lo[k], right.lo[k]);
            whole.hi[k] = std::max(left.hi[k], right.hi[k]);
        }
        return whole;
    };
    const Child top = make(make, 0, count);
    if (top.count > 0) {
        // A single leaf: a root whose second child is empty.
        Node root{};
        root.child[0] = top.child;
        root.count[0] = top.count;
        root.child[1] = -1;
        for (int k = 0; k < 3; ++k) {
            root.lo[0][k] = top.lo[k];
            root.hi[0][k] = top.hi[k];
            root.lo[1][k] = std::numeric_limits<float>::infinity();
            root.hi[1][k] = -std::numeric_limits<float>::infinity();
        }
        nodes[numNodes++] = root;
    }
    index->m_numNodes = numNodes;
    return index.release();
}

template <class Order>
int CClosestPointIndex::FindWith(const Order& order, float a, float b, float c, Start& start) const
{
    if (!Usable(a) || !Usable(b) || !Usable(c))
        return -1;
    const double q[3] = {a, b, c};
    struct Candidate {
        float value;
        float key; // the slot's copy of the element's key
        int32_t pos;
    };
    Candidate cand[kMaxCandidates];
    int numCand = 0;
    float best = std::numeric_limits<float>::infinity();
    double bound = std::numeric_limits<double>::infinity(); // candidates lie at or below it

    auto boxGap = [&](const float* lo, const float* hi) {
        double lb = 0;
        for (int k = 0; k < 3; ++k) {
            const double d = q[k] < lo[k] ? lo[k] - q[k] : (q[k] > hi[k] ? q[k] - hi[k] : 0.0);
            lb += d * d;
        }
        return lb;
    };
    bool overflow = false;
    auto scanLeaf = [&](int from, int n) {
        for (const Slot* s = m_slots.get() + from, *end = s + n; s < end; ++s) {
            if (s->pos < 0)
                continue;
            const float v = SweepValue(s->a, s->b, s->c, a, b, c);
            if (!(v <= bound))
                continue;
            if (v < best) {
                best = v;
                bound = static_cast<double>(best) * (1.0 + kTie) + kAbsolute;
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
                    continue;
                }
            }
            cand[numCand++] = {v, s->a, s->pos};
        }
    };

    struct Pending {
        int32_t node;
        double lb;
    };
    Pending stack[128];
    int depth = 0;
    int cur = 0;
    for (;;) {
        const Node& n = m_nodes[static_cast<std::size_t>(cur)];
        const double lb[2] = {boxGap(n.lo[0], n.hi[0]), boxGap(n.lo[1], n.hi[1])};
        const int first = lb[1] < lb[0] ? 1 : 0;
        int next = -1;
        for (int k : {first, 1 - first}) {
            if (n.child[k] < 0 || Beyond(lb[k], bound))
                continue;
            if (n.count[k] > 0)
                scanLeaf(n.child[k], n.count[k]);
            else if (next < 0)
                next = n.child[k];
            else
                stack[depth++] = {n.child[k], lb[k]};
        }
        if (next >= 0) {
            cur = next;
            continue;
        }
        while (depth > 0 && Beyond(stack[depth - 1].lb, bound))
            --depth;
        if (depth == 0)
            break;
        cur = stack[--depth].node;
    }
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
        if (std::fabs(cand[0].key - a) < std::sqrt(std::nextafter(best, std::numeric_limits<float>::infinity())))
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
    if (gap < std::sqrt(std::nextafter(least, std::numeric_limits<float>::infinity())))
        return bestPos;
    return -1;
}

} // namespace VUZ::detail
