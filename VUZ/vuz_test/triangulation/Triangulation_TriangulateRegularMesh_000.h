// Five rows of twenty grid points triangulated row by row.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

// The grid points are built first and the mesh is made from them. Both are checked only after
// meshing, so the points' reference also covers their state after the construction has used them.
void CTriangulation_tests::TriangulateRegularMesh_000()
{
    using namespace triangulation_test;
    ModelEntity<CPointSet> points;
    points->SetName("RegularPointSet");
    CTestingSupport::Pts_CreateGrid(points.Get(), 20, 5, 1.0f, 1.0f, false);
    ModelEntity<CTriangulation> mesh;
    mesh->SetName("TriangulatedMesh");
    mesh->Create.FromRegularPointsSet(*points);
    const int line = __LINE__;
    Check(points, refs::kRegularPointSet, "TriangulateRegularMesh_000", line);
    Check(mesh, refs::kTriangulatedMesh, "TriangulateRegularMesh_000", line);
}
