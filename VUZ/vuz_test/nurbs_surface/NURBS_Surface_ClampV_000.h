// The cylinder unclamped and clamped again in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ClampV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ClampV_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateCylinder(surface.Get());
    surface->SetName("Surface");
    surface->Modify.UnclampInV();
    surface->Modify.ClampInV();
    VUZ::CheckTestResult(surface.Get(), refs::kClampV_000, test, file, __LINE__);
}
