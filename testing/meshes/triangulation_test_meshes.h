// Small meshes for the triangulation tests, built from point coordinates and corner index
// triples; neighbours are found from the shared sides (mutual links), independently of the code
// under test.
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

struct Mesh {
    std::vector<VUZ::CPoint3f> pts;
    std::vector<Tri> tris;
};
using MeshData = Mesh;

// Points and corners; with link, each side (a, b) links to the triangle that has (b, a).
inline void Build(VUZ::CTriangulation& t, const Mesh& m, bool link = true)
{
    t.Reset();
    t.CheckSpace(static_cast<int>(m.pts.size()), static_cast<int>(m.tris.size()));
    VUZ::CPoint3f* pts = t.get_Pts();
    for (std::size_t i = 0; i < m.pts.size(); ++i)
        pts[i] = m.pts[i];
    VUZ::CTriangle* tris = t.get_Tris();
    std::map<std::pair<int, int>, int> side;
    for (std::size_t i = 0; i < m.tris.size(); ++i) {
        tris[i].set_pt1(pts + m.tris[i][0]);
        tris[i].set_pt2(pts + m.tris[i][1]);
        tris[i].set_pt3(pts + m.tris[i][2]);
        for (int k = 0; k < 3; ++k)
            side[{m.tris[i][k], m.tris[i][(k + 1) % 3]}] = static_cast<int>(i);
    }
    if (!link)
        return;
    for (std::size_t i = 0; i < m.tris.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            const auto it = side.find({m.tris[i][(k + 1) % 3], m.tris[i][k]});
            tris[i].set_t(k, it == side.end() ? nullptr : tris + it->second);
        }
    }
}

// Point (i, j) of a grid nx squares wide.
inline int GridIndex(int nx, int i, int j) { return j * (nx + 1) + i; }

// The points of an nx by ny grid of unit squares on z = 0, row by row; no triangles.
inline Mesh GridPoints(int nx, int ny)
{
    Mesh m;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            m.pts.emplace_back(static_cast<float>(i), static_cast<float>(j), 0.0f);
    return m;
}

// A w x h grid of unit squares on z = 0 without the listed squares; squares go row by row, each
// as (p00, p10, p11), (p00, p11, p01).
inline Mesh Grid(int w, int h, const std::vector<std::pair<int, int>>& without)
{
    Mesh m = GridPoints(w, h);
    const auto id = [w](int i, int j) { return GridIndex(w, i, j); };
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

// Closed, outward octahedron of radius r.
inline Mesh Octahedron(float r = 1.0f)
{
    Mesh m;
    m.pts = {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
    m.tris = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    return m;
}

inline Mesh OctahedronData() { return Octahedron(1.0f); }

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

// A band of `quads` quads that turns over once, on rails t_i = point 2i at (i, 1, 0) and b_i =
// point 2i + 1 at (i, 0, 0); the last quad joins b0 to t0, so the rung t0-b0 (the seam) runs one
// way in both its triangles. Each listed rung gets a third triangle (to a point above it, added
// after the band's points), as where a wall meets two others.
inline MeshData TwistedBand(int quads, const std::vector<int>& thirdOnRungs = {})
{
    MeshData m;
    for (int i = 0; i < quads; ++i) {
        m.pts.emplace_back(static_cast<float>(i), 1.0f, 0.0f);
        m.pts.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    }
    for (int i = 0; i < quads; ++i) {
        const bool last = i == quads - 1;
        const int a = 2 * i, b = 2 * i + 1, c = last ? 0 : 2 * i + 3, d = last ? 1 : 2 * i + 2;
        m.tris.push_back({a, b, c});
        m.tris.push_back({a, c, d});
    }
    for (const int rung : thirdOnRungs) {
        m.pts.emplace_back(static_cast<float>(rung), 0.5f, 1.0f);
        m.tris.push_back({2 * rung, 2 * rung + 1, static_cast<int>(m.pts.size()) - 1});
    }
    return m;
}

} // namespace tri_test
