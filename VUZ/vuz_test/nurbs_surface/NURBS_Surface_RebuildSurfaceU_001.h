// The fixture surface of degree raised twice rebuilt with 60 uniform knot spans in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RebuildSurfaceU_001()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RebuildSurfaceU_001);
    Rebuild60(true, true, refs::kRebuildSurfaceU_001, test, file, __LINE__);
}
