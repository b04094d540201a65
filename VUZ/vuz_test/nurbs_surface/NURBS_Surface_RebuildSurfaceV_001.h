// The fixture surface of degree raised twice rebuilt with 60 uniform knot spans in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RebuildSurfaceV_001()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RebuildSurfaceV_001);
    Rebuild60(false, true, refs::kRebuildSurfaceV_001, test, file, __LINE__);
}
