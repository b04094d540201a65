// The closest parameter to (30, 3, 0) over the chords of the fixture curve; the curve stays as it was.
// An out-of-range parameter is only shown, and a run switches shown texts off.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ComputeClosestUToPointUsingLineSeg_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ComputeClosestUToPointUsingLineSeg_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    const CPoint3f p(30, 3, 0);
    ModelEntity<VUZ::CPointSet> point(p);
    point->SetName("Point");
    const float u = curve->Analyse.ComputeClosestUToPointUsingLineSeg(p);
    VUZ::CheckTestResult(curve.Get(), refs::kFixtureCurve000, test, file, __LINE__);
    const double du = u;
    if (!(du > 0.4623717 && du < 0.46237172))
        VUZ::Output.ShowText("Problem with pCurve->Analyse.ComputeClosestUToPointUsingLineSeg()");
}
