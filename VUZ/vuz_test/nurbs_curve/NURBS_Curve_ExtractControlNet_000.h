// The control polygon of the six-point fixture curve as lines.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractControlNet_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractControlNet_000);
    CheckCurveExtraction<VUZ::CLineSet>(
        [](VUZ::CNURBS_Curve* c) {
            Fixture001(c);
            c->SetName("Curve");
        },
        "ControlNet", [](VUZ::CNURBS_Curve& curve, VUZ::CLineSet* lines) { curve.Debug.ControlNet(lines); },
        refs::kExtractControlNet_000, test, file, __LINE__);
}
