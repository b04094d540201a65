// The triangles of the test grid 000 left flagged after a 6 x 6 block was cleared.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::ExtractFlaggedTris_000()
{
    using namespace triangulation_test;
    sGrid000 grid("Triangulation", 10);
    for (int r = 2; r <= 7; ++r)
        for (int c = 2; c <= 7; ++c)
            grid->get_Tris(19 * r + c).set_flag(false);
    ModelEntity<CTriangulation> flagged;
    flagged->SetName("FlaggedTriangles");
    grid->Extract.FlaggedTriangles(flagged.Get());
    Check(flagged, refs::kExtractFlaggedTris, "ExtractFlaggedTris_000", __LINE__);
}
