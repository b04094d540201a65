// The area of a scan-sized mesh: summed in double, it does not drift as the triangles get many and
// small (the sample die subdivided twice has 3.2 million triangles and the same surface). The
// volume of one, whether or not its table of triangle centres has been made.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "examples/sample_die_mesh.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

namespace area_test {

namespace {

std::unique_ptr<VUZ::CTriangulation> Die()
{
    std::unique_ptr<VUZ::CTriangulation> t(
        new VUZ::CTriangulation(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr)));
    sample_die::Build(*t);
    return t;
}

// The same sum taken with compensation, as the reference.
double ReferenceArea(const VUZ::CTriangulation& t)
{
    double sum = 0.0, lost = 0.0;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const VUZ::CTriangle& tri = t.get_Tris(i);
        const double y = VUZ::CMisc::CalcAreaOfTriangle(*tri.get_pt1(), *tri.get_pt2(), *tri.get_pt3()) - lost;
        const double s = sum + y;
        lost = (s - sum) - y;
        sum = s;
    }
    return sum;
}

// The volume as it is defined: per triangle, in double, its centre's height over the lowest point
// times its signed area in the xy plane, added to a float sum in triangle order.
float ReferenceVolume(VUZ::CTriangulation& t)
{
    const double zmin = t.GetMin().z;
    float sum = 0.0f;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const VUZ::CTriangle& tri = t.get_Tris(i);
        const VUZ::CPoint3f& a = *tri.get_pt1();
        const VUZ::CPoint3f& b = *tri.get_pt2();
        const VUZ::CPoint3f& c = *tri.get_pt3();
        const double area = ((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                             (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) /
                            2.0;
        sum = static_cast<float>(sum + (tri.ComputeCentreOfMass().z - zmin) * area);
    }
    return sum;
}

} // namespace

TEST(TriangulationVolume, TheSameWithAndWithoutTheCentreTable)
{
    auto die = Die();
    die->Modify.SubdivideTriangles(1);
    die->Modify.ReComputeAdjacency();
    for (const float lift : {0.0f, 250.0f}) {
        for (int i = 0; lift != 0.0f && i < die->GetNumPts(); ++i)
            die->get_Pts(i).set_z(die->get_Pts(i).z + lift); // the notices drop the centres
        ASSERT_FALSE(die->TrisCoM.IsComputed());
        const float computed = die->Analyse.ComputeVolume();
        EXPECT_FALSE(die->TrisCoM.IsComputed()); // no table of the whole mesh left behind
        const float reference = ReferenceVolume(*die);
        EXPECT_EQ(std::bit_cast<uint32_t>(computed), std::bit_cast<uint32_t>(reference));
        (void)die->TrisCoM[0];
        EXPECT_EQ(std::bit_cast<uint32_t>(die->Analyse.ComputeVolume()), std::bit_cast<uint32_t>(reference));
        // With the open sides counted on the same walk.
        int open = -1;
        EXPECT_EQ(std::bit_cast<uint32_t>(die->Analyse.ComputeVolume(&open)), std::bit_cast<uint32_t>(reference));
        EXPECT_EQ(open, die->Analyse.ComputeNumberOfOpenEdges());
    }
    EXPECT_EQ(vuz_test::Catch([&] { die->Analyse.ComputeVolume(nullptr); }).Param(), "openEdges");
    VUZ::CTriangulation empty(static_cast<VUZ::CParallelLinkListHeader<VUZ::CTriangulation>*>(nullptr));
    int open = -1;
    EXPECT_EQ(empty.Analyse.ComputeVolume(&open), 0.0f);
    EXPECT_EQ(open, 0);
}

TEST(TriangulationArea, SubdividingTheSampleDieKeepsItsArea)
{
    auto die = Die();
    const double area = die->Analyse.ComputeArea();
    EXPECT_NEAR(area, ReferenceArea(*die), 1e-7 * area);

    auto fine = Die();
    fine->Modify.SubdivideTriangles(2);
    ASSERT_EQ(fine->GetNumTris(), 16 * die->GetNumTris());
    const double fineArea = fine->Analyse.ComputeArea();
    EXPECT_NEAR(fineArea, ReferenceArea(*fine), 1e-7 * area);
    EXPECT_NEAR(fineArea, area, 1e-5 * area);
}

} // namespace area_test
