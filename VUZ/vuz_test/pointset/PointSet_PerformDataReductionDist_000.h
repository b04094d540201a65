// The noisy scan thinned out to points at least 1 apart.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::PerformDataReductionDist_000()
{
    using namespace pointset_test;
    NoisyScan scan;
    scan.Q->Modify.ReduceDataDistBased(1.0f);
    Check(scan.Q, refs::kPerformDataReductionDist_000, "PerformDataReductionDist_000", 31);
}
