// The start point of the six-point fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::GetStartPoint_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(GetStartPoint_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture001(curve.Get());
    curve->SetName("Curve");
    ModelEntity<VUZ::CPointSet> points;
    points->SetName("StartPoint");
    points->Modify.AddPoint(curve->Extract.StartPoint(), false);
    VUZ::CheckTestResult(points.Get(), refs::kGetStartPoint_000, test, file, __LINE__);
}
