// The union of two overlapping spheres, marked where a tool coming down the z axis cannot reach.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ComputeReentrant_000()
{
    using namespace triangulation_test;
    WithReentrantSpheres("ShapeTested", VUZ::CTriangulation_Analyse::MachinePosZ,
                         [](CScopedEntity<CTriangulation>& shape) {
                             Check(shape, refs::kComputeReentrant, "ComputeReentrant_000", __LINE__);
                         });
}
