// A sphere of points split by the plane through (1, 1, 1) with normal (0.707, 0.707, 0).
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

// Fills a temporary sphere point set, clips it by one plane and compares both sides with their
// references.
void CPointSet_tests::SegmentClipping_000()
{
    using namespace pointset_test;
    const char* const m = "SegmentClipping_000";
    Working<CPointSet> sphere;
    sphere->Create.Sphere(CPoint3f(), 0.2f, 5.0f);
    ModelEntity<CPointSet> above;
    ModelEntity<CPointSet> below;
    // The same vector is passed for both direction arguments. Its length is about 0.9998, so it is
    // close to unit length but not exactly that.
    sphere->Segment.ByClipping(0, CPoint3f(1, 1, 1), CPoint3f(0.707f, 0.707f, 0), CPoint3f(0.707f, 0.707f, 0), 0.0f,
                               above.Get(), below.Get(), nullptr);
    Check(above, refs::kSegmentClipping_Above, m, 19);
    Check(below, refs::kSegmentClipping_Below, m, 20);
}
