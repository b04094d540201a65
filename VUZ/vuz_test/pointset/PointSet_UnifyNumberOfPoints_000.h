// A surface's rendering mesh thinned out and then brought to 100 points a section.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::UnifyNumberOfPoints_000()
{
    using namespace pointset_test;
    CScopedEntity<VUZ::CNURBS_Surface> surface(0);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    CScopedEntity<CPointSet> input(1);
    input->SetName("InputPoints");
    surface->Extract.RenderingPointMesh(input.Get());
    CScopedEntity<CPointSet> unified(1);
    unified->SetName("UnifyNumPts");
    unified->Copy(*input);
    unified->Modify.ReduceDataDistBased(4.0f);
    unified->Modify.UnifyNumberOfPoints(100);
    Check(unified, refs::kUnifyNumberOfPoints_000, "UnifyNumberOfPoints_000", 35);
}
