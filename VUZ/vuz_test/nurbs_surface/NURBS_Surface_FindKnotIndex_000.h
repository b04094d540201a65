// The span of the middle U knot of fixture surface 001 is the knot's own index.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::FindKnotIndex_000()
{
    using namespace nurbs_surface_test;
    MiddleKnotSpan(true, -1, "Test failed: unexpected index - %d != %d");
}
