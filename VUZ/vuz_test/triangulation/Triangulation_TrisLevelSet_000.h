// The test hemisphere's points meshed as the level set 0.5 of their distance field, cells of
// 0.15, started from the cell nearest (0, 0, 1).
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::TrisLevelSet_000()
{
    using namespace triangulation_test;
    ModelEntity<CPointSet> points;
    HemispherePoints(points);
    VUZ::CTrisLevelSet levelSet(*points);
    levelSet.SetThreshold(0.5f);
    levelSet.SetCellSize(0.15f);
    levelSet.SetSeedPoint(CPoint3f(0, 0, 1));
    ModelEntity<CTriangulation> mesh;
    mesh->SetName("Triangulation");
    levelSet.Construct(mesh.Get());
    Check(mesh, refs::kTrisLevelSet, "TrisLevelSet_000", __LINE__);
}
