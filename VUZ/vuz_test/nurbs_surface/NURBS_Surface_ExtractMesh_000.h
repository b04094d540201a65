// One point per knot span in U and in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractMesh_000);
    CheckSurfaceExtraction<VUZ::CPointSet>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_002(s); },
        [](CNURBS_Surface& surface, VUZ::CPointSet* out) { surface.Extract.PointMesh_KnotBased(1, 1, out, true); },
        "PointMesh", refs::kExtractMesh_000, test, file, __LINE__);
}
