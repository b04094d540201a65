// Every third point of every third section of a 9 x 9 grid.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractSubset_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> input(1);
    input->SetName("InputPoints");
    Grid(input.Get(), 9, 9);
    CScopedEntity<CPointSet> subset(1);
    subset->SetName("SubsetPoints");
    input->Extract.SubsetPoints(3, subset.Get());
    Check(subset, refs::kExtractSubset_000, "ExtractSubset_000", 35);
}
