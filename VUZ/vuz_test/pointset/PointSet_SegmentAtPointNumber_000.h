// The editing grid split at its point 1255, the two parts and the split point coloured.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Splits a working copy of the grid into two sets, puts the split point into a third, then colours
// them blue, green and black. The references cover the two parts as they stand after colouring.
void CPointSet_tests::SegmentAtPointNumber_000()
{
    using namespace pointset_test;
    const char* const m = "SegmentAtPointNumber_000";
    Working<CPointSet> whole;
    EditGrid(whole.Get());
    ModelEntity<CPointSet> first;
    ModelEntity<CPointSet> second;
    // Five points past the middle: 2500 * 0.5 + 5 = 1255. The cast drops any half left by an odd
    // count.
    const int n = static_cast<int>(whole->GetNumPts() * 0.5 + 5.0);
    whole->Segment.AtPointNumber(n, first.Get(), second.Get());
    ModelEntity<CPointSet> split;
    split->Modify.AddPoint(whole->get_Pts(n), false);
    // Comes before the set_Col calls below, with each section's own point count.
    for (CPointSet* part : {first.Get(), second.Get()})
        for (int s = 0; s < part->GetNumSec(); ++s)
            part->GetSection(s).CheckSpace(part->GetSection(s).GetNumPts(), VUZ::PTS_DATA_COL);
    split->GetSection(0).CheckSpace(1, VUZ::PTS_DATA_COL);
    const struct {
        CPointSet* set;
        CPoint3f colour;
    } colours[] = {
        {first.Get(), CPoint3f(0, 0, 1)}, {second.Get(), CPoint3f(0, 1, 0)}, {split.Get(), CPoint3f(0, 0, 0)}};
    for (const auto& c : colours) {
        VUZ::CPointSet_Section& s = c.set->GetSection(0);
        for (int i = 0; i < s.GetNumPts(); ++i)
            s.set_Col(i, c.colour);
    }
    Check(first, refs::kSegmentAtPointNumberFirst, m, __LINE__);
    Check(second, refs::kSegmentAtPointNumberSecond, m, __LINE__);
}
