// The cone's section started at its middle point.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Copies the cone, moves the start point in the copy and checks the copy, while the cone keeps its
// order.
void CPointSet_tests::SetStartPoint_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> cone;
    Cone(cone.Get());
    ModelEntity<CPointSet> moved;
    moved->Copy(*cone);
    // The cast drops the fraction: 151 points give index 75.
    moved->Modify.SetStartPoint(static_cast<int>(cone->GetNumPts() * 0.5));
    Check(moved, refs::kSetStartPoint_000, "SetStartPoint_000", 22);
}
