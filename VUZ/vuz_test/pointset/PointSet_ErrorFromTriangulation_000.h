// The vertices of a grid triangulation, moved and turned, measured against it.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ErrorFromTriangulation_000()
{
    using namespace pointset_test;
    const char* const m = "ErrorFromTriangulation_000";
    Working<CPointSet> grid;
    CTestingSupport::Pts_CreateGrid(grid.Get(), 9, 5, 0.4f, 0.1f, true);
    ModelEntity<VUZ::CTriangulation> mesh;
    mesh->SetName("Triangulation");
    mesh->Create.FromOrderedPointSections(*grid);
    ModelEntity<CPointSet> analysed;
    analysed->SetName("AnalysedPointSet");
    mesh->Extract.Vertices(analysed.Get());
    Misplace(analysed.Get(), 2.0, 1.0, 1.5, 0.1, -1.3, 0.3);
    analysed->Analyse.ErrorFromTriangulation(*mesh);
    Check(mesh, refs::kTriangulateOrderedScans_000, m, 59);
    Check(analysed, refs::kErrorFromTriangulation_Points, m, 60);
}
