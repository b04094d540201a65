// A mesh between consecutive sections of a 9 x 5 grid.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::TriangulateOrderedScans_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> points;
    CTestingSupport::Pts_CreateGrid(points.Get(), 9, 5, 0.4f, 0.1f, true);
    ModelEntity<VUZ::CTriangulation> mesh;
    mesh->Create.FromOrderedPointSections(*points);
    Check(mesh, refs::kTriangulateOrderedScans_000, "TriangulateOrderedScans_000", 29);
}
