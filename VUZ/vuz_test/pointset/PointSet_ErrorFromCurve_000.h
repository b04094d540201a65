// The test curve's render mesh, moved and turned, measured against the curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_References.h"
#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ErrorFromCurve_000()
{
    using namespace pointset_test;
    const char* const m = "ErrorFromCurve_000";
    vuz_fixtures::sCurve000 curve("Curve");
    ModelEntity<CPointSet> analysed;
    analysed->SetName("AnalysedPointSet");
    analysed->Copy(*curve->Extract.GetRenderMesh());
    analysed->Modify.Translate(2.0, 1.0, 1.5);
    analysed->Modify.Rotate(0.1, -1.3, 0.3);
    analysed->Analyse.ErrorFromCurve(*curve);
    Check(analysed, refs::kErrorFromCurve_Points, m, 39);
    Check(curve, vuz_refs::nurbs_curve::kFixtureCurve000, m, 40);
}
