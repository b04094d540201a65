// The copy of the flagged triangles, and the sort it and the repairs rely on.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"
#include "VUZ/Entities/Triangulation/Extract/TrianglesByStatus.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array_Sortable.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "testing/mesh_digest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace VUZ;
using namespace tri_test;

TEST(TriangulationFlaggedTriangles, CopiesFlaggedTrianglesWithTheirPointsInOrder)
{
    Work t;
    Build(t, Grid(3, 1));
    t.AllocErr();
    for (int i = 0; i < t.GetNumPts(); ++i)
        t.set_Error(i, i);
    t.SetRenderType(RENDER_WIREFRAME);
    for (int i = 0; i < t.GetNumTris(); ++i)
        t.get_Tris(i).set_flag(i == 2 || i == 3); // the two triangles of the middle cell
    t.get_Tris(3).set_type(8);
    CTriangulation out(kNoList);
    CTriangulation_Extract(t).FlaggedTriangles(&out);
    ASSERT_EQ(out.GetNumTris(), 2);
    ASSERT_EQ(out.GetNumPts(), 4);
    EXPECT_EQ(out.get_Pts(0), P(1, 0, 0));
    EXPECT_EQ(out.get_Error(3), 6.0); // source point 6
    EXPECT_EQ(Links(out, 0), (Tri{-1, 1, -1}));
    EXPECT_EQ(OpenSides(out), 4);
    EXPECT_EQ(out.get_Tris(1).get_type(), 8);
    EXPECT_EQ(out.GetRenderType(), RENDER_WIREFRAME);

    for (int i = 0; i < t.GetNumTris(); ++i)
        t.get_Tris(i).set_flag(false);
    CTriangulation_Extract(t).FlaggedTriangles(&out);
    EXPECT_EQ(out.GetNumTris(), 0);
    EXPECT_EQ(out.GetNumPts(), 0);
    EXPECT_EQ(out.GetRenderType(), RENDER_WIREFRAME);
}

TEST(TriangulationFlaggedTriangles, IntoItselfAndUnusedPointsLeftOut)
{
    Mesh m = Grid(2, 1);
    m.pts.push_back(P(9, 9, 9)); // used by no triangle
    CTriangulation t(kNoList);
    Build(t, m);
    t.get_Tris(0).set_flag(false);
    CTriangulation_Extract(t).FlaggedTriangles(&t);
    ASSERT_EQ(t.GetNumTris(), 3);
    EXPECT_EQ(t.GetNumPts(), 5); // points 0 and 6 are no longer used
    EXPECT_EQ(Corners(t, 0), (Tri{0, 3, 2})); // source (1, 4, 3), renumbered
    EXPECT_TRUE(LinksMutual(t));
}

// Regions moved out of a mesh that is used up are the copied regions, bit for bit, the largest one
// laid out in the mesh's own arrays (which it then lacks); a bad link refuses before any change.
TEST(TriangulationFlaggedTriangles, RegionsMovedOutOfAUsedUpMeshAreTheCopiedOnes)
{
    // Three pieces, the largest in the middle of the arrays, with extra records, errors and a few
    // triangles left unflagged (one splits the grid in two).
    Mesh m;
    const auto add = [&m](const Mesh& piece, float dx) {
        const int base = static_cast<int>(m.pts.size());
        for (const CPoint3f& p : piece.pts)
            m.pts.push_back(P(p.x + dx, p.y, p.z));
        for (const Tri& t : piece.tris)
            m.tris.push_back(Tri{t[0] + base, t[1] + base, t[2] + base});
    };
    add(Tetra(), 0.0f);
    add(Cube(6), 5.0f);
    add(Grid(8, 1), 10.0f);
    Work t;
    Build(t, m);
    t.AllocPtx();
    t.AllocErr();
    for (int i = 0; i < t.GetNumPts(); ++i) {
        t.get_Ptx(i).i4 = i + 1;
        t.set_Error(i, 0.5 * i);
    }
    for (int i = 0; i < t.GetNumTris(); ++i)
        t.get_Tris(i).set_flag(i % 17 != 5 && i != t.GetNumTris() - 8 && i != t.GetNumTris() - 7);
    t.SetRenderType(RENDER_WIREFRAME);

    CZPK_ObjectList<CTriangulation> copied(1), moved(1);
    ExtractFlaggedPointRegions(t, &copied);
    Work usedUp;
    usedUp.Copy(t);
    MoveFlaggedPointRegions(usedUp, &moved);
    ASSERT_GE(copied.Count(), 4);
    ASSERT_EQ(moved.Count(), copied.Count());
    for (int r = 0; r < copied.Count(); ++r) {
        EXPECT_EQ(vuz_test::TriangulationDigest(*moved.GetAt(r)), vuz_test::TriangulationDigest(*copied.GetAt(r))) << r;
        EXPECT_EQ(moved.GetAt(r)->GetRenderType(), RENDER_WIREFRAME) << r;
        EXPECT_TRUE(LinksMutual(*moved.GetAt(r))) << r;
    }
    EXPECT_EQ(usedUp.GetNumTris(), 0);
    EXPECT_EQ(usedUp.GetNumPts(), 0);

    // A link into another mesh: the refusal of the copy, with the mesh left as it was.
    Work bad, other;
    bad.Copy(t);
    other.Copy(t);
    CTriangle* const link = bad.get_Tris(40).get_t2();
    bad.get_Tris(40).set_t2(&other.get_Tris(3));
    CZPK_ObjectList<CTriangulation> refused(1);
    const vuz_test::Thrown byCopy = vuz_test::Catch([&] { ExtractFlaggedPointRegions(bad, &refused); });
    const vuz_test::Thrown byMove = vuz_test::Catch([&] { MoveFlaggedPointRegions(bad, &refused); });
    ASSERT_TRUE(byCopy.thrown);
    EXPECT_TRUE(byMove.thrown);
    EXPECT_EQ(byMove.reason, byCopy.reason);
    bad.get_Tris(40).set_t2(link);
    EXPECT_EQ(vuz_test::TriangulationDigest(bad), vuz_test::TriangulationDigest(t));
}

TEST(TriangulationFlaggedTriangles, RefusesNullAndOtherKinds)
{
    Work t;
    Build(t, Grid(1, 1));
    const vuz_test::Thrown null = vuz_test::Catch([&] { CTriangulation_Extract(t).FlaggedTriangles(nullptr); });
    EXPECT_EQ(null.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(null.Param(), "pExtractedTris");
    Work derived; // Work derives from CTriangulation
    const vuz_test::Thrown kind = vuz_test::Catch([&] { CTriangulation_Extract(t).FlaggedTriangles(&derived); });
    EXPECT_EQ(kind.reason, ZPK_INVALID_POINTER);
    EXPECT_TRUE(kind.Says("Invalid Pointer"));
}

TEST(SortableArray, SortsAnyInputIncludingLongRunsOfEqualKeys)
{
    unsigned seed = 12345;
    const auto next = [&seed] { return (seed = seed * 214013u + 2531011u) >> 16; };
    for (const int mod : {1, 3, 1000, 1 << 30}) {
        CZPK_Array_Sortable<int> a;
        std::vector<int> v;
        for (int i = 0; i < 5000; ++i) {
            const int x = static_cast<int>(next() % static_cast<unsigned>(mod));
            a.PushBack(x);
            v.push_back(x);
        }
        a.Sort();
        std::sort(v.begin(), v.end());
        EXPECT_TRUE(std::equal(v.begin(), v.end(), a.GetArray())) << mod;
    }
    // Ascending, descending and organ-pipe inputs.
    for (int shape = 0; shape < 3; ++shape) {
        CZPK_Array_Sortable<int> a;
        for (int i = 0; i < 4000; ++i)
            a.PushBack(shape == 0 ? i : shape == 1 ? -i : std::min(i, 4000 - i));
        a.Sort();
        EXPECT_TRUE(std::is_sorted(a.GetArray(), a.GetArray() + a.Count())) << shape;
    }
}
