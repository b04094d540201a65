// One curve through each scan of a test surface's rendering mesh.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::InterpolateScan_000()
{
    using namespace pointset_test;
    const char* const m = "InterpolateScan_000";
    ModelEntity<CPointSet> points;
    ModelEntity<VUZ::CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->Extract.RenderingPointMesh(points.Get());
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> curves(0);
    VUZ::CNURBS_Curve_Create::InterpolateScans(*points, &curves, 3, 0);
    if (curves.Count() != 3) {
        VUZ::Output.TestOut("Test failed: Number of curves incorrect");
        return;
    }
    const auto& expected = refs::kInterpolateScans;
    for (int i = 0; i < 3; ++i)
        if (VUZ::CNURBS_Curve* c = VUZ::TestListEntity(curves, i, "CPointSet_tests::InterpolateScan_000"))
            Check(c, expected[i], m, 29 + i);
}
