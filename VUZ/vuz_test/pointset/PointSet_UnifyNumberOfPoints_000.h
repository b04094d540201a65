// A surface's rendering mesh thinned out and then brought to 100 points a section.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Extracts a point mesh from a temporary surface, then thins and evens out a copy of it and checks
// that copy.
void CPointSet_tests::UnifyNumberOfPoints_000()
{
    using namespace pointset_test;
    Working<VUZ::CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    ModelEntity<CPointSet> input;
    input->SetName("InputPoints");
    surface->Extract.RenderingPointMesh(input.Get());
    ModelEntity<CPointSet> unified;
    unified->SetName("UnifyNumPts");
    unified->Copy(*input);
    // Thinning comes first because it can change the number of points in a section; run last, it
    // could undo the count of 100.
    unified->Modify.ReduceDataDistBased(4.0f);
    unified->Modify.UnifyNumberOfPoints(100);
    Check(unified, refs::kUnifyNumberOfPoints_000, "UnifyNumberOfPoints_000", 35);
}
