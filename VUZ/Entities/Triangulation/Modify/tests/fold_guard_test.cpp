// The taking back of moves that push one part of a surface through another: a pair that did not
// cross goes back, a pair of parts that ran through each other may go deeper, and a pair that only
// grazed was touching and goes back too, as the soundness checker counts it crossing once through.
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "testing/mesh_soundness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace fold_guard_test {

using tri_test::P;
using VUZ::CPoint3f;

TEST(FoldGuardCrossings, TakesBackWhatAMovePushesThrough)
{
    // A flat triangle in z = 0 and an upright one whose lower edge stands at z = foot, pulled down
    // to z = -1 (its two lower corners), through the flat one.
    const struct {
        const char* name;
        float foot;
        int back;
    } cases[] = {
        {"above: a new crossing", 0.5f, 2},
        {"grazing: touching, pushed through", -3e-9f, 2},
        {"through already: may go deeper", -0.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tri_test::Mesh m;
        m.pts = {P(0, 0, 0), P(4, 0, 0), P(0, 4, 0), P(1, 1, c.foot), P(2, 1, c.foot), P(1.5f, 1, 2)};
        m.tris = {{0, 1, 2}, {3, 4, 5}};
        tri_test::Work t;
        tri_test::Build(t, m, false);
        const VUZ::CFoldGuard guard(t, VUZ::sAreaFloor::OfOwnArea(1e-6));
        const std::vector<CPoint3f> was(t.get_Pts(), t.get_Pts() + t.GetNumPts());
        const int before = vuz_test::CheckSoundness(t).selfIntersectingPairs;
        CPoint3f* pts = t.get_Pts();
        pts[3].z = pts[4].z = -1.0f;
        EXPECT_EQ(VUZ::TakeBackCrossings(guard, was.data(), pts, t.GetNumPts()), c.back);
        EXPECT_LE(vuz_test::CheckSoundness(t).selfIntersectingPairs, before) << "a crossing the checker counts anew";
        EXPECT_EQ(pts[3].z, c.back ? c.foot : -1.0f);
    }
}

TEST(FoldGuardCrossings, TrianglesCrossOnlyWhereAnEdgePassesThroughTheInside)
{
    // p is fixed in z = 0; q is moved about it. Touching (an edge ending on the plane, crossing it
    // on p's edge or at its corner, lying in its plane) is not crossing.
    using V = VUZ::fold_detail::Vec3;
    const V p[3] = {V{0, 0, 0}, V{4, 0, 0}, V{0, 4, 0}};
    const struct {
        const char* name;
        V q[3];
        bool cross;
    } cases[] = {
        {"q's edge through p's inside", {V{1, 1, -1}, V{1, 1, 1}, V{3, 3, 1}}, true},
        {"p's edge through q's inside", {V{2, -1, -1}, V{2, -1, 1}, V{2, 3, 0}}, true},
        {"above, apart", {V{1, 1, 0.5}, V{2, 1, 0.5}, V{1, 2, 2}}, false},
        {"beside, through p's plane", {V{5, 5, -1}, V{5, 5, 1}, V{6, 6, 1}}, false},
        {"standing on p", {V{1, 1, 0}, V{2, 1, 1}, V{1, 2, 1}}, false},
        {"through p's edge line, outside", {V{5, 0, -1}, V{5, 0, 1}, V{6, 1, 1}}, false},
        {"in p's plane, overlapping", {V{1, 1, 0}, V{3, 1, 0}, V{1, 3, 0}}, false},
        {"through p's corner", {V{0, 0, -1}, V{0, 0, 1}, V{-1, -1, 1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VUZ::fold_detail::TrianglesCross(p, c.q), c.cross);
        EXPECT_EQ(VUZ::fold_detail::TrianglesCross(c.q, p), c.cross) << "the answer depends on the order";
    }
}

TEST(FoldGuardCrossings, BucketsMeetEachItemWhoseBoxMeetsOnceAsTheyComeAndGo)
{
    // Boxes of every size against cells of side 1 (a point, inside a cell, across many, reaching
    // below the grid's low corner), enough of them to outgrow the first table; some taken out
    // again, some put back with other boxes. Each search must meet exactly the items whose box
    // meets its own, each once, whatever cells the two boxes share.
    using Buckets = VUZ::CCrossingBuckets<int32_t>;
    std::mt19937 random(145);
    std::uniform_real_distribution<float> where(-2.0f, 40.0f);
    const float sizes[] = {0.0f, 0.3f, 1.0f, 2.5f, 9.0f};
    const auto boxAt = [&](float size) {
        Buckets::sBox b{};
        for (int j = 0; j < 3; ++j) {
            b.lo[j] = where(random);
            b.hi[j] = b.lo[j] + size * std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
        }
        return b;
    };
    Buckets buckets({0.0, 0.0, 0.0}, 1.0);
    std::map<int32_t, Buckets::sBox> held;
    for (int32_t i = 0; i < 6000; ++i) {
        held[i] = boxAt(sizes[i % 5]);
        buckets.Insert(i, held[i]);
    }
    for (int32_t i = 0; i < 6000; i += 3) {
        buckets.Erase(i, held[i]);
        held.erase(i);
    }
    for (int32_t i = 1; i < 6000; i += 7) {
        buckets.Erase(i, held[i]);
        held[i] = boxAt(sizes[(i + 2) % 5]);
        buckets.Insert(i, held[i]);
    }
    for (int q = 0; q < 300; ++q) {
        const Buckets::sBox box = boxAt(sizes[q % 5]);
        std::map<int32_t, int> met;
        EXPECT_FALSE(buckets.Near(box, [&](int32_t item, const Buckets::sBox& b) {
            ++met[item];
            EXPECT_TRUE(held.count(item) && b.Meets(held[item])) << "met with a box it was not put in with";
            return false;
        }));
        std::map<int32_t, int> expected;
        for (const auto& [item, b] : held)
            if (b.Meets(box))
                expected[item] = 1;
        ASSERT_EQ(met, expected) << "search " << q;
        // A search stops at the first item its test takes.
        if (!expected.empty()) {
            int calls = 0;
            EXPECT_TRUE(buckets.Near(box, [&](int32_t, const Buckets::sBox&) { return ++calls == 1; }));
            EXPECT_EQ(calls, 1);
        }
    }
}

// The pair search as it stood before its cells were counted and searched again inside, on the same
// grid: every pair of each cell's list, the (cell, triangle) list sorted. The order it meets pairs in is the order
// callers that move points back rely on.
template <class At, class Tested, class OnCrossing>
void PairsOfSortedCells(const std::vector<std::array<int, 3>>& corners, At at, Tested tested, OnCrossing onCrossing)
{
    using VUZ::fold_detail::Corner;
    using V = VUZ::fold_detail::Vec3;
    const int nt = static_cast<int>(corners.size());
    const auto whole = [&](int t) { return corners[t][0] >= 0 && corners[t][1] >= 0 && corners[t][2] >= 0; };
    const VUZ::fold_detail::sCrossingGrid grid = VUZ::fold_detail::sCrossingGrid::Of(corners, at);
    if (!grid.made)
        return;
    std::vector<std::pair<int64_t, int>> cells;
    std::vector<std::array<float, 6>> boxes(static_cast<std::size_t>(nt));
    for (int t = 0; t < nt; ++t) {
        if (!whole(t))
            continue;
        boxes[t] = VUZ::fold_detail::BoxOf(corners[t], at);
        grid.EachCell(boxes[t], [&](int64_t key) { cells.push_back({key, t}); });
    }
    std::sort(cells.begin(), cells.end());
    for (std::size_t a = 0; a < cells.size();) {
        std::size_t b = a + 1;
        while (b < cells.size() && cells[b].first == cells[a].first)
            ++b;
        for (std::size_t i = a; i < b; ++i)
            for (std::size_t j = i + 1; j < b; ++j) {
                const int t = cells[i].second, u = cells[j].second;
                if (!(tested(t) || tested(u)))
                    continue;
                bool apart = true;
                for (int k = 0; k < 3; ++k)
                    apart = apart && !(boxes[t][k] > boxes[u][k + 3] || boxes[u][k] > boxes[t][k + 3]);
                for (const int p : corners[t])
                    for (const int q : corners[u])
                        apart = apart && p != q;
                if (!apart)
                    continue;
                const V p[3] = {Corner(at(corners[t][0])), Corner(at(corners[t][1])), Corner(at(corners[t][2]))};
                const V q[3] = {Corner(at(corners[u][0])), Corner(at(corners[u][1])), Corner(at(corners[u][2]))};
                if (VUZ::fold_detail::TrianglesCross(p, q))
                    onCrossing(t, u);
            }
        a = b;
    }
}

TEST(FoldGuardCrossings, PairsAreMetInTheOrderOfTheirCellsWhileTheCrossingsMovePointsBack)
{
    // Soups of triangles that cross each other often: of one size, of many sizes (a few across the
    // whole), dense sheets that run through each other (cells of hundreds of triangles), a point
    // that has no place. Each crossing found moves the corners of its first triangle back to where
    // they were and stops testing the second, as the smoothing's guard holds points: what later
    // pairs find depends on it, and the order and the pairs must be the search's as it stood.
    const auto soup = [](int n, float spread, std::vector<float> sizes, bool shared) {
        std::mt19937 random(148);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        tri_test::Mesh m;
        for (int t = 0; t < n; ++t) {
            const float size = sizes[static_cast<std::size_t>(t) % sizes.size()];
            const CPoint3f c(spread * unit(random), spread * unit(random), spread * unit(random));
            for (int k = 0; k < 3; ++k)
                m.pts.push_back(c + CPoint3f(size * (unit(random) - 0.5f), size * (unit(random) - 0.5f),
                                             size * (unit(random) - 0.5f)));
            // Some triangles share a corner with the one before.
            const int base = static_cast<int>(m.pts.size()) - 3;
            m.tris.push_back({shared && t % 4 == 1 ? base - 1 : base, base + 1, base + 2});
        }
        return m;
    };
    const auto sheets = [](int n) {
        tri_test::Mesh m;
        for (int sheet = 0; sheet < 2; ++sheet) {
            const int first = static_cast<int>(m.pts.size());
            for (int i = 0; i <= n; ++i)
                for (int j = 0; j <= n; ++j) {
                    const float u = float(i) / n, v = float(j) / n;
                    m.pts.push_back(sheet == 0 ? P(u, v, 0.05f * std::sin(40 * u))
                                               : P(u, 0.05f * std::sin(37 * v) + 0.3f * u, v - 0.5f));
                }
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    const int a = first + i * (n + 1) + j;
                    m.tris.push_back({a, a + n + 1, a + 1});
                    m.tris.push_back({a + 1, a + n + 1, a + n + 2});
                }
        }
        return m;
    };
    struct sCase {
        const char* name;
        tri_test::Mesh mesh;
    };
    std::vector<sCase> cases = {
        {"one size", soup(3000, 10.0f, {0.8f}, true)},
        {"many sizes", soup(3000, 10.0f, {0.1f, 0.4f, 1.5f, 0.2f, 12.0f}, true)},
        {"crowded", soup(4000, 2.0f, {0.3f}, false)},
        {"sheets through each other", sheets(120)},
    };
    cases.push_back({"a point without a place", cases[0].mesh});
    cases.back().mesh.pts[7].x = std::numeric_limits<float>::quiet_NaN();
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::array<int, 3>> corners;
        for (const auto& t : c.mesh.tris)
            corners.push_back({t[0], t[1], t[2]});
        // Corners the crossings move back to: a shrink towards the first corner.
        std::vector<CPoint3f> back = c.mesh.pts;
        for (std::size_t t = 0; t < corners.size(); ++t)
            for (const int i : corners[t])
                back[static_cast<std::size_t>(i)] = c.mesh.pts[static_cast<std::size_t>(i)] * 0.5f +
                                                    c.mesh.pts[static_cast<std::size_t>(corners[t][0])] * 0.5f;
        const auto run = [&](auto search, bool moving) {
            std::vector<CPoint3f> pts = c.mesh.pts;
            std::vector<char> off(corners.size(), 0);
            std::vector<std::pair<int, int>> met;
            search(
                corners, [&](int i) -> const CPoint3f& { return pts[static_cast<std::size_t>(i)]; },
                [&](int t) { return off[static_cast<std::size_t>(t)] == 0; },
                [&](int t, int u) {
                    met.push_back({t, u});
                    if (!moving)
                        return;
                    for (const int i : corners[static_cast<std::size_t>(t)])
                        pts[static_cast<std::size_t>(i)] = back[static_cast<std::size_t>(i)];
                    off[static_cast<std::size_t>(u)] = 1;
                });
            return met;
        };
        for (const bool moving : {false, true}) {
            const auto now = run([](auto&&... a) { return VUZ::ForEachCrossing(a...); }, moving);
            const auto before = run([](auto&&... a) { PairsOfSortedCells(a...); }, moving);
            EXPECT_GT(before.size(), 20u) << "too few crossings to show an order";
            EXPECT_EQ(now, before) << (moving ? "moving back" : "standing");
        }
    }
}

} // namespace fold_guard_test
