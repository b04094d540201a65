// The Greville points of the fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractGrevillePoints_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractGrevillePoints_000);
    CheckCurveExtraction<VUZ::CPointSet>(
        [](VUZ::CNURBS_Curve* c) {
            Fixture000(c);
            c->SetName("Curve");
        },
        "GrevillePoints",
        [](VUZ::CNURBS_Curve& curve, VUZ::CPointSet* points) { curve.Extract.GrevillePoints(points); },
        refs::kExtractGrevillePoints_000, test, file, __LINE__);
}
