// The triangles of the test grid 000 with a corner on the open edge, coloured green among blue
// ones and split by colour.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_Regions.h"

void CTriangulation_tests::IsTriangleOnEdge_000()
{
    using namespace triangulation_test;
    sGrid000 grid("OriginalTriangulation", 10);
    for (int i = 0; i < grid->GetNumTris(); ++i) {
        VUZ::CTriangle& tri = grid->get_Tris(i);
        tri.SetColour(grid->Analyse.IsTriangleOnEdge(tri) ? VUZ::CZPK_Colour(0, 1, 0) : VUZ::CZPK_Colour(0, 0, 1));
    }
    // Not temporary: the regions are model triangulations, unlocked when the list ends.
    VUZ::CZPK_ObjectList<CTriangulation> regions(0);
    grid->Segment.ColouredRegions(&regions);
    static const char* const names[] = {"EdgeTriangles", "RestOfGrid"};
    static const char* const references[] = {refs::kIsTriangleOnEdgeRegion0, refs::kIsTriangleOnEdgeRegion1};
    const int line = __LINE__;
    if (regions.Count() == 2)
        Check(grid, refs::kIsTriangleOnEdgeGrid, "IsTriangleOnEdge_000", line);
    NameAndCheckRegions(regions, names, references, 2, "IsTriangleOnEdge_000", line);
}
