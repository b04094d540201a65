// The border triangles of the test grid 000.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::FlagEdgeTriangles_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> grid(kHoldTestEntity);
    grid->SetName("Triangulation");
    CTestingSupport::Tris_CreateTestObject_000(grid.Get(), 10);
    grid->Modify.FlagEdgeTriangles();
    ColourByFlags(*grid);
    Check(grid, refs::kFlagEdgeTriangles, "FlagEdgeTriangles_000", __LINE__);
}
