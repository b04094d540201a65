// The lines of the control net.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Checks the line set that Extract.CtrlNetLines fills from fixture surface 000 built with 1, 1, 1,
// handing CheckSurfaceExtraction one lambda to build and one to extract.
void CNURBS_Surface_tests::ExtractControlNet_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractControlNet_000);
    CheckSurfaceExtraction<VUZ::CLineSet>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 1.0f, 1.0f, 1.0f); },
        [](CNURBS_Surface& surface, VUZ::CLineSet* out) { surface.Extract.CtrlNetLines(out); }, "ControlNet",
        refs::kExtractControlNet_000, test, file, __LINE__);
}
