// The copy of the flagged triangles, and the sort it and the repairs rely on.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"
#include "VUZ/Entities/Triangulation/Modify/tests/tri_test_meshes.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array_Sortable.h"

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
