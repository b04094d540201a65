// The start frame of a turned cubic, at its curve point, carried by the sweep transformation.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ComputeSweepTransformation_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ComputeSweepTransformation_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    SweepCurve(curve.Get());
    CScopedEntity<VUZ::CLineSet> original(1);
    original->SetName("OriginalCoordAxes");
    AddStartFrame(*curve, original.Get());
    const CPoint3f p0 = curve->Analyse.ComputePoint(0.0);
    original->Modify.Translate(p0);
    CScopedEntity<VUZ::CLineSet> moved(1);
    moved->Copy(*original);
    moved->SetName("NewCoordAxes");
    VUZ::CMatrix4 matrix;
    curve->Analyse.ComputeSweepTransformation(0.0, 1.0, &matrix);
    moved->Transform(matrix);
    VUZ::CheckTestResult(original.Get(), refs::kFirstSweepFrame, test, file, __LINE__);
    VUZ::CheckTestResult(moved.Get(), refs::kComputeSweepTransformation_000, test, file, __LINE__);
}
