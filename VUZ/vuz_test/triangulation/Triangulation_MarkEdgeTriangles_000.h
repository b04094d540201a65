// The band of type-2 triangles that marking puts along the open edge of the test grid 000, split
// by type from the rest.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_Regions.h"

void CTriangulation_tests::MarkEdgeTriangles_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> grid;
    CTestingSupport::Tris_CreateTestObject_000(grid.Get(), 20);
    grid->SetName("OriginalGrid");
    grid->Modify.MarkEdgeTriangles();
    VUZ::CZPK_ObjectList<CTriangulation> regions(0);
    grid->Segment.TypeRegions(&regions);
    static const char* const names[] = {"EdgeTriangles", "RestOfGrid"};
    static const char* const references[] = {refs::kMarkEdgeTrianglesRegion0, refs::kMarkEdgeTrianglesRegion1};
    NameAndCheckRegions(regions, names, references, 2, "MarkEdgeTriangles_000", __LINE__);
}
