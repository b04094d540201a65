// A copy of the fixture surface registered to a smoothed and moved copy.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RegisterToSurface_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RegisterToSurface_000);
    CScopedEntity<CNURBS_Surface> before(1);
    CTestingSupport::Surf_CreateTestObject_001(before.Get());
    before->SetName("BeforeRegistration");
    CScopedEntity<CNURBS_Surface> target(1);
    target->Copy(*before);
    target->SetName("ToRegisterTo");
    CScopedEntity<CNURBS_Surface> after(1);
    after->Copy(*before);
    after->SetName("AfterRegistration");
    target->Modify.SmoothUsingMovingAverage(1);
    target->Modify.Translate(0.5, 0.2, 0.5);
    target->Modify.Rotate(0.1, -0.3, 0.3);
    after->Modify.RegisterToSurface(*target, 5, nullptr, 1.0e9);
    VUZ::CheckTestResult(after.Get(), refs::kRegisterToSurface_000_After, test, file, __LINE__);
    VUZ::CheckTestResult(target.Get(), refs::kRegisterToSurface_000_Target, test, file, __LINE__);
    VUZ::CheckTestResult(before.Get(), refs::kSurface001, test, file, __LINE__);
}
