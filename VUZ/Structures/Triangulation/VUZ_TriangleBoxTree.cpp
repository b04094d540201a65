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

// The box of corners c[0..2] (each x, y, z), padded.
void PaddedBox(const float (*c)[3], float* lo, float* hi)
{
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::min({c[0][k], c[1][k], c[2][k]});
        hi[k] = std::max({c[0][k], c[1][k], c[2][k]});
    }
    float size = 0.0f;
    for (int k = 0; k < 3; ++k)
        size = std::max({size, std::fabs(lo[k]), std::fabs(hi[k])});
    const float pad = PadFor(size);
    for (int k = 0; k < 3; ++k) {
        lo[k] -= pad;
        hi[k] += pad;
    }
}

void CornersOf(const CTriangle& t, float (*c)[3])
{
    const CPoint3f* p[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
    for (int j = 0; j < 3; ++j) {
        c[j][0] = p[j]->x;
        c[j][1] = p[j]->y;
        c[j][2] = p[j]->z;
    }
}

bool Bounded(const float (*c)[3])
{
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            if (!detail::WideUsable(c[j][k]))
                return false;
    return true;
}

} // namespace

CTriangleBoxTree::CTriangleBoxTree(const CTriangle* tris, int count) : m_tris(tris), m_count(count)
{
    // The centres' bounds order the triangles along the curve.
    float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    float size = 0.0f; // the largest coordinate's magnitude
    for (int i = 0; i < count; ++i) {
        const CTriangle& t = tris[i];
        if (!HasCorners(t))
            continue;
        ++m_numTris;
        float c[3][3];
        CornersOf(t, c);
        if (!Bounded(c)) {
            m_loose.push_back(i);
            continue;
        }
        ++m_numItems;
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                size = std::max(size, std::fabs(c[j][k]));
        for (int k = 0; k < 3; ++k) {
            const float centre = 0.5f * (std::min({c[0][k], c[1][k], c[2][k]}) + std::max({c[0][k], c[1][k], c[2][k]}));
            lo[k] = std::min(lo[k], centre);
            hi[k] = std::max(hi[k], centre);
        }
    }
    if (m_numItems == 0)
        return;
    m_pad = PadFor(size);
    const double edge = std::max(
        {static_cast<double>(hi[0]) - lo[0], static_cast<double>(hi[1]) - lo[1], static_cast<double>(hi[2]) - lo[2]});
    const detail::MortonGrid grid(lo, edge);
    const std::size_t n = static_cast<std::size_t>(m_numItems);
    detail::RecordBlock<uint64_t> keys(n);
    std::size_t j = 0;
    for (int i = 0; i < count; ++i) {
        const CTriangle& t = tris[i];
        if (!HasCorners(t))
            continue;
        float c[3][3];
        CornersOf(t, c);
        if (!Bounded(c))
            continue;
        float centre[3];
        for (int k = 0; k < 3; ++k)
            centre[k] = 0.5f * (std::min({c[0][k], c[1][k], c[2][k]}) + std::max({c[0][k], c[1][k], c[2][k]}));
        keys[j++] = static_cast<uint64_t>(grid.Code(centre[0], centre[1], centre[2])) << 32 | static_cast<uint32_t>(i);
    }
    detail::SortByCode(keys, n);
    m_items = detail::RecordBlock<Item>(n);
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
        Item& item = m_items[s];
        CornersOf(tris[i], item.corner);
        item.index = i;
    }
    const Item* items = m_items.get();
    m_tree.Build(keys, m_numItems, kLeafSize,
                 [items](int s, float* boxLo, float* boxHi) { PaddedBox(items[s].corner, boxLo, boxHi); });
}

int CTriangleBoxTree::FindNearest(const CPoint3f& p, double* sqDist, int hint) const
{
    int best = -1;
    double bestSq = HUGE_VAL;
    const detail::V3f q{p.x, p.y, p.z};
    auto consider = [&](int i, double d) {
        if (d < bestSq || (d == bestSq && i < best)) {
            bestSq = d;
            best = i;
        }
    };
    auto measure = [&](int i) {
        float c[3][3];
        CornersOf(m_tris[i], c);
        detail::V3f foot;
        consider(i, detail::PointToTriangleSq(q, Corner(c[0]), Corner(c[1]), Corner(c[2]), foot));
    };
    if (hint >= 0 && hint < m_count && HasCorners(m_tris[hint]))
        measure(hint);
    for (const int32_t i : m_loose)
        measure(i);
    if (m_numItems > 0) {
        if (detail::WideUsable(q.x) && detail::WideUsable(q.y) && detail::WideUsable(q.z)) {
            const float at[3] = {q.x, q.y, q.z};
            float limit = detail::WideLimitAbove(bestSq);
            const Item* items = m_items.get();
            const __m128 qv = _mm_setr_ps(q.x, q.y, q.z, 0.0f);
            const __m128 pad = _mm_set1_ps(m_pad);
            m_tree.Nearest(at, limit, [&](int first, int n) {
                for (const Item *it = items + first, *end = it + n; it < end; ++it) {
                    // The triangle's own box, padded as the widest: most of a leaf lies beyond the
                    // limit, and this is far cheaper than the measure. The fourth lanes are not read.
                    const __m128 c0 = _mm_loadu_ps(it->corner[0]), c1 = _mm_loadu_ps(it->corner[1]),
                                 c2 = _mm_loadu_ps(it->corner[2]);
                    const __m128 lo = _mm_sub_ps(_mm_min_ps(_mm_min_ps(c0, c1), c2), pad);
                    const __m128 hi = _mm_add_ps(_mm_max_ps(_mm_max_ps(c0, c1), c2), pad);
                    const __m128 g = _mm_max_ps(_mm_max_ps(_mm_sub_ps(lo, qv), _mm_sub_ps(qv, hi)), _mm_setzero_ps());
                    alignas(16) float gap[4];
                    _mm_store_ps(gap, _mm_mul_ps(g, g));
                    if (gap[0] + gap[1] + gap[2] > limit)
                        continue;
                    detail::V3f foot;
                    const double d = detail::PointToTriangleSq(q, Corner(it->corner[0]), Corner(it->corner[1]),
                                                               Corner(it->corner[2]), foot);
                    if (d < bestSq || (d == bestSq && it->index < best)) {
                        bestSq = d;
                        best = it->index;
                        limit = detail::WideLimitAbove(bestSq);
                    }
                }
            });
        } else {
            // A query the float boxes cannot bound: every triangle.
            for (int s = 0; s < m_numItems; ++s) {
                const Item& it = m_items[static_cast<std::size_t>(s)];
                detail::V3f foot;
                consider(it.index, detail::PointToTriangleSq(q, Corner(it.corner[0]), Corner(it.corner[1]),
                                                             Corner(it.corner[2]), foot));
            }
        }
    }
    if (sqDist && best >= 0)
        *sqDist = bestSq;
    return best;
}

} // namespace VUZ
