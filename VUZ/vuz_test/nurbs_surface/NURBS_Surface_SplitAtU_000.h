// The surface split at u = 0.1.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SplitAtU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(SplitAtU_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 2.0f, 1.5f, 2.5f);
    surface->SetName("OriginalSurface");
    SplitInTwo(surface.Get(), true, static_cast<double>(0.1f), 0.0,
               refs::kSplitAtU_000_Part1, refs::kSplitAtU_000_Part2, test, file, __LINE__);
}
