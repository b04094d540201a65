// The part merger: welding at bitwise equal positions and linking across welded points.
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"
#include "testing/meshes/tri_test_meshes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;
using namespace tri_test;

namespace {

// Plants a corner record that names no corner, as an inconsistent source would.
struct Planting : CTriangulation_Merge_Parts {
    // Overwrites the first corner record, so a triangle must have been added before this is
    // called.
    void Plant() { m_triPtIndices[0].m_corner = -1; }
};

} // namespace

TEST(TriangulationMergeParts, TwoTrianglesSharingASideWeldAndLink)
{
    Work out;
    CTriangulation_Merge_Parts parts;
    parts.Add(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
    // Shares (1, 0, 0) and (0, 1, 0) with the first triangle, so six added corners weld to four
    // points.
    parts.Add(P(1, 0, 0), P(1, 1, 0), P(0, 1, 0));
    parts.ConstructTriangulation(&out);
    EXPECT_EQ(out.GetNumPts(), 4);
    ASSERT_EQ(out.GetNumTris(), 2);
    // Side k runs from corner k to the next one, so the shared segment is side 1 here and side 2,
    // from the last corner back to the first, in the other triangle.
    EXPECT_EQ(Links(out, 0)[1], 1); // across (1, 0)-(0, 1)
    EXPECT_EQ(Links(out, 1)[2], 0);
    EXPECT_EQ(OpenSides(out), 4);

    // One unit in the last place apart: no weld, no link.
    Work apart;
    // The collector was emptied by the construction above, so this starts afresh and the earlier
    // pair does not show up in the counts.
    parts.Add(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0));
    parts.Add(P(std::nextafter(1.0f, 2.0f), 0, 0), P(1, 1, 0), P(0, 1, 0));
    parts.ConstructTriangulation(&apart);
    EXPECT_EQ(apart.GetNumPts(), 5);
    // All 3 + 3 sides stay open: welding one end of the segment is not enough for a link.
    EXPECT_EQ(OpenSides(apart), 6);
}

TEST(TriangulationMergeParts, TriangleAddedTwiceStaysTwiceWeldedAndLinked)
{
    Work src;
    Build(src, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {{0, 1, 2}}});
    // A type other than 0, to show below that the merger does not carry it into the output.
    src.get_Tris(0).set_type(3);
    CTriangulation_Merge_Parts parts;
    parts.Add(src.get_Tris(0));
    parts.Add(src.get_Tris(0));
    Work out;
    parts.ConstructTriangulation(&out);
    ASSERT_EQ(out.GetNumTris(), 2);
    EXPECT_EQ(out.GetNumPts(), 3);
    // Both copies run the same way round, yet all three sides link to the other copy: opposite
    // winding is not required.
    EXPECT_EQ(Links(out, 0), (Tri{1, 1, 1}));
    EXPECT_EQ(Links(out, 1), (Tri{0, 0, 0}));
    EXPECT_EQ(out.get_Tris(0).get_type(), 0);
    EXPECT_TRUE(out.get_Tris(1).get_flag());
}

TEST(TriangulationMergeParts, WholeSourcesKeepInnerPointsFirstAndWeldTheirBorders)
{
    Work a, b;
    Build(a, Grid(2, 2));
    Mesh right = Grid(2, 2);
    // Moves the left column from x = 0 to exactly 2.0, the bits of the first grid's right column,
    // which the weld depends on.
    for (CPoint3f& p : right.pts)
        p.x += 2.0f;
    Build(b, right);
    a.get_Tris(0).set_type(3);
    CTriangulation_Merge_Parts parts;
    parts.Add(a);
    parts.Add(b);
    Work out;
    out.SetRenderType(RENDER_WIREFRAME);
    parts.ConstructTriangulation(&out);
    EXPECT_EQ(out.GetNumTris(), 16);
    EXPECT_EQ(out.GetNumPts(), 15); // 9 + 9, the 3 seam positions once
    EXPECT_EQ(out.get_Pts(0), P(1, 1, 0)); // the inner points first, in source order
    EXPECT_EQ(out.get_Pts(1), P(3, 1, 0));
    // A 2 by 2 grid has 8 border sides; the seam is two sides long and closes them in both grids,
    // leaving 12.
    EXPECT_EQ(OpenSides(out), 8 + 8 - 4);
    EXPECT_TRUE(LinksMutual(out));
    EXPECT_EQ(out.GetRenderType(), RENDER_WIREFRAME);
    EXPECT_EQ(out.get_Tris(0).get_type(), 0);
    EXPECT_EQ(parts.GetNumTris(), 0); // consumed
}

TEST(TriangulationMergeParts, EmptyCollectorLeavesAnEmptyOutputWithItsRenderType)
{
    Work out;
    Build(out, Grid(1, 1));
    out.SetRenderType(RENDER_SOLID_WIREFRAME);
    // The output held 4 points and 2 triangles before, so this shows that old content is replaced,
    // not added to.
    CTriangulation_Merge_Parts().ConstructTriangulation(&out);
    EXPECT_EQ(out.GetNumPts(), 0);
    EXPECT_EQ(out.GetNumTris(), 0);
    EXPECT_EQ(out.GetRenderType(), RENDER_SOLID_WIREFRAME);
}

TEST(TriangulationMergeParts, BadRecordsAndCornersAreRefusedBeforeTheOutputChanges)
{
    Work src, out;
    Build(src, Grid(1, 1));
    Build(out, Grid(2, 1));
    Planting parts;
    parts.Add(src);
    // Planted after the add, since record 0 has to exist; the bad corner then comes to light
    // during construction.
    parts.Plant();
    const vuz_test::Thrown e = vuz_test::Catch([&] { parts.ConstructTriangulation(&out); });
    EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(out.GetNumTris(), 4);

    // A source linking outside itself adds nothing.
    Work foreign;
    Build(foreign, Grid(1, 1));
    // The link now points at a triangle of another triangulation, which the add must notice before
    // it stores anything.
    foreign.get_Tris(0).set_t1(&out.get_Tris(0));
    CTriangulation_Merge_Parts clean;
    clean.Add(src);
    EXPECT_EQ(vuz_test::Catch([&] { clean.Add(foreign); }).reason, ZPK_PARAMETER_OUT_OF_RANGE);
    // Still the two triangles of the first source, and the collector remains usable after the
    // refusal.
    EXPECT_EQ(clean.GetNumTris(), 2);
    clean.ConstructTriangulation(&out);
    EXPECT_EQ(out.GetNumTris(), 2);
    EXPECT_EQ(out.GetNumPts(), 4);

    CTriangle loose; // no corners
    const vuz_test::Thrown null = vuz_test::Catch([&] { CTriangulation_Merge_Parts().Add(loose); });
    EXPECT_EQ(null.reason, ZPK_NULL_PARAMETER);
    EXPECT_TRUE(null.Says("Null Pointer"));
}
