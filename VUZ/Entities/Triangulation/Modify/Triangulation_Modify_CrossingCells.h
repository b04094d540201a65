// The grid the crossing search buckets triangles on, and one cell of it: a grid of about two mean
// edges over the box of the whole triangles' points (no finer than a two-hundredth of its
// diagonal), and of a cell the pairs of its triangles whose boxes meet, in the cell's order for
// the search that moves points as it goes, and in no order for asking whether any pair crosses.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace VUZ {
namespace fold_detail {

using Vec3 = std::array<double, 3>;

inline Vec3 Corner(const CPoint3f& p) { return {p.x, p.y, p.z}; }

// The box of a whole triangle's corners, point i standing at at(i): lowest x, y, z, then highest.
template <class At>
std::array<float, 6> BoxOf(const std::array<int, 3>& c, At at)
{
    std::array<float, 6> box{};
    for (int j = 0; j < 3; ++j) {
        float mn = at(c[0]).v(j), mx = mn;
        for (const int i : c) {
            mn = std::min(mn, at(i).v(j));
            mx = std::max(mx, at(i).v(j));
        }
        box[static_cast<std::size_t>(j)] = mn;
        box[static_cast<std::size_t>(j) + 3] = mx;
    }
    return box;
}

struct sCrossingGrid {
    bool made = false; // false for fewer than two whole triangles: no pair to search
    Vec3 lo{};
    double cell = 0;
    std::array<int64_t, 3> dims{};

    // The cell along axis j of coordinate v.
    int64_t Index(double v, int j) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>((v - lo[j]) / cell), 0, dims[j] - 1);
    }

    // Calls each(key) for each cell the box (as BoxOf makes it) reaches, x, then y, then z.
    template <class Each>
    void EachCell(const std::array<float, 6>& box, Each each) const
    {
        std::array<int64_t, 3> a{}, b{};
        for (int j = 0; j < 3; ++j) {
            a[static_cast<std::size_t>(j)] = Index(box[static_cast<std::size_t>(j)], j);
            b[static_cast<std::size_t>(j)] = Index(box[static_cast<std::size_t>(j) + 3], j);
        }
        for (int64_t x = a[0]; x <= b[0]; ++x)
            for (int64_t y = a[1]; y <= b[1]; ++y)
                for (int64_t z = a[2]; z <= b[2]; ++z)
                    each((x * dims[1] + y) * dims[2] + z);
    }

    // The grid of the whole triangles (corners as point indices, -1 for one without all three),
    // point i standing at at(i).
    template <class At>
    static sCrossingGrid Of(const std::vector<std::array<int, 3>>& corners, At at)
    {
        sCrossingGrid g;
        Vec3 hi{-1e300, -1e300, -1e300};
        g.lo = {1e300, 1e300, 1e300};
        double edges = 0;
        int counted = 0;
        for (const std::array<int, 3>& c : corners) {
            if (c[0] < 0 || c[1] < 0 || c[2] < 0)
                continue;
            for (int k = 0; k < 3; ++k) {
                const Vec3 p = Corner(at(c[k]));
                for (int j = 0; j < 3; ++j) {
                    g.lo[j] = std::min(g.lo[j], p[j]);
                    hi[j] = std::max(hi[j], p[j]);
                }
            }
            const Vec3 a = Corner(at(c[0])), b = Corner(at(c[1]));
            edges += std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                               (a[2] - b[2]) * (a[2] - b[2]));
            ++counted;
        }
        if (counted < 2)
            return g;
        const Vec3& lo = g.lo;
        const double diagonal = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                          (hi[2] - lo[2]) * (hi[2] - lo[2]));
        g.cell = std::max({2 * edges / counted, diagonal / 200, 1e-30});
        for (int j = 0; j < 3; ++j)
            g.dims[j] = static_cast<int64_t>((hi[j] - lo[j]) / g.cell) + 1;
        g.made = true;
        return g;
    }
};

// The crossing search counts its cells rather than sorting them up to this many.
inline constexpr int64_t kMostCountedKeys = int64_t(1) << 24;

// One cell of the crossing search: its triangles' boxes, a coordinate to a row, corners and lowest
// grid indices in the cell's order. Of a triangle, the later ones whose boxes meet its box, in
// order; and every pair whose boxes meet, in no order, for asking whether any of them crosses: a
// cell of a dense scan holds thousands of triangles, and the search for any is bucketed again
// inside the cell so that it need not try every pair.
struct sCellPairs {
    std::vector<float> box[6]; // lowest x, y, z, then highest
    std::vector<std::array<int, 3>> corners;
    std::vector<std::array<int64_t, 3>> lowest; // the grid's cell of each box's lowest corner
    std::vector<int> meeting;
    std::vector<std::array<uint8_t, 6>> sub; // the box's cells of the finer grid, lowest then highest
    std::vector<int> subEnds, inSub;

    template <class Index>
    void Gather(const int* tris, int n, const std::array<float, 6>* boxes, const std::vector<std::array<int, 3>>& of,
                Index index)
    {
        for (auto& row : box)
            row.resize(static_cast<std::size_t>(n));
        corners.resize(static_cast<std::size_t>(n));
        lowest.resize(static_cast<std::size_t>(n));
        meeting.resize(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            const std::array<float, 6>& b = boxes[tris[k]];
            for (int j = 0; j < 6; ++j)
                box[j][static_cast<std::size_t>(k)] = b[static_cast<std::size_t>(j)];
            corners[static_cast<std::size_t>(k)] = of[static_cast<std::size_t>(tris[k])];
            for (int j = 0; j < 3; ++j)
                lowest[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] = index(b[static_cast<std::size_t>(j)],
                                                                                         j);
        }
    }
    std::size_t Size() const { return corners.size(); }
    bool Meet(std::size_t i, std::size_t j) const
    {
        return !(box[0][i] > box[3][j] || box[0][j] > box[3][i] || box[1][i] > box[4][j] || box[1][j] > box[4][i] ||
                 box[2][i] > box[5][j] || box[2][j] > box[5][i]);
    }
    // The ones after i whose boxes meet its box, ascending.
    std::span<const int> Meeting(int i)
    {
        const std::size_t n = Size();
        const float *lx = box[0].data(), *ly = box[1].data(), *lz = box[2].data();
        const float *hx = box[3].data(), *hy = box[4].data(), *hz = box[5].data();
        const float ilx = lx[i], ily = ly[i], ilz = lz[i], ihx = hx[i], ihy = hy[i], ihz = hz[i];
        std::size_t m = 0;
        for (std::size_t j = static_cast<std::size_t>(i) + 1; j < n; ++j) {
            meeting[m] = static_cast<int>(j);
            m += !((ilx > hx[j]) | (lx[j] > ihx) | (ily > hy[j]) | (ly[j] > ihy) | (ilz > hz[j]) | (lz[j] > ihz));
        }
        return {meeting.data(), m};
    }
    bool ShareCorner(int i, int j) const
    {
        const std::array<int, 3>&f = corners[static_cast<std::size_t>(i)], &g = corners[static_cast<std::size_t>(j)];
        for (const int a : f)
            for (const int b : g)
                if (a == b)
                    return true;
        return false;
    }
    // Whether the grid's cell at `at` is the lowest the boxes of i and j share.
    bool LowestSharedIs(int i, int j, const std::array<int64_t, 3>& at) const
    {
        const std::array<int64_t, 3>&a = lowest[static_cast<std::size_t>(i)], &b = lowest[static_cast<std::size_t>(j)];
        return std::max(a[0], b[0]) == at[0] && std::max(a[1], b[1]) == at[1] && std::max(a[2], b[2]) == at[2];
    }

    // Calls tried(i, j), i < j, for each pair whose boxes meet, once, until one returns true;
    // whether one did. The cell's lowest corner is at `from`, its side `side`.
    template <class Tried>
    bool AnyMeeting(const std::array<double, 3>& from, double side, Tried tried)
    {
        const int n = static_cast<int>(Size());
        // About three triangles to a finer cell over a surface, no more cells than four to a
        // triangle, and none much smaller than a box.
        double extent = 0;
        for (int k = 0; k < n; ++k)
            for (int j = 0; j < 3; ++j)
                extent += double(box[j + 3][static_cast<std::size_t>(k)]) - box[j][static_cast<std::size_t>(k)];
        extent /= 3.0 * n;
        const double bySize = extent > 0 ? 2 * side / extent : double(kMostSub);
        const double want = std::min({std::sqrt(n / 3.0), std::cbrt(4.0 * n), bySize, double(kMostSub)});
        const int s = want >= 1 && side > 0 && side < std::numeric_limits<double>::infinity() ? static_cast<int>(want)
                                                                                              : 1;
        if (s < 2) {
            for (int i = 0; i + 1 < n; ++i)
                for (const int j : Meeting(i))
                    if (tried(i, j))
                        return true;
            return false;
        }
        // Any order of the index that grows with the coordinate finds every pair whose boxes
        // meet in a finer cell both reach; one that is not a number reaches the end it bounds.
        const double per = s / side;
        const auto at = [&](float v, int j, bool high) -> uint8_t {
            const double x = (double(v) - from[static_cast<std::size_t>(j)]) * per;
            if (!(x == x))
                return high ? static_cast<uint8_t>(s - 1) : 0;
            return x <= 0 ? 0 : x >= s - 1 ? static_cast<uint8_t>(s - 1) : static_cast<uint8_t>(x);
        };
        sub.resize(static_cast<std::size_t>(n));
        subEnds.assign(static_cast<std::size_t>(s * s * s) + 1, 0);
        for (int k = 0; k < n; ++k) {
            std::array<uint8_t, 6>& c = sub[static_cast<std::size_t>(k)];
            for (int j = 0; j < 3; ++j) {
                c[static_cast<std::size_t>(j)] = at(box[j][static_cast<std::size_t>(k)], j, false);
                c[static_cast<std::size_t>(j) + 3] = at(box[j + 3][static_cast<std::size_t>(k)], j, true);
            }
            EachSub(c, s, [&](int key) { ++subEnds[static_cast<std::size_t>(key) + 1]; });
        }
        for (std::size_t k = 1; k < subEnds.size(); ++k)
            subEnds[k] += subEnds[k - 1];
        inSub.resize(static_cast<std::size_t>(subEnds.back()));
        for (int k = 0; k < n; ++k)
            EachSub(sub[static_cast<std::size_t>(k)], s,
                    [&](int key) { inSub[static_cast<std::size_t>(subEnds[static_cast<std::size_t>(key)]++)] = k; });
        // Each pair in the lowest finer cell both reach.
        int begin = 0;
        for (int key = 0; key < s * s * s; ++key) {
            const int end = subEnds[static_cast<std::size_t>(key)];
            const int x = key / (s * s), y = key / s % s, z = key % s;
            for (int p = begin; p < end; ++p) {
                const int i = inSub[static_cast<std::size_t>(p)];
                const std::array<uint8_t, 6>& a = sub[static_cast<std::size_t>(i)];
                for (int q = p + 1; q < end; ++q) {
                    const int j = inSub[static_cast<std::size_t>(q)];
                    const std::array<uint8_t, 6>& b = sub[static_cast<std::size_t>(j)];
                    if (std::max(a[0], b[0]) == x && std::max(a[1], b[1]) == y && std::max(a[2], b[2]) == z &&
                        Meet(static_cast<std::size_t>(i), static_cast<std::size_t>(j)) && tried(i, j))
                        return true;
                }
            }
            begin = end;
        }
        return false;
    }

private:
    static constexpr int kMostSub = 16;
    template <class Each>
    static void EachSub(const std::array<uint8_t, 6>& c, int s, Each each)
    {
        for (int x = c[0]; x <= c[3]; ++x)
            for (int y = c[1]; y <= c[4]; ++y)
                for (int z = c[2]; z <= c[5]; ++z)
                    each((x * s + y) * s + z);
    }
};

} // namespace fold_detail
} // namespace VUZ
