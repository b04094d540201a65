// The sphere of radius 5 cut along the cylinder of radius 2 about the y axis.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

// Cuts one sphere into an inner and an outer mesh in a single call and checks both against their
// digests.
void CTriangulation_tests::SegmentByCylinder_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    Sphere5(*original);
    original->SetName("OriginalTriangulation");
    ModelEntity<CTriangulation> inside;
    inside->SetName("TrianglesInsideCylinder");
    ModelEntity<CTriangulation> outside;
    outside->SetName("TrianglesOutsideCylinder");
    // The references note 952 + 7576 = 8528 triangles for the two parts against 8192 for the
    // sphere, so triangles crossing the boundary are split.
    original->Segment.ByCylinderBoundary(CPoint3f(0, 0, 0), CPoint3f(0, 1, 0), 2.0f, inside.Get(), outside.Get());
    const int line = __LINE__;
    Check(inside, refs::kSegmentByCylinderInside, "SegmentByCylinder_000", line);
    Check(outside, refs::kSegmentByCylinderOutside, "SegmentByCylinder_000", line);
}
