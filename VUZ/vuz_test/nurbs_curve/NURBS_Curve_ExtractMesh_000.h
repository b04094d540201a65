// The cached sample mesh of the fixture curve, copied into the model.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractMesh_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractMesh_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    ModelEntity<VUZ::CPointSet> points;
    points->SetName("MeshPoints");
    points->Copy(*curve->Extract.GetMesh());
    VUZ::CheckTestResult(points.Get(), refs::kExtractMesh_000, test, file, __LINE__);
}
