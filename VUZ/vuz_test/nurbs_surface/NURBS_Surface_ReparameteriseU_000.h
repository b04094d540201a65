// The fixture surface reparameterised to run from 5 to 50 in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ReparameteriseU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ReparameteriseU_000);
    CheckModifiedSurface([](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 1.0f, 1.0f, 1.0f); },
                         "Surface", [](auto& modify) { modify.ReparameteriseU(5.0, 50.0); }, refs::kReparameteriseU_000,
                         test, file, __LINE__);
}
