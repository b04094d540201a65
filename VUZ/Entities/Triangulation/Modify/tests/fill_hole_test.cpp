// Hole filling: ear clipping of small holes and the fitted patch over one hole.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHole.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/expect_throw.h"
#include "testing/mesh_soundness.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace fill_hole_test {

using namespace VUZ;
using namespace tri_test;
using vuz_test::Catch;

namespace {

using Key = std::array<std::tuple<float, float, float>, 3>;

// A triangle by its corner positions, turned to start at the smallest: orientation is kept.
Key KeyOf(const CTriangle& t)
{
    Key k = {std::tuple{t.get_pt1()->x, t.get_pt1()->y, t.get_pt1()->z},
             std::tuple{t.get_pt2()->x, t.get_pt2()->y, t.get_pt2()->z},
             std::tuple{t.get_pt3()->x, t.get_pt3()->y, t.get_pt3()->z}};
    std::rotate(k.begin(), std::min_element(k.begin(), k.end()), k.end());
    return k;
}

std::multiset<Key> Shape(const CTriangulation& t)
{
    std::multiset<Key> s;
    for (int i = 0; i < t.GetNumTris(); ++i)
        s.insert(KeyOf(t.get_Tris(i)));
    return s;
}

// The triangles of before that after no longer holds.
int Lost(const std::multiset<Key>& before, const std::multiset<Key>& after)
{
    int lost = 0;
    for (const Key& k : before)
        lost += after.count(k) == 0;
    return lost;
}

// Sides that two triangles run the same way: each is a triangle facing against its neighbour.
int SameWaySides(const CTriangulation& t)
{
    std::set<std::pair<const CPoint3f*, const CPoint3f*>> sides;
    int clashes = 0;
    for (int i = 0; i < t.GetNumTris(); ++i)
        for (int k = 0; k < 3; ++k)
            clashes += !sides.insert({t.get_Tris(i).get_pt(k), t.get_Tris(i).get_pt((k + 1) % 3)}).second;
    return clashes;
}

int Regions(const CTriangulation& t)
{
    CZPK_ObjectList<CTriangulation> parts(1);
    t.Segment.ConnectedRegionsPointConnectivity(&parts);
    return parts.Count();
}

std::vector<int> LoopSizes(const CTriangulation& t)
{
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    t.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    std::vector<int> sizes;
    for (int i = 0; i < loops.Count(); ++i)
        sizes.push_back(loops[i].ptIndices.Count() - 1);
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

// The closed 8 x 8 cube with three holes in its top face: strips of 1, 3 and 4 triangles in
// separate rows, i.e. holes of 3, 5 and 6 edges.
Mesh HoleyBox()
{
    const int n = 8;
    Mesh m = Cube(n);
    std::set<std::size_t> drop;
    const auto strip = [&](int row, int count) {
        const std::size_t first = 2u * n * n + 2u * (row * n + 2);
        for (int k = 0; k < count; ++k)
            drop.insert(first + k);
    };
    strip(1, 1);
    strip(4, 3);
    strip(6, 4);
    Mesh holey;
    holey.pts = m.pts;
    for (std::size_t i = 0; i < m.tris.size(); ++i)
        if (!drop.count(i))
            holey.tris.push_back(m.tris[i]);
    return holey;
}

TEST(FillSmallHoles, FillsUpToFiveEdgesAndReportsTheRest)
{
    vuz_test::OutputCapture out;
    Work box;
    Build(box, HoleyBox());
    ASSERT_EQ(LoopSizes(box), (std::vector<int>{3, 5, 6}));
    const std::multiset<Key> before = Shape(box);
    box.SetRenderType(RENDER_WIREFRAME);

    CPointSet skipped(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    box.Modify.FillSmallHoles(&skipped);

    EXPECT_EQ(LoopSizes(box), (std::vector<int>{6}));
    EXPECT_EQ(box.GetNumTris(), static_cast<int>(before.size()) + 1 + 3);
    EXPECT_EQ(Regions(box), 1);
    EXPECT_TRUE(LinksMutual(box));
    EXPECT_EQ(SameWaySides(box), 0);
    EXPECT_EQ(box.GetRenderType(), RENDER_WIREFRAME);
    // Every old triangle stays; every new one faces out of the top face, and has area: the
    // five-edge hole has a straight corner, whose ear would have none, so it is closed by a fan.
    const std::multiset<Key> after = Shape(box);
    EXPECT_EQ(Lost(before, after), 0);
    int inward = 0;
    for (int i = 0; i < box.GetNumTris(); ++i)
        if (!before.count(KeyOf(box.get_Tris(i))))
            inward += Normal(box, i).z < 0.0f;
    EXPECT_EQ(inward, 0);
    EXPECT_TRUE(vuz_test::CheckSoundness(box).Sound()) << vuz_test::CheckSoundness(box);

    ASSERT_EQ(skipped.GetNumPts(), 6);
    for (int i = 0; i < 6; ++i) {
        const CPoint3f p = skipped.GetHead()->get_Pts(i);
        EXPECT_EQ(p.z, 1.0f);
        EXPECT_TRUE(p.y == 6.0f / 8 || p.y == 7.0f / 8) << p.y;
    }
    EXPECT_EQ(std::count(out.warnings.begin(), out.warnings.end(), "More than 5 edges, Skipping this hole"), 1);
    EXPECT_EQ(out.shown, std::vector<std::string>{"Holes found: 3, filled: 2, skipped for size: 1"});

    // Without a set for the skipped holes the call still fills what it can.
    Work again;
    Build(again, HoleyBox());
    again.Modify.FillSmallHoles(nullptr);
    EXPECT_EQ(LoopSizes(again), (std::vector<int>{6}));
    EXPECT_EQ(Catch([] { CTriangulationFillHole().FillSmallHoles(nullptr, nullptr); }).Param(), "triangulation");
}

TEST(FillSmallHoles, ThreeEdgeLoopsOfALoneTriangle)
{
    vuz_test::OutputCapture out;
    // A lone triangle: its three sides are one loop along one triangle, so it is left alone.
    Work lone;
    Build(lone, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {{0, 1, 2}}});
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    lone.Extract.EdgePointsOrdered(&loops, false, nullptr, true);
    ASSERT_EQ(loops.Count(), 1);
    CTriangulation_Merge_Parts collector;
    EXPECT_FALSE(CTriangulationFillHole().FillSmallHole(lone, loops[0], collector));
    EXPECT_EQ(collector.GetNumTris(), 0);
    ASSERT_EQ(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Triangulation has hanging triangles.");

    // A tetrahedron without one face: one triangle closes it, facing outwards like the rest.
    Mesh t = Tetra();
    t.tris.pop_back();
    Work open;
    Build(open, t);
    open.Modify.FillSmallHoles(nullptr);
    EXPECT_EQ(open.GetNumTris(), 4);
    EXPECT_EQ(OpenSides(open), 0);
    EXPECT_TRUE(LinksMutual(open));
    double volume = 0.0;
    for (int i = 0; i < open.GetNumTris(); ++i) {
        const CTriangle& f = open.get_Tris(i);
        CPoint3f c;
        c.Cross(*f.get_pt2(), *f.get_pt3());
        volume += (f.get_pt1()->x * c.x + f.get_pt1()->y * c.y + f.get_pt1()->z * c.z) / 6.0;
    }
    EXPECT_NEAR(volume, 1.0 / 6.0, 1e-6);
}

TEST(FillSmallHoles, FreePositionsAndConcaveCorners)
{
    CZPK_Array<bool> used;
    used.PushBack(false, 5);
    used[1] = true;
    used[4] = true;
    struct Case {
        int index, next, prev;
    } cases[] = {{0, 2, 3}, {2, 3, 0}, {3, 0, 2}, {4, 0, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(CTriangulationFillHole::NextIndex(c.index, used), c.next) << c.index;
        EXPECT_EQ(CTriangulationFillHole::PrevIndex(c.index, used), c.prev) << c.index;
    }
    for (int i = 0; i < 5; ++i)
        used[i] = true;
    EXPECT_EQ(CTriangulationFillHole::NextIndex(0, used), -1);
    EXPECT_EQ(CTriangulationFillHole::PrevIndex(0, used), -1);

    // A hole loop runs clockwise about the mesh normal, so a left turn seen from the normal's tip
    // is a concave corner; a straight one is not.
    Work w;
    Build(w, Mesh{{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(2, 0, 0)}, {{0, 1, 2}}});
    EXPECT_TRUE(CTriangulationFillHole::IsConcavePoint(w, 0, 1, 2, P(0, 0, 1)));
    EXPECT_FALSE(CTriangulationFillHole::IsConcavePoint(w, 0, 1, 2, P(0, 0, -1)));
    EXPECT_FALSE(CTriangulationFillHole::IsConcavePoint(w, 0, 1, 3, P(0, 0, 1)));
}

// A sphere with a small cap of triangles taken off its top.
void CappedSphere(CTriangulation& out)
{
    CTriangulation sphere(kNoList);
    sphere.Create.Sphere(P(0, 0, 0), 10.0f, 4);
    for (int i = 0; i < sphere.GetNumTris(); ++i) {
        const CTriangle& t = sphere.get_Tris(i);
        const bool cap = t.get_pt1()->z > 8.5f && t.get_pt2()->z > 8.5f && t.get_pt3()->z > 8.5f;
        sphere.get_Tris(i).set_flag(!cap);
    }
    sphere.Extract.FlaggedTriangles(&out);
}

// Fails the cut, as a patch that the hole line does not cross would.
struct FailingSplit : CTriangulationFillHole {
    bool SplitPatch(CTriangulation&, CPointSet&) override { return false; }
};

CTriangulation_Extract::sOrderedEdge FirstLoop(const CTriangulation& t)
{
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    t.Extract.EdgePointsOrdered(&loops, true);
    return loops[0];
}

TEST(FillHole, PatchClosesTheCapAndLeavesTheRestAlone)
{
    CTriangulation capped(kNoList);
    CappedSphere(capped);
    ASSERT_EQ(LoopSizes(capped).size(), 1u);
    const std::multiset<Key> before = Shape(capped);

    EXPECT_TRUE(capped.Modify.FillHole(FirstLoop(capped), 4, 4, false));
    EXPECT_EQ(capped.Analyse.ComputeNumberOfOpenEdges(), 0);
    EXPECT_EQ(Regions(capped), 1);
    EXPECT_EQ(SameWaySides(capped), 0);
    EXPECT_GT(capped.GetNumTris(), static_cast<int>(before.size()));
    const std::multiset<Key> after = Shape(capped);
    EXPECT_EQ(Lost(before, after), 0);
    // The patch lies about where the cap was.
    for (int i = 0; i < capped.GetNumPts(); ++i)
        EXPECT_LT(capped.get_Pts(i).Mag(), 10.5f) << i;

    // With the surroundings smoothed the mesh near the hole moves, the far side does not.
    CTriangulation smoothed(kNoList);
    CappedSphere(smoothed);
    EXPECT_TRUE(smoothed.Modify.FillHole(FirstLoop(smoothed), 4, 4, true));
    EXPECT_EQ(smoothed.Analyse.ComputeNumberOfOpenEdges(), 0);
    EXPECT_EQ(Regions(smoothed), 1);
    const std::multiset<Key> moved = Shape(smoothed);
    int nearLost = 0, farLost = 0;
    for (const Key& k : before) {
        if (moved.count(k))
            continue;
        (std::get<2>(k[0]) > 5.0f ? nearLost : farLost) += 1;
    }
    EXPECT_GT(nearLost, 0);
    EXPECT_EQ(farLost, 0);
}

TEST(FillHole, FailedCutIsClosedByRingsAndNullIsRefused)
{
    vuz_test::OutputCapture out;
    CTriangulation capped(kNoList);
    CappedSphere(capped);
    const std::multiset<Key> before = Shape(capped);
    const CTriangulation_Extract::sOrderedEdge loop = FirstLoop(capped);
    // A patch that cannot be cut still closes the hole, by rings: a success.
    EXPECT_TRUE(FailingSplit().FillHole(loop, 4, 4, &capped, false));
    EXPECT_EQ(capped.Analyse.ComputeNumberOfOpenEdges(), 0);
    EXPECT_EQ(SameWaySides(capped), 0);
    EXPECT_TRUE(LinksMutual(capped));
    const std::multiset<Key> after = Shape(capped);
    EXPECT_EQ(Lost(before, after), 0);
    // The rings cover the cap: outward, about where it was.
    for (int i = 0; i < capped.GetNumTris(); ++i)
        if (!before.count(KeyOf(capped.get_Tris(i)))) {
            EXPECT_GT(Normal(capped, i).z, 0.0f);
            EXPECT_GT(capped.get_Tris(i).get_pt1()->z, 8.4f);
        }
    EXPECT_TRUE(out.warnings.empty());

    EXPECT_EQ(Catch([&] { CTriangulationFillHole().FillHole(loop, 4, 4, nullptr, false); }).Param(), "triangulation");
    // An empty loop has no first point.
    EXPECT_EQ(Catch([&] { capped.Modify.FillHole(CTriangulation_Extract::sOrderedEdge(), 4, 4, false); }).reason,
              ZPK_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(Shape(capped), after);
}

} // namespace

} // namespace fill_hole_test
