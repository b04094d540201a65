/*
 * Extracts two random point meshes from one surface and checks that they agree, stay inside the
 * parameter domain and lie on the surface, then tries a count of zero and a null target.
 */
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace VUZ;
using surface_test::Build;
using vuz_test::Catch;

TEST(SurfacePointMeshes, RandomRepeatsAndStaysInside)
{
    CNURBS_Surface s(nullptr);
    Build(s, 4, 4, 4, 4, [](int u, int v) { return CPoint3d(u, v, std::sin(u + 0.5 * v)); });
    // U runs over [2, 5] while V stays on [0, 1], so random numbers used without scaling to the
    // domain would fail the range check.
    surface_test::SetKnots(s.GetKnotVectorU(), {2, 2, 2, 2, 5, 5, 5, 5});
    auto a = surface_test::Loose<CPointSet>(), b = surface_test::Loose<CPointSet>();
    s.Extract.PointMesh_Random(200, a.get(), false);
    s.Extract.PointMesh_Random(200, b.get(), false);
    ASSERT_EQ(a->GetNumSec(), 1);
    const CPointSet_Section& sa = a->GetSection(0);
    const CPointSet_Section& sb = b->GetSection(0);
    ASSERT_EQ(sa.GetNumPts(), 200);
    for (int i = 0; i < 200; ++i) {
        const CPoint2f uv = sa.get_CUV(i);
        EXPECT_EQ(uv.u, sb.get_CUV(i).u);
        EXPECT_EQ(uv.v, sb.get_CUV(i).v);
        EXPECT_TRUE(uv.u >= 2.0f && uv.u <= 5.0f && uv.v >= 0.0f && uv.v <= 1.0f) << i;
        // Exact equality works because the point is evaluated again from the same stored float
        // parameters.
        EXPECT_EQ(sa.get_Pts(i), s.Analyse.ComputePointAtUV(uv.u, uv.v, nullptr));
    }
    // Below one point the set is left alone; a wrong target is refused.
    s.Extract.PointMesh_Random(0, a.get(), true);
    EXPECT_EQ(a->GetSection(0).GetNumPts(), 200);
    EXPECT_EQ(Catch([&] { s.Extract.PointMesh_Random(5, nullptr, false); }).Param(), "pExtractedPtMesh");
}
