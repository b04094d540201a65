// A copy of the diagonal points: the digest of AddPoint_000, whatever the name.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::Copy_000()
{
    using namespace pointset_test;
    sDiagonalPoints original("OriginalPoints");
    ModelEntity<CPointSet> copied;
    copied->SetName("CopiedPoints");
    copied->Copy(*original);
    Check(copied, refs::kDiagonalPoints, "Copy_000", 31);
}
