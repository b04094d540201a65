// The copy of a scaled fixture surface: both surfaces hold one digest.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::Copy_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(Copy_000);
    ModelEntity<CNURBS_Surface> original;
    CTestingSupport::Surf_CreateTestObject_000(original.Get(), 2.0f, 1.5f, 0.5f);
    original->SetName("OriginalSurface");
    ModelEntity<CNURBS_Surface> copied;
    copied->Copy(*original);
    copied->SetName("CopyOfSurface");
    VUZ::CheckTestResult(original.Get(), refs::kCopy_000, test, file, __LINE__);
    VUZ::CheckTestResult(copied.Get(), refs::kCopy_000, test, file, __LINE__);
}
