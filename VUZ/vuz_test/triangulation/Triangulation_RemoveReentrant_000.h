// The union of two overlapping spheres with its reentrant points marked, moved aside by -12
// along x; beside it an unnamed copy whose undercuts were removed (not checked).
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::RemoveReentrant_000()
{
    using namespace triangulation_test;
    using Analyse = VUZ::CTriangulation_Analyse;
    CScopedEntity<CTriangulation> first(kHoldWorkingEntity);
    Sphere5(*first);
    CScopedEntity<CTriangulation> second(kHoldWorkingEntity);
    second->Create.Sphere(CPoint3f(0, 0, 3), 5.0f, 5);
    VUZ::CStitching stitcher;
    CScopedEntity<CTriangulation> stitched(kHoldTestEntity);
    stitched->SetName("Triangulation");
    stitcher.StitchTriangulations(*first, *second, VUZ::STITCH_EXTERNAL, stitched.Get(), true, 3, 5);
    stitched->Analyse.ComputeReentrancy(Analyse::EMachiningDirection(2), 0.01f);
    CScopedEntity<CTriangulation> removed(kHoldTestEntity);
    removed->Copy(*stitched);
    removed->Modify.RemoveReentrancy();
    removed->Analyse.ComputeReentrancy(Analyse::EMachiningDirection(2), 0.01f);
    stitched->Modify.Translate(-12.0, 0.0, 0.0);
    Check(stitched, refs::kRemoveReentrant, "RemoveReentrant_000", __LINE__);
}
