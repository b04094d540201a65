// The cone's distances from the origin.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ParameteriseFromVecSph_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> input;
    Cone(input.Get());
    input->Analyse.ErrorFromPoint(CPoint3f::Origin());
    Check(input, refs::kParameteriseFromVecSph_000, "ParameteriseFromVecSph_000", 15);
}
