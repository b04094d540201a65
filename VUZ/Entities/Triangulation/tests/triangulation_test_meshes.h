// Small meshes for the triangulation tests, built from point coordinates and corner index
// triples; neighbours are found from the shared sides (mutual links).
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace tri_test {

using Tri = std::array<int, 3>;

struct MeshData {
    std::vector<VUZ::CPoint3f> pts;
    std::vector<Tri> tris;
};

inline void Build(VUZ::CTriangulation& t, const MeshData& data)
{
    t.Reset();
    t.CheckSpace(static_cast<int>(data.pts.size()), static_cast<int>(data.tris.size()));
    for (std::size_t i = 0; i < data.pts.size(); ++i)
        t.set_Pts(static_cast<int>(i), data.pts[i]);
    VUZ::CPoint3f* p = t.get_Pts();
    VUZ::CTriangle* s = t.get_Tris();
    std::map<std::pair<int, int>, std::pair<int, int>> sides; // (from, to) -> (triangle, side)
    for (std::size_t i = 0; i < data.tris.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            s[i].set_pt(k, p + data.tris[i][k]);
            sides[{data.tris[i][k], data.tris[i][(k + 1) % 3]}] = {static_cast<int>(i), k};
        }
    for (std::size_t i = 0; i < data.tris.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            auto it = sides.find({data.tris[i][(k + 1) % 3], data.tris[i][k]});
            s[i].set_t(k, it == sides.end() ? nullptr : s + it->second.first);
        }
}

// A w x h grid of unit squares on z = 0 without the listed squares; point (i, j) has index
// j * (w + 1) + i, squares go row by row, each as (p00, p10, p11), (p00, p11, p01).
inline MeshData Grid(int w, int h, const std::vector<std::pair<int, int>>& without)
{
    MeshData m;
    for (int j = 0; j <= h; ++j)
        for (int i = 0; i <= w; ++i)
            m.pts.emplace_back(static_cast<float>(i), static_cast<float>(j), 0.0f);
    const auto id = [w](int i, int j) { return j * (w + 1) + i; };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            bool skip = false;
            for (auto [a, b] : without)
                skip = skip || (a == i && b == j);
            if (skip)
                continue;
            m.tris.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            m.tris.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    return m;
}

inline MeshData OctahedronData()
{
    MeshData m;
    m.pts = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    m.tris = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    return m;
}

// A hexagonal fan about point 0 (hexagon points 1..6) inside a ring to the outer hexagon (points
// 7..12). The ring's triangles come first; of the six fan triangles only those listed are kept,
// so the missing ones are holes that meet at point 0.
inline MeshData HexFan(const std::vector<int>& keep)
{
    MeshData m;
    m.pts.emplace_back(0.0f, 0.0f, 0.0f);
    for (int r = 1; r <= 2; ++r)
        for (int i = 0; i < 6; ++i) {
            const double a = i * 3.14159265358979323846 / 3.0;
            m.pts.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), 0.0f);
        }
    const auto h = [](int i) { return 1 + (i % 6); };
    const auto o = [](int i) { return 7 + (i % 6); };
    for (int i = 0; i < 6; ++i) {
        m.tris.push_back({h(i), o(i), o(i + 1)});
        m.tris.push_back({h(i), o(i + 1), h(i + 1)});
    }
    for (int i : keep)
        m.tris.push_back({0, h(i), h(i + 1)});
    return m;
}

} // namespace tri_test
