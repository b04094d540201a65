// The cached render mesh of the fixture curve, copied into the model.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractRenderMesh_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractRenderMesh_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    ModelEntity<VUZ::CPointSet> points;
    points->SetName("RenderMesh");
    points->Copy(*curve->Extract.GetRenderMesh());
    VUZ::CheckTestResult(points.Get(), refs::kExtractRenderMesh_000, test, file, __LINE__);
}
