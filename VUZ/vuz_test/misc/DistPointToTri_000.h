// Signed distances of an 11 x 11 x 11 grid of points to a triangle in the plane z = 5, and of the
// same grid moved 20 along x to a second triangle. Each query point gets a section of two points,
// the query and its closest point on the triangle, both carrying the distance as error value.
// Two digests, one per result point set.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_OneTriangle.h"
#include "VUZ/vuz_test/misc/Misc_References.h"

namespace vuz_pointtotri {

// One section per grid point (i + dx, j, k), k innermost.
inline VUZ::CPointSet* DistancesToTriangle(const VUZ::CTriangle& triangle, float dx)
{
    VUZ::CPointSet* points = new VUZ::CPointSet();
    int s = 0;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            for (int k = 0; k <= 10; ++k) {
                points->CheckSpace(s + 1, 2, 0x81);
                const VUZ::CPoint3f q(static_cast<float>(i) + dx, static_cast<float>(j), static_cast<float>(k));
                VUZ::CPoint3f closest(0.0f, 0.0f, 0.0f);
                const float d = static_cast<float>(VUZ::CDistance::PointToTriangle(q, triangle, &closest, nullptr));
                VUZ::CPointSet_Section& section = points->GetSection(s);
                section.set_Pts(0, q);
                section.set_Pts(1, closest);
                section.set_Err(0, d);
                section.set_Err(1, d);
                ++s;
            }
    points->SetRenderType(static_cast<VUZ::ERenderType>(1));
    return points;
}

} // namespace vuz_pointtotri

void CMisc_tests::DistPointToTri_000()
{
    using VUZ::CPoint3f;
    using namespace vuz_pointtotri;
    const char* const name = "CMisc_tests::DistPointToTri_000";
    const char* const file = "vuz_test\\misc\\DistPointToTri_000";
    VUZ::CTriangulation* tris1 = vuz_misc::NewOneTriangle(CPoint3f(2, 5, 5), CPoint3f(8, 2, 5), CPoint3f(2, 8, 5));
    VUZ::CPointSet* points1 = DistancesToTriangle(tris1->get_Tris(0), 0.0f);
    VUZ::CTriangulation* tris2 = vuz_misc::NewOneTriangle(CPoint3f(22, 2, 5), CPoint3f(28, 5, 5), CPoint3f(22, 8, 5));
    VUZ::CPointSet* points2 = DistancesToTriangle(tris2->get_Tris(0), 20.0f);
    VUZ::CheckTestResult(points1, vuz_refs::misc::kDistPointToTri_First, name, file, 106);
    VUZ::CheckTestResult(points2, vuz_refs::misc::kDistPointToTri_Second, name, file, 107);
    points2->UnlockIfCreator();
    tris2->UnlockIfCreator();
    points1->UnlockIfCreator();
    tris1->UnlockIfCreator();
}
