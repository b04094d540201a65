// Borders of a mesh as lines and point sections.
#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/meshes/tri_test_meshes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;

namespace {

// A line set that belongs to no list. The cast gives the null pointer the header type, which
// selects the constructor that takes a list header.
struct Lines : CLineSet {
    Lines() : CLineSet(static_cast<CParallelLinkListHeader<CLineSet>*>(nullptr)) {}
};

struct Points : CPointSet {
    Points() : CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)) {}
};

// Collects the start and end values of the lines from index from onwards, so that a test can skip
// lines that were there before the call.
std::vector<std::pair<int, int>> Values(const CLineSet& l, int from = 0)
{
    std::vector<std::pair<int, int>> v;
    for (int i = from; i < l.GetNumLines(); ++i)
        v.emplace_back(l.get_Lines(i).get_StartValue(), l.get_Lines(i).get_EndValue());
    return v;
}

Mesh OneTriangle() { return Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {{0, 1, 2}}}; }

} // namespace

TEST(BoundaryLines, OneFreeTriangle)
{
    Work t;
    Build(t, OneTriangle());
    vuz_test::OutputCapture out;
    Lines l;
    // A line already in the set, marked with 77, shows that the search appends and leaves earlier
    // lines alone.
    l.Modify.AddLine(P(5, 5, 5), P(6, 6, 6));
    l.get_Lines(0).set_StartValue(77);
    // With true, each line carries the indices of its two end points as start and end value. Side
    // k runs from corner k to corner (k + 1) % 3, hence the pairs 0-1, 1-2 and 2-0.
    t.Debug.FindBoundingLinesFromNullPointers(&l, true);
    ASSERT_EQ(l.GetNumLines(), 4);
    EXPECT_EQ(l.get_Lines(0).start, P(5, 5, 5));
    EXPECT_EQ(l.get_Lines(0).get_StartValue(), 77);
    EXPECT_EQ(l.get_Lines(1).start, P(0, 0, 0));
    EXPECT_EQ(l.get_Lines(1).end, P(1, 0, 0));
    EXPECT_EQ(l.get_Lines(2).start, P(1, 0, 0));
    EXPECT_EQ(l.get_Lines(2).end, P(0, 1, 0));
    EXPECT_EQ(l.get_Lines(3).start, P(0, 1, 0));
    EXPECT_EQ(l.get_Lines(3).end, P(0, 0, 0));
    EXPECT_EQ(Values(l, 1), (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}}));
    ASSERT_EQ(out.shown.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the message open.
    EXPECT_EQ(out.shown[0].rfind("Finding Boundaries ", 0), 0u);

    Lines plain;
    t.Debug.FindBoundingLinesFromNullPointers(&plain, false);
    // With false the lines are found just the same, but their values stay 0.
    EXPECT_EQ(Values(plain), (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 0}}));

    // A closed mesh has no open side.
    Work cube;
    Build(cube, Cube());
    Lines none;
    cube.Debug.FindBoundingLinesFromNullPointers(&none, false);
    cube.Debug.FindNonEdgeBoundingLinesFromNullPointers(&none, false);
    EXPECT_EQ(none.GetNumLines(), 0);
}

TEST(BoundaryLines, RegionsByTypeAndStatus)
{
    Work t;
    Build(t, Grid(3, 1)); // six triangles in a chain, eight open sides
    vuz_test::OutputCapture out;
    // In this strip each triangle has at least one open side. Once they are marked as edge
    // triangles by their type, the non-edge search has nothing left to report.
    t.Modify.MarkEdgeTriangles();
    Lines nonEdge;
    t.Debug.FindNonEdgeBoundingLinesFromNullPointers(&nonEdge, false);
    EXPECT_EQ(nonEdge.GetNumLines(), 0);
    EXPECT_EQ(out.shown.back().rfind("Finding Non edge Boundaries ", 0), 0u);
    // Type 0 takes the edge mark off triangle 0 again, so its open sides now count.
    t.get_Tris(0).set_type(0);
    t.Debug.FindNonEdgeBoundingLinesFromNullPointers(&nonEdge, false);
    EXPECT_EQ(nonEdge.GetNumLines(), 2); // triangle 0: its two open sides

    // Status 1 on triangles 1 and 2; triangle 3 has status 2, triangle 0 status 0.
    t.Modify.SetAllStatus(0);
    t.get_Tris(1).set_status(1);
    t.get_Tris(2).set_status(1);
    t.get_Tris(3).set_status(2);
    Lines status;
    t.Debug.FindBoundingLinesFromTriangleStatus(&status, true);
    // Triangle 1: its open side and the side to triangle 0; triangle 2: its open side only.
    ASSERT_EQ(status.GetNumLines(), 3);
    t.get_Tris(4).set_status(1); // an open side of a triangle not in the region gives nothing
    Lines again;
    t.Modify.SetAllStatus(0);
    t.get_Tris(5).set_status(3);
    t.Debug.FindBoundingLinesFromTriangleStatus(&again, false);
    // Triangle 5 ends the strip and has open sides, but status 3 does not make it part of the
    // region.
    EXPECT_EQ(again.GetNumLines(), 0);

    // Type 7 on triangles 2 and 3: two open sides and the two sides towards 1 and 4.
    t.Modify.SetAllTypes(0);
    t.get_Tris(2).set_type(7);
    t.get_Tris(3).set_type(7);
    Lines type;
    t.Debug.FindBoundingLinesFromTriangleType(7, &type, true);
    // Here a side counts when the neighbour is missing or has another type. The side shared by
    // triangles 2 and 3 lies inside the region and gives no line.
    EXPECT_EQ(type.GetNumLines(), 4);
    for (int i = 0; i < type.GetNumLines(); ++i) {
        const CLineSegment3f& s = type.get_Lines(i);
        // The stored values must lead back to exactly the points the line was drawn from.
        EXPECT_EQ(s.start, t.get_Pts(s.get_StartValue()));
        EXPECT_EQ(s.end, t.get_Pts(s.get_EndValue()));
    }
}

TEST(BoundaryLines, EdgesAndPointTriangleLines)
{
    Work t;
    Build(t, Grid(3, 2));
    Points ps;
    t.Debug.ExtractEdges(&ps);
    // A 3 by 2 grid has 2 * (3 + 2) = 10 open sides. Each becomes a section of its own, and the
    // sides are not joined into one outline.
    ASSERT_EQ(ps.GetNumSec(), OpenSides(t));
    for (int s = 0; s < ps.GetNumSec(); ++s)
        EXPECT_EQ(ps.GetSection(s).GetNumPts(), 2);
    // The first open side is side 0 of triangle 0, (0, 0) to (1, 0).
    EXPECT_EQ(ps.GetSection(0).get_Pts(0), P(0, 0, 0));
    EXPECT_EQ(ps.GetSection(0).get_Pts(1), P(1, 0, 0));

    Lines l;
    t.Debug.DisplayPointsToTrianglesLines(&l);
    // One line for each corner of each triangle, from the point to the triangle's centre: 12
    // triangles give 36 lines.
    ASSERT_EQ(l.GetNumLines(), 3 * t.GetNumTris());
    // Grouped by point: the first lines start at point 0.
    EXPECT_EQ(l.get_Lines(0).start, t.get_Pts(0));
    EXPECT_EQ(l.get_Lines(0).end, t.get_Tris(0).ComputeCentreOfMass());
    // The last line starting at the last point fits the grouping by point; grouped by triangle, it
    // would depend on the last triangle's corners.
    EXPECT_EQ(l.get_Lines(l.GetNumLines() - 1).start, t.get_Pts(t.GetNumPts() - 1));
}

TEST(BoundaryLines, MissingOutputIsRefused)
{
    Work t;
    Build(t, OneTriangle());
    // Each call must refuse a null output and name its own parameter, which tells the caller which
    // argument was wrong.
    EXPECT_EQ(Catch([&] { t.Debug.FindBoundingLinesFromNullPointers(nullptr, false); }).Param(), "pLineSet");
    EXPECT_EQ(Catch([&] { t.Debug.FindNonEdgeBoundingLinesFromNullPointers(nullptr, false); }).Param(), "pLineSet");
    EXPECT_EQ(Catch([&] { t.Debug.FindBoundingLinesFromTriangleStatus(nullptr, false); }).Param(), "pLineSet");
    EXPECT_EQ(Catch([&] { t.Debug.FindBoundingLinesFromTriangleType(0, nullptr, false); }).Param(), "pLineSet");
    EXPECT_EQ(Catch([&] { t.Debug.DisplayPointsToTrianglesLines(nullptr); }).Param(), "pLineSet");
    const auto e = Catch([&] { t.Debug.ExtractEdges(nullptr); });
    EXPECT_EQ(e.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(e.Param(), "pPointSet");
    EXPECT_TRUE(e.Says("Null Pointer"));
}
