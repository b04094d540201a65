// Every second point removed while the set shrinks: 34 removals of 100 points.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Thins a copy of 100 diagonal points in place, shifts it clear of the source and checks both.
void CPointSet_tests::RemovePoint_000()
{
    using namespace pointset_test;
    const char* const m = "RemovePoint_000";
    ModelEntity<CPointSet> points;
    for (int i = 0; i < 100; ++i) {
        const float v = static_cast<float>((i - 50) * static_cast<double>(0.01f));
        points->Modify.AddPoint(v, v, 0.0f, i == 50);
    }
    ModelEntity<CPointSet> thinned;
    thinned->Copy(*points);
    // The bound is read again on each pass: the last removal takes index 66 of 67 points, and 68
    // then fails against 66.
    for (int k = 0; k < thinned->GetNumPts(); k += 2)
        thinned->Modify.RemovePoint(k);
    thinned->Modify.Translate(0.2, 0.0, 0.0);
    Check(points, refs::kRemovePointOriginal, m, 32);
    Check(thinned, refs::kRemovePoint_000, m, 33);
}
