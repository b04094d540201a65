// The cone's signed distances from the xy plane.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ParameteriseFromVecPla_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> input;
    Cone(input.Get());
    input->Analyse.ErrorFromPlane(VUZ::CPlane3f(CPoint3f::Origin(), CPoint3f::PosZ()));
    Check(input, refs::kParameteriseFromVecPla_000, "ParameteriseFromVecPla_000", 15);
}
