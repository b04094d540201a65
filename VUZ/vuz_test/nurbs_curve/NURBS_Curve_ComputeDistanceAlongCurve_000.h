// The arc length of a four-point cubic between u = 0.1 and 0.9, compared exactly; no digest.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Builds the cubic, measures it with tolerance argument 0.01 and reports a pass or a failure as
// text.
void CNURBS_Curve_tests::ComputeDistanceAlongCurve_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    curve->Create.FromFourPoints(CPoint3f(0, 0, 1), CPoint3f(1, 0, 1), CPoint3f(1, 1, 1), CPoint3f(1, 1, 0), 3);
    curve->SetName("Curve");
    const float d = curve->Analyse.ComputeDistanceAlongCurve(0.01f, static_cast<double>(0.1f),
                                                             static_cast<double>(0.9f));
    // The literal is a float value written out as a double, so the widened result can equal it
    // exactly. A result one float step away fails.
    const double expected = 1.6147637367248535;
    if (static_cast<double>(d) == expected)
        VUZ::Output.DebugOut("Test passed: Distance along curve is: %f", static_cast<double>(d));
    else
        VUZ::Output.TestOut("Test failed: Distance mis-match %f != %f", static_cast<double>(d), expected);
}
