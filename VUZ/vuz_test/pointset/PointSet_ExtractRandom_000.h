// Ten points of the cone drawn by the generator as the earlier tests left it (not seeded here).
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractRandom_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> points(1);
    points->SetName("Points");
    Cone(points.Get());
    CScopedEntity<CPointSet> extracted(1);
    extracted->SetName("ExtractedPoints");
    points->Extract.RandomPoints(10, extracted.Get());
    Check(extracted, refs::kExtractRandom_000, "ExtractRandom_000", 28);
}
