// The taking back of moves that push one part of a surface through another: a pair that did not
// cross goes back, a pair of parts that ran through each other may go deeper, and a pair that only
// grazed was touching and goes back too, as the soundness checker counts it crossing once through.
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "testing/mesh_soundness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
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

} // namespace fold_guard_test
