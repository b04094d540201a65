// Every third section of a 9 x 9 grid.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractEveryNthScan_000()
{
    using namespace pointset_test;
    CheckGridExtraction([](CPointSet& in, CPointSet* out) { in.Extract.EveryNthScan(3, out); },
                        refs::kExtractEveryNthScan_000, "ExtractEveryNthScan_000", 35);
}
