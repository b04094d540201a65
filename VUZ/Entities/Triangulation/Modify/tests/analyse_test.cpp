// Open sides, edge counts, volume and the border of type regions.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "testing/meshes/tri_test_meshes.h"

#include <gtest/gtest.h>

using namespace VUZ;
using namespace tri_test;

// Checks the analyser on small meshes whose counts and volumes can be worked out by hand. A
// tetrahedron has no open side and six edges wherever it stands, and its volume of 1/6 turns
// negative when its faces point inward. Later tests take open and empty meshes, then the border of
// a type region, including the errors for a point or triangle outside the mesh.
TEST(TriangulationAnalyse, ClosedTetrahedronCountsAndSignedVolumeAnywhere)
{
    for (const CPoint3f& offset : {P(0, 0, 0), P(100, -50, 30), P(-3, 7, -900)}) {
        for (const bool inward : {false, true}) {
            Work t;
            Build(t, Tetra(offset, inward));
            const CTriangulation_Analyse a(t);
            EXPECT_EQ(a.ComputeNumberOfOpenEdges(), 0);
            EXPECT_EQ(a.ComputeTotalNumberOfEdges(), 6);
            EXPECT_NEAR(a.ComputeVolume(), inward ? -1.0 / 6.0 : 1.0 / 6.0, 2e-5) << offset.z;
        }
    }
}

TEST(TriangulationAnalyse, EdgeCountsOfOpenMeshesAndAreaOfNone)
{
    Work one;
    Build(one, Mesh{{P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)}, {{0, 1, 2}}});
    const CTriangulation_Analyse a(one);
    EXPECT_EQ(a.ComputeNumberOfOpenEdges(), 3);
    EXPECT_EQ(a.ComputeTotalNumberOfEdges(), 3);
    EXPECT_TRUE(a.IsTriangleOnEdge(one.get_Tris(0)));

    Work two;
    Build(two, Grid(1, 1));
    // Two triangles have six sides; the shared diagonal counts once, which leaves four open sides
    // and five edges.
    EXPECT_EQ(CTriangulation_Analyse(two).ComputeNumberOfOpenEdges(), 4);
    EXPECT_EQ(CTriangulation_Analyse(two).ComputeTotalNumberOfEdges(), 5);

    // A mesh with no triangles must give exactly zero, not an error or a NaN.
    Work none;
    EXPECT_EQ(CTriangulation_Analyse(none).ComputeArea(), 0.0f);
    EXPECT_EQ(CTriangulation_Analyse(none).ComputeVolume(), 0.0f);
}

TEST(TriangulationAnalyse, PointOnBorderOfTypeRegion)
{
    // 2 x 2 cells: point 4 is the inner point, point 0 a corner on the open border.
    struct Case {
        const char* name;
        int point;
        int type;
        int otherTypeTriangle; // -1: all triangles type 0
        // Where no triangle of the asked type touches the point the answer is false, even for
        // point 0 on the open border.
        bool expected;
    } cases[] = {
        {"interior of one type", 4, 0, -1, false},
        {"interior touching another type", 4, 0, 1, true},
        {"the other type seen from inside it", 4, 1, 3, true},
        {"open side of the type region", 0, 0, -1, true},
        {"open side of other triangles only", 0, 5, -1, false},
        {"no triangle of the type at the point", 8, 1, 0, false},
    };
    for (const Case& c : cases) {
        Work t;
        Build(t, Grid(2, 2));
        // Retyping one triangle puts a region border at point 4: triangles 1 and 3 both touch it,
        // among neighbours still of type 0.
        if (c.otherTypeTriangle >= 0)
            t.get_Tris(c.otherTypeTriangle).set_type(1);
        const CTriangulation_Analyse a(t);
        EXPECT_EQ(a.IsPointOnEdgeOfTypeRegion(c.point, c.type), c.expected) << c.name;
        // The overload taking a pointer into the point array must agree with the one taking an
        // index.
        EXPECT_EQ(a.IsPointOnEdgeOfTypeRegion(t.get_Pts() + c.point, c.type), c.expected) << c.name;
    }
    Work t;
    Build(t, Grid(2, 2));
    const CTriangulation_Analyse a(t);
    // Nine points make 8 the last valid index, so 9 is the first one refused.
    const vuz_test::Thrown bad = vuz_test::Catch([&] { a.IsPointOnEdgeOfTypeRegion(9, 0); });
    EXPECT_EQ(bad.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(bad.Param(), "index_of_pt_to_examine");
    // A corner on the border makes an interior-looking triangle lie on the edge.
    EXPECT_TRUE(a.IsTriangleOnEdge(t.get_Tris(3)));
    Work other;
    Build(other, Grid(1, 1));
    // The triangle must belong to the analysed mesh; one from another mesh is refused although it
    // is valid there.
    EXPECT_EQ(vuz_test::Catch([&] { a.IsTriangleOnEdge(other.get_Tris(0)); }).Param(), "index");
}
