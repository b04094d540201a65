// The first and last points of the sections of a 5 x 5 grid.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractScanStartAndEnd_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> points(1);
    points->SetName("Points");
    Grid(points.Get(), 5, 5);
    CScopedEntity<CPointSet> extracted(1);
    extracted->SetName("ExtractedPoints");
    points->Extract.ScanStartAndEndPoints(extracted.Get());
    Check(extracted, refs::kExtractScanStartAndEnd_000, "ExtractScanStartAndEnd_000", 29);
}
