// A curve rebuilt from the control points of the fixture curve with degree 3: the fixture curve again.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::CreateCurvControlNet_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CreateCurvControlNet_000);
    ModelEntity<VUZ::CNURBS_Curve> original;
    Fixture000(original.Get());
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CPointSet> points;
    points->SetName("ControlPoints");
    original->Extract.CtrlPoints(points.Get());
    ModelEntity<VUZ::CNURBS_Curve> rebuilt;
    rebuilt->Create.FromCtrlNet(*points, 3);
    rebuilt->SetName("NewCurve");
    VUZ::CheckTestResult(points.Get(), refs::kCtrlPointsOfCurve000, test, file, __LINE__);
    VUZ::CheckTestResult(rebuilt.Get(), refs::kFixtureCurve000, test, file, __LINE__);
}
