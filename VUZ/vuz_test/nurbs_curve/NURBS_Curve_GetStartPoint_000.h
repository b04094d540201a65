// The start point of the six-point fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::GetStartPoint_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(GetStartPoint_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture001(curve.Get());
    curve->SetName("Curve");
    CScopedEntity<VUZ::CPointSet> points(1);
    points->SetName("StartPoint");
    points->Modify.AddPoint(curve->Extract.StartPoint(), false);
    VUZ::CheckTestResult(points.Get(), refs::kGetStartPoint_000, test, file, __LINE__);
}
