// The noisy scan's points respaced evenly along each section.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::UniformSpacing_000()
{
    using namespace pointset_test;
    NoisyScan scan;
    scan.Q->Modify.SpacePointsUniformly();
    Check(scan.Q, refs::kUniformSpacing_000, "UniformSpacing_000", 30);
}
