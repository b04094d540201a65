// Every section of the grid reversed.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ReverseScanDirection_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> grid(1);
    EditGrid(grid.Get());
    CScopedEntity<CPointSet> reversed(1);
    reversed->Copy(*grid);
    reversed->Modify.ReverseScanDirection();
    Check(reversed, refs::kReverseScanDirection_000, "ReverseScanDirection_000", 20);
}
