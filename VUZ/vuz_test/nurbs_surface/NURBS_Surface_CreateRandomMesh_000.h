// Fifty seeded random surface points.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateRandomMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateRandomMesh_000);
    CheckSurfaceExtraction<VUZ::CPointSet>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_002(s); },
        [](CNURBS_Surface& surface, VUZ::CPointSet* out) { surface.Extract.PointMesh_Random(50, out, false); },
        "RandomMesh", refs::kCreateRandomMesh_000, test, file, __LINE__);
}
