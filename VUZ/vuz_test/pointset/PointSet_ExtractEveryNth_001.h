// Every third point of a 9 x 9 grid extracted into the grid itself: as into a new set.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractEveryNth_001()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> input;
    input->SetName("InputPoints");
    Grid(input.Get(), 9, 9);
    input->Extract.EveryNthPoint(3, input.Get());
    Check(input, refs::kExtractEveryNth, "ExtractEveryNth_001", 31);
}
