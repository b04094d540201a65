// The fixture surface unclamped in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Same scheme as the U case with the other direction: one callback fills the surface, the other
// makes the single edit.
void CNURBS_Surface_tests::UnclampV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(UnclampV_000);
    CheckModifiedSurface([](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_001(s); }, "Surface",
                         [](auto& modify) { modify.UnclampInV(); }, refs::kUnclampV_000, test, file, __LINE__);
}
