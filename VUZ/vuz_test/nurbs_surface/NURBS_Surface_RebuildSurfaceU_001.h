// The fixture surface of degree raised twice rebuilt with 60 uniform knot spans in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RebuildSurfaceU_001()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::RebuildSurfaceU_001";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_RebuildSurfaceU_001";
    CScopedEntity<CNURBS_Surface> original(1);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    original->SetName("OriginalSurface");
    surface->SetName("Surface");
    surface->Modify.ElevateDegreeU();
    surface->Modify.ElevateDegreeU();
    original->Copy(*surface);
    surface->Modify.RebuildSurfaceInU(60);
    VUZ::CheckTestResult(surface.Get(), refs::kRebuildSurfaceU_001, test, file, __LINE__);
}
