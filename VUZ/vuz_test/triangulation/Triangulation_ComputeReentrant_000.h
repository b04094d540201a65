// The union of two overlapping spheres, marked where a tool coming down the z axis cannot reach.
#pragma once

#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Stitching.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::ComputeReentrant_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> lower(kHoldWorkingEntity);
    lower->Create.Sphere(CPoint3f(0, 0, 0), 5.0f, 5);
    CScopedEntity<CTriangulation> upper(kHoldWorkingEntity);
    upper->Create.Sphere(CPoint3f(0, 0, 3), 5.0f, 5);
    VUZ::CStitching stitcher;
    CScopedEntity<CTriangulation> shape(kHoldTestEntity);
    shape->SetName("ShapeTested");
    stitcher.StitchTriangulations(*lower, *upper, VUZ::STITCH_EXTERNAL, shape.Get(), true, 3, 5);
    shape->Analyse.ComputeReentrancy(VUZ::CTriangulation_Analyse::MachinePosZ, 0.01f);
    Check(shape, refs::kComputeReentrant, "ComputeReentrant_000", __LINE__);
}
