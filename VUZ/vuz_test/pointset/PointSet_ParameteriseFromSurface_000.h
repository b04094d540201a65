// A copy of the cone parameterised by its closest points on test surface 001.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ParameteriseFromSurface_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> input;
    Cone(input.Get());
    ModelEntity<CPointSet> copy;
    copy->Copy(*input);
    ModelEntity<VUZ::CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    copy->Analyse.ParameteriseFromSurface(*surface);
    Check(copy, refs::kParameteriseFromSurface_000, "ParameteriseFromSurface_000", 22);
}
