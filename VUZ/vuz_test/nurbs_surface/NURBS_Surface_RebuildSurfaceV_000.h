// The fixture surface rebuilt with 60 uniform knot spans in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RebuildSurfaceV_000()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::RebuildSurfaceV_000";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_RebuildSurfaceV_000";
    CScopedEntity<CNURBS_Surface> original(1);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    original->SetName("OriginalSurface");
    surface->SetName("Surface");
    original->Copy(*surface);
    surface->Modify.RebuildSurfaceInV(60);
    VUZ::CheckTestResult(surface.Get(), refs::kRebuildSurfaceV_000, test, file, __LINE__);
}
