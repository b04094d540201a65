// Bisection finds the middle V knot of fixture surface 001 at its own index.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::FindKnotIndexV_000()
{
    using namespace nurbs_surface_test;
    MiddleKnotIndex(false);
}
