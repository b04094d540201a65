// The control points of a curve raised twice in degree, filled in again.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Reads a curve's control points into one set, runs the in-fill on a copy and checks the copy
// alone.
void CPointSet_tests::ReverseDataReduction_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> initial;
    initial->SetName("InitialPts");
    Working<VUZ::CNURBS_Curve> curve;
    CTestingSupport::Curv_CreateTestObject_001(curve.Get(), 1.0f, 1.0f, 1.0f, 4);
    // Raise the degree before the control points are extracted: each raise changes their number
    // and places, and so the input of the in-fill.
    curve->Modify.ElevateDegree();
    curve->Modify.ElevateDegree();
    curve->Extract.CtrlPoints(initial.Get());
    ModelEntity<CPointSet> infilled;
    infilled->SetName("InfilledPts");
    infilled->Copy(*initial);
    infilled->Modify.ReverseDataReduction();
    Check(infilled, refs::kReverseDataReduction_000, "ReverseDataReduction_000", 30);
}
