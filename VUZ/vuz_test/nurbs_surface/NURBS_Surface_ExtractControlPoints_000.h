// The control points.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Checks the point set that Extract.CtrlPoints fills. The fixture arguments 2, 1.5 and 0.5 belong
// to the recorded reference, so changing them calls for a new one.
void CNURBS_Surface_tests::ExtractControlPoints_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractControlPoints_000);
    CheckSurfaceExtraction<VUZ::CPointSet>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 2.0f, 1.5f, 0.5f); },
        [](CNURBS_Surface& surface, VUZ::CPointSet* out) { surface.Extract.CtrlPoints(out); }, "ControlPoints",
        refs::kExtractControlPoints_000, test, file, __LINE__);
}
