// The unit sphere revolved from a half circle about the X axis.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateRevolved_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateRevolved_000);
    const sRevolvedSphere sphere;
    VUZ::CheckTestResult(sphere.surface.Get(), refs::kCreateRevolved_000, test, file, __LINE__);
}
