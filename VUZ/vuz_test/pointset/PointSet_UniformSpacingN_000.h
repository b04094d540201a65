// The noisy scan respaced to ten points a section.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::UniformSpacingN_000()
{
    using namespace pointset_test;
    NoisyScan scan;
    scan.Q->Modify.SpacePointsUniformly(10);
    Check(scan.Q, refs::kUniformSpacingN_000, "UniformSpacingN_000", 31);
}
