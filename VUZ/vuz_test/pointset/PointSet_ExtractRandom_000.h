// Ten points of the cone drawn by the generator as the earlier tests left it (not seeded here).
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractRandom_000()
{
    using namespace pointset_test;
    CheckExtraction<CPointSet>(
        "Points", Cone, "ExtractedPoints",
        [](CPointSet& points, CPointSet* extracted) { points.Extract.RandomPoints(10, extracted); },
        refs::kExtractRandom_000, "ExtractRandom_000", 28);
}
