// The points of the test grid reversed by exchanges of neighbours, one pass per point.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::SwapPoints_000()
{
    using namespace triangulation_test;
    sGrid000 original("OriginalTriangulation", 10);
    for (int i = 0; i < original->GetNumPts() - 1; ++i)
        for (int j = 0; j < original->GetNumPts() - i - 1; ++j)
            original->Modify.SwapPoints(j, j + 1);
    Check(original, refs::kSwapPoints, "SwapPoints_000", __LINE__);
}
