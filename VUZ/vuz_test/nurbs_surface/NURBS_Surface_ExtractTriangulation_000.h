// The triangulation of the surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Checks the CTriangulation that Extract.Triangulation fills. The fixture is built with three
// different arguments, 0.5, 2.6 and 0.8, and the reference holds for that surface alone.
void CNURBS_Surface_tests::ExtractTriangulation_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractTriangulation_000);
    CheckSurfaceExtraction<VUZ::CTriangulation>(
        [](CNURBS_Surface* s) { CTestingSupport::Surf_CreateTestObject_000(s, 0.5f, 2.6f, 0.8f); },
        [](CNURBS_Surface& surface, VUZ::CTriangulation* out) { surface.Extract.Triangulation(out); }, "Triangulation",
        refs::kExtractTriangulation_000, test, file, __LINE__);
}
