// The sphere point farthest along +x.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ExtractFarthestPointFromVector_000()
{
    using namespace pointset_test;
    sSphere sphere("Points");
    const CPoint3f f = sphere->Analyse.ComputeFarthestPointAlongDirection(CPoint3f::PosX());
    OnePoint farthest("FarthestPoint", f);
    ModelEntity<VUZ::CLineSet> line;
    line->SetName("Vector");
    line->Modify.AddLine(CPoint3f::Origin(), CPoint3f::PosX());
    Check(farthest.set, refs::kExtractFarthestPointFromVector_000, "ExtractFarthestPointFromVector_000", 54);
}
