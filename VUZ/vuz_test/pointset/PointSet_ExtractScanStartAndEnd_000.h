// The first and last points of the sections of a 5 x 5 grid.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractScanStartAndEnd_000()
{
    using namespace pointset_test;
    CheckExtraction<CPointSet>(
        "Points", [](CPointSet* p) { Grid(p, 5, 5); }, "ExtractedPoints",
        [](CPointSet& points, CPointSet* extracted) { points.Extract.ScanStartAndEndPoints(extracted); },
        refs::kExtractScanStartAndEnd_000, "ExtractScanStartAndEnd_000", 29);
}
