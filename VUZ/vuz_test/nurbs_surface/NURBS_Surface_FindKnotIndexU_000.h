// Bisection finds the middle U knot of fixture surface 001 at its own index.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::FindKnotIndexU_000()
{
    using namespace nurbs_surface_test;
    MiddleKnotIndex(true);
}
