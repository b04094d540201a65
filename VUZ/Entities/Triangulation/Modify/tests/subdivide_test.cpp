// Subdivision and the offset by a distance.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Entities/PointSet/PointSet.h"

#include <gtest/gtest.h>

using namespace VUZ;
using namespace tri_test;

TEST(TriangulationSubdivide, ChildrenShareTheMidpointsOfSharedSides)
{
    Work one;
    Build(one, Mesh{{P(0, 0, 0), P(2, 0, 0), P(0, 2, 0)}, {{0, 1, 2}}});
    one.get_Tris(0).set_type(6);
    CTriangulation_Modify(one).SubdivideTriangles(1);
    EXPECT_EQ(one.GetNumTris(), 4);
    EXPECT_EQ(one.GetNumPts(), 6);
    // Children 4i..4i+3: centre, then at A, B, C; old points keep their indices.
    EXPECT_EQ(Corners(one, 1)[0], 0);
    EXPECT_EQ(Corners(one, 2)[1], 1);
    EXPECT_EQ(Corners(one, 3)[2], 2);
    EXPECT_EQ(one.get_Pts(Corners(one, 1)[1]), P(1, 0, 0));
    EXPECT_EQ(Links(one, 0), (Tri{3, 1, 2}));
    EXPECT_EQ(one.get_Tris(1).get_type(), 0);

    Work two;
    Build(two, Grid(1, 1));
    CTriangulation_Modify(two).SubdivideTriangles(1);
    EXPECT_EQ(two.GetNumTris(), 8);
    EXPECT_EQ(two.GetNumPts(), 9);
    EXPECT_TRUE(LinksMutual(two));
    EXPECT_EQ(OpenSides(two), 8);

    Work none;
    CTriangulation_Modify(none).SubdivideTriangles(2);
    CTriangulation_Modify(two).SubdivideTriangles(0);
    EXPECT_EQ(two.GetNumTris(), 8);
}

TEST(TriangulationSubdivide, ClosedOrientedMeshStaysClosed)
{
    Work t;
    Build(t, Octahedron());
    CTriangulation_Modify(t).SubdivideTriangles(2);
    EXPECT_EQ(t.GetNumTris(), 8 * 16);
    EXPECT_EQ(t.GetNumPts(), 66);
    EXPECT_EQ(OpenSides(t), 0);
    EXPECT_TRUE(LinksMutual(t));
    EXPECT_NEAR(CTriangulation_Analyse(t).ComputeVolume(), 4.0 / 3.0, 1e-4); // still outward
}

TEST(TriangulationOffset, SphereOfRadiusFiveBecomesRadiusSix)
{
    Work t;
    BuildSphere(t, 5.0f);
    vuz_test::OutputCapture out;
    CTriangulation_Modify(t).OffsetTrianglesByDistance(1.0f, nullptr);
    for (int i = 0; i < t.GetNumPts(); ++i)
        EXPECT_NEAR(t.get_Pts(i).Mag(), 6.0f, 0.02f) << i;
    ASSERT_EQ(out.shown.size(), 1u);
    EXPECT_EQ(out.shown[0].rfind("Time taken to offset triangulation =  ", 0), 0u);
}

TEST(TriangulationOffset, RefusesBadDistanceAndCurve)
{
    Work t;
    Build(t, Grid(1, 1));
    const vuz_test::Thrown zero = vuz_test::Catch(
        [&] { CTriangulation_Modify(t).OffsetTrianglesByDistance(0.0f, nullptr); });
    EXPECT_EQ(zero.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(zero.Param(), "distance");
    CPointSet notACurve(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    const vuz_test::Thrown curve = vuz_test::Catch([&] {
        CTriangulation_Modify(t).OffsetTrianglesByDistance(1.0f, reinterpret_cast<const CNURBS_Curve*>(&notACurve));
    });
    EXPECT_EQ(curve.reason, ZPK_INVALID_POINTER);
    EXPECT_EQ(curve.Param(), "pProximityCurv");
    EXPECT_EQ(t.get_Pts(3), P(1, 1, 0));
}

// A face twice over, whose copy names the face across another of its sides (as links of a
// duplicated face can): the copy's midpoints are its own, so every child lies in its face and the
// area is kept, no child with a corner twice.
TEST(TriangulationSubdivide, MidpointIsSharedOnlyAcrossTheSameSide)
{
    Work t;
    Build(t, Mesh{{P(0, 0, 0), P(2, 0, 0), P(0, 2, 0), P(0, 0, 2)},
                  {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}, {0, 2, 1}}});
    CTriangle& face = t.get_Tris(0);
    CTriangle& copy = t.get_Tris(4);
    face.set_t1(&copy); // the face's side 0-2 names the copy
    copy.set_t1(nullptr);
    copy.set_t2(&face); // the copy's side 2-1 names the face
    copy.set_t3(nullptr);
    const double area = CTriangulation_Analyse(t).ComputeArea();
    CTriangulation_Modify(t).SubdivideTriangles(1);
    ASSERT_EQ(t.GetNumTris(), 20);
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const Tri c = Corners(t, i);
        EXPECT_TRUE(c[0] != c[1] && c[1] != c[2] && c[0] != c[2]) << i;
    }
    EXPECT_NEAR(CTriangulation_Analyse(t).ComputeArea(), area, 1e-5);
}

// A sliver thinner than the coordinates' spacing (at 256 a step is 2^-15) cannot be split: single
// precision puts a midpoint on its long side, leaving a piece without area, or on a corner, leaving
// two pieces on the same corners. A sliver whose quarter only falls under the fault count's least
// area keeps its shape in its pieces, and a face without area is the mesh's own fault already.
TEST(TriangulationSubdivide, TellsTheSliversItsMidpointsWouldRuin)
{
    const float step = 1.0f / 32768.0f;
    const struct {
        const char* name;
        Mesh mesh;
        int ruined;
    } cases[] = {
        {"closed octahedron", Octahedron(), 0},
        {"sliver a step thick", Mesh{{P(0, 0, 256), P(1, 0, 256 + step), P(2, 0, 256 + step)}, {{0, 1, 2}}}, 1},
        {"sliver whose side's midpoint is its corner",
         Mesh{{P(0, 0, 256), P(1, 0, 256), P(2, 0, 256 + step)}, {{0, 1, 2}}}, 1},
        {"sliver twice the least area",
         Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), P(0.5f, -8e-12f, 0)}, {{0, 1, 2}, {1, 0, 3}}}, 0},
        {"face without area", Mesh{{P(0, 0, 0), P(1, 0, 0), P(2, 0, 0), P(0, 1, 0)}, {{0, 1, 2}, {0, 1, 3}}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Work t;
        Build(t, c.mesh);
        const sSurfaceFaults before = SurfaceFaultsOf(t, false);
        std::vector<CPoint3f> pts(t.get_Pts(), t.get_Pts() + t.GetNumPts());
        EXPECT_EQ(CTriangulation_Modify(t).TrianglesSubdivisionWouldRuin(), c.ruined);
        EXPECT_EQ(std::vector<CPoint3f>(t.get_Pts(), t.get_Pts() + t.GetNumPts()), pts);
        EXPECT_EQ(t.GetNumTris(), int(c.mesh.tris.size()));
        if (c.ruined == 0)
            continue;
        // What it tells of: the split does make them.
        CTriangulation_Modify(t).SubdivideTriangles(1);
        const sSurfaceFaults after = SurfaceFaultsOf(t, false);
        EXPECT_TRUE(before.None());
        EXPECT_GT(after.withoutArea + after.duplicates, 0) << after.Words();
    }
}

// A wall standing on a floor, its foot a hair (far below the rounding of a coordinate of the
// part) under the floor: the two touch. Offset, the floor rises and the wall steps aside, so the
// wall's foot passes through the floor by the distance: the offset is refused, though the pair
// of faces already met.
TEST(TriangulationOffset, PairThatOnlyTouchedIsNotPushedThrough)
{
    Work t;
    const float foot = -1e-10f;
    Build(t, Mesh{{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), P(0.5f, 0.25f, foot), P(0.5f, 0.75f, foot),
                   P(0.5f, 0.75f, 0.5f), P(0.5f, 0.25f, 0.5f)},
                  {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}}});
    vuz_test::OutputCapture out;
    EXPECT_GT(CTriangulation_Modify(t).OffsetTrianglesByDistance(0.1f, nullptr), 0);
    // Standing clear of the floor, the wall steps aside without meeting it.
    Work apart;
    Build(apart, Mesh{{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), P(0.5f, 0.25f, 0.3f), P(0.5f, 0.75f, 0.3f),
                       P(0.5f, 0.75f, 0.8f), P(0.5f, 0.25f, 0.8f)},
                      {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}}});
    EXPECT_EQ(CTriangulation_Modify(apart).OffsetTrianglesByDistance(0.1f, nullptr), 0);
}
