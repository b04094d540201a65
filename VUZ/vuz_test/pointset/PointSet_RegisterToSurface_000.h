// A noisy 20 by 20 mesh of the test surface registered back to the surface moved by the known
// motion.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::RegisterToSurface_000()
{
    using namespace pointset_test;
    CScopedEntity<VUZ::CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    surface->SetName("ToRegisterTo");
    CScopedEntity<CPointSet> before(1);
    before->SetName("BeforeRegistration");
    surface->Extract.PointMesh_Regular(20, 20, before.Get(), 0, 100, 0, 100, true);
    before->Modify.AddNoiseXYZ(0.0f, 0.1f, false);
    CScopedEntity<CPointSet> after(1);
    after->Copy(*before);
    after->SetName("AfterRegistration");
    MoveByKnownMotion(surface->Modify);
    after->Modify.RegisterToSurface(*surface, kRegistrationRounds, nullptr, kRegistrationLimit);
    Check(after, refs::kRegisterToSurface_After, "RegisterToSurface_000", 62);
    Check(surface, refs::kRegisterToSurface_Target, "RegisterToSurface_000", 63);
    Check(before, refs::kRegisterToSurface_Before, "RegisterToSurface_000", 64);
}
