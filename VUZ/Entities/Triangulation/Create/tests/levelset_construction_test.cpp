/*
 * Feeds loose triangles to a construction object and checks that equal corners become one point
 * and that shared edges become neighbour links. Build keeps the order the tests rely on: set the
 * box, add the triangles, then write the result into a Mesh. An OutputCapture collects the printed
 * lines so they can be compared. The later tests read the records before construction, and try a
 * run with no triangles and a null target.
 */
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSetConstruction.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "create_test_support.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace VUZ;
using P = CPoint3f;
using Tri = std::array<P, 3>;

namespace {

// Sets the box before the first triangle goes in, because the corner keys depend on it; the
// default box spans 0 to 10 on each axis.
void Build(const std::vector<Tri>& tris, create_test::Mesh& m, P lo = P(0, 0, 0), P hi = P(10, 10, 10))
{
    CTriangulationConstruction c;
    c.SetFieldDistances(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);
    for (const Tri& t : tris)
        c.AddTriangle(t[0], t[1], t[2]);
    c.ConstructFinalTriangulation(&m.tri);
}

} // namespace

TEST(LevelSetConstruction, MergesCornersAndLinksSharedEdges)
{
    vuz_test::OutputCapture out;
    struct Case {
        const char* what;
        std::vector<Tri> tris;
        int points;
        // Neighbour per side, -1 for none. Side k runs from corner k to corner k + 1, so the edge
        // (1, 0, 0)-(0, 1, 0) is side 1 of triangle 0 and side 2 of triangle 1. An empty list
        // skips this check.
        std::vector<std::array<int, 3>> links;
    } cases[] = {
        {"two sharing an edge",
         {{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)}},
         4,
         {{-1, 1, -1}, {-1, -1, 0}}},
        {"one", {{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}}, 3, {{-1, -1, -1}}},
        {"three on one edge",
         {{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)},
          {P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)},
          {P(0, 1, 0), P(1, 0, 0), P(0, 0, 1)}},
         5,
         {}},
        // (10, 0, 0) and (0, 1, 0) share their key in this box; they stay two points.
        {"colliding keys", {{P(10, 0, 0), P(0, 1, 0), P(0, 0, 5)}}, 3, {{-1, -1, -1}}},
    };
    for (const Case& c : cases) {
        create_test::Mesh m;
        // The capture outlives one case, so without this the count of two lines below would fail
        // from the second case on.
        out.Clear();
        Build(c.tris, m);
        EXPECT_EQ(m.tri.GetNumPts(), c.points) << c.what;
        ASSERT_EQ(m.tri.GetNumTris(), static_cast<int>(c.tris.size())) << c.what;
        for (std::size_t t = 0; t < c.links.size(); ++t)
            EXPECT_EQ(m.Links(static_cast<int>(t)), c.links[t]) << c.what << " " << t;
        // Merging must not move a corner or turn a triangle: positions are compared exactly, in
        // the order they were added.
        for (std::size_t t = 0; t < c.tris.size(); ++t)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(*m.tri.get_Tris(static_cast<int>(t)).get_pt(k), c.tris[t][static_cast<std::size_t>(k)]);
        m.ExpectMutual();
        ASSERT_EQ(out.shown.size(), 2u);
        EXPECT_EQ(out.shown[0], "Number of points in new triangulation = " + std::to_string(c.points));
    }
    // Three around one edge: two of them are linked across it, the third is not.
    create_test::Mesh m;
    // Picks the fin by its place in the table, so a case inserted before it changes what is tested
    // here.
    Build(cases[2].tris, m);
    int across = 0;
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 3; ++k)
            across += m.Nb(t, k) >= 0;
    // One linked pair counts twice, once from each triangle; the third triangle adds nothing.
    EXPECT_EQ(across, 2);
}

TEST(LevelSetConstruction, RecordsSurviveBlockGrowth)
{
    vuz_test::OutputCapture out;
    CTriangulationConstruction c;
    // The last triangle stands at x = 30000, so the box has to reach beyond that.
    c.SetFieldDistances(0, 0, 0, 40000, 2, 2);
    for (int i = 0; i < 30001; ++i)
        c.AddTriangle(P(static_cast<float>(i), 0, 0), P(static_cast<float>(i), 1, 0), P(static_cast<float>(i), 0, 1));
    ASSERT_EQ(c.GetNumTriangles(), 30001);
    // Looks at the first and last records and at both sides of index 15000, while the records are
    // still unmerged.
    for (int t : {0, 14999, 15000, 30000}) {
        const auto& tri = c.GetTriangle(t);
        // Triangle t owns nodes and edges 3t to 3t + 2, so triangle 15000 starts at node 45000.
        EXPECT_EQ(tri.m_iPts[0], 3 * t);
        EXPECT_EQ(c.GetNode(3 * t + 1).m_Position, P(static_cast<float>(t), 1, 0));
        EXPECT_EQ(c.GetNode(3 * t + 2).m_iCorner, 2);
        EXPECT_EQ(c.GetEdge(3 * t + 2).m_iTriangle, t);
    }
    create_test::Mesh m;
    c.ConstructFinalTriangulation(&m.tri);
    // No two triangles have the same x, so no corners merge and all 90003 points remain.
    EXPECT_EQ(m.tri.GetNumPts(), 3 * 30001);
    EXPECT_EQ(*m.tri.get_Tris(30000).get_pt(2), P(30000, 0, 1));
}

TEST(LevelSetConstruction, NothingAddedAndNullOutput)
{
    vuz_test::OutputCapture out;
    create_test::Mesh m;
    m.Seed();
    CTriangulationConstruction c;
    // With no triangles the call returns without needing a box, keeps the target's content and
    // prints nothing.
    c.ConstructFinalTriangulation(&m.tri);
    m.ExpectSeed();
    EXPECT_TRUE(out.shown.empty());
    // The object still holds no triangles, so this also shows that the null check comes before the
    // early return for an empty input.
    const auto t = vuz_test::Catch([&] { c.ConstructFinalTriangulation(nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "output");
}
