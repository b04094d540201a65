#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_PatchCrossings.h"

#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace VUZ::patch_crossings {

namespace {

using Box = std::array<float, 6>; // lowest x, y, z, then highest

// Cells a box covers on a grid of the given cell size from lo; at most `limit` of them, else none.
template <class Visit>
bool EachCell(const Box& b, const std::array<double, 3>& lo, double cell, int64_t limit, Visit visit)
{
    std::array<int64_t, 3> a{}, z{};
    int64_t count = 1;
    for (int j = 0; j < 3; ++j) {
        a[j] = static_cast<int64_t>(std::floor((b[j] - lo[j]) / cell));
        z[j] = static_cast<int64_t>(std::floor((b[j + 3] - lo[j]) / cell));
        count *= z[j] - a[j] + 1;
    }
    if (count > limit)
        return false;
    for (int64_t x = a[0]; x <= z[0]; ++x)
        for (int64_t y = a[1]; y <= z[1]; ++y)
            for (int64_t w = a[2]; w <= z[2]; ++w)
                if (visit((x * 73856093) ^ (y * 19349663) ^ (w * 83492791)))
                    return true;
    return true;
}

} // namespace

std::vector<char> Crossing(const CTriangulation& mesh, const std::vector<Corners>& patch,
                           const std::vector<CPoint3f>& newPts)
{
    std::vector<char> crossing(patch.size(), 0);
    if (patch.empty())
        return crossing;
    const int np = mesh.GetNumPts(), nt = mesh.GetNumTris();
    const CPoint3f* pts = mesh.get_Pts();
    const auto at = [&](int i) -> const CPoint3f& {
        return i < np ? pts[i] : newPts[static_cast<std::size_t>(i - np)];
    };
    const auto boxOf = [](const CPoint3f& p, const CPoint3f& q, const CPoint3f& r) {
        Box b{};
        for (int j = 0; j < 3; ++j) {
            b[j] = std::min({p.v(j), q.v(j), r.v(j)});
            b[j + 3] = std::max({p.v(j), q.v(j), r.v(j)});
        }
        return b;
    };
    // A grid whose cell is the largest patch triangle's extent: a patch box covers a few cells.
    std::array<double, 3> lo{1e300, 1e300, 1e300};
    Box all{1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
    double cell = 0;
    std::vector<Box> boxes;
    for (const Corners& c : patch) {
        const Box b = boxOf(at(c[0]), at(c[1]), at(c[2]));
        for (int j = 0; j < 3; ++j) {
            lo[j] = std::min(lo[j], static_cast<double>(b[j]));
            all[j] = std::min(all[j], b[j]);
            all[j + 3] = std::max(all[j + 3], b[j + 3]);
            cell = std::max(cell, static_cast<double>(b[j + 3] - b[j]));
        }
        boxes.push_back(b);
    }
    if (!(cell > 0))
        cell = 1e-30;
    std::unordered_set<int64_t> near;
    for (const Box& b : boxes)
        EachCell(b, lo, cell, INT64_MAX, [&near](int64_t key) {
            near.insert(key);
            return false;
        });
    // The mesh's triangles whose boxes reach a patch cell (a triangle over many cells is kept).
    std::vector<Corners> corners;
    for (int t = 0; t < nt; ++t) {
        const CTriangle& x = mesh.get_Tris(t);
        if (!x.get_pt1() || !x.get_pt2() || !x.get_pt3())
            continue;
        const Box b = boxOf(*x.get_pt1(), *x.get_pt2(), *x.get_pt3());
        bool out = false;
        for (int j = 0; j < 3 && !out; ++j)
            out = b[j] > all[j + 3] || b[j + 3] < all[j];
        if (out)
            continue;
        bool reached = false;
        if (!EachCell(b, lo, cell, 512, [&](int64_t key) { return reached = near.count(key) > 0; }))
            reached = true;
        if (reached)
            corners.push_back({static_cast<int>(x.get_pt1() - pts), static_cast<int>(x.get_pt2() - pts),
                               static_cast<int>(x.get_pt3() - pts)});
    }
    const int first = static_cast<int>(corners.size());
    corners.insert(corners.end(), patch.begin(), patch.end());
    ForEachCrossing(
        corners, at, [first](int t) { return t >= first; },
        [&](int t, int u) {
            for (const int k : {t, u})
                if (k >= first)
                    crossing[static_cast<std::size_t>(k - first)] = 1;
        });
    return crossing;
}

} // namespace VUZ::patch_crossings
