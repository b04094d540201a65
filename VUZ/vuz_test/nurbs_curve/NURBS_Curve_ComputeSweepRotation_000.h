// The start frame of a turned cubic carried to its end by the sweep rotation; each frame is moved to
// its curve point.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ComputeSweepRotation_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ComputeSweepRotation_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    SweepCurve(curve.Get());
    const CPoint3f p0 = curve->Analyse.ComputePoint(0.0);
    const CPoint3f p1 = curve->Analyse.ComputePoint(1.0);
    ModelEntity<VUZ::CLineSet> original;
    original->SetName("OriginalCoordAxes");
    AddStartFrame(*curve, original.Get());
    ModelEntity<VUZ::CLineSet> moved;
    moved->Copy(*original);
    moved->SetName("NewCoordAxes");
    VUZ::CMatrix4 matrix;
    curve->Analyse.ComputeSweepRotation(0.0, 1.0, &matrix);
    moved->Modify.Transform(matrix);
    original->Modify.Translate(p0);
    moved->Modify.Translate(p1);
    VUZ::CheckTestResult(original.Get(), refs::kFirstSweepFrame, test, file, __LINE__);
    VUZ::CheckTestResult(moved.Get(), refs::kComputeSweepRotation_000, test, file, __LINE__);
}
