// The splitter: walking a line over a mesh, marking it and flooding one side.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Entities/Triangulation/Segment/Triangulation_Segment_Splitter.h"
#include "VUZ/Geometry/VUZ_Distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;

namespace {

struct Points : CPointSet {
    Points() : CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)) {}
};

// A working point set (exactly CPointSet) of one section per list.
CPointSet* Line(const std::vector<std::vector<CPoint3f>>& sections)
{
    auto* ps = new CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    for (const auto& s : sections)
        for (std::size_t i = 0; i < s.size(); ++i)
            ps->Modify.AddPoint(s[i], i == 0);
    return ps;
}

const std::vector<CPoint3f> kRing = {P(1.3f, 1.3f, 0), P(3.7f, 1.3f, 0), P(3.7f, 3.7f, 0), P(1.3f, 3.7f, 0),
                                     P(1.3f, 1.3f, 0)};

// The callers' preconditions: extra point data, smoothed normals, statuses 0.
void Prepare(CTriangulation& t)
{
    t.AllocPtx();
    t.Analyse.ComputeSmoothNormals(0, true, false);
    t.Modify.SetAllStatus(0);
}

struct Marks {
    std::vector<int> status;
    std::vector<bool> flag;
    std::vector<int> kind;
    std::vector<CPoint3f> pts;
    bool operator==(const Marks& o) const
    {
        return status == o.status && flag == o.flag && kind == o.kind && pts == o.pts;
    }
};

Marks Read(const CTriangulation& t)
{
    Marks m;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        m.status.push_back(t.get_Tris(i).get_status());
        m.flag.push_back(t.get_Tris(i).get_flag());
    }
    for (int i = 0; i < t.GetNumPts(); ++i) {
        m.kind.push_back(t.get_Ptx(i).i1);
        m.pts.push_back(t.get_Pts(i));
    }
    return m;
}

// Even-odd test against the closed polygon of the section.
bool InsideXY(const CPointSet_Section& s, const CPoint3f& p)
{
    bool in = false;
    for (int i = 0, j = s.GetNumPts() - 1; i < s.GetNumPts(); j = i++) {
        const CPoint3f a = s.get_Pts(i), b = s.get_Pts(j);
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

double DistanceToPolyline(const CPointSet_Section& s, const CPoint3f& p)
{
    double best = 1e9;
    for (int i = 0; i + 1 < s.GetNumPts(); ++i)
        best = std::min(best, CDistance::PointToLineSeg(p, s.get_Pts(i), s.get_Pts(i + 1), nullptr));
    return best;
}

} // namespace

TEST(Splitter, ClosedRingOnAFlatGrid)
{
    Work t;
    Build(t, Grid(6, 6));
    Prepare(t);
    std::unique_ptr<CPointSet> line(Line({kRing}));
    vuz_test::OutputCapture out;
    CTriangulationSplitter splitter;
    ASSERT_TRUE(splitter.SplitSurface(&t, line.get()));
    EXPECT_TRUE(out.warnings.empty());

    const CPointSet_Section& used = line->GetSection(0);
    // Triangles wholly on one side of the line (corners as they were): inside stays 0 and
    // flagged, outside is flooded. Those the line passes through are on it, except where a
    // segment starts in a triangle whose way on is already marked.
    const Mesh grid = Grid(6, 6);
    int onLine = 0, outside = 0, inside = 0;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const CTriangle& tri = t.get_Tris(i);
        int in = 0;
        for (int k : grid.tris[static_cast<std::size_t>(i)])
            in += InsideXY(used, grid.pts[static_cast<std::size_t>(k)]) ? 1 : 0;
        if (tri.get_status() == 2) {
            EXPECT_TRUE(tri.get_flag()) << i;
            ++onLine;
        } else if (in == 3) {
            EXPECT_EQ(tri.get_status(), 0) << i;
            EXPECT_TRUE(tri.get_flag()) << i;
            ++inside;
        } else if (in == 0) {
            EXPECT_EQ(tri.get_status(), 3) << i;
            EXPECT_FALSE(tri.get_flag()) << i;
            ++outside;
        } else {
            EXPECT_EQ(tri.get_status(), 3) << i;
        }
    }
    EXPECT_GT(onLine, 8);
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0);
    int kind2 = 0;
    for (int i = 0; i < t.GetNumPts(); ++i) {
        if (t.get_Ptx(i).i1 != 2)
            continue;
        ++kind2;
        EXPECT_LT(DistanceToPolyline(used, t.get_Pts(i)), 1e-4) << i;
    }
    EXPECT_GT(kind2, 4);

    // The twin gives the same marks.
    Work u;
    Build(u, Grid(6, 6));
    Prepare(u);
    std::unique_ptr<CPointSet> again(Line({kRing}));
    ASSERT_TRUE(splitter.SplitSurface_wip(&u, again.get()));
    EXPECT_TRUE(Read(u) == Read(t));

    // Only the first section is the line: a second one changes nothing.
    Work w;
    Build(w, Grid(6, 6));
    Prepare(w);
    std::unique_ptr<CPointSet> two(Line({kRing, {P(0.2f, 5.5f, 0), P(5.5f, 0.2f, 0), P(5.6f, 5.6f, 0)}}));
    ASSERT_TRUE(splitter.SplitSurface(&w, two.get()));
    EXPECT_TRUE(Read(w) == Read(t));
}

TEST(Splitter, ClosedMeshIsNotFlooded)
{
    Work t;
    Build(t, Cube(4));
    Prepare(t);
    std::unique_ptr<CPointSet> line(
        Line({{P(0.3f, 0.3f, 1), P(0.7f, 0.3f, 1), P(0.7f, 0.7f, 1), P(0.3f, 0.7f, 1), P(0.3f, 0.3f, 1)}}));
    vuz_test::OutputCapture out;
    CTriangulationSplitter splitter;
    ASSERT_TRUE(splitter.SplitSurface(&t, line.get()));
    int onLine = 0;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        EXPECT_TRUE(t.get_Tris(i).get_flag()) << i;
        EXPECT_NE(t.get_Tris(i).get_status(), 3) << i;
        onLine += t.get_Tris(i).get_status() == 2 ? 1 : 0;
    }
    EXPECT_GT(onLine, 0);
}

TEST(Splitter, WalkFailures)
{
    CTriangulationSplitter splitter;
    vuz_test::OutputCapture out;

    // A plane that misses the first triangle.
    Work grid;
    Build(grid, Grid(6, 6));
    Prepare(grid);
    CPoint3f start(0, 20, 0), dir(1, 0, 0), normal(0, 1, 0);
    EXPECT_FALSE(splitter.CreateSplitLine(&grid, &grid.get_Tris(0), &grid.get_Tris(10), start, dir, normal, false));
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Intersection error found - 0 intersections");
    out.Clear();

    // Across a hole: the walk meets an open side.
    Work holed;
    {
        Mesh m = Grid(6, 6);
        // Drop cell (2, 2): triangles 2c and 2c + 1 with c = 14.
        m.tris.erase(m.tris.begin() + 28, m.tris.begin() + 30);
        Build(holed, m);
    }
    Prepare(holed);
    std::unique_ptr<CPointSet> across(Line({{P(1.45f, 2.4f, 0), P(3.55f, 2.6f, 0)}}));
    EXPECT_FALSE(splitter.SplitSurface(&holed, across.get()));
    ASSERT_EQ(out.warnings.size(), 2u);
    EXPECT_EQ(out.warnings[0], "Dead end found");
    EXPECT_EQ(out.warnings[1], "SplitLine returned error on point 0");
    out.Clear();

    // A plane around a closed mesh that never passes the last triangle: the walk goes round the
    // cube until the bound of one step per triangle.
    Work cube;
    Build(cube, Cube(2));
    Prepare(cube);
    int first = -1, last = -1;
    for (int i = 0; i < cube.GetNumTris(); ++i) {
        const CPoint3f c = cube.TrisCoM[i];
        if (first < 0 && c.z == 1.0f && c.y > 0.5f && c.y < 0.75f)
            first = i;
        if (last < 0 && c.z == 1.0f && c.y < 0.5f)
            last = i;
    }
    ASSERT_GE(first, 0);
    ASSERT_GE(last, 0);
    CPoint3f s = cube.TrisCoM[first], d(1, 0, 0), n(0, 1, 0);
    EXPECT_FALSE(splitter.CreateSplitLine(&cube, &cube.get_Tris(first), &cube.get_Tris(last), s, d, n, false));
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Dead end found");
    // The marks made on the way stay: the walk went all round.
    int marked = 0;
    for (int i = 0; i < cube.GetNumTris(); ++i)
        marked += cube.get_Tris(i).get_status() == 2 ? 1 : 0;
    EXPECT_GE(marked, 8);
}

TEST(Splitter, DebugTraceAndRefusals)
{
    CTriangulationSplitter splitter;
    Work grid;
    Build(grid, Grid(6, 6));
    Prepare(grid);
    const int before = CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count;
    CPoint3f start(0.5f, 0.3f, 0), dir(1, 0, 0), normal(0, 1, 0);
    EXPECT_TRUE(splitter.CreateSplitLine_wip(&grid, &grid.get_Tris(0), &grid.get_Tris(8), start, dir, normal, true));
    ASSERT_EQ(CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count, before + 1);
    auto* trace = static_cast<CPointSet*>(CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_pLast);
    EXPECT_EQ(trace->LockedBy(), nullptr);
    EXPECT_EQ(trace->GetNumPts(), 8);
    delete trace;
    // First is last: nothing happens.
    EXPECT_TRUE(splitter.CreateSplitLine(&grid, &grid.get_Tris(3), &grid.get_Tris(3), start, dir, normal, false));

    EXPECT_EQ(Catch([&] { splitter.SplitSurface(&grid, nullptr); }).reason, ZPK_NULL_PARAMETER);
    Points derived;
    const auto e = Catch([&] { splitter.SplitSurface(&grid, &derived); });
    EXPECT_EQ(e.reason, ZPK_INVALID_POINTER);
    EXPECT_EQ(e.Param(), "pPts");
}
