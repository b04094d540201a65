// The U knot vector of fixture surface 001 as an array; equal to the other direction's.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::ExtractKnotVectorU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractKnotVectorU_000);
    ExtractKnots(true, test, file, __LINE__);
}
