// The fixture curve with the knots 10 to 90 inserted once each and removed again by value.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::RemoveKnot_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    InsertKnotGrid(curve.Get(), 1);
    for (int i = 1; i <= 9; ++i)
        curve->Modify.RemoveKnot(static_cast<double>(i) * 10.0);
    VUZ::CheckTestResult(curve.Get(), refs::kRemoveKnot_000, "CNURBS_Curve_tests::RemoveKnot_000",
                         "vuz_test\\nurbs_curve\\NURBS_Curve_RemoveKnot_000", __LINE__);
}
