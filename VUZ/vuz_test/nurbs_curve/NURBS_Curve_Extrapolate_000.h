// The six-point fixture curve extended by 10 at its start and, on another copy, at its end.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::Extrapolate_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(Extrapolate_000);
    ModelEntity<VUZ::CNURBS_Curve> original;
    Fixture001(original.Get());
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CNURBS_Curve> atStart;
    atStart->SetName("ExtrapolateStart");
    atStart->Copy(*original);
    ModelEntity<VUZ::CNURBS_Curve> atEnd;
    atEnd->SetName("ExtrapolateEnd");
    atEnd->Copy(*original);
    atStart->Modify.ExtrapolateStart(10.0);
    atEnd->Modify.ExtrapolateEnd(10.0);
    VUZ::CheckTestResult(atStart.Get(), refs::kExtrapolate_000_Start, test, file, __LINE__);
    VUZ::CheckTestResult(atEnd.Get(), refs::kExtrapolate_000_End, test, file, __LINE__);
}
