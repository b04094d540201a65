// A full circle raised eight degrees; the original beside it, moved 1 along Z.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::DegreeElevation_001()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(DegreeElevation_001);
    ModelEntity<VUZ::CNURBS_Curve> original;
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CNURBS_Curve> elevated;
    elevated->SetName("ElevatedCurve");
    elevated->Create.CircularArc(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), 2.5f, 0.0f, 360.0f);
    original->Copy(*elevated);
    for (int i = 0; i < 8; ++i)
        elevated->Modify.ElevateDegree();
    original->Modify.TranslateZ(1.0);
    VUZ::CheckTestResult(elevated.Get(), refs::kDegreeElevation_001, test, file, __LINE__);
}
