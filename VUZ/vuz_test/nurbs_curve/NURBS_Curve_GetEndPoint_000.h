// The end point of the six-point fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::GetEndPoint_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(GetEndPoint_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture001(curve.Get());
    curve->SetName("Curve");
    ModelEntity<VUZ::CPointSet> points;
    points->SetName("EndPoint");
    points->Modify.AddPoint(curve->Extract.EndPoint(), false);
    VUZ::CheckTestResult(points.Get(), refs::kGetEndPoint_000, test, file, __LINE__);
}
