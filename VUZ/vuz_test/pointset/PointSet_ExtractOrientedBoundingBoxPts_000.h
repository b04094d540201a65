// The corners of the oriented box of a turned cone.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractOrientedBoundingBoxPts_000()
{
    using namespace pointset_test;
    sCone points("Points");
    VUZ::CMatrix4 turn;
    turn.SetIdentity();
    turn.RotateZ(60.0);
    turn.RotateX(10.0);
    points->Transform(turn);
    ModelEntity<CPointSet> box;
    box->SetName("OrientedBoundingBoxPts");
    points->Extract.OrientedBoundingBoxPts(box.Get());
    Check(box, refs::kExtractOrientedBoundingBoxPts_000, "ExtractOrientedBoundingBoxPts_000", 29);
}
