// The cylinder unclamped and clamped again in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ClampU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ClampU_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateCylinder(surface.Get());
    surface->SetName("Surface");
    surface->Modify.UnclampInU();
    surface->Modify.ClampInU();
    VUZ::CheckTestResult(surface.Get(), refs::kClampU_000, test, file, __LINE__);
}
