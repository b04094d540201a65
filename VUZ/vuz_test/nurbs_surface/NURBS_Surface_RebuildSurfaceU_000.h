// The fixture surface rebuilt with 60 uniform knot spans in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RebuildSurfaceU_000()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::RebuildSurfaceU_000";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_RebuildSurfaceU_000";
    Rebuild60(true, false, refs::kRebuildSurfaceU_000, test, file, __LINE__);
}
