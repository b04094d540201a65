// The editing grid split where its distance from the plane x + y = 0 reaches 1.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

// Measures the editing grid against a plane, splits it at an error of 1 and checks the two parts.
void CPointSet_tests::SegmentErrorValue_000()
{
    using namespace pointset_test;
    const char* const m = "SegmentErrorValue_000";
    sEditGrid original("OriginalPointSet");
    // This vector shows the plane's normal in the model; it takes no part in the split.
    ModelEntity<VUZ::CVector> normal(CPoint3f(0, 0, 0), CPoint3f(1, 1, 0), 1.0f);
    normal->SetName("ErrorPlaneNormal");
    // The split below is given a threshold but no plane, so the errors must be computed on the
    // same point set first.
    original->Analyse.ErrorFromPlane(VUZ::CPlane3f(CPoint3f(0, 0, 0), CPoint3f(1, 1, 0)));
    ModelEntity<CPointSet> above;
    above->SetName("PointsAboveErrorValue");
    ModelEntity<CPointSet> below;
    below->SetName("PointsBelowErrorValue");
    const bool ok = original->Segment.ByErrorValue(1.0f, above.Get(), below.Get());
    Check(above, refs::kPointsAboveErrorValue, m, 44);
    Check(below, refs::kPointsBelowErrorValue, m, 45);
    if (!ok)
        VUZ::Output.TestOut("CPointSet::ByErrorValue test failed");
}
