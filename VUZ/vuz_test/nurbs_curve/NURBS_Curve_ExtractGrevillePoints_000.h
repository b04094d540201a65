// The Greville points of the fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractGrevillePoints_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractGrevillePoints_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture000(curve.Get());
    curve->SetName("Curve");
    CScopedEntity<VUZ::CPointSet> points(1);
    points->SetName("GrevillePoints");
    curve->Extract.GrevillePoints(points.Get());
    VUZ::CheckTestResult(points.Get(), refs::kExtractGrevillePoints_000, test, file, __LINE__);
}
