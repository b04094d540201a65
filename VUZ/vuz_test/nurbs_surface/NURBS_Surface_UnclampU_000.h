// The fixture surface unclamped in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Hands the fixture builder and the edit to CheckModifiedSurface as two callbacks, so this test
// states only what differs from its neighbours.
void CNURBS_Surface_tests::UnclampU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(UnclampU_000);
    CheckModifiedSurface([](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_001(s); }, "Surface",
                         [](auto& modify) { modify.UnclampInU(); }, refs::kUnclampU_000, test, file, __LINE__);
}
