// A copy of the sphere offset by 0.5 over the sphere's own points moved 5 along y: the points
// that face the moved set reach their offset, the others stay.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ProjectAndOffset_000()
{
    using namespace triangulation_test;
    sSphere5 sphere("Sphere");
    ModelEntity<CPointSet> points;
    sphere->Extract.Vertices(points.Get());
    points->Modify.Translate(0.0, 5.0, 0.0);
    points->SetName("PntsToOffsetWith");
    ModelEntity<CTriangulation> partial;
    NamedCopy(partial, "PartiallyOffsetted", *sphere);
    VUZ::CProjPtsAndOffset offsetter;
    offsetter.ProjectAndOffset(0.5f, *points, partial.Get());
    Check(partial, refs::kProjectAndOffset, "ProjectAndOffset_000", __LINE__);
}
