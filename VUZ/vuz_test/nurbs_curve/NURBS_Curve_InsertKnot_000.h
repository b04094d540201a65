// The fixture curve on [0, 100] with the knots 10 to 90 inserted once each.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::InsertKnot_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    InsertKnotGrid(curve.Get(), 1);
    VUZ::CheckTestResult(curve.Get(), refs::kInsertKnot_000, "CNURBS_Curve_tests::InsertKnot_000",
                         "vuz_test\\nurbs_curve\\NURBS_Curve_InsertKnot_000", __LINE__);
}
