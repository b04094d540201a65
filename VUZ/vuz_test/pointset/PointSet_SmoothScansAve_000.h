// The noisy scan smoothed by 100 passes of neighbour averages.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::SmoothScansAve_000()
{
    using namespace pointset_test;
    NoisyScan scan;
    scan.Q->Modify.SmoothScansAve(100);
    Check(scan.Q, refs::kSmoothScansAve_000, "SmoothScansAve_000", 30);
}
