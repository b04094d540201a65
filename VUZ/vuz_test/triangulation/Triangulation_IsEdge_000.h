// The points on the open edge of the test grid 001, and those on the boundary of the region of
// type-3 triangles that covers its first half.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::IsEdge_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> grid;
    grid->SetName("Triangulation");
    CTestingSupport::Tris_CreateTestObject_001(grid.Get());
    ModelEntity<CPointSet> edge;
    edge->SetName("EdgePoints");
    for (int i = 0; i < grid->GetNumPts(); ++i) {
        const CPoint3f& p = grid->get_Pts(i);
        if (grid->Analyse.IsPointOnEdge(&p))
            edge->Modify.AddPoint(p, false);
    }
    for (int i = 0; i < grid->GetNumTris() / 2; ++i) {
        grid->get_Tris(i).set_type(3);
        grid->get_Tris(i).set_flag(false);
    }
    ModelEntity<CPointSet> region;
    region->SetName("EdgePointsOfRegion");
    for (int i = 0; i < grid->GetNumPts(); ++i) {
        const CPoint3f& p = grid->get_Pts(i);
        if (grid->Analyse.IsPointOnEdgeOfTypeRegion(&p, 3))
            region->Modify.AddPoint(p, false);
    }
    Check(edge, refs::kIsEdgePoints, "IsEdge_000", __LINE__);
    Check(region, refs::kIsEdgePointsOfRegion, "IsEdge_000", __LINE__);
    // The holders unlock in reverse order: the region points, the edge points, the grid.
}
