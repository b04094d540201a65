// A swapped 5 x 5 grid with a plain one appended.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::Merge_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> result;
    CTestingSupport::Pts_CreateGrid(result.Get(), 5, 5, 0.1f, 0.1f, true);
    Working<CPointSet> other;
    CTestingSupport::Pts_CreateGrid(other.Get(), 5, 5, 0.1f, 0.1f, false);
    result->Merge.Basic(*other);
    Check(result, refs::kMerge, "Merge_000", 25);
}
