// The facts behind the layer-removal test: the punched torus has one hole of three triangles;
// after the removal no triangle keeps a point within three rings of the first rim, and the point
// set is the new rim followed by the suite's own four-ring search around it, each point once.
#include <map>
#include <queue>

#include "VUZ/vuz_test/triangulation/Triangulation_PunchedTorus.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"

namespace triangulation_layer_facts {
namespace {

namespace tf = triangulation_facts;
using tf::CTriangulation;
using VUZ::CPoint3f;

using sPos = std::array<float, 3>;
sPos Pos(CPoint3f p) { return {p.x, p.y, p.z}; }

// The points within rings edge steps of the seeds, seeds included, by breadth-first search over
// the triangle sides.
std::set<int> Rings(const CTriangulation& m, const std::set<int>& seeds, int rings)
{
    auto next = tf::PointNeighbours(m);
    std::set<int> seen = seeds, front = seeds;
    for (int r = 0; r < rings; ++r) {
        std::set<int> grown;
        for (int p : front)
            for (int n : next[p])
                if (seen.insert(n).second)
                    grown.insert(n);
        front = grown;
    }
    return seen;
}

} // namespace

TEST(TriangulationLayers, FourLayersGoAndThePointSetIsTheNewRimWithFourRings)
{
    tf::SessionRun run("RemoveLayers_000");
    auto* after = run.Need<tf::CTriangulation>("Triangulation-RemovedLayers");
    auto* points = run.Need<VUZ::CPointSet>("Points-Neighbor-Hole");
    // The mesh before the removal, rebuilt by the test's own steps.
    auto torus = tf::Working(), before = tf::Working();
    triangulation_test::RemoveLayersTorus(*torus);
    triangulation_test::PunchHole(*torus);
    torus->Extract.FlaggedTriangles(before.get());
    EXPECT_EQ(before->GetNumTris(), torus->GetNumTris() - 3);
    VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge> loops;
    before->Extract.EdgePointsOrdered(&loops, false, nullptr, false);
    ASSERT_EQ(loops.Count(), 1);
    const std::set<int> firstRim = tf::OpenPoints(*before);
    std::set<sPos> gone;
    for (int p : Rings(*before, firstRim, 3))
        gone.insert(Pos(before->get_Pts(p)));
    for (int t = 0; t < after->GetNumTris(); ++t)
        for (const VUZ::CPoint3f& c : tf::CornerPoints(*after, t))
            ASSERT_EQ(gone.count(Pos(c)), 0u) << "triangle " << t;
    EXPECT_LT(after->GetNumTris(), before->GetNumTris());
    // The point set: the new rim first, then the rings, each point once.
    const std::set<int> rim = tf::OpenPoints(*after);
    const std::set<int> near = Rings(*after, rim, 4);
    std::set<sPos> rimPos, nearPos, seen;
    for (int p : rim)
        rimPos.insert(Pos(after->get_Pts(p)));
    for (int p : near)
        nearPos.insert(Pos(after->get_Pts(p)));
    ASSERT_EQ(points->GetNumSec(), 1);
    const auto& sec = points->GetSection(0);
    ASSERT_EQ(sec.GetNumPts(), int(near.size()));
    for (int i = 0; i < sec.GetNumPts(); ++i) {
        const sPos p = Pos(sec.get_Pts(i));
        EXPECT_TRUE(seen.insert(p).second) << i;
        EXPECT_EQ(rimPos.count(p), i < int(rim.size()) ? 1u : 0u) << i;
    }
    EXPECT_EQ(seen, nearPos);
    EXPECT_EQ(tf::Digest(torus.get()), tf::refs::kRemoveLayersTorus);
    EXPECT_EQ(tf::Digest(after), tf::refs::kRemoveLayersRemoved);
    EXPECT_EQ(tf::Digest(points), tf::refs::kRemoveLayersPoints);
}

} // namespace triangulation_layer_facts
