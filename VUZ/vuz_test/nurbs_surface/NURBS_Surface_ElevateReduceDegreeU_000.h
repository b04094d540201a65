// A torus raised four degrees in U, and a copy of it lowered four degrees again.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ElevateReduceDegreeU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ElevateReduceDegreeU_000);
    ElevateAndReduce(true, refs::kElevateReduceDegreeU_000_Elevated, refs::kElevateReduceDegreeU_000_Reduced, test,
                     file, __LINE__);
}
