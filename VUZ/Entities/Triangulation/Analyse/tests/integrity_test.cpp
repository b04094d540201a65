// The integrity checker and its reports.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "VUZ/Entities/Triangulation/Modify/tests/tri_test_meshes.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "examples/sample_die_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;

namespace {

bool AllEmpty(const CTriangleCheckerResults& r)
{
    return r.m_DegenerateTris.Count() == 0 && r.m_TrisWithoutNeighbours.Count() == 0 &&
           r.m_UnusedVertices.Count() == 0 && r.m_InvalidNeighbours.Count() == 0 && r.m_DuplicateTris.Count() == 0 &&
           r.m_NonMatchNeighbours.Count() == 0 && r.m_MisMatchNeighbourPoints.Count() == 0 &&
           r.m_UnConnectedEdges.Count() == 0;
}

int PointSets() { return CParallelLinkListElement<CPointSet>::m_GlobalListHeader.m_count; }

} // namespace

TEST(Integrity, SoundMeshesHaveNoFindings)
{
    for (const Mesh& m : {Cube(), Cube(3), Grid(3, 2)}) {
        Work t;
        Build(t, m);
        CTriangleCheckerResults r;
        t.Analyse.CheckIntegrity(&r);
        t.Analyse.CheckForDuplicateTris(&r);
        EXPECT_TRUE(AllEmpty(r));
        EXPECT_TRUE(r.GetCheckStatus());
        EXPECT_EQ(r.GetTriangleSet(), &t);
    }
    Work t;
    Build(t, Cube());
    t.SetName("box");
    CTriangleCheckerResults r;
    t.Analyse.CheckIntegrity(&r);
    vuz_test::OutputCapture out;
    const int before = PointSets();
    r.DisplayAllErrorsInTriangulation();
    ASSERT_EQ(out.shown.size(), 2u);
    EXPECT_EQ(out.shown[0], " Triangulation integrity result of box");
    EXPECT_EQ(out.shown[1], "  There are no errors in this Triangle Set");
    EXPECT_EQ(PointSets(), before);
}

TEST(Integrity, PlantedFaults)
{
    // A non-returning link: triangle 0 names triangle 5, which does not name it.
    Work t;
    Build(t, Cube());
    t.SetName("box");
    CTriangle* tris = t.get_Tris();
    const int k = tris[0].get_t1() ? 0 : 1;
    tris[0].set_t(k, tris + 5);
    ASSERT_FALSE(tris[5].get_t1() == tris || tris[5].get_t2() == tris || tris[5].get_t3() == tris);
    CTriangleCheckerResults r;
    t.Analyse.CheckIntegrity(&r);
    EXPECT_FALSE(r.GetCheckStatus());
    ASSERT_GE(r.m_NonMatchNeighbours.Count(), 1);
    EXPECT_EQ(r.m_NonMatchNeighbours[0].tri, 0);
    EXPECT_EQ(r.m_NonMatchNeighbours[0].neighbour, k);
    EXPECT_EQ(r.m_NonMatchNeighbours[0].neighbourIndex, 5);
    // The former neighbour still names triangle 0 without being named.
    EXPECT_EQ(r.m_NonMatchNeighbours.Count(), 2);
    {
        vuz_test::OutputCapture out;
        r.DisplayAllErrorsInTriangulation();
        char line[200];
        std::snprintf(line, sizeof line, "  Neighbour number %d of triangle %d does not point back (neighbour index: %d).",
                      k, 0, 5);
        bool found = false;
        for (const std::string& s : out.shown)
            found = found || s == line;
        EXPECT_TRUE(found);
        EXPECT_EQ(out.shown[0], " Triangulation integrity result of box");
        r.DisplayNonMatchingTriangles();
    }

    // A link outside the mesh.
    Work u;
    Build(u, Cube());
    CTriangle stray;
    u.get_Tris(2).set_t(1, &stray);
    CTriangleCheckerResults ru;
    u.Analyse.CheckIntegrity(&ru);
    ASSERT_EQ(ru.m_InvalidNeighbours.Count(), 1);
    EXPECT_EQ(ru.m_InvalidNeighbours[0].tri, 2);
    EXPECT_EQ(ru.m_InvalidNeighbours[0].neighbour, 1);
    EXPECT_FALSE(ru.GetCheckStatus());
}

TEST(Integrity, OpenEdgesAndFreeTriangles)
{
    // One free triangle: no neighbours, three open sides on different points.
    Work one;
    Build(one, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {{0, 1, 2}}});
    CTriangleCheckerResults r1;
    one.Analyse.CheckIntegrity(&r1);
    ASSERT_EQ(r1.m_TrisWithoutNeighbours.Count(), 1);
    EXPECT_EQ(r1.m_UnConnectedEdges.Count(), 0);
    EXPECT_FALSE(r1.GetCheckStatus());

    // Two triangles on the same side, not linked: one entry, lower index first.
    Work two;
    Build(two, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 1, 0), P(2, 2, 2)},
                    {{0, 1, 4}, {1, 3, 2}, {0, 1, 2}}},
          false);
    two.get_Tris(1).set_t3(&two.get_Tris(2));
    two.get_Tris(2).set_t2(&two.get_Tris(1));
    CTriangleCheckerResults r2;
    two.Analyse.CheckIntegrity(&r2);
    ASSERT_EQ(r2.m_UnConnectedEdges.Count(), 1);
    const sUnConnectedEdge& e = r2.m_UnConnectedEdges[0];
    EXPECT_EQ(e.firstTri, 0);
    EXPECT_EQ(e.firstEdge, 0);
    EXPECT_EQ(e.secondTri, 2);
    EXPECT_EQ(e.secondEdge, 0);

    // An unused point is listed but leaves the status.
    Work extra;
    Mesh m = Cube();
    m.pts.push_back(P(5, 5, 5));
    Build(extra, m);
    CTriangleCheckerResults r3;
    extra.Analyse.CheckIntegrity(&r3);
    ASSERT_EQ(r3.m_UnusedVertices.Count(), 1);
    EXPECT_EQ(r3.m_UnusedVertices[0], 8);
    EXPECT_TRUE(r3.GetCheckStatus());
    vuz_test::OutputCapture out;
    r3.DisplayAllErrorsInTriangulation();
    EXPECT_EQ(out.shown.back(), "  There are no errors in this Triangle Set");
    out.Clear();
    r3.DisplayUnusedVertices();
    ASSERT_EQ(out.shown.size(), 1u);
    EXPECT_EQ(out.shown[0], " Vertex 8 is unused.");
}

TEST(Integrity, DegenerateAndDuplicates)
{
    // Collinear corners; and corners whose cross product has a negative-zero component.
    Work t;
    Build(t, Mesh{{P(0, 0, 0), P(1, 0, 0), P(2, 0, 0), P(0, 0, 0), P(-1, 0, 0), P(1, 0, 0)}, {{0, 1, 2}, {3, 4, 5}}},
          false);
    CTriangleCheckerResults r;
    t.Analyse.CheckIntegrity(&r);
    ASSERT_EQ(r.m_DegenerateTris.Count(), 2);
    EXPECT_EQ(r.m_DegenerateTris[0], 0);
    EXPECT_EQ(r.m_DegenerateTris[1], 1);

    // The same three positions three times (other orders and points): two pairs; the topological
    // search sees only the two on the same points.
    Work d;
    Build(d, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 1, 0)}, {{0, 1, 2}, {2, 1, 0}, {3, 0, 1}}}, false);
    CTriangleCheckerResults geo;
    d.Analyse.CheckForDuplicateTris(&geo);
    EXPECT_EQ(geo.m_DuplicateTris.Count(), 2);
    EXPECT_FALSE(geo.GetCheckStatus());
    EXPECT_EQ(geo.GetTriangleSet(), nullptr);
    CTriangleCheckerResults topo;
    CTriangulation_Analyse_Integrity checker;
    checker.CheckForDuplicates(d, &topo);
    ASSERT_EQ(topo.m_DuplicateTris.Count(), 1);
    EXPECT_EQ(topo.m_DuplicateTris[0].first, 0);
    EXPECT_EQ(topo.m_DuplicateTris[0].second, 1);

    // The record copies every list and the status.
    CTriangleCheckerResults copy(geo);
    EXPECT_EQ(copy.m_DuplicateTris.Count(), 2);
    EXPECT_FALSE(copy.GetCheckStatus());
    copy = r;
    EXPECT_EQ(copy.m_DegenerateTris.Count(), 2);
    EXPECT_EQ(copy.GetTriangleSet(), &t);
}

TEST(Integrity, ListsAndRefusals)
{
    vuz_test::OutputCapture out;
    {
        CTriangleCheckerResultsSet none(0);
        EXPECT_EQ(none.GetCount(), 0);
        ASSERT_EQ(out.shown.size(), 1u);
        EXPECT_EQ(out.shown[0], "At least one triangulation must be selected");
        CZPK_ObjectList<CTriangulation> empty(1);
        CTriangulation_Analyse_Integrity checker;
        checker.CheckTriangle(empty, &none);
        checker.CheckForDuplicates(empty, &none);
    }
    CZPK_ObjectList<CTriangulation> list(1);
    Build(*list.New(), Cube());
    Build(*list.New(), Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {{0, 1, 2}, {0, 1, 2}}}, false);
    CTriangleCheckerResultsSet set(2);
    CTriangulation_Analyse_Integrity checker;
    checker.CheckTriangle(list, &set);
    checker.CheckForDuplicates(list, &set);
    EXPECT_TRUE(set.Get(0).GetCheckStatus());
    EXPECT_FALSE(set.Get(1).GetCheckStatus());
    EXPECT_EQ(set.Get(1).m_DuplicateTris.Count(), 1);

    Work t;
    Build(t, Cube());
    EXPECT_EQ(Catch([&] { checker.CheckTriangle(t, nullptr); }).Param(), "pCheckResults");
    EXPECT_EQ(Catch([&] { checker.CheckForDuplicateTris(t, nullptr); }).Param(), "pCheckResults");
    EXPECT_EQ(Catch([&] { checker.CheckForDuplicates(t, nullptr); }).Param(), "pCheckResults");
    EXPECT_EQ(Catch([&] { checker.CheckTriangle(list, nullptr); }).Param(), "pTriResultsSet");
    EXPECT_EQ(Catch([&] { checker.CheckForDuplicates(list, nullptr); }).Param(), "pTriResultsSet");
    EXPECT_EQ(Catch([&] { t.Analyse.CheckIntegrity(nullptr); }).Param(), "pTrisError");
    EXPECT_EQ(Catch([&] { t.Analyse.CheckForDuplicateTris(nullptr); }).Param(), "pDuplicateTris");
}

// The sample die with copies of some of its triangles appended (corners turned or reversed, up to
// three of one): every pair of neighbours in a group of triangles on the same points, groups in
// the order of their sorted corner numbers, each group in triangle order.
TEST(Integrity, DuplicatesOnTheSamePointsOfAScan)
{
    Work t;
    const int nt = sample_die::Build(t);
    std::mt19937 rng(2718);
    std::vector<std::array<int, 3>> extra;
    for (int i = 0; i < 4000; ++i) {
        const int of = static_cast<int>(rng() % static_cast<unsigned>(nt));
        std::array<int, 3> c{};
        for (int k = 0; k < 3; ++k)
            c[static_cast<std::size_t>(k)] = t.Analyse.GetPointIndex(t.get_Tris(of).get_pt(k));
        const int copies = 1 + static_cast<int>(rng() % 3);
        for (int j = 0; j < copies; ++j) {
            std::rotate(c.begin(), c.begin() + (rng() % 3), c.end());
            if (rng() % 2)
                std::swap(c[0], c[1]);
            extra.push_back(c);
        }
    }
    const int np = t.GetNumPts();
    t.CheckSpace(np, nt + static_cast<int>(extra.size()));
    for (std::size_t e = 0; e < extra.size(); ++e)
        for (int k = 0; k < 3; ++k)
            t.get_Tris(nt + static_cast<int>(e)).set_pt(k, &t.get_Pts(extra[e][static_cast<std::size_t>(k)]));

    std::map<std::array<int, 3>, std::vector<int>> groups;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        std::array<int, 3> c{};
        for (int k = 0; k < 3; ++k)
            c[static_cast<std::size_t>(k)] = t.Analyse.GetPointIndex(t.get_Tris(i).get_pt(k));
        std::sort(c.begin(), c.end());
        groups[c].push_back(i);
    }
    std::vector<std::pair<int, int>> expected;
    for (const auto& [corners, members] : groups)
        for (std::size_t m = 0; m + 1 < members.size(); ++m)
            expected.emplace_back(members[m], members[m + 1]);
    ASSERT_GT(expected.size(), extra.size() / 2);

    CTriangleCheckerResults r;
    CTriangulation_Analyse_Integrity().CheckForDuplicates(t, &r);
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < r.m_DuplicateTris.Count(); ++i)
        found.emplace_back(r.m_DuplicateTris[i].first, r.m_DuplicateTris[i].second);
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(r.GetCheckStatus());

    // The die as it is has none.
    Work die;
    sample_die::Build(die);
    CTriangleCheckerResults clean;
    CTriangulation_Analyse_Integrity().CheckForDuplicates(die, &clean);
    EXPECT_EQ(clean.m_DuplicateTris.Count(), 0);
    EXPECT_TRUE(clean.GetCheckStatus());
}
