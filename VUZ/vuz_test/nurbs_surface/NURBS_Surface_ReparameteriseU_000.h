// The fixture surface reparameterised to run from 5 to 50 in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ReparameteriseU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ReparameteriseU_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->SetName("Surface");
    surface->Modify.ReparameteriseU(5.0, 50.0);
    VUZ::CheckTestResult(surface.Get(), refs::kReparameteriseU_000, test, file, __LINE__);
}
