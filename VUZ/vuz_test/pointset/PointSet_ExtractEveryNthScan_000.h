// Every third section of a 9 x 9 grid.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractEveryNthScan_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> input(1);
    input->SetName("InputPoints");
    Grid(input.Get(), 9, 9);
    CScopedEntity<CPointSet> extracted(1);
    extracted->SetName("ExtractedPoints");
    input->Extract.EveryNthScan(3, extracted.Get());
    Check(extracted, refs::kExtractEveryNthScan_000, "ExtractEveryNthScan_000", 35);
}
