// The six-point fixture curve with two more knots, unclamped.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

// Inserts the extra knots, unclamps the curve in place and compares it with kUnclamp_000;
// UnclampClosed_000 runs the same steps and then closes the curve.
void CNURBS_Curve_tests::Unclamp_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture001(curve.Get());
    curve->SetName("Curve-Unclamp");
    InsertUnclampKnots(curve.Get());
    curve->Modify.Unclamp();
    VUZ::CheckTestResult(curve.Get(), refs::kUnclamp_000, "CNURBS_Curve_tests::Unclamp_000",
                         "vuz_test\\nurbs_curve\\NURBS_Curve_Unclamp_000", __LINE__);
}
