// Ten by ten points at regular parameters over the whole surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateRegularMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateRegularMesh_000);
    CheckSurfaceExtraction<VUZ::CPointSet>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 1.0f, 1.5f, 0.5f); },
        [](CNURBS_Surface& surface, VUZ::CPointSet* out) {
            surface.Extract.PointMesh_Regular(10, 10, out, 0, 100, 0, 100, true);
        },
        "RegularMesh", refs::kCreateRegularMesh_000, test, file, __LINE__);
}
