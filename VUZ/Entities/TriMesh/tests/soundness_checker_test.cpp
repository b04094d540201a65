// The mesh soundness checker the mesh tests judge results by: a sound tetrahedron passes, and each
// fault it is there to find is found.
#include "testing/mesh_soundness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace soundness_checker_test {

namespace {

vuz_test::IndexedMesh Tetra()
{
    vuz_test::IndexedMesh m;
    m.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    m.faces = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
    return m;
}

} // namespace

TEST(MeshSoundnessChecker, FindsEachFault)
{
    const vuz_test::Soundness sound = vuz_test::CheckSoundness(Tetra());
    EXPECT_TRUE(sound.Sound()) << sound;
    EXPECT_EQ(sound.boundaryEdges, 0);
    EXPECT_EQ(sound.selfIntersectingPairs, 0);
    EXPECT_NEAR(sound.volume, 1.0 / 6.0, 1e-12);

    struct Case {
        const char* name;
        vuz_test::IndexedMesh mesh;
        int vuz_test::Soundness::*count;
        int expected;
    };
    vuz_test::IndexedMesh fin = Tetra(); // a third face on edge 0-1
    fin.points.push_back({0.5, -1, 0});
    fin.faces.push_back({0, 1, 4});
    vuz_test::IndexedMesh doubled = Tetra();
    doubled.faces.push_back({0, 1, 3});
    vuz_test::IndexedMesh turned = Tetra();
    turned.faces[2] = {1, 3, 2};
    vuz_test::IndexedMesh crossing; // two triangles through each other, no corner shared
    crossing.points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5, 0.5, -1}, {0.5, 0.5, 1}, {3, 3, 0}};
    crossing.faces = {{0, 1, 2}, {3, 4, 5}};
    vuz_test::IndexedMesh flat = Tetra();
    flat.points.push_back({0.5, 0.5, 0});
    flat.faces.push_back({1, 2, 4});
    const std::vector<Case> cases = {
        {"non-manifold edge", fin, &vuz_test::Soundness::nonManifoldEdges, 1},
        {"duplicate", doubled, &vuz_test::Soundness::duplicateFaces, 1},
        {"misoriented face", turned, &vuz_test::Soundness::misorientedEdges, 3},
        {"crossing pair", crossing, &vuz_test::Soundness::selfIntersectingPairs, 1},
        {"degenerate face", flat, &vuz_test::Soundness::degenerateFaces, 1},
    };
    for (const Case& c : cases) {
        const vuz_test::Soundness s = vuz_test::CheckSoundness(c.mesh);
        EXPECT_EQ(s.*c.count, c.expected) << c.name << ": " << s;
        EXPECT_FALSE(s.Sound()) << c.name;
    }

    // Beside itself the tetrahedron lies at distance 0 with no face turned; a copy with one face
    // turned over and moved out by a tenth of the diagonal shows both.
    const vuz_test::Deviation same = vuz_test::DeviationFrom(Tetra(), Tetra());
    EXPECT_EQ(same.maxDistance, 0.0);
    EXPECT_EQ(same.flippedFaces, 0);
    vuz_test::IndexedMesh moved = Tetra();
    moved.faces[0] = {0, 1, 2};
    moved.points[3] = {0, 0, 1 + 0.1 * std::sqrt(3.0)};
    const vuz_test::Deviation off = vuz_test::DeviationFrom(moved, Tetra());
    EXPECT_NEAR(off.relative, 0.1, 1e-9);
    EXPECT_EQ(off.flippedFaces, 1);
}

// Points moved, faces kept: a face turns over against the face it was, not against the input face
// nearest where it went. A thin slab's top drawn 70% of the way down comes nearer the bottom face,
// which faces the other way, and is still the top facing up; a tetrahedron's apex pushed through
// its base turns the three faces round it.
TEST(MeshSoundnessChecker, TurnsAreJudgedAgainstTheFaceItWas)
{
    vuz_test::IndexedMesh slab;
    const double h = 0.1;
    slab.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, h}, {1, 0, h}, {1, 1, h}, {0, 1, h}};
    slab.faces = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                  {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    ASSERT_TRUE(vuz_test::CheckSoundness(slab).Sound());
    vuz_test::IndexedMesh thinned = slab;
    for (int i = 4; i < 8; ++i)
        thinned.points[i][2] = 0.3 * h;
    vuz_test::IndexedMesh pushed = Tetra();
    pushed.points[3] = {0.2, 0.2, -1};
    const struct {
        const char* name;
        vuz_test::IndexedMesh result, input;
        int nearest, own;
    } cases[] = {
        {"thin slab thinned", thinned, slab, 2, 0},
        {"apex through the base", pushed, Tetra(), 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(vuz_test::CheckSoundness(c.result, false).Sound()) << c.name;
        EXPECT_EQ(vuz_test::DeviationFrom(c.result, c.input).flippedFaces, c.nearest) << c.name;
        EXPECT_EQ(vuz_test::TurnedAgainstOwn(c.result, c.input), c.own) << c.name;
    }
    vuz_test::IndexedMesh fewer = Tetra();
    fewer.faces.pop_back();
    EXPECT_EQ(vuz_test::TurnedAgainstOwn(fewer, Tetra()), -1) << "other faces: no face to judge against";
}

} // namespace soundness_checker_test
