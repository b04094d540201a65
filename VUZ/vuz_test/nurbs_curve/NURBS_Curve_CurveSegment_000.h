// The piece of the six-point fixture curve between u = 0.3 and 0.76, in single precision.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::CurveSegment_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CurveSegment_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    curve->SetName("Curve");
    Fixture001(curve.Get());
    CScopedEntity<VUZ::CNURBS_Curve> segment(1);
    segment->SetName("CurveSegment");
    curve->Extract.CurveSegment(static_cast<double>(0.3f), static_cast<double>(0.76f), segment.Get());
    VUZ::CheckTestResult(segment.Get(), refs::kCurveSegment_000, test, file, __LINE__);
}
