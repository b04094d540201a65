// A noisy 20 by 20 mesh of the test surface registered back to the surface moved by the known
// motion.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::RegisterToSurface_000()
{
    using namespace pointset_test;
    ModelEntity<VUZ::CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    surface->SetName("ToRegisterTo");
    CheckNoisyRegistration(
        surface, [&](CPointSet* points) { surface->Extract.PointMesh_Regular(20, 20, points, 0, 100, 0, 100, true); },
        0.1f,
        [&](auto& modify) { modify.RegisterToSurface(*surface, kRegistrationRounds, nullptr, kRegistrationLimit); },
        {refs::kRegisterToSurface_After, refs::kRegisterToSurface_Target, refs::kRegisterToSurface_Before},
        "RegisterToSurface_000");
}
