// The torus of the plane-cut tests cut at y = 0, both parts closed by the general closing step.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_SegmentByPlane_000.h"

void CTriangulation_tests::SegmentByPlane_001()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    PlaneCutTorus(original);
    ModelEntity<CTriangulation> upper;
    upper->SetName("SegmentedUpperClosed");
    ModelEntity<CTriangulation> lower;
    lower->SetName("SegmentedLowerClosed");
    original->Segment.ByPlaneAndClose_General(VUZ::CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 1, 0)), upper.Get(),
                                              lower.Get());
    const int line = __LINE__;
    Check(lower, refs::kSegmentedLowerClosed, "SegmentByPlane_001", line);
    Check(upper, refs::kSegmentedUpperClosed, "SegmentByPlane_001", line);
}
