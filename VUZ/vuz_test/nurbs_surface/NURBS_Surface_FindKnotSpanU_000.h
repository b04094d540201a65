// The span of the middle U knot of fixture surface 001 is 10.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::FindKnotSpanU_000()
{
    using namespace nurbs_surface_test;
    MiddleKnotSpan(true, 10, "Test failed: unexpected span - %d != %d");
}
