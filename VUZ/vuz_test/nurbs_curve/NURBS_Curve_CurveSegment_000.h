// The piece of the six-point fixture curve between u = 0.3 and 0.76, in single precision.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::CurveSegment_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CurveSegment_000);
    CheckCurveExtraction<VUZ::CNURBS_Curve>(
        [](VUZ::CNURBS_Curve* c) {
            c->SetName("Curve");
            Fixture001(c);
        },
        "CurveSegment",
        [](VUZ::CNURBS_Curve& curve, VUZ::CNURBS_Curve* segment) {
            curve.Extract.CurveSegment(static_cast<double>(0.3f), static_cast<double>(0.76f), segment);
        },
        refs::kCurveSegment_000, test, file, __LINE__);
}
