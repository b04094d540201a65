// The fixture curve with the knots 10 to 90 inserted once each, then nine removals at the index
// after the start knots; the ninth finds the end knot there and leaves the curve as it is. The
// curve before the removals beside it.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::RemoveKnotAtIndex_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(RemoveKnotAtIndex_000);
    ModelEntity<VUZ::CNURBS_Curve> original;
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    InsertKnotGrid(curve.Get(), 1);
    original->Copy(*curve);
    for (int i = 0; i < 9; ++i)
        curve->Modify.RemoveKnotAtIndex(curve->GetOrder() + 1);
    VUZ::CheckTestResult(original.Get(), refs::kInsertKnot_000, test, file, __LINE__);
    VUZ::CheckTestResult(curve.Get(), refs::kRemoveKnotAtIndex_000, test, file, __LINE__);
}
