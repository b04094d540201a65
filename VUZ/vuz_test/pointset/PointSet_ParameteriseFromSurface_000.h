// A copy of the cone parameterised by its closest points on test surface 001.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ParameteriseFromSurface_000()
{
    using namespace pointset_test;
    CheckConeCopyParameterised(&CTestingSupport::Surf_CreateTestObject_001,
                               &VUZ::CPointSet_Analyse::ParameteriseFromSurface, refs::kParameteriseFromSurface_000,
                               "ParameteriseFromSurface_000", 22);
}
