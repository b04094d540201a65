// Points spaced by curvature over the whole fixture surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateCurvatureMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateCurvatureMesh_000);
    CheckSurfaceExtraction<VUZ::CPointSet>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 1.0f, 1.0f, 1.0f); },
        [](CNURBS_Surface& surface, VUZ::CPointSet* out) {
            surface.Extract.PointMesh_Curvature(1.01f, 10.1f, 10.1f, out, 0, 100, 0, 100, true);
        },
        "CurvatureMesh", refs::kCreateCurvatureMesh_000, test, file, __LINE__);
}
