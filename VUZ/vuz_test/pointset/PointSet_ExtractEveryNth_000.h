// Every third point of each section of a 9 x 9 grid, into a new point set.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractEveryNth_000()
{
    using namespace pointset_test;
    CheckGridExtraction([](CPointSet& in, CPointSet* out) { in.Extract.EveryNthPoint(3, out); }, refs::kExtractEveryNth,
                        "ExtractEveryNth_000", 35);
}
