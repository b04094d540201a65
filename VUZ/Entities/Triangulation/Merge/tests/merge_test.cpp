// Merging lists of triangulations, and the connectivity rebuild.
#include "VUZ/Entities/Triangulation/Merge/RebuildConnectivity.h"
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <gtest/gtest.h>

using namespace VUZ;
using namespace tri_test;

namespace {

// Takes the mesh by value, so the caller's copy stays put. Whole-number shifts of the small grid
// coordinates are exact, so seam positions match bit for bit.
Mesh Shifted(Mesh m, float dx)
{
    for (CPoint3f& p : m.pts)
        p.x += dx;
    return m;
}

} // namespace

TEST(TriangulationMergeOrdered, AppendsAtKnownOffsetsWithoutWelding)
{
    Work target, part;
    Build(target, Grid(2, 1)); // a = 6 points, b = 4 triangles
    Build(part, Shifted(Grid(1, 1), 2.0f)); // c = 4, d = 2
    part.get_Tris(1).set_type(5);
    // With false there is no rebuild, so the result can be predicted index by index from the sizes
    // of the two meshes.
    CTriangulation_Merge(target).Ordered(part, false);
    ASSERT_EQ(target.GetNumPts(), 10);
    ASSERT_EQ(target.GetNumTris(), 6);
    for (int i = 0; i < 2; ++i) {
        const Tri own = Corners(part, i);
        // Corners move up by the target's 6 old points, so the part's point 0 becomes point 6;
        // triangles and links move up by its 4 old triangles.
        EXPECT_EQ(Corners(target, 4 + i), (Tri{6 + own[0], 6 + own[1], 6 + own[2]}));
        const Tri links = Links(part, i);
        // An open side must stay -1. Adding the offset blindly would give 4 - 1 = 3, a real
        // triangle of the target.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Links(target, 4 + i)[k], links[k] < 0 ? -1 : 4 + links[k]);
    }
    EXPECT_EQ(target.get_Tris(5).get_type(), 5); // records are copied whole
    // The border sides of both grids simply add up: the seam at x = 2 is still open on both sides.
    EXPECT_EQ(OpenSides(target), 6 + 4);
}

TEST(TriangulationMergeOrdered, RebuildLinksTheSeam)
{
    Work target, part;
    Build(target, Grid(2, 1));
    Build(part, Shifted(Grid(1, 1), 2.0f));
    CTriangulation_Merge(target).Ordered(part, true);
    // 6 + 4 points less the two seam positions stored twice. The seam side was open in both
    // meshes, so the open sides drop from 10 to 8.
    EXPECT_EQ(target.GetNumPts(), 8);
    EXPECT_EQ(target.GetNumTris(), 6);
    EXPECT_EQ(OpenSides(target), 8);
    EXPECT_TRUE(LinksMutual(target));
}

TEST(TriangulationMergeOrdered, PerPointArraysSurviveOnlyWhenEveryPartHasThem)
{
    Work target, withErr, without;
    Build(target, Grid(1, 1));
    Build(withErr, Grid(1, 1));
    Build(without, Grid(1, 1));
    // The target starts with both arrays, so what is left after a merge depends on what the part
    // brings.
    target.AllocErr();
    target.AllocPtx();
    withErr.AllocErr();
    withErr.set_Error(2, 7.0);
    CZPK_ObjectList<CTriangulation> list;
    list.Add(&withErr, OBJLIST_KEEP);
    CTriangulation_Merge(target).Ordered(list, false);
    ASSERT_NE(target.get_Error(), nullptr);
    // The part's point 2 lands behind the target's 4 points, and its error value moves with it to
    // index 6.
    EXPECT_EQ(target.get_Error(4 + 2), 7.0);
    EXPECT_EQ(target.get_Ptx(), nullptr); // the part has no extra data
    CTriangulation_Merge(target).Ordered(without, false);
    // One part without errors is enough to drop the whole array, including the values kept by the
    // merge before.
    EXPECT_EQ(target.get_Error(), nullptr);
    EXPECT_EQ(target.GetNumPts(), 12);

    // An empty list changes nothing but the point tables.
    Work keep;
    Build(keep, Grid(1, 1));
    keep.AllocErr();
    (void)keep.PtsToPts[0];
    CZPK_ObjectList<CTriangulation> none;
    CTriangulation_Merge(keep).Ordered(none, false);
    EXPECT_NE(keep.get_Error(), nullptr);
    // The table was read before the merge, and it is dropped even though no point was added.
    EXPECT_FALSE(keep.PtsToPts.IsComputed());
    EXPECT_EQ(keep.GetNumTris(), 2);
}

TEST(TriangulationMergeOrdered, TargetInItsOwnListDoublesAndEmptyTargetTakesTheRenderType)
{
    Work t;
    Build(t, Grid(1, 1));
    // The target is its own part, so the sizes have to be those from before the append; otherwise
    // the offsets, or the copying itself, would run on the growing mesh.
    CTriangulation_Merge(t).Ordered(t, false);
    ASSERT_EQ(t.GetNumTris(), 4);
    EXPECT_EQ(t.GetNumPts(), 8);
    EXPECT_EQ(Corners(t, 2), (Tri{4, 5, 6}));
    // Triangle 0 has the links -1, 1, -1; its copy gets 1 + 2 = 3 on the middle side.
    EXPECT_EQ(Links(t, 2), (Tri{-1, 3, -1}));

    Work empty, part;
    Build(part, Grid(1, 1));
    part.SetRenderType(RENDER_WIREFRAME);
    CTriangulation_Merge(empty).Ordered(part, false);
    EXPECT_EQ(empty.GetRenderType(), RENDER_WIREFRAME);
    // With no points in the target the offset is 0, so the corners come over unchanged.
    EXPECT_EQ(Corners(empty, 1), Corners(part, 1));
}

TEST(TriangulationMergeBasic, WeldsTheListAndEmptyListEmpties)
{
    Work a, b, target;
    Build(a, Grid(1, 1));
    Build(b, Shifted(Grid(1, 1), 1.0f));
    CZPK_ObjectList<CTriangulation> list;
    list.Add(&a, OBJLIST_KEEP);
    list.Add(&b, OBJLIST_KEEP);
    CTriangulation_Merge(target).Basic(list);
    // The grids meet at x = 1: 4 + 4 points less 2 shared ones, and 4 + 4 open sides less the 2 on
    // the seam.
    EXPECT_EQ(target.GetNumPts(), 6);
    EXPECT_EQ(target.GetNumTris(), 4);
    EXPECT_EQ(OpenSides(target), 6);

    target.SetRenderType(RENDER_WIREFRAME);
    CZPK_ObjectList<CTriangulation> none;
    // Basic replaces the target's content, so an empty list clears it, whereas Ordered with an
    // empty list keeps the triangles.
    CTriangulation_Merge(target).Basic(none);
    EXPECT_EQ(target.GetNumTris(), 0);
    EXPECT_EQ(target.GetRenderType(), RENDER_WIREFRAME);
}

TEST(TriangulationRebuild, ThreeOpenSidesOnOneSegmentLinkTheFirstTwo)
{
    Work t;
    // Three triangles with points of their own, each with its side 0 on the segment from (0, 0, 0)
    // to (1, 0, 0); the second runs along it the other way.
    Build(t, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 0, 0), P(0, 0, 0), P(0, -1, 0), P(0, 0, 0), P(1, 0, 0),
                   P(0, 0, 1)},
                  {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}},
          false);
    vuz_test::OutputCapture out;
    CRebuildConnectivity().RebuildConnectivity(&t);
    EXPECT_EQ(Links(t, 0)[0], 1);
    EXPECT_EQ(Links(t, 1)[0], 0);
    // A side holds one link, so the third triangle finds the first two already paired and stays
    // open there, though its corners are still welded.
    EXPECT_EQ(Links(t, 2)[0], -1);
    EXPECT_EQ(t.GetNumPts(), 5); // the two seam positions once each
    ASSERT_EQ(out.shown.size(), 4u);
    const char* labels[] = {"-> Time to find all edges and vertexes: ", "-> Time to reconnect triangles: ",
                            "-> Time to update pointers to lowest vertices: ", "-> Time to remove null vertices: "};
    // Finding the label at position 0 checks the start of the line and leaves out the measured
    // time, which varies.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out.shown[i].rfind(labels[i], 0), 0u) << out.shown[i];
}

// A soup (three points of its own per triangle, no links) of a grid whose triangles are listed in
// a scrambled order: the rebuild gives every side the link the indexed grid has, each position
// once, and each triangle its own corner positions.
TEST(TriangulationRebuild, SoupWeldsIntoTheIndexedGrid)
{
    const Mesh grid = Grid(7, 5);
    Mesh soup;
    for (std::size_t k = 0; k < grid.tris.size(); ++k) {
        // Having no common factor with 70, the step visits each triangle once: 0, 17, 34, 51, 68,
        // 15 and so on.
        const Tri& g = grid.tris[(k * 17) % grid.tris.size()]; // 17 is prime to the 70 triangles
        const int base = static_cast<int>(soup.pts.size());
        for (int c = 0; c < 3; ++c)
            soup.pts.push_back(grid.pts[static_cast<std::size_t>(g[c])]);
        soup.tris.push_back({base, base + 1, base + 2});
    }
    // The same scramble on shared points, so triangle i here is triangle i of the soup and the
    // links can be compared by index.
    Mesh order = grid;
    for (std::size_t k = 0; k < grid.tris.size(); ++k)
        order.tris[k] = grid.tris[(k * 17) % grid.tris.size()];
    Work expected;
    Build(expected, order);

    Work t;
    Build(t, soup, false);
    vuz_test::OutputCapture out;
    CRebuildConnectivity().RebuildConnectivity(&t);
    ASSERT_EQ(t.GetNumPts(), static_cast<int>(grid.pts.size()));
    ASSERT_EQ(t.GetNumTris(), static_cast<int>(grid.tris.size()));
    for (int i = 0; i < t.GetNumTris(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Links(t, i), Links(expected, i));
        // Point numbers may differ after the weld, so corners are compared by position; corner c
        // of soup triangle i was stored at 3 * i + c.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(t.get_Pts(Corners(t, i)[c]), soup.pts[3 * static_cast<std::size_t>(i) + c]);
    }
    // Compares all pairs, because the matching point count alone would not show that no position
    // is left twice.
    for (int a = 0; a < t.GetNumPts(); ++a)
        for (int b = a + 1; b < t.GetNumPts(); ++b)
            EXPECT_NE(t.get_Pts(a), t.get_Pts(b)) << a << " " << b;
}

TEST(TriangulationRebuild, SignedZerosStayApartAndMovedPointsKeepTheirData)
{
    Work t;
    // Point 4 has x = -0.0, which compares equal to 0.0 but has other bits. The two sides 0 thus
    // weld at one end and get no link.
    Build(t, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(1, 0, 0), P(-0.0f, 0, 0), P(0, -1, 0)}, {{0, 1, 2}, {3, 4, 5}}},
          false);
    CRebuildConnectivity().RebuildConnectivity(&t);
    EXPECT_EQ(OpenSides(t), 6);
    EXPECT_EQ(t.GetNumPts(), 5); // only (1, 0, 0) is shared

    // An unused point at the front: the last used point moves into its slot with its data.
    Work u;
    Build(u, Mesh{{P(9, 9, 9), P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {{1, 2, 3}}});
    u.AllocErr();
    u.AllocPtx();
    // Point 3 is the one that will move, so its error and extra data are marked to be recognised
    // in the new slot.
    u.set_Error(3, 2.5);
    u.get_Ptx(3).i1 = 42;
    CRebuildConnectivity().RebuildConnectivity(&u);
    ASSERT_EQ(u.GetNumPts(), 3);
    EXPECT_EQ(u.get_Pts(0), P(0, 1, 0));
    EXPECT_EQ(u.get_Error(0), 2.5);
    EXPECT_EQ(u.get_Ptx(0).i1, 42);
    // The corners were 1, 2, 3. Filling the gap from the end renumbers just the moved point, from
    // 3 to 0; shifting all points down would have given 0, 1, 2.
    EXPECT_EQ(Corners(u, 0), (Tri{1, 2, 0}));
}

TEST(TriangulationRebuild, RefusesNullAndForeignCornersUnchanged)
{
    EXPECT_EQ(vuz_test::Catch([] { CRebuildConnectivity().RebuildConnectivity(nullptr); }).reason, ZPK_NULL_PARAMETER);
    Work t, other;
    Build(t, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(5, 5, 5)}, {{0, 1, 2}}});
    Build(other, Grid(1, 1));
    // The third corner now points into another triangulation's point array, so it has no valid
    // index in this one.
    t.get_Tris(0).set_pt3(other.get_Pts() + 1);
    const vuz_test::Thrown e = vuz_test::Catch([&] { CRebuildConnectivity().RebuildConnectivity(&t); });
    EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    // The unused point (5, 5, 5) is still there. A rebuild that got as far as removing unused
    // points would have left fewer than 4.
    EXPECT_EQ(t.GetNumPts(), 4);
}

TEST(TriangulationRebuild, RemoveDuplicatePointsFoldsCopiesIntoTheFirst)
{
    // A fan of three triangles whose centre is stored three times.
    Work t;
    // The centre is stored as points 0, 3 and 5, and each triangle uses a different copy as its
    // first corner.
    Build(t, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0, 0, 0), P(-1, 0, 0), P(0, 0, 0), P(0, -1, 0)},
                  {{0, 1, 2}, {3, 2, 4}, {5, 4, 6}}},
          false);
    CRebuildConnectivity().RemoveDuplicatePoints(&t, P(0, 0, 0));
    // The 7 points lose copies 3 and 5, and the corners that used them now name point 0.
    EXPECT_EQ(t.GetNumPts(), 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Corners(t, i)[0], 0);
    // Checked by position through the corner pointer: this was point 6, an index that no longer
    // exists with 5 points left.
    EXPECT_EQ(*t.get_Tris(2).get_pt3(), P(0, -1, 0));
    // No point lies at this position, so nothing is folded and the count stays.
    CRebuildConnectivity().RemoveDuplicatePoints(&t, P(7, 7, 7));
    EXPECT_EQ(t.GetNumPts(), 5);
}
