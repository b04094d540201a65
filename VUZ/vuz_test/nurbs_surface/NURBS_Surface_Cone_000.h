// A cone of radius 3 along X from the origin to x = 8, replacing a fixture surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::Cone_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(Cone_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    surface->SetName("Surface-Cone");
    surface->Create.Cone(CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f::PosX() + CPoint3f::PosX() * 7.0f, 3.0f);
    VUZ::CheckTestResult(surface.Get(), refs::kCone_000, test, file, __LINE__);
}
