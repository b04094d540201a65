// The closest curve points to (4, 5, 3) by the sampled search and by Newton-Raphson.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::FindClosestU_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(FindClosestU_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    const CPoint3f p(4, 5, 3);
    const float u1 = curve->Analyse.ComputeClosestUToPoint(p);
    const CPoint3f q1 = curve->Analyse.ComputePoint(u1);
    const double u2 = curve->Analyse.ComputeClosestUToPointUsingNewtonRaphson(p);
    const CPoint3f q2 = curve->Analyse.ComputePoint(u2);
    ModelEntity<VUZ::CPointSet> both;
    both->SetName("ArbitraryAndClosestUPoints");
    both->Modify.AddPoint(p, false);
    both->Modify.AddPoint(q1, false);
    ModelEntity<VUZ::CPointSet> newton;
    newton->SetName("ClosestUPointsNewton");
    newton->Modify.AddPoint(q2, false);
    VUZ::CheckTestResult(both.Get(), refs::kFindClosestU_000_Points, test, file, __LINE__);
    VUZ::CheckTestResult(newton.Get(), refs::kFindClosestU_000_Newton, test, file, __LINE__);
}
