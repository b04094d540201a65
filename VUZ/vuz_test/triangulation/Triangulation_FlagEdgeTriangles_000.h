// The border triangles of the test grid 000.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

// Flags the border triangles, turns the flags into colours and checks the coloured grid, so the
// three calls must keep this order.
void CTriangulation_tests::FlagEdgeTriangles_000()
{
    using namespace triangulation_test;
    sGrid000 grid("Triangulation", 10);
    grid->Modify.FlagEdgeTriangles();
    ColourByFlags(*grid);
    Check(grid, refs::kFlagEdgeTriangles, "FlagEdgeTriangles_000", __LINE__);
}
