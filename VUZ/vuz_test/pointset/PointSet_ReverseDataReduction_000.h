// The control points of a curve raised twice in degree, filled in again.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ReverseDataReduction_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> initial(1);
    initial->SetName("InitialPts");
    CScopedEntity<VUZ::CNURBS_Curve> curve(0);
    CTestingSupport::Curv_CreateTestObject_001(curve.Get(), 1.0f, 1.0f, 1.0f, 4);
    curve->Modify.ElevateDegree();
    curve->Modify.ElevateDegree();
    curve->Extract.CtrlPoints(initial.Get());
    CScopedEntity<CPointSet> infilled(1);
    infilled->SetName("InfilledPts");
    infilled->Copy(*initial);
    infilled->Modify.ReverseDataReduction();
    Check(infilled, refs::kReverseDataReduction_000, "ReverseDataReduction_000", 30);
}
