// The 4 x 4 height grid has 12 open edges; every inner edge is shared by two triangles, so the
// total is (3 x (triangles + 4)) / 2.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ComputeNumEdges_000()
{
    using namespace triangulation_test;
    sGrid000 grid("Triangulation", 4);
    const int triangles = grid->GetNumTris();
    const int expectedEdges = (3 * (triangles + 4)) / 2;
    const int open = grid->Analyse.ComputeNumberOfOpenEdges();
    const int edges = grid->Analyse.ComputeTotalNumberOfEdges();
    CompareComputed(open == 12, "num open edges", "%d", 12, open);
    CompareComputed(edges == expectedEdges, "num edges", "%d", expectedEdges, edges);
}
