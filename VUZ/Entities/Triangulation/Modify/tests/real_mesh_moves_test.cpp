// Block-out, projection onto a limit and orientation on real meshes at their real size: the CAD
// gear (long thin faces, sharp edges, vertical walls) and the 199k-triangle sample die (a flat
// base that no tool from above reaches), checked with the exact soundness checker.
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Support/General/Parsers/TriangulationParser.h"
#include "examples/sample_die_mesh.h"
#include "testing/beside_test.h"
#include "testing/mesh_soundness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace real_mesh_moves_test {
namespace {

using VUZ::CPoint3f;
using VUZ::CTriangulation;
using tri_test::Work;

void Gear(CTriangulation& t)
{
    VUZ::CTriangulationParser parser;
    ASSERT_TRUE(parser.ReadSTLFile(suite_testing::BesideTest(VUZ_TEST_MESHES "/gearwheel.stl").c_str(), &t));
}

// The sample die as the application reads it from its file (read once).
void SampleDie(CTriangulation& die)
{
    static const CTriangulation* read = [] {
        CTriangulation built(tri_test::kNoList);
        sample_die::Build(built);
        const std::string path = "/tmp/vuz_real_mesh_moves_test_" + std::to_string(::getpid()) + ".stl";
        auto* t = new CTriangulation(tri_test::kNoList);
        VUZ::CTriangulationParser parser;
        EXPECT_TRUE(parser.WriteSTLFile(path.c_str(), built, nullptr) && parser.ReadSTLFile(path.c_str(), t));
        std::remove(path.c_str());
        return t;
    }();
    die.Copy(*read);
}

struct Box {
    CPoint3f lo, hi;
    double Diagonal() const
    {
        const double dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    bool Holds(const CPoint3f& p, double slack) const
    {
        return p.x >= lo.x - slack && p.y >= lo.y - slack && p.z >= lo.z - slack && p.x <= hi.x + slack &&
               p.y <= hi.y + slack && p.z <= hi.z + slack;
    }
};

Box BoxOf(const CTriangulation& t)
{
    Box b{t.get_Pts(0), t.get_Pts(0)};
    for (int i = 1; i < t.GetNumPts(); ++i) {
        const CPoint3f& p = t.get_Pts(i);
        b.lo = CPoint3f(std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z));
        b.hi = CPoint3f(std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z));
    }
    return b;
}

struct RealMesh {
    const char* name;
    std::function<void(CTriangulation&)> read;
    bool crossings; // self-intersections counted (cheap enough)
};

const std::vector<RealMesh>& RealMeshes()
{
    static const std::vector<RealMesh> meshes = {{"gear", Gear, true}, {"sample die", SampleDie, false}};
    return meshes;
}

// No count a sound operation may not raise is raised.
void ExpectNoWorse(const vuz_test::Soundness& after, const vuz_test::Soundness& before, const char* name)
{
    EXPECT_LE(after.nonManifoldEdges, before.nonManifoldEdges) << name << ": " << after;
    EXPECT_LE(after.misorientedEdges, before.misorientedEdges) << name << ": " << after;
    EXPECT_LE(after.duplicateFaces, before.duplicateFaces) << name << ": " << after;
    EXPECT_LE(after.degenerateFaces, before.degenerateFaces) << name << ": " << after;
    EXPECT_LE(after.selfIntersectingPairs, before.selfIntersectingPairs) << name << ": " << after;
}

// The mesh as an STL file with a repeated-corner triangle (a, a, b) on every 50th triangle's first
// side, read back as the application reads it: such triangles, common in CAD exports, get
// neighbour links that do not point back.
void WithDegenerateTriangles(CTriangulation& t)
{
    CTriangulation out(tri_test::kNoList);
    const int nt = t.GetNumTris(), extra = (nt + 49) / 50;
    out.CheckSpace(t.GetNumPts(), nt + extra);
    for (int i = 0; i < t.GetNumPts(); ++i)
        out.set_Pts(i, t.get_Pts(i));
    const CPoint3f* from = t.get_Pts();
    CPoint3f* to = out.get_Pts();
    for (int i = 0; i < nt; ++i)
        for (int k = 0; k < 3; ++k)
            out.get_Tris(i).set_pt(k, to + (t.get_Tris(i).get_pt(k) - from));
    for (int e = 0; e < extra; ++e) {
        const VUZ::CTriangle& s = t.get_Tris(50 * e);
        CPoint3f* a = to + (s.get_pt1() - from);
        CPoint3f* b = to + (s.get_pt2() - from);
        VUZ::CTriangle& d = out.get_Tris(nt + e);
        d.set_pt1(a);
        d.set_pt2(a);
        d.set_pt3(b);
    }
    const std::string path = "/tmp/vuz_real_mesh_moves_degenerate_" + std::to_string(::getpid()) + ".stl";
    VUZ::CTriangulationParser parser;
    EXPECT_TRUE(parser.WriteSTLFile(path.c_str(), out, nullptr) && parser.ReadSTLFile(path.c_str(), &t));
    std::remove(path.c_str());
}

// A copy of the mesh shrunk about its box's centre.
void Shrink(CTriangulation& t, float factor)
{
    const Box b = BoxOf(t);
    const CPoint3f c((b.lo.x + b.hi.x) / 2, (b.lo.y + b.hi.y) / 2, (b.lo.z + b.hi.z) / 2);
    for (int i = 0; i < t.GetNumPts(); ++i)
        t.set_Pts(i, c + (t.get_Pts(i) - c) * factor);
}

} // namespace

// Reentrancy along +Z at 0.01 then the block-out, as "Highlight Reentrant" and "Remove Reentrancy"
// run it. The gear's walls are vertical: its only hidden face is the bottom, which no block-out
// may push out of the part; the die's base stays where it is and its side undercuts are filled.
TEST(BlockOutOnRealMeshes, KeepsThePartAsSeenFromAbove)
{
    for (const RealMesh& real : RealMeshes()) {
        SCOPED_TRACE(real.name);
        Work input, t;
        real.read(input);
        t.Copy(input);
        const vuz_test::Soundness before = vuz_test::CheckSoundness(input, real.crossings);
        vuz_test::OutputCapture out;
        t.Analyse.ComputeReentrancy(VUZ::CTriangulation_Analyse::MachinePosZ, 0.01f);
        t.Modify.RemoveReentrancy();
        const vuz_test::Soundness after = vuz_test::CheckSoundness(t, real.crossings);
        ExpectNoWorse(after, before, real.name);
        EXPECT_GE(after.volume, before.volume * (1 - 1e-6)) << after; // a block-out only adds
        EXPECT_LE(after.volume, before.volume * 1.01) << after;
        const Box box = BoxOf(input);
        const double slack = 1e-6 * box.Diagonal();
        int moved = 0;
        for (int i = 0; i < t.GetNumPts(); ++i) {
            const CPoint3f& p = t.get_Pts(i);
            EXPECT_TRUE(box.Holds(p, slack)) << i;
            moved += !(p == input.get_Pts(i));
            if (input.get_Pts(i).z == box.lo.z) {
                EXPECT_EQ(p, input.get_Pts(i)) << i; // the base
            }
        }
        const vuz_test::Deviation dev = vuz_test::DeviationFrom(vuz_test::ToIndexed(t), vuz_test::ToIndexed(input));
        EXPECT_LT(dev.relative, 1e-3);
        EXPECT_EQ(dev.flippedFaces, 0);
        ASSERT_EQ(out.warnings.size(), 1u);
        EXPECT_NE(out.warnings[0].find("points to block out were left where they were"), std::string::npos);
        if (std::string(real.name) == "gear")
            EXPECT_EQ(moved, 0);
        else
            EXPECT_GT(moved, 1000);
    }
}

// A copy shrunk by 3% lies wholly behind the part: every point is pulled onto it and relaxed. On
// the gear the relaxation runs the points across its long cap faces; on the die the creases of its
// base edge gather points: either result would fold, so the call is refused with the count and the
// copy keeps every point.
TEST(ProjectionOnRealMeshes, ShrunkCopyThatWouldFoldIsLeftAsItWas)
{
    for (const RealMesh& real : RealMeshes()) {
        SCOPED_TRACE(real.name);
        Work limit, copy;
        real.read(limit);
        copy.Copy(limit);
        Shrink(copy, 0.97f);
        Work before;
        before.Copy(copy);
        limit.Modify.SetAllFlags(true);
        EXPECT_GT(copy.Modify.ProjectToLimitingTriangles(limit), 0);
        for (int i = 0; i < copy.GetNumPts(); ++i)
            ASSERT_EQ(copy.get_Pts(i), before.get_Pts(i)) << i;
    }
}

// A closed box of 12 triangles and a copy shrunk by 3%, in millimetres and in metres: every corner
// is pulled onto one face of the box and relaxing runs the corners across its edges until the copy
// keeps a fourteenth of its volume, its faces spanning the box's inside, though none turns over
// or crosses another. The projection gives the box's shape or refuses with the count and keeps
// every point.
TEST(ProjectionOnRealMeshes, ShrunkBoxIsSoundOrLeftAsItWas)
{
    for (const float size : {10.0f, 0.01f}) {
        SCOPED_TRACE(size);
        Work limit, copy;
        tri_test::Mesh box = tri_test::Cube(1);
        for (CPoint3f& p : box.pts)
            p = p * size;
        tri_test::Build(limit, box);
        copy.Copy(limit);
        Shrink(copy, 0.97f);
        Work before;
        before.Copy(copy);
        const vuz_test::Soundness input = vuz_test::CheckSoundness(copy, true);
        limit.Modify.SetAllFlags(true);
        if (copy.Modify.ProjectToLimitingTriangles(limit) > 0) {
            for (int i = 0; i < copy.GetNumPts(); ++i)
                ASSERT_EQ(copy.get_Pts(i), before.get_Pts(i)) << i;
            continue;
        }
        const vuz_test::Soundness s = vuz_test::CheckSoundness(copy, true);
        EXPECT_TRUE(s.Sound()) << s;
        ExpectNoWorse(s, input, "box");
        EXPECT_EQ(s.boundaryEdges, 0) << s;
        // Pulled out onto the box from inside it, the copy can only grow.
        EXPECT_GE(s.volume, input.volume) << s;
        EXPECT_LT(vuz_test::DeviationFrom(vuz_test::ToIndexed(copy), vuz_test::ToIndexed(limit)).relative, 1e-5);
    }
}

// A mesh whose orientation is consistent but for its first triangle, with repeated-corner
// triangles among its own: the flood follows the first triangle through links that point back
// only, so the whole mesh turns with it and no edge is left misoriented.
TEST(UnifyNormalsOnRealMeshes, DegenerateTrianglesDoNotTurnTheirNeighbours)
{
    for (const RealMesh& real : RealMeshes()) {
        SCOPED_TRACE(real.name);
        Work t;
        real.read(t);
        const vuz_test::Soundness before = vuz_test::CheckSoundness(t, false);
        WithDegenerateTriangles(t);
        t.get_Tris(0).SwitchNormal();
        vuz_test::OutputCapture quiet;
        t.Modify.UnifyNormals();
        const vuz_test::Soundness after = vuz_test::CheckSoundness(t, false);
        EXPECT_EQ(after.misorientedEdges, 0) << after;
        EXPECT_EQ(after.nonManifoldEdges, before.nonManifoldEdges) << after;
        EXPECT_NEAR(after.volume, -before.volume, 1e-6 * std::fabs(before.volume)) << after;
    }
}

} // namespace real_mesh_moves_test
