// The lines of the Greville net.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Checks the line set from Extract.GrevilleNetLines on fixture surface 000 with the arguments 2,
// 1.5, 0.5, the same surface whose control points ExtractControlPoints_000 checks.
void CNURBS_Surface_tests::ExtractGrevilleNet_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractGrevilleNet_000);
    CheckSurfaceExtraction<VUZ::CLineSet>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 2.0f, 1.5f, 0.5f); },
        [](CNURBS_Surface& surface, VUZ::CLineSet* out) { surface.Extract.GrevilleNetLines(out); }, "GrevilleNet",
        refs::kExtractGrevilleNet_000, test, file, __LINE__);
}
