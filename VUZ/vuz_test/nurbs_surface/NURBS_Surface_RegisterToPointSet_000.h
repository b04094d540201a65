// A copy of the fixture surface registered to its own moved and seeded-noisy sample points.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RegisterToPointSet_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RegisterToPointSet_000);
    CScopedEntity<CNURBS_Surface> before(1);
    CTestingSupport::Surf_CreateTestObject_001(before.Get());
    before->SetName("BeforeRegistration");
    CScopedEntity<VUZ::CPointSet> target(1);
    before->Extract.PointMesh_Regular(15, 15, target.Get(), 0, 100, 0, 100, true);
    target->SetName("ToRegisterTo");
    CScopedEntity<CNURBS_Surface> after(1);
    after->Copy(*before);
    after->SetName("AfterRegistration");
    target->Modify.Translate(0.5, 0.2, 0.5);
    target->Modify.Rotate(0.1, -0.3, 0.3);
    target->Modify.AddNoiseXYZ(0.0f, 0.1f, false);
    after->Modify.RegisterToPoints(*target, 5, nullptr, 1.0e9);
    VUZ::CheckTestResult(after.Get(), refs::kRegisterToPointSet_000_After, test, file, __LINE__);
    VUZ::CheckTestResult(target.Get(), refs::kRegisterToPointSet_000_Target, test, file, __LINE__);
    VUZ::CheckTestResult(before.Get(), refs::kSurface001, test, file, __LINE__);
}
