// The cylinder offset by 2.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Offsets a cylinder in place and checks it. The copy is taken before ApproximateOffset runs,
// because afterwards the surface no longer has its original shape.
void CNURBS_Surface_tests::OffsetApproximate_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(OffsetApproximate_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateCylinder(surface.Get());
    surface->SetName("Surface");
    ModelEntity<CNURBS_Surface> original;
    original->Copy(*surface);
    original->SetName("OriginalSurface");
    surface->Modify.ApproximateOffset(2.0f);
    VUZ::CheckTestResult(surface.Get(), refs::kOffsetApproximate_000, test, file, __LINE__);
}
