// The knot lines in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Checks what Extract.KnotLinesInU writes for fixture surface 000 at 1, 1, 1. The lines arrive as
// a CPointSet, not as the CLineSet the net tests use.
void CNURBS_Surface_tests::ExtractKnotLinesU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractKnotLinesU_000);
    CheckSurfaceExtraction<VUZ::CPointSet>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 1.0f, 1.0f, 1.0f); },
        [](CNURBS_Surface& surface, VUZ::CPointSet* out) { surface.Extract.KnotLinesInU(out); }, "KnotLinesInU",
        refs::kExtractKnotLinesU_000, test, file, __LINE__);
}
