// Flags, status, types, the flood fills, smoothing by type and the basic state.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "testing/meshes/tri_test_meshes.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace VUZ;
using namespace tri_test;

namespace {

// The ring of cells around the centre cell of a 5 x 5 grid, by cell distance from the centre.
int Ring(int triangle)
{
    // Two triangles make a cell and five cells a row. Triangle 24 is in cell 12, column 2 and row
    // 2, distance 0; triangle 12 is in cell 6, column 1 and row 1, distance 1; triangle 0 is at
    // distance 2.
    const int c = triangle / 2;
    return std::max(std::abs(c % 5 - 2), std::abs(c / 5 - 2));
}

} // namespace

TEST(TriangulationMarks, StatusRingBoundsBothFloodFills)
{
    for (const bool twoStatus : {false, true}) {
        Work t;
        Build(t, Grid(5, 5));
        const CTriangulation_Modify m(t);
        for (int i = 0; i < t.GetNumTris(); ++i)
            if (Ring(i) == 1)
                t.get_Tris(i).set_status(7);
        CTriangle& start = t.get_Tris(2 * 12); // lower triangle of the centre cell
        // The two-status form paints 3 and stops at 7; the one-status form paints 7 and stops at
        // triangles that already have it. The same ring therefore bounds both.
        if (twoStatus)
            m.FloodFillStatus(3, 7, start);
        else
            m.FloodFillStatus(7, start);
        for (int i = 0; i < t.GetNumTris(); ++i) {
            // The centre takes the painted status, the ring keeps its 7, and the outermost cells
            // must still be 0, which shows that the fill did not get past the ring.
            const int expected = Ring(i) == 0 ? (twoStatus ? 3 : 7) : Ring(i) == 1 ? 7 : 0;
            EXPECT_EQ(t.get_Tris(i).get_status(), expected) << i << (twoStatus ? " two-status" : " one-status");
        }
    }
}

TEST(TriangulationMarks, FloodFillStatusPaintsTheConnectedPieceOnly)
{
    Work t;
    Mesh m = Grid(2, 1);
    // A second piece that shares no side with the first.
    m.pts.push_back(P(10, 0, 0));
    m.pts.push_back(P(11, 0, 0));
    m.pts.push_back(P(10, 1, 0));
    m.tris.push_back({6, 7, 8});
    Build(t, m);
    // The start triangle already has the status to paint, which is also the one that stops the
    // fill, so the call must return with nothing changed.
    CTriangulation_Modify(t).FloodFillStatus(0, t.get_Tris(0));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.get_Tris(i).get_status(), 0);
    CTriangulation_Modify(t).FloodFillStatus(1, t.get_Tris(0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.get_Tris(i).get_status(), 1);
    EXPECT_EQ(t.get_Tris(4).get_status(), 0);

    Work other;
    Build(other, Grid(1, 1));
    // The start triangle belongs to another mesh, so it has no index in this one. The call is
    // refused before anything is painted: triangle 0 keeps its 1.
    const vuz_test::Thrown foreign = vuz_test::Catch([&] { CTriangulation_Modify(t).FloodFillStatus(2, other.get_Tris(0)); });
    EXPECT_EQ(foreign.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(foreign.Param(), "index");
    EXPECT_EQ(t.get_Tris(0).get_status(), 1);
}

TEST(TriangulationMarks, FloodFillColourRecoloursTheRegionAndRestoresEveryFlag)
{
    Work t;
    Build(t, Grid(3, 1));
    const CZPK_Colour red(1.0f, 0.0f, 0.0f);
    const CZPK_Colour blue(0.0f, 0.0f, 1.0f);
    t.get_Tris(3).SetColour(blue); // splits the grey run 0-2 from 4-5
    t.get_Tris(5).set_flag(false); // not entered
    CTriangulation_Modify(t).FloodFillColour(red, t.get_Tris(0));
    // The red component alone tells the three colours apart: 1 for the fill, 0 for the blue
    // triangle and 0.8 for the default grey that 4 and 5 keep behind it.
    const float expectedR[] = {1, 1, 1, 0, 0.8f, 0.8f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t.get_Tris(i).GetTriShow().m_colour.r, expectedR[i]) << i;
        // Flags end up true everywhere, including triangle 5, whose flag was false before the
        // call. A caller cannot keep a selection in the flags across this fill.
        EXPECT_TRUE(t.get_Tris(i).get_flag()) << i;
    }
    // Its own colour again: nothing changes.
    CTriangulation_Modify(t).FloodFillColour(t.get_Tris(0).GetTriShow().m_colour, t.get_Tris(0));
    EXPECT_EQ(t.get_Tris(2).GetTriShow().m_colour.r, 1.0f);
}

TEST(TriangulationMarks, SetTypeForRangeChecksBothEndsFirst)
{
    Work t;
    Build(t, Grid(3, 1));
    const CTriangulation_Modify m(t);
    // The range includes both ends, so 2 to 2 sets exactly one triangle.
    m.SetTypeForRange(2, 2, 9);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.get_Tris(i).get_type(), i == 2 ? 9 : 0);
    // Valid indices are 0 to 5. An end before the start is reported as a bad end, as is an end
    // past the last triangle.
    struct Case {
        int start, end;
        const char* param;
    } bad[] = {{5, 3, "end_index"}, {0, 6, "end_index"}, {-1, 0, "start_index"}};
    for (const Case& c : bad) {
        const vuz_test::Thrown e = vuz_test::Catch([&] { m.SetTypeForRange(c.start, c.end, 4); });
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(e.Param(), c.param);
    }
    // The range 0 to 6 starts validly, so a check made while writing would have left type 4 on
    // triangles 0 to 5 before failing.
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(t.get_Tris(i).get_type(), 4);
    // With no triangles there is no valid index, so even the range 0 to 0 throws.
    Work empty;
    EXPECT_TRUE(vuz_test::Catch([&] { CTriangulation_Modify(empty).SetTypeForRange(0, 0, 1); }).thrown);
}

TEST(TriangulationMarks, SmoothByTypeMovesOnlyInnerPointsOfTheRegion)
{
    for (const bool keepBorder : {true, false}) {
        Work t;
        Build(t, Grid(4, 4));
        // Region of type 1: the 2 x 2 cells around point (2, 2); that point is lifted.
        for (int i = 0; i < t.GetNumTris(); ++i) {
            const int c = i / 2;
            // Columns 1 and 2 of rows 1 and 2 are cells 5, 6, 9 and 10, which leaves one ring of
            // type 0 cells around the region.
            if (c % 4 >= 1 && c % 4 <= 2 && c / 4 >= 1 && c / 4 <= 2)
                t.get_Tris(i).set_type(1);
        }
        const int centre = 2 * 5 + 2;
        t.get_Pts(centre).set_z(1.0f);
        std::vector<CPoint3f> before(t.get_Pts(), t.get_Pts() + t.GetNumPts());
        std::vector<bool> border(before.size());
        for (int p = 0; p < t.GetNumPts(); ++p)
            border[p] = CTriangulation_Analyse(t).IsPointOnEdgeOfTypeRegion(p, 1);
        CTriangulation_Modify(t).SmoothByType(1, 1, keepBorder);
        // The points around the centre lie at z = 0, so averaging must pull the lifted point below
        // 1.
        EXPECT_LT(t.get_Pts(centre).z, 1.0f);
        for (int p = 0; p < t.GetNumPts(); ++p) {
            if (border[p] && keepBorder) {
                EXPECT_EQ(t.get_Pts(p), before[p]) << p;
            }
        }
        if (!keepBorder) { // a border point next to the lifted one moves up
            // Point 11, at (1, 2), lies on the border of the region. It starts at z = 0 and can
            // only rise because triangles next to it reach the lifted point.
            EXPECT_GT(t.get_Pts(centre - 1).z, 0.0f);
        }
    }
    // No pass, or no triangle of the type: nothing moves.
    Work t;
    Build(t, Grid(2, 2));
    t.get_Pts(4).set_z(2.0f);
    // Type 0 matches the whole new mesh here, so only the count of zero passes keeps the point
    // still. The next call has three passes but no triangle of type 8.
    CTriangulation_Modify(t).SmoothByType(0, 0, false);
    CTriangulation_Modify(t).SmoothByType(3, 8, false);
    EXPECT_EQ(t.get_Pts(4).z, 2.0f);
}

TEST(TriangulationMarks, MakeBasicRestoresNewTriangleMarks)
{
    Work t;
    Build(t, Grid(2, 1));
    t.AllocPtx();
    t.AllocErr();
    t.SetTriangleColours(true);
    // Gives every mark a value other than its default, with i + 1 so that triangle 0 does not keep
    // type 0 by chance; otherwise a mark left alone could pass as restored.
    for (int i = 0; i < t.GetNumTris(); ++i) {
        t.get_Tris(i).set_type(i + 1);
        t.get_Tris(i).set_status(2);
        t.get_Tris(i).set_flag(false);
        t.get_Tris(i).SetColour(CZPK_Colour(0.1f, 0.2f, 0.3f));
    }
    CTriangulation_Modify(t).MakeBasic();
    EXPECT_EQ(t.get_Ptx(), nullptr);
    EXPECT_EQ(t.get_Error(), nullptr);
    EXPECT_FALSE(t.IsTriangleColours());
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CTriangle& x = t.get_Tris(i);
        EXPECT_EQ(x.get_type(), 0);
        EXPECT_EQ(x.get_status(), 0);
        EXPECT_TRUE(x.get_flag());
        EXPECT_EQ(x.GetTriShow().m_colour.g, 0.8f);
    }
}
