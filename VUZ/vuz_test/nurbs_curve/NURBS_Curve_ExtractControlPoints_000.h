// The control points of the fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractControlPoints_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractControlPoints_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture000(curve.Get());
    curve->SetName("Curve");
    CScopedEntity<VUZ::CPointSet> points(1);
    points->SetName("ControlPoints");
    curve->Extract.CtrlPoints(points.Get());
    VUZ::CheckTestResult(points.Get(), refs::kCtrlPointsOfCurve000, test, file, __LINE__);
}
