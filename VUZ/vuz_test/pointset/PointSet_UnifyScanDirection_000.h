// One section of the noisy scan reversed, then all turned one way again.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::UnifyScanDirection_000()
{
    using namespace pointset_test;
    NoisyScan scan;
    scan.Q->Modify.ReverseScanDirectionAtSection(1);
    scan.Q->Modify.UnifyScanDirection();
    Check(scan.Q, refs::kSmoothParameters, "UnifyScanDirection_000", 33);
}
