// The fixture surface rebuilt with 60 uniform knot spans in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RebuildSurfaceU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RebuildSurfaceU_000);
    Rebuild60(true, false, refs::kRebuildSurfaceU_000, test, file, __LINE__);
}
