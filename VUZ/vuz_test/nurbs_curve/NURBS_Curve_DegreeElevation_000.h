// The six-point fixture curve raised one degree; the original beside it, moved 5 along Y.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::DegreeElevation_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(DegreeElevation_000);
    ModelEntity<VUZ::CNURBS_Curve> original;
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CNURBS_Curve> elevated;
    elevated->SetName("ElevatedCurve");
    Fixture001(elevated.Get());
    original->Copy(*elevated);
    elevated->Modify.ElevateDegree();
    original->Modify.TranslateY(5.0);
    VUZ::CheckTestResult(elevated.Get(), refs::kDegreeElevation_000, test, file, __LINE__);
}
