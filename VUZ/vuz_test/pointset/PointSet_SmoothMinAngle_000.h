// The noisy scan smoothed where its polylines turn sharper than 2.86.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::SmoothMinAngle_000()
{
    using namespace pointset_test;
    NoisyScan scan;
    scan.Q->Modify.SmoothMinAngle(2.86f, false);
    Check(scan.Q, refs::kSmoothMinAngle_000, "SmoothMinAngle_000", 30);
}
