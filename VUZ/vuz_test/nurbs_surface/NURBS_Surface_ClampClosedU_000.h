// The cylinder unclamped, closed and clamped again in U; the render type changes no digest.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ClampClosedU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ClampClosedU_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateCylinder(surface.Get());
    surface->SetRenderType(static_cast<VUZ::ERenderType>(2));
    surface->SetName("Surface");
    surface->Modify.UnclampInU();
    surface->Modify.CloseInU();
    surface->Modify.ClampInU();
    VUZ::CheckTestResult(surface.Get(), refs::kClampClosedU_000, test, file, __LINE__);
}
