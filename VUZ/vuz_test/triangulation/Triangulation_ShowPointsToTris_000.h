// The stepped test surface's point-to-triangle relation as lines from each point to the centre of
// every triangle that uses it.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ShowPointsToTris_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    original->SetName("OriginalTriangulation");
    CTestingSupport::Tris_CreateTestObject_002(original.Get());
    ModelEntity<VUZ::CLineSet> lines;
    lines->SetName("PointsToTriangleLines");
    original->Debug.DisplayPointsToTrianglesLines(lines.Get());
    Check(lines, refs::kPointsToTriangleLines, "ShowPointsToTris_000", __LINE__);
}
