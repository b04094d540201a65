// The six-point fixture curve with two more knots, unclamped and closed smoothly.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::UnclampClosed_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture001(curve.Get());
    curve->SetName("Curve");
    InsertUnclampKnots(curve.Get());
    curve->Modify.Unclamp();
    curve->Modify.CloseSmooth();
    VUZ::CheckTestResult(curve.Get(), refs::kUnclampClosed_000, "CNURBS_Curve_tests::UnclampClosed_000",
                         "vuz_test\\nurbs_curve\\NURBS_Curve_UnclampClosed_000", __LINE__);
}
