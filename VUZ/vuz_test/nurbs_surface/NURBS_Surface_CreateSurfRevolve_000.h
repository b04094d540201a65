// A cubic profile in the XZ plane revolved about Z without weights.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateSurfRevolve_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfRevolve_000);
    ModelEntity<VUZ::CNURBS_Curve> profile;
    profile->Create.FromFourPoints(CPoint3f(1.0f, 0.0f, -1.5f), CPoint3f(2.0f, 0.0f, -0.5f), CPoint3f(2.0f, 0.0f, 0.5f),
                                   CPoint3f(1.0f, 0.0f, 1.5f), 3);
    profile->SetName("ProfileToRevolve");
    ModelEntity<VUZ::CVector> axis(CPoint3f::Zero(), CPoint3f::PosZ());
    axis->SetName("RevolutionAxis");
    ModelEntity<CNURBS_Surface> surface;
    surface->Create.RevolvedNonRational(*profile, CPoint3f(axis->GetOrigin()), CPoint3f(axis->GetDirection()));
    surface->SetName("RevolvedSurface");
    VUZ::CheckTestResult(surface.Get(), refs::kCreateSurfRevolve_000, test, file, __LINE__);
}
