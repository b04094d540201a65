// The shortest knot span, by arc length, of the six-point fixture curve with two more knots.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::FindMinLengthKnotSpan_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(FindMinLengthKnotSpan_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture001(curve.Get());
    curve->SetName("Curve");
    InsertUnclampKnots(curve.Get());
    int span_index = 0;
    const double min = curve->Analyse.FindMinLengthKnotSpan(&span_index, 1e-6);
    VUZ::TestAssert(min == 16.448595046997070, "min == 16.448595046997070", test);
    VUZ::TestAssert(span_index == 5, "span_index == 5", test);
}
