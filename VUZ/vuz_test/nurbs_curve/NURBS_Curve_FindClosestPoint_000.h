// Lines from 1000 seeded random points in the grown box of the fixture curve to their closest curve points.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::FindClosestPoint_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(FindClosestPoint_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    VUZ::vuz_srand(1);
    ModelEntity<VUZ::CLineSet> lines;
    lines->SetName("RandomToClosestPointLines");
    for (int i = 0; i < 1000; ++i) {
        CPoint3f low = curve->GetMin();
        low -= 2.0f;
        CPoint3f high = curve->GetMax();
        high += 2.0f;
        const CPoint3f p = VUZ::CRandom::GetRandomPt(low, high);
        const CPoint3f c = curve->Analyse.ComputeClosestPointToPoint(p);
        lines->Modify.AddLine(p, c);
    }
    VUZ::CheckTestResult(lines.Get(), refs::kFindClosestPoint_000, test, file, __LINE__);
}
