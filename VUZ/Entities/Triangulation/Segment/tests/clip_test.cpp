// Segmentation by clipping shapes and along a cylinder.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Segment/tests/segment_test_support.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "testing/mesh_soundness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using namespace seg_test;
using vuz_test::Catch;

TEST(TriangulationClipping, Shapes)
{
    Work grid;
    Build(grid, Grid(4, 4));
    CTriangulation kept(kNoList), clipped(kNoList);
    Build(kept, Grid(1, 1));

    // A plane beyond the mesh, and a null output: false, nothing written.
    EXPECT_FALSE(grid.Segment.ByClipping(CTriangulation_Segment::ClipHorizontal, P(0, 0, -5), P(1, 0, 0), P(0, 0, 1),
                                         0.0f, nullptr, &kept, &clipped));
    EXPECT_EQ(kept.GetNumTris(), 2);
    EXPECT_EQ(clipped.GetNumTris(), 0);
    EXPECT_FALSE(grid.Segment.ByClipping(CTriangulation_Segment::ClipVertical, P(2, 2, 0), P(1, 0, 0), P(0, 1, 0), 0.0f,
                                         nullptr, nullptr, &clipped));

    // Half-space x < 2 kept.
    EXPECT_TRUE(grid.Segment.ByClipping(CTriangulation_Segment::ClipVertical, P(2, 2, 0), P(1, 0, 0), P(0, 1, 0), 0.0f,
                                        nullptr, &kept, &clipped));
    EXPECT_EQ(kept.GetNumTris(), 16);
    EXPECT_EQ(clipped.GetNumTris(), 16);
    for (int i = 0; i < grid.GetNumTris(); ++i)
        EXPECT_TRUE(grid.get_Tris(i).get_flag());

    // Circle about (1/3, 1/3) of radius exactly the distance to the centre of triangle 1 (the upper
    // triangle of cell 0, centre (2/3, 2/3)): that one is clipped, triangle 0 (the centre) kept.
    const CPoint3f c0 = grid.TrisCoM[0];
    const CPoint3f c1 = grid.TrisCoM[1];
    const float r = static_cast<float>(std::sqrt(std::pow(c1.x - c0.x, 2.0) + std::pow(c1.y - c0.y, 2.0)));
    Work one;
    Build(one, Grid(1, 1));
    ASSERT_TRUE(one.Segment.ByClipping(CTriangulation_Segment::ClipCylindrical, c0, P(1, 0, 0), P(0, 1, 0), r, nullptr,
                                       &kept, &clipped));
    EXPECT_EQ(kept.GetNumTris(), 1);
    EXPECT_EQ(clipped.GetNumTris(), 1);
    EXPECT_EQ(kept.get_Pts(0), P(0, 0, 0));

    // Cutter: a square profile around cells (1..2, 1..2); their triangles go to the second output.
    CPointSet square(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    for (const CPoint3f& p : {P(0.9f, 0.9f, 0), P(3.1f, 0.9f, 0), P(3.1f, 3.1f, 0), P(0.9f, 3.1f, 0), P(0.9f, 0.9f, 0)})
        square.Modify.AddPoint(p, false);
    ASSERT_TRUE(grid.Segment.ByClipping(CTriangulation_Segment::ClipCutter, P(0, 0, 0), P(0, 1, 0), P(1, 0, 0), 0.0f,
                                        &square, &kept, &clipped));
    EXPECT_EQ(clipped.GetNumTris(), 8);
    EXPECT_EQ(kept.GetNumTris(), 24);
    for (int i = 0; i < clipped.GetNumTris(); ++i) {
        const CPoint3f c = clipped.get_Tris(i).ComputeCentreOfMass();
        EXPECT_TRUE(c.x > 0.9f && c.x < 3.1f && c.y > 0.9f && c.y < 3.1f);
    }
    // Without a profile the cutter clips nothing.
    Build(kept, Grid(1, 1));
    EXPECT_FALSE(grid.Segment.ByClipping(CTriangulation_Segment::ClipCutter, P(0, 0, 0), P(0, 1, 0), P(1, 0, 0), 0.0f,
                                         nullptr, &kept, &clipped));
    EXPECT_EQ(kept.GetNumTris(), 2);
}

TEST(TriangulationCylinderCut, CubeWithAVerticalCylinder)
{
    Work cube;
    Build(cube, Cube(8));
    const CPoint3f axis(0.5f, 0.5f, 0.0f);
    const float r = 0.3f;
    CTriangulation inside(kNoList), outside(kNoList);
    cube.Segment.ByCylinderBoundary(axis, P(0, 0, 2), r, &inside, &outside);
    ASSERT_GT(inside.GetNumTris(), 0);
    ASSERT_GT(outside.GetNumTris(), 0);
    const auto ends = OpenSideEnds(inside);
    ASSERT_FALSE(ends.empty());
    for (const CPoint3f& p : ends)
        EXPECT_NEAR(CDistance::PointToLine(p, axis, P(0, 0, 1), nullptr), r, 1e-5);
    // Two discs: each cut is one closed loop, with no gap.
    CZPK_ObjectList<CTriangulation> pieces(1);
    inside.Segment.ConnectedRegions(&pieces);
    EXPECT_EQ(pieces.Count(), 2);
    EXPECT_TRUE(LinksMutual(inside));
    EXPECT_NEAR(inside.Analyse.ComputeArea() + outside.Analyse.ComputeArea(), 6.0f, 1e-3f);
    EXPECT_NEAR(inside.Analyse.ComputeArea(), 2.0f * 3.14159265f * r * r, 0.02f);

    // Around everything: all inside, the outside empty; one output alone is still written.
    CTriangulation all(kNoList), none(kNoList);
    cube.Segment.ByCylinderBoundary(axis, P(0, 0, 1), 5.0f, &all, &none);
    EXPECT_EQ(all.GetNumTris(), cube.GetNumTris());
    EXPECT_EQ(none.GetNumTris(), 0);
    CTriangulation only(kNoList);
    cube.Segment.ByCylinderBoundary(axis, P(0, 0, 1), 5.0f, &only, nullptr);
    EXPECT_EQ(only.GetNumTris(), cube.GetNumTris());
}

TEST(TriangulationCylinderCut, CornerAtTheRadiusIsOutside)
{
    // One triangle with corner (1, 0, 0) exactly at radius 1 from the z axis, the others inside:
    // that corner is the lone outside one, and both its sides cross the cylinder at the corner
    // itself. The pieces that would hold it twice are no triangles: the triangle stays whole inside
    // and the outside gets nothing, no triangle without area.
    Work t;
    Build(t, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 0.5f, 0)}, {{0, 1, 2}}});
    CTriangulation inside(kNoList), outside(kNoList);
    t.Segment.ByCylinderBoundary(P(0, 0, 0), P(0, 0, 1), 1.0f, &inside, &outside);
    ASSERT_EQ(inside.GetNumTris(), 1);
    EXPECT_EQ(outside.GetNumTris(), 0);
    EXPECT_GT(vuz_test::CheckSoundness(inside).area, 0.0);
}

// A corner off the cylinder by rounding only: the crossings on its sides are the corner, so no
// piece beside it lacks area, and both parts still meet along the cut without a gap.
TEST(TriangulationCylinderCut, CornerOffTheCylinderOnlyByRoundingGivesNoSliver)
{
    Work t;
    const float r = 1.0f;
    Build(t, Mesh{{P(0, 0, 0), P(std::nextafter(r, 2.0f), 0, 0), P(0, 0.5f, 0), P(2, 0.5f, 0), P(2, -0.5f, 0)},
                  {{0, 1, 2}, {1, 3, 2}, {1, 4, 3}, {0, 4, 1}}});
    CTriangulation inside(kNoList), outside(kNoList);
    t.Segment.ByCylinderBoundary(P(0, 0, 0), P(0, 0, 1), r, &inside, &outside);
    for (CTriangulation* part : {&inside, &outside}) {
        const vuz_test::Soundness s = vuz_test::CheckSoundness(*part);
        EXPECT_EQ(s.degenerateFaces, 0) << s;
        EXPECT_EQ(s.misorientedEdges, 0) << s;
    }
    const double area = vuz_test::CheckSoundness(inside).area + vuz_test::CheckSoundness(outside).area;
    EXPECT_NEAR(area, vuz_test::CheckSoundness(t).area, 1e-6);
}

TEST(TriangulationCylinderCut, Refusals)
{
    Work t;
    Build(t, Grid(2, 2));
    CTriangulation out(kNoList);
    const auto axis = Catch([&] { t.Segment.ByCylinderBoundary(P(0, 0, 0), P(0, 0, 0), -1.0f, &out, nullptr); });
    EXPECT_EQ(axis.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(axis.Says("Invalid direction"));
    const auto radius = Catch([&] { t.Segment.ByCylinderBoundary(P(0, 0, 0), P(0, 0, 1), 0.0f, nullptr, nullptr); });
    EXPECT_EQ(radius.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(radius.Param(), "cylinder_radius");
    const auto outputs = Catch([&] { t.Segment.ByCylinderBoundary(P(0, 0, 0), P(0, 0, 1), 1.0f, nullptr, nullptr); });
    EXPECT_EQ(outputs.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(outputs.Says("No output pointer given"));
}
