// A closed unit square filled in to gaps of 0.05, then smoothed by 50 passes.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Builds a square outline, fills its sides with points and checks it both before and after
// smoothing.
void CPointSet_tests::SmoothScansAve_001()
{
    using namespace pointset_test;
    const char* const m = "SmoothScansAve_001";
    ModelEntity<CPointSet> square;
    // The fifth point repeats the first, which closes the outline.
    for (const CPoint3f& p :
         {CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(1, 1, 0), CPoint3f(0, 1, 0), CPoint3f(0, 0, 0)})
        square->Modify.AddPoint(p, false);
    square->Modify.InFillMaxDistance(0.05f);
    ModelEntity<CPointSet> smoothed;
    // The copy is taken after the filling, so both sets start from the same points and the square
    // stays unsmoothed for its own check.
    smoothed->Copy(*square);
    smoothed->Modify.SmoothScansAve(50);
    Check(square, refs::kInFilledSquare, m, 32);
    Check(smoothed, refs::kSmoothScansAve_001, m, 33);
}
