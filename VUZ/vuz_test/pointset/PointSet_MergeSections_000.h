// A 50 x 50 grid merged into one section; the original is moved aside afterwards.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::MergeSections_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> original;
    original->SetName("OriginalPointset");
    CTestingSupport::Pts_CreateGrid(original.Get(), 50, 50, 0.05f, 0.05f, false);
    original->SetRenderType(VUZ::RENDER_POLYLINES);
    ModelEntity<CPointSet> merged;
    merged->SetName("MergedPointset");
    merged->Copy(*original);
    merged->SetRenderType(VUZ::RENDER_POLYLINES);
    merged->Merge.Sections();
    original->Modify.Translate(-3.0, 0.0, 0.0);
    Check(merged, refs::kMergeSections_000, "MergeSections_000", 42);
}
