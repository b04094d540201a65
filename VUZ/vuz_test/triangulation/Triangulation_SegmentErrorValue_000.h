// The test grid split at the error value 2 of its distances from the sphere that "VectorSphere"
// describes (centre its origin, radius its magnitude). The split fills its first output with the
// triangles whose corners all lie below the value: "TrianglesAboveErrorValue" receives them.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::SegmentErrorValue_000()
{
    using namespace triangulation_test;
    sGrid000 original("OriginalTriangulation", 10);
    ModelEntity<VUZ::CVector> vector(CPoint3f(4.5f, 5.0f, 0.0f), CPoint3f(7.0f, 7.5f, 0.0f));
    vector->SetName("VectorSphere");
    original->Analyse.ErrorFromSphere(CPoint3f(vector->m_Origin), static_cast<float>(vector->m_dMagnitude));
    ModelEntity<CTriangulation> above;
    above->SetName("TrianglesAboveErrorValue");
    ModelEntity<CTriangulation> below;
    below->SetName("TrianglesBelowErrorValue");
    original->Segment.ByErrorValue(2.0f, above.Get(), below.Get());
    const int line = __LINE__;
    Check(above, refs::kTrianglesAboveErrorValue, "SegmentErrorValue_000", line);
    Check(below, refs::kTrianglesBelowErrorValue, "SegmentErrorValue_000", line);
}
