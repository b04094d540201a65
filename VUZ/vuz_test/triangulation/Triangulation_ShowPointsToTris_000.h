// The stepped test surface's point-to-triangle relation as lines from each point to the centre of
// every triangle that uses it.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ShowPointsToTris_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> original(kHoldTestEntity);
    original->SetName("OriginalTriangulation");
    CTestingSupport::Tris_CreateTestObject_002(original.Get());
    CScopedEntity<VUZ::CLineSet> lines(kHoldTestEntity);
    lines->SetName("PointsToTriangleLines");
    original->Debug.DisplayPointsToTrianglesLines(lines.Get());
    Check(lines, refs::kPointsToTriangleLines, "ShowPointsToTris_000", __LINE__);
}
