// The cylinder with U and V swapped, unclamped, closed and clamped again in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ClampClosedV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ClampClosedV_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateCylinder(surface.Get());
    surface->SetName("Surface");
    surface->Modify.SwapUV();
    surface->Modify.UnclampInV();
    surface->Modify.CloseInV();
    surface->Modify.ClampInV();
    VUZ::CheckTestResult(surface.Get(), refs::kClampClosedV_000, test, file, __LINE__);
}
