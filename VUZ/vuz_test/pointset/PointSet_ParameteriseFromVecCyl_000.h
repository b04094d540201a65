// The cone's distances from the z axis.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ParameteriseFromVecCyl_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> input;
    Cone(input.Get());
    input->Analyse.ErrorFromLine(CPoint3f::Origin(), CPoint3f::PosZ());
    Check(input, refs::kParameteriseFromVecCyl_000, "ParameteriseFromVecCyl_000", 15);
}
