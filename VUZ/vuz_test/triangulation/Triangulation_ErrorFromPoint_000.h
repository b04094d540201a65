// The sphere of radius 5 measured against the point (6, 6, 0), which "Point" shows.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::ErrorFromPoint_000()
{
    using namespace triangulation_test;
    sSphere5 analysed("AnalysedTriangulation");
    const CPoint3f point(6, 6, 0);
    ModelEntity<CPointSet> shown;
    shown->SetName("Point");
    shown->Modify.AddPoint(point, false);
    analysed->Analyse.ErrorFromPoint(point);
    Check(analysed, refs::kErrorFromPoint, "ErrorFromPoint_000", __LINE__);
}
