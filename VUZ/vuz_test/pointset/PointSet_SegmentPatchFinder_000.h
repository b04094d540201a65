// Forty noisy copies of four points found again as four patches.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

// Builds four clusters by repeating four corners and adding noise, asks for four patches and
// compares them in list order.
void CPointSet_tests::SegmentPatchFinder_000()
{
    using namespace pointset_test;
    const char* const test = "CPointSet_tests::SegmentPatchFinder_000";
    ModelEntity<CPointSet> original;
    original->SetName("OriginalPointset");
    const CPoint3f corners[] = {CPoint3f(-1, -10, -2), CPoint3f(10, 10, 5), CPoint3f(-3, 8, 3), CPoint3f(4, -12, 7)};
    // The corners are the inner loop, so points of one cluster lie four apart in the sequence:
    // corner 0 lands at indices 0, 4, 8 and so on up to 36.
    for (int n = 0; n < 10; ++n)
        for (const CPoint3f& p : corners)
            original->Modify.AddPoint(p, false);
    original->Modify.AddNoiseXYZ(2.0f, 5.0f, false);
    VUZ::CZPK_ObjectList<CPointSet> patches(0);
    original->Segment.ByPatches(4, &patches);
    for (int i = 0; i < patches.Count(); ++i) {
        char name[64];
        VUZ::FormatString(name, "Patch%d", i);
        patches.GetAt(i)->SetName(name);
    }
    const auto& expected = refs::kPatches;
    // Four patches are looked up even if fewer were found; i = 3 is compared under the number 47.
    for (int i = 0; i < 4; ++i)
        if (CPointSet* patch = VUZ::TestListEntity(patches, i, test))
            Check(patch, expected[i], "SegmentPatchFinder_000", 44 + i);
}
