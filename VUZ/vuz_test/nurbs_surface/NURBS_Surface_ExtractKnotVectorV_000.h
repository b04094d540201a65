// The V knot vector of fixture surface 001 as an array; equal to the other direction's.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::ExtractKnotVectorV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractKnotVectorV_000);
    ExtractKnots(false, test, file, __LINE__);
}
