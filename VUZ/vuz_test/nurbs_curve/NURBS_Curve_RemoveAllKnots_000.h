// The fixture curve with the knots 10 to 90 inserted twice each, every redundant knot removed;
// the curve before the removal beside it.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::RemoveAllKnots_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> before;
    ModelEntity<VUZ::CNURBS_Curve> after;
    DoubledGridPair(before.Get(), after.Get());
    after->Modify.RemoveRedundantKnots();
    VUZ::CheckTestResult(after.Get(), refs::kRemoveAllKnots_000, "CNURBS_Curve_tests::RemoveAllKnots_000",
                         "vuz_test\\nurbs_curve\\NURBS_Curve_RemoveAllKnots_000", __LINE__);
}
