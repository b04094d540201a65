// Every section of the grid reversed.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Reverses a copy of the editing grid and checks only the copy; the grid stays in its first
// direction for comparison.
void CPointSet_tests::ReverseScanDirection_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> grid;
    EditGrid(grid.Get());
    ModelEntity<CPointSet> reversed;
    reversed->Copy(*grid);
    reversed->Modify.ReverseScanDirection();
    Check(reversed, refs::kReverseScanDirection_000, "ReverseScanDirection_000", 20);
}
