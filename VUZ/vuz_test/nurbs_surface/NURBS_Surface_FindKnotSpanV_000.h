// The span of the middle V knot of fixture surface 001 is 10.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::FindKnotSpanV_000()
{
    using namespace nurbs_surface_test;
    MiddleKnotSpan(false, 10, "Test failed: unexpected span - %d != %d");
}
