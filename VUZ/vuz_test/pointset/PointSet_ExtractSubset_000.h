// Every third point of every third section of a 9 x 9 grid.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractSubset_000()
{
    using namespace pointset_test;
    CheckExtraction<CPointSet>(
        "InputPoints", [](CPointSet* p) { Grid(p, 9, 9); }, "SubsetPoints",
        [](CPointSet& input, CPointSet* subset) { input.Extract.SubsetPoints(3, subset); }, refs::kExtractSubset_000,
        "ExtractSubset_000", 35);
}
