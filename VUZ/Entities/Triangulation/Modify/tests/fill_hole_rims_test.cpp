// Hole filling on a scan-like mesh with many holes, from a single missing triangle to 200 rim edges,
// some only one or two triangles apart; and loops that are not holes.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHole.h"
#include "testing/meshes/tri_test_meshes.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

constexpr int kCellsX = 130, kCellsY = 70;

struct CellBlock {
    int x0, y0, w, h;
};

// Bumpy grid of unit cells with blocks of cells taken out, and one lone triangle.
tri_test::Mesh HoleyScan()
{
    const CellBlock holes[] = {
        {6, 3, 1, 1},    {9, 3, 2, 1},   {13, 3, 2, 2},   {20, 3, 3, 5},   {30, 3, 10, 10}, {45, 3, 20, 30},
        {75, 10, 50, 50}, // 200 rim edges
        {3, 20, 5, 1},   {3, 22, 5, 1},  // one triangle apart: the cell row between is one triangle thick
        {3, 30, 5, 1},   {3, 33, 5, 1},  // two triangles apart
        {30, 20, 5, 3},  {36, 20, 5, 3}, // side by side, one column of cells between
        {10, 45, 1, 1},  {12, 45, 1, 1}, {14, 45, 1, 1}, // small holes in a row
    };
    tri_test::Mesh g = tri_test::Grid(kCellsX, kCellsY);
    for (VUZ::CPoint3f& p : g.pts)
        p.z = 0.8f * std::sin(0.21f * p.x) * std::cos(0.17f * p.y) + 0.15f * std::sin(1.3f * p.x + 0.7f * p.y);
    std::set<std::size_t> drop;
    for (const CellBlock& b : holes)
        for (int j = b.y0; j < b.y0 + b.h; ++j)
            for (int i = b.x0; i < b.x0 + b.w; ++i) {
                const std::size_t c = static_cast<std::size_t>(j * kCellsX + i);
                drop.insert(2 * c);
                drop.insert(2 * c + 1);
            }
    drop.insert(2 * static_cast<std::size_t>(3 * kCellsX + 3)); // a three-edge hole
    tri_test::Mesh m;
    m.pts = g.pts;
    for (std::size_t i = 0; i < g.tris.size(); ++i)
        if (!drop.count(i))
            m.tris.push_back(g.tris[i]);
    return m;
}

int SidesRunTwice(const VUZ::CTriangulation& t)
{
    std::set<std::pair<const VUZ::CPoint3f*, const VUZ::CPoint3f*>> sides;
    int twice = 0;
    for (int i = 0; i < t.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k)
            twice += !sides.insert({t.get_Tris(i).get_pt(k), t.get_Tris(i).get_pt((k + 1) % 3)}).second;
    return twice;
}

using Loop = VUZ::CTriangulation_Extract::sOrderedEdge;

std::vector<Loop> Holes(const VUZ::CTriangulation& t)
{
    VUZ::CZPK_Array<Loop> loops;
    t.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    std::vector<Loop> holes;
    for (int i = 0; i < loops.Count(); ++i) {
        bool border = false; // the grid's own border runs through point 0
        for (int k = 0; k < loops[i].ptIndices.Count(); ++k)
            border = border || loops[i].ptIndices[k] == 0;
        if (!border)
            holes.push_back(loops[i]);
    }
    return holes;
}

// The integrity check finds nothing but the points the holes took out of use.
bool Sound(const VUZ::CTriangulation& t, int unusedBefore)
{
    VUZ::CTriangleCheckerResults r;
    t.Analyse.CheckIntegrity(&r);
    return r.GetCheckStatus() && r.m_DegenerateTris.Count() == 0 && r.m_InvalidNeighbours.Count() == 0 &&
           r.m_NonMatchNeighbours.Count() == 0 && r.m_MisMatchNeighbourPoints.Count() == 0 &&
           r.m_UnConnectedEdges.Count() == 0 && r.m_TrisWithoutNeighbours.Count() == 0 &&
           r.m_UnusedVertices.Count() == unusedBefore;
}

int Unused(const VUZ::CTriangulation& t)
{
    VUZ::CTriangleCheckerResults r;
    t.Analyse.CheckIntegrity(&r);
    return r.m_UnusedVertices.Count();
}

} // namespace

TEST(FillHoleRims, EveryHoleOfAScanIsClosedManifold)
{
    vuz_test::OutputCapture out;
    tri_test::Work t;
    tri_test::Build(t, HoleyScan());
    const int unused = Unused(t);
    const std::vector<Loop> holes = Holes(t);
    ASSERT_EQ(holes.size(), 17u);
    std::set<int> sizes;
    for (const Loop& h : holes)
        sizes.insert(h.ptIndices.Count() - 1);
    EXPECT_EQ(*sizes.begin(), 3);
    EXPECT_EQ(*sizes.rbegin(), 200);
    const int borderSides = 2 * (kCellsX + kCellsY);

    // Filling appends: the other loops' point and triangle indices stay valid between the calls.
    for (const Loop& h : holes) {
        const int open = t.Analyse.ComputeNumberOfOpenEdges();
        const int oldTris = t.GetNumTris();
        EXPECT_TRUE(VUZ::CTriangulationFillHole().FillHole(h, 4, 4, &t, false));
        EXPECT_EQ(t.Analyse.ComputeNumberOfOpenEdges(), open - (h.ptIndices.Count() - 1))
            << "hole of " << h.ptIndices.Count() - 1;
        EXPECT_GT(t.GetNumTris(), oldTris);
        EXPECT_EQ(SidesRunTwice(t), 0) << "hole of " << h.ptIndices.Count() - 1;
    }
    EXPECT_TRUE(Holes(t).empty());
    EXPECT_EQ(t.Analyse.ComputeNumberOfOpenEdges(), borderSides);
    EXPECT_TRUE(tri_test::LinksMutual(t));
    EXPECT_TRUE(Sound(t, unused));
    EXPECT_TRUE(out.warnings.empty()) << out.warnings.front();
    // The patches face the way of the mesh around them (+z here).
    int down = 0;
    for (int i = 0; i < t.GetNumTris(); ++i)
        down += tri_test::Normal(t, i).z < 0.0f;
    EXPECT_EQ(down, 0);
}

TEST(FillHoleRims, SmoothedSurroundingsStayManifold)
{
    tri_test::Work t;
    tri_test::Build(t, HoleyScan());
    const int unused = Unused(t);
    for (const Loop& h : Holes(t))
        t.Modify.FillHole(h, 4, 4, true);
    EXPECT_TRUE(Holes(t).empty());
    EXPECT_EQ(SidesRunTwice(t), 0);
    EXPECT_TRUE(Sound(t, unused));
}

TEST(FillHoleRims, LoopsThatAreNotHolesChangeNothing)
{
    vuz_test::OutputCapture out;
    tri_test::Work t;
    tri_test::Build(t, HoleyScan());
    const int pts = t.GetNumPts(), tris = t.GetNumTris();
    const int w = kCellsX + 1;
    const auto loopOf = [](std::vector<int> pts) {
        Loop l;
        for (int p : pts)
            l.ptIndices.PushBack(p);
        return l;
    };
    struct Case {
        Loop loop;
        const char* warning;
    };
    const int inner = 50 * w + 20; // an interior point, far from every hole
    const Case cases[] = {
        {loopOf({inner, inner + 1, inner + 1 + w, inner + w, inner}), "Hole filling failed: the loop is not an open edge of the mesh"},
        {loopOf({inner, inner + 1, inner}), "Hole filling failed: the loop has fewer than 3 edges"},
        {loopOf({inner, inner + 1, inner + 2}), "Hole filling failed: the loop is not closed"},
    };
    for (const Case& c : cases) {
        out.Clear();
        EXPECT_FALSE(VUZ::CTriangulationFillHole().FillHole(c.loop, 4, 4, &t, false)) << c.warning;
        ASSERT_EQ(out.warnings.size(), 1u) << c.warning;
        EXPECT_EQ(out.warnings[0], c.warning);
        EXPECT_EQ(t.GetNumPts(), pts);
        EXPECT_EQ(t.GetNumTris(), tris);
    }
    // A rim walked with one side missing its open edge: refused as a whole.
    Loop broken = Holes(t).front();
    broken.ptIndices[1] = inner;
    broken.triIndices.Reset();
    out.Clear();
    EXPECT_FALSE(VUZ::CTriangulationFillHole().FillHole(broken, 4, 4, &t, false));
    EXPECT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(t.GetNumTris(), tris);

    // A point index beyond the mesh, or any loop on an empty mesh: the point array's range error.
    EXPECT_EQ(vuz_test::Catch([&] { t.Modify.FillHole(loopOf({0, 1, pts, 0}), 4, 4, false); }).reason,
              VUZ::ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(t.GetNumTris(), tris);
    tri_test::Work empty;
    EXPECT_EQ(vuz_test::Catch([&] { empty.Modify.FillHole(Holes(t).front(), 4, 4, false); }).reason,
              VUZ::ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(empty.GetNumPts(), 0);
    EXPECT_EQ(empty.GetNumTris(), 0);
}
