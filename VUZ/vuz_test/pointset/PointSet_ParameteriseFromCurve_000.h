// A copy of the cone parameterised by its closest points on a small test curve.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ParameteriseFromCurve_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> input;
    Cone(input.Get());
    ModelEntity<CPointSet> copy;
    copy->Copy(*input);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    CTestingSupport::Curv_CreateTestObject_000(curve.Get(), 0.1f, 0.1f, 0.1f);
    copy->Analyse.ParameteriseFromCurve(*curve);
    Check(copy, refs::kParameteriseFromCurve_000, "ParameteriseFromCurve_000", 23);
}
