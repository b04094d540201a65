// The points of the marked border band of the test grid 000 moved to the start of a copy: the
// largest point index that a type-2 triangle uses drops.
#pragma once

#include <algorithm>

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

// The largest point index used by a triangle of the type; 0 when none has it.
inline int LargestIndexOfType(const CTriangulation& t, int type)
{
    int m = 0;
    for (int i = 0; i < t.GetNumTris(); ++i) {
        const VUZ::CTriangle& tri = t.get_Tris(i);
        if (tri.get_type() == type)
            m = std::max({m, t.Analyse.GetPointIndex(tri.get_pt1()), t.Analyse.GetPointIndex(tri.get_pt2()),
                          t.Analyse.GetPointIndex(tri.get_pt3())});
    }
    return m;
}

} // namespace triangulation_test

void CTriangulation_tests::MoveVerticesOfTypeToStart_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    CTestingSupport::Tris_CreateTestObject_000(original.Get(), 20);
    original->SetName("OriginalGrid");
    original->Modify.MarkEdgeTriangles();
    ModelEntity<CTriangulation> processed;
    processed->SetName("ProcessedGrid");
    processed->Copy(*original);
    processed->Modify.MoveVerticesOfTriangleTypeToStart(2);
    if (LargestIndexOfType(*processed, 2) >= LargestIndexOfType(*original, 2)) {
        VUZ::Output.TestOut("Test Failed: Triangle types not moved!");
        return;
    }
    Check(original, refs::kMoveVerticesOriginal, "MoveVerticesOfTypeToStart_000", __LINE__);
    Check(processed, refs::kMoveVerticesProcessed, "MoveVerticesOfTypeToStart_000", __LINE__);
}
