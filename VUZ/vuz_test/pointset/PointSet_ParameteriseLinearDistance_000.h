// A copy of the cone parameterised by chordal distance along its section.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ParameteriseLinearDistance_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> input;
    Cone(input.Get());
    ModelEntity<CPointSet> copy;
    copy->Copy(*input);
    copy->Analyse.ParameteriseLinearDistance();
    Check(copy, refs::kParameteriseLinearDistance_000, "ParameteriseLinearDistance_000", 20);
}
