// The union of two overlapping spheres with its reentrant points marked, moved aside by -12
// along x; beside it an unnamed copy whose undercuts were removed (not checked).
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::RemoveReentrant_000()
{
    using namespace triangulation_test;
    using Analyse = VUZ::CTriangulation_Analyse;
    WithReentrantSpheres("Triangulation", Analyse::EMachiningDirection(2), [](CScopedEntity<CTriangulation>& stitched) {
        ModelEntity<CTriangulation> removed;
        removed->Copy(*stitched);
        removed->Modify.RemoveReentrancy();
        removed->Analyse.ComputeReentrancy(Analyse::EMachiningDirection(2), 0.01f);
        stitched->Modify.Translate(-12.0, 0.0, 0.0);
        Check(stitched, refs::kRemoveReentrant, "RemoveReentrant_000", __LINE__);
    });
}
