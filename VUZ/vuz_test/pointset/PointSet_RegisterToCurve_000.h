// A hundred noisy points along the test curve registered back to the curve moved by the known
// motion.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::RegisterToCurve_000()
{
    using namespace pointset_test;
    vuz_fixtures::sCurve000 curve("ToRegisterTo");
    CheckNoisyRegistration(
        curve, [&](CPointSet* points) { curve->Extract.RegularPointMesh(100, points); }, 0.5f,
        [&](auto& modify) { modify.RegisterToCurve(*curve, kRegistrationRounds, nullptr, kRegistrationLimit); },
        {refs::kRegisterToCurve_After, refs::kRegisterToCurve_Target, refs::kRegisterToCurve_Before},
        "RegisterToCurve_000");
}
