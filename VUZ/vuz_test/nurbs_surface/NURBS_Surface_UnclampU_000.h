// The fixture surface unclamped in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::UnclampU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(UnclampU_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    surface->SetName("Surface");
    surface->Modify.UnclampInU();
    VUZ::CheckTestResult(surface.Get(), refs::kUnclampU_000, test, file, __LINE__);
}
