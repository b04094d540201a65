// A hemisphere of points measured against a moved and turned copy of itself.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ErrorFromPoints_000()
{
    using namespace pointset_test;
    const char* const m = "ErrorFromPoints_000";
    ModelEntity<CPointSet> analysed;
    analysed->SetName("AnalysedPointSet");
    CTestingSupport::Pts_CreateHemisphere(analysed.Get(), 5.0, 6);
    ModelEntity<CPointSet> target;
    target->SetName("PointsToCalculateTo");
    target->Copy(*analysed);
    Misplace(target.Get(), 1.5, 1.9, 1.1, 0.1, 0.2, 0.1);
    analysed->Analyse.ErrorFromPoints(*target);
    Check(analysed, refs::kErrorFromPoints_Points, m, 37);
    Check(target, refs::kErrorFromPoints_Target, m, 38);
}
