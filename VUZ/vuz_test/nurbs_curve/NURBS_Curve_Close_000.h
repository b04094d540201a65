// The six-point fixture curve closed smoothly beside its open copy.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Copies the curve while it is still open and only then closes it, so the original keeps the open
// shape; just the closed curve is compared with the reference.
void CNURBS_Curve_tests::Close_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(Close_000);
    ModelEntity<VUZ::CNURBS_Curve> original;
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CNURBS_Curve> closed;
    closed->SetName("ClosedCurve");
    Fixture001(closed.Get());
    original->Copy(*closed);
    closed->Modify.CloseSmooth();
    VUZ::CheckTestResult(closed.Get(), refs::kClose_000, test, file, __LINE__);
}
