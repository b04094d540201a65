// A torus about the z axis cut open at y = 0, and cut at z = 0 with both openings closed; the
// lower part of each cut is checked first.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

namespace triangulation_test {

// The torus of the plane-cut tests: major radius 10, minor radius 3.
inline void PlaneCutTorus(CScopedEntity<CTriangulation>& t)
{
    t->Create.Torus(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 10.0f, 3.0f, 0.2f);
    t->SetName("OriginalTriangulation");
}

} // namespace triangulation_test

void CTriangulation_tests::SegmentByPlane_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    PlaneCutTorus(original);
    ModelEntity<CTriangulation> upper;
    upper->SetName("SegmentedUpper");
    ModelEntity<CTriangulation> lower;
    lower->SetName("SegmentedLower");
    original->Segment.ByPlane(VUZ::CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 1, 0)), upper.Get(), lower.Get());
    ModelEntity<CTriangulation> closedUpper;
    closedUpper->SetName("SegmentedClosedUpper");
    ModelEntity<CTriangulation> closedLower;
    closedLower->SetName("SegmentedClosedLower");
    original->Segment.ByPlaneAndClose(VUZ::CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1)), closedUpper.Get(),
                                      closedLower.Get());
    const int line = __LINE__;
    Check(lower, refs::kSegmentedLower, "SegmentByPlane_000", line);
    Check(upper, refs::kSegmentedUpper, "SegmentByPlane_000", line);
    Check(closedLower, refs::kSegmentedClosedLower, "SegmentByPlane_000", line);
    Check(closedUpper, refs::kSegmentedClosedUpper, "SegmentByPlane_000", line);
}
