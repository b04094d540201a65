// The patch u = 0.1 to 0.5 of the revolved unit sphere, under its default name.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractPatch_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractPatch_000);
    const sRevolvedSphere sphere;
    ModelEntity<CNURBS_Surface> patch;
    sphere.surface->Extract.Patch(static_cast<double>(0.1f), 0.5, 0.0, 1.0, patch.Get());
    VUZ::CheckTestResult(patch.Get(), refs::kExtractPatch_000, test, file, __LINE__);
}
