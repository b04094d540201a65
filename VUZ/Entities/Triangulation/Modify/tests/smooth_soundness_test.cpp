// The neighbourhood smoothings on real meshes: a CAD gear of long thin faces and the 199k-triangle
// sample die. A pass may not fold the mesh: no new non-manifold edge, duplicate, degenerate face,
// crossing pair or turned face, and every point stays near the part.
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"
#include "testing/beside_test.h"
#include "testing/mesh_soundness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace smooth_soundness_test {

using namespace VUZ;
using tri_test::kNoList;

namespace {

const CTriangulation& Gear()
{
    static const CTriangulation* gear = [] {
        vuz_test::OutputCapture quiet;
        auto* t = new CTriangulation(kNoList);
        EXPECT_TRUE(
            CTriangulationParser().ReadSTLFile(suite_testing::BesideTest(VUZ_TEST_MESHES "/gearwheel.stl").c_str(), t));
        return t;
    }();
    return *gear;
}

const CTriangulation& Die()
{
    static const CTriangulation* die = [] {
        auto* t = new CTriangulation(kNoList);
        sample_die::Build(*t);
        t->Modify.ReComputeAdjacency();
        return t;
    }();
    return *die;
}

} // namespace

TEST(SmoothingSoundness, NeighbourhoodPassesKeepRealMeshesSound)
{
    using Smooth = std::function<void(const CTriangulation_Modify&)>;
    const struct {
        const char* name;
        const CTriangulation& (*mesh)();
        Smooth smooth;
    } cases[] = {
        {"gear, N deep 3 2", &Gear, [](const CTriangulation_Modify& m) { m.SmoothUsingRecursionDepth(3, 2); }},
        {"gear, N deep 10 1", &Gear, [](const CTriangulation_Modify& m) { m.SmoothUsingRecursionDepth(10, 1); }},
        {"gear, only N deep 3 2", &Gear, [](const CTriangulation_Modify& m) { m.SmoothUsingOnlyRecursionDepth(3, 2); }},
        {"gear, only N deep 2 3", &Gear, [](const CTriangulation_Modify& m) { m.SmoothUsingOnlyRecursionDepth(2, 3); }},
        {"die, N deep 3 2", &Die, [](const CTriangulation_Modify& m) { m.SmoothUsingRecursionDepth(3, 2); }},
        {"die, only N deep 3 2", &Die, [](const CTriangulation_Modify& m) { m.SmoothUsingOnlyRecursionDepth(3, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CTriangulation& input = c.mesh();
        ASSERT_GT(input.GetNumTris(), 0);
        const vuz_test::IndexedMesh before = vuz_test::ToIndexed(input);
        const vuz_test::Soundness was = vuz_test::CheckSoundness(before);
        CTriangulation t(kNoList);
        t.Copy(input);
        c.smooth(t.Modify);
        const vuz_test::IndexedMesh after = vuz_test::ToIndexed(t);
        const vuz_test::Soundness is = vuz_test::CheckSoundness(after);
        const vuz_test::Deviation off = vuz_test::DeviationFrom(after, before);
        std::cout << c.name << ": before " << was << "\n    after " << is << ", " << off.relative
                  << " of the diagonal off, " << off.flippedFaces << " turned\n";
        EXPECT_EQ(after.points.size(), before.points.size()) << "points landed on each other";
        EXPECT_LE(is.nonManifoldEdges, was.nonManifoldEdges);
        EXPECT_LE(is.duplicateFaces, was.duplicateFaces);
        EXPECT_LE(is.degenerateFaces, was.degenerateFaces);
        EXPECT_LE(is.misorientedEdges, was.misorientedEdges);
        EXPECT_LE(is.selfIntersectingPairs, was.selfIntersectingPairs);
        EXPECT_EQ(is.boundaryEdges, was.boundaryEdges);
        // Averages of points lie among them: nothing leaves the part's box. (How far the coarse gear
        // shrinks, a few per cent of its diagonal, is the averaging's own result.)
        std::array<double, 3> lo = before.points[0], hi = before.points[0];
        for (const auto& p : before.points)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], p[k]);
                hi[k] = std::max(hi[k], p[k]);
            }
        int outside = 0;
        for (const auto& p : after.points)
            for (int k = 0; k < 3; ++k)
                outside += p[k] < lo[k] || p[k] > hi[k] ? 1 : 0;
        EXPECT_EQ(outside, 0);
        EXPECT_LT(off.relative, 0.1);
    }
}

// The smoothing of a type region through the guard: on the coarse gear, whose band the plain
// passes fold, it keeps the part sound and counts the points it held; where nothing folds (a fine
// sphere) it holds nothing and moves every point as the plain passes do, bit for bit.
TEST(SmoothingSoundness, TypeRegionSmoothingHoldsOnlyFoldingMoves)
{
    const auto typed = [](const CTriangulation& input) {
        auto t = std::make_unique<CTriangulation>(kNoList);
        t->Copy(input);
        // The band: every triangle but those of the top tenth of the part, whose border stays.
        const float top = t->GetMax().z - 0.1f * (t->GetMax().z - t->GetMin().z);
        for (int i = 0; i < t->GetNumTris(); ++i)
            t->get_Tris(i).set_type(t->TrisCoM[i].z < top ? 18 : 0);
        return t;
    };
    {
        const CTriangulation& gear = Gear();
        const vuz_test::Soundness was = vuz_test::CheckSoundness(gear);
        auto plain = typed(gear), held = typed(gear);
        plain->Modify.SmoothByType(20, 18, true);
        EXPECT_GT(held->Modify.SmoothByTypeHoldingFolds(20, 18, true), 0);
        const vuz_test::Soundness folded = vuz_test::CheckSoundness(*plain), is = vuz_test::CheckSoundness(*held);
        EXPECT_GT(folded.selfIntersectingPairs +
                      vuz_test::DeviationFrom(vuz_test::ToIndexed(*plain), vuz_test::ToIndexed(gear)).flippedFaces,
                  was.selfIntersectingPairs)
            << "the plain passes no longer fold the gear: " << folded;
        EXPECT_LE(is.selfIntersectingPairs, was.selfIntersectingPairs) << is;
        EXPECT_LE(is.degenerateFaces, was.degenerateFaces) << is;
        EXPECT_EQ(is.nonManifoldEdges, was.nonManifoldEdges) << is;
    }
    {
        CTriangulation sphere(kNoList);
        sphere.Create.Sphere(CPoint3f(0, 0, 0), 5.0f, 4);
        auto plain = typed(sphere), held = typed(sphere);
        plain->Modify.SmoothByType(5, 18, true);
        EXPECT_EQ(held->Modify.SmoothByTypeHoldingFolds(5, 18, true), 0);
        ASSERT_EQ(held->GetNumPts(), plain->GetNumPts());
        int moved = 0;
        for (int i = 0; i < held->GetNumPts(); ++i) {
            EXPECT_EQ(held->get_Pts(i), plain->get_Pts(i)) << i;
            moved += held->get_Pts(i) != sphere.get_Pts(i);
        }
        EXPECT_GT(moved, 0);
    }
}

} // namespace smooth_soundness_test
