// The two grids of Merge_000 appended from a list to an empty set: the same result.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::Merge_001()
{
    using namespace pointset_test;
    Working<CPointSet> first;
    CTestingSupport::Pts_CreateGrid(first.Get(), 5, 5, 0.1f, 0.1f, true);
    Working<CPointSet> second;
    CTestingSupport::Pts_CreateGrid(second.Get(), 5, 5, 0.1f, 0.1f, false);
    ModelEntity<CPointSet> result;
    VUZ::CZPK_ObjectList<CPointSet> list(1);
    list.Add(first.Get(), 2);
    list.Add(second.Get(), 2);
    result->Merge.Basic(list);
    Check(result, refs::kMerge, "Merge_001", 30);
}
