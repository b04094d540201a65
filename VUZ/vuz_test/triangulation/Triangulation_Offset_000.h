// A copy of the sphere of radius 5 offset by 2 along its normals, without a grading curve.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::Offset_000()
{
    using namespace triangulation_test;
    sSphere5 original("OriginalSphere");
    ModelEntity<CTriangulation> offset;
    NamedCopy(offset, "OffsetSphere", *original);
    offset->Modify.OffsetTrianglesByDistance(2.0f, nullptr);
    Check(offset, refs::kOffset, "Offset_000", __LINE__);
}
