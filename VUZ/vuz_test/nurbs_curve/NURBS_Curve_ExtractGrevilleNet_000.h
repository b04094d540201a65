// The polygon of the Greville points of the six-point fixture curve as lines.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractGrevilleNet_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractGrevilleNet_000);
    CheckCurveExtraction<VUZ::CLineSet>(
        [](VUZ::CNURBS_Curve* c) {
            Fixture001(c);
            c->SetName("Curve");
        },
        "GrevilleNet", [](VUZ::CNURBS_Curve& curve, VUZ::CLineSet* lines) { curve.Debug.GrevilleNet(lines); },
        refs::kExtractGrevilleNet_000, test, file, __LINE__);
}
