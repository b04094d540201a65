// Every third point of each section of a 9 x 9 grid, into a new point set.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractEveryNth_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> input(1);
    input->SetName("InputPoints");
    Grid(input.Get(), 9, 9);
    CScopedEntity<CPointSet> extracted(1);
    extracted->SetName("ExtractedPoints");
    input->Extract.EveryNthPoint(3, extracted.Get());
    Check(extracted, refs::kExtractEveryNth, "ExtractEveryNth_000", 35);
}
