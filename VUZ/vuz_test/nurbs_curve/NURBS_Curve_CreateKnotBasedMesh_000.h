// Ten points in each knot span of the six-point fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::CreateKnotBasedMesh_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CreateKnotBasedMesh_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    curve->SetName("Curve");
    Fixture001(curve.Get());
    CScopedEntity<VUZ::CPointSet> points(1);
    points->SetName("KnotBasedMesh");
    curve->Extract.KnotBasedPointMesh(10, points.Get());
    VUZ::CheckTestResult(points.Get(), refs::kCreateKnotBasedMesh_000, test, file, __LINE__);
}
