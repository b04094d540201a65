// Point exchange and removal of large triangles.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "testing/meshes/tri_test_meshes.h"

#include <gtest/gtest.h>

#include <set>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace holes_test {

using namespace VUZ;
using namespace tri_test;

namespace {

// Each point's neighbours as a set of positions: independent of the numbering.
std::vector<std::multiset<std::tuple<float, float, float>>> NeighbourPositions(CTriangulation& t)
{
    // Only the neighbours lose their numbering: the outer vector stays in point order, so two
    // results compare equal only when both meshes number their points alike. A multiset also
    // counts a neighbour that is listed twice.
    std::vector<std::multiset<std::tuple<float, float, float>>> rows(t.GetNumPts());
    for (int i = 0; i < t.GetNumPts(); ++i) {
        const CPtsToPts_Element& row = t.PtsToPts[i];
        for (int k = 0; k < row.Count(); ++k)
            rows[i].insert({row[k]->x, row[k]->y, row[k]->z});
    }
    return rows;
}

// Copies corner positions by value, in triangle order. Corners are pointers into the point array,
// so an unchanged shape after an exchange shows that the triangles were pointed at the new places
// of their points.
std::vector<std::array<CPoint3f, 3>> Shape(const CTriangulation& t)
{
    std::vector<std::array<CPoint3f, 3>> s;
    for (int i = 0; i < t.GetNumTris(); ++i)
        s.push_back({*t.get_Tris(i).get_pt1(), *t.get_Tris(i).get_pt2(), *t.get_Tris(i).get_pt3()});
    return s;
}

} // namespace

TEST(TriangulationSwapPoints, TwiceRestoresPointsExtraDataAndErrors)
{
    Work t;
    Build(t, Grid(2, 2));
    t.AllocPtx();
    t.AllocErr();
    // Marks every record with the index it started at, so that after exchanging 1 and 7 the value
    // 107 at index 1 and the error 0.5 at index 7 show where they came from.
    for (int i = 0; i < t.GetNumPts(); ++i) {
        t.get_Ptx(i).i1 = 100 + i;
        t.set_Error(i, 0.5 * i);
    }
    const auto shape = Shape(t);
    const CTriangulation_Modify m(t);
    m.SwapPoints(1, 7);
    EXPECT_EQ(t.get_Pts(1), P(1, 2, 0));
    EXPECT_EQ(t.get_Ptx(1).i1, 107);
    EXPECT_EQ(t.get_Error(7), 0.5);
    EXPECT_EQ(Shape(t), shape);
    m.SwapPoints(1, 7);
    for (int i = 0; i < t.GetNumPts(); ++i) {
        EXPECT_EQ(t.get_Ptx(i).i1, 100 + i);
        EXPECT_EQ(t.get_Error(i), 0.5 * i);
    }
    EXPECT_EQ(Shape(t), shape);
    m.SwapPoints(3, 3);
    EXPECT_EQ(Shape(t), shape);
}

TEST(TriangulationSwapPoints, EndsOfASideKeepBothTrianglesAndTheTablesFresh)
{
    Work t;
    Build(t, Grid(2, 2));
    (void)t.PtsToPts[0]; // filled: it must follow the exchange
    const auto shape = Shape(t);
    const auto rows = NeighbourPositions(t);
    // Both points are corners of the same triangles here, so the corners have to be exchanged
    // together: replacing 1 by 4 and then 4 by 1 would leave two corners on one point.
    CTriangulation_Modify(t).SwapPoints(1, 4); // the side (1, 0)-(1, 1) of triangles 1 and 2
    EXPECT_EQ(Shape(t), shape);
    const auto swapped = NeighbourPositions(t);
    Work fresh;
    Build(fresh, Mesh{});
    // A fresh computation of the exchanged mesh.
    std::vector<CPoint3f> pts(t.get_Pts(), t.get_Pts() + t.GetNumPts());
    Mesh m{pts, {}};
    for (int i = 0; i < t.GetNumTris(); ++i)
        m.tris.push_back(Corners(t, i));
    // The fresh mesh has the points and corners in the exchanged numbering, so row i describes the
    // same point in both tables and the rows can be compared directly.
    Build(fresh, m);
    EXPECT_EQ(swapped, NeighbourPositions(fresh));
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CPtsToTris_Element& row = t.PtsToTris[Corners(t, i)[0]];
        bool listed = false;
        for (int r = 0; r < row.Count(); ++r)
            listed = listed || row[r] == &t.get_Tris(i);
        EXPECT_TRUE(listed) << i;
    }
    (void)rows;
}

TEST(TriangulationSwapPoints, IndicesAreCheckedInOrder)
{
    Work t;
    Build(t, Grid(1, 1));
    // The mesh has four points, so 3 is the last valid index. In {4, 9} both are out of range and
    // the first parameter is the one reported.
    struct Case {
        int a, b;
        const char* param;
    } cases[] = {{-1, 0, "index_of_pt_a"}, {4, 9, "index_of_pt_a"}, {0, 4, "index_of_pt_b"}};
    for (const Case& c : cases) {
        const vuz_test::Thrown e = vuz_test::Catch([&] { CTriangulation_Modify(t).SwapPoints(c.a, c.b); });
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(e.Param(), c.param);
    }
    EXPECT_EQ(t.get_Pts(0), P(0, 0, 0));
}

TEST(TriangulationRemoveLargeTriangles, LongestSideBoundAndRefusals)
{
    // Two cells, the second stretched to width 3: its diagonal is the longest side, sqrt(10).
    Mesh m = Grid(2, 1);
    m.pts[2] = P(4, 0, 0);
    m.pts[5] = P(4, 1, 0);
    Work t;
    Build(t, m);
    const CTriangulation_Modify mod(t);
    // All four triangles stay although two have a side of sqrt(10), about 3.162: a side equal to
    // the limit is not too long.
    mod.RemoveLargeTriangles(std::sqrt(10.0f));
    EXPECT_EQ(t.GetNumTris(), 4);
    // 3.1 lies just below the diagonal that both triangles of the wide cell share, so both go, and
    // points 2 and 5, which no other triangle uses, go with them.
    mod.RemoveLargeTriangles(3.1f);
    EXPECT_EQ(t.GetNumTris(), 2);
    EXPECT_EQ(t.GetNumPts(), 4);
    EXPECT_TRUE(LinksMutual(t));
    // The side at x = 1 was shared with the removed cell and must now count as open, which gives
    // the remaining cell four open sides.
    EXPECT_EQ(OpenSides(t), 4);

    const vuz_test::Thrown zero = vuz_test::Catch([&] { mod.RemoveLargeTriangles(0.0f); });
    EXPECT_EQ(zero.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(zero.Param(), "max_edge_length");
    // The limit is valid in itself, but the remaining triangles have a longest side of sqrt(2), so
    // none would be left. That gives a different reason from the zero limit.
    const vuz_test::Thrown all = vuz_test::Catch([&] { mod.RemoveLargeTriangles(0.5f); });
    EXPECT_EQ(all.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(all.Param(), "max_edge_length");
    EXPECT_TRUE(all.Says("Specified edge length removed all triangles."));
    // Refused: the mesh, flags included, as it was.
    EXPECT_EQ(t.GetNumTris(), 2);
    EXPECT_TRUE(t.get_Tris(0).get_flag() && t.get_Tris(1).get_flag());
}

} // namespace holes_test
