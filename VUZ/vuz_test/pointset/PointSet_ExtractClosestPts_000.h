// The closest points of a hemisphere on a moved and turned copy of itself.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractClosestPts_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> input;
    input->SetName("InputPoints");
    CTestingSupport::Pts_CreateHemisphere(input.Get(), 5.0, 6);
    VUZ::CMatrix4 turn;
    turn.SetIdentity();
    turn.Rotate(0.4, 0.3, 0.1);
    Working<CPointSet> moved;
    moved->Copy(*input);
    moved->Modify.Translate(1.5, 1.9, 1.2);
    moved->Modify.Transform(turn);
    input->Analyse.ErrorFromPoints(*moved);
    ModelEntity<CPointSet> closest;
    closest->SetName("ClosestPoints");
    input->Extract.ClosestPoints(closest.Get());
    Check(closest, refs::kExtractClosestPts_000, "ExtractClosestPts_000", 46);
}
