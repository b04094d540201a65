// The cached sample mesh of the fixture curve, copied into the model.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractMesh_000()
{
    using namespace nurbs_curve_test;
    const char* const test = "CNURBS_Curve_tests::ExtractMesh_000";
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture000(curve.Get());
    curve->SetName("Curve");
    CScopedEntity<VUZ::CPointSet> points(1);
    points->SetName("MeshPoints");
    points->Copy(*curve->Extract.GetMesh());
    VUZ::CheckTestResult(points.Get(), refs::kExtractMesh_000, test, "vuz_test\\nurbs_curve\\NURBS_Curve_ExtractMesh_000", __LINE__);
}
