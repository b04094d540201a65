// The surface points at the Greville abscissae.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Checks the point set that Extract.GrevillePoints fills from fixture surface 000 at 1, 1, 1;
// building and extracting are separate lambdas, both handed to CheckSurfaceExtraction.
void CNURBS_Surface_tests::ExtractGrevillePoints_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractGrevillePoints_000);
    CheckSurfaceExtraction<VUZ::CPointSet>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 1.0f, 1.0f, 1.0f); },
        [](CNURBS_Surface& surface, VUZ::CPointSet* out) { surface.Extract.GrevillePoints(out); }, "GrevillePoints",
        refs::kExtractGrevillePoints_000, test, file, __LINE__);
}
