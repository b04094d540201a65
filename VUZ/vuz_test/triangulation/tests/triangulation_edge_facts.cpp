// The facts behind the open-edge tests: edge points, region boundaries, edge triangles and the
// marked band, each against the suite's own search over triangle sides; and a split that yields
// too few regions, which is reported and never named or checked.
#include <functional>

#include "VUZ/vuz_test/TestingSupport.h"
#include "VUZ/vuz_test/triangulation/Triangulation_Regions.h"
#include "VUZ/vuz_test/triangulation/tests/triangulation_facts.h"
#include "testing/output_capture.h"

namespace triangulation_edge_facts {
namespace {

namespace tf = triangulation_facts;
using tf::CTriangulation;
using VUZ::CPoint3f;

// The comparison is exact because the points are expected to be the mesh's own coordinates,
// carried over unchanged.
bool SamePoint(CPoint3f a, CPoint3f b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Order counts here: entry i must be the mesh point whose index is want[i]. The size is asserted
// first, since the loop reads got at every index of want.
void ExpectPoints(const std::vector<CPoint3f>& got, const CTriangulation& m, const std::vector<int>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(SamePoint(got[i], m.get_Pts(want[i]))) << "entry " << i << " point " << want[i];
}

// One corner in the set is enough, so a triangle that only touches the set at a single point
// counts as well.
bool HasCornerIn(const CTriangulation& m, int t, const std::set<int>& pts)
{
    for (int c : tf::Corners(m, t))
        if (pts.count(c))
            return true;
    return false;
}

} // namespace

TEST(TriangulationEdges, EdgePointsAreTheGridBorderAndTheRegionBoundaryTakesTheSeam)
{
    tf::SessionRun run("IsEdge_000");
    auto* grid = run.Need<tf::CTriangulation>("Triangulation");
    auto* edge = run.Need<VUZ::CPointSet>("EdgePoints");
    auto* region = run.Need<VUZ::CPointSet>("EdgePointsOfRegion");
    ASSERT_EQ(grid->GetNumPts(), 45);
    // The set keeps its indices in ascending order, and the edge points are expected in that same
    // order. The 24 fit a border of 9 by 5 points: 2 * (9 + 5) - 4.
    const std::set<int> open = tf::OpenPoints(*grid);
    EXPECT_EQ(open.size(), 24u);
    EXPECT_EQ(edge->GetNumSec(), 1);
    ExpectPoints(tf::SetPoints(edge), *grid, std::vector<int>(open.begin(), open.end()));
    // Type-3 corners on the open edge or shared with a triangle of another type.
    std::set<int> inRegion, outside;
    for (int t = 0; t < grid->GetNumTris(); ++t) {
        // The type must be 3 for exactly the first half of the triangles, which puts the seam
        // between the two halves.
        EXPECT_EQ(grid->get_Tris(t).get_type() == 3, t < grid->GetNumTris() / 2) << t;
        for (int c : tf::Corners(*grid, t))
            (grid->get_Tris(t).get_type() == 3 ? inRegion : outside).insert(c);
    }
    std::vector<int> boundary;
    // A point used by both halves lies on the seam and is in both sets. The loop runs over an
    // ordered set, so the boundary comes out in ascending order, as the comparison needs.
    for (int p : inRegion)
        if (open.count(p) || outside.count(p))
            boundary.push_back(p);
    EXPECT_GT(boundary.size(), 0u);
    // Some points of the region must lie inside it, or a search that simply returned every point
    // would pass.
    EXPECT_LT(boundary.size(), inRegion.size());
    EXPECT_EQ(region->GetNumSec(), 1);
    ExpectPoints(tf::SetPoints(region), *grid, boundary);
    EXPECT_EQ(tf::Digest(edge), tf::refs::kIsEdgePoints);
    EXPECT_EQ(tf::Digest(region), tf::refs::kIsEdgePointsOfRegion);
}

TEST(TriangulationEdges, TrianglesWithACornerOnTheBorderAreGreenAndSplitFirst)
{
    tf::SessionRun run("IsTriangleOnEdge_000");
    auto* grid = run.Need<tf::CTriangulation>("OriginalTriangulation");
    auto* edge = run.Need<tf::CTriangulation>("EdgeTriangles");
    auto* rest = run.Need<tf::CTriangulation>("RestOfGrid");
    EXPECT_EQ(run.All<tf::CTriangulation>().size(), 3u);
    const std::set<int> open = tf::OpenPoints(*grid);
    const VUZ::CZPK_Colour green(0, 1, 0), blue(0, 0, 1);
    // Touching the border with one corner is enough here, with no open side needed. The same rule
    // decides the colour and both expected regions.
    auto onEdge = [&](int t) { return HasCornerIn(*grid, t, open); };
    for (int t = 0; t < grid->GetNumTris(); ++t)
        EXPECT_TRUE(grid->get_Tris(t).GetTriShow().m_colour == (onEdge(t) ? green : blue)) << t;
    EXPECT_EQ(tf::Keys(*edge), tf::KeysWhere(*grid, onEdge));
    EXPECT_EQ(tf::Keys(*rest), tf::KeysWhere(*grid, [&](int t) { return !onEdge(t); }));
    // With no triangle left over, the comparison of the rest would only match two empty sets.
    EXPECT_GT(rest->GetNumTris(), 0);
    EXPECT_EQ(tf::Digest(grid), tf::refs::kIsTriangleOnEdgeGrid);
    EXPECT_EQ(tf::Digest(edge), tf::refs::kIsTriangleOnEdgeRegion0);
    EXPECT_EQ(tf::Digest(rest), tf::refs::kIsTriangleOnEdgeRegion1);
}

TEST(TriangulationEdges, MarkingTakesTheOpenTrianglesAndTheirDirectNeighbours)
{
    tf::SessionRun run("MarkEdgeTriangles_000");
    auto* grid = run.Need<tf::CTriangulation>("OriginalGrid");
    auto* band = run.Need<tf::CTriangulation>("EdgeTriangles");
    auto* rest = run.Need<tf::CTriangulation>("RestOfGrid");
    // The suite's band on an unmarked grid: triangles with an open side, then those sharing a side
    // with one of them.
    auto fresh = tf::Working();
    // The run's grid and this one are addressed with the same triangle index below, so both must
    // be built alike, with size 20.
    CTestingSupport::Tris_CreateTestObject_000(fresh.get(), 20);
    const auto sides = tf::Sides(*fresh);
    // Each side is stored with its smaller point first, so that neighbours running along it in
    // opposite directions find the same entry: 7 to 3 and 3 to 7 both become (3, 7).
    std::set<std::pair<int, int>> openTriSides;
    std::vector<bool> open(fresh->GetNumTris());
    // The flag is stored and tested in one step. This loop must finish before the band is asked
    // for, since a neighbour may have a higher index than the triangle it touches.
    for (int t = 0; t < fresh->GetNumTris(); ++t)
        if ((open[t] = tf::HasOpenSide(*fresh, sides, t))) {
            const auto c = tf::Corners(*fresh, t);
            for (int k = 0; k < 3; ++k)
                openTriSides.insert(std::minmax(c[k], c[(k + 1) % 3]));
        }
    // The band is one step deep: neighbours of open triangles belong to it, but their own
    // neighbours do not, and sharing only a corner is not enough.
    auto inBand = [&](int t) {
        if (open[t])
            return true;
        const auto c = tf::Corners(*fresh, t);
        for (int k = 0; k < 3; ++k)
            if (openTriSides.count(std::minmax(c[k], c[(k + 1) % 3])))
                return true;
        return false;
    };
    int bandCount = 0;
    for (int t = 0; t < grid->GetNumTris(); ++t) {
        bandCount += inBand(t);
        EXPECT_EQ(grid->get_Tris(t).get_type() == 2, inBand(t)) << t;
    }
    // A band covering the whole grid would leave nothing to tell marked triangles from unmarked
    // ones.
    EXPECT_LT(bandCount, grid->GetNumTris());
    EXPECT_EQ(tf::Keys(*band), tf::KeysWhere(*fresh, inBand));
    EXPECT_EQ(tf::Keys(*rest), tf::KeysWhere(*fresh, [&](int t) { return !inBand(t); }));
    EXPECT_EQ(tf::Digest(band), tf::refs::kMarkEdgeTrianglesRegion0);
    EXPECT_EQ(tf::Digest(rest), tf::refs::kMarkEdgeTrianglesRegion1);
}

// The naming step is called directly with a list that is too short, first empty and then with one
// region. It must return false both times and print its messages without raising the failure
// count.
TEST(TriangulationEdges, ASplitIntoOneRegionReportsTheMissingOneAndChecksNothing)
{
    tf::Session s;
    // The open-edge split names its regions in order, the closest-triangle split the last first.
    struct sCase {
        const char* member;
        const char* names[2];
        const char* references[2];
        // This sets the order in which the two list indices are tried, and so the order of the
        // messages when both are missing.
        bool lastFirst;
    };
    const sCase cases[] = {
        {"IsTriangleOnEdge_000",
         {"EdgeTriangles", "RestOfGrid"},
         {tf::refs::kIsTriangleOnEdgeRegion0, tf::refs::kIsTriangleOnEdgeRegion1},
         false},
        {"FindClosestTriToVector_000",
         {"RestOfSphere", "ClosestTriangle"},
         {tf::refs::kFindClosestTriRest, tf::refs::kFindClosestTriClosest},
         true},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.member);
        const std::string test = std::string("Test failed (CTriangulation_tests::") + c.member + "): ";
        VUZ::CZPK_ObjectList<tf::CTriangulation> regions(1);
        vuz_test::OutputCapture out;
        const int32_t failures = VUZ::TestFailureCount.load();
        // None at all: both are reported, in the order the test names them.
        EXPECT_FALSE(
            triangulation_test::NameAndCheckRegions(regions, c.names, c.references, 2, c.member, 1, c.lastFirst));
        // With lastFirst set, index 1 is reported before index 0; otherwise the order is 0, then
        // 1.
        const std::string first = test + "no entity at list index " + (c.lastFirst ? "1" : "0");
        const std::string second = test + "no entity at list index " + (c.lastFirst ? "0" : "1");
        EXPECT_EQ(out.tests, (std::vector<std::string>{first, second, "Test Failed: Incorrect number of regions!"}));
        // The captured lines are dropped so that the second comparison sees the messages of its
        // own call only.
        out.Clear();
        // One: the missing one is reported, the one there named, nothing checked.
        tf::CTriangulation* only = regions.New();
        CTestingSupport::Tris_CreateTestObject_000(only, 10);
        EXPECT_FALSE(
            triangulation_test::NameAndCheckRegions(regions, c.names, c.references, 2, c.member, 1, c.lastFirst));
        // Index 0 is now filled, so both orders lead to the same single message about index 1.
        EXPECT_EQ(out.tests, (std::vector<std::string>{test + "no entity at list index 1",
                                                       "Test Failed: Incorrect number of regions!"}));
        // The name goes with the list index and not with the order of the calls, so the one region
        // gets the first name in both cases.
        EXPECT_STREQ(only->GetName().GetString(), c.names[0]);
        EXPECT_EQ(VUZ::TestFailureCount.load(), failures);
    }
}

} // namespace triangulation_edge_facts
