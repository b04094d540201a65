// The 10 x 10 height grid measured against the line from its centre of mass towards its
// principal axis.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ErrorFromLine_000()
{
    using namespace triangulation_test;
    sHeightGridAxis grid("Line");
    grid.analysed->Analyse.ErrorFromLine(Origin(*grid.vector), Direction(*grid.vector));
    Check(grid.analysed, refs::kErrorFromLine, "ErrorFromLine_000", __LINE__);
}
