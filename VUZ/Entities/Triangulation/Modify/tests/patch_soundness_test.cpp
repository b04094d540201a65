// The hole fillers' patches checked against the mesh they close: a patch that would pass through
// the surface, put a third face on an edge or double a face leaves its hole open in words and the
// rest of the mesh as it was; on real meshes every patch put in leaves the mesh sound.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHole.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"
#include "testing/beside_test.h"
#include "testing/mesh_soundness.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace patch_soundness_test {
namespace {

using namespace VUZ;
using namespace tri_test;

// A plate of n x n unit cells without the cells from (a, a) to (b - 1, b - 1): one square hole.
Mesh Plate(int n, int a, int b)
{
    std::vector<std::pair<int, int>> without;
    for (int i = a; i < b; ++i)
        for (int j = a; j < b; ++j)
            without.push_back({i, j});
    return tri_test::Grid(n, n, without);
}

// m with a small closed tetrahedron, of points of its own, through the plate's plane at (x, y).
Mesh WithSpike(Mesh m, float x, float y)
{
    const int base = static_cast<int>(m.pts.size());
    m.pts.push_back(P(x - 0.2f, y - 0.2f, -0.5f));
    m.pts.push_back(P(x + 0.2f, y - 0.2f, -0.5f));
    m.pts.push_back(P(x, y + 0.2f, -0.5f));
    m.pts.push_back(P(x, y, 0.5f));
    for (const Tri& t : std::vector<Tri>{{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}})
        m.tris.push_back({base + t[0], base + t[1], base + t[2]});
    return m;
}

// m with a flap, of points of its own, standing on the edge from (x, y) to (x + 1, y): by position
// that edge has a face on either side already.
Mesh WithFlap(Mesh m, float x, float y)
{
    const int base = static_cast<int>(m.pts.size());
    m.pts.push_back(P(x, y, 0));
    m.pts.push_back(P(x + 1, y, 0));
    m.pts.push_back(P(x + 0.5f, y - 0.5f, 1));
    m.tris.push_back({base, base + 2, base + 1});
    return m;
}

void Read(CTriangulation& t, const std::string& path)
{
    ASSERT_TRUE(CTriangulationParser().ReadSTLFile(path.c_str(), &t));
}

// The gear with the faces round one of its points taken away: a hole of that point's valence.
void GearWithHole(CTriangulation& t)
{
    CTriangulation gear(kNoList);
    Read(gear, suite_testing::BesideTest(VUZ_TEST_MESHES "/gearwheel.stl"));
    const CPoint3f* centre = gear.get_Tris(gear.GetNumTris() / 3).get_pt1();
    for (int i = 0; i < gear.GetNumTris(); ++i) {
        const CTriangle& x = gear.get_Tris(i);
        gear.get_Tris(i).set_flag(x.get_pt1() != centre && x.get_pt2() != centre && x.get_pt3() != centre);
    }
    gear.Extract.FlaggedTriangles(&gear);
    t.Copy(gear);
}

// The sample die as the application reads it from its file.
void SampleDie(CTriangulation& t)
{
    CTriangulation built(kNoList);
    sample_die::Build(built);
    const std::string path = "/tmp/vuz_patch_soundness_test_" + std::to_string(::getpid()) + ".stl";
    ASSERT_TRUE(CTriangulationParser().WriteSTLFile(path.c_str(), built, nullptr));
    Read(t, path);
    std::remove(path.c_str());
}

// The loop nearest the point.
CTriangulation_Extract::sOrderedEdge LoopNear(const CTriangulation& t, const CPoint3f& at)
{
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    t.Extract.EdgePointsOrdered(&loops, false, nullptr, false);
    int best = 0;
    double nearest = 1e300;
    for (int k = 0; k < loops.Count(); ++k)
        for (int j = 0; j < loops[k].ptIndices.Count(); ++j) {
            const CPoint3f d = t.get_Pts(loops[k].ptIndices[j]) - at;
            if (d.Mag() < nearest) {
                nearest = d.Mag();
                best = k;
            }
        }
    return loops[best];
}

struct sCase {
    const char* name;
    std::function<void(CTriangulation&)> build;
    bool small; // Fill Small Holes, else Fill Holes of the loop nearest `at`
    CPoint3f at;
    bool closes;       // the hole is closed, else left open with the words
    const char* words; // a warning or a line that must stand
};

TEST(HolePatches, CloseSoundlyOrLeaveTheHoleOpenInWords)
{
    const sCase cases[] = {
        {"a spike through a square hole", [](CTriangulation& t) { Build(t, WithSpike(Plate(6, 2, 3), 2.5f, 2.5f)); },
         true, P(2.5f, 2.5f, 0), false, "of them 1 whose patch would cross the surface"},
        {"a flap on a square hole's rim", [](CTriangulation& t) { Build(t, WithFlap(Plate(6, 2, 3), 2, 2)); }, true,
         P(2.5f, 2.5f, 0), false, "of them 1 whose patch would cross the surface, put a third face on an edge"},
        {"a spike through a large hole", [](CTriangulation& t) { Build(t, WithSpike(Plate(10, 3, 6), 4.5f, 4.5f)); },
         false, P(4.5f, 4.5f, 0), false, "would cross the surface"},
        {"a large hole beside a spike", [](CTriangulation& t) { Build(t, WithSpike(Plate(12, 3, 6), 9.5f, 9.5f)); },
         false, P(4.5f, 4.5f, 0), true, ""},
        {"the gear's hole", GearWithHole, false, P(0, 0, 0), true, ""},
        {"the sample die's drop-outs", SampleDie, true, P(0, 0, 0), true, "Holes found: 8, filled: 8"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        vuz_test::OutputCapture out;
        Work mesh;
        c.build(mesh);
        const vuz_test::IndexedMesh input = vuz_test::ToIndexed(mesh);
        const vuz_test::Soundness before = vuz_test::CheckSoundness(input);
        CTriangulation_Extract::sOrderedEdge loop;
        if (!c.small)
            loop = LoopNear(mesh, c.at);
        const int rim = c.small ? 0 : loop.ptIndices.Count() - 1;
        bool filled = true;
        if (c.small)
            mesh.Modify.FillSmallHoles(nullptr);
        else
            filled = CTriangulationFillHole().FillHole(loop, 4, 4, &mesh, false);
        const vuz_test::Soundness after = vuz_test::CheckSoundness(mesh);
        EXPECT_EQ(after.nonManifoldEdges, before.nonManifoldEdges) << after;
        EXPECT_EQ(after.misorientedEdges, before.misorientedEdges) << after;
        EXPECT_EQ(after.duplicateFaces, before.duplicateFaces) << after;
        EXPECT_LE(after.degenerateFaces, before.degenerateFaces) << after;
        EXPECT_EQ(after.selfIntersectingPairs, before.selfIntersectingPairs) << after;
        std::string said;
        for (const std::string& line : out.shown)
            said += line + "\n";
        for (const std::string& line : out.warnings)
            said += line + "\n";
        EXPECT_NE(said.find(c.words), std::string::npos) << said;
        if (c.small) {
            EXPECT_EQ(after.boundaryEdges < before.boundaryEdges, c.closes) << after;
            continue;
        }
        EXPECT_EQ(filled, c.closes);
        if (c.closes) {
            EXPECT_EQ(after.boundaryEdges, before.boundaryEdges - rim) << after;
        } else {
            // Left as it was, to the bit.
            const vuz_test::IndexedMesh result = vuz_test::ToIndexed(mesh);
            EXPECT_EQ(result.points, input.points);
            EXPECT_EQ(result.faces, input.faces);
        }
    }
}

} // namespace
} // namespace patch_soundness_test
