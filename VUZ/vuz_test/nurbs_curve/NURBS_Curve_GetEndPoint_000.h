// The end point of the six-point fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::GetEndPoint_000()
{
    using namespace nurbs_curve_test;
    const char* const test = "CNURBS_Curve_tests::GetEndPoint_000";
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture001(curve.Get());
    curve->SetName("Curve");
    CScopedEntity<VUZ::CPointSet> points(1);
    points->SetName("EndPoint");
    points->Modify.AddPoint(curve->Extract.EndPoint(), false);
    VUZ::CheckTestResult(points.Get(), refs::kGetEndPoint_000, test, "vuz_test\\nurbs_curve\\NURBS_Curve_GetEndPoint_000", __LINE__);
}
