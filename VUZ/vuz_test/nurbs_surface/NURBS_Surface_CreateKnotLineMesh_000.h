// Points along the knot lines in V at a chordal tolerance of 0.1.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateKnotLineMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateKnotLineMesh_000);
    CheckSurfaceExtraction<VUZ::CPointSet>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 0.3f, 1.2f, 0.2f); },
        [](CNURBS_Surface& surface, VUZ::CPointSet* out) { surface.Extract.KnotLinePointMesh(0.1f, out, false); },
        "KnotLineMesh", refs::kCreateKnotLineMesh_000, test, file, __LINE__);
}
