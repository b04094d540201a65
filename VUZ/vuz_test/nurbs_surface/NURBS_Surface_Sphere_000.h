// A sphere of radius 5 about the origin, replacing a fixture surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::Sphere_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(Sphere_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    surface->SetName("Surface-Sphere");
    surface->Create.Sphere(CPoint3f::Origin(), 5.0f);
    VUZ::CheckTestResult(surface.Get(), refs::kSphere_000, test, file, __LINE__);
}
