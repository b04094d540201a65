// The start frame of a turned cubic, at its curve point, carried by the sweep transformation.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Places the start frame on the curve before copying it, because the sweep transformation carries
// position as well as orientation. The copy therefore needs no translation of its own afterwards,
// and both frames are checked.
void CNURBS_Curve_tests::ComputeSweepTransformation_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ComputeSweepTransformation_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    SweepCurve(curve.Get());
    ModelEntity<VUZ::CLineSet> original;
    original->SetName("OriginalCoordAxes");
    AddStartFrame(*curve, original.Get());
    const CPoint3f p0 = curve->Analyse.ComputePoint(0.0);
    original->Modify.Translate(p0);
    ModelEntity<VUZ::CLineSet> moved;
    moved->Copy(*original);
    moved->SetName("NewCoordAxes");
    VUZ::CMatrix4 matrix;
    curve->Analyse.ComputeSweepTransformation(0.0, 1.0, &matrix);
    // The matrix spans u = 0 to 1, so the copy goes from the start point to the end point in one
    // step.
    moved->Transform(matrix);
    VUZ::CheckTestResult(original.Get(), refs::kFirstSweepFrame, test, file, __LINE__);
    VUZ::CheckTestResult(moved.Get(), refs::kComputeSweepTransformation_000, test, file, __LINE__);
}
