// The taking back of moves that push one part of a surface through another: a pair that did not
// cross goes back, a pair of parts that ran through each other may go deeper, and a pair that only
// grazed was touching and goes back too, as the soundness checker counts it crossing once through.
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "testing/mesh_soundness.h"

#include <gtest/gtest.h>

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

} // namespace fold_guard_test
