// A copy of the fixture surface registered to a smoothed and moved copy.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RegisterToSurface_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RegisterToSurface_000);
    sSurface001 before("BeforeRegistration");
    ModelEntity<CNURBS_Surface> target;
    target->Copy(*before);
    target->SetName("ToRegisterTo");
    ModelEntity<CNURBS_Surface> after;
    after->Copy(*before);
    after->SetName("AfterRegistration");
    target->Modify.SmoothUsingMovingAverage(1);
    MoveRegistrationTarget(*target);
    after->Modify.RegisterToSurface(*target, 5, nullptr, 1.0e9);
    CheckRegistration(after.Get(), target.Get(), before.Get(), refs::kRegisterToSurface_000_After,
                      refs::kRegisterToSurface_000_Target, test, file, __LINE__);
}
