// The vertices of a grid triangulation, moved and turned, measured against it.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ErrorFromTriangulation_000()
{
    using namespace pointset_test;
    const char* const m = "ErrorFromTriangulation_000";
    CScopedEntity<CPointSet> grid(0);
    CTestingSupport::Pts_CreateGrid(grid.Get(), 9, 5, 0.4f, 0.1f, true);
    CScopedEntity<VUZ::CTriangulation> mesh(1);
    mesh->SetName("Triangulation");
    mesh->Create.FromOrderedPointSections(*grid);
    CScopedEntity<CPointSet> analysed(1);
    analysed->SetName("AnalysedPointSet");
    mesh->Extract.Vertices(analysed.Get());
    Misplace(analysed.Get(), 2.0, 1.0, 1.5, 0.1, -1.3, 0.3);
    analysed->Analyse.ErrorFromTriangulation(*mesh);
    Check(mesh, refs::kTriangulateOrderedScans_000, m, 59);
    Check(analysed, refs::kErrorFromTriangulation_Points, m, 60);
}
