// Ten points at regular parameters of the fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::CreateRegularMesh_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CreateRegularMesh_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture000(curve.Get());
    CScopedEntity<VUZ::CPointSet> points(1);
    points->SetName("RegularMeshPoints");
    curve->Extract.RegularPointMesh(10, points.Get());
    VUZ::CheckTestResult(points.Get(), refs::kCreateRegularMesh_000, test, file, __LINE__);
}
