// The middle V knot inserted twice and lowered twice: as after one insertion and the removal
// of all multiplicities.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::LowerMultiplicityAtV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(LowerMultiplicityAtV_000);
    MiddleKnotRoundTrip(false, true, refs::kMiddleKnotRoundTripV, test, file, __LINE__);
}
