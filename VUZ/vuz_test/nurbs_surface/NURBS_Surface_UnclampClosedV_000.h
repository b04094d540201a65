// The cylinder closed and unclamped in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// The V counterpart of the closed U case: closing comes before unclamping, and only the surface
// left after both steps is compared with the constant.
void CNURBS_Surface_tests::UnclampClosedV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(UnclampClosedV_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateCylinder(surface.Get());
    surface->SetName("Surface");
    surface->Modify.CloseInV();
    surface->Modify.UnclampInV();
    VUZ::CheckTestResult(surface.Get(), refs::kUnclampClosedV_000, test, file, __LINE__);
}
