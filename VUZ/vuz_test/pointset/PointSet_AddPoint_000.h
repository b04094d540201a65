// Eleven points along the diagonal, appended to one section.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::AddPoint_000()
{
    using namespace pointset_test;
    sDiagonalPoints points("Points");
    Check(points, refs::kDiagonalPoints, "AddPoint_000", 19);
}
