// A copy of the cone parameterised by its closest points on a small test curve.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ParameteriseFromCurve_000()
{
    using namespace pointset_test;
    const auto smallCurve = [](VUZ::CNURBS_Curve* c) {
        CTestingSupport::Curv_CreateTestObject_000(c, 0.1f, 0.1f, 0.1f);
    };
    CheckConeCopyParameterised<VUZ::CNURBS_Curve>(smallCurve, &VUZ::CPointSet_Analyse::ParameteriseFromCurve,
                                                  refs::kParameteriseFromCurve_000, "ParameteriseFromCurve_000", 23);
}
