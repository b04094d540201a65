// The first V knot of fixture surface 001 has the multiplicity of the order.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::FindMultiplicityV_000()
{
    using namespace nurbs_surface_test;
    FirstKnotMultiplicity(false);
}
