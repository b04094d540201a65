// The fixture surface with U and V swapped.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SwapUandV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(SwapUandV_000);
    CheckModifiedSurface([](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_001(s); }, "Surface",
                         [](auto& modify) { modify.SwapUV(); }, refs::kSwapUandV_000, test, file, __LINE__);
}
