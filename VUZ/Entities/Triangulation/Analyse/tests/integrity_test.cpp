// The integrity checker and its reports.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "examples/sample_die_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <set>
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

// One to three copies of a triangle's corners, each turned and perhaps reversed.
template <class Corner>
void AddTurnedCopies(std::mt19937& rng, std::array<Corner, 3> c, std::vector<std::array<Corner, 3>>& out)
{
    const int copies = 1 + static_cast<int>(rng() % 3);
    for (int j = 0; j < copies; ++j) {
        std::rotate(c.begin(), c.begin() + (rng() % 3), c.end());
        if (rng() % 2)
            std::swap(c[0], c[1]);
        out.push_back(c);
    }
}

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
    ASSERT_EQ(out.shown.size(), 3u);
    EXPECT_EQ(out.shown[0], " Triangulation integrity result of box");
    EXPECT_EQ(out.shown[1], "  There are no errors in this Triangle Set");
    // What it covers, and what not: a mesh that crosses itself or faces inward passes.
    EXPECT_EQ(out.shown[2], "  Checked: degenerate triangles, neighbour links and open edges that meet; not checked: "
                            "crossing faces and orientation");
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_EQ(PointSets(), before);
    out.Clear();
    t.Analyse.CheckForDuplicateTris(&r);
    r.DisplayAllErrorsInTriangulation();
    ASSERT_EQ(out.shown.size(), 3u);
    EXPECT_NE(out.shown[2].find("open edges that meet, duplicate triangles; not checked"), std::string::npos);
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
    ASSERT_GE(out.shown.size(), 2u);
    EXPECT_EQ(out.shown[out.shown.size() - 2], "  There are no errors in this Triangle Set");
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
        AddTurnedCopies(rng, c, extra);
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

namespace integrity_scan_test {
namespace {

using Bits3 = std::array<uint32_t, 3>;

// A triangle's corner positions as bit patterns, sorted: equal for geometric duplicates.
std::array<Bits3, 3> SortedPositions(const CTriangle& t)
{
    std::array<Bits3, 3> p{};
    for (int k = 0; k < 3; ++k) {
        const CPoint3f& c = *t.get_pt(k);
        p[static_cast<std::size_t>(k)] = {std::bit_cast<uint32_t>(c.x), std::bit_cast<uint32_t>(c.y),
                                          std::bit_cast<uint32_t>(c.z)};
    }
    std::sort(p.begin(), p.end());
    return p;
}

// Appends triangles, each on three new points at the given positions.
void AddLoose(CTriangulation& t, const std::vector<std::array<CPoint3f, 3>>& loose)
{
    const int np = t.GetNumPts(), nt = t.GetNumTris();
    const int n = static_cast<int>(loose.size());
    t.CheckSpace(np + 3 * n, nt + n);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            t.set_Pts(np + 3 * i + k, loose[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]);
            t.get_Tris(nt + i).set_pt(k, &t.get_Pts(np + 3 * i + k));
        }
}

} // namespace
} // namespace integrity_scan_test

// The sample die with loose copies of some of its triangles (new points at the same positions,
// corners turned or reversed, up to three of one), with near copies that differ only in the sign
// of a zero, and with two triangles on the same not-a-number corner: the geometric search links
// the members of each group of equal positions, and nothing else.
TEST(Integrity, GeometricDuplicatesOfAScan)
{
    using integrity_scan_test::SortedPositions;
    Work t;
    const int nt = sample_die::Build(t);
    std::mt19937 rng(31337);
    std::vector<std::array<CPoint3f, 3>> loose;
    for (int i = 0; i < 300; ++i) {
        const CTriangle& of = t.get_Tris(static_cast<int>(rng() % static_cast<unsigned>(nt)));
        AddTurnedCopies(rng, std::array<CPoint3f, 3>{*of.get_pt1(), *of.get_pt2(), *of.get_pt3()}, loose);
    }
    int zeros = 0;
    for (int i = 0; i < nt && zeros < 20; ++i) {
        const CTriangle& of = t.get_Tris(i);
        if (of.get_pt1()->z != 0.0f || std::signbit(of.get_pt1()->z))
            continue;
        std::array<CPoint3f, 3> at = {*of.get_pt1(), *of.get_pt2(), *of.get_pt3()};
        at[0].z = -0.0f;
        loose.push_back(at);
        ++zeros;
    }
    ASSERT_EQ(zeros, 20);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    loose.push_back({P(nan, 1, 2), P(3, 4, 5), P(6, 7, 8)});
    loose.push_back({P(6, 7, 8), P(nan, 1, 2), P(3, 4, 5)});
    integrity_scan_test::AddLoose(t, loose);

    std::map<std::array<integrity_scan_test::Bits3, 3>, std::vector<int>> groups;
    for (int i = 0; i < t.GetNumTris(); ++i)
        groups[SortedPositions(t.get_Tris(i))].push_back(i);
    std::map<int, int> groupOf;
    int pairs = 0, g = 0;
    for (const auto& [positions, members] : groups) {
        for (const int m : members)
            groupOf[m] = g;
        pairs += static_cast<int>(members.size()) - 1;
        ++g;
    }
    ASSERT_GT(pairs, 300);

    CTriangleCheckerResults r;
    t.Analyse.CheckForDuplicateTris(&r);
    ASSERT_EQ(r.m_DuplicateTris.Count(), pairs);
    // Each pair within one group, and the pairs of a group joining all its members.
    std::map<int, std::vector<std::pair<int, int>>> joined;
    for (int i = 0; i < r.m_DuplicateTris.Count(); ++i) {
        const sDuplicateTriangle& d = r.m_DuplicateTris[i];
        ASSERT_EQ(groupOf.at(d.first), groupOf.at(d.second));
        joined[groupOf.at(d.first)].emplace_back(d.first, d.second);
    }
    for (const auto& [group, links] : joined) {
        std::map<int, int> root;
        const auto find = [&root](int x) {
            while (root.count(x) && root[x] != x)
                x = root[x];
            return x;
        };
        for (const auto& [a, b] : links)
            root[find(a)] = find(b), root.emplace(find(b), find(b));
        std::set<int> roots;
        for (const auto& [a, b] : links)
            roots.insert(find(a));
        EXPECT_EQ(roots.size(), 1u) << group;
    }
    EXPECT_FALSE(r.GetCheckStatus());
}

// A corner outside the mesh's points is refused by the point lookup where it always was: at once
// on an open side, and on a linked one after the open sides have been paired, whose findings
// stay in the record.
TEST(Integrity, ACornerOutsideThePointsIsRefusedByTheLookup)
{
    CPoint3f elsewhere(0.25f, 0.25f, 0.0f);
    for (const bool onOpenSide : {true, false}) {
        Work t;
        Build(t, Grid(3, 3));
        t.Modify.ReComputeAdjacency();
        // Triangles 0 and 1 share a side; unlinked, it is an unconnected pair.
        CTriangle* tris = t.get_Tris();
        for (int k = 0; k < 3; ++k) {
            if (tris[0].get_t(k) == tris + 1)
                tris[0].set_t(k, nullptr);
            if (tris[1].get_t(k) == tris)
                tris[1].set_t(k, nullptr);
        }
        // Triangle 8 (inside) or triangle 17 (on the rim) takes a point of no mesh for a corner
        // that no open side of it touches, or that one does.
        const int at = onOpenSide ? 17 : 8;
        int corner = 0;
        for (int k = 0; k < 3; ++k) {
            const bool open = !tris[at].get_t(k) || !tris[at].get_t((k + 2) % 3);
            if (open == onOpenSide) {
                corner = k;
                break;
            }
        }
        if (corner == 0)
            tris[at].RawSetPt1(&elsewhere);
        else if (corner == 1)
            tris[at].RawSetPt2(&elsewhere);
        else
            tris[at].RawSetPt3(&elsewhere);
        CTriangleCheckerResults r;
        const vuz_test::Thrown e = Catch([&] { CTriangulation_Analyse_Integrity().CheckTriangle(t, &r); });
        SCOPED_TRACE(onOpenSide ? "open side" : "linked sides");
        ASSERT_TRUE(e.thrown);
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(r.m_UnConnectedEdges.Count(), onOpenSide ? 0 : 1);
        EXPECT_EQ(r.m_UnusedVertices.Count(), 0);
    }
}

// The die as the reader links it has no findings; with a link that does not point back and a
// shared side left unlinked, far apart in a mesh of 800 thousand triangles, exactly those.
TEST(Integrity, PlantedFaultsInAScan)
{
    Work t;
    sample_die::Build(t, 1);
    t.Modify.ReComputeAdjacency();
    CTriangleCheckerResults sound;
    t.Analyse.CheckIntegrity(&sound);
    EXPECT_TRUE(AllEmpty(sound));
    EXPECT_TRUE(sound.GetCheckStatus());

    CTriangle* tris = t.get_Tris();
    const int far = t.GetNumTris() - 7, near = 1234;
    int k = 0;
    while (!tris[far].get_t(k))
        ++k;
    CTriangle* was = tris[far].get_t(k);
    tris[far].set_t(k, tris + near); // near does not name far
    const int unlinked = 400000;
    int s = 0;
    while (!tris[unlinked].get_t(s))
        ++s;
    CTriangle* other = tris[unlinked].get_t(s);
    tris[unlinked].set_t(s, nullptr);
    for (int j = 0; j < 3; ++j)
        if (other->get_t(j) == tris + unlinked)
            other->set_t(j, nullptr);

    CTriangleCheckerResults r;
    t.Analyse.CheckIntegrity(&r);
    EXPECT_FALSE(r.GetCheckStatus());
    // far's link, then its former neighbour's link back to far.
    ASSERT_EQ(r.m_NonMatchNeighbours.Count(), 2);
    const int wasIndex = static_cast<int>(was - tris);
    const auto first = wasIndex < far ? 1 : 0;
    EXPECT_EQ(r.m_NonMatchNeighbours[first].tri, far);
    EXPECT_EQ(r.m_NonMatchNeighbours[first].neighbour, k);
    EXPECT_EQ(r.m_NonMatchNeighbours[first].neighbourIndex, near);
    EXPECT_EQ(r.m_NonMatchNeighbours[1 - first].tri, wasIndex);
    EXPECT_EQ(r.m_NonMatchNeighbours[1 - first].neighbourIndex, far);
    ASSERT_EQ(r.m_UnConnectedEdges.Count(), 1);
    const int otherIndex = static_cast<int>(other - tris);
    EXPECT_EQ(r.m_UnConnectedEdges[0].firstTri, std::min(unlinked, otherIndex));
    EXPECT_EQ(r.m_UnConnectedEdges[0].secondTri, std::max(unlinked, otherIndex));
    EXPECT_EQ(r.m_DegenerateTris.Count() + r.m_InvalidNeighbours.Count() + r.m_MisMatchNeighbourPoints.Count() +
                  r.m_TrisWithoutNeighbours.Count() + r.m_UnusedVertices.Count(),
              0);
}
