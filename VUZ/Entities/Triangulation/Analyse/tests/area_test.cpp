// The area of a scan-sized mesh: summed in double, it does not drift as the triangles get many and
// small (the sample die subdivided twice has 3.2 million triangles and the same surface).
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "examples/sample_die_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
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

} // namespace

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
