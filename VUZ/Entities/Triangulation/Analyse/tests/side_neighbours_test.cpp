// The side neighbours from corner numbers, and the neighbour rebuild that uses them, against the
// rule itself searched the slow way: across side k of triangle i, the first other triangle in
// table order that has both ends among its corners.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SideNeighbours.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace VUZ;

namespace {

std::vector<int32_t> Slow(const std::vector<int32_t>& c)
{
    const int nt = static_cast<int>(c.size() / 3);
    std::vector<int32_t> across(c.size(), -1);
    auto has = [&](int u, int32_t p) { return c[3 * u] == p || c[3 * u + 1] == p || c[3 * u + 2] == p; };
    // The triangles at each point in table order: the first other triangle with both ends is the
    // first other one at the side's first end that also has the second.
    int32_t points = 0;
    for (int32_t p : c)
        points = std::max(points, p + 1);
    std::vector<std::vector<int>> at(static_cast<std::size_t>(points));
    for (int u = 0; u < nt; ++u)
        for (int k = 0; k < 3; ++k)
            if (at[c[3 * u + k]].empty() || at[c[3 * u + k]].back() != u)
                at[c[3 * u + k]].push_back(u);
    for (int i = 0; i < nt; ++i)
        for (int k = 0; k < 3; ++k) {
            const int32_t a = c[3 * i + k], b = c[3 * i + (k + 1) % 3];
            for (int u : at[a])
                if (u != i && has(u, b)) {
                    across[3 * i + k] = u;
                    break;
                }
        }
    return across;
}

// The two triangles of each cell of a grid of side x side cells, in shuffled order.
std::vector<std::vector<int32_t>> ShuffledGrid(int side, std::mt19937& rng)
{
    std::vector<std::vector<int32_t>> tris;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const int q = (side + 1) * j + i;
            tris.push_back({q, q + 1, q + side + 1});
            tris.push_back({q + 1, q + side + 2, q + side + 1});
        }
    std::shuffle(tris.begin(), tris.end(), rng);
    return tris;
}

struct SMesh {
    std::string name;
    int points;
    std::vector<int32_t> corners;
};

// Meshes where the first-other rule matters: sides shared by many triangles, repeated
// triangles in both turns, triangles with two or three equal corners, a point that a few hundred
// triangles share, and sides nobody shares.
std::vector<SMesh> Meshes()
{
    std::vector<SMesh> out;
    std::mt19937 rng(105);
    for (int points : {3, 5, 12, 40}) {
        SMesh m{"random on " + std::to_string(points) + " points", points, {}};
        std::uniform_int_distribution<int> pick(0, points - 1);
        for (int i = 0; i < 400; ++i)
            for (int k = 0; k < 3; ++k)
                m.corners.push_back(pick(rng));
        out.push_back(m);
    }
    SMesh grid{"grid, rows shuffled", 11 * 11, {}};
    std::vector<std::vector<int32_t>> tris = ShuffledGrid(10, rng);
    tris.push_back({5, 5, 6});
    tris.push_back({7, 7, 7});
    tris.push_back({12, 1, 0}); // a copy of the first cell's triangle, turned
    for (const auto& t : tris)
        grid.corners.insert(grid.corners.end(), t.begin(), t.end());
    out.push_back(grid);
    SMesh fan{"fan of 300 round one point", 302, {}};
    for (int k = 0; k < 300; ++k) {
        const int32_t a = 1 + k, b = 1 + (k + 1) % 300;
        if (k % 2)
            fan.corners.insert(fan.corners.end(), {a, 0, b}); // turned the other way
        else
            fan.corners.insert(fan.corners.end(), {0, a, b});
    }
    fan.corners.insert(fan.corners.end(), {0, 0, 301});
    out.push_back(fan);
    // Meshes of more than four thousand triangles, linked by the groups of sides rather than the
    // small mesh's table: a grid in shuffled rows, upper ends of one group that lie 1024 apart in
    // the numbering and a fan round a point of five thousand (where a small table by the point
    // number's low bits cannot keep the upper ends apart), with sides met once, twice and many
    // times.
    SMesh large{"grid of 20000 triangles, rows shuffled", 101 * 101, {}};
    std::vector<std::vector<int32_t>> cells = ShuffledGrid(100, rng);
    cells.push_back({7, 7, 8});
    for (const auto& t : cells)
        large.corners.insert(large.corners.end(), t.begin(), t.end());
    out.push_back(large);
    SMesh apart{"30 points 1024 apart", 10 * 1024, {}};
    std::uniform_int_distribution<int> row(0, 9), near(0, 2);
    for (int i = 0; i < 5000; ++i)
        for (int k = 0; k < 3; ++k)
            apart.corners.push_back(1024 * row(rng) + near(rng));
    out.push_back(apart);
    SMesh wide{"fan of 5000 round one point, some triangles twice", 5001, {}};
    for (int k = 0; k < 5000; ++k) {
        const int32_t a = 1 + k, b = 1 + (k + 1) % 5000;
        wide.corners.insert(wide.corners.end(), {0, a, b});
        if (k % 7 == 0)
            wide.corners.insert(wide.corners.end(), {b, a, 0});
    }
    out.push_back(wide);
    return out;
}

} // namespace

TEST(SideNeighbours, AgreeWithTheFirstOtherTriangleSearchedSlowly)
{
    for (const SMesh& m : Meshes()) {
        SCOPED_TRACE(m.name);
        const int nt = static_cast<int>(m.corners.size() / 3);
        std::vector<int32_t> across(m.corners.size(), -7);
        detail::SideNeighbours(m.corners.data(), nt, m.points, across.data());
        EXPECT_EQ(across, Slow(m.corners));
    }
}

TEST(SideNeighbours, TheRebuildLinksTheMeshesSo)
{
    for (const SMesh& m : Meshes()) {
        SCOPED_TRACE(m.name);
        CTriangulation t(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
        const int nt = static_cast<int>(m.corners.size() / 3);
        t.CheckSpace(m.points, nt);
        for (int p = 0; p < m.points; ++p)
            t.get_Pts(p).RawSet(CPoint3f(static_cast<float>(p), 0.0f, 0.0f));
        for (int q = 0; q < 3 * nt; ++q)
            t.get_Tris(q / 3).set_pt(q % 3, &t.get_Pts(m.corners[q]));
        t.Modify.ReComputeAdjacency();
        std::vector<int32_t> links;
        for (int i = 0; i < nt; ++i)
            for (int k = 0; k < 3; ++k) {
                const CTriangle* n = t.get_Tris(i).get_t(k);
                links.push_back(n ? static_cast<int32_t>(n - t.get_Tris()) : -1);
            }
        EXPECT_EQ(links, Slow(m.corners));
    }
}
