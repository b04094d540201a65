// A torus raised four degrees in V, and a copy of it lowered four degrees again.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ElevateReduceDegreeV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ElevateReduceDegreeV_000);
    ElevateAndReduce(false, refs::kElevateReduceDegreeV_000_Elevated, refs::kElevateReduceDegreeV_000_Reduced, test,
                     file, __LINE__);
}
