// The cylinder closed and unclamped in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Closes the cylinder in U first and unclamps it second, so the unclamping acts on the closed
// surface. The end result is checked once, against one constant.
void CNURBS_Surface_tests::UnclampClosedU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(UnclampClosedU_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateCylinder(surface.Get());
    surface->SetName("Surface");
    surface->Modify.CloseInU();
    surface->Modify.UnclampInU();
    VUZ::CheckTestResult(surface.Get(), refs::kUnclampClosedU_000, test, file, __LINE__);
}
