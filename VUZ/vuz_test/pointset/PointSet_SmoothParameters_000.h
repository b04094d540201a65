// The noisy scan's parameters smoothed in three passes.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::SmoothParameters_000()
{
    using namespace pointset_test;
    NoisyScan scan;
    scan.Q->Modify.SmoothParameters(3);
    Check(scan.Q, refs::kSmoothParameters, "SmoothParameters_000", 30);
}
