// The fixture curve with the knots 10 to 90 inserted twice each, brought back to single knots;
// the curve before beside it.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::RemoveKnotMultiplicities_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(RemoveKnotMultiplicities_000);
    ModelEntity<VUZ::CNURBS_Curve> before;
    ModelEntity<VUZ::CNURBS_Curve> after;
    DoubledGridPair(before.Get(), after.Get());
    after->Modify.RemoveKnotMultiplicities();
    VUZ::CheckTestResult(before.Get(), refs::kRemoveKnotMultiplicities_000_Before, test, file, __LINE__);
    VUZ::CheckTestResult(after.Get(), refs::kRemoveKnotMultiplicities_000_After, test, file, __LINE__);
}
