// The point of the fixture curve at u = 0.5, in a model point set.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ComputePoint_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ComputePoint_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    ModelEntity<VUZ::CPointSet> points;
    points->Modify.AddPoint(curve->Analyse.ComputePoint(0.5), false);
    VUZ::CheckTestResult(points.Get(), refs::kComputePoint_000, test, file, __LINE__);
}
