// A 20 by 20 mesh of the test surface registered to a noisy copy of itself moved by the known
// motion, point i to point i.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::RegisterToCPoints_000()
{
    using namespace pointset_test;
    CScopedEntity<VUZ::CNURBS_Surface> surface(0);
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    CScopedEntity<CPointSet> before(1);
    before->SetName("BeforeRegistration");
    surface->Extract.PointMesh_Regular(20, 20, before.Get(), 0, 100, 0, 100, true);
    before->Modify.MakeBasic();
    CScopedEntity<CPointSet> after(1);
    after->Copy(*before);
    after->SetName("AfterRegistration");
    CScopedEntity<CPointSet> target(1);
    target->Copy(*before);
    target->SetName("ToRegisterTo");
    target->Modify.AddNoiseXYZ(0.0f, 0.1f, false);
    MoveByKnownMotion(target->Modify);
    after->Modify.RegisterToCPoints(*target, nullptr);
    Check(after, refs::kRegisterToCPoints_After, "RegisterToCPoints_000", 68);
    Check(target, refs::kRegisterToCPoints_Target, "RegisterToCPoints_000", 69);
    Check(before, refs::kRegistrationMesh, "RegisterToCPoints_000", 70);
}
