// The polygon of the Greville points of the six-point fixture curve as lines.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractGrevilleNet_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractGrevilleNet_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture001(curve.Get());
    curve->SetName("Curve");
    CScopedEntity<VUZ::CLineSet> lines(1);
    lines->SetName("GrevilleNet");
    curve->Debug.GrevilleNet(lines.Get());
    VUZ::CheckTestResult(lines.Get(), refs::kExtractGrevilleNet_000, test, file, __LINE__);
}
