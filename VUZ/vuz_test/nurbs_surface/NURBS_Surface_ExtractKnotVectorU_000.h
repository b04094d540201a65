// The U knot vector of fixture surface 001 as an array; equal to the other direction's.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::ExtractKnotVectorU_000()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::ExtractKnotVectorU_000";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_ExtractKnotVectorU_000";
    ExtractKnots(true, test, file, __LINE__);
}
