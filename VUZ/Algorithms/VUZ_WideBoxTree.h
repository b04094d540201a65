// A bounding-box tree of four-way nodes over items laid out along a Morton curve, for nearest-item
// searches: a node holds its four children's boxes side by side, so one node's distance test is a
// few vector operations, and a search visits half the levels of a binary tree. The tree orders and
// prunes only: what an item is and how it is measured is the caller's, and so is the answer. The
// box distances it prunes by are taken in float and may lie a few units in the last place above the
// exact ones; callers prune with a limit that allows for it (WideLimitAbove). Coordinates must be
// finite and within kWideLargest, queries too.
#pragma once

#include "VUZ/Algorithms/VUZ_RecordBlock.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace VUZ::detail {

// Squares of coordinate differences up to twice this, summed, stay far from float overflow.
constexpr double kWideLargest = 1e18;

inline bool WideUsable(float v) { return std::isfinite(v) && std::fabs(v) <= kWideLargest; }

// Four children: a node (count 0), a leaf run of count items from first, or nothing (count -1).
struct WideNode {
    float lo[3][4];
    float hi[3][4];
    int32_t first[4];
    int32_t count[4];
};

// The next float above v, for a finite v >= 0.
inline float NextFloatUp(float v) { return std::bit_cast<float>(std::bit_cast<uint32_t>(v) + 1u); }

// The least float limit that a box distance computed by the tree must exceed for its exact box
// distance to exceed `bound` (a squared distance): room for the float rounding of the tree's test
// (relative, under 1e-6) and for underflow (absolute). Infinite for an infinite or huge bound.
inline float WideLimitAbove(double bound)
{
    const double t = bound * (1.0 + 1e-6) + 1e-40;
    if (!(t < static_cast<double>(std::numeric_limits<float>::max())))
        return std::numeric_limits<float>::infinity();
    const float f = static_cast<float>(t);
    return static_cast<double>(f) < t ? NextFloatUp(f) : f;
}

// The 10 low bits of v spread to every third bit.
inline uint32_t SpreadBits10(uint32_t v)
{
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

// Maps points to 30-bit Morton codes on a grid of 2^10 cells an axis over the cube from lo with the
// given edge. A cell only orders; clamped at the cube's ends.
class MortonGrid {
public:
    MortonGrid(const float lo[3], double edge)
    {
        for (int k = 0; k < 3; ++k)
            m_lo[k] = lo[k];
        const double wide = edge > 0 ? (1 << kBits) / edge : 0.0;
        m_scale = wide < 1e30 ? static_cast<float>(wide) : 0.0f;
    }
    uint32_t Code(float x, float y, float z) const
    {
        return SpreadBits10(Cell(x, 0)) | SpreadBits10(Cell(y, 1)) << 1 | SpreadBits10(Cell(z, 2)) << 2;
    }

private:
    static constexpr int kBits = 10;
    static constexpr int kTop = (1 << kBits) - 1;
    uint32_t Cell(float v, int k) const
    {
        const int c = static_cast<int>((v - m_lo[k]) * m_scale);
        return static_cast<uint32_t>(c < 0 ? 0 : (c > kTop ? kTop : c));
    }
    float m_lo[3];
    float m_scale;
};

// Sorts keys (a code in the high half, an item number in the low) by the 30-bit code, keeping the
// order of equal codes; all three digit counts are taken in one read.
inline void SortByCode(RecordBlock<uint64_t>& keys, std::size_t n)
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

// The nodes of a tree over n items (n >= 1) sorted by code (keys as SortByCode leaves them), with
// leaves of at most leafSize items. boxOf(i, lo, hi) gives item i's box (x, y, z in the first three
// lanes of lo and hi; the fourth is not read), i in sorted order. A run
// splits where the leading differing bit of its codes changes (in the middle where they are equal);
// a node splits its largest run until it has four children; node 0 is the root.
class WideTree {
public:
    template <class BoxOf>
    void Build(const RecordBlock<uint64_t>& keys, int n, int leafSize, BoxOf boxOf);

    const WideNode* Nodes() const { return m_nodes.get(); }
    int NumNodes() const { return m_numNodes; }

    // Visits every leaf whose box the search cannot rule out, the nearest child of a node first (the
    // others as the limit then allows): scan(first, count)
    // measures the leaf's items and may lower limit (a float bound on box distances squared, as
    // WideLimitAbove gives); a box farther than limit is passed over.
    template <class Scan>
    void Nearest(const float q[3], float& limit, Scan&& scan) const;

private:
    struct Part {
        int32_t first, count; // as in WideNode
        __m128 lo, hi;
    };
    template <class BoxOf>
    Part Make(const RecordBlock<uint64_t>& keys, int from, int to, int leafSize, BoxOf& boxOf);
    // A node's lanes from its children; the lanes past them empty.
    static void Fill(WideNode& node, const Part* children, int parts);

    RecordBlock<WideNode> m_nodes;
    int m_numNodes = 0;
};

template <class BoxOf>
void WideTree::Build(const RecordBlock<uint64_t>& keys, int n, int leafSize, BoxOf boxOf)
{
    // Every node has two children or more, each with an item: fewer nodes than items, and one for
    // a lone leaf. The pages not reached are never touched.
    m_nodes = RecordBlock<WideNode>(static_cast<std::size_t>(n) + 1);
    m_numNodes = 0;
    const Part top = Make(keys, 0, n, leafSize, boxOf);
    if (top.count > 0) {
        // A single leaf: a root with one child.
        Part lone[1] = {top};
        Fill(m_nodes[static_cast<std::size_t>(m_numNodes++)], lone, 1);
    }
}

template <class BoxOf>
WideTree::Part WideTree::Make(const RecordBlock<uint64_t>& keys, int from, int to, int leafSize, BoxOf& boxOf)
{
    if (to - from <= leafSize) {
        Part leaf{from, to - from, {}, {}};
        boxOf(from, leaf.lo, leaf.hi);
        for (int i = from + 1; i < to; ++i) {
            __m128 lo, hi;
            boxOf(i, lo, hi);
            leaf.lo = _mm_min_ps(leaf.lo, lo);
            leaf.hi = _mm_max_ps(leaf.hi, hi);
        }
        return leaf;
    }
    auto code = [&](int i) { return static_cast<uint32_t>(keys[static_cast<std::size_t>(i)] >> 32); };
    // Where [a, b) splits in two: the first item with the leading differing bit set, which lies in
    // [a + 1, b - 1].
    auto split = [&](int a, int b) {
        const uint32_t first = code(a), last = code(b - 1);
        if (first == last)
            return a + (b - a) / 2;
        const uint32_t bit = uint32_t(1) << (31 - std::countl_zero(first ^ last));
        int l = a + 1, h = b - 1;
        while (l < h) {
            const int m = l + (h - l) / 2;
            // Either way at random: a select, not a branch.
            const bool set = (code(m) & bit) != 0;
            h = set ? m : h;
            l = set ? l : m + 1;
        }
        return l;
    };
    // Up to four runs: the largest run above a leaf's size is split until there are four.
    int bounds[5] = {from, to, 0, 0, 0};
    int parts = 1;
    while (parts < 4) {
        int widest = -1;
        for (int c = 0; c < parts; ++c)
            if (bounds[c + 1] - bounds[c] > leafSize &&
                (widest < 0 || bounds[c + 1] - bounds[c] > bounds[widest + 1] - bounds[widest]))
                widest = c;
        if (widest < 0)
            break;
        for (int c = parts; c > widest; --c)
            bounds[c + 1] = bounds[c];
        bounds[widest + 1] = split(bounds[widest], bounds[widest + 2]);
        ++parts;
    }
    const int32_t at = m_numNodes++;
    Part children[4];
    for (int c = 0; c < parts; ++c)
        children[c] = Make(keys, bounds[c], bounds[c + 1], leafSize, boxOf);
    Fill(m_nodes[static_cast<std::size_t>(at)], children, parts);
    Part whole{at, 0, children[0].lo, children[0].hi};
    for (int c = 1; c < parts; ++c) {
        whole.lo = _mm_min_ps(whole.lo, children[c].lo);
        whole.hi = _mm_max_ps(whole.hi, children[c].hi);
    }
    return whole;
}

inline void WideTree::Fill(WideNode& node, const Part* children, int parts)
{
    for (int c = 0; c < 4; ++c) {
        alignas(16) float lo[4], hi[4];
        _mm_store_ps(lo, c < parts ? children[c].lo : _mm_set1_ps(std::numeric_limits<float>::infinity()));
        _mm_store_ps(hi, c < parts ? children[c].hi : _mm_set1_ps(-std::numeric_limits<float>::infinity()));
        for (int k = 0; k < 3; ++k) {
            node.lo[k][c] = lo[k];
            node.hi[k][c] = hi[k];
        }
        node.first[c] = c < parts ? children[c].first : 0;
        node.count[c] = c < parts ? children[c].count : -1;
    }
}

template <class Scan>
void WideTree::Nearest(const float q[3], float& limit, Scan&& scan) const
{
    struct Pending {
        int32_t node;
        float lb;
    };
    // What waits is at most three children of each node on the path from the root, and a path has
    // at most 62 nodes: each level splits its run at least once, at one of 30 code bits or by
    // halving a run of equal codes of fewer than 2^31 items.
    Pending stack[192];
    int depth = 0;
    int cur = 0;
    const __m128 qv[3] = {_mm_set1_ps(q[0]), _mm_set1_ps(q[1]), _mm_set1_ps(q[2])};
    const __m128 zero = _mm_setzero_ps();
    const WideNode* nodes = m_nodes.get();
    for (;;) {
        const WideNode& n = nodes[cur];
        __m128 lb = zero;
        for (int k = 0; k < 3; ++k) {
            const __m128 d = _mm_max_ps(
                _mm_max_ps(_mm_sub_ps(_mm_loadu_ps(n.lo[k]), qv[k]), _mm_sub_ps(qv[k], _mm_loadu_ps(n.hi[k]))), zero);
            lb = _mm_add_ps(lb, _mm_mul_ps(d, d));
        }
        alignas(16) float d[4];
        _mm_store_ps(d, lb);
        const __m128i count = _mm_loadu_si128(reinterpret_cast<const __m128i*>(n.count));
        const int leafLanes = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(count, _mm_setzero_si128())));
        const int innerLanes = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(count, _mm_setzero_si128())));
        // The nearest of the lanes set in mask (not 0).
        auto nearestOf = [&d](int mask) {
            int c = __builtin_ctz(static_cast<unsigned>(mask));
            for (int rest = mask & (mask - 1); rest; rest &= rest - 1) {
                const int o = __builtin_ctz(static_cast<unsigned>(rest));
                c = d[o] < d[c] ? o : c;
            }
            return c;
        };
        // Leaves at once, nearest first: they lower the limit for the rest.
        for (int leaves = leafLanes & _mm_movemask_ps(_mm_cmple_ps(lb, _mm_set1_ps(limit))); leaves;) {
            const int c = nearestOf(leaves);
            leaves &= ~(1 << c);
            if (d[c] <= limit)
                scan(n.first[c], n.count[c]);
        }
        // The nearest inner child next, the others on the stack.
        const int inner = innerLanes & _mm_movemask_ps(_mm_cmple_ps(lb, _mm_set1_ps(limit)));
        if (inner) {
            const int nearest = nearestOf(inner);
            for (int rest = inner & ~(1 << nearest); rest; rest &= rest - 1) {
                const int c = __builtin_ctz(static_cast<unsigned>(rest));
                stack[depth++] = {n.first[c], d[c]};
            }
            cur = n.first[nearest];
            continue;
        }
        while (depth > 0 && stack[depth - 1].lb > limit)
            --depth;
        if (depth == 0)
            break;
        cur = stack[--depth].node;
    }
}

} // namespace VUZ::detail
