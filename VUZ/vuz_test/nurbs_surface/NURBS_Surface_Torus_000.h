// A torus of radii 5 and 3 about the X axis, replacing a fixture surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::Torus_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(Torus_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    surface->SetName("Surface-Torus");
    surface->Create.Torus(CPoint3f::Origin(), CPoint3f::PosX(), 5.0f, 3.0f);
    VUZ::CheckTestResult(surface.Get(), refs::kTorus_000, test, file, __LINE__);
}
