// The control points of the fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractControlPoints_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractControlPoints_000);
    CheckCurveExtraction<VUZ::CPointSet>(
        [](VUZ::CNURBS_Curve* c) {
            Fixture000(c);
            c->SetName("Curve");
        },
        "ControlPoints", [](VUZ::CNURBS_Curve& curve, VUZ::CPointSet* points) { curve.Extract.CtrlPoints(points); },
        refs::kCtrlPointsOfCurve000, test, file, __LINE__);
}
