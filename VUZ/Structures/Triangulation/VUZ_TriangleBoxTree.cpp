#include "VUZ/Structures/Triangulation/VUZ_TriangleBoxTree.h"

#include "VUZ/Geometry/VUZ_PointToTriangle.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"

#include <emmintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace VUZ {

namespace {

// Triangles a leaf holds at most.
constexpr int kLeafSize = 8;
// How far ahead the copy in tree order asks for triangles and their corners, met in no order.
constexpr int kGatherAhead = 16;

bool HasCorners(const CTriangle& t) { return t.get_pt1() && t.get_pt2() && t.get_pt3(); }

detail::V3f Corner(const float* c) { return {c[0], c[1], c[2]}; }

// The padding of a box whose coordinates are at most size in magnitude: the measured foot is
// rounded to float and may stray a few units in the last place from the triangle, and the padding
// keeps a box never farther than what is measured inside it.
float PadFor(float size) { return 16.0f * FLT_EPSILON * size + FLT_MIN; }

// x, y, z in the first three lanes, 0 in the fourth; nothing past z is read.
inline __m128 Load3(const float* v)
{
    return _mm_movelh_ps(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(v)), _mm_load_ss(v + 2));
}

inline __m128 Abs(__m128 v) { return _mm_and_ps(v, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF))); }

// The largest of the first three lanes.
inline float Max3(__m128 v)
{
    alignas(16) float f[4];
    _mm_store_ps(f, v);
    return std::max({f[0], f[1], f[2]});
}

// A triangle's corners, or false when it lacks one. The passes of the build run over every
// triangle, so they work on vectors held in registers.
inline bool LoadCorners(const CTriangle& t, __m128* c)
{
    const CPoint3f* p[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
    if (!p[0] || !p[1] || !p[2])
        return false;
    for (int j = 0; j < 3; ++j)
        c[j] = Load3(&p[j]->x);
    return true;
}

// Whether the float boxes can bound the corners: finite and within kWideLargest.
inline bool Bounded(const __m128* c)
{
    const __m128 top = _mm_set1_ps(static_cast<float>(detail::kWideLargest));
    const int in = _mm_movemask_ps(_mm_cmple_ps(Abs(c[0]), top)) & _mm_movemask_ps(_mm_cmple_ps(Abs(c[1]), top)) &
                   _mm_movemask_ps(_mm_cmple_ps(Abs(c[2]), top));
    return (in & 7) == 7;
}

inline __m128 Lowest(const __m128* c) { return _mm_min_ps(_mm_min_ps(c[0], c[1]), c[2]); }
inline __m128 Highest(const __m128* c) { return _mm_max_ps(_mm_max_ps(c[0], c[1]), c[2]); }

// The box of the corners, padded.
inline void PaddedBox(const __m128* c, __m128& lo, __m128& hi)
{
    lo = Lowest(c);
    hi = Highest(c);
    const __m128 pad = _mm_set1_ps(PadFor(Max3(_mm_max_ps(Abs(lo), Abs(hi)))));
    lo = _mm_sub_ps(lo, pad);
    hi = _mm_add_ps(hi, pad);
}

inline __m128 Centre(const __m128* c) { return _mm_mul_ps(_mm_set1_ps(0.5f), _mm_add_ps(Lowest(c), Highest(c))); }

} // namespace

CTriangleBoxTree::CTriangleBoxTree(const CTriangle* tris, int count) : m_tris(tris), m_count(count)
{
    // The centres' bounds order the triangles along the curve; counts are kept in locals, as the
    // loop's loads may fault and members would be stored at every step.
    __m128 lo = _mm_set1_ps(FLT_MAX), hi = _mm_set1_ps(-FLT_MAX), size = _mm_setzero_ps();
    int numTris = 0, numItems = 0;
    for (int i = 0; i < count; ++i) {
        __m128 c[3];
        if (!LoadCorners(tris[i], c))
            continue;
        ++numTris;
        if (!Bounded(c)) {
            m_loose.push_back(i);
            continue;
        }
        ++numItems;
        size = _mm_max_ps(size, _mm_max_ps(Abs(Lowest(c)), Abs(Highest(c))));
        const __m128 centre = Centre(c);
        lo = _mm_min_ps(lo, centre);
        hi = _mm_max_ps(hi, centre);
    }
    m_numTris = numTris;
    m_numItems = numItems;
    if (numItems == 0)
        return;
    m_pad = PadFor(Max3(size));
    alignas(16) float low[4], high[4];
    _mm_store_ps(low, lo);
    _mm_store_ps(high, hi);
    const double edge = std::max({static_cast<double>(high[0]) - low[0], static_cast<double>(high[1]) - low[1],
                                  static_cast<double>(high[2]) - low[2]});
    const detail::MortonGrid grid(low, edge);
    const std::size_t n = static_cast<std::size_t>(numItems);
    detail::RecordBlock<uint64_t> keys(n);
    uint64_t* key = keys.get();
    for (int i = 0; i < count; ++i) {
        __m128 c[3];
        if (!LoadCorners(tris[i], c) || !Bounded(c))
            continue;
        alignas(16) float centre[4];
        _mm_store_ps(centre, Centre(c));
        *key++ = static_cast<uint64_t>(grid.Code(centre[0], centre[1], centre[2])) << 32 | static_cast<uint32_t>(i);
    }
    detail::SortByCode(keys, n);
    m_items = detail::RecordBlock<Item>(n);
    Item* items = m_items.get();
    for (std::size_t s = 0; s < n; ++s) {
        if (s + 2 * kGatherAhead < n)
            __builtin_prefetch(&tris[static_cast<uint32_t>(keys[s + 2 * kGatherAhead])]);
        if (s + kGatherAhead < n) {
            const CTriangle& ahead = tris[static_cast<uint32_t>(keys[s + kGatherAhead])];
            __builtin_prefetch(ahead.get_pt1());
            __builtin_prefetch(ahead.get_pt2());
            __builtin_prefetch(ahead.get_pt3());
        }
        const int32_t i = static_cast<int32_t>(static_cast<uint32_t>(keys[s]));
        const CTriangle& t = tris[i];
        const CPoint3f* p[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
        Item& item = items[s];
        for (int j = 0; j < 3; ++j) {
            item.corner[j][0] = p[j]->x;
            item.corner[j][1] = p[j]->y;
            item.corner[j][2] = p[j]->z;
        }
        item.index = i;
    }
    m_tree.Build(keys, numItems, kLeafSize, [items](int s, __m128& boxLo, __m128& boxHi) {
        const __m128 c[3] = {Load3(items[s].corner[0]), Load3(items[s].corner[1]), Load3(items[s].corner[2])};
        PaddedBox(c, boxLo, boxHi);
    });
}

int CTriangleBoxTree::FindNearest(const CPoint3f& p, double* sqDist, int hint) const
{
    int best = -1;
    double bestSq = HUGE_VAL;
    float limit = std::numeric_limits<float>::infinity(); // the tree's bound for bestSq
    const detail::V3f q{p.x, p.y, p.z};
    auto consider = [&](int i, double d) {
        if (d < bestSq || (d == bestSq && i < best)) {
            bestSq = d;
            best = i;
            limit = detail::WideLimitAbove(bestSq);
        }
    };
    auto measure = [&](int i) {
        const CTriangle& t = m_tris[i];
        detail::V3f foot;
        consider(i, detail::PointToTriangleSq(q, detail::Of(*t.get_pt1()), detail::Of(*t.get_pt2()),
                                              detail::Of(*t.get_pt3()), foot));
    };
    auto measureItem = [&](const Item& it) {
        detail::V3f foot;
        consider(it.index,
                 detail::PointToTriangleSq(q, Corner(it.corner[0]), Corner(it.corner[1]), Corner(it.corner[2]), foot));
    };
    if (hint >= 0 && hint < m_count && HasCorners(m_tris[hint]))
        measure(hint);
    for (const int32_t i : m_loose)
        measure(i);
    const Item* items = m_items.get();
    if (m_numItems > 0 && detail::WideUsable(q.x) && detail::WideUsable(q.y) && detail::WideUsable(q.z)) {
        const float at[3] = {q.x, q.y, q.z};
        const __m128 qv = _mm_setr_ps(q.x, q.y, q.z, 0.0f);
        const __m128 pad = _mm_set1_ps(m_pad);
        m_tree.Nearest(at, limit, [&](int first, int n) {
            for (const Item *it = items + first, *end = it + n; it < end; ++it) {
                // The triangle's own box, padded as the widest: most of a leaf lies beyond the
                // limit, and this is far cheaper than the measure.
                const __m128 c[3] = {Load3(it->corner[0]), Load3(it->corner[1]), Load3(it->corner[2])};
                const __m128 lo = _mm_sub_ps(Lowest(c), pad), hi = _mm_add_ps(Highest(c), pad);
                const __m128 g = _mm_max_ps(_mm_max_ps(_mm_sub_ps(lo, qv), _mm_sub_ps(qv, hi)), _mm_setzero_ps());
                alignas(16) float gap[4];
                _mm_store_ps(gap, _mm_mul_ps(g, g));
                if (gap[0] + gap[1] + gap[2] <= limit)
                    measureItem(*it);
            }
        });
    } else {
        // A query the float boxes cannot bound: every triangle.
        for (int s = 0; s < m_numItems; ++s)
            measureItem(items[s]);
    }
    if (sqDist && best >= 0)
        *sqDist = bestSq;
    return best;
}

} // namespace VUZ
