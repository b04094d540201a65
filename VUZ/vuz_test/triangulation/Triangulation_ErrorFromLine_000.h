// The 10 x 10 height grid measured against the line from its centre of mass towards its
// principal axis.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ErrorFromLine_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> analysed(kHoldTestEntity);
    NamedHeightGrid(analysed);
    const sCentreAndAxis ca(*analysed);
    CScopedEntity<VUZ::CVector> line(ca.centre, ca.axis);
    line->SetName("Line");
    analysed->Analyse.ErrorFromLine(Origin(*line), Direction(*line));
    Check(analysed, refs::kErrorFromLine, "ErrorFromLine_000", __LINE__);
}
