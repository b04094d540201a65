// The eight corners of the cone's axis-aligned box.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractBoundingBoxPts_000()
{
    using namespace pointset_test;
    CheckExtraction<CPointSet>(
        "Points", Cone, "BoundingBoxPoints",
        [](CPointSet& points, CPointSet* box) { points.Extract.BoundingBoxPoints(box); },
        refs::kExtractBoundingBoxPts_000, "ExtractBoundingBoxPts_000", 26);
}
