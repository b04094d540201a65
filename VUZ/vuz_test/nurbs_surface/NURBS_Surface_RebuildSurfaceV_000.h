// The fixture surface rebuilt with 60 uniform knot spans in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RebuildSurfaceV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RebuildSurfaceV_000);
    Rebuild60(false, false, refs::kRebuildSurfaceV_000, test, file, __LINE__);
}
