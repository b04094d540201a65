// The longest knot span, by arc length, of the six-point fixture curve with two more knots.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::FindMaxLengthKnotSpan_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(FindMaxLengthKnotSpan_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture001(curve.Get());
    curve->SetName("Curve");
    InsertUnclampKnots(curve.Get());
    int span_index = 0;
    const double max = curve->Analyse.FindMaxLengthKnotSpan(&span_index, 1e-6);
    VUZ::TestAssert(max == 37.195777893066406, "max == 37.195777893066406", test);
    VUZ::TestAssert(span_index == 4, "span_index == 4", test);
}
