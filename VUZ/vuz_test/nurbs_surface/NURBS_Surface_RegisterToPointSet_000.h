// A copy of the fixture surface registered to its own moved and seeded-noisy sample points.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RegisterToPointSet_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RegisterToPointSet_000);
    sSurface001 before("BeforeRegistration");
    ModelEntity<VUZ::CPointSet> target;
    before->Extract.PointMesh_Regular(15, 15, target.Get(), 0, 100, 0, 100, true);
    target->SetName("ToRegisterTo");
    ModelEntity<CNURBS_Surface> after;
    after->Copy(*before);
    after->SetName("AfterRegistration");
    MoveRegistrationTarget(*target);
    target->Modify.AddNoiseXYZ(0.0f, 0.1f, false);
    after->Modify.RegisterToPoints(*target, 5, nullptr, 1.0e9);
    CheckRegistration(after.Get(), target.Get(), before.Get(), refs::kRegisterToPointSet_000_After,
                      refs::kRegisterToPointSet_000_Target, test, file, __LINE__);
}
